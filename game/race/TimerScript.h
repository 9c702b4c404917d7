// The race clock on the in-race screen: minutes, seconds and hundredths, two digits each
// ("01:05:50" at 65.5 s). It runs while StartCounter is set, and stops for good once the race
// manager marks the destroy target reached.
#pragma once

#include <string>

#include "engine/core/World.h"
#include "engine/ui/Text.h"

class TimerScript : public engine::Behaviour {
    REFLECT_TYPE(TimerScript)
  public:
    static inline engine::Handle<TimerScript> Instance;
    engine::Handle<engine::Text> TimeText;
    bool StartCounter = false;
    float TimeCount = 0.f;
    int min = 0;
    int sec = 0;
    float milisec = 0.f;
    bool isCompleteObjective = false;

    // The clock's text for `seconds` of race time.
    static std::string Format(float seconds);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    double elapsed_ = 0.0;
};
