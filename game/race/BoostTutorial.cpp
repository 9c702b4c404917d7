/*
 * Start either switches the object off or stops game time; once time is stopped, PlayGame or
 * OnDisable has to set the scale back to 1. The coroutine is started during the freeze but waits
 * on game time, so resuming play is what sets it going.
 */
#include "game/race/BoostTutorial.h"

#include "engine/core/Reflection.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Canvas.h"
#include "game/bike/ShowJetIcon.h"
#include "game/state/GameConstants.h"
#include "sdk/tween/AttentionTween.h"

using namespace engine;

void BoostTutorial::Start() {
    // Written first, so the explanation shows on every play of the level.
    Prefs::SetInt(GameConstants::TutorialShownPrefForBooster, 0);
    if (GameConstants::levelToReport != 4 ||
        Prefs::GetInt(GameConstants::TutorialShownPrefForBooster) != 0) {
        gameObject()->SetActive(false);
        return;
    }
    Time::timeScale = 0.f;
    StartCoroutine(BoostButton());
    Prefs::SetInt(GameConstants::TutorialShownPrefForBooster, 1);
}

void BoostTutorial::Update() {
    // Looked up until a canvas turns up, then kept, so the search below this object is not
    // repeated each frame.
    if (!panel_)
        if (auto* canvas = GetComponentInChildren<Canvas>(true)) panel_ = canvas->gameObject();
    behindPause_.Follow(panel_.get());
}

void BoostTutorial::OnDisable() {
    // The time scale is global: without this, an object switched off during the freeze would leave
    // the whole game standing still.
    Time::timeScale = 1.f;
}

void BoostTutorial::PlayGame() {
    Time::timeScale = 1.f;
}

Routine BoostTutorial::BoostButton() {
    co_await Wait(3.5f);  // game time: it counts from the moment play resumes
    if (ShowJetIcon* icon = FindObjectOfType<ShowJetIcon>())
        if (auto* tween = icon->GetComponent<sdk::AttentionTween>()) tween->SetEnabled(true);
}

REGISTER_TYPE(BoostTutorial) {
    t.Base<Behaviour>();
    t.Op("PlayGame", &BoostTutorial::PlayGame);
}
