/*
 * Loads the scene named in the reflected `nextScene` field; an empty name only logs a warning with
 * the object's path, and no scene is loaded.
 */
#include "game/flow/ScenePlaceholder.h"

#include "engine/core/Reflection.h"
#include "engine/platform/Debug.h"
#include "engine/scene/SceneManager.h"

using namespace engine;

void ScenePlaceholder::Continue() {
    if (nextScene.empty()) {
        Debug::LogWarning(gameObject()->Path() + ": ScenePlaceholder has no next scene");
        return;
    }
    SceneManager::LoadScene(nextScene);
}

REGISTER_TYPE(ScenePlaceholder) {
    t.Base<Behaviour>();
    t.Field("nextScene", &ScenePlaceholder::nextScene);
    t.Op("Continue", &ScenePlaceholder::Continue);
}
