/*
 * Holds the game by its time scale: enabling the object sets it to 0 and shows the panel, and the
 * click sets it back to 1 and switches off both panel and object.
 */
#include "game/race/Tutorial.h"

#include "engine/core/Reflection.h"

using namespace engine;

void Tutorial::OnEnable() {
    Time::timeScale = 0.f;
    if (InstructionPanel) InstructionPanel->SetActive(true);
}

void Tutorial::Update() {
    behindPause_.Follow(InstructionPanel.get());
}

void Tutorial::OnInstructionClicked() {
    Time::timeScale = 1.f;
    if (InstructionPanel) InstructionPanel->SetActive(false);
    gameObject()->SetActive(false);
}

REGISTER_TYPE(Tutorial) {
    t.Base<Behaviour>();
    t.Field("InstructionPanel", &Tutorial::InstructionPanel);
    t.Op("OnInstructionClicked", &Tutorial::OnInstructionClicked);
}
