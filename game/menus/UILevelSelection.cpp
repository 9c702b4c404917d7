/*
 * Builds and runs the region and level selection screen. Awake makes region rows and level buttons
 * from templates where the scene supplies none; Start then calls BuildScreen, which reads the
 * stored unlock count and sets stars, locks, the open page and focus. That count runs over all
 * regions together, and the button list must keep the same order. Tapping an open level stores it
 * and, after a delay, loads the scene of its region. A completed rewarded video raises the count
 * and builds the screen again.
 */
#include "game/menus/UILevelSelection.h"

#include <algorithm>

#include "engine/core/Reflection.h"
#include "engine/platform/Debug.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/RectTransform.h"
#include "game/audio/SoundManager.h"
#include "game/services/AdsManager.h"
#include "game/services/DesignEventWrapper.h"
#include "game/state/GameConstants.h"
#include "game/state/PrefKeys.h"
#include "sdk/ads/AdMediation.h"

using engine::GameObject;
using engine::Prefs;

namespace {
constexpr float kLoadDelay = 2.f;
constexpr int kStartingCash = 100;

// Gives null for a missing object or child, and the helpers below ignore null, so lookups can be
// nested without checks and a template may leave parts out.
GameObject* Child(GameObject* go, std::string_view name) {
    if (!go) return nullptr;
    engine::Transform* t = go->transform()->Find(name);
    return t ? t->gameObject() : nullptr;
}
void SetActive(GameObject* go, bool on) {
    if (go) go->SetActive(on);
}
void SetText(GameObject* go, const std::string& text) {
    if (!go) return;
    if (auto* t = go->GetComponent<engine::Text>()) t->text = text;
}
void Click() {
    if (SoundManager* s = SoundManager::instance.get()) s->ButtonClick();
}
engine::Color Darker(engine::Color c, float k) {
    return {c.r * k, c.g * k, c.b * k, 1.f};
}
}  // namespace

// ---- the region table -------------------------------------------------------------------------

int UILevelSelection::RegionCount() const {
    return levelsPerRegion ? levelsPerRegion->RegionCount() : 0;
}
int UILevelSelection::LevelsIn(int region) const {
    const episodeData* e = levelsPerRegion ? levelsPerRegion->Find(region) : nullptr;
    return e ? e->LevelCount() : 0;
}
int UILevelSelection::MaxLevelNo(int region) const {
    const episodeData* e = levelsPerRegion ? levelsPerRegion->Find(region) : nullptr;
    return e ? e->maxLevelNo : 0;
}
// Regions whose last level lies below the stored count; regions 0 … this one are open.
int UILevelSelection::RegionsPassed() const {
    // Uses the stored count, not the unLockedLevels member. If region 0 ends at level 10, a count
    // of 10 gives 0 and a count of 11 gives 1, which opens region 1.
    return levelsPerRegion
               ? levelsPerRegion->RegionsPassed(Prefs::GetInt(GameConstants::UNLOCK_LEVELS_PREF))
               : 0;
}

// The list's children alternate between a region's row and its companion, so region 3 has its row
// at child 6 and its companion at child 7. MakeRows creates them in that order, and extra children
// in between would shift every later region.
GameObject* UILevelSelection::Row(int region) const {
    engine::Transform* list = levelsSelection ? levelsSelection->transform() : nullptr;
    int i = 2 * region;
    return list && i >= 0 && i < list->childCount() ? list->children()[i]->gameObject() : nullptr;
}
GameObject* UILevelSelection::Companion(int region) const {
    engine::Transform* list = levelsSelection ? levelsSelection->transform() : nullptr;
    int i = 2 * region + 1;
    return list && i >= 0 && i < list->childCount() ? list->children()[i]->gameObject() : nullptr;
}
// The index is zero-based over all regions, so level number n sits at n - 1. Out of range gives
// null, which callers rely on at both ends.
GameObject* UILevelSelection::Button(int index) const {
    return index >= 0 && index < static_cast<int>(LevelsBtn.size())
               ? LevelsBtn[static_cast<size_t>(index)].get()
               : nullptr;
}

