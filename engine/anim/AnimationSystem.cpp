/*
 * Steps one world's legacy animations, then its animators, when the world calls FrameEnd. The
 * constructor and destructor add and remove it as a world system, while components come and go
 * through Add and Remove. The lists hold plain pointers, so a component must be removed before it
 * dies.
 */
#include "engine/anim/AnimationSystem.h"

#include <algorithm>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/core/Time.h"

namespace engine {

AnimationSystem::AnimationSystem(World& world) : world_(world) {
    world_.AddSystem(this);
}

AnimationSystem::~AnimationSystem() {
    world_.RemoveSystem(this);
}

AnimationSystem& AnimationSystem::Of(const Component& c) {
    return c.gameObject()->world().Service<AnimationSystem>();
}

// Adding twice has no effect, so nothing is stepped twice a frame.
void AnimationSystem::Add(Animator* a) {
    if (std::find(animators_.begin(), animators_.end(), a) == animators_.end())
        animators_.push_back(a);
}
void AnimationSystem::Remove(Animator* a) {
    std::erase(animators_, a);
}
void AnimationSystem::Add(Animation* a) {
    if (std::find(animations_.begin(), animations_.end(), a) == animations_.end())
        animations_.push_back(a);
}
void AnimationSystem::Remove(Animation* a) {
    std::erase(animations_, a);
}

void AnimationSystem::FrameEnd(float dt) {
    // By index, re-read each time: an IK callback may disable an animator (it leaves the list).
    for (size_t i = 0; i < animations_.size(); ++i) animations_[i]->Step(dt);
    for (size_t i = 0; i < animators_.size(); ++i) {
        Animator* a = animators_[i];
        // Both deltas are passed because each animator's updateMode picks one.
        if (a->isActiveAndEnabled() && !a->isDestroyed()) a->Step(dt, Time::unscaledDeltaTime);
    }
}

}  // namespace engine
