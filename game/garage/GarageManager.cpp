/*
 * Runs the garage scene from set-up to leaving and registers the manager's fields and operations
 * by name. Awake reads the stored bike, then that bike's loadout, and copies both to
 * GameConstants; Start views the bike, reads the balances and refreshes the item buttons. The
 * selected fields hold what is chosen and the current ones what is being viewed, and ReadLoadout
 * sets both from the store. Update turns Escape into a step back from a category or into the exit
 * panel, with ExitShown keeping the panel from being opened again until the player declines.
 */
#include "game/garage/GarageManager.h"

#include "engine/core/Reflection.h"
#include "game/garage/GarageShared.h"

using engine::GameObject;
using engine::Prefs;
using C = GarageCategory;
using namespace garage_parts;

// ---- set-up -------------------------------------------------------------------------------------

const GarageItems& GarageManager::Items() {
    // The catalogues are handed to the rules object on the first call only. A catalogue pointer
    // replaced later is not picked up until itemsReady_ is cleared, which Awake does.
    if (!itemsReady_) {
        items_.cars = CarsInfo;
        items_.jets = JetsInfo;
        items_.guns = GunsInfo;
        items_.smokes = smokeInfo;
        itemsReady_ = true;
    }
    return items_;
}

// A profile without the key counts as 0 levels, which the play button treats as the first run.
int GarageManager::UnlockedLevels() const {
    return Prefs::GetInt(PrefKeys::unlockedLevels, 0);
}

void GarageManager::Awake() {
    instance = this;
    // Must come before the first Items() call below, so that the rules work on the catalogues this
    // component holds now.
    itemsReady_ = false;
    if (!CarsInfo || CarsInfo->Count() == 0)
        engine::Debug::LogError("GarageManager: no bike catalogue (CarsInfo); nothing to show");
    // -1 means that no bike has been viewed yet; OnClickSeletCar tests for it and falls back to
    // selectedCar.
    currentCar = -1;
    selectedCar = Items().StoredBike();
    GameConstants::currentVehicle = selectedCar;
    // Guns, jets and smokes are stored per bike, so the bike has to be known before its loadout
    // can be read. The three GameConstants lines after this depend on the fields it fills.
    ReadLoadout(selectedCar);
    GameConstants::currentGun = selectedGun;
    GameConstants::currentJetId = selectedJet;
    GameConstants::currentSmokeId = selectedSmoke;
    Items().ReportStrayKeys();
}

// Clears the shared handle only if it still points here, so a manager that has since taken over in
// its own Awake stays registered.
void GarageManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

// Shows whatever the balance fields hold at this moment; Start reads the stored amounts and shows
// them again.
void GarageManager::OnEnable() {
    ShowBalances();
}

void GarageManager::Start() {
    if (SoundManager* s = SoundManager::instance.get(); s && s->SFX_spounds) {
        const auto& music = s->SFX_spounds->DefaultMainMenuSound;
        engine::AudioSource* first =
            s->audioSourcesBGM.empty() ? nullptr : s->audioSourcesBGM[0].get();
        // The music changes only when the first background source has a clip with another name, so
        // a menu track that is already playing is not restarted on entry.
        if (music && first && first->clip && first->clip->name != music->name)
            s->ChangeBackgroundSound(music);
    }
    Send("UI:Garage:Opened");
    SetCurrent(Items().Stats(C::Bike, selectedCar));
    // Calls the button's handler, which turns the button back into its index. If the list has no
    // such button, the same bike is viewed directly.
    if (GameObject* btn = ItemButton(C::Bike, selectedCar))
        OnClickCarBtn(btn);
    else
        ViewBike(selectedCar);
    playerTotalCash = Items().StoredCash();
    playerTotalGold = Items().StoredGold();
    ShowBalances();
    // Has to follow the first view, because the ownership of jets, guns and smokes is asked for
    // currentCar, which Awake left at -1.
    RefreshItemButtons();
    // With 0 or 1 unlocked levels the selection panel replaces the tap panel; from 2 on both stay
    // as they were.
    if (UnlockedLevels() < 2) {
        SetActive(GarageSelectionPanel, true);
        SetActive(TapBtnPanel, false);
    }
    if (AdsManager* ads = AdsManager::Instance.get()) {
        ads->ShowTopBanner();
        ads->LogScreenEvent("Garage");
    }
}

// Viewed and selected items both become the stored ones, so an item that was only being looked at
// is dropped: viewing gun 4 with gun 2 stored ends with both fields at 2. GameConstants is left to
// the callers.
void GarageManager::ReadLoadout(int bike) {
    currentGun = selectedGun = Items().StoredSelection(C::Gun, bike);
    CurrentJet = selectedJet = Items().StoredSelection(C::Jet, bike);
    CurrentSmoke = selectedSmoke = Items().StoredSelection(C::Smoke, bike);
}

