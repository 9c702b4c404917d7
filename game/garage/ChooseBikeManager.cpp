/*
 * Fills `bikes` from the children on waking, discarding what the reflected field held, so child
 * order alone decides which index means which bike. The index comes from the store or the test
 * field and passes the same range check either way.
 */
#include "game/garage/ChooseBikeManager.h"

#include "engine/core/Reflection.h"
#include "engine/platform/Application.h"
#include "engine/platform/Debug.h"
#include "engine/store/Prefs.h"
#include "game/state/PrefKeys.h"

void ChooseBikeManager::Awake() {
    bikes.clear();
    for (engine::Transform* child : transform()->children()) bikes.push_back(child->gameObject());
    int b = engine::Prefs::GetInt(PrefKeys::Selectedcar, 0);
    if (engine::Application::platform() == engine::RuntimePlatform::LinuxEditor && isTesting)
        b = bikeIndex;
    engine::Debug::Log("Selected Bike = {}", b);
    if (bikes.empty()) return;
    // With 5 bikes, 0 to 4 pass while -1 and 5 fall back to 0; the empty list has already
    // returned, so index 0 is valid here.
    if (b < 0 || b >= static_cast<int>(bikes.size())) {
        engine::Debug::LogWarning(
            "ChooseBikeManager: bike {} is not among the {} bikes; showing "
            "bike 0",
            b, bikes.size());
        b = 0;
    }
    for (auto& bike : bikes)
        if (bike) bike->SetActive(false);
    if (bikes[static_cast<size_t>(b)]) bikes[static_cast<size_t>(b)]->SetActive(true);
}

REGISTER_TYPE(ChooseBikeManager) {
    using C = ChooseBikeManager;
    t.Base<engine::Behaviour>();
    t.Field("bikes", &C::bikes);
    t.Field("isTesting", &C::isTesting);
    t.Field("bikeIndex", &C::bikeIndex);
}
