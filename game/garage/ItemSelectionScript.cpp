/*
 * Drives the garage screen from one index, vehicleIndex_counter, which picks the entry of items on
 * show. The previous and next handlers switch the old model off, move the index, then refill the
 * widgets and choose between the buy and select buttons. Buying writes the new balance and an
 * ownership key to Prefs; selecting stores the index and loads the next scene. Update re-reads the
 * balance and the index each frame, so the handlers leave the cash label and the arrows alone.
 */
#include "game/garage/ItemSelectionScript.h"

#include "engine/core/Reflection.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/Prefs.h"
#include "game/audio/SoundManager.h"
#include "game/state/PrefKeys.h"

using engine::Prefs;

namespace {
void SetActive(const engine::Handle<engine::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}
// Turns a 0-100 statistic into a 0-1 fill amount: 75 gives 0.75.
void Fill(const engine::Handle<engine::Image>& bar, float value) {
    if (bar) bar->SetFillAmount(value / 100.f);
}
}  // namespace

// The key's existence alone decides; its value is not read, so a stored 0 would count as owned
// too.
bool ItemSelectionScript::IsOwned(int k) {
    return k == 0 || Prefs::HasKey(PrefKeys::Car(k));
}

// Points into items, so the result holds only while that vector is unchanged. Null for an empty
// list or an index out of range, which callers must check.
ItemSelectionScript::Specifications* ItemSelectionScript::Shown() {
    if (vehicleIndex_counter < 0 || vehicleIndex_counter >= static_cast<int>(items.size()))
        return nullptr;
    return &items[static_cast<size_t>(vehicleIndex_counter)];
}

void ItemSelectionScript::ShowModel(bool on) {
    if (Specifications* s = Shown()) SetActive(s->Model, on);
}

void ItemSelectionScript::ShowBuyOrSelect() {
    bool owned = IsOwned(vehicleIndex_counter);
    SetActive(select_button, owned);
    SetActive(buy_button, !owned);
}

void ItemSelectionScript::Start() {
    vehicleIndex_counter = 0;
    // A snapshot of the list size: entries added to items later stay out of reach until this is
    // set again.
    endCounter = static_cast<int>(items.size());
    if (Specifications* s = Shown()) CurrentObject(*s);
    // No ownership lookup is needed here, because index 0 is owned by rule.
    SetActive(select_button, true);
    SetActive(buy_button, false);
}

// Switches the given model on but hides no other, so a caller changing vehicles has to hide the
// previous model first.
void ItemSelectionScript::CurrentObject(Specifications item) {
    SetActive(item.Model, true);
    if (titemName) titemName->text = item.Name;
    Fill(titemPower, item.Power);
    Fill(titemBrake, item.Break);
    Fill(titemSpeed, item.Speed);
    if (titemPrice) titemPrice->text = std::to_string(item.Price) + " ";
}

void ItemSelectionScript::Update() {
    int cash = wallet_.StoredCash();
    if (your_Balnce) your_Balnce->text = cash <= 0 ? "00" : std::to_string(cash);
    // With three vehicles endCounter is 3, so next shows at indices 0 and 1, and previous at 1 and
    // 2.
    SetActive(forwardButton, vehicleIndex_counter < endCounter - 1);
    SetActive(previousButton, vehicleIndex_counter > 0);
}

void ItemSelectionScript::OnForwardClick() {
    Click();
    SetActive(Nobalance_Panel, false);
    // Keeps the index in range even if a click arrives while the arrow should be hidden, such as
    // before the next Update.
    if (vehicleIndex_counter >= endCounter - 1) return;
    // Must come before the index moves, since ShowModel acts on the vehicle at the current index;
    // afterwards the old model would stay visible.
    ShowModel(false);
    ++vehicleIndex_counter;
    if (Specifications* s = Shown()) CurrentObject(*s);
    ShowBuyOrSelect();
}

