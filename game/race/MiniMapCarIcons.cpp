#include "game/race/MiniMapCarIcons.h"

#include "engine/core/Reflection.h"
#include "engine/render/GeometryUtility.h"
#include "game/race/GameManager.h"

using namespace engine;

namespace {
constexpr float kRim = 0.9f;  // how far out on the map the indicator sits
}

void MiniMapCarIcons::Update() {
    if (!Car || !Car->gameObject()->activeInHierarchy()) {
        // A destroyed or escaped car takes its icon with it.
        if (!gameObject()->CompareTag("PlayerMinimapArrow")) gameObject()->SetActive(false);
        return;
    }
    transform()->SetPosition(Car->position() + Vector3(0, yOffset, 0));
    transform()->SetRotation(Quaternion::Euler(0.f, Car->eulerAngles().y, 0.f));
    if (isPlayerCar || !FrontObject) return;
    // Icons that come with a car's prefab find the race's minimap camera themselves.
    if (!MiniMapCamera && GameManager::instance && GameManager::instance->MiniMapCamera)
        MiniMapCamera = GameManager::instance->MiniMapCamera->GetComponent<Camera>();
    bool outside = OutsideMap();
    if (FrontObject->activeSelf() != outside) FrontObject->SetActive(outside);
    if (outside) HoldAtEdge();
}

// An orthographic map's off-screen indicator sits on the map's rim, in the car's direction.
void MiniMapCarIcons::HoldAtEdge() {
    if (!MiniMapCamera || !MiniMapCamera->orthographic) return;
    Transform* view = MiniMapCamera->transform();
    Vector3 local = view->InverseTransformPoint(transform()->position());
    float halfHeight = MiniMapCamera->orthographicSize * kRim;
    float halfWidth = halfHeight * MiniMapCamera->aspect;
    local.x = Mathf::Clamp(local.x, -halfWidth, halfWidth);
    local.y = Mathf::Clamp(local.y, -halfHeight, halfHeight);
    local.z = Mathf::Clamp(local.z, MiniMapCamera->nearClipPlane, MiniMapCamera->farClipPlane);
    FrontObject->transform()->SetPosition(view->TransformPoint(local));
}

bool MiniMapCarIcons::OutsideMap() const {
    if (!MiniMapCamera) return false;
    auto planes = GeometryUtility::CalculateFrustumPlanes(*MiniMapCamera);
    Vector3 p = transform()->position();
    for (const Plane& plane : planes)
        if (plane.GetDistanceToPoint(p) < 0.f) return true;
    return false;
}

REGISTER_TYPE(MiniMapCarIcons) {
    t.Base<Behaviour>();
    t.Field("Car", &MiniMapCarIcons::Car);
    t.Field("yOffset", &MiniMapCarIcons::yOffset);
    t.Field("FrontObject", &MiniMapCarIcons::FrontObject);
    t.Field("MiniMapCamera", &MiniMapCarIcons::MiniMapCamera);
    t.Field("isPlayerCar", &MiniMapCarIcons::isPlayerCar);
}
