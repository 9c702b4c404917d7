#include "apps/dirtbike/LevelRun.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <sstream>

#include "apps/tools/levelgen/LevelParser.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Text.h"
#include "game/race/GameManager.h"
#include "game/race/TimerScript.h"
#include "game/race_ui/RaceResult.h"
#include "game/race_ui/UINController.h"
#include "game/state/GameConstants.h"
#include "game/state/PrefKeys.h"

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

// The result screens as a player answers them: the win's pop-up counted up, then "Next"; a
// loss's panel, then "Restart"; a chase's result scene, its retry or menu. A rate-us panel is
// put off.
const char* const kAnswerScreens =
    "wait 12\n"
    "if active RaceScreens/RateUs/Later then click RaceScreens/RateUs/Later\n"
    "if active RaceScreens/DoubleReward/Close then click RaceScreens/DoubleReward/Close\n"
    "if active RaceScreens/Completed/Next then click RaceScreens/Completed/Next\n"
    "if active RaceScreens/Failed/Restart then click RaceScreens/Failed/Restart\n"
    "if active Canvas/Complete/Menu then click Canvas/Complete/Menu\n"
    "if active Canvas/FailChase/Retry then click Canvas/FailChase/Retry\n"
    "if active Canvas/Fail/Retry then click Canvas/Fail/Retry\n";

// `screensAnswered`: the result screens were answered first, so a lost race's flags may already
// be cleared by its Restart; by then every win has been paid, so a race not paid was lost.
void ReadResult(LevelResult& result, float timeout, bool screensAnswered) {
    result.cash = engine::Prefs::GetInt(GameConstants::CASH_PREF);
    result.gold = engine::Prefs::GetInt(GameConstants::GOLD_PREF);
    result.selectedBike = engine::Prefs::GetInt(PrefKeys::Selectedcar);
    const std::string state = engine::Prefs::GetString(PrefKeys::levelState);
    if (GameManager* race = GameManager::instance.get()) {
        result.decided = race->over();
        result.won = result.decided && !GameConstants::isLevelFailed;
        result.destroyed = race->_carsDistroyed;
        if (TimerScript* clock = TimerScript::Instance.get()) result.time = clock->TimeCount;
        if (auto* screen = dynamic_cast<UINController*>(race->UINController.get())) {
            result.score = screen->currentScoreValue;
            result.stars = screen->EarnedStars;
        }
        if ((GameConstants::isLevelFailed || screensAnswered) && race->FailText)
            result.failure = race->FailText->text;
    }
    if (RaceResult::paid) {
        result.decided = result.won = true;
        result.time = RaceResult::time;
        result.stars = RaceResult::stars;
        result.score = RaceResult::cash;
    } else if (GameConstants::isLevelFailed || state == PrefKeys::LevelStateFailChase ||
               (screensAnswered && result.decided)) {
        result.decided = true;
        result.won = false;
    }
    if (!result.won) result.stars = result.score = 0;
    if (result.won) result.failure.clear();
    if (result.decided && !result.won && result.failure.empty())
        result.failure = state == PrefKeys::LevelStateFailChase ? "the rival was first" : "lost";
    if (!result.decided) result.failure = fmt::format("no result in {:.0f} s", timeout);
}

}  // namespace

std::string RaceScript(const CampaignLevel& level, const Driver& driver, float timeout,
                       const std::string& garageVisit) {
    std::ostringstream s;
    s << "set GameConstants.ActiveRegion " << level.region - 1 << "\n"
      << "set GameConstants.levelToReport " << level.level << "\n";
    if (garageVisit.empty())
        s << "start " << level.scene << "\n";
    else
        s << "start Garage\nwait 0.5\n" << garageVisit << "load " << level.scene << "\n";
    s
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
    return s.str();
}

LevelResult RunLevel(const CampaignLevel& level, const Driver& driver, RunOptions options,
                     AfterRace after, const std::string& garageVisit) {
    const float timeout = level.twoStarTime * 3.f + 60.f;
    options.headless = true;
    options.scenario = fmt::format("region-{}-level-{}", level.region, level.level);
    options.scenarioText = RaceScript(level, driver, timeout, garageVisit) +
                           (after == AfterRace::AnswerScreens ? kAnswerScreens : "");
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
        result.cash = engine::Prefs::GetInt(GameConstants::CASH_PREF);
        result.gold = engine::Prefs::GetInt(GameConstants::GOLD_PREF);
    });
    // The run ends as the race is over, or on the click that answers its result screen (before
    // the frame that would load what the click asks for): the race manager is still there, but
    // for a chase's result scene; what a win paid waits in RaceResult either way.
    hooks.onRunEnd.insert(hooks.onRunEnd.begin(),
                          [&] { ReadResult(result, timeout, after == AfterRace::AnswerScreens); });
    // The race's class-level flags as a fresh start of the game has them, whatever the last run
    // in this process left.
    GameConstants::isLevelFailed = GameConstants::islevelCompleted = false;
    GameConstants::isGamePaused = GameConstants::IsBikeLoaded = false;
    GameConstants::alreadyRevived = GameConstants::isBoosting = false;
    GameConstants::Reset();
    RunResult run = RunHeadless(options, hooks);
    if (run.exitCode == kExitError && result.failure.empty() && !result.decided)
        result.failure = "run error: " + run.diagnostics.substr(0, run.diagnostics.find('\n'));
    return result;
}

}  // namespace dirtbike
