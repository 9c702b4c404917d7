// What a rival's bumps do: they thump, and a hurdle costs the player nothing (the race's one
// health bar is the player's, and the player's bike still pays for its own hurdles).
#include "RiderFixture.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Image.h"
#include "game/bike/BikeHealth.h"

using namespace engine;

namespace {

BikeHealth* HealthBar() {
    GameObject* canvas = GameObject::Create("Canvas");
    GameObject* bar = GameObject::Create("HealthBar");
    bar->transform()->SetParent(canvas->transform());
    auto* health = canvas->AddComponent<BikeHealth>();
    health->HealthBar = bar->AddComponent<Image>();
    health->totalHealth = 4.f;
    health->barColors = {Color::green(), Color::yellow(), Color::red()};
    return health;
}

Collision Touching(GameObject* other) {
    Collision c;
    c.gameObject = other;
    c.transform = other->transform();
    return c;
}

}  // namespace

TEST_F(RiderTest, ARivalsHurdleThumpsButCostsThePlayerNothing) {
    RiderWorld w;
    w.Road(-50.f, 200.f);
    BikeControl* player = w.SpawnPlayer();
    BikeControlAI* rival = w.SpawnRival();
    ASSERT_NE(player, nullptr);
    ASSERT_NE(rival, nullptr);
    BikeHealth* health = HealthBar();
    w.Step();
    GameObject* hurdle = GameObject::Create("Hurdle");
    hurdle->tag = "LowHurdle";

    rival->OnCollisionEnter(Touching(hurdle));
    ASSERT_NE(rival->bikeSounds.lowCrash, nullptr);
    EXPECT_TRUE(rival->bikeSounds.lowCrash->isPlaying()) << "the rival's bump thumps";
    EXPECT_FLOAT_EQ(health->fill(), 1.f) << "the rival's hurdle is not the player's";
    EXPECT_FALSE(player->crash);

    player->OnCollisionEnter(Touching(hurdle));
    EXPECT_NEAR(health->fill(), 0.75f, 1e-5f) << "the player's own hurdle still costs health";
}
