// The race's cameras, minimap and tutorials on small scenes built in code.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/platform/Debug.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/store/Prefs.h"
#include "game/race/BoostTutorial.h"
#include "game/race/CameraFollow_P.h"
#include "game/race/CameraZoom.h"
#include "game/race/MiniMapCameraFollow.h"
#include "game/race/MiniMapCarIcons.h"
#include "game/race/TrackMiniMap.h"
#include "game/race/Tutorial.h"
#include "game/race/TutorialWithMask.h"
#include "game/state/GameConstants.h"

using namespace engine;

namespace {

// Counts how often its object is switched on.
class EnableProbe : public Behaviour {
    REFLECT_TYPE(EnableProbe)
  public:
    int enables = 0;
    void OnEnable() override { ++enables; }
};

}  // namespace

// The unnamed namespace is closed before this and opened again after it, so the registration
// stands at global scope.
REGISTER_TYPE(EnableProbe) {
    t.Base<Behaviour>();
}

namespace {

class Views : public ::testing::Test {
  protected:
    // The time scale is global and the tutorials set it to 0, so it is restored both before and
    // after each test; a test that stopped halfway would otherwise leave the next one frozen.
    void SetUp() override {
        Prefs::Reset();
        Debug::Clear();
        Debug::SetEcho(false);
        Time::timeScale = 1.f;
        world.SetActiveScene(world.CreateScene("Race", 3));
    }
    void TearDown() override { Time::timeScale = 1.f; }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Frame(1.f / 60.f);
    }
    // Counts entries whose whole text matches, not those that merely contain it.
    int LogCount(const std::string& text) {
        int n = 0;
        for (const auto& e : Debug::Entries()) n += e.text == text;
        return n;
    }
    World world;
};

TEST_F(Views, TheFollowCameraSettlesOnItsGoalWithoutOvershoot) {
    GameObject* bike = GameObject::Create("Bike");
    bike->transform()->SetPositionAndRotation({10, 0, 0}, Quaternion::Euler(0, 90, 0));
    auto* cam = GameObject::Create("Cam")->AddComponent<CameraFollow_P>();
    cam->target = bike->transform();
    // Given in the bike's own axes. The yaw of 90 degrees turns 6 behind along z into 6 behind
    // along x, so x becomes 10 - 6 = 4.
    cam->defaultDistance = {0, 2, -6};
    cam->distanceDamp = 0.2f;
    cam->velocity = {};
    // Behind a bike heading +x is -x: the goal is (4, 2, 0). Start 20 m past it.
    Vector3 goal{4, 2, 0};
    cam->transform()->SetPosition({24, 2, 0});
    float last = 20.f;
    for (int i = 0; i < 42; ++i) {  // 0.7 s: 3.5 smoothing times
        Frames(1);
        // Positive while the camera has still to reach the goal, negative once it has passed it;
        // it starts at 24 - 4 = 20.
        float along = cam->transform()->position().x - goal.x;
        EXPECT_GE(along, -1e-4f) << "no overshoot, frame " << i;
        EXPECT_LE(along, last + 1e-5f) << "always closing in";
        last = along;
    }
    EXPECT_LT(Vector3::Distance(cam->transform()->position(), goal), 0.2f) << "within 1 % of 20 m";
    // It looks at the bike.
    Vector3 toBike = (bike->transform()->position() - cam->transform()->position()).normalized();
    // A dot product above 0.999 means the two directions are within about 2.6 degrees of each
    // other.
    EXPECT_GT(Vector3::Dot(cam->transform()->forward(), toBike), 0.999f);
}

TEST_F(Views, TheMinimapCameraHangsAboveTheBikeAndTurnsWithIt) {
    GameObject* bike = GameObject::Create("Bike");
    bike->transform()->SetPositionAndRotation({5, 1, 7}, Quaternion::Euler(0, 30, 0));
    auto* follow = GameObject::Create("MiniMap")->AddComponent<MiniMapCameraFollow>();
    follow->PlayerCar = bike->transform();
    follow->xOffSet = 1;
    follow->zOffSet = -2;
    Frames(1);
    // The offsets are added along the world's axes although the bike is turned by 30 degrees: x is
    // 5 + 1 = 6 and z is 7 - 2 = 5.
    EXPECT_LT(Vector3::Distance(follow->transform()->position(), Vector3(6, 21, 5)), 1e-4f);
    EXPECT_NEAR(follow->transform()->eulerAngles().y, 30.f, 1e-3f);
    EXPECT_GT(Vector3::Dot(follow->transform()->forward(), Vector3::down()), 0.999f)
        << "straight down";
}

