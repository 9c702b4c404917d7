// Keyboard and gamepad focus: the nearest button in a direction, reading order, the topmost
// scope, and which key press a newly shown panel ignores.
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/World.h"
#include "engine/platform/Input.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace {

TEST(FocusNearest, MovesAlongRowsAndColumns) {
    // A 3 x 2 grid of 100 x 100 buttons, 20 apart, y up: index = row * 3 + column, top row first.
    std::vector<Rect> grid;
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 3; ++col)
            grid.push_back({col * 120.f, (1 - row) * 120.f, 100.f, 100.f});
    struct Case {
        int from;
        FocusDirection dir;
        int to;  // -1: nowhere to go
    };
    const Case cases[] = {
        {0, FocusDirection::Right, 1},  {1, FocusDirection::Right, 2},
        {2, FocusDirection::Right, -1}, {2, FocusDirection::Left, 1},
        {0, FocusDirection::Left, -1},  {0, FocusDirection::Down, 3},
        {4, FocusDirection::Up, 1},     {5, FocusDirection::Up, 2},
        {3, FocusDirection::Down, -1},  {1, FocusDirection::Down, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " " << static_cast<int>(c.dir));
        std::vector<Rect> others;
        std::vector<int> index;
        for (int i = 0; i < static_cast<int>(grid.size()); ++i)
            if (i != c.from) {
                others.push_back(grid[static_cast<size_t>(i)]);
                index.push_back(i);
            }
        int got = FocusNavigator::Nearest(grid[static_cast<size_t>(c.from)], others, c.dir);
        EXPECT_EQ(got < 0 ? -1 : index[static_cast<size_t>(got)], c.to);
    }
}

// A wide button above two narrow ones: Down from it goes to the nearer of the two, and Up from
// the far one still reaches it.
TEST(FocusNearest, PrefersTheLeastMisalignedButton) {
    Rect wide{0, 200, 400, 80};
    std::vector<Rect> below = {{0, 100, 190, 60}, {210, 100, 190, 60}};
    EXPECT_EQ(FocusNavigator::Nearest({250, 200, 100, 80}, below, FocusDirection::Down), 1);
    EXPECT_EQ(FocusNavigator::Nearest(below[1], {wide}, FocusDirection::Up), 0);
}

// Two buttons side by side with a small one centred below them (a dialog's yes, no and policy):
// Left from "no" is "yes" on the same row, even though the small one below is nearer.
TEST(FocusNearest, TheSameRowComesBeforeANearerButtonOffIt) {
    Rect no{660, 100, 260, 76};
    std::vector<Rect> others = {{360, 100, 260, 76}, {520, 47, 240, 34}};
    EXPECT_EQ(FocusNavigator::Nearest(no, others, FocusDirection::Left), 0);
    EXPECT_EQ(FocusNavigator::Nearest(others[0], {others[1]}, FocusDirection::Down), 0);
}

constexpr const char* kMenu = R"({"objects": [
  {"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"},
     {"type": "FocusNavigator"}], "children": [
    {"name": "Menu", "components": [{"type": "RectTransform", "anchorMin": [0, 0],
        "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        {"type": "FocusScope", "cancelButton": {"ref": "Canvas/Menu/Quit"}}], "children": [
      {"name": "Quit", "components": [{"type": "RectTransform", "anchoredPosition": [500, 300],
          "sizeDelta": [100, 50]}, {"type": "Button", "onClick": [{"target": {"ref": "Canvas/Confirm"},
          "component": "GameObject", "method": "SetActive", "argument": true}]}]},
      {"name": "Play", "components": [{"type": "RectTransform", "anchoredPosition": [0, 100],
          "sizeDelta": [300, 80]}, {"type": "Button"}]},
      {"name": "Shop", "components": [{"type": "RectTransform", "anchoredPosition": [-80, 0],
          "sizeDelta": [140, 60]}, {"type": "Button"}]},
      {"name": "Cars", "components": [{"type": "RectTransform", "anchoredPosition": [80, 0],
          "sizeDelta": [140, 60]}, {"type": "Button", "interactable": false}]}]},
    {"name": "Confirm", "active": false, "components": [{"type": "RectTransform",
        "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        {"type": "FocusScope", "cancelButton": {"ref": "Canvas/Confirm/No"}}], "children": [
      {"name": "Yes", "components": [{"type": "RectTransform", "anchoredPosition": [-100, 0],
          "sizeDelta": [120, 60]}, {"type": "Button"}]},
      {"name": "No", "components": [{"type": "RectTransform", "anchoredPosition": [100, 0],
          "sizeDelta": [120, 60]}, {"type": "Button", "onClick": [{"target":
          {"ref": "Canvas/Confirm"}, "component": "GameObject", "method": "SetActive",
          "argument": false}]}]}]}]}
]})";

