// The garage manager's showroom: the bike, its fitted jet, gun and smoke staged for the item
// viewed, its ownership and price shown, and the level locks.
#include <cctype>

#include "game/garage/GarageShared.h"

using engine::GameObject;
using engine::Prefs;
using C = GarageCategory;
using namespace garage_parts;

// ---- the showroom bike
// ----------------------------------------------------------------------------

void GarageManager::ShowModel(int bike, C c, int item, bool on) {
    if (bike < 0 || bike >= static_cast<int>(carsShownObjects.size())) return;
    const CarsShownObjects& shown = carsShownObjects[static_cast<size_t>(bike)];
    GameObject* model = nullptr;
    if (c == C::Bike) model = shown.CarObject.get();
    if (c == C::Gun) model = shown.GunModel(item);
    if (c == C::Jet) model = shown.JetModel(item);
    if (model) model->SetActive(on);
}

void GarageManager::PlaySmoke(int bike, int smoke) {
    if (bike < 0 || bike >= static_cast<int>(carsShownObjects.size())) return;
    engine::ParticleSystem* ps = carsShownObjects[static_cast<size_t>(bike)].Smoke.get();
    if (!ps) return;
    if (const ColorData* colour = smokeInfo ? smokeInfo->Find(smoke) : nullptr)
        ps->main.startColor = colour->SmokeColor;
    if (!ps->isPlaying()) ps->Play();
}

void GarageManager::ViewBike(int bike) {
    Click();
    bike = Items().Clamp(C::Bike, bike);
    if (currentCar >= 0) {
        SetButtonLook(ItemButton(C::Bike, currentCar), false);
        if (bike != currentCar) ShowModel(currentCar, C::Bike, 0, false);
    }
    currentCar = bike;
    SetButtonLook(ItemButton(C::Bike, bike), true);
    ReadLoadout(bike);
    ShowModel(bike, C::Bike, 0, true);
    ShowModel(bike, C::Gun, currentGun, true);
    ShowModel(bike, C::Jet, CurrentJet, true);
    PlaySmoke(bike, CurrentSmoke);
    if (GameObject* list = CarScroll.get())
        if (auto* bar = list->GetComponentInChildren<engine::Scrollbar>(true))
            bar->SetValue(static_cast<float>(bike) / 10.f);
    bool owned = Items().IsOwned(C::Bike, bike, bike);
    // An item without a record (a short catalogue) shows no price; buying it is refused.
    priceOfItem = owned ? 0 : std::max(0, Items().Price(C::Bike, bike));
    ShowOwnership(C::Bike, bike, owned);
    if (OptionsWindowAnimator) OptionsWindowAnimator->SetBool("PopIn", owned);
    if (unlockParticles) unlockParticles->Stop();
    ChangeStatus(Items().Stats(C::Bike, bike), priceOfItem);
    Title(BikeName(bike));
    Figures(BikeFigures(bike));
    RefreshItemButtons();
}

// The catalogue's name, in capitals as the garage's other titles; the box's own title for a bike
// without one.
std::string GarageManager::BikeName(int bike) const {
    const Specs* specs = BikeSpecs ? BikeSpecs->Find(bike) : nullptr;
    if (!specs || specs->VehicleName.empty()) return kStatisticsTitle;
    std::string name = specs->VehicleName;
    for (char& ch : name) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return name;
}

// Its top speed and 0-100 km/h time as the catalogue keeps them from the ride lab; nothing for a
// bike without them.
std::string GarageManager::BikeFigures(int bike) const {
    const Car* car = CarsInfo ? CarsInfo->Find(bike) : nullptr;
    if (!car || car->topSpeedKmh <= 0 || car->zeroTo100 <= 0) return {};
    return fmt::format("Top {:.0f} km/h    0-100 in {:.1f} s", car->topSpeedKmh, car->zeroTo100);
}

