/*
 * Checks how UI controls pass events on to methods named in scene data and to listeners added in
 * code. SceneWith builds the JSON, the fixture loads it into a new scene, and the Receiver
 * component appends a line to the shared CallLog for each call, so the order and arguments of
 * calls can be compared as text. The slider and toggle tests at the end build their controls
 * directly in code and look at values, fill anchors and reported changes instead.
 */
#include <gtest/gtest.h>

#include "Receiver.h"
#include "engine/core/World.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

using namespace engine;

namespace {

// A scene with a receiver, a spare object and a button whose onClick is `bindings`.
std::string SceneWith(const std::string& bindings, const std::string& control = "Button",
                      const std::string& event = "onClick") {
    // The raw strings close and reopen around the inserted parts, so the defaults give {"type":
    // "Button", "onClick": [...]}. The bindings go in unquoted and must already be a JSON array.
    return R"({"objects": [
        {"name": "Menu", "components": [{"type": "Receiver"}]},
        {"name": "Spare"},
        {"name": "Play", "components": [{"type": ")" +
           control + R"(", ")" + event + R"(": )" + bindings + R"(}]}
    ]})";
}

class ButtonTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The log is shared by all tests, so lines left by an earlier one would break the exact
        // comparisons below.
        CallLog().clear();
        scene = world.CreateScene("S");
    }
    LoadResult Load(const std::string& text) {
        return SceneLoader::LoadText(text, "test.scene.json", *scene);
    }

    World world;
    // Borrowed from world, which is why nothing here deletes it.
    Scene* scene = nullptr;
};

}  // namespace

TEST_F(ButtonTest, BindingsRunWithTheirArgumentsThenCodeListeners) {
    // The last binding names no component, so its method is looked up on the target object itself.
    auto r = Load(SceneWith(R"([
        {"target": {"ref": "Menu"}, "component": "Receiver", "method": "Add", "argument": 3},
        {"target": {"ref": "Menu"}, "component": "Receiver", "method": "Say", "argument": "go"},
        {"target": {"ref": "Menu"}, "component": "Receiver", "method": "Adopt", "argument": {"ref": "Spare"}},
        {"target": {"ref": "Menu"}, "component": "Receiver", "method": "Flag", "argument": true},
        {"target": {"ref": "Menu"}, "component": "Receiver", "method": "Hit"},
        {"target": {"ref": "Spare"}, "method": "SetActive", "argument": false}
    ])"));
    // The first error is streamed only if there is one, since indexing an empty list would be
    // undefined behaviour.
    ASSERT_TRUE(r.ok) << (r.errors.empty() ? "" : r.errors[0].ToString());
    auto* button = GameObject::Find("Play")->GetComponent<Button>();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->onClick.GetPersistentEventCount(), 6);
    button->onClick.AddListener([] { CallLog().push_back("listener 1"); });
    button->onClick.AddListener([] { CallLog().push_back("listener 2"); });

    // Seven lines are expected from eight calls: five from the Receiver and two from the
    // listeners. SetActive on Spare logs nothing, so its effect is checked through Find, which
    // does not return inactive objects.
    EXPECT_TRUE(button->Press());
    EXPECT_EQ(CallLog(),
              (std::vector<std::string>{"Menu.Add 3", "Menu.Say go", "Menu.Adopt Spare",
                                        "Menu.Flag true", "Menu.Hit", "listener 1", "listener 2"}));
    EXPECT_FALSE(GameObject::Find("Spare")) << "the object binding deactivated it";

    // Removing listeners keeps the bindings from data.
    CallLog().clear();
    button->onClick.RemoveAllListeners();
    button->onClick.Invoke();
    // Five Receiver calls without the two listeners. Spare is inactive by now, yet Adopt still
    // runs with it, so the binding does not depend on Find seeing the object.
    EXPECT_EQ(CallLog().size(), 5u);
    EXPECT_EQ(CallLog().back(), "Menu.Hit");
}

TEST_F(ButtonTest, PressIsIgnoredUnlessInteractableEnabledAndActive) {
    ASSERT_TRUE(
        Load(
            SceneWith(R"([{"target": {"ref": "Menu"}, "component": "Receiver", "method": "Hit"}])"))
            .ok);
    GameObject* go = GameObject::Find("Play");
    auto* button = go->GetComponent<Button>();
    int clicks = 0;
    // Counts apart from CallLog, so that a blocked press is shown to stop both the data binding
    // and the code listener.
    button->onClick.AddListener([&] { ++clicks; });

    // The first row is the control with everything on; each other row turns off a single
    // condition, so a failure points at that condition.
    struct Case {
        bool interactable, enabled, active, clicks;
    } cases[] = {
        {true, true, true, true},
        {false, true, true, false},
        {true, false, true, false},
        {true, true, false, false},
    };
    for (const auto& c : cases) {
        CallLog().clear();
        clicks = 0;
        button->interactable = c.interactable;
        button->SetEnabled(c.enabled);
        go->SetActive(c.active);
        EXPECT_EQ(button->Press(), c.clicks);
        EXPECT_EQ(clicks, c.clicks ? 1 : 0);
        EXPECT_EQ(CallLog().size(), c.clicks ? 1u : 0u);
        // Puts the object and button back so the next row starts from an active, enabled state;
        // interactable needs no reset because each row assigns it before pressing.
        go->SetActive(true);
        button->SetEnabled(true);
    }
}

