// The world's own life (the current world, its clock kept aside) and its frame loop: starts, fixed
// steps, updates, late updates and the walks over the behaviours that live. What the frame calls
// on the way has a file of its own: objects (WorldObjects.cpp), destruction (WorldDestroy.cpp),
// scenes (WorldScenes.cpp), routines (WorldRoutines.cpp) and delayed calls (WorldInvokes.cpp).
#include "engine/core/World.h"

#include <algorithm>

#include "engine/core/CallbackGuard.h"
#include "engine/core/Limits.h"
#include "engine/platform/Debug.h"
#include "engine/platform/Input.h"

namespace engine {
namespace {
World* current = nullptr;
uint64_t nextSerial = 1;
}  // namespace

World::World() : serial_(nextSerial++), previous_(current), outerTime_(TimeValues::Now()) {
    current = this;
    // A fresh clock; the step length and the frame cap are settings and carry over.
    TimeValues fresh;
    fresh.fixedDeltaTime = Time::fixedDeltaTime;
    fresh.maximumDeltaTime = Time::maximumDeltaTime;
    TimeValues::Restore(fresh);
    scenes_.push_back(std::unique_ptr<Scene>(new Scene(*this, "DontDestroyOnLoad", -1, "")));
    persistent_ = scenes_.back().get();
}

World::~World() {
    // Scenes made last go first; the persistent scene goes at the very end.
    while (scenes_.size() > 1) UnloadScene(scenes_.back().get());
    for (size_t i = 0; i < objects_.size(); ++i) {
        GameObject* go = objects_[i].get();
        if (go->world_ && !go->transform()->parent()) {
            if (!go->destroyPending_) MarkForDestroy(go);
            TearDown(go);
        }
    }
    for (auto& slot : routines_)
        if (slot.h) slot.h.destroy();
    routines_.clear();
    objects_.clear();
    while (!services_.empty()) services_.pop_back();
    current = previous_;
    if (previous_) TimeValues::Restore(outerTime_);
}

World& World::Current() {
    return *current;
}
World* World::CurrentOrNull() {
    return current;
}

void World::AddSystem(WorldSystem* s) {
    if (std::find(systems_.begin(), systems_.end(), s) == systems_.end()) systems_.push_back(s);
}
void World::RemoveSystem(WorldSystem* s) {
    std::erase(systems_, s);
}

void World::RunStarts() {
    // Starts may queue further starts; run until none is left.
    for (size_t i = 0; i < startQueue_.size(); ++i) {
        Behaviour* b = startQueue_[i];
        if (!b) continue;
        b->startQueued_ = false;
        if (b->started_ || !b->isActiveAndEnabled()) continue;
        b->started_ = true;
        List(b);
        GuardCallback(b, "Start", [&] { b->Start(); });
    }
    startQueue_.clear();
}

void World::List(Behaviour* b) {
    if (b->destroyPending_ || !b->owner_->activeInHierarchy_) return;
    fixedUpdates_.Add(b);
    updates_.Add(b);
    lateUpdates_.Add(b);
    quits_.Add(b);
}

void World::Unlist(Behaviour* b) {
    fixedUpdates_.Remove(b);
    updates_.Remove(b);
    lateUpdates_.Remove(b);
    quits_.Remove(b);
}

void World::PruneLists() {
    prune_ = false;
    auto gone = [](Behaviour* b) { return b->destroyPending_ || !b->owner_->activeInHierarchy_; };
    fixedUpdates_.Prune(gone);
    updates_.Prune(gone);
    lateUpdates_.Prune(gone);
    quits_.Prune(gone);
}

// Each listed behaviour as the walk reaches it, if it is live then.
template <class F>
void World::ForEachBehaviour(BehaviourList& list, F&& f) {
    if (prune_) PruneLists();
    list.Walk([&](Behaviour* b) {
        if (b->enabled_ && !b->destroyPending_ && b->owner_->activeInHierarchy_) f(b);
    });
}

// A time scale that asks for more fixed steps than a frame may run gets the cap's worth: the rest
// of the frame's time is dropped, so the frame ends (the game runs slower than asked) and the
// clock and the physics stay together. The log says so once each time the cap starts to bite.
double World::WithinStepCap(double scaled) {
    const double fixed = Time::fixedDeltaTime;
    const double most = fixed * limits::kMaxFixedStepsPerFrame;
    const bool bites = fixed > 0 && accumulator_ + scaled > most;
    if (bites && !stepCapBiting_)
        Debug::LogWarning(
            "time scale {} asks for more than {} physics steps a frame; the game runs slower "
            "than asked",
            Time::timeScale, limits::kMaxFixedStepsPerFrame);
    stepCapBiting_ = bites;
    return bites ? std::max(0.0, most - accumulator_) : scaled;
}

void World::Frame(float realDelta) {
    // Counted at the start, so a wait set between frames ends in the very next one.
    ++Time::frameCount;
    Time::unscaledDeltaTime = realDelta;
    unscaledTime_ += realDelta;
    Time::unscaledTime = static_cast<float>(unscaledTime_);
    Time::realtimeSinceStartup = Time::unscaledTime;
    double scaled = WithinStepCap(static_cast<double>(std::min(realDelta, Time::maximumDeltaTime)) *
                                  Time::timeScale);

    RunStarts();

    // Fixed steps off an accumulator of scaled time: a time scale of 0 stops them.
    accumulator_ += scaled;
    const double fixed = Time::fixedDeltaTime;
    Time::inFixedTimeStep = true;
    while (fixed > 0 && accumulator_ + 1e-7 >= fixed) {
        accumulator_ -= fixed;
        fixedTime_ += fixed;
        Time::fixedTime = static_cast<float>(fixedTime_);
        Time::time = Time::fixedTime;
        Time::deltaTime = Time::fixedDeltaTime;
        ForEachBehaviour(fixedUpdates_, [](Behaviour* b) {
            GuardCallback(b, "FixedUpdate", [&] { b->FixedUpdate(); });
        });
        for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->FixedStep(Time::fixedDeltaTime);
        RunStarts();
    }
    Time::inFixedTimeStep = false;

    time_ += scaled;
    Time::time = static_cast<float>(time_);
    Time::deltaTime = static_cast<float>(scaled);
    Time::timeSinceLevelLoad = static_cast<float>(time_ - levelLoadTime_);

    RunStarts();
    ForEachBehaviour(updates_,
                     [](Behaviour* b) { GuardCallback(b, "Update", [&] { b->Update(); }); });
    ResumeRoutines();
    RunInvokes();
    RunDelayedDestroys();
    ForEachBehaviour(lateUpdates_, [](Behaviour* b) {
        GuardCallback(b, "LateUpdate", [&] { b->LateUpdate(); });
    });
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->FrameEnd(Time::deltaTime);

    FlushDestroyed();
    Input::EndFrame();
}

void World::NotifyQuit() {
    ForEachBehaviour(quits_, [](Behaviour* b) {
        GuardCallback(b, "OnApplicationQuit", [&] { b->OnApplicationQuit(); });
    });
}

}  // namespace engine
