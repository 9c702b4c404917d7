/*
 * Moves a camera between its starting view and a closer one by interpolating from a stored start
 * pose to the goal chosen by zoomIn. Update advances the two progress values until x and y reach
 * the goal, then makes the place reached the start of the next move. Start must run first, since
 * it records the view that a zoom-out returns to.
 */
#include "game/race/CameraZoom.h"

#include <cmath>

#include "engine/core/Reflection.h"
#include "engine/platform/Debug.h"

using namespace engine;

namespace {
// At 0.8 per second a full move takes 1 / 0.8 = 1.25 s.
constexpr float kRate = 0.8f;      // of the move per second of game time
constexpr float kDepth = -10.f;    // the camera stays this far in front of the picture
constexpr float kArrived = 1e-3f;  // close enough to the goal to call the move done
}  // namespace

void CameraZoom::Start() {
    if (!cam) cam = GetComponent<Camera>();
    initialPos = transform()->position();
    initialvalue = cam ? cam->orthographicSize : initialvalue;
    fromPosition_ = initialPos;
    fromSize_ = initialvalue;
}

void CameraZoom::ZoomIn() {
    zoomIn = true;
    t = 0.f;
}

void CameraZoom::ZoomOut() {
    zoomIn = false;
    t = 0.f;
}

void CameraZoom::Update() {
    if (!cam) return;
    Vector3 goal = zoomIn ? toPosition : initialPos;
    float goalSize = zoomIn ? value : initialvalue;
    Vector3 here = transform()->position();
    // Only x and y are compared, because z is forced to kDepth during a move and may differ from
    // the goal's.
    bool arrived = std::fabs(here.x - goal.x) < kArrived && std::fabs(here.y - goal.y) < kArrived;
    if (!arrived) {
        float k = Mathf::Clamp01(pos_t);
        transform()->SetPosition({Mathf::Lerp(fromPosition_.x, goal.x, k),
                                  Mathf::Lerp(fromPosition_.y, goal.y, k), kDepth});
        cam->orthographicSize = Mathf::Lerp(fromSize_, goalSize, Mathf::Clamp01(t));
        t += kRate * Time::deltaTime;
        pos_t += kRate * Time::deltaTime;
        Debug::Log("++++++++++");
        return;
    }
    Debug::Log("***********");
    fromPosition_ = here;
    fromSize_ = cam->orthographicSize;
    t = 0.f;
    pos_t = 0.f;
    // Arriving zoomed in keeps the component alive for a later ZoomOut.
    if (!zoomIn) Destroy(this);
}

REGISTER_TYPE(CameraZoom) {
    t.Base<Behaviour>();
    t.Field("toPosition", &CameraZoom::toPosition);
    t.Field("value", &CameraZoom::value);
    t.Field("initialPos", &CameraZoom::initialPos);
    t.Field("initialvalue", &CameraZoom::initialvalue);
    t.Field("zoomIn", &CameraZoom::zoomIn);
    t.Field("t", &CameraZoom::t);
    t.Field("pos_t", &CameraZoom::pos_t);
    t.Field("cam", &CameraZoom::cam);
    t.Op("ZoomIn", &CameraZoom::ZoomIn);
    t.Op("ZoomOut", &CameraZoom::ZoomOut);
}
