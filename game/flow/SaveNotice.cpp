/*
 * Compares the wanted state with the banner's own active flag every frame and switches it only
 * when they differ.
 */
#include "game/flow/SaveNotice.h"

#include "engine/core/Reflection.h"
#include "engine/store/Prefs.h"

using namespace engine;

bool SaveNotice::Wanted() const {
    if (Prefs::SaveProblem().empty()) return false;
    // An empty list sets no condition, but a list of dead or inactive objects keeps the notice
    // hidden.
    if (shownWith.empty()) return true;
    for (const Handle<GameObject>& screen : shownWith)
        if (screen && screen->activeInHierarchy()) return true;
    return false;
}

void SaveNotice::Update() {
    bool wanted = Wanted();
    if (notice && notice->activeSelf() != wanted) notice->SetActive(wanted);
}

REGISTER_TYPE(SaveNotice) {
    t.Base<Behaviour>();
    t.Field("notice", &SaveNotice::notice);
    t.Field("shownWith", &SaveNotice::shownWith);
}
