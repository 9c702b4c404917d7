// A small play scene for the race manager's rules, written as a scene file with the names a
// level author uses: the race manager with one level of three racing cars (two to destroy, a
// 20 s star time), the in-race controller's panels, the race clock and the labels.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "game/race/GameManager.h"
#include "game/race/TimerScript.h"
#include "game/race_ui/UINController.h"

// On each racing car: what the race manager's messages did to it.
class CarProbe : public engine::Behaviour {
    REFLECT_TYPE(CarProbe)
  public:
    bool engineKilled = false, soundsPaused = false;
    void KillEngine() { engineKilled = true; }
    void PauseCarSounds() { soundsPaused = true; }
    void ResumeCarSounds() { soundsPaused = false; }
};

class RaceScene : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Loads the fixture scene (and `extra` objects, a JSON list body) and runs its first frame.
    void Load(const std::string& extra = "");
    void Frames(int n);
    void Seconds(float s) { Frames(static_cast<int>(s * 60.f + 0.5f)); }
    // Presses start and lets the countdown run out: the race is on.
    void StartRace();
    engine::GameObject* Find(const std::string& path) const;
    std::string Text(const std::string& path) const;
    engine::GameObject* Car(int i) const;

    engine::World world;
    int levelCount = 1;  // copies of the level record in the scene
    GameManager* race = nullptr;
    TimerScript* clock = nullptr;
    UINController* ui = nullptr;
};
