/*
 * Switches the tutorial's object on when a collider of the player enters, and can deactivate the
 * volumes themselves so that none is left to be entered.
 */
#include "game/race/TutorialInitiator.h"

#include "engine/core/Reflection.h"
#include "engine/physics/Rigidbody.h"

using namespace engine;

void TutorialInitiator::OnTriggerEnter(Collider* other) {
    if (!other) return;
    // The bike's colliders sit on its parts; the tag is on the body they belong to.
    Rigidbody* body = other->attachedRigidbody();
    bool player = other->gameObject()->CompareTag("Player") ||
                  (body && body->gameObject()->CompareTag("Player"));
    if (!player) return;
    // Nothing here records an earlier pass, so riding in again switches the object on again, even
    // after its panel was answered.
    if (TutorialObject) TutorialObject->SetActive(true);
}

int TutorialInitiator::PutAwayAll() {
    int n = 0;
    for (TutorialInitiator* volume : FindObjectsOfType<TutorialInitiator>(true)) {
        volume->gameObject()->SetActive(false);
        ++n;
    }
    return n;
}

REGISTER_TYPE(TutorialInitiator) {
    t.Base<Behaviour>();
    t.Field("TutorialObject", &TutorialInitiator::TutorialObject);
    t.StaticOp("PutAwayAll", &TutorialInitiator::PutAwayAll);
}
