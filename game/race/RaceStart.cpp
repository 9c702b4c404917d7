/*
 * Takes a race from its level record to the moment the player can drive. ArmLevel comes first,
 * since it settles the level number and the destroy target that the later steps read. StartLevel
 * then either opens an unlock panel and stops there, to be called again from that panel, or wakes
 * the cars and runs the countdown as a coroutine on the race manager. Controls and guns are
 * withheld in StartLevel and given back near the countdown's end.
 */
#include "game/race/RaceStart.h"

#include <fmt/format.h>

#include "engine/platform/Debug.h"
#include "game/audio/RegionMusic.h"
#include "game/bike/ShowJetIcon.h"
#include "game/bike/SpeedEffect.h"
#include "game/bike/TempScriptForBoostersETCmgrs.h"
#include "game/race/GameManager.h"
#include "game/race/RaceAmmunition.h"
#include "game/race/RaceManagerShared.h"
#include "game/race/TimerScript.h"
#include "game/services/DesignEventWrapper.h"
#include "sdk/tween/Tweener.h"

using namespace engine;
using namespace race_manager;

// Without records this returns before touching the race's counts or texts, and StartLevel gives up
// later if there is no current record.
void RaceStart::ArmLevel(GameManager& race) {
    int levels = static_cast<int>(race.LevelsData.size());
    if (levels == 0) {
        Debug::LogError(race.gameObject()->Path() + ": GameManager has no level records; no race");
        return;
    }
    // A stored level past this region's levels (an old profile, a hand-edited store) plays the
    // region's last level rather than nothing.
    if (GameConstants::levelToReport > levels) {
        Debug::LogWarning(fmt::format("{}: level {} is not among the {} levels here; playing {}",
                                      race.gameObject()->Path(), GameConstants::levelToReport,
                                      levels, levels));
        // The corrected number is written back to the shared constant, so event names and the
        // unlock checks agree with the level played: a stored 12 with 10 levels becomes 10, and
        // index 9 is used below.
        GameConstants::levelToReport = levels;
    }
    int index = GameConstants::levelToReport - 1;
    Debug::Log("<color=green>" + std::to_string(index) + "</color>");
    // The ramp list may be shorter than the level list; a level beyond its end has no ramp to
    // switch on.
    if (index < static_cast<int>(race.Ramps.size()))
        SetActive(race.Ramps[static_cast<size_t>(index)], true);
    race._carsDistroyed = 0;
    race._carsCrossFinishLine = 0;

    const ::LevelsData& r = race.LevelsData[static_cast<size_t>(index)];
    race._totalCarsToDistroy = r.TotalCarsToEliminate;
    // A chase has no cars to hit: its objective is the level record's own text.
    if (race.ObjectiveText)
        race.ObjectiveText->text = r.TotalCarsToEliminate == 0 && !r.Objective.empty()
                                       ? r.Objective
                                       : fmt::format("Hit {} car(s) before reaching the end point.",
                                                     r.TotalCarsToEliminate);
    if (race.Star1Time) race.Star1Time->text = fmt::format("{} Car(s)", r.TotalCarsToEliminate);
    if (race.Star2Time) race.Star2Time->text = fmt::format("{} sec", r.TwoStarTime);
    if (race.Star3Time) race.Star3Time->text = fmt::format("{} Cars", r.RaacingCars.size());
}

void RaceStart::StartLevel(GameManager& race) {
    // Logged ahead of the guards, so repeated presses and the press that opens an unlock panel are
    // reported too.
    DesignEventWrapper::LogDesignEvent("GamePlay:ObjctivPnelClos:" + LevelSuffix());
    // The start button is pressed once; a second press while the countdown runs changes nothing.
    if (countdownStarted_ || !race.Record()) return;
    // Returns with countdownStarted_ still false, so the unlock panel's button can come through
    // here again. The panels are hidden only after this check, because an open panel is how
    // ShowAnnouncement knows it has had its turn.
    if (ShowAnnouncement(race)) return;
    SetActive(race.GunsAvailavle, false);
    SetActive(race.JetsAvailable, false);
    if (race.GamePlayScore)
        race.GamePlayScore->text = fmt::format("0 / {}", race._totalCarsToDistroy);
    SetActive(race.ObjectivePanel, false);
    race.SetControls(false);
    // The cars wake before the countdown, so their startDelay runs from here and not from "Go".
    for (const auto& car : race.Record()->RaacingCars) SetActive(car, true);
    if (TempScriptForBoostersETCmgrs* boosters = RaceAmmunition::Boosters(race))
        boosters->HoldGuns(true);
    countdownStarted_ = true;
    race.StartCoroutine(Countdown(race));
}

