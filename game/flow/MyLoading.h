// The percentage on a loading screen. Slider mode shows the slider's value (something else on the
// screen moves it) as a two-digit percentage that never reaches 100; counter mode counts on its
// own from 28 to 99 in steps of 0.02 s and stays there.
#pragma once

#include "engine/core/World.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

class MyLoading : public engine::Behaviour {
    REFLECT_TYPE(MyLoading)
  public:
    engine::Handle<engine::Text> Output;
    engine::Handle<engine::Slider> slider;
    bool isLevelSelection = false;
    int time = 0;
    engine::Handle<engine::Text> progress;

    void OnEnable() override;
    void Update() override;

  private:
    engine::Routine Count();
};
