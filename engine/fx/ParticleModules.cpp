#include "engine/fx/ParticleModules.h"

namespace engine {

DIRTBIKE_REGISTER(MainModule) {
    FIELDS(duration, loop, startDelay, startLifetime, startSpeed, startSize, startColor,
           gravityModifier, simulationSpeed, playOnAwake, useUnscaledTime, maxParticles,
           simulationSpace);
}

DIRTBIKE_REGISTER(ParticleBurst) {
    FIELDS(time, count);
}

DIRTBIKE_REGISTER(EmissionModule) {
    FIELDS(enabled, rateOverTime, bursts);
}

DIRTBIKE_REGISTER(ShapeModule) {
    FIELDS(enabled, shapeType, radius, angle, scale);
}

}  // namespace engine
