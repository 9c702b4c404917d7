// Every label of every menu fits its box, and every button's label stays inside the button, at
// the window sizes players use, measured with the font the window draws with.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apps/desktop/Font.h"
#include "engine/core/World.h"
#include "engine/platform/Debug.h"
#include "engine/scene/BuildList.h"
#include "engine/scene/Content.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/Prefs.h"
#include "engine/store/Store.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/menus/LocalAchievements.h"
#include "game/menus/UILevelSelection.h"

namespace {

using namespace engine;

struct Size {
    int w, h;
};

// Pixels per canvas unit of the canvas the object is drawn on.
float ScaleOf(const GameObject& go, Vector2 window) {
    Transform* top = go.transform();
    while (top->parent()) top = top->parent();
    // The root canvas may sit below a plain object (the achievements' holder).
    for (Transform* t = go.transform(); t; t = t->parent())
        if (auto* s = t->gameObject()->GetComponent<CanvasScaler>()) return s->ScaleFor(window);
    return 1.f;
}

Rect Pixels(const RectTransform& rt, float scale, Vector2 window) {
    Rect r = rt.WorldRect({window.x / scale, window.y / scale});
    return {r.x * scale, r.y * scale, r.width * scale, r.height * scale};
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    size_t start = 0;
    while (true) {
        size_t nl = text.find('\n', start);
        out.push_back(text.substr(start, nl == std::string::npos ? std::string::npos : nl - start));
        if (nl == std::string::npos) return out;
        start = nl + 1;
    }
}

class TextFit : public ::testing::Test {
  protected:
    void SetUp() override {
        Debug::SetEcho(false);
        Content::SetRoot(DIRTBIKE_CONTENT_DIR);
        BuildList::Load(DIRTBIKE_CONTENT_DIR);
        Prefs::Use(Store::OpenInMemory());
        std::string error;
        std::string path = desktop::Font::FindSystemFont();
        if (path.empty() || !font.Load(path, 48.f, error)) GTEST_SKIP() << "no font: " << error;
    }
    void TearDown() override {
        Prefabs::ClearCache();
        RectTransform::rootSize = {1280.f, 720.f};
    }

    // Every problem on the screen as it stands, for a window of `size`.
    std::vector<std::string> Problems(Size size) {
        Vector2 window{static_cast<float>(size.w), static_cast<float>(size.h)};
        RectTransform::rootSize = window;
        std::vector<std::string> out;
        for (Text* t : FindObjectsOfType<Text>()) {
            auto* rt = t->GetComponent<RectTransform>();
            std::string plain = StripMarkup(t->text);
            if (!rt || !t->enabled() || plain.empty()) continue;
            float scale = ScaleOf(*t->gameObject(), window);
            Rect box = Pixels(*rt, scale, window);
            float px = static_cast<float>(t->fontSize) * scale;
            std::vector<std::string> lines = Lines(plain);
            float widest = 0;
            for (const std::string& l : lines) widest = std::max(widest, font.Width(l, px));
            float tall = px * 1.15f * static_cast<float>(lines.size());
            std::string where = t->gameObject()->Path() + " \"" + plain + "\"";
            if (widest > box.width + 0.5f || tall > box.height + 0.5f)
                out.push_back(where + " needs " + std::to_string(widest) + " x " +
                              std::to_string(tall) + " px in " + std::to_string(box.width) + " x " +
                              std::to_string(box.height));
            // A label of a button stays on the button.
            for (Transform* up = t->transform(); up; up = up->parent()) {
                auto* b = up->gameObject()->GetComponent<Button>();
                auto* brt = up->gameObject()->GetComponent<RectTransform>();
                if (!b || !brt) continue;
                Rect face = Pixels(*brt, scale, window);
                float cx = box.x + box.width / 2, cy = box.y + box.height / 2;
                if (cx - widest / 2 < face.x - 0.5f ||
                    cx + widest / 2 > face.x + face.width + 0.5f || cy - tall / 2 < face.y - 0.5f ||
                    cy + tall / 2 > face.y + face.height + 0.5f)
                    out.push_back(where + " runs outside its button " + up->gameObject()->Path());
                break;
            }
        }
        return out;
    }