void ItemSelectionScript::OnPreviousClick() {
    Click();
    SetActive(Nobalance_Panel, false);
    if (vehicleIndex_counter <= 0) return;
    // Hidden before the decrement for the same reason as in OnForwardClick.
    ShowModel(false);
    --vehicleIndex_counter;
    if (Specifications* s = Shown()) CurrentObject(*s);
    ShowBuyOrSelect();
}

void ItemSelectionScript::OnBuyClick() {
    Specifications* s = Shown();
    // An owned vehicle is never paid for twice (its buy button is hidden anyway).
    if (!s || IsOwned(vehicleIndex_counter)) return;
    int cash = wallet_.StoredCash();
    // A balance equal to the price is enough: 500 against a price of 500 buys the vehicle and
    // leaves 0.
    if (cash < s->Price) {
        Click();
        StartCoroutine(NoBalance());
        return;
    }
    if (CofetiParticles) CofetiParticles->Stop();
    Click();
    // Balance and ownership are committed together.
    Prefs::SetInt(PrefKeys::PlayerTotalCash, cash - s->Price);
    // Creates the key that IsOwned looks for; from here on a second buy click returns early.
    Prefs::SetInt(PrefKeys::Car(vehicleIndex_counter), 1);
    Prefs::Save();
    SetActive(select_button, true);
    SetActive(buy_button, false);
    if (CofetiParticles) CofetiParticles->Play();
    if (SoundManager* m = SoundManager::instance.get(); m && m->SFX_spounds)
        m->PlaySoundSFX(m->SFX_spounds->jointSound);
}

engine::Routine ItemSelectionScript::NoBalance() {
    SetActive(Nobalance_Panel, true);
    co_await engine::Wait(2.8f);
    SetActive(Nobalance_Panel, false);
}

void ItemSelectionScript::OnSelectClick() {
    Click();
    // Only an owned index may reach the VehicleId preference, whatever the buttons show.
    if (!IsOwned(vehicleIndex_counter)) return;
    Prefs::SetInt(PrefKeys::VehicleId, vehicleIndex_counter);
    engine::SceneManager::LoadScene("UILevelSelection");
}

void ItemSelectionScript::OnBackClick() {
    Click();
    engine::SceneManager::LoadScene("UIMainMenu");
}

void ItemSelectionScript::Click() {
    if (SoundManager* m = SoundManager::instance.get()) m->ButtonClick();
}

REGISTER_TYPE_AS(ItemSelectionScript::Specifications, "Specifications") {
    using S = ItemSelectionScript::Specifications;
    t.Field("Model", &S::Model);
    t.Field("Name", &S::Name);
    t.Field("Speed", &S::Speed);
    t.Field("Break", &S::Break);
    t.Field("Power", &S::Power);
    t.Field("Price", &S::Price);
}

REGISTER_TYPE(ItemSelectionScript) {
    using C = ItemSelectionScript;
    t.Base<engine::Behaviour>();
    t.Field("items", &C::items);
    t.Field("your_Balnce", &C::your_Balnce);
    t.Field("titemName", &C::titemName);
    t.Field("titemPower", &C::titemPower);
    t.Field("titemBrake", &C::titemBrake);
    t.Field("titemSpeed", &C::titemSpeed);
    t.Field("titemPrice", &C::titemPrice);
    t.Field("vehicleIndex_counter", &C::vehicleIndex_counter);
    t.Field("endCounter", &C::endCounter);
    t.Field("Nobalance_Panel", &C::Nobalance_Panel);
    t.Field("forwardButton", &C::forwardButton);
    t.Field("previousButton", &C::previousButton);
    t.Field("buy_button", &C::buy_button);
    t.Field("select_button", &C::select_button);
    t.Field("CofetiParticles", &C::CofetiParticles);
    t.Op("OnForwardClick", &C::OnForwardClick);
    t.Op("OnPreviousClick", &C::OnPreviousClick);
    t.Op("OnBuyClick", &C::OnBuyClick);
    t.Op("OnSelectClick", &C::OnSelectClick);
    t.Op("OnBackClick", &C::OnBackClick);
    t.Op("CurrentObject", &C::CurrentObject);
}
