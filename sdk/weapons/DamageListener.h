// What a damage receiver tells the components beside it: each hit that counted, with its damage,
// and the moment its health ran out (before the receiver removes its vehicle). A game puts a
// component that implements this on the receiver's object to turn hits into score and kills.
#pragma once

namespace sdk {

class DamageReceiver;

class DamageListener {
  public:
    virtual ~DamageListener() = default;
    virtual void OnDamage(DamageReceiver& receiver, float damage) = 0;
    virtual void OnDeath(DamageReceiver& receiver) = 0;
};

}  // namespace sdk
