/*
 * Keeps non-owning lists of particle systems and trails and steps them from the world's FrameEnd
 * hook, systems first. It stays registered with the world for exactly its own lifetime.
 */
#include "engine/fx/ParticleSimulation.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/TrailRenderer.h"

namespace engine {

ParticleSimulation::ParticleSimulation(World& world) : world_(world) {
    world_.AddSystem(this);
}

ParticleSimulation::~ParticleSimulation() {
    world_.RemoveSystem(this);
}

ParticleSimulation& ParticleSimulation::Of(const Component& c) {
    return c.gameObject()->world().Service<ParticleSimulation>();
}

void ParticleSimulation::Known(ParticleSystem*) {
    // Reserving double spares a reallocation at every Awake: the third known system outgrows room
    // for two and reserves six.
    if (++known_ > systems_.capacity()) systems_.reserve(2 * known_);
}
void ParticleSimulation::Forgotten(ParticleSystem*) {
    --known_;
}

void ParticleSimulation::Add(ParticleSystem* s) {
    // The search keeps a repeated Add from stepping a system twice per frame.
    if (std::find(systems_.begin(), systems_.end(), s) == systems_.end()) systems_.push_back(s);
}
void ParticleSimulation::Remove(ParticleSystem* s) {
    std::erase(systems_, s);
}
void ParticleSimulation::Add(TrailRenderer* t) {
    if (std::find(trails_.begin(), trails_.end(), t) == trails_.end()) trails_.push_back(t);
}
void ParticleSimulation::Remove(TrailRenderer* t) {
    std::erase(trails_, t);
}

void ParticleSimulation::FrameEnd(float dt) {
    for (size_t i = 0; i < systems_.size(); ++i)
        systems_[i]->FrameStep(dt, Time::unscaledDeltaTime);
    // Trails get scaled time only.
    for (size_t i = 0; i < trails_.size(); ++i) trails_[i]->Step(dt);
}

}  // namespace engine