void GarageManager::ShowBalances() {
    if (PlayerCashText) PlayerCashText->text = std::to_string(playerTotalCash);
    if (PlayerGoldText) PlayerGoldText->text = std::to_string(playerTotalGold);
}

// ---- every frame, quitting, leaving
// ---------------------------------------------------------------

void GarageManager::Update() {
    // Repeated each frame because RefreshItemButtons may switch the first lock of a list on again.
    // An empty list is skipped, as front() needs an element.
    for (const auto* locks : {&vehicleLocks, &smokeLocks, &jetLocks, &gunLocks})
        if (!locks->empty()) SetActive(locks->front(), false);
    if (!engine::Input::GetKey(engine::KeyCode::Escape)) return;
    bool inCategory = ShownCategory() != C::Bike;
    // Stepping back needs an open category and no loading screen. In the other cases Escape opens
    // the exit panel, and only while ExitShown is false, so further frames with the key down do
    // not repeat the sound and the ads.
    if (!IsActive(LoadingScreen) && inCategory) {
        OnClickBackBtn();
    } else if (!ExitShown) {
        ExitShown = true;
        OnExitClick();
    }
}

void GarageManager::PlayLockSound() {
    if (SoundManager* s = SoundManager::instance.get(); s && s->SFX_spounds)
        s->PlaySoundSFX(s->SFX_spounds->LockSound);
}

void GarageManager::OnExitClick() {
    SetActive(exitPanel, true);
    Click();
    if (AdsManager* ads = AdsManager::Instance.get()) {
        ads->HideDefaultBanner();
        ads->ShowExitBanner();
        ads->ShowInterstitial(sdk::AdPlacement::AppExit);
    }
}

void GarageManager::OnYesClick() {
    Click();
    engine::Application::Quit();
}

void GarageManager::OnNoClick() {
    Click();
    SetActive(exitPanel, false);
    // Lets Escape open the panel again. The banner calls below undo the swap made in OnExitClick.
    ExitShown = false;
    if (AdsManager* ads = AdsManager::Instance.get()) {
        ads->HideExitBanner();
        ads->ShowTopBanner();
    }
}

void GarageManager::OnClickBackToMainMenuBtn() {
    Send("Garage:BackClk");
    LoadScene("MainMenu");
}

void GarageManager::Click() {
    if (SoundManager* s = SoundManager::instance.get()) s->ButtonClick();
}

void GarageManager::Send(const std::string& event) {
    DesignEventWrapper::LogDesignEvent(event);
}

void GarageManager::LoadScene(const std::string& name) {
    engine::SceneManager::LoadScene(name);
}