class Minimap : public Views {
  protected:
    void SetUp() override {
        Views::SetUp();
        GameObject* camObject = GameObject::Create("MiniMapCamera");
        // Looking straight down with an orthographic half height of 30 and an aspect of 1, the map
        // covers -30 to 30 in both x and z around the origin. The steps of the indicator test are
        // chosen against that square.
        camObject->transform()->SetPositionAndRotation({0, 60, 0}, Quaternion::Euler(90, 0, 0));
        camera = camObject->AddComponent<Camera>();
        camera->orthographic = true;
        camera->orthographicSize = 30;
        camera->aspect = 1;
        camera->farClipPlane = 200;
        car = GameObject::Create("Car");
        icon = GameObject::Create("Icon")->AddComponent<MiniMapCarIcons>();
        icon->Car = car->transform();
        icon->MiniMapCamera = camera;
        icon->yOffset = 40;
        GameObject* arrow = GameObject::Create("Indicator");
        // Switched off before the probe is added, so that the probe starts at 0 and counts nothing
        // but what the icon does.
        arrow->SetActive(false);
        probe = arrow->AddComponent<EnableProbe>();
        icon->FrontObject = arrow;
    }
    Camera* camera = nullptr;
    GameObject* car = nullptr;
    MiniMapCarIcons* icon = nullptr;
    EnableProbe* probe = nullptr;
};

TEST_F(Minimap, ARivalsIndicatorShowsExactlyWhileItsIconIsOffTheMap) {
    struct Step {
        Vector3 car;
        bool shown;
    };
    // With the edge at 30, the car is inside at z 10, outside at 80 and 90, inside at x 25,
    // outside at -40 and inside at z -5. That makes two departures, with 90 following 80 without a
    // return.
    const Step steps[] = {{{0, 0, 10}, false}, {{0, 0, 80}, true},  {{0, 0, 90}, true},
                          {{25, 0, 0}, false}, {{-40, 0, 0}, true}, {{0, 0, -5}, false}};
    for (const Step& s : steps) {
        car->transform()->SetPosition(s.car);
        Frames(1);
        EXPECT_EQ(icon->FrontObject->activeSelf(), s.shown) << s.car.x << ", " << s.car.z;
        // The icon follows 40 above the car even while it is off the map.
        EXPECT_LT(Vector3::Distance(icon->transform()->position(), s.car + Vector3(0, 40, 0)),
                  1e-4f);
    }
    // Switching the indicator off and on again while the car stays outside, as between 80 and 90,
    // would raise this above 2.
    EXPECT_EQ(probe->enables, 2) << "switched on once per time it left the map";
}

TEST_F(Minimap, AGoneCarTakesItsIconButThePlayersArrowWaits) {
    // One frame with the car present, so that the icon loses a car it has already followed.
    Frames(1);
    Destroy(car);
    Frames(2);
    EXPECT_FALSE(icon->gameObject()->activeSelf());

    GameObject* arrowObject = GameObject::Create("GreenArrow");
    arrowObject->tag = "PlayerMinimapArrow";
    auto* arrow = arrowObject->AddComponent<MiniMapCarIcons>();
    // Marked as the player's, an icon without a car stays on; the rival's icon above switched
    // itself off.
    arrow->isPlayerCar = true;
    Frames(3);
    EXPECT_TRUE(arrowObject->activeSelf()) << "no bike yet: the arrow waits";
    GameObject* bike = GameObject::Create("Bike");
    bike->transform()->SetPosition({3, 0, 4});
    // The car arrives after several frames without one, and a single frame is enough for the arrow
    // to take its place above it.
    arrow->Car = bike->transform();
    Frames(1);
    EXPECT_LT(Vector3::Distance(arrowObject->transform()->position(), Vector3(3, 40, 4)), 1e-4f);
}

TEST_F(Views, TheTrackLineFollowsTheWaypointsFlattened) {
    GameObject* track = GameObject::Create("Track");
    auto* line = track->AddComponent<LineRenderer>();
    track->AddComponent<TrackMiniMap>()->width = 5;
    GameObject* empty = GameObject::Create("Empty");
    auto* emptyLine = empty->AddComponent<LineRenderer>();
    empty->AddComponent<TrackMiniMap>();
    for (Vector3 p : {Vector3(0, 3, 0), Vector3(2, 9, 10), Vector3(5, -1, 20)}) {
        GameObject* w = GameObject::Create("Waypoint");
        w->transform()->SetParent(track->transform(), false);
        // Set after the parent, as a world position, so the expected points can be read straight
        // from this list.
        w->transform()->SetPosition(p);
    }
    // The waypoints were added after the component, so the line has to be built when frames run
    // and not when the component is attached.
    Frames(1);
    ASSERT_EQ(line->positionCount(), 3);
    // The heights 9 and -1 both come out as 4, while x and z are kept.
    EXPECT_EQ(line->positions[1], Vector3(2, 4, 10));
    EXPECT_EQ(line->positions[2], Vector3(5, 4, 20));
    EXPECT_FLOAT_EQ(line->startWidth, 5.f);
    EXPECT_FLOAT_EQ(line->endWidth, 5.f);
    EXPECT_EQ(emptyLine->positionCount(), 0) << "no waypoints, an empty line";
}

