/*
 * Finds a bike's gun and jet models by their position among the children of a parent object.
 */
#include "game/state/CarsShownObjects.h"

#include "engine/core/Reflection.h"

namespace {
engine::GameObject* ChildOf(const engine::Handle<engine::GameObject>& parent, int i) {
    engine::GameObject* p = parent.get();
    // An unset or destroyed parent and an index outside the child list all give null. The order of
    // children in the scene therefore decides which model belongs to which number.
    if (!p || i < 0 || i >= p->transform()->childCount()) return nullptr;
    return p->transform()->GetChild(i)->gameObject();
}
}  // namespace

engine::GameObject* CarsShownObjects::GunModel(int gun) const {
    return ChildOf(GunParent, gun);
}
engine::GameObject* CarsShownObjects::JetModel(int jet) const {
    return ChildOf(JetParent, jet);
}

REGISTER_TYPE(CarsShownObjects) {
    t.Field("CarObject", &CarsShownObjects::CarObject);
    t.Field("GunParent", &CarsShownObjects::GunParent);
    t.Field("JetParent", &CarsShownObjects::JetParent);
    t.Field("Smoke", &CarsShownObjects::Smoke);
}