// The quoted names are plain strings that repeat the members' spelling, odd ones included.
// Renaming a member does not change its string, so whatever refers to the old name has to be
// considered too.
REGISTER_TYPE(GarageManager) {
    using G = GarageManager;
    t.Base<engine::Behaviour>();
    t.Static("instance", &G::instance);
    t.Field("CarScroll", &G::CarScroll);
    t.Field("JetScroll", &G::JetScroll);
    t.Field("GunScoll", &G::GunScoll);
    t.Field("SomkeScroll", &G::SomkeScroll);
    t.Field("BikeSpecs", &G::BikeSpecs);
    t.Field("jetsCateSelected", &G::jetsCateSelected);
    t.Field("GunsCatSelected", &G::GunsCatSelected);
    t.Field("SmokeCateSelected", &G::SmokeCateSelected);
    t.Field("SpecificationBox", &G::SpecificationBox);
    t.Field("BackFromCategoryBtn", &G::BackFromCategoryBtn);
    t.Field("BackBtn", &G::BackBtn);
    t.Field("selected", &G::selected);
    t.Field("UnSelected", &G::UnSelected);
    t.Field("selectedTint", &G::selectedTint);
    t.Field("unSelectedTint", &G::unSelectedTint);
    t.Field("SelectCarBtn", &G::SelectCarBtn);
    t.Field("BuyCarBtn", &G::BuyCarBtn);
    t.Field("SelectJetBtn", &G::SelectJetBtn);
    t.Field("BuyJetBtn", &G::BuyJetBtn);
    t.Field("SelectGunBtn", &G::SelectGunBtn);
    t.Field("BuyGunBtn", &G::BuyGunBtn);
    t.Field("SelectColorBtn", &G::SelectColorBtn);
    t.Field("BuyColorBtn", &G::BuyColorBtn);
    t.Field("LockBtn", &G::LockBtn);
    t.Field("currentCar", &G::currentCar);
    t.Field("currentGun", &G::currentGun);
    t.Field("CurrentJet", &G::CurrentJet);
    t.Field("CurrentSmoke", &G::CurrentSmoke);
    t.Field("selectedCar", &G::selectedCar);
    t.Field("selectedGun", &G::selectedGun);
    t.Field("selectedJet", &G::selectedJet);
    t.Field("selectedSmoke", &G::selectedSmoke);
    t.Field("priceOfItem", &G::priceOfItem);
    t.Field("playerTotalCash", &G::playerTotalCash);
    t.Field("playerTotalGold", &G::playerTotalGold);
    t.Field("CarsInfo", &G::CarsInfo);
    t.Field("JetsInfo", &G::JetsInfo);
    t.Field("GunsInfo", &G::GunsInfo);
    t.Field("smokeInfo", &G::smokeInfo);
    t.Field("OptionsWindowAnimator", &G::OptionsWindowAnimator);
    t.Field("carsShownObjects", &G::carsShownObjects);
    t.Field("PlayerCashText", &G::PlayerCashText);
    t.Field("PlayerGoldText", &G::PlayerGoldText);
    t.Field("NotEnoughCash", &G::NotEnoughCash);
    t.Field("LoadingScreen", &G::LoadingScreen);
    t.Field("JetCamera", &G::JetCamera);
    t.Field("GunCamera", &G::GunCamera);
    t.Field("SmokeCamera", &G::SmokeCamera);
    t.Field("exitPanel", &G::exitPanel);
    t.Field("LockedBar", &G::LockedBar);
    t.Field("LockedText", &G::LockedText);
    t.Field("unlockParticles", &G::unlockParticles);
    t.Field("ExitShown", &G::ExitShown);
    t.Field("GarageSelectionPanel", &G::GarageSelectionPanel);
    t.Field("TapBtnPanel", &G::TapBtnPanel);
    t.Field("vehicleLocks", &G::vehicleLocks);
    t.Field("jetLocks", &G::jetLocks);
    t.Field("gunLocks", &G::gunLocks);
    t.Field("smokeLocks", &G::smokeLocks);
    t.Field("tempval", &G::tempval);
    t.Op("OnClickCarBtn", &G::OnClickCarBtn);
    t.Op("OnClickJetBtn", &G::OnClickJetBtn);
    t.Op("OnClickGunBtn", &G::OnClickGunBtn);
    t.Op("OnClickSmokeBtn", &G::OnClickSmokeBtn);
    t.Op("OnCarCatagroies", &G::OnCarCatagroies);
    t.Op("OnClickJetCategroiesBtn", &G::OnClickJetCategroiesBtn);
    t.Op("OnClickGunsCategroiesBtn", &G::OnClickGunsCategroiesBtn);
    t.Op("OnclickSmokeCategroies", &G::OnclickSmokeCategroies);
    t.Op("OnClickBackBtn", &G::OnClickBackBtn);
    t.Op("OnClickSeletCar", &G::OnClickSeletCar);
    t.Op("OnClickSelectJet", &G::OnClickSelectJet);
    t.Op("OnClickSelectGun", &G::OnClickSelectGun);
    t.Op("OnClickSelectSmoke", &G::OnClickSelectSmoke);
    t.Op("BuyCar", &G::BuyCar);
    t.Op("BuyJet", &G::BuyJet);
    t.Op("BuyGun", &G::BuyGun);
    t.Op("BuySmoke", &G::BuySmoke);
    t.Op("NextCar", &G::NextCar);
    t.Op("PreviousCar", &G::PreviousCar);
    t.Op("NextJet", &G::NextJet);
    t.Op("PreviousJet", &G::PreviousJet);
    t.Op("NextGun", &G::NextGun);
    t.Op("PreviousGun", &G::PreviousGun);
    t.Op("NextColor", &G::NextColor);
    t.Op("PreviousColor", &G::PreviousColor);
    t.Op("PlayLockSound", &G::PlayLockSound);
    t.Op("OnExitClick", &G::OnExitClick);
    t.Op("OnYesClick", &G::OnYesClick);
    t.Op("OnNoClick", &G::OnNoClick);
    t.Op("OnClickBackToMainMenuBtn", &G::OnClickBackToMainMenuBtn);
    // Buy schedules and cancels this operation by the same string, so the two spellings must stay
    // equal.
    t.Op("HideNotEnoughCash", &G::HideNotEnoughCash);
}