// ---- made from templates --------------------------------------------------------------------

void UILevelSelection::MakeRows() {
    // A list that already has children is left as it is, so the rows are made once at most.
    if (!levelsSelection || levelsSelection->transform()->childCount() > 0 || !regionRowPrefab)
        return;
    engine::Transform* list = levelsSelection->transform();
    for (int r = 0; r < RegionCount(); ++r) {
        size_t i = static_cast<size_t>(r);
        GameObject* row = engine::Instantiate(*regionRowPrefab, list);
        row->name = "Region " + std::to_string(r + 1);
        row->SetActive(true);
        // Only the vertical position is replaced: region 2 sits two spacings below the first row,
        // at the template's own x.
        if (auto* rt = row->GetComponent<engine::RectTransform>())
            rt->anchoredPosition = {rt->anchoredPosition.x, -rowSpacing * static_cast<float>(r)};
        if (i < regionColors.size())
            if (auto* img = row->GetComponent<engine::Image>()) img->color = regionColors[i];
        SetText(Child(row, "Title"),
                i < regionNames.size() ? regionNames[i] : "Region " + std::to_string(r + 1));
        // The region number is captured by value, so each row keeps its own after the loop has
        // moved on.
        if (auto* b = row->GetComponent<engine::Button>())
            b->onClick.AddListener([this, r] { OnClickEpisode(r); });
        // Without a template an empty object still takes the place, because Row and Companion
        // count on two children per region.
        GameObject* companion = regionCompanionPrefab
                                    ? engine::Instantiate(*regionCompanionPrefab, list)
                                    : engine::GameObject::Create("Companion");
        if (!regionCompanionPrefab) companion->transform()->SetParent(list, false);
        companion->name = "Region " + std::to_string(r + 1) + " Info";
        // Hidden until OnBackClick closes the level pages and shows the companions.
        companion->SetActive(false);
        if (auto* rt = companion->GetComponent<engine::RectTransform>())
            rt->anchoredPosition = {rt->anchoredPosition.x, -rowSpacing * static_cast<float>(r)};
        if (i < regionTaglines.size()) SetText(companion, regionTaglines[i]);
    }
}

void UILevelSelection::MakeLevelButtons() {
    // Buttons supplied by the scene are kept, and then totalLevels must be supplied too: ShowLocks
    // caps the unlocked count with it, so a total of zero would lock every level.
    if (!LevelsBtn.empty() || !levelButtonPrefab) return;
    // Numbers levels across all regions, while l starts again at 1 in each. With regions of 10 and
    // 8 levels, the third level of the second has l 3 and n 13.
    int global = 0;
    for (int r = 0; r < RegionCount(); ++r) {
        GameObject* page = r < static_cast<int>(LevelsOfRegions.size())
                               ? LevelsOfRegions[static_cast<size_t>(r)].get()
                               : nullptr;
        int levels = LevelsIn(r);
        // At least one column, since the count is divided by below.
        int cols = std::max(1, buttonColumns);
        // Rounds up, so 12 levels in 5 columns need 3 rows.
        int rows = (levels + cols - 1) / cols;
        for (int l = 1; l <= levels; ++l) {
            int n = ++global;
            // A region without a page of its own puts its buttons directly under this object.
            GameObject* b =
                engine::Instantiate(*levelButtonPrefab, page ? page->transform() : transform());
            b->name = "Level " + std::to_string(l);
            b->SetActive(true);
            int c = (l - 1) % cols, rr = (l - 1) / cols;
            // Centres the grid on the page's anchor. With 5 columns and 3 rows, level 1 lies two
            // spacings left and one up, and level 7, in column 1 of row 1, lies one spacing left
            // at mid-height.
            if (auto* rt = b->GetComponent<engine::RectTransform>())
                rt->anchoredPosition = {
                    (static_cast<float>(c) - (cols - 1) / 2.f) * buttonSpacing.x,
                    ((rows - 1) / 2.f - static_cast<float>(rr)) * buttonSpacing.y};
            SetText(b, std::to_string(l));
            // The level within its region first, so the start event carries the right level.
            if (auto* button = b->GetComponent<engine::Button>()) {
                button->onClick.AddListener([this, l] { SetLeveltoReport(l); });
                button->onClick.AddListener([this, n] { OnLevelClick(n); });
            }
            if (GameObject* video = Child(b, "WatchVideo"))
                if (auto* vb = video->GetComponent<engine::Button>())
                    vb->onClick.AddListener([this] { OnClickWatchVideo(); });
            // Appended in global order, which places level n at index n - 1 as Button,
            // ShowStarsAndStatus and ShowLocks expect.
            LevelsBtn.push_back(b);
        }
    }
    // A total given by the scene wins over the counted one.
    if (totalLevels <= 0) totalLevels = global;
}

