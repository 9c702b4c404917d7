// What the bike's contacts do, the crash and the revive.
#include "BikeFixture.h"
#include "engine/core/Reflection.h"
#include "engine/platform/Debug.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Image.h"
#include "game/bike/BikeHealth.h"
#include "game/bike/GroundRaycasters.h"
#include "game/bike/ReviveDialog.h"
#include "game/bike/SpeedEffect.h"
#include "game/bike/TempScriptForBoostersETCmgrs.h"
#include "game/state/GameConstants.h"
#include "sdk/ads/AdMediation.h"

using namespace engine;

// An enemy vehicle's damage component, as far as the bike reaches it.
class DamageTaker : public Behaviour {
    REFLECT_TYPE(DamageTaker)
  public:
    // Holds the damage of the last hit, not a sum, so each row can be compared on its own; hits
    // counts the calls.
    int taken = 0;
    int hits = 0;
    void ApplyDamage(int d) {
        taken = d;
        ++hits;
    }
};
REGISTER_TYPE(DamageTaker) {
    t.Base<Behaviour>();
    // The operation is registered by name because the bike knows nothing of this class and can
    // reach it only through a message called "ApplyDamage".
    t.Op("ApplyDamage", &DamageTaker::ApplyDamage);
}

namespace {

class Contacts : public BikeTest {
  protected:
    void SetUp() override {
        // The order matters: the game state is reset before a bike exists, and the road is laid
        // before SpawnBike, which lets the bike settle for 50 steps and needs ground under it.
        BikeTest::SetUp();
        Road(-100.f, 500.f);
        bike = SpawnBike();
        ASSERT_NE(bike, nullptr);
    }
    void TearDown() override {
        // The ad state is held statically and would outlive the test, so a video made available
        // here could change how a crash ends in the next one.
        sdk::AdMediation::DestroyInstance();
        sdk::AdControl::Reset();
        BikeTest::TearDown();
    }
    // A contact with `other` as the physics step reports it.
    void Touch(GameObject* other) {
        // The handler is called directly, so the other object needs no collider and no real
        // impact. Only the object and its transform are filled in.
        Collision c;
        c.gameObject = other;
        c.transform = other->transform();
        bike->OnCollisionEnter(c);
    }
    // One hurdle costs one unit, so total is the number of hits the bar can take. The bike is not
    // given the component and has to find it in the world.
    BikeHealth* HealthBar(float total) {
        GameObject* canvas = GameObject::Create("Canvas");
        GameObject* bar = GameObject::Create("HealthBar");
        bar->transform()->SetParent(canvas->transform());
        auto* image = bar->AddComponent<Image>();
        auto* health = canvas->AddComponent<BikeHealth>();
        health->HealthBar = image;
        health->totalHealth = total;
        health->barColors = {Color::green(), Color::yellow(), Color::red()};
        return health;
    }
    BikeControl* bike = nullptr;
};

}  // namespace

TEST_F(Contacts, AnEnemyTakesDamageByTheStoredLevel) {
    GameObject* car = GameObject::Create("Car");
    car->tag = "Enemy";
    auto* taker = car->AddComponent<DamageTaker>();
    // The rows sit on the edges of the bands: up to level 5 the damage is 100, for 6 to 10 it is
    // 50, for 11 to 15 it is 35, for 16 to 20 it is 25, and from 21 on it is 20.
    struct Case {
        int level, damage;
    } cases[] = {{0, 100}, {5, 100}, {6, 50},  {10, 50}, {11, 35}, {12, 35},
                 {15, 35}, {16, 25}, {20, 25}, {21, 20}, {60, 20}};
    for (const Case& c : cases) {
        Prefs::SetInt(PrefKeys::levelNumber, c.level);
        Touch(car);
        EXPECT_EQ(taker->taken, c.damage) << "level " << c.level;
    }
    // One hit per row: a contact must send the message once, not several times.
    EXPECT_EQ(taker->hits, static_cast<int>(std::size(cases)));
    EXPECT_TRUE(bike->bikeSounds.lowCrash->isPlaying()) << "every contact thumps";

    // Without a receiver the message is harmless.
    GameObject* plain = GameObject::Create("Plain car");
    plain->tag = "Enemy";
    Debug::Clear();
    Touch(plain);
    EXPECT_FALSE(Debug::Contains("ApplyDamage"));
}

