#include "game/state/LevelsDataInfo.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/core/Reflection.h"
#include "engine/core/Time.h"

namespace {
// Whole milliseconds of `seconds`, guarded against products that land a hair below a whole
// millisecond in binary (1.001 * 1000 is 1000.9999...), so they are not floored one short. The
// guard is a ten-thousandth of a displayed unit.
long long WholeMilliseconds(double seconds) {
    if (!(seconds > 0.0)) return 0;
    return static_cast<long long>(std::floor(seconds * 1000.0 + 1e-4));
}
}  // namespace

std::string LevelsDataInfo::FormatTime(double seconds) {
    long long ms = WholeMilliseconds(seconds);
    return fmt::format("{:02}:{:02}:{}", ms / 60000, (ms / 1000) % 60, ms % 1000);
}

void LevelsDataInfo::Start() {
    TimeCount = 0.f;
    shown_ = 0.f;
    elapsed_ = 0.0;
}

void LevelsDataInfo::Update() {
    if (!StartCounter) return;
    if (TimeCount != shown_) elapsed_ = TimeCount;
    elapsed_ += engine::Time::deltaTime;
    TimeCount = shown_ = static_cast<float>(elapsed_);

    long long ms = WholeMilliseconds(elapsed_);
    min = static_cast<int>(ms / 60000);
    sec = static_cast<int>((ms / 1000) % 60);
    milisec = static_cast<float>(elapsed_ - std::floor(elapsed_));
    if (engine::Text* label = TimeText.get()) label->text = FormatTime(elapsed_);
}

REGISTER_TYPE(LevelsDataInfo) {
    t.Base<engine::Behaviour>();
    t.Field("TimeText", &LevelsDataInfo::TimeText);
    t.Field("StartCounter", &LevelsDataInfo::StartCounter);
    t.Field("TimeCount", &LevelsDataInfo::TimeCount);
    t.Field("min", &LevelsDataInfo::min);
    t.Field("sec", &LevelsDataInfo::sec);
    t.Field("milisec", &LevelsDataInfo::milisec);
}
