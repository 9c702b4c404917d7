// What a person wants to read after a headless run (`dirtbike --summary`): the scenes visited in
// order, the race played (level, won or not, time, stars, what it paid), cash, gold and open
// levels before and after, the analytics events sent, and where the debug log went. The JSON
// report stays the record for tools; this is a few lines for the terminal.
//
// Decisions:
// - "Before" is the store as the start scene loads, after the script's `pref` lines: what the
//   player started with.
// - Scenes are those loaded in place of the others; a scene loaded beside them (the bike scene of
//   a race) is part of the one it joins.
// - Events are listed by name in the order sent, a run of the same name shown once with its
//   count ("Name x3").
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "apps/dirtbike/ScenarioHooks.h"
#include "engine/scene/SceneManager.h"

namespace dirtbike {

class PlaySummary {
  public:
    explicit PlaySummary(const ScenarioHooks& hooks);
    ~PlaySummary();
    PlaySummary(const PlaySummary&) = delete;
    PlaySummary& operator=(const PlaySummary&) = delete;

    // Before the start scene loads: the standing as stored, and from now on each scene loaded.
    void Begin();

    struct Run {
        std::string name;  // the scenario, or "the game"
        long long frames = 0;
        double gameTime = 0;
        std::optional<std::filesystem::path> log;
        std::optional<std::filesystem::path> dataDir;  // empty: a temporary one, removed
        int exitCode = 0;
    };
    std::string Text(const Run& run) const;

  private:
    const ScenarioHooks& hooks_;
    std::optional<Standing> before_;
    std::vector<std::string> scenes_;
    engine::SceneManager::HandlerId watch_ = -1;
};

// "A x2, B, C x3", wrapped to lines of at most `width` characters after `indent`.
std::string EventList(const std::vector<std::string>& names, size_t indent, size_t width);

}  // namespace dirtbike