class Focus : public ::testing::Test {
  protected:
    void SetUp() override {
        Input::Reset();
        scene = world.CreateScene("Menu");
        ASSERT_TRUE(SceneLoader::LoadText(kMenu, "menu.scene.json", *scene).ok);
        nav = FindObjectOfType<FocusNavigator>();
        world.Frame(1.f / 60);
    }
    void TearDown() override { Input::Reset(); }
    void Tap(KeyCode key) {
        Input::SetKey(key, true);
        world.Frame(1.f / 60);
        Input::SetKey(key, false);
        world.Frame(1.f / 60);
    }
    GameObject* Named(const std::string& name) {
        for (auto& go : world.objects())
            if (go->name == name && !go->isDestroyed()) return go.get();
        return nullptr;
    }
    std::vector<std::string> Names() {
        std::vector<std::string> out;
        for (Button* b : nav->Candidates()) out.push_back(b->gameObject()->name);
        return out;
    }
    World world;
    Scene* scene = nullptr;
    FocusNavigator* nav = nullptr;
};

TEST_F(Focus, ReadingOrderSkipsWhatCannotBePressed) {
    EXPECT_EQ(Names(), (std::vector<std::string>{"Quit", "Play", "Shop"}));
    EXPECT_EQ(nav->SelectedName(), "Quit");
    Tap(KeyCode::Tab);
    EXPECT_EQ(nav->SelectedName(), "Play");
    Tap(KeyCode::DownArrow);
    EXPECT_EQ(nav->SelectedName(), "Shop");
    // Cars, right beside it, cannot be pressed; Play lies more up than right, Quit more right.
    Tap(KeyCode::RightArrow);
    EXPECT_EQ(nav->SelectedName(), "Quit");
    Tap(KeyCode::LeftArrow);
    EXPECT_EQ(nav->SelectedName(), "Play");
    Tap(KeyCode::UpArrow);  // nothing above
    EXPECT_EQ(nav->SelectedName(), "Play");
}

// Escape presses the menu's back button, which shows the confirmation; the same press does not
// also press the confirmation's back button. The next one does, and focus returns to the menu.
TEST_F(Focus, ANewlyShownPanelIgnoresThePressThatOpenedIt) {
    Tap(KeyCode::Escape);
    GameObject* confirm = nav->CurrentScope()->gameObject();
    EXPECT_EQ(confirm->name, "Confirm");
    EXPECT_EQ(nav->SelectedName(), "Yes");
    Tap(KeyCode::RightArrow);
    EXPECT_EQ(nav->SelectedName(), "No");
    Tap(KeyCode::Escape);
    EXPECT_FALSE(confirm->activeSelf());
    EXPECT_EQ(nav->CurrentScope()->gameObject()->name, "Menu");
    EXPECT_EQ(nav->SelectedName(), "Quit");
    // Return presses the focused button.
    Tap(KeyCode::Return);
    EXPECT_TRUE(confirm->activeSelf());
}

// A panel shown over the menu and closed again gives the menu back the focus it had, not its
// first button; the panel itself starts afresh each time it is shown.
TEST_F(Focus, APanelClosedGivesTheFocusBackWhereItWas) {
    Tap(KeyCode::Tab);
    Tap(KeyCode::DownArrow);
    ASSERT_EQ(nav->SelectedName(), "Shop");
    GameObject* confirm = Named("Confirm");
    for (int shown = 0; shown < 2; ++shown) {
        SCOPED_TRACE(shown);
        confirm->SetActive(true);
        world.Frame(1.f / 60);
        EXPECT_EQ(nav->SelectedName(), "Yes");
        Tap(KeyCode::RightArrow);
        Tap(KeyCode::Escape);
        EXPECT_FALSE(confirm->activeSelf());
        EXPECT_EQ(nav->SelectedName(), "Shop");
    }
}