// ---- lifecycle --------------------------------------------------------------------------------

void UILevelSelection::Awake() {
    // Rows and buttons are made here so that they exist when Start fills them in.
    MakeRows();
    MakeLevelButtons();
}

void UILevelSelection::OnEnable() {
    if (auto* sdk = sdk::AdMediation::Instance()) {
        sdk->rewardedVideoCompleted.Add(this, &UILevelSelection::UnlockLevel);
        // Remembered so that OnDisable removes the handler only if it was added, even when no
        // mediation object existed at enabling.
        subscribed_ = true;
    }
}

void UILevelSelection::OnDisable() {
    if (!subscribed_) return;
    subscribed_ = false;
    if (auto* sdk = sdk::AdMediation::Instance())
        sdk->rewardedVideoCompleted.Remove(this, &UILevelSelection::UnlockLevel);
}

void UILevelSelection::Start() {
    BuildScreen();
}

// ---- building the screen ----------------------------------------------------------------------

void UILevelSelection::ShowBalances() {
    if (PlayerCashText)
        PlayerCashText->text = std::to_string(Prefs::GetInt(GameConstants::CASH_PREF));
    if (PlayerGoldText)
        PlayerGoldText->text = std::to_string(Prefs::GetInt(GameConstants::GOLD_PREF));
}

void UILevelSelection::ShowStarsAndStatus() {
    // Runs on across the regions in step with LevelsBtn. The loop header advances it, so a button
    // without stars is skipped without shifting the ones after it.
    int i = 0;
    for (int r = 0; r < RegionCount(); ++r) {
        int won = 0;
        for (int l = 1; l <= LevelsIn(r); ++l, ++i) {
            int n = Prefs::GetInt(PrefKeys::Stars(r, l));
            // A level counts as won from its first star.
            if (n > 0) ++won;
            GameObject* stars = Child(Button(i), "Stars");
            if (!stars) continue;
            // Every slot is set, so a rebuild never leaves an old star lit.
            int k = 0;
            for (engine::Transform* slot : stars->transform()->children()) {
                // The first child of each slot is the lit star: with n 2, slots 0 and 1 light up
                // and the rest go dark.
                if (slot->childCount() > 0) SetActive(slot->children()[0]->gameObject(), k < n);
                ++k;
            }
        }
        SetText(Child(Row(r), "regionStatus"),
                "<b>" + std::to_string(won) + "</b>/<b>" + std::to_string(LevelsIn(r)) + "</b>");
    }
}

void UILevelSelection::ShowLocks() {
    // Lowers the member itself, so the code that runs afterwards sees a count no higher than the
    // number of levels. The stored count is not changed.
    unLockedLevels = std::min(unLockedLevels, totalLevels);
    for (int i = 0; i < static_cast<int>(LevelsBtn.size()); ++i) {
        // A count of 3 opens indices 0 to 2, which are levels 1 to 3.
        bool open = i < unLockedLevels;
        SetActive(Child(Button(i), "Lock"), !open);
        SetActive(Child(Button(i), "Selected"), open);
    }
    // Switches on the page holding the newest unlocked level. In BuildScreen the OnClickEpisode
    // call comes later and settles which region page stays visible.
    if (unLockedLevels >= 2)
        if (GameObject* b = Button(unLockedLevels - 1); b && b->transform()->parent())
            b->transform()->parent()->gameObject()->SetActive(true);
}

