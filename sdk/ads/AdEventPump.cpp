/*
 * Ensure places one component in the current world's persistent scene; while enabled, its system
 * drives the current AdMediation at each frame end.
 */
#include "sdk/ads/AdEventPump.h"

#include "engine/core/Time.h"
#include "sdk/ads/AdMediation.h"

namespace sdk {

namespace {
engine::Handle<AdEventPump>& pump() {
    static engine::Handle<AdEventPump> h;
    return h;
}
}  // namespace

DIRTBIKE_REGISTER(AdEventPump) {
    t.Base<engine::Behaviour>();
}

bool AdEventPump::Ensure() {
    if (pump()) return true;
    engine::World* world = engine::World::CurrentOrNull();
    if (!world) return false;  // delivered once a frame loop exists, or by hand
    engine::GameObject* go = world->CreateGameObject(kObjectName, world->persistentScene());
    pump() = go->AddComponent<AdEventPump>();
    return true;
}

void AdEventPump::OnEnable() {
    // Kept so that OnDisable takes the system off the world it was added to, even if another is
    // current by then.
    world_ = engine::World::CurrentOrNull();
    if (world_) world_->AddSystem(&system_);
}

void AdEventPump::OnDisable() {
    if (world_) world_->RemoveSystem(&system_);
    world_ = nullptr;
}

void AdEventPump::System::FrameEnd(float) {
    if (AdMediation* sdk = AdMediation::Instance()) {
        // Ticking first lets an ad that ends now have its events delivered in this same frame.
        sdk->Tick(engine::Time::unscaledDeltaTime);
        sdk->DeliverPending();
    }
}

}  // namespace sdk
