#include "game/flow/MyLoading.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Reflection.h"

using namespace engine;

void MyLoading::OnEnable() {
    if (!isLevelSelection) return;
    time = 27;
    // Not the 99 % of the last time the screen was up: the count starts over, from nothing shown.
    if (progress) progress->text.clear();
    StartCoroutine(Count());
}

// One step every 0.02 s of game time, however the frames fall: a frame longer than a step takes
// the steps it covered, so 99 comes after 1.44 s at any frame rate.
Routine MyLoading::Count() {
    constexpr double kStep = 0.02;
    co_await NextFrame();
    double due = 0.0;
    while (true) {
        co_await NextFrame();
        due += Time::deltaTime;
        bool stepped = false;
        while (due >= kStep - 1e-6) {
            due -= kStep;
            time = std::min(time + 1, 99);
            stepped = true;
        }
        if (stepped && progress) progress->text = fmt::format("{}%", time);
    }
}

void MyLoading::Update() {
    if (isLevelSelection || !slider || !Output) return;
    float percent = std::min(slider->value * 100.f, 99.f);
    Output->text = fmt::format("{:02}%", static_cast<int>(std::lround(percent)));
}

REGISTER_TYPE(MyLoading) {
    t.Base<Behaviour>();
    t.Field("Output", &MyLoading::Output);
    t.Field("slider", &MyLoading::slider);
    t.Field("isLevelSelection", &MyLoading::isLevelSelection);
    t.Field("time", &MyLoading::time);
    t.Field("progress", &MyLoading::progress);
}