    desktop::Font font;
    World world;
};

// From a small window to a large one, wide and less wide.
const Size kSizes[] = {{1280, 720}, {960, 540}, {1920, 1080}, {1600, 900}, {1024, 768}};

TEST_F(TextFit, EveryMenuAtEveryWindowSize) {
    const auto& sizes = kSizes;
    for (const char* scene :
         {"Consent", "MainMenu", "UIMainMenu", "UILevelSelection", "Garage", "GameOver"}) {
        SCOPED_TRACE(scene);
        SceneManager::LoadScene(scene);
        SceneManager::ProcessPendingLoads();
        world.Frame(1.f / 60);
        // The panels that open later are checked too: the quit confirmation, the consent
        // question, the achievements list.
        GameObject* canvas = GameObject::Find("Canvas");
        ASSERT_NE(canvas, nullptr);
        for (const char* panel :
             {"exitPanel", "TermsPanel", "loadingScreen", "Loading", "PrivacyButton",
              "Screen/videoNotAvailable", "Complete", "Fail", "FailChase"})
            if (Transform* t = canvas->transform()->Find(panel)) t->gameObject()->SetActive(true);
        // The list, and the notification with the longest name.
        if (LocalAchievements* a = LocalAchievements::instance.get()) {
            a->OnAchievementButtonClicked();
            a->achievementNotification->SetActive(true);
            a->achievementText->text = "King of the Canyon";
        }
        world.Frame(1.f / 60);
        int texts = static_cast<int>(FindObjectsOfType<Text>().size());
        EXPECT_GT(texts, 10);
        for (const Size& s : sizes) {
            SCOPED_TRACE(testing::Message() << s.w << "x" << s.h);
            EXPECT_EQ(Problems(s), std::vector<std::string>{});
        }
        // Level selection with its page closed shows each region's tagline instead.
        if (auto* levels = FindObjectOfType<UILevelSelection>()) {
            levels->OnBackClick();
            for (const Size& s : sizes) EXPECT_EQ(Problems(s), std::vector<std::string>{});
        }
    }
}

// The measure itself: a label too long for its button is found.
TEST_F(TextFit, ALongLabelIsCaught) {
    SceneManager::LoadScene("MainMenu");
    SceneManager::ProcessPendingLoads();
    world.Frame(1.f / 60);
    GameObject::Find("Canvas/gamePanel/Garage")->GetComponent<Text>()->text =
        "THE GARAGE WITH EVERY BIKE";
    auto problems = Problems({1280, 720});
    ASSERT_FALSE(problems.empty());
    EXPECT_NE(problems[0].find("Canvas/gamePanel/Garage"), std::string::npos);
}

}  // namespace

namespace {

// The race's own screens, every panel open at once, with the longest texts they show.
TEST_F(TextFit, EveryRaceScreenAtEveryWindowSize) {
    world.SetActiveScene(world.CreateScene("Race", 5));
    GameObject* screens = Prefabs::Instantiate("RaceScreens");
    ASSERT_NE(screens, nullptr);
    for (Transform* panel : screens->transform()->children()) panel->gameObject()->SetActive(true);
    world.Frame(1.f / 60);
    auto Set = [&](const char* path, const char* text) {
        Transform* t = screens->transform()->Find(path);
        ASSERT_NE(t, nullptr) << path;
        t->gameObject()->GetComponent<Text>()->text = text;
    };
    Set("Failed/Reason", "Racing cars made successful escapes");
    Set("DoubleReward/Offer", "you earned 12800 coins. watch video ad to double it.");
    Set("Completed/Time", "59:59:999");
    Set("Completed/Coins", "12800");
    Set("Completed/Score", "12800");
    for (const Size& s : kSizes) {
        SCOPED_TRACE(testing::Message() << s.w << "x" << s.h);
        EXPECT_EQ(Problems(s), std::vector<std::string>{});
    }
}

// Every canvas of every scene grows and shrinks with the window from the same 1280 x 720 design,
// so no screen is cut off in a small window or tiny in a large one.
TEST_F(TextFit, EveryCanvasScalesWithTheWindow) {
    std::vector<std::string> scenes = BuildList::Names();
    scenes.push_back("TestTrack");
    for (const std::string& scene : scenes) {
        SCOPED_TRACE(scene);
        SceneManager::LoadScene(scene);
        SceneManager::ProcessPendingLoads();
        world.Frame(1.f / 60);
        int canvases = 0;
        for (Canvas* c : FindObjectsOfType<Canvas>(true)) {
            if (!c->isRootCanvas()) continue;
            ++canvases;
            auto* s = c->GetComponent<CanvasScaler>();
            ASSERT_TRUE(s && s->uiScaleMode == CanvasScaler::ScaleMode::ScaleWithScreenSize)
                << c->gameObject()->Path() << " keeps its size in every window";
            EXPECT_NEAR(s->ScaleFor({960, 540}), 0.75f, 1e-4f) << c->gameObject()->Path();
        }
        EXPECT_GT(canvases, 0);
    }
}

}  // namespace
