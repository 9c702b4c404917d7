// The baseline the physics benches measure against: Bullet's own btRaycastVehicle, four wheels,
// on static scenery in a Bullet world of its own, cruising at a set speed with fixed steering.
// A bench adds its scenery, then calls Build with its vehicle's shape and tuning.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "bench/BulletWorld.h"

struct RaycastVehicleBaseline : BulletWorld {
    struct Setup {
        btVector3 chassisHalf{0.6f, 0.25f, 1.f};
        float chassisLift = 0.3f;  // chassis box centre above the body origin
        float mass = 200.f;
        btVector3 start{0, 0.9f, 0};
        btRaycastVehicle::btVehicleTuning tuning;
        // Wheel connection points at (+-halfTrack, connectionY, +-halfBase); the front pair steers.
        float halfTrack = 0.6f, connectionY = -0.2f, halfBase = 0.7f;
        float restLength = 0.25f, radius = 0.35f;
        float steer = 0.f;   // radians, positive turns towards +x like the wheel colliders
        float cruise = 6.f;  // m/s
        float maxForce = 600.f;
    };

    // The vehicle's ray caster only sees rigid bodies, so the scenery is made of static ones.
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btTriangleMesh>> meshes;
    std::vector<std::unique_ptr<btRigidBody>> scenery;
    Setup setup;
    std::unique_ptr<btBoxShape> chassisShape;
    btCompoundShape chassisCompound;
    std::unique_ptr<btDefaultMotionState> motion;
    std::unique_ptr<btRigidBody> chassis;
    std::unique_ptr<btDefaultVehicleRaycaster> raycaster;
    std::unique_ptr<btRaycastVehicle> vehicle;

    RaycastVehicleBaseline() { world.setGravity(btVector3(0, -9.81f, 0)); }

    void AddBox(const btVector3& centre, const btVector3& half,
                const btQuaternion& rotation = btQuaternion::getIdentity()) {
        shapes.push_back(std::make_unique<btBoxShape>(half));
        AddStatic(btTransform(rotation, centre));
    }
    // Triangles as a flat list of corners, three per triangle, in world space.
    void AddTriangles(const std::vector<btVector3>& corners) {
        meshes.push_back(std::make_unique<btTriangleMesh>());
        for (size_t i = 0; i + 2 < corners.size(); i += 3)
            meshes.back()->addTriangle(corners[i], corners[i + 1], corners[i + 2]);
        shapes.push_back(std::make_unique<btBvhTriangleMeshShape>(meshes.back().get(), true));
        AddStatic(btTransform::getIdentity());
    }

    void Build(const Setup& s) {
        setup = s;
        chassisShape = std::make_unique<btBoxShape>(s.chassisHalf);
        chassisCompound.addChildShape(
            btTransform(btQuaternion::getIdentity(), btVector3(0, s.chassisLift, 0)),
            chassisShape.get());
        btVector3 inertia;
        chassisCompound.calculateLocalInertia(s.mass, inertia);
        motion = std::make_unique<btDefaultMotionState>(
            btTransform(btQuaternion::getIdentity(), s.start));
        chassis = std::make_unique<btRigidBody>(s.mass, motion.get(), &chassisCompound, inertia);
        chassis->setActivationState(DISABLE_DEACTIVATION);
        world.addRigidBody(chassis.get());
        raycaster = std::make_unique<btDefaultVehicleRaycaster>(&world);
        btRaycastVehicle::btVehicleTuning tuning = s.tuning;
        vehicle = std::make_unique<btRaycastVehicle>(tuning, chassis.get(), raycaster.get());
        vehicle->setCoordinateSystem(0, 1, 2);
        world.addAction(vehicle.get());
        const btVector3 down(0, -1, 0), axle(-1, 0, 0);
        for (int i = 0; i < 4; ++i) {
            btVector3 at(i % 2 ? s.halfTrack : -s.halfTrack, s.connectionY,
                         i < 2 ? s.halfBase : -s.halfBase);
            vehicle->addWheel(at, down, axle, s.restLength, s.radius, tuning, i < 2);
        }
        // This vehicle's positive steering turns towards -x.
        vehicle->setSteeringValue(-s.steer, 0);
        vehicle->setSteeringValue(-s.steer, 1);
    }

    // One fixed step: the rear wheels hold the cruise speed.
    void Step(float dt) {
        float speed = vehicle->getCurrentSpeedKmHour() / 3.6f;
        float force = std::clamp((setup.cruise - speed) * 800.f, -setup.maxForce, setup.maxForce);
        vehicle->applyEngineForce(force, 2);
        vehicle->applyEngineForce(force, 3);
        world.stepSimulation(dt, 0, dt);
    }

  private:
    void AddStatic(const btTransform& t) {
        scenery.push_back(std::make_unique<btRigidBody>(0.f, nullptr, shapes.back().get()));
        scenery.back()->setWorldTransform(t);
        world.addRigidBody(scenery.back().get());
    }
};