TEST_F(Views, TheZoomLogsItsMoveAndGoesAfterZoomingOut) {
    GameObject* go = GameObject::Create("UiCamera");
    go->transform()->SetPosition({0, 0, -10});
    auto* cam = go->AddComponent<Camera>();
    cam->orthographic = true;
    cam->orthographicSize = 5;
    auto* zoom = go->AddComponent<CameraZoom>();
    zoom->toPosition = {2, 1, 0};
    zoom->value = 3;
    zoom->ZoomIn();
    // Two seconds at 60 frames, enough for the move and the change of size to finish.
    Frames(120);
    // Just the presence of the messages is checked, since their number may depend on how many
    // frames the move takes.
    EXPECT_GT(LogCount("++++++++++"), 0);
    EXPECT_GT(LogCount("***********"), 0);
    EXPECT_NEAR(go->transform()->position().x, 2.f, 1e-3f);
    // The size gets a wider tolerance than the position: 0.05 against 0.001.
    EXPECT_NEAR(cam->orthographicSize, 3.f, 0.05f);
    zoom->ZoomOut();
    Frames(120);
    EXPECT_NEAR(go->transform()->position().x, 0.f, 1e-3f);
    // The component takes itself off, while the camera object it sat on remains.
    EXPECT_EQ(go->GetComponent<CameraZoom>(), nullptr) << "removed once back";
}

// ---- tutorials ----------------------------------------------------------------------------------

TEST_F(Views, AnInstructionFreezesTheRaceUntilItIsTapped) {
    GameObject* panel = GameObject::Create("Panel");
    panel->SetActive(false);
    GameObject* go = GameObject::Create("Tutorial");
    // Kept inactive until the panel is assigned. Switching it on then freezes time and shows the
    // panel at once, with no frame run in between.
    go->SetActive(false);
    auto* tutorial = go->AddComponent<Tutorial>();
    tutorial->InstructionPanel = panel;
    go->SetActive(true);
    EXPECT_EQ(Time::timeScale, 0.f);
    EXPECT_TRUE(panel->activeSelf());
    tutorial->OnInstructionClicked();
    EXPECT_EQ(Time::timeScale, 1.f);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(go->activeSelf());
}

TEST_F(Views, TheBoostTutorialShowsOnEveryPlayOfLevelFourOnly) {
    // The second 4 runs with the flag already stored as 1 and must still show the tutorial. The 3
    // comes last to show that a different level hides it and puts the flag back to 0.
    for (int level : {4, 4, 3}) {
        SCOPED_TRACE(level);
        GameConstants::levelToReport = level;
        Time::timeScale = 1.f;
        GameObject* go = GameObject::Create("BoostTutorial");
        auto* tutorial = go->AddComponent<BoostTutorial>();
        Frames(1);
        EXPECT_EQ(go->activeSelf(), level == 4);
        // A time scale of 0 freezes the race on level 4, and the PlayGame call below brings it
        // back to 1.
        EXPECT_EQ(Time::timeScale, level == 4 ? 0.f : 1.f);
        EXPECT_EQ(Prefs::GetInt("tutorialShownForBoost"), level == 4 ? 1 : 0);
        if (level == 4) tutorial->PlayGame();
        EXPECT_EQ(Time::timeScale, 1.f);
        // Removed before the next pass, so that each level is judged by a tutorial object of its
        // own.
        Destroy(go);
        Frames(1);
    }
}

TEST_F(Views, TheMaskedTutorialGoesForGoodOnceItsLastStepWasShown) {
    // Handles and not plain pointers, because the test asks about objects that may have been
    // destroyed; such a handle then reads as false.
    std::vector<Handle<GameObject>> steps, masks;
    // Builds a step while it is inactive, so that its companion and its last-step mark are in
    // place when it is switched on, then runs one frame for any removal to take effect.
    auto Step = [&](bool last) {
        GameObject* companion = GameObject::Create("Mask");
        GameObject* go = GameObject::Create("Step");
        go->SetActive(false);
        steps.emplace_back(go);
        masks.emplace_back(companion);
        auto* step = go->AddComponent<TutorialWithMask>();
        step->otherObjs.push_back(companion);
        step->TutorialEndedHere = last;
        go->SetActive(true);
        Frames(1);
    };
    Step(false);
    EXPECT_TRUE(steps[0] && masks[0]) << "not done yet: the step stays";
    EXPECT_EQ(Prefs::GetInt("TutorialWithMasl"), 0);
    // The last step stores the flag but stays itself: the flag works on steps that are switched on
    // afterwards.
    Step(true);
    EXPECT_TRUE(steps[1]) << "the last step is shown this time";
    EXPECT_EQ(Prefs::GetInt("TutorialWithMasl"), 1);
    // Not marked as last, yet it goes, because the flag stored by the step before is found when it
    // is switched on.
    Step(false);
    EXPECT_FALSE(steps[2]);
    EXPECT_FALSE(masks[2]) << "its companions go with it";
}

}  // namespace
