// The menu "UIMainMenu" (and the main menu's play and quit part): a play button to level
// selection, a more-games link and a quit confirmation that the back key (Escape, a gamepad's B)
// opens.
#pragma once

#include "engine/core/World.h"

class UIMainMenu : public engine::Behaviour {
    REFLECT_TYPE(UIMainMenu)
  public:
    engine::Handle<engine::GameObject> gamePanel;
    engine::Handle<engine::GameObject> exitPanel;
    bool ExitShown = false;

    void Start() override;
    void Update() override;

    void OnPlayClick();
    void OnMoreGamesClick();
    void OnExitClick();
    void OnYesClick();
    void OnNoClick();
};
