// The garage manager's shop: selecting an owned item (and playing with the selected bike), and
// buying one.
#include "game/garage/GarageShared.h"

using engine::GameObject;
using engine::Prefs;
using C = GarageCategory;
using namespace garage_parts;

// ---- select and play
// ------------------------------------------------------------------------------

void GarageManager::Select(C c) {
    Click();
    int item = Viewed(c);
    // The select button shows only for owned items; a call that reaches here for another item
    // (a stale binding, a script) must not fit what was never bought.
    if (!Items().IsOwned(c, currentCar, item)) {
        engine::Debug::LogWarning("Garage: {} {} is not owned by bike {}; not selected",
                                  Items().EventName(c), item, currentCar);
        return;
    }
    // The field and the GameConstants value are set together, so the garage and the race agree on
    // the fitted item.
    if (c == C::Jet) selectedJet = GameConstants::currentJetId = item;
    if (c == C::Gun) selectedGun = GameConstants::currentGun = item;
    if (c == C::Smoke) {
        selectedSmoke = GameConstants::currentSmokeId = item;
        // Smoke is stored twice: under this key, which does not depend on the bike, and under the
        // bike's own selection key below.
        Prefs::SetInt(PrefKeys::smokeId, item);
    }
    // The key includes the viewed bike, so fitting gun 3 to bike 1 leaves the guns of other bikes
    // alone.
    Prefs::SetInt(GarageItems::SelectionKey(c, currentCar), item);
    Prefs::Save();
    OnCarCatagroies();
}

void GarageManager::OnClickSelectJet() {
    Select(C::Jet);
}
void GarageManager::OnClickSelectGun() {
    Select(C::Gun);
}
void GarageManager::OnClickSelectSmoke() {
    Select(C::Smoke);
}

void GarageManager::OnClickSeletCar() {
    // Pressed before the garage first showed a bike: play the stored one.
    if (currentCar < 0) currentCar = selectedCar;
    // For bikes the owner and the item are the same number. The check comes before anything is
    // stored, so a refused bike changes neither the selection nor the scene.
    if (!Items().IsOwned(C::Bike, currentCar, currentCar)) {
        engine::Debug::LogWarning("Garage: bike {} is not owned; play refused", currentCar);
        PlayLockSound();
        return;
    }
    // Keeps Escape from opening the exit panel in Update while the next scene loads.
    ExitShown = true;
    Click();
    selectedCar = GameConstants::currentVehicle = currentCar;
    // The race fits what the played bike has stored, not what another bike had.
    ReadLoadout(currentCar);
    GameConstants::currentGun = selectedGun;
    GameConstants::currentJetId = selectedJet;
    GameConstants::currentSmokeId = selectedSmoke;
    Prefs::SetInt(PrefKeys::Selectedcar, currentCar);
    Prefs::Save();
    Send("Garage:PlayClk");
    // One unlocked level is enough for level selection; only a count of 0 goes on to the first
    // level.
    if (UnlockedLevels() > 0) {
        LoadScene("UILevelSelection");
        return;
    }
    if (AdsManager* ads = AdsManager::Instance.get()) {
        ads->CacheInterstitial();
        ads->LoadRewardedVideo();
    }
    // The region is 0 here but 1 in the event and the scene name; the event reads
    // "Region:1:Level:Start_1".
    GameConstants::ActiveRegion = 0;
    GameConstants::levelToReport = 1;
    Send(fmt::format("Region:{}:Level:Start_{}", 1, 1));
    LoadScene("Gameplay_Region_1");
}

// ---- buying
// ---------------------------------------------------------------------------------------

void GarageManager::Buy(C c) {
    int item = Viewed(c);
    const char* x = Items().EventName(c);
    Send(fmt::format("Garage:{}:UnlockClk:{}", x, item));
    Click();
    // Cash equal to the price is enough: 500 against 500 goes on to the purchase, 499 shows the
    // message.
    if (playerTotalCash < priceOfItem) {
        PopIn(NotEnoughCash);
        SetActive(NotEnoughCash, true);
        // Drops a hide still pending from an earlier press, so the message gets its full 2
        // seconds: pressed at 0 and again at 1.5, it goes at 3.5 and not at 2.
        CancelInvoke("HideNotEnoughCash");
        Invoke("HideNotEnoughCash", 2.f);
        Send(fmt::format("Garage:{}:UnlockFail:{}", x, item));
        Send("Garage:NotEnoughCash:Shown");
        return;
    }
    // Items().Buy writes the new balance into its argument, so it gets a copy; playerTotalCash
    // changes only once the result is Bought.
    int cash = playerTotalCash;
    GarageItems::Purchase result = Items().Buy(c, currentCar, item, cash);
    if (result != GarageItems::Purchase::Bought) {
        engine::Debug::LogWarning(
            "Garage: {} {} for bike {} was not bought ({})", x, item, currentCar,
            result == GarageItems::Purchase::AlreadyOwned    ? "already owned"
            : result == GarageItems::Purchase::NotEnoughCash ? "not enough cash"
                                                             : "not for sale");
        return;
    }
    playerTotalCash = cash;
    ShowBalances();
    // A bought bike becomes the selected one at once. This must precede RefreshItemButtons, which
    // marks the bike equal to selectedCar as fitted.
    if (c == C::Bike) selectedCar = GameConstants::currentVehicle = currentCar;
    if (c == C::Bike)
        ViewBike(currentCar);
    else
        ViewItem(c, item);
    if (unlockParticles) unlockParticles->Play();
    if (SoundManager* s = SoundManager::instance.get(); s && s->SFX_spounds)
        s->PlaySoundSFX(s->SFX_spounds->UnlockItemSound);
    // Reads ownership and stored selections again, so the bought item loses its lock and the
    // previously fitted one its mark.
    RefreshItemButtons();
    Send(fmt::format("Garage:{}:UnlockSuccess:{}", x, item));
}

void GarageManager::BuyCar() {
    Buy(C::Bike);
}
void GarageManager::BuyJet() {
    Buy(C::Jet);
}
void GarageManager::BuyGun() {
    Buy(C::Gun);
}
void GarageManager::BuySmoke() {
    Buy(C::Smoke);
}

// Run by the delayed call that Buy sets up, which finds it by name.
void GarageManager::HideNotEnoughCash() {
    SetActive(NotEnoughCash, false);
}
