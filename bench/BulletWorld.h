// A Bullet dynamics world of its own, set up as Bullet's demos do (default collision
// configuration, dynamic tree broadphase, sequential impulse solver): what the benches' baselines
// run in.
#pragma once

#include <btBulletDynamicsCommon.h>

struct BulletWorld {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
};
