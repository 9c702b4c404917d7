/*
 * Sums the rounds in the launchers of the gun in use and writes the total to the race's label.
 * GunDisplay chooses the gun and has TakeWeapons fill the race's launcher list, which the counting
 * methods read. From then on Follow rewrites the label whenever the sum differs from the figure
 * last shown.
 */
#include "game/race/RaceAmmunition.h"

#include "game/bike/TempScriptForBoostersETCmgrs.h"
#include "game/race/GameManager.h"
#include "game/race/RaceManagerShared.h"

using namespace engine;
using namespace race_manager;

void RaceAmmunition::GunDisplay(GameManager& race) {
    // The player's own gun goes first; the lent one is taken only when no gun is in use.
    if (GameConstants::currentGun > 0) {
        SetActive(race.GunStatus, true);
        TakeWeapons(race, GameConstants::currentGun);
        Show(race);
    } else if (race.award) {
        race.StartCoroutine(GunStatusRoutine(race, race.award));
    } else {
        SetActive(race.GunStatus, false);
    }
}

// The lent gun's counter comes up a moment after the countdown.
Routine RaceAmmunition::GunStatusRoutine(GameManager& race, bool awarded) {
    co_await Wait(1.f);
    if (!awarded) co_return;
    SetActive(race.GunStatus, true);
    TakeWeapons(race, kLentItem);
    Show(race);
}

TempScriptForBoostersETCmgrs* RaceAmmunition::Boosters(const GameManager& race) {
    TempScriptForBoostersETCmgrs* boosters =
        race.currentCar ? race.currentCar->GetComponent<TempScriptForBoostersETCmgrs>() : nullptr;
    return boosters ? boosters : TempScriptForBoostersETCmgrs::instance.get();
}

void RaceAmmunition::TakeWeapons(GameManager& race, int gun) {
    // Cleared before the lookup, so without a booster manager the list stays empty and Follow
    // leaves the label alone.
    race.weapons.clear();
    TempScriptForBoostersETCmgrs* boosters = Boosters(race);
    if (!boosters) return;
    for (sdk::WeaponLauncher* l :
         TempScriptForBoostersETCmgrs::LaunchersOf(boosters->BD.GunAt(gun)))
        race.weapons.emplace_back(l);
}

int RaceAmmunition::Ammunition(const GameManager& race) {
    int rounds = 0;
    // A launcher that is gone adds nothing; two launchers holding 12 and 9 rounds show 21.
    for (const auto& l : race.weapons)
        if (l) rounds += l->ammunition;
    return rounds;
}

void RaceAmmunition::Show(GameManager& race) {
    shown_ = Ammunition(race);
    if (race.BulletsCounts) race.BulletsCounts->text = std::to_string(shown_);
}

void RaceAmmunition::Follow(GameManager& race) {
    if (!race.weapons.empty() && Ammunition(race) != shown_) Show(race);
}

void RaceAmmunition::UpdateBulletCount(GameManager& race) {
    if (race.weapons.empty() && race.currentCar) GunDisplay(race);
    if (!race.weapons.empty()) Show(race);
}

void RaceAmmunition::OnBulletsPowerUp(GameManager& race) {
    if (race.weapons.empty()) UpdateBulletCount(race);
    for (auto& l : race.weapons)
        if (l) l->AddAmmunition(30);
    // Refreshes the label at once; with two launchers it rises by 60.
    UpdateBulletCount(race);
    PlaySfx(&SFX_Sounds::LockSound);
}