TEST_F(Contacts, HurdlesCostHealthOnlyWithAHealthBar) {
    GameObject* bar = GameObject::Create("Bar");
    bar->tag = "LowHurdle";  // any tag that contains "Hurdle"
    Touch(bar);              // no health bar yet: nothing happens
    BikeHealth* health = HealthBar(4.f);
    // Lets the new health component start before the first contact that should reach it.
    Step();
    Touch(bar);
    // One unit of four is gone, which leaves 3 / 4.
    EXPECT_NEAR(health->fill(), 0.75f, 1e-5f);
    GameObject* wall = GameObject::Create("Wall");
    Seconds(1.1f);
    Touch(wall);
    EXPECT_NEAR(health->fill(), 0.75f, 1e-5f) << "untagged objects cost nothing";
}

TEST_F(Contacts, ACrashWithoutAVideoEndsTheRideAndWithOneOffersTheRevive) {
    GameObject* panel = GameObject::Create("RevivePanel");
    panel->SetActive(false);
    auto* dialog = GameObject::Create("ReviveDialog")->AddComponent<ReviveDialog>();
    dialog->UIPanel = panel;

    // No ad SDK: no video to offer.
    bike->Crash();
    EXPECT_TRUE(bike->crash);
    EXPECT_EQ(Prefs::GetString(PrefKeys::levelState), PrefKeys::LevelStateFail);
    EXPECT_FALSE(dialog->enabled());

    // A video is ready and no revive was used yet: the dialog opens.
    Prefs::DeleteKey(PrefKeys::levelState);
    // The first crash stored a failed level, disabled the dialog and set the crash flag. These are
    // undone here so that the second crash starts from a running ride.
    dialog->SetEnabled(true);
    bike->crash = false;
    sdk::AdMediation::CreateInstance();
    sdk::AdControl::SetRewardedAvailability(sdk::Availability::Available);
    bike->Crash();
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_TRUE(dialog->isActive);
    EXPECT_FALSE(Prefs::HasKey(PrefKeys::levelState));

    // After one revive per run, a crash ends the ride even with a video.
    GameConstants::alreadyRevived = true;
    bike->crash = false;
    bike->Crash();
    EXPECT_EQ(Prefs::GetString(PrefKeys::levelState), PrefKeys::LevelStateFail);
}

TEST_F(Contacts, AWatchedReviveVideoPutsTheBikeBackOnTheRoadAndItRidesOn) {
    BikeHealth* health = HealthBar(1.f);
    GameObject* panel = GameObject::Create("RevivePanel");
    panel->SetActive(false);  // hidden until the crash opens it, as in a scene
    auto* dialog = GameObject::Create("ReviveDialog")->AddComponent<ReviveDialog>();
    dialog->UIPanel = panel;
    sdk::AdMediation::CreateInstance();
    sdk::AdControl::SetRewardedAvailability(sdk::Availability::Available);

    // The ride gives GroundRaycasters time to record a position away from the start, to which the
    // revive can return.
    bike->accelFwd = 1.f;
    Seconds(3.f);
    auto* rays = bike->GetComponent<GroundRaycasters>();
    ASSERT_NE(rays, nullptr);
    // A copy, because the recorded position moves on once the bike rides again.
    Vector3 safe = rays->lastSavedPositions;
    EXPECT_GT(safe.z, 1.f) << "saved on the way";

    // A hurdle empties the one-unit bar: crash, revive offer.
    GameObject* hurdle = GameObject::Create("Hurdle");
    hurdle->tag = "Hurdle";
    Touch(hurdle);
    ASSERT_TRUE(bike->crash);
    ASSERT_TRUE(health->disable);
    ASSERT_TRUE(dialog->isActive);
    // The crashed bike is left to physics: knock it over and let it tumble.
    bike->myRigidbody->angularVelocity = {0.f, 0.f, 3.f};
    // Lays the bike almost on its side and turns it off the road's direction, so standing upright
    // afterwards has to be the work of the revive.
    bike->transform()->SetRotation(Quaternion::Euler(0, 30, 80));
    Seconds(2.f);

    // Stands in for a video watched to its end. This one call must close the dialog, refill the
    // bar, clear the crash flag and put the bike back.
    dialog->OnRewardSuccess();
    EXPECT_TRUE(GameConstants::alreadyRevived);
    EXPECT_FALSE(dialog->isActive);
    EXPECT_FALSE(bike->crash);
    EXPECT_FALSE(health->disable);
    EXPECT_FLOAT_EQ(health->fill(), 1.f);
    Step();
    EXPECT_LT(Vector3::Distance(bike->transform()->position(), safe), 0.5f);
    // A dot product of 0.99 allows a lean of about 8 degrees; the 0.95 used after the ride allows
    // about 18.
    EXPECT_GT(Vector3::Dot(bike->transform()->up(), Vector3::up()), 0.99f) << "standing up";

    Vector3 start = bike->transform()->position();
    bike->accelFwd = 1.f;
    Seconds(3.f);
    EXPECT_GT(bike->transform()->position().z - start.z, 15.f) << "rides on";
    EXPECT_GT(bike->speed, 30.f);
    EXPECT_FALSE(bike->crash);
    EXPECT_GT(Vector3::Dot(bike->transform()->up(), Vector3::up()), 0.95f);
    EXPECT_NE(rays->lastSavedPositions, safe) << "safe ground is recorded again";
}

