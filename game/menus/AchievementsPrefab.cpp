/*
 * Registers the row's three widget references, which LocalAchievements::BuildList fills for each
 * row it creates.
 */
#include "game/menus/AchievementsPrefab.h"

#include "engine/core/Reflection.h"

REGISTER_TYPE(AchievementsPrefab) {
    t.Base<engine::Behaviour>();
    t.Field("achievementName", &AchievementsPrefab::achievementName);
    t.Field("achievementDescription", &AchievementsPrefab::achievementDescription);
    t.Field("tick", &AchievementsPrefab::tick);
}