// When the focused button goes, the focus stays near it: on the button that takes its place (a
// fit button where the buy button was), else the nearest one, not the first in reading order.
TEST_F(Focus, WhenTheFocusedButtonGoesTheNearestTakesOver) {
    Tap(KeyCode::Tab);
    Tap(KeyCode::DownArrow);
    ASSERT_EQ(nav->SelectedName(), "Shop");
    GameObject* cars = Named("Cars");
    cars->GetComponent<RectTransform>()->anchoredPosition = {-80, 0};  // where Shop is
    cars->GetComponent<Button>()->interactable = true;
    Named("Shop")->SetActive(false);
    world.Frame(1.f / 60);
    EXPECT_EQ(nav->SelectedName(), "Cars");
    cars->SetActive(false);
    world.Frame(1.f / 60);
    EXPECT_EQ(nav->SelectedName(), "Play") << "nearer than Quit, which reads first";
}

// The pointer moving onto a pressable button takes the focus there, and the keys go on from it;
// a pointer at rest, over nothing or over a button that cannot be pressed leaves the focus be.
// Window pixels, y up, with the canvas at 1280 x 720 units.
TEST_F(Focus, ThePointerMovingOntoAButtonTakesTheFocus) {
    struct Step {
        float x, y;                  // where the pointer is this frame
        std::optional<KeyCode> key;  // tapped after the move
        const char* focus;           // the focus after the frame
    } steps[] = {
        {560, 360, std::nullopt, "Quit"},        // first sight of the pointer (over Shop): no move
        {640, 460, std::nullopt, "Play"},        // onto Play
        {640, 460, KeyCode::DownArrow, "Shop"},  // the keys go on from Play
        {640, 460, std::nullopt, "Shop"},        // resting over Play takes nothing back
        {720, 360, std::nullopt, "Shop"},        // onto Cars, which cannot be pressed
        {100, 100, std::nullopt, "Shop"},        // onto nothing
        {650, 470, std::nullopt, "Play"},        // back onto Play
        {1140, 660, std::nullopt, "Quit"},       // onto Quit
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << s.x << ", " << s.y);
        Input::SetMousePosition(s.x, s.y);
        if (s.key)
            Tap(*s.key);
        else
            world.Frame(1.f / 60);
        EXPECT_EQ(nav->SelectedName(), s.focus);
    }
}

// On a scaled canvas the pointer's pixels are turned into canvas units, and of two buttons one on
// the other the one drawn on top takes the focus.
TEST_F(Focus, ThePointerFindsButtonsOnAScaledCanvasTopmostFirst) {
    auto* scaler = Named("Canvas")->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {640, 360};  // two pixels a unit in the 1280 x 720 window
    GameObject* badge = world.CreateGameObject("Badge");
    badge->transform()->SetParent(Named("Play")->transform(), false);
    badge->AddComponent<RectTransform>()->sizeDelta = {40, 40};
    badge->AddComponent<Button>();
    FocusScope* menu = Named("Menu")->GetComponent<FocusScope>();
    // Play spans 170-470 x 240-320 units, so 340-940 x 480-640 pixels; the badge sits at its
    // centre, 300-340 x 260-300 units.
    struct Case {
        float x, y;
        const char* button;  // "" for none
    } cases[] = {{400, 500, "Play"}, {640, 560, "Badge"}, {640, 460, ""}, {1100, 590, ""}};
    for (const Case& c : cases) {
        Button* b = FocusNavigator::ButtonAt(*menu, c.x, c.y);
        EXPECT_EQ(b ? b->gameObject()->name : "", c.button) << c.x << ", " << c.y;
    }
    Input::SetMousePosition(400, 500);
    world.Frame(1.f / 60);
    Input::SetMousePosition(640, 560);
    world.Frame(1.f / 60);
    EXPECT_EQ(nav->SelectedName(), "Badge");
}

