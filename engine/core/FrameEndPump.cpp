#include "engine/core/FrameEndPump.h"

#include <map>
#include <string>

#include "engine/core/Reflection.h"

namespace engine {
namespace {
std::map<std::string, Handle<FrameEndPump>, std::less<>>& Pumps() {
    static std::map<std::string, Handle<FrameEndPump>, std::less<>> pumps;
    return pumps;
}
}  // namespace

REGISTER_TYPE(FrameEndPump) {
    t.Base<Behaviour>();
}

bool FrameEndPump::Ensure(const char* objectName, Tick tick) {
    // The handle reads null once its world is gone, so a new world gets a pump of its own.
    Handle<FrameEndPump>& pump = Pumps()[objectName];
    if (pump) return true;
    World* world = World::CurrentOrNull();
    if (!world) return false;
    GameObject* go = world->CreateGameObject(objectName, world->persistentScene());
    // The callback is in place before OnEnable hooks the pump into the frame.
    go->SetActive(false);
    FrameEndPump* p = go->AddComponent<FrameEndPump>();
    p->tick_ = std::move(tick);
    p->system_.owner = p;
    go->SetActive(true);
    pump = p;
    return true;
}

void FrameEndPump::OnEnable() {
    world_ = World::CurrentOrNull();
    if (world_) world_->AddSystem(&system_);
}

void FrameEndPump::OnDisable() {
    if (world_) world_->RemoveSystem(&system_);
    world_ = nullptr;
}

}  // namespace engine
