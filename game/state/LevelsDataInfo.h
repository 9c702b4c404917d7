// The level timer: counts race time while StartCounter is set and shows it as
// minutes:seconds:milliseconds ("01:23:250"), the milliseconds without leading zeros.
#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/ui/Text.h"

class LevelsDataInfo : public engine::Behaviour {
    REFLECT_TYPE(LevelsDataInfo)
  public:
    engine::Handle<engine::Text> TimeText;
    bool StartCounter = false;
    float TimeCount = 0.f;  // seconds
    int min = 0;
    int sec = 0;
    float milisec = 0.f;  // fraction of a second

    void Start() override;
    void Update() override;

    // "mm:ss:" + whole milliseconds: minutes and seconds at least two digits, milliseconds plain.
    static std::string FormatTime(double seconds);

  private:
    // Frame times are summed in double: a float sum of 1/60 s frames is already 3 ms off after
    // 83 s, so the clock would show the wrong milliseconds.
    double elapsed_ = 0.0;
    // TimeCount as last written here; a different value means someone set the clock.
    float shown_ = 0.f;
};