// A second canvas with its own navigator (a list shown over the menu): only the navigator of the
// canvas in front acts, so one press presses one button once, and the menu's focus comes back
// where it was when the list goes.
TEST_F(Focus, OnlyTheCanvasInFrontActs) {
    constexpr const char* kList = R"({"objects": [
      {"name": "List", "active": false, "components": [{"type": "RectTransform"},
          {"type": "Canvas", "sortingOrder": 5}, {"type": "FocusNavigator"}], "children": [
        {"name": "Panel", "components": [{"type": "RectTransform", "anchorMin": [0, 0],
            "anchorMax": [1, 1], "sizeDelta": [0, 0]}, {"type": "FocusScope"}], "children": [
          {"name": "Count", "components": [{"type": "RectTransform", "sizeDelta": [100, 50]},
              {"type": "Button", "onClick": [{"target": {"ref": "Tally"}, "component":
              "GameObject", "method": "SetActive", "argument": true}]}]},
          {"name": "Close", "components": [{"type": "RectTransform", "anchoredPosition": [0, -100],
              "sizeDelta": [100, 50]}, {"type": "Button", "onClick": [{"target": {"ref": "List"},
              "component": "GameObject", "method": "SetActive", "argument": false}]}]}]}]},
      {"name": "Tally", "active": false}
    ]})";
    ASSERT_TRUE(SceneLoader::LoadText(kList, "list.scene.json", *scene).ok);
    Tap(KeyCode::Tab);
    ASSERT_EQ(nav->SelectedName(), "Play");
    GameObject* list = Named("List");
    ASSERT_NE(list, nullptr);
    list->SetActive(true);
    world.Frame(1.f / 60);
    auto* listNav = list->GetComponent<FocusNavigator>();
    EXPECT_EQ(nav->SelectedName(), "") << "no frame on the menu behind";
    EXPECT_EQ(listNav->SelectedName(), "Count");
    Tap(KeyCode::DownArrow);
    EXPECT_EQ(listNav->SelectedName(), "Close");
    Tap(KeyCode::Return);
    EXPECT_FALSE(list->activeSelf());
    EXPECT_FALSE(Named("Confirm")->activeSelf()) << "the press did not reach the menu";
    world.Frame(1.f / 60);
    EXPECT_EQ(nav->SelectedName(), "Play");
}

// Two panels of one level object, each on a canvas of its own with its navigator (instruction
// panels placed along a track): only the one drawn in front holds a focus, and when it goes the
// other takes the keys from the next frame on.
TEST_F(Focus, CanvasesUnderOneObjectEachKeepToTheirOwn) {
    constexpr const char* kLevel = R"({"objects": [
      {"name": "Level", "children": [
        {"name": "First", "components": [{"type": "RectTransform"}, {"type": "Canvas",
            "sortingOrder": 6}, {"type": "FocusNavigator"}], "children": [
          {"name": "Panel", "components": [{"type": "RectTransform"}, {"type": "FocusScope"}],
           "children": [{"name": "OK", "components": [{"type": "RectTransform",
              "sizeDelta": [100, 50]}, {"type": "Button"}]}]}]},
        {"name": "Second", "components": [{"type": "RectTransform"}, {"type": "Canvas",
            "sortingOrder": 7}, {"type": "FocusNavigator"}], "children": [
          {"name": "Panel", "components": [{"type": "RectTransform"}, {"type": "FocusScope"}],
           "children": [{"name": "GotIt", "components": [{"type": "RectTransform",
              "sizeDelta": [100, 50]}, {"type": "Button", "onClick": [{"target": {"ref":
              "Level/Second"}, "component": "GameObject", "method": "SetActive",
              "argument": false}]}]}]}]}]}
    ]})";
    ASSERT_TRUE(SceneLoader::LoadText(kLevel, "level.scene.json", *scene).ok);
    world.Frame(1.f / 60);
    auto* first = Named("First")->GetComponent<FocusNavigator>();
    auto* second = Named("Second")->GetComponent<FocusNavigator>();
    EXPECT_EQ(first->SelectedName(), "");
    EXPECT_EQ(second->SelectedName(), "GotIt");
    EXPECT_EQ(nav->SelectedName(), "") << "the menu behind both";
    Tap(KeyCode::Return);
    EXPECT_FALSE(Named("Second")->activeSelf());
    EXPECT_EQ(first->SelectedName(), "OK");
}

