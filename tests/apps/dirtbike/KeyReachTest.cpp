// Every panel of every scene that takes the keyboard and gamepad (a focus scope) can be reached
// by them: a navigator sits on its canvas (a scope without one shows a focus nobody moves and
// ignores Return), and the buttons it names to start on and to go back with are its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/platform/Debug.h"
#include "engine/scene/BuildList.h"
#include "engine/scene/Content.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/Prefs.h"
#include "engine/store/Store.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/FocusScope.h"

using namespace engine;

namespace {

bool Inside(const Transform* t, const Transform* scope) {
    for (; t; t = t->parent())
        if (t == scope) return true;
    return false;
}

// What is wrong with the scopes of the loaded scenes, one line each.
std::vector<std::string> Unreachable() {
    std::vector<std::string> out;
    std::vector<const GameObject*> looked;  // the canvases with a navigator
    for (FocusNavigator* n : FindObjectsOfType<FocusNavigator>(true))
        looked.push_back(FocusNavigator::CanvasOf(*n->gameObject()));
    for (FocusScope* s : FindObjectsOfType<FocusScope>(true)) {
        std::string where = s->gameObject()->Path();
        const GameObject* canvas = FocusNavigator::CanvasOf(*s->gameObject());
        if (!canvas || std::find(looked.begin(), looked.end(), canvas) == looked.end())
            out.push_back(where + ": no FocusNavigator on its canvas");
        for (Button* b : {s->firstSelected.get(), s->cancelButton.get()})
            if (b && !Inside(b->transform(), s->transform()))
                out.push_back(where + ": names " + b->gameObject()->Path() + ", not its own");
    }
    return out;
}

TEST(KeyReach, EveryFocusScopeOfEverySceneHasANavigatorAndItsOwnButtons) {
    Debug::SetEcho(false);
    Content::SetRoot(DIRTBIKE_CONTENT_DIR);
    BuildList::Load(DIRTBIKE_CONTENT_DIR);
    Prefs::Use(Store::OpenInMemory());
    World world;
    std::vector<std::string> scenes = BuildList::Names();
    scenes.push_back("TestTrack");
    size_t scopes = 0;
    for (const std::string& scene : scenes) {
        SCOPED_TRACE(scene);
        SceneManager::LoadScene(scene);
        SceneManager::ProcessPendingLoads();
        world.Frame(1.f / 60);
        EXPECT_EQ(Unreachable(), std::vector<std::string>{});
        scopes += FindObjectsOfType<FocusScope>(true).size();
    }
    EXPECT_GT(scopes, 20u) << "the menus', the race's and the result scenes' panels";
    Prefabs::ClearCache();
}

// The check itself: a scope on a canvas without a navigator is named.
TEST(KeyReach, AScopeWithoutANavigatorIsNamed) {
    World world;
    // A level's object with a panel on a canvas of its own, and a navigator beside it on another.
    GameObject* level = world.CreateGameObject("Level");
    GameObject* canvas = world.CreateGameObject("Canvas");
    GameObject* other = world.CreateGameObject("Other");
    GameObject* panel = world.CreateGameObject("Panel");
    canvas->transform()->SetParent(level->transform());
    other->transform()->SetParent(level->transform());
    panel->transform()->SetParent(canvas->transform());
    canvas->AddComponent<Canvas>();
    other->AddComponent<Canvas>();
    other->AddComponent<FocusNavigator>();
    panel->AddComponent<FocusScope>();
    EXPECT_EQ(Unreachable(),
              std::vector<std::string>{"Level/Canvas/Panel: no FocusNavigator on its canvas"});
    canvas->AddComponent<FocusNavigator>();
    EXPECT_EQ(Unreachable(), std::vector<std::string>{});
}

}  // namespace
