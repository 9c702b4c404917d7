// The bike's support components: health bar, launch zone, ground raycasters, boost pad, speed
// effect, hazards and the single-instance base.
#include "BikeFixture.h"
#include "engine/core/Reflection.h"
#include "engine/render/MotionBlur.h"
#include "engine/render/Vignette.h"
#include "engine/ui/Image.h"
#include "game/bike/BikeDynamicSettings.h"
#include "game/bike/BikeHealth.h"
#include "game/bike/CollisionPoint.h"
#include "game/bike/GroundRaycasters.h"
#include "game/bike/RaceReferee.h"
#include "game/bike/SpeedBooster.h"
#include "game/bike/SpeedEffect.h"
#include "game/state/BikeUpdateStop.h"
#include "game/state/GameConstants.h"

using namespace engine;

namespace {

// The race as the hazards see it, keeping what they report.
class Referee : public Behaviour, public RaceReferee {
    REFLECT_TYPE(Referee)
  public:
    int falls = 0, carsDestroyed = 0, score = 0;
    void PlayerCarFall() override { ++falls; }
    void OnDistroyCar() override { ++carsDestroyed; }
    void AddScore(int points) override { score += points; }
    // Registering on Awake makes this object the one a hazard reports to, and OnDestroy withdraws
    // it so that no destroyed referee stays registered.
    void Awake() override { Register(this); }
    void OnDestroy() override { Unregister(this); }
};

}  // namespace

REGISTER_TYPE(Referee) {
    t.Base<Behaviour>();
}

namespace {

// Gives each test a long ground slab and a freshly spawned bike, plus helpers for the two things
// the tests keep building: a started health bar and a trigger box.
class Support : public BikeTest {
  protected:
    void SetUp() override {
        BikeTest::SetUp();
        ground = Ground({0, 0, 100}, {80, 1, 400});
        bike = SpawnBike();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use the bike
        // without checking it again.
        ASSERT_NE(bike, nullptr);
        // The pointer is static and outlives a test. Left alone, it could still name a bar from
        // the test before, and the bar built next would not become the instance.
        BikeHealth::m_Instance = nullptr;
    }
    // Builds a bar with one colour per stage, full to empty. The fields are set before the step
    // because the component derives its share per unit when it starts.
    BikeHealth* HealthBar(float total) {
        GameObject* canvas = GameObject::Create("Canvas");
        auto* image = canvas->AddComponent<Image>();
        auto* health = canvas->AddComponent<BikeHealth>();
        health->HealthBar = image;
        health->totalHealth = total;
        health->barColors = {Color::green(), Color::yellow(), Color::red()};
        Step();
        return health;
    }
    // Places a box that reports overlaps without blocking the bike; the position is the object's
    // and the size is the full extent of the collider.
    GameObject* Trigger(const char* name, Vector3 at, Vector3 size) {
        GameObject* z = GameObject::Create(name);
        z->transform()->SetPosition(at);
        auto* box = z->AddComponent<BoxCollider>();
        box->size = size;
        box->isTrigger = true;
        return z;
    }
    BikeControl* bike = nullptr;
    GameObject* ground = nullptr;
};

}  // namespace

// A full bar of 3 loses a third per counted request. Gaps of 0.5 and 0.98 s fall inside the
// one-second window, so the second request is free and 2/3 remains; after 1.1 or 1.5 s both count
// and 1/3 remains.
TEST_F(Support, HealthCountsOneRequestPerSecondOfContact) {
    struct Case {
        float gap;
        float fillAfterTwo;
    } cases[] = {{0.5f, 2.f / 3.f}, {1.5f, 1.f / 3.f}, {0.98f, 2.f / 3.f}, {1.1f, 1.f / 3.f}};
    for (const Case& c : cases) {
        BikeHealth* health = HealthBar(3.f);
        health->ConsumeHealth(1.f);
        Seconds(c.gap);
        health->ConsumeHealth(1.f);
        EXPECT_NEAR(health->fill(), c.fillAfterTwo, 1e-4f) << c.gap << " s apart";
        Seconds(1.1f);
        Destroy(health->gameObject());
        // Destroy only takes effect in the step below, so the instance is cleared by hand to let
        // the next case's bar register.
        BikeHealth::m_Instance = nullptr;
        Step();
    }
}

TEST_F(Support, RequestsCloserThanASecondKeepPushingTheWindow) {
    BikeHealth* health = HealthBar(3.f);
    health->ConsumeHealth(1.f);
    // Scraping: a request every 0.6 s for 3 s costs nothing more.
    for (int i = 0; i < 5; ++i) {
        // The window runs from the latest request, counted or not. Were it measured from the last
        // counted one, the second request here, 1.2 s after the first hit, would cost another
        // third and the bar would end lower than 2/3.
        Seconds(0.6f);
        health->ConsumeHealth(1.f);
    }
    EXPECT_NEAR(health->fill(), 2.f / 3.f, 1e-4f);
}