void UILevelSelection::SetScroll(int step) {
    if (!scrollbar) return;
    // Steps 0 to 4 give about 0.17, 0.33, 0.67, 0.83 and 1.0; the added 0.165 makes the wider jump
    // between steps 1 and 2.
    float v = static_cast<float>(step + 1) / 6.f;
    scrollbar->SetValue(step < 2 ? v : v + 0.165f);
}

// Keyboard and gamepad focus starts on the newest unlocked level, the one a player most likely
// wants next.
void UILevelSelection::FocusNewestLevel() {
    // A count above the number of buttons picks the last one; a count of zero asks for index -1,
    // gets null and leaves the focus alone.
    GameObject* newest = Button(std::min(unLockedLevels, static_cast<int>(LevelsBtn.size())) - 1);
    auto* button = newest ? newest->GetComponent<engine::Button>() : nullptr;
    auto* scope = newest ? newest->GetComponentInParent<engine::FocusScope>() : nullptr;
    if (button && scope) scope->firstSelected = button;
}

// Runs at Start and again after each unlock, so every step must bear repeating. The count is read
// before the offer, locks and focus that depend on it.
void UILevelSelection::BuildScreen() {
    ShowBalances();
    SoundManager* sound = SoundManager::instance.get();
    if (sound && sound->SFX_spounds)
        sound->ChangeBackgroundSound(sound->SFX_spounds->BikeSelection);
    DesignEventWrapper::LogDesignEvent("UI:RegionSelection:Opened");
    // A new player begins with level 1 open.
    if (Prefs::GetInt(GameConstants::UNLOCK_LEVELS_PREF) == 0)
        Prefs::SetInt(GameConstants::UNLOCK_LEVELS_PREF, 1);
    unLockedLevels = Prefs::GetInt(GameConstants::UNLOCK_LEVELS_PREF);
    // One offer at a time: on the first locked level only (never on the game's last level).
    for (int i = 0; i < static_cast<int>(LevelsBtn.size()); ++i)
        SetActive(Child(Button(i), "WatchVideo"), false);
    // The count is also the index of the first locked button. With 20 levels, a count of 18 still
    // offers level 19, but a count of 19 offers nothing, since only the last level remains.
    if (unLockedLevels + 1 < totalLevels)
        SetActive(Child(Button(unLockedLevels), "WatchVideo"), true);
    ShowStarsAndStatus();
    ShowLocks();
    int j = RegionsPassed();
    GameConstants::ActiveRegion = j - 1;
    // The page that holds the newest unlocked level: region j, within the table.
    OnClickEpisode(std::clamp(j, 0, std::max(0, RegionCount() - 1)));
    // Once every region is passed, j is one beyond the table; Row then gives null and the helpers
    // do nothing.
    for (int r = 0; r <= j; ++r) {
        GameObject* lock = Child(Row(r), "Lock");
        SetActive(lock, false);
        if (lock) SetActive(Child(Row(r), "selected"), true);
    }
    SetScroll(j);
    FocusNewestLevel();
    // Tests for the key rather than the amount, so a player who has spent everything is not given
    // the starting cash again.
    if (!Prefs::HasKey(GameConstants::CASH_PREF)) {
        Prefs::SetInt(GameConstants::CASH_PREF, kStartingCash);
        // The balances were drawn before the grant, so they are drawn again.
        ShowBalances();
    }
    if (AdsManager* ads = AdsManager::Instance.get()) {
        ads->LoadRewardedVideo();
        ads->LogScreenEvent("LevelSelection");
    }
}

// ---- player actions ---------------------------------------------------------------------------

