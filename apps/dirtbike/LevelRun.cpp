#include "apps/dirtbike/LevelRun.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <sstream>

#include "apps/tools/levelgen/LevelParser.h"
#include "engine/ui/Text.h"
#include "game/race/GameManager.h"
#include "game/race/TimerScript.h"
#include "game/race_ui/UINController.h"
#include "game/state/GameConstants.h"

namespace dirtbike {

namespace fs = std::filesystem;

std::vector<CampaignLevel> FindCampaign(const fs::path& contentRoot, std::string& error) {
    const fs::path levels = contentRoot / "levels";
    std::vector<CampaignLevel> out;
    const std::vector<int> regions = levelgen::RegionNumbers(levels);
    if (regions.empty()) error = "no regions in " + levels.string();
    for (int r : regions) {
        levelgen::RegionDescription region;
        std::vector<std::string> errors;
        if (!levelgen::ReadRegion(levelgen::RegionFile(levels, r), region, errors)) {
            error = "region " + std::to_string(r) + " cannot be read" +
                    (errors.empty() ? std::string() : ": " + errors.front());
            return {};
        }
        for (const levelgen::LevelDescription& l : region.levels) {
            CampaignLevel c;
            c.region = r;
            c.level = l.number;
            c.scene = region.scene;
            c.twoStarTime = static_cast<float>(l.twoStarTime);
            c.chase = l.chase.has_value();
            c.cars = static_cast<int>(l.cars.size());
            out.push_back(c);
        }
    }
    return out;
}

std::string Driver::Label() const {
    return bot ? fmt::format("bot {:.2g} #{}", reckless, seed) : "autopilot";
}

namespace {

std::string Script(const CampaignLevel& level, const Driver& driver, float timeout,
                   AfterRace after) {
    std::ostringstream s;
    s << "set GameConstants.ActiveRegion " << level.region - 1 << "\n"
      << "set GameConstants.levelToReport " << level.level << "\n"
      << "start " << level.scene
      << "\n"
      // Before the scene's first frame, so that no tutorial's volume has seen the bike yet.
      << "call TutorialInitiator.PutAwayAll()\n"
      << "ads rewarded unavailable\n"
      << "wait 1\n"
      << "click RaceCanvas/ObjectivePanel/Start\n"
      // The jet and gun levels open on an announcement whose Start is the same button again;
      // elsewhere a second press changes nothing once the countdown runs.
      << "call GameManager.StartLevel()\n"
      << "wait-until BikeControl.enabled = true 10\n";
    if (driver.bot)
        s << "bot on " << driver.reckless << " " << driver.seed << "\n";
    else
        s << "autopilot on\n";
    s << "wait-until GameManager.over() = true " << timeout << "\n";
    (void)after;
    return s.str();
}

}  // namespace

LevelResult RunLevel(const CampaignLevel& level, const Driver& driver, RunOptions options,
                     AfterRace after) {
    const float timeout = level.twoStarTime * 3.f + 60.f;
    options.headless = true;
    options.scenario = fmt::format("region-{}-level-{}", level.region, level.level);
    options.scenarioText = Script(level, driver, timeout, after);
    options.frames = static_cast<long long>(std::ceil((timeout + 30.f) * 60.f));

    LevelResult result;
    using Clock = std::chrono::steady_clock;
    Clock::time_point frameStart;
    FramePresenter timing;
    timing.beforeFrame = [&] {
        frameStart = Clock::now();
        return true;
    };
    timing.afterFrame = [&] {
        const float took = std::chrono::duration<float>(Clock::now() - frameStart).count();
        result.longestFrame = std::max(result.longestFrame, took);
    };
    options.presenter = &timing;

    ScenarioHooks hooks = RegisteredHooks();
    // Read before the world goes: the race as the game decided it.
    hooks.onRunEnd.insert(hooks.onRunEnd.begin(), [&] {
        GameManager* race = GameManager::instance.get();
        if (!race) return;
        result.decided = race->decided() || GameConstants::isLevelFailed;
        result.won = result.decided && !GameConstants::isLevelFailed;
        result.destroyed = race->_carsDistroyed;
        if (TimerScript* clock = TimerScript::Instance.get()) result.time = clock->TimeCount;
        if (auto* screen = dynamic_cast<UINController*>(race->UINController.get())) {
            result.score = screen->currentScoreValue;
            result.stars = screen->EarnedStars;
        }
        if (!result.won) result.stars = result.score = 0;
        if (GameConstants::isLevelFailed && race->FailText) result.failure = race->FailText->text;
        if (GameConstants::isLevelFailed && result.failure.empty()) result.failure = "lost";
        if (!result.decided) result.failure = fmt::format("no result in {:.0f} s", timeout);
    });
    GameConstants::isLevelFailed = false;
    GameConstants::islevelCompleted = false;
    RunResult run = RunHeadless(options, hooks);
    if (run.exitCode == kExitError && result.failure.empty() && !result.decided)
        result.failure = "run error: " + run.diagnostics.substr(0, run.diagnostics.find('\n'));
    return result;
}

}  // namespace dirtbike
