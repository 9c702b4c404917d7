/*
 * Adds up frame time while the clock runs and publishes it as a total, as split fields and as
 * text. Instance gives other code access to the clock, and TimeCount may be written from outside
 * between updates.
 */
#include "game/race/TimerScript.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/core/Reflection.h"

using namespace engine;

void TimerScript::Awake() {
    Instance = this;
}

void TimerScript::OnDestroy() {
    // A later clock may have taken Instance over; that one must stay.
    if (Instance == this) Instance = nullptr;
}

void TimerScript::Start() {
    TimeCount = 0.f;
    elapsed_ = 0.0;
}

std::string TimerScript::Format(float seconds) {
    int minutes = static_cast<int>(std::floor(seconds / 60.f));
    int wholeSeconds = static_cast<int>(std::floor(std::fmod(seconds, 60.f)));
    float fraction = seconds - std::floor(seconds);
    // Rounding down keeps this at 99 or less: 59.999 s reads 00:59:99, never a hundredth field of
    // 100.
    int hundredths = static_cast<int>(std::floor(fraction * 100.f));
    return fmt::format("{:02}:{:02}:{:02}", minutes, wholeSeconds, hundredths);
}

void TimerScript::Update() {
    if (!StartCounter || isCompleteObjective) return;
    // Summed in double: thousands of float frame times would drift a hundredth off the clock
    // (65.5 s of frames reading 01:05:49). A TimeCount written from outside is taken as it is.
    if (static_cast<float>(elapsed_) != TimeCount) elapsed_ = TimeCount;
    elapsed_ += Time::deltaTime;
    // Publishing the rounded sum makes the comparison above hold on the next frame unless someone
    // else wrote TimeCount.
    TimeCount = static_cast<float>(elapsed_);
    min = static_cast<int>(std::floor(TimeCount / 60.f));
    sec = static_cast<int>(std::floor(std::fmod(TimeCount, 60.f)));
    // A fraction of a second, not a count: 125.25 s gives min 2, sec 5 and milisec 0.25.
    milisec = TimeCount - std::floor(TimeCount);
    if (TimeText) TimeText->text = Format(TimeCount);
}

REGISTER_TYPE(TimerScript) {
    t.Base<Behaviour>();
    t.Static("Instance", &TimerScript::Instance);
    t.Field("TimeText", &TimerScript::TimeText);
    t.Field("StartCounter", &TimerScript::StartCounter);
    t.Field("TimeCount", &TimerScript::TimeCount);
    t.Field("min", &TimerScript::min);
    t.Field("sec", &TimerScript::sec);
    t.Field("milisec", &TimerScript::milisec);
    t.Field("isCompleteObjective", &TimerScript::isCompleteObjective);
}
