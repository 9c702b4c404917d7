// The garage manager's categories: opening a list (bikes, jets, guns, smokes), its highlight and
// close-up camera, and back out of it.
#include "game/garage/GarageShared.h"

using engine::GameObject;
using engine::Prefs;
using C = GarageCategory;
using namespace garage_parts;

// ---- categories
// -----------------------------------------------------------------------------------

void GarageManager::ResetHighlights() {
    SetActive(jetsCateSelected, false);
    SetActive(GunsCatSelected, false);
    SetActive(SmokeCateSelected, false);
}

// Switches one list on and the other three off, which is the state ShownCategory reads back.
void GarageManager::ShowOnlyList(C shown) {
    for (C c : {C::Bike, C::Jet, C::Gun, C::Smoke}) SetActive(Scroll(*this, c), c == shown);
}

void GarageManager::HideAllSelectAndBuy() {
    for (const Object& b : {SelectCarBtn, BuyCarBtn, SelectJetBtn, BuyJetBtn, SelectGunBtn,
                            BuyGunBtn, SelectColorBtn, BuyColorBtn})
        SetActive(b, false);
}

// An empty handle matches no assigned camera, so passing one turns every close-up off, as the
// return to the bikes does.
void GarageManager::CloseUpCamera(const Object& on) {
    for (const Object& cam : {JetCamera, GunCamera, SmokeCamera}) SetActive(cam, cam == on);
}

// The category is read from which list is active, not from a variable; bikes are the answer when
// none of the other three is.
GarageCategory GarageManager::ShownCategory() const {
    if (IsActive(JetScroll)) return C::Jet;
    if (IsActive(GunScoll)) return C::Gun;
    if (IsActive(SomkeScroll)) return C::Smoke;
    return C::Bike;
}

// The way back to the bike list: it undoes what OpenCategory switched on, namely the highlight,
// the lock bar, the close-up camera and, after smokes, the hidden specification box and bars.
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

// Meant for jets, guns and smokes only: the choices of highlight and camera treat whatever is
// neither jet nor gun as smoke. Bikes go through OnCarCatagroies instead.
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
    // Clears the buttons of the list being left, so that a select or buy button of another
    // category does not stay on screen.
    HideAllSelectAndBuy();
    Title(kStatisticsTitle);
    Figures({});
    if (c == C::Jet) Headings("Boost", "Power", "Handling");
    if (c == C::Gun) Headings("Damage", "Fire Rate", "Range");
    ReCheckLoadout();
    // Smokes have no figures to show, which is also why their bars and specification box are off.
    if (c != C::Smoke) SetCurrent(Items().Stats(c, Viewed(c)));
    ViewItem(c, Viewed(c));
    RefreshItemButtons();
    CloseUpCamera(c == C::Jet ? JetCamera : c == C::Gun ? GunCamera : SmokeCamera);
    // Smokes have no unlock level, and their lock bar was already hidden above.
    if (c == C::Smoke) return;
    int unlock =
        c == C::Jet ? GameConstants::JetUnlockLevelNumber : GameConstants::GunUnlockLevelNumber;
    // The constant is one below the level named in the text: with 4, the bar goes away once
    // UnlockedLevels() is 5 or more, and until then it reads "Unlock at 5th level."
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

// The category's back button is hidden here because OnCarCatagroies does not touch it.
void GarageManager::OnClickBackBtn() {
    Click();
    SetActive(BackFromCategoryBtn, false);
    OnCarCatagroies();
}
