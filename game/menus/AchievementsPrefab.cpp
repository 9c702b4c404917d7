#include "game/menus/AchievementsPrefab.h"

DIRTBIKE_REGISTER(AchievementsPrefab) {
    t.Base<engine::Behaviour>();
    t.Field("achievementName", &AchievementsPrefab::achievementName);
    t.Field("achievementDescription", &AchievementsPrefab::achievementDescription);
    t.Field("tick", &AchievementsPrefab::tick);
}
