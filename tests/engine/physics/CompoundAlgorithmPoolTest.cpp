// Bullet's pairs of a body's compound with other objects, on algorithms the pool hands out again:
// the contacts stay what they are, and only the pairs open at once ever get an algorithm made.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "engine/physics/bullet/PhysicsWorldImpl.h"

using engine::physics_detail::Impl;

namespace {

// Raw Bullet objects in the engine's Bullet set-up: a body of one box child, without gravity or
// response, and static boxes the body passes through.
struct CompoundScene {
    Impl impl;
    btBoxShape cube{btVector3(0.5f, 0.5f, 0.5f)};
    btCompoundShape compound{false, 1};
    std::unique_ptr<btRigidBody> body;
    std::vector<std::unique_ptr<btCollisionObject>> pieces;
    std::set<const btCollisionObject*> touched;

    CompoundScene() {
        impl.world.setGravity(btVector3(0, 0, 0));
        compound.addChildShape(btTransform::getIdentity(), &cube);
        btVector3 inertia;
        compound.calculateLocalInertia(1.f, inertia);
        body = std::make_unique<btRigidBody>(1.f, nullptr, &compound, inertia);
        body->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE);
        body->setActivationState(DISABLE_DEACTIVATION);
    }
    ~CompoundScene() {
        for (auto& p : pieces) impl.world.removeCollisionObject(p.get());
        impl.world.removeRigidBody(body.get());
    }
    void Piece(btVector3 at) {
        auto p = std::make_unique<btCollisionObject>();
        p->setCollisionShape(&cube);
        p->getWorldTransform().setOrigin(at);
        impl.world.addCollisionObject(p.get());
        pieces.push_back(std::move(p));
    }
    void Launch(btVector3 at, btVector3 velocity) {
        body->getWorldTransform().setOrigin(at);
        impl.world.addRigidBody(body.get());
        body->setLinearVelocity(velocity);
    }
    // Steps, noting every piece the body has a contact point with.
    void Step(int n) {
        for (int i = 0; i < n; ++i) {
            impl.world.stepSimulation(0.02f, 0, 0.02f);
            for (int m = 0; m < impl.dispatcher.getNumManifolds(); ++m) {
                btPersistentManifold* pm = impl.dispatcher.getManifoldByIndexInternal(m);
                if (pm->getNumContacts() == 0) continue;
                touched.insert(pm->getBody0() == body.get() ? pm->getBody1() : pm->getBody0());
            }
        }
    }
};

TEST(CompoundAlgorithmPool, PiecesMetInTurnShareTheAlgorithmsOfThePairsOpenAtOnce) {
    CompoundScene s;
    for (int i = 0; i < 20; ++i) s.Piece(btVector3(3.f * static_cast<float>(i), 0, 0));
    s.impl.Reserve(s.impl.world.getNumCollisionObjects(), 1, 1);
    const int reserved = s.impl.compounds.made();
    s.Launch(btVector3(-3, 0, 0), btVector3(5, 0, 0));  // 0.1 m a step past a piece every 3 m
    s.Step(700);
    EXPECT_EQ(s.touched.size(), s.pieces.size()) << "a reused algorithm missed a piece";
    EXPECT_EQ(s.impl.compounds.made(), reserved) << "the reserve covered the ride";
    EXPECT_LE(s.impl.compounds.inUse(), 1);
}

TEST(CompoundAlgorithmPool, MorePairsThanReservedAreMadeWhenNeededAndComeBack) {
    CompoundScene s;
    s.impl.compounds.Reserve(1, 1);
    // Four pieces under the body's corners, all overlapping it at once.
    for (float x : {-0.6f, 0.6f})
        for (float z : {-0.6f, 0.6f}) s.Piece(btVector3(x, -0.6f, z));
    s.Launch(btVector3(0, 0, 0), btVector3(0, 0, 0));
    s.Step(2);
    EXPECT_EQ(s.touched.size(), 4u);
    EXPECT_EQ(s.impl.compounds.made(), 4);
    EXPECT_EQ(s.impl.compounds.inUse(), 4);
    s.impl.world.removeRigidBody(s.body.get());
    EXPECT_EQ(s.impl.compounds.inUse(), 0);
    s.impl.world.addRigidBody(s.body.get());
    s.touched.clear();
    s.Step(2);
    EXPECT_EQ(s.touched.size(), 4u) << "the algorithms given back work for the same pairs again";
    EXPECT_EQ(s.impl.compounds.made(), 4);
}

}  // namespace
