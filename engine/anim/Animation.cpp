/*
 * Keeps the playback clock of one named clip at a time; it works out times and poses nothing. Play
 * picks the clip and rewinds, and Step, called by the AnimationSystem that OnEnable joins,
 * advances clock_ and derives time_ from it by wrap mode. The clip is held by name and looked up
 * again on each step, so editing clips during playback leaves no dangling pointer.
 */
#include "engine/anim/Animation.h"

#include <cmath>

#include "engine/anim/AnimationSystem.h"
#include "engine/core/Math.h"
#include "engine/core/Reflection.h"

namespace engine {

REGISTER_TYPE(Animation) {
    t.Base<Behaviour>();
    FIELDS(clips, clip, playAutomatically, wrapMode, speed);
    t.Op("Play", &Animation::PlayOp);
    t.Op("Stop", &Animation::Stop);
    t.Op("isPlaying", &Animation::isPlaying);
    t.Op("IsPlaying", &Animation::IsPlayingOp);
}

const AnimationClip* Animation::GetClip(std::string_view name) const {
    for (const auto& c : clips)
        if (c.name == name) return &c;
    return nullptr;
}

bool Animation::Play(std::string_view name) {
    // An unknown name leaves whatever is playing untouched.
    if (!GetClip(name)) return false;
    current_ = std::string(name);
    time_ = clock_ = 0.f;
    playing_ = true;
    return true;
}

void Animation::Stop() {
    playing_ = false;
    time_ = clock_ = 0.f;
}

void Animation::Step(float dt) {
    if (!playing_ || !isActiveAndEnabled()) return;
    const AnimationClip* c = GetClip(current_);
    if (!c) {
        playing_ = false;
        return;
    }
    // The clip's own mode wins; if both say Default, the switch plays it once.
    WrapMode mode = c->wrapMode == WrapMode::Default ? wrapMode : c->wrapMode;
    clock_ += dt * speed;
    float len = c->length;
    switch (mode) {
        case WrapMode::Loop:
            time_ = len > 0.f ? Mathf::Repeat(clock_, len) : 0.f;
            break;
        case WrapMode::PingPong:
            time_ = len > 0.f ? Mathf::PingPong(clock_, len) : 0.f;
            break;
        case WrapMode::ClampForever:
            time_ = Mathf::Min(clock_, len);
            break;
        default:
            // With length 1, a clock going from 0.9 to 1.1 stops here and rewinds to 0.
            if (clock_ >= len) {
                playing_ = false;
                time_ = clock_ = 0.f;
            } else {
                time_ = clock_;
            }
    }
}

void Animation::OnEnable() {
    AnimationSystem::Of(*this).Add(this);
    if (playAutomatically && !clip.empty()) Play(clip);
}

void Animation::OnDisable() {
    Stop();
    AnimationSystem::Of(*this).Remove(this);
}

}  // namespace engine
