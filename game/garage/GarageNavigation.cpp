// The garage manager's previous / next buttons through a category's items.
#include "game/garage/GarageShared.h"

using engine::GameObject;
using engine::Prefs;
using C = GarageCategory;
using namespace garage_parts;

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