TEST_F(Support, ThreeHitsOnThreeUnitsColourTheBarAndCrashTheBike) {
    BikeHealth* health = HealthBar(3.f);
    Image* bar = health->HealthBar.get();
    EXPECT_EQ(bar->color, Color::green());
    // incOffset is the share of the bar that one unit of health takes, 1 divided by the total.
    EXPECT_NEAR(health->incOffset, 1.f / 3.f, 1e-6f);

    health->ConsumeHealth(1.f);
    // The bar moves to its new value over 0.5 s, so it is read after 0.6 s. Together with the next
    // wait of 0.6 s this puts 1.2 s between hits, past the window, so each of the three counts.
    Seconds(0.6f);
    EXPECT_NEAR(bar->fillAmount, 2.f / 3.f, 1e-4f);
    EXPECT_EQ(bar->color, Color::green());
    EXPECT_FALSE(bike->crash);

    Seconds(0.6f);
    health->ConsumeHealth(1.f);
    Seconds(0.6f);
    EXPECT_NEAR(bar->fillAmount, 1.f / 3.f, 1e-4f);
    EXPECT_EQ(bar->color, Color::yellow()) << "tweened over 0.5 s";

    Seconds(0.6f);
    health->ConsumeHealth(1.f);
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(bar->fillAmount, 0.f);
    EXPECT_EQ(bar->color, Color::red());
    // The hit that empties the bar also sets its disable flag and crashes the bike; at 1/3 left
    // neither is expected yet.
    EXPECT_TRUE(health->disable);
    EXPECT_TRUE(bike->crash);

    // Waits out the window, so that the next request is stopped by the empty bar and not by coming
    // too soon.
    Seconds(1.1f);
    health->ConsumeHealth(1.f);
    EXPECT_FLOAT_EQ(bar->fillAmount, 0.f) << "never below empty";
}

TEST_F(Support, TheLevelsHealthWrittenLateStillCounts) {
    BikeHealth* health = HealthBar(3.f);
    health->totalHealth = 5.f;  // the level loader writes it after the bar started
    health->ConsumeHealth(1.f);
    // The share is worked out again from the current total: 1 - 1/5 = 0.8. A share kept from the
    // start, 1/3, would leave 0.667.
    EXPECT_NEAR(health->fill(), 0.8f, 1e-5f);
    health->SetHealth(2.f);
    EXPECT_FLOAT_EQ(health->incOffset, 0.5f);
}

TEST_F(Support, TheSingletonIsTheFirstRegisteredInstance) {
    BikeHealth* first = HealthBar(3.f);
    EXPECT_EQ(BikeHealth::Instance(), first);
    GameObject* other = GameObject::Create("Other bar");
    other->AddComponent<BikeHealth>();
    EXPECT_EQ(BikeHealth::Instance(), first);
    Destroy(first->gameObject());
    Step();
    // The second bar still exists at this point, yet it is not promoted: once the registered one
    // is gone, Instance() stays null.
    EXPECT_EQ(BikeHealth::Instance(), nullptr) << "empty once gone, none made on demand";
}

TEST_F(Support, AStopZoneFreezesTheBikeThenLaunchesIt) {
    // Two headings show that the launch follows the bike's own axes: at yaw 90 the forward 25 lies
    // along world x instead of z, while the upward 25 stays the same.
    for (float yaw : {0.f, 90.f}) {
        SCOPED_TRACE(yaw);
        // The flag is static, so it is cleared on each pass; otherwise the check below could pass
        // on what the previous zone wrote.
        BikeUpdateStop::isStopBikeUpdate = false;
        bike->transform()->SetPositionAndRotation({0, 0.1f, 0}, Quaternion::Euler(0, yaw, 0));
        bike->myRigidbody->velocity = bike->transform()->forward() * 10.f;
        Step();
        GameObject* cam = GameObject::Create("Reference camera");
        cam->AddComponent<Camera>();
        // Starts switched off, so finding it active later proves that the zone turned it on.
        cam->SetActive(false);
        // The zone is built around the bike, which is then inside it at the next step without
        // having to ride in.
        GameObject* zone =
            Trigger("StopZone", bike->transform()->position() + Vector3(0, 0.6f, 0), {4, 2, 4});
        auto* stop = zone->AddComponent<BikeDynamicSettings>();
        stop->referenceCam = cam->GetComponent<Camera>();
        int events = 0;
        stop->onTriggerEvent.AddListener([&] { ++events; });

        Step();  // first step inside
        ASSERT_EQ(stop->hitCount, 1);
        EXPECT_TRUE(BikeUpdateStop::isStopBikeUpdate);
        EXPECT_TRUE(cam->activeSelf());
        EXPECT_EQ(stop->bike.get(), bike);
        EXPECT_TRUE(bike->myRigidbody->isKinematic);
        EXPECT_EQ(bike->myRigidbody->velocity, Vector3::zero());
        EXPECT_EQ(events, 1);

        // The first step inside froze the body; the second releases it and queues the launch. The
        // order matters because a kinematic body does not respond to forces.
        Step();
        EXPECT_TRUE(stop->isHit);
        EXPECT_FALSE(bike->myRigidbody->isKinematic);
        Step();  // the launch is a velocity change that the next physics step applies
        Vector3 v = bike->myRigidbody->velocity;
        Vector3 expected = bike->transform()->TransformDirection({0, 25, 25});
        EXPECT_LT(Vector3::Distance(v, expected), 0.8f)
            << v.x << " " << v.y << " " << v.z << " (gravity has had one step)";
        Step(10);
        // The count stops at 2 and the event is not raised again, so a used zone cannot freeze or
        // launch the bike a second time.
        EXPECT_EQ(stop->hitCount, 2) << "spent";
        EXPECT_EQ(events, 1);
        // The next pass puts the bike back at the same spot, so the old zone must be gone before
        // then.
        Destroy(zone);
        Destroy(cam);
        Step();
    }
}