TEST_F(ButtonTest, BadBindingsAreLoadErrorsNamingTheField) {
    // Each binding has a single fault, and the error is a fragment to be found in the message. The
    // misspelled "Reciever" and "methd" are deliberate input: spelled correctly, those bindings
    // would load and the test would fail.
    struct Case {
        const char* binding;
        const char* error;
    } cases[] = {
        {R"({"target": {"ref": "Menu"}, "component": "Receiver", "method": "Hop"})",
         "has no operation \"Hop\""},
        {R"({"target": {"ref": "Menu"}, "component": "Reciever", "method": "Hit"})",
         "unknown component type \"Reciever\""},
        {R"({"target": {"ref": "Spare"}, "component": "Receiver", "method": "Hit"})",
         "Spare has no Receiver"},
        {R"({"target": {"ref": "Nowhere"}, "component": "Receiver", "method": "Hit"})", "target:"},
        {R"({"component": "Receiver", "method": "Hit"})", "needs a \"target\""},
        {R"({"target": {"ref": "Menu"}, "component": "Receiver", "method": "Add", "argument": "three"})",
         "expected an integer"},
        {R"({"target": {"ref": "Menu"}, "component": "Receiver", "method": "Add"})",
         "needs an argument"},
        {R"({"target": {"ref": "Menu"}, "component": "Receiver", "method": "Hit", "argument": 1})",
         "takes no argument"},
        {R"({"target": {"ref": "Menu"}, "component": "Receiver", "method": "Two", "argument": 1})",
         "at most one"},
        {R"({"target": {"ref": "Menu"}, "component": "Receiver", "methd": "Hit"})",
         "unknown field \"methd\""},
    };
    for (const auto& c : cases) {
        auto r = Load(SceneWith(std::string("[") + c.binding + "]"));
        ASSERT_FALSE(r.ok) << c.binding;
        ASSERT_FALSE(r.errors.empty());
        // The field is the component type and event name whichever part of the binding is at
        // fault; the message carries the detail.
        EXPECT_EQ(r.errors[0].field, "Button.onClick") << c.binding;
        EXPECT_NE(r.errors[0].message.find(c.error), std::string::npos)
            << c.binding << " -> " << r.errors[0].message;
    }
}

TEST_F(ButtonTest, CopiesBindToTheirOwnTargetsAndDropCodeListeners) {
    auto r = Load(R"({"objects": [
        {"name": "Card", "children": [
            {"name": "Counter", "components": [{"type": "Receiver"}]},
            {"name": "Buy", "components": [{"type": "Button", "onClick": [
                {"target": {"ref": "Card/Counter"}, "component": "Receiver", "method": "Hit"}]}]}
        ]}
    ]})");
    ASSERT_TRUE(r.ok);
    GameObject* card = GameObject::Find("Card");
    // Added to the original before copying. If copies took code listeners along, pressing the copy
    // would log a second line.
    card->transform()->Find("Buy")->gameObject()->GetComponent<Button>()->onClick.AddListener(
        [] { CallLog().push_back("original listener"); });
    GameObject* copy = Instantiate(*card);
    copy->name = "Copy";
    // Both counters would otherwise log "Counter.Hit". With the rename, the single line
    // "CopyCounter.Hit" proves that the copied binding points at the copy's own child and not at
    // the original's.
    copy->transform()->Find("Counter")->gameObject()->name = "CopyCounter";
    copy->transform()->Find("Buy")->gameObject()->GetComponent<Button>()->Press();
    EXPECT_EQ(CallLog(), (std::vector<std::string>{"CopyCounter.Hit"}));
}

TEST_F(ButtonTest, ValueEventsHandTheirValueToBindingsWithoutArgument) {
    // The first binding leaves out its argument and so receives the slider's value; the second
    // keeps its fixed 9 whatever the slider says.
    auto r = Load(SceneWith(R"([
        {"target": {"ref": "Menu"}, "component": "Receiver", "method": "Scale"},
        {"target": {"ref": "Menu"}, "component": "Receiver", "method": "Scale", "argument": 9}
    ])",
                            "Slider", "onValueChanged"));
    ASSERT_TRUE(r.ok) << (r.errors.empty() ? "" : r.errors[0].ToString());
    auto* slider = GameObject::Find("Play")->GetComponent<Slider>();
    std::vector<float> heard;
    slider->onValueChanged.AddListener([&](float v) { heard.push_back(v); });
    slider->SetValue(0.25f);
    EXPECT_EQ(CallLog(), (std::vector<std::string>{"Menu.Scale 0.250000", "Menu.Scale 9.000000"}));
    // Exact comparison works because 0.25 has an exact float representation.
    EXPECT_EQ(heard, (std::vector<float>{0.25f}));
    slider->SetValue(0.25f);
    EXPECT_EQ(heard.size(), 1u) << "no event when the value does not move";
}

