/*
 * Drives the static Input state by hand and checks what its queries answer, with EndFrame as the
 * border between two frames. A test feeds changes in through SetKey, SetButton, SetAxis or
 * ReleaseAll and reads them back in the same frame, because the down and up edges are gone after
 * EndFrame while held keys and axis values stay. Input and Debug are shared by the whole process,
 * so the fixture clears them before a test's body runs. The key name test touches neither and
 * needs no fixture.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/platform/Debug.h"
#include "engine/platform/Input.h"

namespace engine {
namespace {

class InputTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Input::Reset();
        // The unknown-axis test counts log entries, so warnings from an earlier test must not be
        // left in the log.
        Debug::Clear();
        Debug::SetEcho(false);
    }
    // A key still held at the end of a test would otherwise read as held in whatever test runs
    // next in this process.
    void TearDown() override { Input::Reset(); }
};

TEST_F(InputTest, PressedAndReleasedLastOneFrame) {
    Input::SetKey(KeyCode::Space, true);
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Space));
    // No SetButton call is made here: "Jump" follows the Space key and shares its edges.
    EXPECT_TRUE(Input::GetButtonDown("Jump"));
    Input::EndFrame();

    // Still held, no longer "pressed this frame"; a repeated press while held is not a new one.
    Input::SetKey(KeyCode::Space, true);
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetButton("Jump"));
    EXPECT_FALSE(Input::GetButtonDown("Jump"));
    Input::EndFrame();

    Input::SetKey(KeyCode::Space, false);
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    EXPECT_TRUE(Input::GetButtonUp("Jump"));
    Input::EndFrame();
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Space));

    // A tap within one frame is both down and up in that frame, and not held.
    Input::SetKey(KeyCode::E, true);
    Input::SetKey(KeyCode::E, false);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::E));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::E));
    EXPECT_FALSE(Input::GetKey(KeyCode::E));
    Input::EndFrame();
    // Both edges of the tap go together at the frame's end; since the key was already up, nothing
    // of it remains.
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::E));
    EXPECT_FALSE(Input::AnyKeyDown());
}

TEST_F(InputTest, SetButtonFollowsTheSameFrameRules) {
    // Here the button is driven by name, with no key involved. The first SetButton also brings it
    // into being.
    Input::SetButton("Boost", true);
    EXPECT_TRUE(Input::GetButtonDown("Boost"));
    Input::EndFrame();
    EXPECT_TRUE(Input::GetButton("Boost"));
    EXPECT_FALSE(Input::GetButtonDown("Boost"));
    Input::SetButton("Boost", false);
    EXPECT_TRUE(Input::GetButtonUp("Boost"));
    EXPECT_FALSE(Input::GetButton("Boost"));
}

// Something else takes the keyboard (a full-screen ad): a key pressed in that frame reads as not
// pressed, one held reads released, and a stick's override stays as it was set.
TEST_F(InputTest, ReleaseAllLetsEverythingGo) {
    Input::SetKey(KeyCode::UpArrow, true);
    Input::SetButton("Submit", true);
    // The frame must end here so that UpArrow and "Submit" count as held from before, while
    // Return, set afterwards, is a press of the current frame. ReleaseAll treats the two
    // differently: the held key gets an up edge, the fresh press loses its down edge.
    Input::EndFrame();
    Input::SetKey(KeyCode::Return, true);
    Input::SetAxis("Horizontal", 0.8f);
    Input::ReleaseAll();
    EXPECT_FALSE(Input::GetKey(KeyCode::UpArrow));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::UpArrow));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Return));
    EXPECT_FALSE(Input::GetButton("Submit"));
    EXPECT_FALSE(Input::GetButtonDown("Submit"));
    EXPECT_FALSE(Input::AnyKey());
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 0.8f);
    // UpArrow alone would have given 1 here, so the zero shows that the keys' share of an axis
    // goes with the keys, unlike the override above.
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Vertical"), 0.f);
}

TEST_F(InputTest, AxesFromKeysAndOverrides) {
    struct Case {
        std::vector<KeyCode> held;
        float horizontal;
        float vertical;
    };
    // Two keys for one direction do not add up (D with RightArrow is 1, not 2), and opposite keys
    // cancel even when one is a letter and the other an arrow.
    const Case cases[] = {
        {{}, 0.f, 0.f},
        {{KeyCode::RightArrow}, 1.f, 0.f},
        {{KeyCode::A}, -1.f, 0.f},
        {{KeyCode::LeftArrow, KeyCode::D}, 0.f, 0.f},
        {{KeyCode::D, KeyCode::RightArrow}, 1.f, 0.f},
        {{KeyCode::UpArrow}, 0.f, 1.f},
        {{KeyCode::S, KeyCode::LeftArrow}, -1.f, -1.f},
        {{KeyCode::W, KeyCode::DownArrow}, 0.f, 0.f},
    };
    for (const Case& c : cases) {
        // Keys stay held until released, so without this a case would also see the keys of the
        // cases before it.
        Input::Reset();
        for (KeyCode k : c.held) Input::SetKey(k, true);
        // Exact comparison works because keys give whole values: -1, 0 or 1. The value is there at
        // once, in the frame the key goes down. The pointer difference prints the index of the
        // failing case.
        EXPECT_EQ(Input::GetAxis("Horizontal"), c.horizontal) << "case " << (&c - cases);
        EXPECT_EQ(Input::GetAxis("Vertical"), c.vertical) << "case " << (&c - cases);
    }

    // A stick beats the keys only when it is pushed further; values are clamped.
    Input::Reset();
    Input::SetAxis("Horizontal", -0.5f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), -0.5f);
    Input::SetKey(KeyCode::RightArrow, true);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1.f);
    Input::SetAxis("Horizontal", -3.f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1.f);  // both at full strength: keys win ties
    // The override was kept while the key won. With the key gone it shows through, as -1 because
    // -3 was clamped.
    Input::SetKey(KeyCode::RightArrow, false);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), -1.f);
    Input::ClearAxis("Horizontal");
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.f);
}

TEST_F(InputTest, UnknownAxisReadsZeroAndWarnsOnce) {
    // The second read must give zero again without adding a warning.
    EXPECT_EQ(Input::GetAxis("Throttle"), 0.f);
    EXPECT_EQ(Input::GetAxis("Throttle"), 0.f);
    EXPECT_FALSE(Input::GetButton("Throttle"));
    int axisWarnings = 0;
    int buttonWarnings = 0;
    // The axis and the button of the same name are warned about separately, so the quoted name is
    // matched together with the word before it.
    for (const LogEntry& e : Debug::Entries()) {
        if (e.level != LogLevel::Warning) continue;
        if (e.text.find("axis \"Throttle\"") != std::string::npos) ++axisWarnings;
        if (e.text.find("button \"Throttle\"") != std::string::npos) ++buttonWarnings;
    }
    EXPECT_EQ(axisWarnings, 1);
    EXPECT_EQ(buttonWarnings, 1);

    // Setting it defines it.
    Input::SetAxis("Throttle", 0.25f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Throttle"), 0.25f);
}

TEST(KeyCodeNames, RoundTripAndParse) {
    // Relies on the key codes running from 0 to kKeyCodeCount - 1 without gaps.
    for (int i = 0; i < kKeyCodeCount; ++i) {
        auto key = static_cast<KeyCode>(i);
        EXPECT_EQ(KeyCodeFromName(KeyCodeName(key)), key) << KeyCodeName(key);
    }
    struct Case {
        const char* name;
        std::optional<KeyCode> key;
    };
    // Case is ignored but spaces are not, and the whole name must match. "Enter" and "7" are
    // accepted as other names for Return and Alpha7.
    const Case cases[] = {
        {"space", KeyCode::Space},     {"ESCAPE", KeyCode::Escape},
        {"uparrow", KeyCode::UpArrow}, {"f12", KeyCode::F12},
        {"F1", KeyCode::F1},           {"7", KeyCode::Alpha7},
        {"Enter", KeyCode::Return},    {"leftShift", KeyCode::LeftShift},
        {"F13", std::nullopt},         {"", std::nullopt},
        {"Up Arrow", std::nullopt},    {"Count", std::nullopt},
        {"AA", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KeyCodeFromName(c.name), c.key) << "name: " << c.name;
    }
}

// A recorder of the input sees what changed the state, once, and nothing that left it as it was.
TEST_F(InputTest, TheObserverIsToldOfEachChangeOnly) {
    std::vector<std::string> told;
    // The lambda holds a reference to `told`, so it must be taken off again before this test
    // returns; SetObserver({}) below does that.
    Input::SetObserver([&](const Input::Change& c) {
        using K = Input::Change::Kind;
        switch (c.kind) {
            case K::Key:
                told.push_back(std::string(KeyCodeName(c.key)) + (c.down ? " down" : " up"));
                break;
            case K::Axis:
                told.push_back("axis " + std::string(c.name) + " " + std::to_string(c.value));
                break;
            case K::ClearAxis:
                told.push_back("clear " + std::string(c.name));
                break;
            case K::Button:
                told.push_back("button " + std::string(c.name) + (c.down ? " down" : " up"));
                break;
            case K::Pointer:
                told.push_back("pointer " + std::to_string(int(c.x)) + "," +
                               std::to_string(int(c.y)));
                break;
            case K::ReleaseAll:
                told.push_back("release all");
                break;
        }
    });
    Input::SetKey(KeyCode::Space, true);
    Input::SetKey(KeyCode::Space, true);  // held already
    Input::SetAxis("Horizontal", 2.f);    // clamped
    Input::SetAxis("Horizontal", 1.f);    // the same value
    Input::SetButton("Submit", false);    // a new button, up: it now exists
    Input::SetButton("Submit", false);
    Input::SetMousePosition(10, 20);
    Input::SetMousePosition(10, 20);
    Input::ClearAxis("Horizontal");
    Input::ClearAxis("Horizontal");
    Input::ReleaseAll();
    // Space was pressed in this frame, so its edges last until here. Ending the frame leaves the
    // second ReleaseAll with nothing to change.
    Input::EndFrame();
    Input::ReleaseAll();  // nothing held or pressed any more
    // ReleaseAll has already let Space go, so this is no change and is not told.
    Input::SetKey(KeyCode::Space, false);
    Input::SetObserver({});
    // A real change, but the observer is gone: "A down" must be missing from the list.
    Input::SetKey(KeyCode::A, true);
    EXPECT_EQ(told, (std::vector<std::string>{"Space down", "axis Horizontal 1.000000",
                                              "button Submit up", "pointer 10,20",
                                              "clear Horizontal", "release all"}));
}

}  // namespace
}  // namespace engine
