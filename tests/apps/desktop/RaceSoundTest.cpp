// A real race heard through the front end's player: region 1's level 7 ridden by the autopilot
// from "Go", each racing car's engine rendered on a player of its own (the car alone in the mix),
// its stereo compared with where the car is as the race camera faces. The player overtakes the
// cars on either side; each is heard on the side it passes, the first on the left, a later one
// on the right.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "apps/desktop/SourcePlayer.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/platform/Debug.h"
#include "engine/scene/Content.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/FocusNavigator.h"
#include "game/race/GameManager.h"
#include "game/race/RacingCar.h"
#include "game/race/TimerScript.h"
#include "game/state/GameConstants.h"
#include "sdk/bikekit/BikeAutopilot.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.f / 60.f;
constexpr int kRate = 22050;
// Beside the camera: near, and well to one side.
constexpr float kNear = 25.f;
constexpr float kAside = 0.6f;

// The button the focus is on, pressed as a player's key would (between frames).
void PressFocused() {
    for (FocusNavigator* nav : FindObjectsOfType<FocusNavigator>())
        if (nav->Submit()) return;
}

// One car going by on one side, and what its engine sounded like meanwhile.
struct Pass {
    int side = 0;  // -1 left, 1 right
    float from = 0;
    int frames = 0;
    double left = 0, right = 0;
};

struct HeardCar {
    RacingCar* car = nullptr;
    std::unique_ptr<desktop::SourcePlayer> player;
    std::vector<Pass> passes;
};

// Which side of the listener the car is on now: -1 left, 1 right, 0 neither (far, or ahead or
// behind).
int Side(const RacingCar& car, const AudioListener& ear) {
    Vector3 to = car.transform()->position() - ear.transform()->position();
    float d = to.magnitude();
    if (d > kNear || d < 1e-3f) return 0;
    float aside = Vector3::Dot(to / d, ear.transform()->right());
    return aside < -kAside ? -1 : aside > kAside ? 1 : 0;
}

void Hear(HeardCar& h, const AudioListener& ear, std::vector<float>& out) {
    std::vector<AudioSource*> alone;
    if (AudioSource* s = h.car->engineSound.get()) alone.push_back(s);
    h.player->Render(alone, kRate / 60, out);
    int side = Side(*h.car, ear);
    if (side == 0) return;
    if (h.passes.empty() || h.passes.back().side != side) h.passes.push_back({side, Time::time});
    Pass& p = h.passes.back();
    ++p.frames;
    for (size_t i = 0; i + 1 < out.size(); i += 2) {
        p.left += static_cast<double>(out[i]) * out[i];
        p.right += static_cast<double>(out[i + 1]) * out[i + 1];
    }
}

}  // namespace

TEST(RaceSound, CarsTheRiderPassesAreHeardOnTheirSide) {
    Content::SetRoot(DIRTBIKE_CONTENT_DIR);
    Debug::SetEcho(false);
    Random::InitState(1);
    GameConstants::Reset();
    GameConstants::ActiveRegion = 0;
    GameConstants::levelToReport = 7;
    GameConstants::IsBikeLoaded = false;
    World world;
    SceneManager::LoadScene("Gameplay_Region_1");
    SceneManager::ProcessPendingLoads();
    for (int i = 0; i < 180 && !GameConstants::IsBikeLoaded; ++i) world.Frame(kFrame);
    GameManager* gm = GameManager::instance.get();
    ASSERT_TRUE(gm && gm->Record()) << "level 7 of region 1 loads";
    gm->StartLevel();
    for (int i = 0; i < 600 && !(TimerScript::Instance && TimerScript::Instance->StartCounter);
         ++i) {
        world.Frame(kFrame);
        if (i % 60 == 59) PressFocused();  // a panel before the countdown
    }
    ASSERT_TRUE(sdk::BikeAutopilot::Engage(true).empty());

    std::vector<HeardCar> cars;
    for (RacingCar* car : FindObjectsOfType<RacingCar>()) {
        cars.push_back({car, std::make_unique<desktop::SourcePlayer>(kRate), {}});
        ASSERT_TRUE(cars.back().player->ok()) << cars.back().player->problem();
    }
    ASSERT_FALSE(cars.empty());
    std::vector<float> out;
    for (int f = 0; f < 60 * 60 && !gm->decided(); ++f) {
        world.Frame(kFrame);
        if (Time::timeScale == 0.f) PressFocused();  // an instruction panel holds the race
        const AudioListener* ear = AudioListener::Current();
        ASSERT_NE(ear, nullptr) << "the race camera listens";
        for (HeardCar& h : cars) Hear(h, *ear, out);
    }

    float firstLeft = -1, lastRight = -1;
    for (const HeardCar& h : cars) {
        for (const Pass& p : h.passes) {
            if (p.frames < 20) continue;  // a glance aside, not a pass
            SCOPED_TRACE(h.car->gameObject()->Path() + " at " + std::to_string(p.from) + " s");
            double heardSide = p.side < 0 ? p.left : p.right;
            double otherSide = p.side < 0 ? p.right : p.left;
            ASSERT_GT(heardSide, 0) << "its engine is heard";
            EXPECT_GT(heardSide, 3 * otherSide)
                << (p.side < 0 ? "passed on the left" : "on the right");
            if (p.side < 0 && (firstLeft < 0 || p.from < firstLeft)) firstLeft = p.from;
            if (p.side > 0) lastRight = std::max(lastRight, p.from);
        }
    }
    EXPECT_GE(firstLeft, 0) << "a car passed on the left";
    EXPECT_GT(lastRight, firstLeft) << "and later one on the right";
}
