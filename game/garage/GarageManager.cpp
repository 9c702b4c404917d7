#include "game/garage/GarageManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>

#include "engine/core/Reflection.h"
#include "engine/platform/Application.h"
#include "engine/platform/Debug.h"
#include "engine/platform/Input.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Scrollbar.h"
#include "game/audio/SoundManager.h"
#include "game/garage/GarageItemButton.h"
#include "game/garage/UICarStatsHandler.h"
#include "game/services/AdsManager.h"
#include "game/services/DesignEventWrapper.h"
#include "game/state/GameConstants.h"
#include "game/state/PrefKeys.h"
#include "sdk/tween/Tweener.h"

using engine::GameObject;
using engine::Prefs;
using C = GarageCategory;

namespace {
void SetActive(const engine::Handle<GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}
bool IsActive(const engine::Handle<GameObject>& go) {
    return go && go->activeSelf();
}
// Restarts an object's tweens (its scale tween, and a colour flash where it has one) and plays
// them forward: the badge or message pops in.
void PopIn(const engine::Handle<GameObject>& go) {
    if (!go) return;
    for (sdk::Tweener* t : go->GetComponents<sdk::Tweener>()) {
        t->ResetToBeginning();
        t->PlayForward();
    }
}
UICarStatsHandler* Stats() {
    return UICarStatsHandler::instance.get();
}
void ChangeStatus(GarageStats s, int price) {
    if (auto* p = Stats()) p->ChangeCarStatus(s.one, s.two, s.three, price);
}
void SetCurrent(GarageStats s) {
    if (auto* p = Stats()) p->SetCurrentValues(s.one, s.two, s.three);
}
void Headings(const char* a, const char* b, const char* c) {
    if (auto* p = Stats()) p->ChangeHeading(a, b, c);
}
void Title(const std::string& title) {
    if (auto* p = Stats()) p->ChangeTitle(title);
}
constexpr const char* kStatisticsTitle = "STATISTICS";
}  // namespace

// ---- set-up -------------------------------------------------------------------------------------

const GarageItems& GarageManager::Items() {
    if (!itemsReady_) {
        items_.cars = CarsInfo;
        items_.jets = JetsInfo;
        items_.guns = GunsInfo;
        items_.smokes = smokeInfo;
        itemsReady_ = true;
    }
    return items_;
}

int GarageManager::UnlockedLevels() const {
    return Prefs::GetInt(PrefKeys::unlockedLevels, 0);
}

void GarageManager::Awake() {
    instance = this;
    itemsReady_ = false;
    if (!CarsInfo || CarsInfo->Count() == 0)
        engine::Debug::LogError("GarageManager: no bike catalogue (CarsInfo); nothing to show");
    currentCar = -1;
    selectedCar = Items().StoredBike();
    GameConstants::currentVehicle = selectedCar;
    ReadLoadout(selectedCar);
    GameConstants::currentGun = selectedGun;
    GameConstants::currentJetId = selectedJet;
    GameConstants::currentSmokeId = selectedSmoke;
    Items().ReportStrayKeys();
}

void GarageManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void GarageManager::OnEnable() {
    ShowBalances();
}

void GarageManager::Start() {
    if (SoundManager* s = SoundManager::instance.get(); s && s->SFX_spounds) {
        const auto& music = s->SFX_spounds->DefaultMainMenuSound;
        engine::AudioSource* first =
            s->audioSourcesBGM.empty() ? nullptr : s->audioSourcesBGM[0].get();
        if (music && first && first->clip && first->clip->name != music->name)
            s->ChangeBackgroundSound(music);
    }
    Send("UI:Garage:Opened");
    SetCurrent(Items().Stats(C::Bike, selectedCar));
    if (GameObject* btn = ItemButton(C::Bike, selectedCar))
        OnClickCarBtn(btn);
    else
        ViewBike(selectedCar);
    playerTotalCash = Items().StoredCash();
    playerTotalGold = Items().StoredGold();
    ShowBalances();
    RefreshItemButtons();
    if (UnlockedLevels() < 2) {
        SetActive(GarageSelectionPanel, true);
        SetActive(TapBtnPanel, false);
    }
    if (AdsManager* ads = AdsManager::Instance.get()) {
        ads->ShowTopBanner();
        ads->LogScreenEvent("Garage");
    }
}

