// An orthographic camera's zoom between its normal view and a closer one (`toPosition`, `value`):
// ZoomIn and ZoomOut start the move, which eases position and size over game time. After a
// zoom-out has arrived the component removes itself.
#pragma once

#include "engine/core/World.h"
#include "engine/render/Camera.h"

class CameraZoom : public engine::Behaviour {
    REFLECT_TYPE(CameraZoom)
  public:
    engine::Vector3 toPosition;
    float value = 3.f;
    engine::Vector3 initialPos;
    float initialvalue = 5.f;
    bool zoomIn = true;
    float t = 0.f;
    float pos_t = 0.f;
    engine::Handle<engine::Camera> cam;

    void ZoomIn();
    void ZoomOut();

    void Start() override;
    void Update() override;

  private:
    engine::Vector3 fromPosition_;
    float fromSize_ = 0.f;
};
