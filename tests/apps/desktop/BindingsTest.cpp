/*
 * Checks how held keys and gamepad state become driving and menu input, and that the primitive
 * shapes are built facing outward. The input tests need no window or device: each builds its state
 * by hand, passes it to a reading function and compares the result with what is expected. The
 * driving tests go through one helper that poses as the keyboard, while the menu test hands over a
 * pad alone. The shape test is separate and looks only at generated vertices.
 */
#include <gtest/gtest.h>

#include <set>

#include "apps/desktop/Bindings.h"
#include "apps/desktop/Primitives.h"

using desktop::DrivingInput;
using desktop::GamepadState;
using engine::KeyCode;

namespace {
// The set plays the keyboard: ReadDriving asks the lambda about a key, and one missing from the
// set reads as up. The default pad lets a case test keys alone.
DrivingInput Keys(std::set<KeyCode> held, GamepadState pad = {}) {
    return desktop::ReadDriving([&](KeyCode k) { return held.count(k) > 0; }, pad);
}
}  // namespace

TEST(Bindings, KeyboardDrivesTheOnScreenControls) {
    // Fields a case leaves out keep their defaults and the whole struct is compared, so a key that
    // also moved some other control would fail. A and D together must cancel to 0.
    struct Case {
        std::set<KeyCode> keys;
        DrivingInput want;
    } cases[] = {
        {{}, {}},
        {{KeyCode::UpArrow}, {.drive = {.accelFwd = 1}}},
        {{KeyCode::W}, {.drive = {.accelFwd = 1}}},
        {{KeyCode::S}, {.drive = {.accelBack = 1}}},
        {{KeyCode::LeftArrow}, {.drive = {.steerAmount = -1}}},
        {{KeyCode::D}, {.drive = {.steerAmount = 1}}},
        {{KeyCode::A, KeyCode::D}, {.drive = {.steerAmount = 0}}},
        {{KeyCode::Space}, {.drive = {}, .jump = true}},
        {{KeyCode::LeftShift}, {.drive = {.shift = true}}},
        {{KeyCode::B}, {.drive = {.brake = true}}},
        {{KeyCode::E}, {.drive = {}, .booster = true}},
        {{KeyCode::Escape}, {.drive = {}, .back = true}},
        {{KeyCode::UpArrow, KeyCode::RightArrow, KeyCode::RightShift},
         {.drive = {.accelFwd = 1, .steerAmount = 1, .shift = true}}},
    };
    for (auto& c : cases) EXPECT_EQ(Keys(c.keys), c.want);
}

TEST(Bindings, GamepadAddsItsStickTriggersAndButtons) {
    GamepadState pad{.connected = true, .leftX = -0.6f, .rightTrigger = 0.5f, .a = true};
    DrivingInput in = Keys({}, pad);
    EXPECT_FLOAT_EQ(in.drive.accelFwd, 0.5f);
    EXPECT_FLOAT_EQ(in.drive.steerAmount, -0.6f);
    EXPECT_TRUE(in.jump);
    // A resting stick inside the dead zone does not steer; the keyboard still does.
    pad = {.connected = true, .leftX = 0.1f};
    EXPECT_FLOAT_EQ(Keys({KeyCode::RightArrow}, pad).drive.steerAmount, 1.f);
    // This check pins the dead zone: with the arrow held, a sum of 1.1 clamped to 1 would pass
    // too.
    EXPECT_FLOAT_EQ(Keys({}, pad).drive.steerAmount, 0.f);
    // A pad that went away counts for nothing.
    pad = {.connected = false, .rightTrigger = 1};
    EXPECT_FLOAT_EQ(Keys({}, pad).drive.accelFwd, 0.f);
}

// In the menus the d-pad and the stick move the focus (y up), A presses and B or Back goes back;
// a stick at rest and a pad that is not there do nothing.
TEST(Bindings, GamepadInTheMenus) {
    using desktop::MenuInput;
    GamepadState on;
    on.connected = true;
    // Works on a copy of the connected pad, so no case's change leaks into the next.
    auto with = [&](auto change) {
        GamepadState p = on;
        change(p);
        return p;
    };
    struct Case {
        GamepadState pad;
        MenuInput want;
    } cases[] = {
        {GamepadState{}, {}},
        {with([](GamepadState& p) {
             p.a = true;
             p.connected = false;
         }),
         {}},
        {on, {}},
        {with([](GamepadState& p) { p.dpadUp = true; }), {.y = 1}},
        {with([](GamepadState& p) { p.dpadLeft = true; }), {.x = -1}},
        {with([](GamepadState& p) { p.leftY = 0.8f; }), {.y = -0.8f}},
        {with([](GamepadState& p) {
             p.leftX = 0.1f;
             p.leftY = -0.1f;
         }),
         {}},
        {with([](GamepadState& p) {
             // D-pad and stick do not add up: down with the stick at -0.9 gives -1, neither -1.9
             // nor -0.1.
             p.dpadDown = true;
             p.leftY = -0.9f;
         }),
         {.y = -1}},
        {with([](GamepadState& p) { p.a = true; }), {.submit = true}},
        {with([](GamepadState& p) { p.b = true; }), {.cancel = true}},
        {with([](GamepadState& p) { p.back = true; }), {.cancel = true}},
    };
    for (const Case& c : cases) {
        MenuInput got = desktop::ReadMenu(c.pad);
        EXPECT_FLOAT_EQ(got.x, c.want.x);
        EXPECT_FLOAT_EQ(got.y, c.want.y);
        EXPECT_EQ(got.submit, c.want.submit);
        EXPECT_EQ(got.cancel, c.want.cancel);
    }
}

TEST(Primitives, ShapesAreClosedTrianglesWithOutwardNormals) {
    using desktop::Shape;
    for (Shape s : {Shape::Box, Shape::Sphere, Shape::Cylinder, Shape::Capsule}) {
        auto verts = desktop::BuildShape(s);
        ASSERT_FALSE(verts.empty());
        EXPECT_EQ(verts.size() % 3, 0u);
        for (size_t i = 0; i < verts.size(); i += 3) {
            // With the shape centred on the origin, a face's centroid points outward, so a
            // positive dot product means its normal does too.
            engine::Vector3 centre =
                (verts[i].position + verts[i + 1].position + verts[i + 2].position) / 3.f;
            // Every face of these convex shapes looks away from the middle.
            EXPECT_GT(engine::Vector3::Dot(verts[i].normal, centre), 0.f)
                << static_cast<int>(s) << " face " << i / 3;
        }
    }
    auto plane = desktop::BuildShape(Shape::Plane);
    EXPECT_EQ(plane[0].normal, engine::Vector3::up());
}