void GarageManager::ReadLoadout(int bike) {
    currentGun = selectedGun = Items().StoredSelection(C::Gun, bike);
    CurrentJet = selectedJet = Items().StoredSelection(C::Jet, bike);
    CurrentSmoke = selectedSmoke = Items().StoredSelection(C::Smoke, bike);
}

void GarageManager::ShowBalances() {
    if (PlayerCashText) PlayerCashText->text = std::to_string(playerTotalCash);
    if (PlayerGoldText) PlayerGoldText->text = std::to_string(playerTotalGold);
}

// ---- lists and buttons --------------------------------------------------------------------------

GarageManager::Object GarageManager::Scroll(const GarageManager& g, C c) {
    switch (c) {
        case C::Bike:
            return g.CarScroll;
        case C::Jet:
            return g.JetScroll;
        case C::Gun:
            return g.GunScoll;
        case C::Smoke:
            return g.SomkeScroll;
    }
    return {};
}

const std::vector<GarageManager::Object>& GarageManager::Locks(C c) const {
    switch (c) {
        case C::Bike:
            return vehicleLocks;
        case C::Jet:
            return jetLocks;
        case C::Gun:
            return gunLocks;
        case C::Smoke:
            break;
    }
    return smokeLocks;
}

int& GarageManager::Viewed(C c) {
    switch (c) {
        case C::Bike:
            return currentCar;
        case C::Jet:
            return CurrentJet;
        case C::Gun:
            return currentGun;
        case C::Smoke:
            break;
    }
    return CurrentSmoke;
}

GameObject* GarageManager::ItemButton(C c, int item) const {
    GameObject* list = Scroll(*this, c).get();
    if (!list || list->transform()->childCount() == 0) return nullptr;
    engine::Transform* view = list->transform()->GetChild(0);
    if (view->childCount() == 0) return nullptr;
    engine::Transform* content = view->GetChild(0);
    if (item < 0 || item >= content->childCount()) return nullptr;
    return content->GetChild(item)->gameObject();
}

void GarageManager::SetButtonLook(GameObject* btn, bool on) {
    if (!btn) return;
    if (auto* img = btn->GetComponent<engine::Image>()) {
        img->sprite = on ? selected : UnSelected;
        img->color = on ? selectedTint : unSelectedTint;
    }
}

void GarageManager::SetAllButtons(C c, bool on) {
    for (int i = 0; i < Items().Count(c); ++i) SetButtonLook(ItemButton(c, i), on);
}

void GarageManager::RefreshItemButtons() {
    for (C c : {C::Bike, C::Jet, C::Gun, C::Smoke}) {
        for (int i = 0; i < Items().Count(c); ++i) {
            GameObject* btn = ItemButton(c, i);
            auto* look = btn ? btn->GetComponent<GarageItemButton>() : nullptr;
            if (!look) continue;
            int bike = c == C::Bike ? i : currentCar;
            bool owned = Items().IsOwned(c, bike, i);
            bool fitted =
                c == C::Bike ? i == selectedCar : Items().StoredSelection(c, currentCar) == i;
            look->Show(Items().Price(c, i), owned, fitted);
            const auto& locks = Locks(c);
            if (i < static_cast<int>(locks.size()))
                SetActive(locks[static_cast<size_t>(i)], !owned);
        }
    }
}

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

// ---- item buttons
// ---------------------------------------------------------------------------------

