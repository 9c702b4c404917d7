/*
 * Gathers what the --summary text needs around a run. Begin takes the standing before play and
 * starts noting scene loads; Text then asks the hooks for the standing, race and events as they
 * are at that moment and formats them beside what was noted. Text therefore belongs after the run
 * but before that state is cleared. Hooks that are not set cost only their own part of the text.
 */
#include "apps/dirtbike/PlaySummary.h"

#include <fmt/format.h>

#include "engine/core/Scene.h"

namespace dirtbike {

// Only a reference is kept, so `hooks` must outlive this object.
PlaySummary::PlaySummary(const ScenarioHooks& hooks) : hooks_(hooks) {}

// The handler holds `this`, so it must be gone before the object is. A negative watch_ means Begin
// was never called.
PlaySummary::~PlaySummary() {
    if (watch_ >= 0) engine::SceneManager::RemoveSceneLoaded(watch_);
}

// Meant to be called once: watch_ remembers a single handler, the one the destructor removes.
void PlaySummary::Begin() {
    if (hooks_.play.standing) before_ = hooks_.play.standing();
    watch_ = engine::SceneManager::AddSceneLoaded(
        [this](engine::Scene* scene, engine::LoadSceneMode mode) {
            if (scene && mode == engine::LoadSceneMode::Single) scenes_.push_back(scene->name());
        });
}

namespace {

std::string Join(const std::vector<std::string>& parts, const char* between) {
    std::string out;
    for (const std::string& p : parts) out += (out.empty() ? "" : between) + p;
    return out;
}

std::string RaceLine(const RaceFacts& r) {
    std::string level = fmt::format("region {}, level {}", r.region, r.level);
    if (!r.won) return level + ": not won";
    return fmt::format("{}: won in {:.2f} s, {} star{}; paid {} cash and {} gold", level, r.time,
                       r.stars, r.stars == 1 ? "" : "s", r.cash, r.gold);
}

}  // namespace

// First folds neighbouring equal names, then fills lines: A, A, B, A becomes "A x2, B, A", as only
// neighbours are joined. The first line gets no indent here; the caller has to write it.
std::string EventList(const std::vector<std::string>& names, size_t indent, size_t width) {
    std::vector<std::string> items;
    for (size_t i = 0; i < names.size();) {
        size_t run = 1;
        while (i + run < names.size() && names[i + run] == names[i]) ++run;
        items.push_back(run > 1 ? fmt::format("{} x{}", names[i], run) : names[i]);
        i += run;
    }
    std::string out, line;
    for (size_t i = 0; i < items.size(); ++i) {
        std::string item = items[i] + (i + 1 < items.size() ? "," : "");
        // The comma is already part of `item` and the 1 is the space before it. With indent 11 and
        // width 100 a line holds up to 89 characters. A longer single item is not split but stands
        // on a line of its own.
        if (!line.empty() && indent + line.size() + 1 + item.size() > width) {
            out += line + "\n" + std::string(indent, ' ');
            line.clear();
        }
        line += (line.empty() ? "" : " ") + item;
    }
    return out + line;
}

std::string PlaySummary::Text(const Run& run) const {
    std::string out = fmt::format("{}: {} frames, {:.1f} s of game time, exit {}\n", run.name,
                                  run.frames, run.gameTime, run.exitCode);
    out += "  Scenes:  " + (scenes_.empty() ? std::string("none") : Join(scenes_, " -> ")) + "\n";
    std::optional<RaceFacts> race = hooks_.play.lastRace ? hooks_.play.lastRace() : std::nullopt;
    out += "  Race:    " + (race ? RaceLine(*race) : std::string("none played")) + "\n";
    // Needs both ends of the comparison; without a standing hook at Begin the line is left out.
    if (before_ && hooks_.play.standing) {
        Standing after = hooks_.play.standing();
        out += fmt::format("  Cash:    {} -> {}    Gold: {} -> {}    Open levels: {} -> {}\n",
                           before_->cash, after.cash, before_->gold, after.gold,
                           before_->openLevels, after.openLevels);
    }
    std::vector<std::string> names;
    if (hooks_.analytics.events)
        for (const AnalyticsEvent& e : hooks_.analytics.events()) names.push_back(e.name);
    out += fmt::format("  Events:  {} sent\n", names.size());
    if (!names.empty()) out += std::string(11, ' ') + EventList(names, 11, 100) + "\n";
    out += "  Store:   " +
           (run.dataDir ? run.dataDir->string() : std::string("a temporary profile, removed")) +
           "\n";
    if (run.log) out += "  Log:     " + run.log->string() + " (the game's debug lines)\n";
    return out;
}

}  // namespace dirtbike