// An instruction panel that stops the race, tapped anywhere to go on (the panel is a button
// itself), with its own buttons: the keys move among those only, and the throttle held since
// before it came up (Up) leaves the focus where it starts until it is pushed again.
TEST_F(Focus, APanelThatIsAButtonAndAKeyHeldSinceBeforeIt) {
    constexpr const char* kInstruction = R"({"objects": [
      {"name": "Instruction", "active": false, "components": [{"type": "RectTransform"},
          {"type": "Canvas", "sortingOrder": 5}, {"type": "FocusNavigator"}], "children": [
        {"name": "Panel", "components": [{"type": "RectTransform", "anchorMin": [0, 0],
            "anchorMax": [1, 1], "sizeDelta": [0, 0]}, {"type": "Button"},
            {"type": "FocusScope", "firstSelected": {"ref": "Instruction/Panel/OK"}}], "children": [
          {"name": "Help", "components": [{"type": "RectTransform", "anchoredPosition": [0, 0],
              "sizeDelta": [200, 60]}, {"type": "Button"}]},
          {"name": "OK", "components": [{"type": "RectTransform", "anchoredPosition": [0, -100],
              "sizeDelta": [200, 60]}, {"type": "Button"}]},
          {"name": "Later", "components": [{"type": "RectTransform",
              "anchoredPosition": [0, -200], "sizeDelta": [200, 60]}, {"type": "Button"}]}]}]}
    ]})";
    ASSERT_TRUE(SceneLoader::LoadText(kInstruction, "instruction.scene.json", *scene).ok);
    GameObject* instruction = Named("Instruction");
    auto* keys = instruction->GetComponent<FocusNavigator>();
    Input::SetKey(KeyCode::UpArrow, true);
    world.Frame(1.f / 60);
    instruction->SetActive(true);
    for (int i = 0; i < 60; ++i) world.Frame(1.f / 60);
    std::vector<std::string> names;
    for (Button* b : keys->Candidates()) names.push_back(b->gameObject()->name);
    EXPECT_EQ(names, (std::vector<std::string>{"Help", "OK", "Later"}));
    EXPECT_EQ(keys->SelectedName(), "OK") << "a second of the held throttle moved nothing";
    Input::SetKey(KeyCode::UpArrow, false);
    Tap(KeyCode::DownArrow);
    EXPECT_EQ(keys->SelectedName(), "Later");
    Tap(KeyCode::UpArrow);
    EXPECT_EQ(keys->SelectedName(), "OK");
}

// A panel whose first button is revealed later (a pop-up's next button once its count-up ends):
// until then nothing has the focus and Return presses nothing, not the first button in reading
// order; once it shows it takes the focus.
TEST_F(Focus, AFirstButtonNotShownYetIsWaitedFor) {
    constexpr const char* kPopup = R"({"objects": [
      {"name": "Popup", "components": [{"type": "RectTransform"}, {"type": "Canvas",
          "sortingOrder": 5}, {"type": "FocusNavigator"}], "children": [
        {"name": "Panel", "components": [{"type": "RectTransform"},
            {"type": "FocusScope", "firstSelected": {"ref": "Popup/Panel/Next"}}], "children": [
          {"name": "Menu", "components": [{"type": "RectTransform", "anchoredPosition": [-200, 0],
              "sizeDelta": [150, 60]}, {"type": "Button", "onClick": [{"target": {"ref": "Left"},
              "component": "GameObject", "method": "SetActive", "argument": true}]}]},
          {"name": "Next", "active": false, "components": [{"type": "RectTransform",
              "anchoredPosition": [200, 0], "sizeDelta": [150, 60]}, {"type": "Button"}]}]}]},
      {"name": "Left", "active": false}
    ]})";
    ASSERT_TRUE(SceneLoader::LoadText(kPopup, "popup.scene.json", *scene).ok);
    world.Frame(1.f / 60);
    auto* keys = Named("Popup")->GetComponent<FocusNavigator>();
    EXPECT_EQ(keys->SelectedName(), "");
    Tap(KeyCode::Return);
    EXPECT_FALSE(Named("Left")->activeSelf()) << "Return pressed nothing while NEXT was hidden";
    Named("Next")->SetActive(true);
    world.Frame(1.f / 60);
    EXPECT_EQ(keys->SelectedName(), "Next");

    Named("Next")->SetActive(false);  // hidden again: the focus goes to the nearest, and stays
    world.Frame(1.f / 60);
    EXPECT_EQ(keys->SelectedName(), "Menu");
}

}  // namespace
