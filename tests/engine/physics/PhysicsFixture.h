// A world with one scene and helpers that build small physics scenes in code.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/physics/WheelCollider.h"

// Writes every physics callback it gets, as "label.Callback(otherName)".
class PhysicsProbe : public engine::Behaviour {
    REFLECT_TYPE(PhysicsProbe)
  public:
    std::string label = "p";
    // Not owned, and null means nothing is written. Probes sharing one log show the order of
    // callbacks across objects.
    std::vector<std::string>* log = nullptr;
    // Filled by enters only; Stay and Exit leave just a line in the log.
    std::vector<engine::Collision> collisions;
    // Optional reaction, run inside the callback.
    std::function<void(PhysicsProbe&, engine::Collider*)> onEnter;

    void OnTriggerEnter(engine::Collider* c) override {
        // Noted before reacting, because the reaction may destroy this probe or the other object,
        // whose name the line needs.
        Note("OnTriggerEnter", c);
        React(c);
    }
    void OnTriggerStay(engine::Collider* c) override { Note("OnTriggerStay", c); }
    void OnTriggerExit(engine::Collider* c) override { Note("OnTriggerExit", c); }
    void OnCollisionEnter(const engine::Collision& c) override {
        collisions.push_back(c);
        Note("OnCollisionEnter", c.collider);
        React(c.collider);
    }
    void OnCollisionStay(const engine::Collision& c) override {
        Note("OnCollisionStay", c.collider);
    }
    void OnCollisionExit(const engine::Collision& c) override {
        Note("OnCollisionExit", c.collider);
    }

  private:
    void Note(const char* what, engine::Collider* c) {
        // Gives, for example, "zone.OnTriggerEnter(Hull)". A null collider is written as "?".
        if (log) log->push_back(label + "." + what + "(" + (c ? c->gameObject()->name : "?") + ")");
    }
    void React(engine::Collider* c) {
        if (onEnter) onEnter(*this, c);
    }
};

// GoogleTest makes a new fixture for each test, so every test starts with an empty scene of its
// own.
class PhysicsTest : public ::testing::Test {
  protected:
    // These settings are static and outlive a test, so they are put back here before each one; a
    // test may change them freely.
    PhysicsTest() {
        engine::Physics::gravity = {0.f, -9.81f, 0.f};
        engine::Physics::queriesHitTriggers = true;
        engine::Physics::ResetLayerCollisions();
        engine::LayerMask::ResetLayerNames();
        // Must equal the frame time used in Step(), or a frame would no longer be one physics
        // step.
        engine::Time::fixedDeltaTime = 0.02f;
        world.CreateScene("Physics");
    }

    // One frame of exactly one physics step.
    void Step(int n = 1) {
        for (int i = 0; i < n; ++i) world.Frame(0.02f);
    }
    // Adding 0.5 rounds to the nearest step, so a quotient just under 50 does not become 49.
    // Seconds(1.5f) runs 75 steps.
    void Seconds(float s) { Step(static_cast<int>(s / 0.02f + 0.5f)); }

    engine::GameObject* Ground(float halfSize = 50.f, float topY = 0.f);
    engine::Rigidbody* Ball(engine::Vector3 pos, float radius = 0.5f, float mass = 1.f);
    engine::Rigidbody* Crate(engine::Vector3 pos, engine::Vector3 size, float mass = 1.f);
    // A vehicle body with `wheelZ.size()` wheels on child objects, `wheelY` below its origin.
    struct Vehicle {
        engine::Rigidbody* body = nullptr;
        std::vector<engine::WheelCollider*> wheels;
    };
    // Wheel positions are local to the body; an empty list gives a body without wheels.
    Vehicle MakeVehicle(engine::Vector3 pos, float mass,
                        const std::vector<engine::Vector3>& wheelPos, float wheelMass = 15.f);

    engine::World world;
};
