// The look of a racing car, built from primitives when the car wakes: a painted body with
// bumpers, a cabin with dark windows, head and tail lights (the head lamps light the road at
// night: game/bike/Headlamps), and a tyre with a hub on every wheel
// collider below the car (the car turns and spins them). A copy of a car that already has its
// body keeps it. The car's box collider is fitted to the body. The sizes are in metres in the car's
// own axes (the car's origin is on the ground under its middle, z forward); the prefabs' looks
// differ only in these fields.
//
// What happens to the car shows on it too (picture and sound only; the race never reads it):
// sparks and a thump where the bike rams it (and flying bits of it and a jolt of the view on a
// hard hit), smoke thickening
// as its health goes, and once it is destroyed its body stays where it died as a blackened shell
// with fire and smoke on it until the race ends. The effects are the prefab's, running from the
// start with nothing to emit, so a hit mid-race allocates nothing.
#pragma once

#include "engine/core/World.h"

namespace engine {
class AudioSource;
class ParticleSystem;
}  // namespace engine

class RacingCarBody : public engine::Behaviour {
    REFLECT_TYPE(RacingCarBody)
  public:
    engine::Color paint{0.8f, 0.12f, 0.1f, 1.f};
    engine::Color windows{0.12f, 0.16f, 0.22f, 1.f};
    engine::Vector3 bodySize{1.7f, 0.6f, 3.9f};
    float bodyBottom = 0.35f;
    engine::Vector3 cabinSize{1.5f, 0.55f, 1.9f};
    // Forward shift of the cabin's middle from the car's middle.
    float cabinOffset = -0.2f;
    // An open load bed behind the cabin (a pick-up): its walls instead of a closed rear.
    bool loadBed = false;

    engine::Handle<engine::ParticleSystem> sparks, debris, damageSmoke, fire;
    engine::Handle<engine::AudioSource> thump;
    // Smoke, particles a second, from a car with no health left (none above 80 % health), and
    // the fire of a wreck.
    float smokeRate = 24.f, fireRate = 45.f;
    // Sparks of a ram, per m/s of closing speed; from `hardHit` m/s on, `debrisPieces` bits too.
    float sparksPerSpeed = 6.f;
    float hardHit = 7.f;
    int debrisPieces = 14;
    // How far a hard hit jolts the view, metres.
    float hitShake = 0.25f;
    // What a burnt body's colours turn to.
    engine::Color burnt{0.06f, 0.055f, 0.05f, 1.f};

    void Awake() override;
    // The bike rammed it at `closingSpeed` m/s.
    void ShowRam(float closingSpeed);
    // `healthLeft` of its full health is left (1 untouched, 0 gone).
    void ShowDamage(float healthLeft);
    // The car is destroyed: the body stays behind, blackened and burning.
    void LeaveWreck();

  private:
    engine::GameObject* Part(const char* name, engine::Transform* parent, engine::Vector3 pos,
                             engine::Vector3 size, engine::Color color, int primitive = 0);
    void HeadLamp(engine::GameObject* part);
    void FitCollider();
    void Wheels();
};
