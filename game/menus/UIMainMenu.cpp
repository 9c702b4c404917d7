#include "game/menus/UIMainMenu.h"

#include "engine/core/Reflection.h"
#include "engine/platform/Application.h"
#include "engine/platform/Input.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/FocusNavigator.h"
#include "game/audio/SoundManager.h"
#include "game/services/AndroidStoreManager.h"

namespace {
void Click() {
    if (SoundManager* s = SoundManager::instance.get()) s->ButtonClick();
}
void SetActive(const engine::Handle<engine::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}
}  // namespace

void UIMainMenu::Start() {
    ExitShown = false;
}

// The back key opens the confirmation on the press, so the same key can close it again (its
// no button is the confirmation's back button) without opening it at once once more.
void UIMainMenu::Update() {
    // A panel in front of the menu (the achievements list) takes the back key for itself.
    engine::FocusScope* front = engine::FocusNavigator::CurrentScope();
    if (front && gamePanel && front->gameObject() != gamePanel.get()) return;
    if (engine::Input::GetButtonDown("Cancel") && !ExitShown) {
        ExitShown = true;
        OnExitClick();
    }
}

void UIMainMenu::OnExitClick() {
    Click();
    SetActive(gamePanel, false);
    SetActive(exitPanel, true);
}

void UIMainMenu::OnYesClick() {
    Click();
    engine::Application::Quit();
}

void UIMainMenu::OnNoClick() {
    Click();
    SetActive(exitPanel, false);
    SetActive(gamePanel, true);
    ExitShown = false;
}

void UIMainMenu::OnPlayClick() {
    Click();
    engine::SceneManager::LoadScene("UILevelSelection");
}

void UIMainMenu::OnMoreGamesClick() {
    Click();
    AndroidStoreManager::GetInstance()->OpenMoreAppsLink();
}

REGISTER_TYPE(UIMainMenu) {
    t.Base<engine::Behaviour>();
    t.Field("gamePanel", &UIMainMenu::gamePanel);
    t.Field("exitPanel", &UIMainMenu::exitPanel);
    t.Field("ExitShown", &UIMainMenu::ExitShown);
    t.Op("OnPlayClick", &UIMainMenu::OnPlayClick);
    t.Op("OnMoreGamesClick", &UIMainMenu::OnMoreGamesClick);
    t.Op("OnExitClick", &UIMainMenu::OnExitClick);
    t.Op("OnYesClick", &UIMainMenu::OnYesClick);
    t.Op("OnNoClick", &UIMainMenu::OnNoClick);
}
