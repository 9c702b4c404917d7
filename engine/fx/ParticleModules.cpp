#include "engine/fx/ParticleModules.h"

namespace engine {

DIRTBIKE_REGISTER(MainModule) {
    t.Field("duration", &MainModule::duration);
    t.Field("loop", &MainModule::loop);
    t.Field("startDelay", &MainModule::startDelay);
    t.Field("startLifetime", &MainModule::startLifetime);
    t.Field("startSpeed", &MainModule::startSpeed);
    t.Field("startSize", &MainModule::startSize);
    t.Field("startColor", &MainModule::startColor);
    t.Field("gravityModifier", &MainModule::gravityModifier);
    t.Field("simulationSpeed", &MainModule::simulationSpeed);
    t.Field("playOnAwake", &MainModule::playOnAwake);
    t.Field("useUnscaledTime", &MainModule::useUnscaledTime);
    t.Field("maxParticles", &MainModule::maxParticles);
    t.Field("simulationSpace", &MainModule::simulationSpace);
}

DIRTBIKE_REGISTER(ParticleBurst) {
    t.Field("time", &ParticleBurst::time);
    t.Field("count", &ParticleBurst::count);
}

DIRTBIKE_REGISTER(EmissionModule) {
    t.Field("enabled", &EmissionModule::enabled);
    t.Field("rateOverTime", &EmissionModule::rateOverTime);
    t.Field("bursts", &EmissionModule::bursts);
}

DIRTBIKE_REGISTER(ShapeModule) {
    t.Field("enabled", &ShapeModule::enabled);
    t.Field("shapeType", &ShapeModule::shapeType);
    t.Field("radius", &ShapeModule::radius);
    t.Field("angle", &ShapeModule::angle);
    t.Field("scale", &ShapeModule::scale);
}

}  // namespace engine
