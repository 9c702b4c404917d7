// Small helpers the in-race controller's parts (UINController, RacePayout, RewardedOffers,
// PauseAndLeaving) share: showing a panel or a label, design events, the sounds and banners a
// screen change touches, the race clock, and stored figures read and added to with care.
#pragma once

#include <algorithm>
#include <limits>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/platform/Debug.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Text.h"
#include "game/audio/SoundManager.h"
#include "game/bike/BikeControl.h"
#include "game/race/TimerScript.h"
#include "game/services/AdsManager.h"
#include "game/services/DesignEventWrapper.h"
#include "game/state/GameConstants.h"

namespace in_race {

inline void Show(const engine::Handle<engine::GameObject>& object, bool visible) {
    if (object) object->SetActive(visible);
}

inline void SetText(const engine::Handle<engine::Text>& label, const std::string& text) {
    if (label) label->text = text;
}

inline void Event(const std::string& name) {
    DesignEventWrapper::LogDesignEvent(name);
}

inline std::string Level() {
    return std::to_string(GameConstants::levelToReport);
}

inline AdsManager* Ads() {
    return AdsManager::Instance.get();
}

inline SoundManager* Sounds() {
    return SoundManager::instance.get();
}

inline void ButtonClick() {
    if (SoundManager* s = Sounds()) s->ButtonClick();
}

inline void ResumeAllSounds() {
    if (SoundManager* s = Sounds()) s->ResumeAllsounds();
}

inline void MainMenuMusic() {
    if (SoundManager* s = Sounds())
        if (s->SFX_spounds) s->ChangeBackgroundSound(s->SFX_spounds->DefaultMainMenuSound);
}

inline void BikeSounds(bool on) {
    if (BikeControl* bike = BikeControl::instance.get()) Show(bike->SoundsObj, on);
}

inline bool RaceClockRunning() {
    TimerScript* timer = TimerScript::Instance.get();
    return timer && timer->StartCounter;
}

inline void RaceClock(bool running) {
    if (TimerScript* timer = TimerScript::Instance.get()) timer->StartCounter = running;
}

// Leaving a result or pause screen: the race's banner gives way to the top one.
inline void TopBannerBack() {
    if (AdsManager* ads = Ads()) {
        ads->HideCurrentBanner();
        ads->ShowTopBanner();
    }
}

inline void ClearRaceFlags() {
    GameConstants::isGamePaused = false;
    GameConstants::isLevelFailed = false;
    GameConstants::islevelCompleted = false;
}

// A stored value the game wrote itself but that may have been damaged or edited: kept inside
// [low, high], with one line saying what was found.
inline int Clamped(std::string_view key, int value, int low, int high) {
    int clamped = std::clamp(value, low, std::max(low, high));
    if (clamped != value)
        engine::Debug::LogWarning("UINController: stored \"" + std::string(key) +
                                  "\" = " + std::to_string(value) + " is out of range; using " +
                                  std::to_string(clamped));
    return clamped;
}

// Adds to a stored balance. A negative balance (a damaged store) starts again from 0 rather than
// swallowing the reward; a sum beyond 32 bits stays at the top.
inline void AddToBalance(std::string_view key, int amount) {
    int stored = Clamped(key, engine::Prefs::GetInt(key), 0, std::numeric_limits<int>::max());
    long long sum = static_cast<long long>(stored) + amount;
    engine::Prefs::SetInt(
        key, static_cast<int>(std::clamp<long long>(sum, 0, std::numeric_limits<int>::max())));
}

}  // namespace in_race
