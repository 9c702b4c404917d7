// The legacy clip player: plays one of its clips by name on a game-time timeline. A clip that
// plays once stops at its end; a looping one wraps; ClampForever holds the last pose and counts
// as playing.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Behaviour.h"

namespace engine {

class Animation : public Behaviour {
    REFLECT_TYPE(Animation)
  public:
    std::vector<AnimationClip> clips;
    std::string clip;  // the default clip's name
    bool playAutomatically = true;
    WrapMode wrapMode = WrapMode::Once;  // for clips that say Default
    float speed = 1.f;

    // Starts a clip from its beginning; false when there is no clip of that name.
    bool Play(std::string_view name);
    // The default clip.
    bool Play() { return Play(clip); }
    void Stop();
    bool isPlaying() const { return playing_; }
    bool IsPlaying(std::string_view name) const { return playing_ && current_ == name; }
    const std::string& currentClip() const { return current_; }
    // Seconds into the current clip, after wrapping.
    float time() const { return time_; }
    const AnimationClip* GetClip(std::string_view name) const;

    void Step(float dt);
    void OnEnable() override;
    void OnDisable() override;

  private:
    bool PlayOp(std::string name) { return Play(name); }
    bool IsPlayingOp(std::string name) const { return IsPlaying(name); }
    std::string current_;
    float time_ = 0.f;
    float clock_ = 0.f;  // unwrapped
    bool playing_ = false;
};

}  // namespace engine
