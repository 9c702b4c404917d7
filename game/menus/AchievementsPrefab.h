// One row of the achievements list: its title, its description and the tick of an unlocked one.
#pragma once

#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class AchievementsPrefab : public engine::Behaviour {
    REFLECT_TYPE(AchievementsPrefab)
  public:
    engine::Handle<engine::Text> achievementName;
    engine::Handle<engine::Text> achievementDescription;
    engine::Handle<engine::Image> tick;
};
