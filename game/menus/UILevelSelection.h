// The level-selection screen "UILevelSelection": the regions as a scrollable list, each open
// region's page of level buttons, locks from the unlocked-level count, the best stars of every
// level, each region's count of won levels, the balances, and one rewarded video that unlocks the
// next locked level. Choosing an unlocked level stores it, shows the loading screen and, 2 s
// later, loads the region's play scene.
//
// Rows and level buttons are made from templates when the scene leaves `levelsSelection` and
// `LevelsBtn` empty: one row (and its companion) per region of the table, one button per level
// on that region's page, so the scene does not spell fifty buttons out.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "game/state/RegionsLevelsDetails.h"

class UILevelSelection : public engine::Behaviour {
    REFLECT_TYPE(UILevelSelection)
  public:
    std::shared_ptr<RegionsLevelsDetails> levelsPerRegion;
    // Children alternate: 2r is region r's row, 2r + 1 its companion (hidden while a page is open).
    engine::Handle<engine::GameObject> levelsSelection;
    int totalLevels = 0;
    std::vector<engine::Handle<engine::GameObject>> LevelsOfRegions;
    std::vector<engine::Handle<engine::GameObject>> LevelsBtn;
    engine::Handle<engine::GameObject> loadingScreen;
    engine::Handle<engine::GameObject> LockPanel;
    engine::Handle<engine::GameObject> videoNotAvailable;
    engine::Handle<engine::Scrollbar> scrollbar;
    engine::Handle<engine::Text> PlayerCashText;
    engine::Handle<engine::Text> PlayerGoldText;
    int unLockedLevels = 0;
    bool isLevelClicked = false;
    int selectedEpisode = 0;
    bool IsLevelShown = true;

    // ---- what the screen is made from when the scene leaves the lists empty
    engine::Handle<engine::GameObject> regionRowPrefab;
    engine::Handle<engine::GameObject> regionCompanionPrefab;
    engine::Handle<engine::GameObject> levelButtonPrefab;
    std::vector<std::string> regionNames;
    std::vector<std::string> regionTaglines;
    std::vector<engine::Color> regionColors;
    // Takes the open region's colour, darkened.
    engine::Handle<engine::Image> background;
    int buttonColumns = 5;
    engine::Vector2 buttonSpacing{170.f, 190.f};
    float rowSpacing = 112.f;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    void OnClickEpisode(int episode);
    void SetLeveltoReport(int levelToReport);
    void OnLevelClick(int levelNo);
    void OnNextClick();
    void OnBackClick();
    void OnClickWatchVideo();
    void UnlockLevel();

    // The screen built from the stored progress; run at start and after a granted unlock.
    void BuildScreen();

  private:
    int RegionCount() const;
    int LevelsIn(int region) const;
    int MaxLevelNo(int region) const;
    int RegionsPassed() const;
    engine::GameObject* Row(int region) const;
    engine::GameObject* Companion(int region) const;
    engine::GameObject* Button(int index) const;
    void MakeRows();
    void MakeLevelButtons();
    void ShowBalances();
    void ShowStarsAndStatus();
    void ShowLocks();
    void SetScroll(int step);
    void FocusNewestLevel();
    bool subscribed_ = false;
};
