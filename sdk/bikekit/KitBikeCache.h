// A KitBike found once and kept while the component implementing it lives. Finding one is a
// dynamic_cast over an object's components (KitBike is an interface, not a registered type), too
// dear for drivers and cameras that ask every step or frame.
#pragma once

#include "engine/core/Component.h"
#include "sdk/bikekit/KitBike.h"

namespace sdk {

class KitBikeCache {
  public:
    // The kept bike while it lives and stays on `on` (when given); else null.
    KitBike* Get(const engine::GameObject* on = nullptr) const {
        engine::Component* c = owner_.get();
        if (!c || c->isDestroyed() || (on && c->gameObject() != on)) return nullptr;
        return bike_;
    }
    KitBike* Keep(KitBike* bike) {
        bike_ = bike;
        owner_ = bike ? dynamic_cast<engine::Component*>(bike) : nullptr;
        return bike;
    }

  private:
    engine::Handle<engine::Component> owner_;
    KitBike* bike_ = nullptr;
};

}  // namespace sdk
