// `bot on|off` hands the player's bike to the game's bot or takes it back. Built only when
// game_bot exists.
#include "apps/dirtbike/ScenarioHooks.h"
#include "game/bot/RaceBot.h"

namespace {

dirtbike::ScenarioHookRegistrar registrar([](dirtbike::ScenarioHooks& h) {
    h.bot.setEnabled = [](bool on, float reckless, int seed) {
        return RaceBot::Engage(on, reckless, seed);
    };
});

}  // namespace