void GarageManager::OnClickCarBtn(Object btn) {
    ViewBike(btn ? btn->transform()->GetSiblingIndex() : selectedCar);
}
void GarageManager::OnClickJetBtn(Object btn) {
    ViewItem(C::Jet, btn ? btn->transform()->GetSiblingIndex() : CurrentJet);
}
void GarageManager::OnClickGunBtn(Object btn) {
    ViewItem(C::Gun, btn ? btn->transform()->GetSiblingIndex() : currentGun);
}
void GarageManager::OnClickSmokeBtn(Object btn) {
    ViewItem(C::Smoke, btn ? btn->transform()->GetSiblingIndex() : CurrentSmoke);
}

// ---- categories
// -----------------------------------------------------------------------------------

void GarageManager::ResetHighlights() {
    SetActive(jetsCateSelected, false);
    SetActive(GunsCatSelected, false);
    SetActive(SmokeCateSelected, false);
}

void GarageManager::ShowOnlyList(C shown) {
    for (C c : {C::Bike, C::Jet, C::Gun, C::Smoke}) SetActive(Scroll(*this, c), c == shown);
}

void GarageManager::HideAllSelectAndBuy() {
    for (const Object& b : {SelectCarBtn, BuyCarBtn, SelectJetBtn, BuyJetBtn, SelectGunBtn,
                            BuyGunBtn, SelectColorBtn, BuyColorBtn})
        SetActive(b, false);
}

void GarageManager::CloseUpCamera(const Object& on) {
    for (const Object& cam : {JetCamera, GunCamera, SmokeCamera}) SetActive(cam, cam == on);
}

GarageCategory GarageManager::ShownCategory() const {
    if (IsActive(JetScroll)) return C::Jet;
    if (IsActive(GunScoll)) return C::Gun;
    if (IsActive(SomkeScroll)) return C::Smoke;
    return C::Bike;
}

void GarageManager::OnCarCatagroies() {
    ResetHighlights();
    SetActive(SpecificationBox, true);
    SetActive(BackBtn, false);
    SetActive(LockedBar, false);
    if (auto* p = Stats()) p->OnOffBars(true);
    PlaySmoke(currentCar, CurrentSmoke);
    ShowOnlyList(C::Bike);
    HideAllSelectAndBuy();
    Headings("Acceleration", "Speed", "Handling");
    ReCheckLoadout();
    SetCurrent(Items().Stats(C::Bike, currentCar));
    SetAllButtons(C::Bike, false);
    ViewBike(currentCar);
    CloseUpCamera({});
}

void GarageManager::OpenCategory(C c) {
    ResetHighlights();
    SetActive(c == C::Jet   ? jetsCateSelected
              : c == C::Gun ? GunsCatSelected
                            : SmokeCateSelected,
              true);
    if (c == C::Smoke) SetActive(SpecificationBox, false);
    Send(fmt::format("Garage:{}Category:Opened", Items().EventName(c)));
    SetActive(BackFromCategoryBtn, true);
    SetActive(BackBtn, c != C::Smoke);
    if (c == C::Smoke) SetActive(LockedBar, false);
    SetAllButtons(c, false);
    selectedCar = currentCar;
    Click();
    if (auto* p = Stats()) p->OnOffBars(c != C::Smoke);
    PlaySmoke(currentCar, CurrentSmoke);
    ShowOnlyList(c);
    HideAllSelectAndBuy();
    Title(kStatisticsTitle);
    if (c == C::Jet) Headings("Boost", "Power", "Handling");
    if (c == C::Gun) Headings("Damage", "Fire Rate", "Range");
    ReCheckLoadout();
    if (c != C::Smoke) SetCurrent(Items().Stats(c, Viewed(c)));
    ViewItem(c, Viewed(c));
    RefreshItemButtons();
    CloseUpCamera(c == C::Jet ? JetCamera : c == C::Gun ? GunCamera : SmokeCamera);
    if (c == C::Smoke) return;
    int unlock =
        c == C::Jet ? GameConstants::JetUnlockLevelNumber : GameConstants::GunUnlockLevelNumber;
    if (unlock < UnlockedLevels()) {
        SetActive(LockedBar, false);
    } else {
        if (LockedText) LockedText->text = fmt::format("Unlock at {}th level.", unlock + 1);
        SetActive(LockedBar, true);
    }
}

