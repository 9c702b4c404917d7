// A recorded ride in a scene: the rival's samples, one per physics step, and the cursor of the
// next one to replay. The rival (BikeControlAI) reads and advances the cursor in replay and
// appends to the list in recording mode. The samples come from a ride file ("ride": "ride:NAME",
// RideFile.h), read with the scene.
//
// There is one cursor per scene, on the first recorder made (`instance`): a scene holds one
// rival. Two rivals would share it and each take every other step.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/World.h"
#include "game/riders/Mechanics.h"
#include "game/riders/RideAsset.h"

class BikeControlAI;

class PathRecorder : public engine::Behaviour {
    REFLECT_TYPE(PathRecorder)
  public:
    using Mechanics = ::Mechanics;

    static inline engine::Handle<PathRecorder> instance;
    int index = 0;
    engine::Handle<BikeControlAI> bikeScript;
    std::vector<Mechanics> mechanics;
    engine::Handle<engine::GameObject> cam;
    // The ride file the samples are read from (none: an empty recording).
    std::shared_ptr<RideAsset> ride;

    // The on-screen buttons of the recording mode.
    void BikeAccelForward(float amount);
    void BikeAccelBack(float amount);
    void BikeSteer(float amount);
    void BikeHandBrake(bool on);
    void BikeShift(bool on);
    void _Jump();

    // The sample the cursor is on, or null once the ride is used up (never a read past the end).
    const Mechanics* Current() const;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};
