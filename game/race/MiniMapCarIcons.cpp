#include "game/race/MiniMapCarIcons.h"

#include "engine/core/Reflection.h"
#include "engine/render/GeometryUtility.h"

using namespace engine;

void MiniMapCarIcons::Update() {
    if (!Car || !Car->gameObject()->activeInHierarchy()) {
        // A destroyed or escaped car takes its icon with it.
        if (!gameObject()->CompareTag("PlayerMinimapArrow")) gameObject()->SetActive(false);
        return;
    }
    transform()->SetPosition(Car->position() + Vector3(0, yOffset, 0));
    transform()->SetRotation(Quaternion::Euler(0.f, Car->eulerAngles().y, 0.f));
    if (isPlayerCar || !FrontObject) return;
    bool outside = OutsideMap();
    if (FrontObject->activeSelf() != outside) FrontObject->SetActive(outside);
}

bool MiniMapCarIcons::OutsideMap() const {
    if (!MiniMapCamera) return false;
    auto planes = GeometryUtility::CalculateFrustumPlanes(*MiniMapCamera);
    Vector3 p = transform()->position();
    for (const Plane& plane : planes)
        if (plane.GetDistanceToPoint(p) < 0.f) return true;
    return false;
}

DIRTBIKE_REGISTER(MiniMapCarIcons) {
    t.Base<Behaviour>();
    t.Field("Car", &MiniMapCarIcons::Car);
    t.Field("yOffset", &MiniMapCarIcons::yOffset);
    t.Field("FrontObject", &MiniMapCarIcons::FrontObject);
    t.Field("MiniMapCamera", &MiniMapCarIcons::MiniMapCamera);
    t.Field("isPlayerCar", &MiniMapCarIcons::isPlayerCar);
}