// The gun-unlock and jet-unlock levels lend gun or jet 2 for the race and say so on a panel of
// their own; the panel's button starts the level proper.
bool RaceStart::ShowAnnouncement(GameManager& race) {
    constexpr int kLentItem = RaceAmmunition::kLentItem;
    TempScriptForBoostersETCmgrs* boosters = RaceAmmunition::Boosters(race);
    int level = GameConstants::levelToReport;
    // With no panel assigned the announcement is skipped and the level starts directly. An already
    // open panel means this is the second press.
    if (level == GameConstants::GunUnlockLevelNumber && race.GunsAvailavle &&
        !race.GunsAvailavle->activeSelf()) {
        race.award = true;
        SetActive(race.ObjectivePanel, false);
        race.GunsAvailavle->SetActive(true);
        if (boosters) {
            boosters->PrepareGun(kLentItem);
            if (GameObject* gun = boosters->BD.GunAt(kLentItem)) gun->SetActive(true);
            boosters->EnableGunsAndJets(false);
        }
        DesignEventWrapper::LogDesignEvent("GamePlay:GunAvailable:Opened:" + LevelSuffix());
        return true;
    }
    if (level == GameConstants::JetUnlockLevelNumber && race.JetsAvailable &&
        !race.JetsAvailable->activeSelf()) {
        SetActive(race.ObjectivePanel, false);
        race.JetsAvailable->SetActive(true);
        // A missing jet does not stop the announcement: the panel still opens, and only the steps
        // that need the jet are left out.
        Jet* jet = boosters ? boosters->BD.JetAt(kLentItem) : nullptr;
        if (jet) jet->gameObject()->SetActive(true);
        if (boosters) boosters->EnableGunsAndJets(true);
        if (ShowJetIcon::instance) ShowJetIcon::instance->showIcon(true);
        if (jet && SpeedEffect::instance) SpeedEffect::instance->JetEffects = jet->NitrosEffect;
        DesignEventWrapper::LogDesignEvent("GamePlay:JetAvailable:Opened:" + LevelSuffix());
        return true;
    }
    return false;
}

void RaceStart::CountdownText(GameManager& race, const char* text) {
    if (!race.CountingText) return;
    // Every figure pops in the same way: the label's tween starts over for each.
    sdk::Tweener* pop = race.CountingText->GetComponent<sdk::Tweener>();
    if (pop) pop->ResetToBeginning();
    race.CountingText->text = text;
    if (pop) pop->PlayForward();
}

Routine RaceStart::Countdown(GameManager& race) {
    // Scenes may have fewer than four countdown cameras; absent ones are passed over.
    auto camera = [&race](size_t i, bool on) {
        if (i < race.countdownCameras.size()) SetActive(race.countdownCameras[i], on);
    };
    camera(0, true);
    // This pointer is used only before the first wait; later sounds go through PlaySfx, which
    // looks the manager up afresh.
    SoundManager* sound = SoundManager::instance.get();
    if (sound && sound->SFX_spounds) sound->ChangeBackgroundSound(RegionMusic::Of(sound));
    if (auto air = RegionMusic::AmbienceOfRegion(); sound && air) sound->PlayAmbience(air, true);
    co_await Wait(0.1f);
    CountdownText(race, "3");
    PlaySfx(&SFX_Sounds::three);
    co_await Wait(1.f);
    CountdownText(race, "2");
    // The next camera goes on before the last goes off, so the handover leaves no gap without one.
    camera(1, true);
    camera(0, false);
    PlaySfx(&SFX_Sounds::two);
    co_await Wait(1.f);
    CountdownText(race, "1");
    camera(2, true);
    camera(1, false);
    PlaySfx(&SFX_Sounds::one);
    co_await Wait(0.5f);
    // The last switch falls halfway through the "1", and this camera stays on when the countdown
    // ends.
    camera(3, true);
    camera(2, false);
    co_await Wait(0.5f);
    CountdownText(race, "Go");
    PlaySfx(&SFX_Sounds::go);
    co_await Wait(0.1f);
    if (race.CountingText) race.CountingText->text.clear();
    // The waits up to here add up to 3.2 s (0.1 + 1 + 1 + 0.5 + 0.5 + 0.1). Controls, clock and
    // guns are released together, with no wait between them, so no race time is counted while the
    // player cannot drive.
    race.SetControls(true);
    if (TimerScript::Instance) TimerScript::Instance->StartCounter = true;
    if (TempScriptForBoostersETCmgrs* boosters = RaceAmmunition::Boosters(race))
        boosters->HoldGuns(false);
    co_await Wait(0.1f);
    race.ammunition_.GunDisplay(race);
}
