/*
 * Hands its own transform to the race manager when the player enters.
 */
#include "game/race/SavePoint.h"

#include "engine/core/Reflection.h"
#include "engine/physics/Collider.h"
#include "game/race/GameManager.h"

using namespace engine;

void SavePoint::OnTriggerEnter(Collider* other) {
    // The tag is read on the root, so a collider on any part below it counts.
    if (!other || !other->transform()->root()->gameObject()->CompareTag("Player")) return;
    if (GameManager::instance) GameManager::instance->LastSavePoint = transform();
    gameObject()->ForEachComponent<Collider>([](Collider* own) { own->SetEnabled(false); });
}

REGISTER_TYPE(SavePoint) {
    t.Base<Behaviour>();
}
