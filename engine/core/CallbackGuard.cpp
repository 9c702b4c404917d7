/*
 * Builds the log line for a failed callback; the component needs its owner set, since the path is
 * read through gameObject().
 */
#include "engine/core/CallbackGuard.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/platform/Debug.h"

namespace engine {

void ReportCallbackError(const Component* c, const char* what, const char* error) {
    Debug::LogError(std::string(what) + " of " + c->GetType().name + " on " +
                    c->gameObject()->Path() + ": " + error);
}

}  // namespace engine
