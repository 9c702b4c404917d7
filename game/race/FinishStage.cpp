/*
 * Switches the children of two holder objects off at creation and on again at the finish, leaving
 * the holders themselves untouched. Either holder may be unset, and its effects are then skipped.
 */
#include "game/race/FinishStage.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Reflection.h"

using namespace engine;

namespace {
void SetChildrenActive(Transform* parent, bool on) {
    if (!parent) return;
    for (Transform* child : parent->children()) child->gameObject()->SetActive(on);
}
}  // namespace

void FinishStage::Awake() {
    SetChildrenActive(_particles.get(), false);
    SetChildrenActive(_audioSources.get(), false);
}

void FinishStage::Play() {
    SetChildrenActive(_particles.get(), true);
    if (!_audioSources) return;
    for (Transform* child : _audioSources->children()) {
        child->gameObject()->SetActive(true);
        // The child is switched on first, as Awake left it inactive.
        if (AudioSource* source = child->gameObject()->GetComponent<AudioSource>()) source->Play();
    }
}

REGISTER_TYPE(FinishStage) {
    t.Base<Behaviour>();
    t.Field("_particles", &FinishStage::_particles);
    t.Field("_audioSources", &FinishStage::_audioSources);
    t.Op("Play", &FinishStage::Play);
}
