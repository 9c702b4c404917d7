// Small component and class types the runner tests drive through scripts, and a helper that runs
// a script in-process.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "apps/dirtbike/Runner.h"
#include "engine/core/Asset.h"
#include "engine/core/World.h"
#include "tests/support/ScratchDir.h"

struct Stats {
    REFLECT_RECORD(Stats)
    float speed = 1.f;
    int gears = 5;
};

// A shared record loaded from content/assets.
class Badge : public engine::Asset {
    REFLECT_TYPE(Badge)
  public:
    int points = 0;
    int Plus(int n) const { return points + n; }
};

class Gauge : public engine::Behaviour {
    REFLECT_TYPE(Gauge)
  public:
    float level = 0.f;
    std::string text = "idle";
    std::vector<int> marks{1, 2, 3};
    Stats stats;
    engine::Handle<Gauge> other;
    engine::Handle<engine::GameObject> target;
    std::shared_ptr<Badge> badge;
    bool counting = false;
    float noise = 0.f;  // random draws, summed once a frame
    int presses = 0;
    bool locked = false;  // Press is refused while set

    int Twice(int x) const { return 2 * x; }
    // One name, several parameter types: scripts pick by what they pass.
    std::string KindOfInt(int) const { return "int"; }
    std::string KindOfFloat(float) const { return "float"; }
    std::string KindOfText(std::string) const { return "text"; }
    std::string KindOfObject(engine::Handle<engine::GameObject>) const { return "object"; }
    bool Press() {
        if (locked) return false;
        ++presses;
        return true;
    }
    void Say(std::string line);
    void Update() override;
};

// Class-level members only, like the game's shared state.
class Tally {
    REFLECT_CLASS(Tally)
  public:
    static inline int count = 0;
    static void Add(int n) { count += n; }
    static int Total() { return count; }
};

// Counts the frames in which Space is held.
class KeyWatch : public engine::Behaviour {
    REFLECT_TYPE(KeyWatch)
  public:
    int held = 0;
    void Update() override;
};

// Writes "quitSeen" when told the application quits; asks to quit once `quitAtFrame` is reached.
class QuitWatch : public engine::Behaviour {
    REFLECT_TYPE(QuitWatch)
  public:
    int quitAtFrame = 0;  // 0: never
    void Awake() override;
    void Update() override;
    void OnApplicationQuit() override;
};

// Keeps what Tally.count held when it woke, to show class-level state set before the start scene.
class AwakeProbe : public engine::Behaviour {
    REFLECT_TYPE(AwakeProbe)
  public:
    int seen = -1;
    void Awake() override;
};

dirtbike::RunResult RunScript(const std::string& text, const dirtbike::ScenarioHooks& hooks = {},
                              dirtbike::RunOptions options = {});
// The report's error messages joined by newlines.
std::string ErrorText(const dirtbike::RunResult& r);
