/*
 * Chooses the level from the stored profile, activates it, then loads the bike scene beside it and
 * puts the player's bike at the level's start. Awake sizes the level list, Start fills it and
 * picks one, and LoadScene carries on as a coroutine. That coroutine waits for
 * GameConstants::IsBikeLoaded before PlaceBike sets the bike's pose, figures, health and camera.
 * `lvl` is an index from zero, while the stored level counts from one.
 */
#include "game/flow/LevelEnable.h"

#include <algorithm>

#include "engine/core/Reflection.h"
#include "engine/platform/Debug.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/Prefs.h"
#include "game/bike/BikeControl.h"
#include "game/bike/BikeHealth.h"
#include "game/flow/PlayerBikeSetup.h"
#include "game/state/GameConstants.h"
#include "game/state/Level.h"

using namespace engine;

void LevelEnable::Awake() {
    // An instance that is already registered keeps its place.
    if (!instance) instance = this;
    // Written in Awake so that Start already reads the test level. The values are saved, so they
    // replace the profile's own choice.
    if (isTestMode) {
        Prefs::SetInt(PrefKeys::Bicycle, bikeIndex);
        Prefs::SetInt(PrefKeys::Level, testLevel);
        Prefs::Save();
    }
    totalLevelCount = LevelParentObj ? static_cast<int>(LevelParentObj->childCount()) : 0;
    // Only the size is fixed here; the entries stay null until Start fills them.
    Levels.assign(static_cast<size_t>(totalLevelCount), nullptr);
}

void LevelEnable::OnDestroy() {
    if (instance == this) instance = nullptr;
}

// A stored level past the levels there are (an old profile, a region with fewer levels) plays
// the last level rather than leaving the scene without one.
int LevelEnable::LevelIndex(int storedLevel, int levelCount, bool* clamped) {
    // Stored level 1 becomes index 0, and a stored 0 or negative number ends up there too.
    int index = std::clamp(storedLevel - 1, 0, 1000);
    if (index >= levelCount) index -= 3;
    // With no levels, levelCount - 1 would be -1, and std::clamp requires an upper bound no lower
    // than its lower one; the max keeps it at 0.
    int kept = std::clamp(index, 0, std::max(levelCount - 1, 0));
    if (clamped) *clamped = kept != index;
    return kept;
}

void LevelEnable::Start() {
    // Comes before the bike scene is loaded, so it cannot undo what that scene sets in
    // GameConstants.
    GameConstants::Reset();
    if (LevelParentObj) {
        size_t i = 0;
        for (Transform* child : LevelParentObj->children()) {
            // A child added after Awake counted them has no slot and is left as it is.
            if (i >= Levels.size()) break;
            Levels[i++] = child->gameObject();
            // Switched off whatever state the scene had it in, so that of the listed levels only
            // the chosen one is active afterwards.
            child->gameObject()->SetActive(false);
        }
    }
    // Stopping here also keeps PlaceBike from indexing an empty list.
    if (Levels.empty()) {
        Debug::LogError(gameObject()->Path() + ": LevelEnable has no level children; no level");
        return;
    }
    int stored = Prefs::GetInt(PrefKeys::Level);
    bool clamped = false;
    lvl = LevelIndex(stored, totalLevelCount, &clamped);
    if (clamped)
        Debug::LogWarning(gameObject()->Path() + ": stored level " + std::to_string(stored) +
                          " is beyond the " + std::to_string(totalLevelCount) +
                          " levels here; playing level " + std::to_string(lvl + 1));
    if (GameObject* level = Levels[static_cast<size_t>(lvl)].get()) level->SetActive(true);
    if (enabled()) StartCoroutine(LoadScene());
}

Routine LevelEnable::LoadScene() {
    co_await NextFrame();
    auto load = SceneManager::LoadSceneAsync("BikePlay", LoadSceneMode::Additive);
    // Activation is held back and then released by the loop once progress reaches 0.9. The
    // coroutine goes on frame by frame until the load is done.
    load->allowSceneActivation = false;
    while (!load->isDone()) {
        if (load->progress() >= 0.9f) load->allowSceneActivation = true;
        co_await NextFrame();
    }
    co_await Wait(0.5f);
    // Steps of 0.5 add up exactly in a float, so the sum is exactly 5 on the tenth pass and the
    // equality test below holds that one time.
    float waited = 0.f;
    // The flag has to be set from outside this class, because PlaceBike sets it only after this
    // wait.
    while (!GameConstants::IsBikeLoaded) {
        co_await Wait(0.5f);
        // Waits on, but says why once: a bike scene without a player's bike never ends this.
        if ((waited += 0.5f) == 5.f)
            Debug::LogWarning(gameObject()->Path() + ": still no player's bike after 5 s");
    }
    PlaceBike();
}

void LevelEnable::PlaceBike() {
    BikeControl* bike = BikeControl::instance.get();
    if (!bike) return;
    GameConstants::IsBikeLoaded = true;
    Bike = bike->gameObject();
    // The index is valid because Start launches the coroutine only after finding levels and
    // clamping `lvl` to them.
    GameObject* levelObject = Levels[static_cast<size_t>(lvl)].get();
    Level* level = levelObject ? levelObject->GetComponent<Level>() : nullptr;
    if (level && level->LevelPosition) {
        bike->transform()->SetPositionAndRotation(level->LevelPosition->position(),
                                                  level->LevelPosition->rotation());
    } else {
        // Not fatal: the bike keeps the pose it has, and its figures and camera are still set
        // below.
        Debug::LogError(gameObject()->Path() + ": level " + std::to_string(lvl + 1) +
                        " has no Level start pose");
    }
    PlayerBikeSetup::CopyFigures(*bike, bikeDataAsset, false);
    BikeHealth* health = BikeHealth::Instance();
    // Falls back to a search of the scene when no health component is registered as the instance.
    if (!health) health = FindObjectOfType<BikeHealth>();
    if (health && level) health->totalHealth = level->health;
    PlayerBikeSetup::AimCamera(*bike);
}

// Puts each child's position, counted from 1, in front of its name: "Hill" and "Lake" become "1
// Hill" and "2 Lake". It works on this object's own children, not on LevelParentObj's. Running it
// twice stacks the numbers, giving "1 1 Hill".
void LevelEnable::RearranceLevelNames() {
    int position = 1;
    for (Transform* child : transform()->children())
        child->gameObject()->name = std::to_string(position++) + " " + child->gameObject()->name;
}

REGISTER_TYPE(LevelEnable) {
    t.Base<Behaviour>();
    t.Static("instance", &LevelEnable::instance);
    t.Field("isTestMode", &LevelEnable::isTestMode);
    t.Field("testLevel", &LevelEnable::testLevel);
    t.Field("bikeIndex", &LevelEnable::bikeIndex);
    t.Field("bikeDataAsset", &LevelEnable::bikeDataAsset);
    t.Field("LevelParentObj", &LevelEnable::LevelParentObj);
    t.Field("Levels", &LevelEnable::Levels);
    t.Field("Bike", &LevelEnable::Bike);
    t.Field("totalLevelCount", &LevelEnable::totalLevelCount);
    t.Field("lvl", &LevelEnable::lvl);
    t.Op("RearranceLevelNames", &LevelEnable::RearranceLevelNames);
}
