// The race screen's own read-outs: the bike's speed as a player reads it (its body's speed in
// km/h) and its gear, standing and riding off.
#include <cmath>
#include <string>

#include "RaceFixture.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Text.h"
#include "game/bike/BikeControl.h"
#include "game/race_ui/RaceHud.h"

using namespace engine;

// The HUD is wired by hand to two labels and compared with the bike's own state twice, at rest and
// under throttle, so a label that never updates cannot pass both halves.
TEST_F(RaceTest, TheRaceScreenReadsTheBikesSpeedInKmhAndItsGear) {
    Ground({0, 0, 0}, {400, 1, 400});
    GameObject* bikeGo = Place("Bike", {0, 0.5f, 0}, 0.f);
    ASSERT_NE(bikeGo, nullptr);
    auto* bike = bikeGo->GetComponent<BikeControl>();
    auto* hud = GameObject::Create("Hud")->AddComponent<RaceHud>();
    hud->SpeedText = GameObject::Create("Speed")->AddComponent<Text>();
    hud->GearText = GameObject::Create("Gear")->AddComponent<Text>();
    auto kmhNow = [&] {
        // Read afresh at each call, so it has to follow the frames it is compared with. At 8 m/s
        // this gives 28.8, rounded to "29".
        return std::to_string(std::lround(bike->myRigidbody->velocity.magnitude() * 3.6f));
    };
    Seconds(1.f);
    EXPECT_EQ(hud->SpeedText->text, kmhNow());
    EXPECT_LE(std::stoi(hud->SpeedText->text), 1);
    EXPECT_EQ(hud->GearText->text, "N") << "standing, not in reverse";

    bike->accelFwd = 1.f;
    Seconds(3.f);
    EXPECT_EQ(hud->SpeedText->text, kmhNow()) << "the body's speed x 3.6";
    // Above 8 m/s the label has to show about 29 or more, so the match above cannot be two zeros
    // agreeing.
    EXPECT_GT(bike->myRigidbody->velocity.magnitude(), 8.f);
    ASSERT_GE(bike->currentGear, 2);
    EXPECT_EQ(hud->GearText->text, std::to_string(bike->currentGear));
}
