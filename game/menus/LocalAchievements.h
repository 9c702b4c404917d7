// The achievements kept on the device: steps counted towards each, an unlock shown by a
// notification that slides in, and the whole list in a panel a menu button opens. The list is
// defined in the scene and its state stored in the save-data entry "Achievements". It lives for
// the whole run; a copy that arrives with a later scene removes itself. Its object is inactive
// except while the list or a notification is showing.
//
// Every counted step is saved at once, so progress survives opening the list and a restart.
// A stored entry that cannot be read (garbage, a version from a newer build, more records than
// the scene defines) is reported once, copied aside under "Achievements.damaged" and left in
// place until a new state is saved; the scene's list starts fresh meanwhile.
#pragma once

#include <vector>

#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/menus/AchievementsInfo.h"

class LocalAchievements : public engine::Behaviour {
    REFLECT_TYPE(LocalAchievements)
  public:
    static inline engine::Handle<LocalAchievements> instance;
    static constexpr const char* kEntry = "Achievements";
    static constexpr const char* kDamagedEntry = "Achievements.damaged";

    std::vector<AchievementsInfo> achievementsInfo;
    engine::Handle<engine::GameObject> achievementPrefab;
    engine::Handle<engine::Transform> achievementPrefabParent;
    engine::Handle<engine::GameObject> achievementNotification;
    engine::Handle<engine::GameObject> bgPanel;
    engine::Handle<engine::Text> achievementText;
    // How long the notification takes to slide in, in real seconds.
    float slideSeconds = 0.35f;
    // Rows stack downwards from the top of achievementPrefabParent, this far apart.
    float rowSpacing = 52.f;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;

    void UnlockAchievement(std::string id);
    void ShowAchievement(int id);
    void DisablePanel();
    void OnAchievementButtonClicked();
    void OnCrossPressed();
    void SaveAchievements();

  private:
    void LoadStored();
    void BuildList();
    void PlaceNotification(float shown);
    bool duplicate_ = false;
    // The scene's definitions, kept for reading entries and starting fresh.
    std::vector<AchievementsInfo> defined_;
    std::string reportedDamage_;
    float slide_ = 0.f;
    float restY_ = 0.f;
    bool restKnown_ = false;
};
