// The success pop-up: it counts the race time and the coins up in twenty steps, lights the
// earned stars on the way, then offers the double-coins video and reveals the next button. After
// a granted double-coins video it counts the coins up a second time. Every wait is in real time,
// since the result screens stop the game's time.
#pragma once

#include <array>
#include <string>

#include "engine/core/World.h"
#include "engine/ui/Text.h"

class CompletePopup : public engine::Behaviour {
    REFLECT_TYPE(CompletePopup)
  public:
    static inline engine::Handle<CompletePopup> instance;

    float timer = 0.f;
    int coins = 0;
    float TotalTime = 0.f;
    int totalCoins = 0;
    int min = 0;
    int sec = 0;
    float milisec = 0.f;
    engine::Handle<engine::Text> Coins;
    engine::Handle<engine::Text> Time;
    engine::Handle<engine::GameObject> NextBtn;
    std::array<engine::Handle<engine::GameObject>, 3> stars;

    void RewardAnim();
    void StartRoutine();

    void OnEnable() override;
    void OnDisable() override;

  private:
    engine::Routine ScoreCountUp();
    engine::Routine DoubleCoinsCountUp();
    void ShowTime(float seconds);
    void Run(engine::Routine routine);

    engine::RoutineId running_ = 0;
};
