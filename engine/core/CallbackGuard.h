// Runs one engine callback into a component (lifecycle, contact, trigger, IK, delayed call): an
// error it throws is logged against the component's type and object, and whatever delivered the
// callback goes on with the next one. The one place that decides what such a failure looks like.
#pragma once

#include <exception>

#include "engine/core/Component.h"

namespace engine {

// Logs "WHAT of TYPE on OBJECT: ERROR".
void ReportCallbackError(const Component* c, const char* what, const char* error);

template <class F>
void GuardCallback(const Component* c, const char* what, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        ReportCallbackError(c, what, e.what());
    } catch (...) {
        ReportCallbackError(c, what, "unknown error");
    }
}

}  // namespace engine
