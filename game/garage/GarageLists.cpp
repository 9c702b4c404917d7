// The garage manager's item lists and their buttons: which list and locks a category has, the
// viewed item, the buttons' looks, and the item buttons' clicks.
#include "game/garage/GarageShared.h"

using engine::GameObject;
using engine::Prefs;
using C = GarageCategory;
using namespace garage_parts;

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
    // A value outside the four categories gives an empty handle, which ItemButton turns into a
    // null button.
    return {};
}

// Smoke breaks out to the last return, so each path hands back a reference to a member list and
// not to a temporary.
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

// Returns the field itself, so writing through the result changes the viewed item. For bikes it
// can be -1, the value Awake sets before a bike is shown.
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

// Walks from the list to its first child, to that one's first child, then to the child numbered
// item. A missing list or level, a negative item or one past the last child gives null, so callers
// must test the result.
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

// Goes by the catalogue's count and not by the buttons present: with 5 bikes and 3 buttons, items
// 3 and 4 yield null, which SetButtonLook ignores.
void GarageManager::SetAllButtons(C c, bool on) {
    for (int i = 0; i < Items().Count(c); ++i) SetButtonLook(ItemButton(c, i), on);
}

void GarageManager::RefreshItemButtons() {
    for (C c : {C::Bike, C::Jet, C::Gun, C::Smoke}) {
        for (int i = 0; i < Items().Count(c); ++i) {
            GameObject* btn = ItemButton(c, i);
            auto* look = btn ? btn->GetComponent<GarageItemButton>() : nullptr;
            if (!look) continue;
            // A bike is asked about itself, the other items about the viewed bike: with currentCar
            // 2, jet 1 counts as owned only if bike 2 has it.
            int bike = c == C::Bike ? i : currentCar;
            bool owned = Items().IsOwned(c, bike, i);
            bool fitted =
                c == C::Bike ? i == selectedCar : Items().StoredSelection(c, currentCar) == i;
            look->Show(Items().Price(c, i), owned, fitted);
            // The lock list may be shorter than the item list, so the index is checked before use.
            const auto& locks = Locks(c);
            if (i < static_cast<int>(locks.size()))
                SetActive(locks[static_cast<size_t>(i)], !owned);
        }
    }
}

// ---- item buttons
// ---------------------------------------------------------------------------------

void GarageManager::OnClickCarBtn(Object btn) {
    // The sibling index serves as the item number because the buttons stand in item order. Without
    // a button the selected bike is viewed, whereas the other three handlers stay on the item
    // already viewed.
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
