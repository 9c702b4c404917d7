// The player's standing and the race last played, for the play summary. Built only when the
// game's state and race layers exist.
#include "apps/dirtbike/ScenarioHooks.h"
#include "engine/store/Prefs.h"
#include "game/race_ui/RaceResult.h"
#include "game/state/GameConstants.h"

namespace {

// Set up during static initialisation, with no call from elsewhere in this file. PlaySummary tests
// each of `standing` and `lastRace` before calling it, so it also works when neither is filled in.
dirtbike::ScenarioHookRegistrar registrar([](dirtbike::ScenarioHooks& h) {
    h.play.standing = [] {
        return dirtbike::Standing{engine::Prefs::GetInt(GameConstants::CASH_PREF),
                                  engine::Prefs::GetInt(GameConstants::GOLD_PREF),
                                  engine::Prefs::GetInt(GameConstants::UNLOCK_LEVELS_PREF)};
    };
    h.play.lastRace = []() -> std::optional<dirtbike::RaceFacts> {
        // Levels count from 1, so 0 stands for no race to report.
        if (RaceResult::level <= 0) return std::nullopt;
        dirtbike::RaceFacts r;
        // The region is stored from 0 and shown from 1, so a stored 0 becomes region 1; the level
        // is already counted from 1.
        r.region = RaceResult::region + 1;
        r.level = RaceResult::level;
        r.won = RaceResult::paid;
        r.time = RaceResult::time;
        r.stars = RaceResult::stars;
        r.cash = RaceResult::cash;
        r.gold = RaceResult::gold;
        return r;
    };
    // Clearing `level` is what makes lastRace answer nothing; the other fields go too, so that no
    // old figure joins a later race.
    h.play.forgetLastRace = [] {
        RaceResult::region = RaceResult::level = RaceResult::levelNumber = 0;
        RaceResult::paid = false;
        RaceResult::time = 0;
        RaceResult::stars = RaceResult::cash = RaceResult::gold = 0;
    };
});

}  // namespace
