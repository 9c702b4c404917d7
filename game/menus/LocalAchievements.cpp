/*
 * Keeps one achievements object alive across scenes, inactive while neither the list nor a
 * notification is shown. Each activation runs OnEnable, which reloads the stored list and rebuilds
 * the rows, so storage is the source of truth and changes must be saved before the object is
 * activated. UnlockAchievement counts a step, saves, and on the final step calls ShowAchievement.
 * That activates the object, slides the notification in through Update and schedules DisablePanel
 * to switch it all off again.
 */
#include "game/menus/LocalAchievements.h"

#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/platform/Debug.h"
#include "engine/store/SaveData.h"
#include "engine/ui/RectTransform.h"
#include "game/menus/AchievementsPrefab.h"

using engine::Debug;
using engine::SaveData;

namespace {
// Counted from the start of the slide, so it includes the time spent sliding in.
constexpr float kNotificationSeconds = 4.5f;
// How far below its resting place the notification starts, in canvas units.
constexpr float kSlideDistance = 160.f;
}  // namespace

void LocalAchievements::Awake() {
    if (instance && instance.get() != this) {
        // Tells Start and OnEnable to do nothing on this copy, so it neither loads nor saves the
        // list.
        duplicate_ = true;
        engine::Destroy(gameObject());
        return;
    }
    instance = this;
    // Copies the scene's definitions before OnEnable replaces achievementsInfo with stored
    // progress; LoadStored needs the originals as its fallback and for decoding.
    defined_ = achievementsInfo;
    engine::DontDestroyOnLoad(gameObject());
}

void LocalAchievements::Start() {
    if (duplicate_) return;
    // Hidden until a notification or the list is shown; the object stays alive meanwhile.
    gameObject()->SetActive(false);
}

void LocalAchievements::OnEnable() {
    if (duplicate_) return;
    LoadStored();
    BuildList();
    if (achievementNotification) achievementNotification->SetActive(false);
}

void LocalAchievements::LoadStored() {
    std::optional<std::string> stored = SaveData::Load(kEntry);
    if (!stored) {
        // Nothing stored yet: begin from the definitions and save them at once, so the next
        // activation finds an entry.
        achievementsInfo = defined_;
        SaveAchievements();
        return;
    }
    AchievementsRecord::Decoded d = AchievementsRecord::Decode(*stored, defined_);
    if (d.error.empty()) {
        achievementsInfo = std::move(d.list);
        return;
    }
    // Keep what could not be read: the entry stays as it is until a new state is saved, and
    // a copy goes aside so that save does not lose it.
    if (reportedDamage_ != *stored) {
        reportedDamage_ = *stored;
        Debug::LogError(
            "achievements: the stored \"{}\" entry is unusable ({}); it is kept as "
            "\"{}\" and the list starts fresh",
            kEntry, d.error, kDamagedEntry);
        // Skips the write when the copy already holds these bytes.
        if (SaveData::Load(kDamagedEntry) != stored) SaveData::Save(kDamagedEntry, *stored);
    }
    // Not saved here, which leaves the damaged entry in place for now.
    achievementsInfo = defined_;
}

void LocalAchievements::BuildList() {
    engine::Transform* parent = achievementPrefabParent.get();
    if (!parent) return;
    // Clears whatever is under the parent, so that object should hold nothing but rows.
    for (engine::Transform* child : parent->children()) engine::Destroy(child->gameObject());
    if (!achievementPrefab) return;
    float y = 0;
    for (const AchievementsInfo& a : achievementsInfo) {
        engine::GameObject* row = engine::Instantiate(*achievementPrefab, parent);
        if (!row) continue;
        row->name = a.achievementsName;
        // Lets the prefab itself be kept inactive as a template.
        row->SetActive(true);
        if (auto* rt = row->GetComponent<engine::RectTransform>()) rt->anchoredPosition.y = y;
        // Rows run downwards at 0, -rowSpacing, -2 * rowSpacing and so on.
        y -= rowSpacing;
        auto* view = row->GetComponent<AchievementsPrefab>();
        if (!view) continue;
        if (view->achievementName) view->achievementName->text = a.achievementsName;
        if (view->achievementDescription)
            view->achievementDescription->text = a.achievementsDescription;
        if (view->tick) view->tick->gameObject()->SetActive(a.status);
    }
}

// Reports one step, not necessarily an unlock: with stepsToUnlock at 3, the first two calls only
// count and the third unlocks. Later calls still raise currentStep but show nothing. An unknown
// identifier changes nothing and saves nothing.
void LocalAchievements::UnlockAchievement(std::string id) {
    bool counted = false;
    for (size_t i = 0; i < achievementsInfo.size(); ++i) {
        // ShowAchievement can reload the list and replace the vector's contents, so this reference
        // must not be used after that call; the loop goes by index for the same reason.
        AchievementsInfo& a = achievementsInfo[i];
        if (a.achievementId != id) continue;
        ++a.currentStep;
        counted = true;
        if (a.currentStep == a.stepsToUnlock && !a.status) {
            a.status = true;
            // Has to precede ShowAchievement, whose activation would otherwise reload the list
            // without this unlock.
            SaveAchievements();
            ShowAchievement(static_cast<int>(i));
        }
    }
    if (counted) SaveAchievements();
}