TEST(Slider, ClampsToItsRangeAndRoundsWholeNumbers) {
    World world;
    world.CreateScene("S");
    auto* s = GameObject::Create("S")->AddComponent<Slider>();
    // Normalized is (value - min) / (max - min) after clamping and rounding: 14.6 in 10..20 with
    // whole numbers becomes 15, then 5 / 10 = 0.5. Setting 5 in the same range clamps to 10, which
    // is 0.
    struct Case {
        float min, max;
        bool whole;
        float set, expected, normalized;
    } cases[] = {
        {0, 1, false, 0.4f, 0.4f, 0.4f},  {0, 1, false, 2.f, 1.f, 1.f},
        {0, 1, false, -1.f, 0.f, 0.f},    {10, 20, false, 5.f, 10.f, 0.f},
        {10, 20, true, 14.6f, 15.f, .5f}, {0, 5, true, 99.f, 5.f, 1.f},
        {-1, 1, false, 0.f, 0.f, 0.5f},
    };
    for (const auto& c : cases) {
        // One slider serves all rows, so range and rounding are assigned before SetValue, which
        // applies them to the new value.
        s->minValue = c.min;
        s->maxValue = c.max;
        s->wholeNumbers = c.whole;
        s->SetValue(c.set);
        EXPECT_FLOAT_EQ(s->value, c.expected) << c.min << ".." << c.max << " set " << c.set;
        EXPECT_FLOAT_EQ(s->normalizedValue(), c.normalized);
    }
}

TEST(Slider, TheFillCoversTheTrackUpToTheValueInItsDirection) {
    World world;
    world.CreateScene("S");
    auto* s = GameObject::Create("S")->AddComponent<Slider>();
    GameObject* fill = GameObject::Create("Fill");
    fill->transform()->SetParent(s->transform(), false);
    s->fillRect = fill->AddComponent<RectTransform>();
    // With minValue left as it is, values read as percentages: 25 becomes an anchor at 0.25.
    s->maxValue = 100;
    using D = Slider::Direction;
    // The fill starts at the edge its direction names first. RightToLeft at 25 spans x from 1 -
    // 0.25 = 0.75 to 1, and TopToBottom at 40 spans y from 1 - 0.4 = 0.6 to 1. At 0 both x anchors
    // meet, leaving no width.
    struct Case {
        D direction;
        float value;
        Vector2 min, max;
    } cases[] = {
        {D::LeftToRight, 25, {0, 0}, {0.25f, 1}}, {D::RightToLeft, 25, {0.75f, 0}, {1, 1}},
        {D::BottomToTop, 100, {0, 0}, {1, 1}},    {D::TopToBottom, 40, {0, 0.6f}, {1, 1}},
        {D::LeftToRight, 0, {0, 0}, {0, 1}},
    };
    for (const auto& c : cases) {
        s->direction = c.direction;
        // The fill has to follow even without a change event. The second row also keeps the value
        // 25 and changes only the direction, so the fill must be placed again although the value
        // did not move.
        s->SetValueWithoutNotify(c.value);
        RectTransform& r = *s->fillRect;
        EXPECT_NEAR(r.anchorMin.x, c.min.x, 1e-6f) << c.value;
        EXPECT_NEAR(r.anchorMin.y, c.min.y, 1e-6f) << c.value;
        EXPECT_NEAR(r.anchorMax.x, c.max.x, 1e-6f) << c.value;
        EXPECT_NEAR(r.anchorMax.y, c.max.y, 1e-6f) << c.value;
        // A zero sizeDelta means the anchors alone decide the size, with nothing added beyond
        // them.
        EXPECT_EQ(r.sizeDelta, Vector2(0, 0));
    }
    s->direction = D::LeftToRight;
    s->SetValue(60);
    EXPECT_NEAR(s->fillRect->anchorMax.x, 0.6f, 1e-6f) << "SetValue moves it too";
}

TEST(Toggle, PressFlipsAndReports) {
    World world;
    world.CreateScene("S");
    auto* t = GameObject::Create("T")->AddComponent<Toggle>();
    std::vector<bool> heard;
    t->onValueChanged.AddListener([&](bool on) { heard.push_back(on); });
    EXPECT_TRUE(t->Press());
    EXPECT_TRUE(t->Press());
    t->interactable = false;
    EXPECT_FALSE(t->Press());
    // The first report is false because a new toggle starts on. The third press is refused and
    // adds no entry.
    EXPECT_EQ(heard, (std::vector<bool>{false, true}));
}