TEST_F(Support, ARayCasterRoundWithAMissKeepsThePreviousPlace) {
    auto* rays = bike->GetComponent<GroundRaycasters>();
    ASSERT_NE(rays, nullptr);
    bike->transform()->SetPosition({0, 0.1f, 20});
    Step();
    // Called directly, so the result does not depend on when the component makes its own round.
    rays->CheckGround();
    Vector3 saved = rays->lastSavedPositions;
    // Each ray that hits overwrites the saved place, so the last one decides it: the rear ray
    // starts 0.7 behind the bike, at z = 19.3.
    EXPECT_NEAR(saved.z, 20.f - 0.7f, 0.05f) << "the last ray origin (the rear one)";

    // Half over the end of the ground: the front ray finds nothing below.
    ground->transform()->SetPosition({0, -0.5f, -50.f});  // now ends at z = 150
    // The front is past the edge at 150 while the rear ray, at about 149.5, still has ground
    // below. One hit is not enough: the round must leave the saved place untouched.
    bike->transform()->SetPosition({0, 0.1f, 150.2f});
    Step();
    rays->CheckGround();
    EXPECT_EQ(rays->lastSavedPositions, saved);

    // Back over ground: saved again, with the bike's rotation.
    bike->transform()->SetPositionAndRotation({0, 0.1f, 100}, Quaternion::Euler(0, 45, 0));
    Step();
    rays->CheckGround();
    EXPECT_NE(rays->lastSavedPositions, saved);
    EXPECT_LT(Quaternion::Angle(rays->lastSavedRotation, Quaternion::Euler(0, 45, 0)), 1.f);
}

TEST_F(Support, RaycastersStopForGoodWhenTheBikeCrashes) {
    auto* rays = bike->GetComponent<GroundRaycasters>();
    bike->crash = true;
    Vector3 saved = rays->lastSavedPositions;
    bike->transform()->SetPosition({5, 0.1f, 50});
    // Long enough for the component to make rounds of its own; the bike has moved over solid
    // ground, so only the crash keeps the saved place from changing.
    Seconds(5.f);
    EXPECT_EQ(rays->lastSavedPositions, saved);
}

TEST_F(Support, ABoostPadRaisesPowerOnceThenRestoresThePadsValues) {
    GameObject* padObject = Trigger("Pad", {0, 0.5f, 6}, {4, 1, 2});
    auto* pad = padObject->AddComponent<SpeedBooster>();
    pad->time = 1.f;
    // These values differ from each other and are set on the pad, so the checks after the boost
    // show that the bike gets the pad's figures back, not ones remembered on entry.
    pad->previousSpeed = 111.f;
    pad->previousMaxFwdSpeed = 99.f;
    pad->previousStiffness = 1.2f;
    bike->accelFwd = 1.f;
    // Rides until the pad fires, with a limit of 200 steps so that a missed pad fails at the
    // assertion below instead of looping forever.
    for (int i = 0; i < 200 && !GameConstants::isBoosting; ++i) Step();
    ASSERT_TRUE(GameConstants::isBoosting);
    EXPECT_EQ(pad->bike.get(), bike);
    EXPECT_FLOAT_EQ(bike->bikeSetting.bikePower, 1000.f);
    EXPECT_FLOAT_EQ(bike->bikeSetting.LimitForwardSpeed, 500.f);
    EXPECT_FLOAT_EQ(bike->bikeSetting.stiffness, 2.5f);
    bike->accelFwd = 0.f;
    Seconds(1.2f);
    EXPECT_FALSE(GameConstants::isBoosting);
    EXPECT_FLOAT_EQ(bike->bikeSetting.bikePower, 111.f);
    EXPECT_FLOAT_EQ(bike->bikeSetting.LimitForwardSpeed, 99.f);
    EXPECT_FLOAT_EQ(bike->bikeSetting.stiffness, 1.2f);
    // The boost ends in two stages: after pad->time the figures are restored and this flag goes
    // up, and about a second later it drops and the pad counts as destroyed.
    EXPECT_TRUE(pad->isRevertingOldVelocity);
    Seconds(1.1f);
    EXPECT_TRUE(pad->isDestroyed);
    EXPECT_FALSE(pad->isRevertingOldVelocity);

    // Spent: riding over it again changes nothing.
    pad->OnTriggerEnter(bike->GetComponent<BoxCollider>());
    EXPECT_FLOAT_EQ(bike->bikeSetting.bikePower, 111.f);
}