// Select or buy, the lock badge and the item's lock icon, for the viewed item.
void GarageManager::ShowOwnership(C c, int item, bool owned) {
    Object selectBtn = c == C::Bike  ? SelectCarBtn
                       : c == C::Jet ? SelectJetBtn
                       : c == C::Gun ? SelectGunBtn
                                     : SelectColorBtn;
    Object buyBtn = c == C::Bike  ? BuyCarBtn
                    : c == C::Jet ? BuyJetBtn
                    : c == C::Gun ? BuyGunBtn
                                  : BuyColorBtn;
    const auto& locks = Locks(c);
    Object lockIcon = item >= 0 && item < static_cast<int>(locks.size())
                          ? locks[static_cast<size_t>(item)]
                          : Object{};
    if (!owned) PopIn(LockBtn);
    SetActive(LockBtn, !owned);
    SetActive(lockIcon, !owned);
    SetActive(selectBtn, owned);
    SetActive(buyBtn, !owned);
    KeepFocus(owned ? buyBtn : selectBtn, owned ? selectBtn : buyBtn);
}

// Select and buy share their place on screen: a keyboard or gamepad focus on the one that hides
// moves to the one that shows, rather than falling back to the first button of the screen.
void GarageManager::KeepFocus(const Object& hidden, const Object& shown) {
    auto* nav = engine::FindObjectOfType<engine::FocusNavigator>();
    if (!nav || !nav->selected || !hidden || !shown) return;
    if (nav->selected->gameObject() != hidden.get()) return;
    if (auto* b = shown->GetComponent<engine::Button>()) nav->selected = b;
}

void GarageManager::ViewItem(C c, int item) {
    Click();
    item = Items().Clamp(c, item);
    int& viewed = Viewed(c);
    SetButtonLook(ItemButton(c, viewed), false);
    if (c == C::Smoke) {
        PlaySmoke(currentCar, item);
        if (GameObject* list = SomkeScroll.get())
            if (auto* bar = list->GetComponentInChildren<engine::Scrollbar>(true))
                bar->SetValue(static_cast<float>(item) / 10.f);
    } else {
        ShowModel(currentCar, c, viewed, false);
        ShowModel(currentCar, c, item, true);
    }
    viewed = item;
    SetButtonLook(ItemButton(c, item), true);
    if (c != C::Smoke && item == 0) {
        priceOfItem = 0;
        ChangeStatus({}, 0);
        ShowOwnership(c, item, true);
    } else {
        bool owned = Items().IsOwned(c, currentCar, item);
        priceOfItem = owned ? 0 : std::max(0, Items().Price(c, item));
        ShowOwnership(c, item, owned);
        ChangeStatus(Items().Stats(c, item), priceOfItem);
    }
    ApplyLevelLock(c);
    if (unlockParticles) unlockParticles->Stop();
}

// Jets and guns: the select button hides while the unlocked-level count is below their number.
void GarageManager::ApplyLevelLock(C c) {
    if (c == C::Jet && UnlockedLevels() < GameConstants::JetUnlockLevelNumber)
        SetActive(SelectJetBtn, false);
    if (c == C::Gun && UnlockedLevels() < GameConstants::GunUnlockLevelNumber)
        SetActive(SelectGunBtn, false);
}

void GarageManager::ReCheckLoadout() {
    int bike = currentCar;
    if (Items().StoredSelection(C::Gun, bike) != currentGun)
        ShowModel(bike, C::Gun, currentGun, false);
    if (Items().StoredSelection(C::Jet, bike) != CurrentJet)
        ShowModel(bike, C::Jet, CurrentJet, false);
    ReadLoadout(bike);
    GameConstants::currentGun = selectedGun;
    GameConstants::currentJetId = selectedJet;
    GameConstants::currentSmokeId = selectedSmoke;
    for (int g = 0; g < Items().Count(C::Gun); ++g) ShowModel(bike, C::Gun, g, false);
    for (int j = 0; j < Items().Count(C::Jet); ++j) ShowModel(bike, C::Jet, j, false);
    ShowModel(bike, C::Bike, 0, true);
    ShowModel(bike, C::Gun, currentGun, true);
    ShowModel(bike, C::Jet, CurrentJet, true);
    PlaySmoke(bike, CurrentSmoke);
}
