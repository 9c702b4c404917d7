// The settings blocks of a particle system, as scene files write them ("main": {...},
// "emission": {...}, "shape": {...}).
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/TypeDecl.h"

namespace engine {

enum class ParticleSystemSimulationSpace { Local, World };
REFLECT_ENUM(ParticleSystemSimulationSpace, Local, World)

enum class ParticleSystemShapeType { Sphere, Hemisphere, Cone, Box };
REFLECT_ENUM(ParticleSystemShapeType, Sphere, Hemisphere, Cone, Box)

struct MainModule {
    REFLECT_RECORD(MainModule)
    float duration = 5.f;  // seconds of one emission cycle
    bool loop = true;
    float startDelay = 0.f;
    float startLifetime = 5.f;
    float startSpeed = 5.f;
    float startSize = 1.f;
    Color startColor = Color::white();
    float gravityModifier = 0.f;
    float simulationSpeed = 1.f;
    bool playOnAwake = true;
    bool useUnscaledTime = false;
    int maxParticles = 1000;
    ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
};

struct ParticleBurst {
    REFLECT_RECORD(ParticleBurst)
    float time = 0.f;  // into the cycle
    int count = 10;
};

struct EmissionModule {
    REFLECT_RECORD(EmissionModule)
    bool enabled = true;
    float rateOverTime = 10.f;  // particles per second
    std::vector<ParticleBurst> bursts;
};

struct ShapeModule {
    REFLECT_RECORD(ShapeModule)
    bool enabled = true;
    ParticleSystemShapeType shapeType = ParticleSystemShapeType::Cone;
    float radius = 1.f;
    float angle = 25.f;              // cone half angle, degrees
    Vector3 scale = Vector3::one();  // box size
};

}  // namespace engine
