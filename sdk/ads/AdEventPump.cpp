#include "sdk/ads/AdEventPump.h"

#include "engine/core/Time.h"
#include "sdk/ads/AdMediation.h"

namespace sdk {

DIRTBIKE_REGISTER(AdEventPump) { t.Base<engine::Behaviour>(); }

void AdEventPump::OnEnable() {
    world_ = engine::World::CurrentOrNull();
    if (world_) world_->AddSystem(&system_);
}

void AdEventPump::OnDisable() {
    if (world_) world_->RemoveSystem(&system_);
    world_ = nullptr;
}

void AdEventPump::System::FrameEnd(float) {
    if (AdMediation* sdk = AdMediation::Instance()) {
        sdk->Tick(engine::Time::unscaledDeltaTime);
        sdk->DeliverPending();
    }
}

}  // namespace sdk
