// A vehicle's icon on the minimap: it floats `yOffset` above the vehicle, turned to its heading.
// A rival's icon shows its off-screen indicator (`FrontObject`) while the icon is outside the
// minimap camera's view, and goes when its vehicle is gone; the player's icon (tagged
// "PlayerMinimapArrow") waits for the bike instead.
#pragma once

#include "engine/core/World.h"
#include "engine/render/Camera.h"

class MiniMapCarIcons : public engine::Behaviour {
    REFLECT_TYPE(MiniMapCarIcons)
  public:
    engine::Handle<engine::Transform> Car;
    float yOffset = 40.f;
    engine::Handle<engine::GameObject> FrontObject;  // optional
    engine::Handle<engine::Camera> MiniMapCamera;
    bool isPlayerCar = false;

    void Update() override;

  private:
    bool OutsideMap() const;
    void HoldAtEdge();
};
