/*
 * Registers the fields of each particle settings block with the engine's reflection under their
 * C++ names, so a field added to a struct must be listed here too.
 */
#include "engine/fx/ParticleModules.h"

#include "engine/core/Reflection.h"

namespace engine {

REGISTER_TYPE(MainModule) {
    FIELDS(duration, loop, startDelay, startLifetime, startSpeed, startSize, startColor,
           gravityModifier, simulationSpeed, playOnAwake, useUnscaledTime, maxParticles,
           simulationSpace);
}

REGISTER_TYPE(ParticleBurst) {
    FIELDS(time, count);
}

REGISTER_TYPE(EmissionModule) {
    FIELDS(enabled, rateOverTime, bursts);
}

REGISTER_TYPE(ShapeModule) {
    FIELDS(enabled, shapeType, radius, angle, scale);
}

}  // namespace engine