void UILevelSelection::OnClickEpisode(int episode) {
    // OnLevelClick sets this again from the level that is tapped.
    GameConstants::ActiveRegion = episode;
    Click();
    // With one region passed, regions 0 and 1 open and region 2 does not.
    if (RegionsPassed() < episode) return;  // locked
    selectedEpisode = episode;
    IsLevelShown = true;
    // Everything is closed first and the chosen region opened after, so at most one region page
    // shows.
    for (int r = 0; r < RegionCount(); ++r) {
        SetActive(Child(Row(r), "openTip"), false);
        SetActive(Companion(r), false);
        if (r < static_cast<int>(LevelsOfRegions.size()))
            SetActive(LevelsOfRegions[static_cast<size_t>(r)].get(), false);
    }
    SetActive(Child(Row(episode), "openTip"), true);
    SetActive(Companion(episode), false);
    if (episode >= 0 && episode < static_cast<int>(LevelsOfRegions.size()))
        SetActive(LevelsOfRegions[static_cast<size_t>(episode)].get(), true);
    if (background && episode >= 0 && episode < static_cast<int>(regionColors.size()))
        background->color = Darker(regionColors[static_cast<size_t>(episode)], 0.45f);
    SetScroll(episode);
}

void UILevelSelection::SetLeveltoReport(int level) {
    GameConstants::levelToReport = level;
}

void UILevelSelection::OnLevelClick(int levelNo) {
    if (AdsManager* ads = AdsManager::Instance.get())
        ads->ShowInterstitial(sdk::AdPlacement::MidScene1);
    Click();
    // Cleared before the checks: a tap that is refused also cancels a start still waiting out its
    // delay, because OnNextClick looks at this flag.
    isLevelClicked = false;
    // The number counts over all regions from 1, so with a count of 5, level 5 starts and level 6
    // does not.
    if (unLockedLevels < levelNo) return;  // locked
    // The region that holds the level; a number beyond the table has none and no play scene.
    int region = levelsPerRegion ? levelsPerRegion->RegionOfLevel(levelNo) : -1;
    if (region < 0) {
        engine::Debug::LogWarning("level selection: no region holds level {}", levelNo);
        return;
    }
    isLevelClicked = true;
    Prefs::SetInt(PrefKeys::levelNumber, levelNo);
    SetActive(loadingScreen.get(), true);
    // Event names number regions from 1, the table from 0.
    int R = region + 1;
    DesignEventWrapper::LogDesignEvent("Garage:Bike:Used:" +
                                       std::to_string(Prefs::GetInt(PrefKeys::Selectedcar)));
    DesignEventWrapper::LogDesignEvent("Garage:Smoke:Used:" +
                                       std::to_string(GameConstants::currentSmokeId));
    DesignEventWrapper::LogDesignEvent("Garage:Gun:Used:" +
                                       std::to_string(GameConstants::currentGun));
    DesignEventWrapper::LogDesignEvent("Garage:Jet:Used:" +
                                       std::to_string(GameConstants::currentJetId));
    DesignEventWrapper::LogDesignEvent("Region:" + std::to_string(R) + ":Level:Start_" +
                                       std::to_string(GameConstants::levelToReport));
    GameConstants::ActiveRegion = R - 1;
    DesignEventWrapper::LogDesignEvent("UI:GamePlay:Started");
    Invoke("OnNextClick", kLoadDelay);
}

void UILevelSelection::OnNextClick() {
    if (!isLevelClicked) return;
    // After two quick taps on open levels two calls are pending; the first loads the scene and the
    // second finds the flag cleared.
    isLevelClicked = false;
    if (AdsManager* ads = AdsManager::Instance.get()) {
        ads->CacheInterstitial();
        ads->LoadRewardedVideo();
    }
    // Scene names count from 1, so region 0 loads Gameplay_Region_1.
    engine::SceneManager::LoadScene("Gameplay_Region_" +
                                    std::to_string(GameConstants::ActiveRegion + 1));
}