TEST_F(Contacts, ReviveDoesNothingWithoutGroundRaycasters) {
    Destroy(bike->GetComponent<GroundRaycasters>());
    // The component is gone only after a step; without it the revive could still find the ray
    // casters.
    Step();
    bike->crash = true;
    Vector3 at = bike->transform()->position();
    bike->Revive();
    // Flag and position are both unchanged, so the revive gives up before it has altered anything.
    EXPECT_TRUE(bike->crash);
    EXPECT_EQ(bike->transform()->position(), at);
}

TEST_F(Contacts, ACrashedBikeIgnoresItsInputs) {
    // Sets the flag alone instead of calling Crash, so neither the dialog nor the stored level
    // state comes into play.
    bike->crash = true;
    bike->accelFwd = 1.f;
    int gear = bike->currentGear;
    Seconds(1.f);
    EXPECT_EQ(bike->currentGear, gear);
    EXPECT_FLOAT_EQ(bike->accel, 0.f);
    EXPECT_LT(bike->myRigidbody->velocity.magnitude(), 0.5f);
}

TEST_F(Contacts, AtCreationTheSelectedJetsFlameBecomesTheBoostEffect) {
    GameObject* flame = GameObject::Create("Jet2Flame");
    GameObject* jetObject = GameObject::Create("Jet2");
    auto* jet = jetObject->AddComponent<Jet>();
    jet->NitrosEffect = flame;
    auto* effect = GameObject::Create("Camera")->AddComponent<SpeedEffect>();

    // Has to be set before the second bike is activated, because the jet is chosen while the bike
    // is being created.
    GameConstants::currentJetId = 2;
    GameObject* other = GameObject::Create("OtherBike");
    other->SetActive(false);  // so that its creation waits until the fields are set
    auto* boosters = other->AddComponent<TempScriptForBoostersETCmgrs>();
    // The jet id is the index into this list, so id 2 picks the third entry. The empty entries
    // before it would expose an index that is off by one.
    boosters->BD.Jets = {nullptr, nullptr, jet};
    auto* second = other->AddComponent<BikeControl>();
    second->speedEffect = effect;
    other->SetActive(true);
    EXPECT_EQ(second->BikeEffectsData.get(), boosters);
    EXPECT_EQ(effect->JetEffects.get(), flame);
    EXPECT_EQ(BikeControl::instance.get(), bike) << "the first bike stays the instance";
    EXPECT_TRUE(GameConstants::IsBikeLoaded);
    // The id is static, so it is put back for the tests that follow.
    GameConstants::currentJetId = 0;
}