void GarageManager::OnClickJetCategroiesBtn() {
    OpenCategory(C::Jet);
}
void GarageManager::OnClickGunsCategroiesBtn() {
    OpenCategory(C::Gun);
}
void GarageManager::OnclickSmokeCategroies() {
    OpenCategory(C::Smoke);
}

void GarageManager::OnClickBackBtn() {
    Click();
    SetActive(BackFromCategoryBtn, false);
    OnCarCatagroies();
}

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
    if (c == C::Jet) selectedJet = GameConstants::currentJetId = item;
    if (c == C::Gun) selectedGun = GameConstants::currentGun = item;
    if (c == C::Smoke) {
        selectedSmoke = GameConstants::currentSmokeId = item;
        Prefs::SetInt(PrefKeys::smokeId, item);
    }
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
    if (!Items().IsOwned(C::Bike, currentCar, currentCar)) {
        engine::Debug::LogWarning("Garage: bike {} is not owned; play refused", currentCar);
        PlayLockSound();
        return;
    }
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
    if (UnlockedLevels() > 0) {
        LoadScene("UILevelSelection");
        return;
    }
    if (AdsManager* ads = AdsManager::Instance.get()) {
        ads->CacheInterstitial();
        ads->LoadRewardedVideo();
    }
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
    if (playerTotalCash < priceOfItem) {
        PopIn(NotEnoughCash);
        SetActive(NotEnoughCash, true);
        CancelInvoke("HideNotEnoughCash");
        Invoke("HideNotEnoughCash", 2.f);
        Send(fmt::format("Garage:{}:UnlockFail:{}", x, item));
        Send("Garage:NotEnoughCash:Shown");
        return;
    }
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
    if (c == C::Bike) selectedCar = GameConstants::currentVehicle = currentCar;
    if (c == C::Bike)
        ViewBike(currentCar);
    else
        ViewItem(c, item);
    if (unlockParticles) unlockParticles->Play();
    if (SoundManager* s = SoundManager::instance.get(); s && s->SFX_spounds)
        s->PlaySoundSFX(s->SFX_spounds->UnlockItemSound);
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

void GarageManager::HideNotEnoughCash() {
    SetActive(NotEnoughCash, false);
}

// ---- previous / next
// ------------------------------------------------------------------------------

void GarageManager::Step(C c, bool forward) {
    Click();
    int from = Viewed(c);
    tempval = forward ? Items().Next(c, from) : Items().Previous(c, from);
    if (c != C::Bike) {
        ViewItem(c, tempval);
        return;
    }
    // The bike button's own click, so whatever else it is bound to runs too.
    GameObject* btn = ItemButton(C::Bike, tempval);
    auto* button = btn ? btn->GetComponent<engine::Button>() : nullptr;
    if (!button || !button->Press()) ViewBike(tempval);
}

void GarageManager::NextCar() {
    Step(C::Bike, true);
}
void GarageManager::PreviousCar() {
    Step(C::Bike, false);
}
void GarageManager::NextJet() {
    Step(C::Jet, true);
}
void GarageManager::PreviousJet() {
    Step(C::Jet, false);
}
void GarageManager::NextGun() {
    Step(C::Gun, true);
}
void GarageManager::PreviousGun() {
    Step(C::Gun, false);
}
void GarageManager::NextColor() {
    Step(C::Smoke, true);
}
void GarageManager::PreviousColor() {
    Step(C::Smoke, false);
}

// ---- every frame, quitting, leaving
// ---------------------------------------------------------------

void GarageManager::Update() {
    for (const auto* locks : {&vehicleLocks, &smokeLocks, &jetLocks, &gunLocks})
        if (!locks->empty()) SetActive(locks->front(), false);
    if (!engine::Input::GetKey(engine::KeyCode::Escape)) return;
    bool inCategory = ShownCategory() != C::Bike;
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
    t.Op("HideNotEnoughCash", &G::HideNotEnoughCash);
}
