// A slow-motion side view while a racing car passes through a volume of the track.
#pragma once

#include "engine/core/World.h"

class SoloMoCutScene : public engine::Behaviour {
    REFLECT_TYPE(SoloMoCutScene)
  public:
    engine::Handle<engine::GameObject> BackCamera;
    engine::Handle<engine::GameObject> SideCamera;

    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;

  private:
    void View(bool side);
};