void UILevelSelection::OnBackClick() {
    Click();
    // Back works in two stages: with a level page open it returns to the region list, and from
    // there it leaves for the garage.
    if (!IsLevelShown) {
        DesignEventWrapper::LogDesignEvent("RegionSelection:BackClk");
        engine::SceneManager::LoadScene("Garage");
        return;
    }
    for (int r = 0; r < RegionCount(); ++r) {
        SetActive(Child(Row(r), "openTip"), false);
        SetActive(Companion(r), true);
        if (r < static_cast<int>(LevelsOfRegions.size()))
            SetActive(LevelsOfRegions[static_cast<size_t>(r)].get(), false);
    }
    // Whole rows of five levels: a part-filled row does not move the bar.
    const int rows = unLockedLevels / 5;
    // Counts of 10 to 14 all give 0.4, and 25 reaches the end of the bar.
    if (scrollbar) scrollbar->SetValue(static_cast<float>(rows) / 5.f);
    IsLevelShown = false;
}

void UILevelSelection::OnClickWatchVideo() {
    AdsManager* ads = AdsManager::Instance.get();
    if (ads && ads->isRewardedAvailAble()) {
        // Nothing is unlocked here; the level comes when the completion event calls UnlockLevel.
        ads->ShowRewardedVideo();
        return;
    }
    SetActive(videoNotAvailable.get(), true);
}

void UILevelSelection::UnlockLevel() {
    SetActive(LockPanel.get(), false);
    SetActive(videoNotAvailable.get(), false);
    // Written before BuildScreen, which reads the count back from the store. Adding to the capped
    // member keeps the stored count at most one above the total.
    Prefs::SetInt(GameConstants::UNLOCK_LEVELS_PREF, unLockedLevels + 1);
    // Bought with a watched video: kept even if the game stops right after.
    Prefs::Save();
    BuildScreen();
}

REGISTER_TYPE(UILevelSelection) {
    using U = UILevelSelection;
    t.Base<engine::Behaviour>();
    t.Field("levelsPerRegion", &U::levelsPerRegion);
    t.Field("levelsSelection", &U::levelsSelection);
    t.Field("totalLevels", &U::totalLevels);
    t.Field("LevelsOfRegions", &U::LevelsOfRegions);
    t.Field("LevelsBtn", &U::LevelsBtn);
    t.Field("loadingScreen", &U::loadingScreen);
    t.Field("LockPanel", &U::LockPanel);
    t.Field("videoNotAvailable", &U::videoNotAvailable);
    t.Field("scrollbar", &U::scrollbar);
    t.Field("PlayerCashText", &U::PlayerCashText);
    t.Field("PlayerGoldText", &U::PlayerGoldText);
    // BuildScreen replaces this value, and likewise selectedEpisode and IsLevelShown, so what the
    // scene gives them does not last beyond Start.
    t.Field("unLockedLevels", &U::unLockedLevels);
    t.Field("isLevelClicked", &U::isLevelClicked);
    t.Field("selectedEpisode", &U::selectedEpisode);
    t.Field("IsLevelShown", &U::IsLevelShown);
    t.Field("regionRowPrefab", &U::regionRowPrefab);
    t.Field("regionCompanionPrefab", &U::regionCompanionPrefab);
    t.Field("levelButtonPrefab", &U::levelButtonPrefab);
    t.Field("regionNames", &U::regionNames);
    t.Field("regionTaglines", &U::regionTaglines);
    t.Field("regionColors", &U::regionColors);
    t.Field("background", &U::background);
    t.Field("buttonColumns", &U::buttonColumns);
    t.Field("buttonSpacing", &U::buttonSpacing);
    t.Field("rowSpacing", &U::rowSpacing);
    t.Op("OnClickEpisode", &U::OnClickEpisode);
    t.Op("SetLeveltoReport", &U::SetLeveltoReport);
    t.Op("OnLevelClick", &U::OnLevelClick);
    t.Op("OnNextClick", &U::OnNextClick);
    t.Op("OnBackClick", &U::OnBackClick);
    t.Op("OnClickWatchVideo", &U::OnClickWatchVideo);
    t.Op("UnlockLevel", &U::UnlockLevel);
    t.Op("BuildScreen", &U::BuildScreen);
}
