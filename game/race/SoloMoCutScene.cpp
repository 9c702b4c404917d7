/*
 * The trigger events of "Enemy" colliders drive View, which switches time scale and cameras
 * together.
 */
#include "game/race/SoloMoCutScene.h"

#include "engine/core/Reflection.h"
#include "engine/physics/Collider.h"

using namespace engine;

void SoloMoCutScene::OnTriggerEnter(Collider* other) {
    if (other && other->gameObject()->CompareTag("Enemy")) View(true);
}

// Any racing car leaving restores normal time, even while another is still inside.
void SoloMoCutScene::OnTriggerExit(Collider* other) {
    if (other && other->gameObject()->CompareTag("Enemy")) View(false);
}

void SoloMoCutScene::View(bool side) {
    // At 0.3 one game second lasts about 3.3 real ones. Leaving sets 1, whatever the scale was
    // before entering.
    Time::timeScale = side ? 0.3f : 1.f;
    if (BackCamera) BackCamera->SetActive(!side);
    if (SideCamera) SideCamera->SetActive(side);
}

REGISTER_TYPE(SoloMoCutScene) {
    t.Base<Behaviour>();
    t.Field("BackCamera", &SoloMoCutScene::BackCamera);
    t.Field("SideCamera", &SoloMoCutScene::SideCamera);
}
