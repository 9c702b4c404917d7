/*
 * Keeps one component in the world's persistent scene whose system, registered while the component
 * is enabled, calls AppEvents::DeliverPending at each frame end.
 */
#include "sdk/analytics/AnalyticsEventPump.h"

#include "sdk/analytics/AppEvents.h"

namespace sdk {
namespace {
engine::Handle<AnalyticsEventPump>& pump() {
    static engine::Handle<AnalyticsEventPump> h;
    return h;
}
}  // namespace

DIRTBIKE_REGISTER(AnalyticsEventPump) {
    t.Base<engine::Behaviour>();
}

bool AnalyticsEventPump::Ensure() {
    if (pump()) return true;
    engine::World* world = engine::World::CurrentOrNull();
    if (!world) return false;
    engine::GameObject* go = world->CreateGameObject(kObjectName, world->persistentScene());
    pump() = go->AddComponent<AnalyticsEventPump>();
    return true;
}

void AnalyticsEventPump::OnEnable() {
    // Remembered so that OnDisable unregisters from this same world, even if another is current by
    // then.
    world_ = engine::World::CurrentOrNull();
    if (world_) world_->AddSystem(&system_);
}

void AnalyticsEventPump::OnDisable() {
    if (world_) world_->RemoveSystem(&system_);
    world_ = nullptr;
}

void AnalyticsEventPump::System::FrameEnd(float) {
    AppEvents::DeliverPending();
}

}  // namespace sdk