void LocalAchievements::ShowAchievement(int id) {
    if (id < 0 || id >= static_cast<int>(achievementsInfo.size())) return;
    // Activating reloads the stored list; the unlock was saved just before, so it stays.
    std::string name = achievementsInfo[static_cast<size_t>(id)].achievementsName;
    gameObject()->SetActive(true);
    if (achievementText) achievementText->text = name;
    // Comes after the activation, because OnEnable hides the notification.
    if (achievementNotification) achievementNotification->SetActive(true);
    slide_ = 0.f;
    // Moves it to its starting place right away, so it is not seen at its resting place before the
    // first Update.
    PlaceNotification(0.f);
    // Drops the pending close of an earlier notification. Without this, a second one shown 3
    // seconds later would vanish after 1.5 seconds.
    CancelInvoke("DisablePanel");
    Invoke("DisablePanel", kNotificationSeconds);
}

void LocalAchievements::Update() {
    if (!achievementNotification || !achievementNotification->activeSelf()) return;
    if (slide_ >= 1.f) return;
    // Unscaled time keeps the slide moving when game time is stopped. A slideSeconds of 0 or less
    // jumps to the end and avoids the division.
    slide_ = slideSeconds > 0
                 ? std::min(1.f, slide_ + engine::Time::unscaledDeltaTime / slideSeconds)
                 : 1.f;
    PlaceNotification(slide_);
}

// Eases from below its resting place up to it; `shown` runs 0..1.
void LocalAchievements::PlaceNotification(float shown) {
    auto* rt = achievementNotification
                   ? achievementNotification->GetComponent<engine::RectTransform>()
                   : nullptr;
    if (!rt) return;
    // The resting height is read once, before the first move; reading it again later would take a
    // lowered position for the resting one.
    if (!restKnown_) {
        restY_ = rt->anchoredPosition.y;
        restKnown_ = true;
    }
    // Fast at first, then slowing: at shown 0.5 eased is 0.75, which leaves the notification 40
    // units below its rest.
    float eased = 1.f - (1.f - shown) * (1.f - shown);
    rt->anchoredPosition.y = restY_ - kSlideDistance * (1.f - eased);
}

void LocalAchievements::DisablePanel() {
    if (achievementNotification) achievementNotification->SetActive(false);
    gameObject()->SetActive(false);
}

void LocalAchievements::OnAchievementButtonClicked() {
    if (bgPanel) bgPanel->SetActive(true);
    // If the object was inactive, this triggers OnEnable, so the list opens with the stored
    // progress.
    gameObject()->SetActive(true);
}

void LocalAchievements::OnCrossPressed() {
    if (bgPanel) bgPanel->SetActive(false);
    gameObject()->SetActive(false);
}

void LocalAchievements::SaveAchievements() {
    if (!SaveData::Save(kEntry, AchievementsRecord::Encode(achievementsInfo)))
        Debug::LogError("achievements: the \"{}\" entry could not be saved", kEntry);
    // Forgets the reported content, so damage found after this point is logged again even if the
    // bytes are the same.
    reportedDamage_.clear();
}

REGISTER_TYPE(LocalAchievements) {
    t.Base<engine::Behaviour>();
    t.Static("instance", &LocalAchievements::instance);
    t.Field("achievementsInfo", &LocalAchievements::achievementsInfo);
    t.Field("achievementPrefab", &LocalAchievements::achievementPrefab);
    t.Field("achievementPrefabParent", &LocalAchievements::achievementPrefabParent);
    t.Field("achievementNotification", &LocalAchievements::achievementNotification);
    t.Field("bgPanel", &LocalAchievements::bgPanel);
    t.Field("achievementText", &LocalAchievements::achievementText);
    t.Field("slideSeconds", &LocalAchievements::slideSeconds);
    t.Field("rowSpacing", &LocalAchievements::rowSpacing);
    t.Op("UnlockAchievement", &LocalAchievements::UnlockAchievement);
    t.Op("ShowAchievement", &LocalAchievements::ShowAchievement);
    // The same name is passed as a string to Invoke and CancelInvoke in ShowAchievement.
    t.Op("DisablePanel", &LocalAchievements::DisablePanel);
    t.Op("OnAchievementButtonClicked", &LocalAchievements::OnAchievementButtonClicked);
    t.Op("OnCrossPressed", &LocalAchievements::OnCrossPressed);
    t.Op("SaveAchievements", &LocalAchievements::SaveAchievements);
}
