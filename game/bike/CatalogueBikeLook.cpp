/*
 * On waking, it copies one entry of the looks table onto the BikeModel of the same object and then
 * builds that model. Without a model or an entry it logs a warning and returns before touching the
 * model.
 */
#include "game/bike/CatalogueBikeLook.h"

#include "engine/core/Reflection.h"
#include "engine/platform/Debug.h"
#include "game/state/GameConstants.h"

int CatalogueBikeLook::ShownBike() const {
    // 0 is a valid bike number; any negative value selects the current vehicle.
    return bike >= 0 ? bike : GameConstants::currentVehicle;
}

void CatalogueBikeLook::Awake() {
    auto* model = GetComponent<BikeModel>();
    if (!model) {
        engine::Debug::LogWarning("CatalogueBikeLook on {}: no bike model beside it",
                                  gameObject()->name);
        return;
    }
    const BikeModel::BikeLook* look = looks ? looks->Find(ShownBike()) : nullptr;
    if (!look) {
        engine::Debug::LogWarning("CatalogueBikeLook on {}: no look for bike {}; it keeps its own",
                                  gameObject()->name, ShownBike());
        return;
    }
    // Assigned before Build, so the build runs with the new look in place.
    model->look = *look;
    model->Build();
}

REGISTER_TYPE(CatalogueBikeLook) {
    t.Base<engine::Behaviour>();
    t.Field("looks", &CatalogueBikeLook::looks);
    t.Field("bike", &CatalogueBikeLook::bike);
    t.Op("ShownBike", &CatalogueBikeLook::ShownBike);
}
