/*
 * Marks each enabling of a scope, so FocusNavigator withholds its keys that frame.
 */
#include "engine/ui/FocusScope.h"

#include "engine/core/Reflection.h"
#include "engine/core/Time.h"

namespace engine {

void FocusScope::OnEnable() {
    shownFrame_ = static_cast<long long>(Time::frameCount);
    // Left set, KeepSelectionValid could restore this button ahead of firstSelected.
    coveredFocus_ = nullptr;
}

REGISTER_TYPE(FocusScope) {
    t.Base<Behaviour>();
    FIELDS(firstSelected, cancelButton);
}

}  // namespace engine