TEST_F(Support, TheSpeedEffectFadesInWhileBoostingAndOutAfter) {
    GameObject* cam = GameObject::Create("Camera");
    auto* blur = cam->AddComponent<MotionBlur>();
    auto* vignette = cam->AddComponent<Vignette>();
    // Both camera effects and the flame start off, so each has to be switched on by the boost to
    // pass.
    blur->SetEnabled(false);
    vignette->SetEnabled(false);
    GameObject* flame = GameObject::Create("Flame");
    flame->SetActive(false);
    auto* effect = cam->AddComponent<SpeedEffect>();
    effect->motion = blur;
    effect->Vignette = vignette;
    effect->JetEffects = flame;
    effect->motionLimit = 0.5f;
    effect->vignetteLimit = 0.3f;
    bike->speedEffect = effect;
    Step();

    bike->Booster(true);
    EXPECT_TRUE(SpeedEffect::showEffect);
    Seconds(1.f);
    EXPECT_TRUE(blur->enabled());
    EXPECT_TRUE(flame->activeSelf());
    // The fade closes in on the limits set above, hence the tolerance of 0.03 after one second.
    EXPECT_NEAR(blur->blurAmount, 0.5f, 0.03f);
    EXPECT_NEAR(vignette->intensity, 0.3f, 0.03f);

    bike->Booster(false);
    EXPECT_FALSE(flame->activeSelf()) << "the flame goes at once";
    // Blur and vignette fade out before they are disabled, so unlike the flame they are checked
    // half a second later.
    Seconds(0.5f);
    EXPECT_FALSE(blur->enabled());
    EXPECT_FALSE(vignette->enabled());
}

TEST_F(Support, AHazardFailsThePlayerAndDestroysEnemies) {
    auto* manager = GameObject::Create("GameManager")->AddComponent<Referee>();
    GameObject* pit = Trigger("Pit", {0, 0.5f, 8}, {6, 1, 3});
    pit->AddComponent<CollisionPoint>();

    GameObject* car = GameObject::Create("Car");
    car->tag = "Enemy";
    car->transform()->SetPosition({10, 3, 0});
    car->AddComponent<Rigidbody>();
    // The collider sits on a child without the tag, while the tag and the rigidbody are on the
    // parent. The hazard has to get from the collider it is given to the whole vehicle.
    GameObject* carBody = GameObject::Create("CarBody");
    carBody->transform()->SetParent(car->transform(), false);
    carBody->AddComponent<BoxCollider>();
    // A handle reads as empty once its object is destroyed, which a plain pointer could not tell.
    Handle<GameObject> carHandle = car;
    pit->GetComponent<CollisionPoint>()->OnTriggerEnter(carBody->GetComponent<BoxCollider>());
    EXPECT_EQ(manager->carsDestroyed, 1);
    EXPECT_FALSE(car->activeSelf());
    // Comes before any step, while the car is switched off but not yet destroyed, so a second
    // collider of the same car can still report in.
    pit->GetComponent<CollisionPoint>()->OnTriggerEnter(carBody->GetComponent<BoxCollider>());
    EXPECT_EQ(manager->carsDestroyed, 1) << "a car is counted once, whichever collider comes next";
    Step();
    EXPECT_FALSE(carHandle) << "the whole vehicle goes";
    EXPECT_EQ(manager->score, 0) << "no damage receiver, no score";

    bike->accelFwd = 1.f;
    for (int i = 0; i < 150 && manager->falls == 0; ++i) Step();
    // At least one, since the bike may report more than one contact before the loop ends.
    EXPECT_GE(manager->falls, 1) << "the bike rode into the pit";
}
