// The garage: the showroom in which the player chooses a bike and fits it with a gun, a jet
// booster and an exhaust-smoke colour, each category a list of item buttons. Viewing an item shows
// it on the showroom bike with its statistics; owned items offer select, the others buy with the
// price. Bikes are owned once for the game; jets, guns and smokes are owned and selected per bike.
// Play stores the bike and leaves for level selection, or on the very first run straight into the
// first level.
//
// The rules (prices, ownership, wrapping, safe reading of stored values, the purchase as one store
// transaction) live in GarageItems; this component applies them to the scene.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/ui/Text.h"
#include "game/garage/GarageItems.h"
#include "game/state/BikeSpecificationAsset.h"
#include "game/state/CarsShownObjects.h"

class GarageItemButton;

class GarageManager : public engine::Behaviour {
    REFLECT_TYPE(GarageManager)
  public:
    using Object = engine::Handle<engine::GameObject>;
    using Label = engine::Handle<engine::Text>;

    static inline engine::Handle<GarageManager> instance;

    // The four lists: the first child's first child holds the item buttons, in item order.
    Object CarScroll, JetScroll, GunScoll, SomkeScroll;
    Object jetsCateSelected, GunsCatSelected, SmokeCateSelected;
    Object SpecificationBox;
    Object BackFromCategoryBtn, BackBtn;
    // Sprite names of the viewed item's button and of the others, and the tints the front end
    // draws them with.
    std::string selected = "selected", UnSelected = "UnSelected";
    engine::Color selectedTint{1.f, 0.78f, 0.2f, 1.f};
    engine::Color unSelectedTint{0.18f, 0.2f, 0.24f, 0.92f};
    Object SelectCarBtn, BuyCarBtn, SelectJetBtn, BuyJetBtn, SelectGunBtn, BuyGunBtn,
        SelectColorBtn, BuyColorBtn;
    Object LockBtn;
    int currentCar = -1;
    int currentGun = 0, CurrentJet = 0, CurrentSmoke = 0;
    int selectedCar = 0, selectedGun = 0, selectedJet = 0, selectedSmoke = 0;
    int priceOfItem = 0;
    int playerTotalCash = 0, playerTotalGold = 0;
    std::shared_ptr<CarsData> CarsInfo;
    std::shared_ptr<JetsData> JetsInfo;
    std::shared_ptr<GunsData> GunsInfo;
    std::shared_ptr<SmokeColorsData> smokeInfo;
    // The bikes' names, shown over the viewed bike's statistics.
    std::shared_ptr<BikeSpecificationAsset> BikeSpecs;
    engine::Handle<engine::Animator> OptionsWindowAnimator;
    std::vector<CarsShownObjects> carsShownObjects;
    Label PlayerCashText, PlayerGoldText;
    Object NotEnoughCash;
    Object LoadingScreen;
    Object JetCamera, GunCamera, SmokeCamera;
    Object exitPanel;
    Object LockedBar;
    Label LockedText;
    engine::Handle<engine::ParticleSystem> unlockParticles;
    bool ExitShown = false;
    Object GarageSelectionPanel, TapBtnPanel;
    std::vector<Object> vehicleLocks, jetLocks, gunLocks, smokeLocks;
    int tempval = 0;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // ---- item buttons
    void OnClickCarBtn(Object btn);
    void OnClickJetBtn(Object btn);
    void OnClickGunBtn(Object btn);
    void OnClickSmokeBtn(Object btn);
    // ---- categories
    void OnCarCatagroies();
    void OnClickJetCategroiesBtn();
    void OnClickGunsCategroiesBtn();
    void OnclickSmokeCategroies();
    void OnClickBackBtn();
    // ---- select, play, buy
    void OnClickSeletCar();
    void OnClickSelectJet();
    void OnClickSelectGun();
    void OnClickSelectSmoke();
    void BuyCar();
    void BuyJet();
    void BuyGun();
    void BuySmoke();
    // ---- previous / next
    void NextCar();
    void PreviousCar();
    void NextJet();
    void PreviousJet();
    void NextGun();
    void PreviousGun();
    void NextColor();
    void PreviousColor();
    // ---- the rest
    void PlayLockSound();
    void OnExitClick();
    void OnYesClick();
    void OnNoClick();
    void OnClickBackToMainMenuBtn();
    // The pending hide of the not-enough-cash message.
    void HideNotEnoughCash();

    // The item button `item` of a category's list, or null.
    engine::GameObject* ItemButton(GarageCategory c, int item) const;

  private:
    const GarageItems& Items();
    int UnlockedLevels() const;
    void ReadLoadout(int bike);
    void ReCheckLoadout();
    void ShowBalances();
    void ViewBike(int bike);
    void ViewItem(GarageCategory c, int item);
    void ShowOwnership(GarageCategory c, int item, bool owned);
    void KeepFocus(const Object& hidden, const Object& shown);
    void ApplyLevelLock(GarageCategory c);
    void OpenCategory(GarageCategory c);
    void ShowOnlyList(GarageCategory c);
    void HideAllSelectAndBuy();
    void ResetHighlights();
    void SetAllButtons(GarageCategory c, bool on);
    void SetButtonLook(engine::GameObject* btn, bool on);
    void ShowModel(int bike, GarageCategory c, int item, bool on);
    void PlaySmoke(int bike, int smoke);
    void RefreshItemButtons();
    void Buy(GarageCategory c);
    void Select(GarageCategory c);
    void Step(GarageCategory c, bool forward);
    void CloseUpCamera(const Object& on);
    void Click();
    void Send(const std::string& event);
    void LoadScene(const std::string& name);
    // The category whose list shows, from the lists' activity.
    GarageCategory ShownCategory() const;
    int& Viewed(GarageCategory c);
    std::string BikeName(int bike) const;
    std::string BikeFigures(int bike) const;
    static Object Scroll(const GarageManager& g, GarageCategory c);
    const std::vector<Object>& Locks(GarageCategory c) const;

    GarageItems items_;
    bool itemsReady_ = false;
};
