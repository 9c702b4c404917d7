// The weapon kit: what a launcher fires at, rounds that travel and hit, and the damage
// receiver's rules for hits, death and removal.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/LineRenderer.h"
#include "sdk/weapons/DamageListener.h"
#include "sdk/weapons/DamageReceiver.h"
#include "sdk/weapons/LauncherSettings.h"
#include "sdk/weapons/WeaponLauncher.h"

using namespace engine;
using sdk::DamageReceiver;
using sdk::WeaponLauncher;

// Records what a receiver reports.
class HitLog : public Behaviour, public sdk::DamageListener {
    REFLECT_TYPE(HitLog)
  public:
    // The damage of each reported hit, in order of arrival.
    std::vector<float> hits;
    int deaths = 0;
    void OnDamage(DamageReceiver&, float damage) override { hits.push_back(damage); }
    void OnDeath(DamageReceiver&) override { ++deaths; }
};
REGISTER_TYPE(HitLog) {
    t.Base<Behaviour>();
}

namespace {

class Weapons : public ::testing::Test {
  protected:
    void SetUp() override {
        // The time scale is global and may have been changed by a test that ran before.
        Time::timeScale = 1.f;
        world.CreateScene("Weapons", 0);
    }
    // A car-sized box held in place, with a receiver and a hit log.
    DamageReceiver* Target(Vector3 at, float health = 100.f, const std::string& tag = "Enemy") {
        GameObject* go = GameObject::Create("Target");
        go->tag = tag;
        go->transform()->SetPosition(at);
        // The box reaches 2 m in front of its centre, so a round arrives that much sooner than the
        // target's position suggests.
        go->AddComponent<BoxCollider>()->size = {2, 1.5f, 4};
        // Kinematic, so gravity and hits leave the target where the test put it.
        go->AddComponent<Rigidbody>()->isKinematic = true;
        auto* r = go->AddComponent<DamageReceiver>();
        r->health = health;
        // Aims at the middle of the box, which keeps the angles and distances in the tests simple.
        r->aimOffset = {};
        // Being on the same object is enough for the receiver to report to the log.
        go->AddComponent<HitLog>();
        return r;
    }
    // The launcher is not turned, so it fires along +z, and targets with a positive z are ahead of
    // it.
    WeaponLauncher* Launcher(Vector3 at, int ammunition = 50) {
        GameObject* go = GameObject::Create("Launcher");
        go->transform()->SetPosition(at);
        auto* l = go->AddComponent<WeaponLauncher>();
        l->ammunition = ammunition;
        return l;
    }
    static HitLog& Log(DamageReceiver* r) { return *r->GetComponent<HitLog>(); }
    void Step(int n = 1) {
        // 50 steps make one second.
        for (int i = 0; i < n; ++i) world.Frame(0.02f);
    }
    World world;
};

}  // namespace

TEST_F(Weapons, ALauncherFiresOnlyAtATaggedTargetAheadInRangeAndInSight) {
    struct Case {
        const char* name;
        Vector3 target;
        const char* tag;
        int ammunition;
        bool enabled;
        bool wall;
        bool fires;
    };
    // Each refused row breaks one condition of the "ahead" row. With a cone of 20 degrees, {5, 0,
    // 30} lies about 9.5 degrees off the gun's forward and {20, 0, 20} lies 45 degrees off. With a
    // range of 60, a target at 70 is too far.
    const Case cases[] = {
        {"ahead", {0, 0, 30}, "Enemy", 50, true, false, true},
        {"just inside the cone", {5, 0, 30}, "Enemy", 50, true, false, true},
        {"behind", {0, 0, -30}, "Enemy", 50, true, false, false},
        {"out of range", {0, 0, 70}, "Enemy", 50, true, false, false},
        {"outside the cone", {20, 0, 20}, "Enemy", 50, true, false, false},
        {"not an enemy", {0, 0, 30}, "Untagged", 50, true, false, false},
        {"no ammunition", {0, 0, 30}, "Enemy", 0, true, false, false},
        {"disabled", {0, 0, 30}, "Enemy", 50, false, false, false},
        {"behind a wall", {0, 0, 30}, "Enemy", 50, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A world for each row keeps the targets and walls of earlier rows out of this one. It has
        // to exist before Target and Launcher create their objects, since they name no world and
        // only w is stepped.
        World w;
        w.CreateScene("Case", 0);
        DamageReceiver* target = Target(c.target, 100.f, c.tag);
        if (c.wall) {
            GameObject* wall = GameObject::Create("Wall");
            // Half way to the target and across the line of fire. The gun must hold its fire, not
            // waste rounds on the wall.
            wall->transform()->SetPosition({0, 0, 15});
            wall->AddComponent<BoxCollider>()->size = {10, 10, 1};
        }
        WeaponLauncher* gun = Launcher({0, 0, 0}, c.ammunition);
        gun->range = 60.f;
        gun->coneAngle = 20.f;
        gun->SetEnabled(c.enabled);
        for (int i = 0; i < 50; ++i) w.Frame(0.02f);
        EXPECT_EQ(gun->shotsFired() > 0, c.fires);
        EXPECT_EQ(target->health < 100.f, c.fires);
        // Each shot costs one round; in the rows that do not fire, the count must stay as it was.
        EXPECT_EQ(gun->ammunition, c.ammunition - gun->shotsFired());
    }
}

TEST_F(Weapons, TheNearestTargetIsShotFirst) {
    // The far target is created first and stands dead ahead, while the near one is about 8.5
    // degrees to the side. Neither creation order nor the better aim may win over distance.
    DamageReceiver* far = Target({0, 0, 40});
    DamageReceiver* near = Target({3, 0, 20});
    WeaponLauncher* gun = Launcher({0, 0, 0});
    // At 5 a hit the near target could take 19 hits and live, so the gun keeps to it for the half
    // second.
    gun->damage = 5.f;
    Step(25);
    EXPECT_LT(near->health, 100.f);
    EXPECT_EQ(far->health, 100.f);
}

TEST_F(Weapons, RoundsTravelAtTheirSpeedAndDrawATracer) {
    DamageReceiver* target = Target({0, 0, 52});
    // A single round, so the hit and its time can belong to no other shot.
    WeaponLauncher* gun = Launcher({0, 0, 0}, 1);
    gun->projectileSpeed = 100.f;
    gun->damage = 7.f;
    HitLog& log = Log(target);
    Step();
    ASSERT_EQ(gun->shotsFired(), 1);
    EXPECT_EQ(gun->roundsInFlight(), 1);
    EXPECT_GT(gun->muzzleFlash->particleCount(), 0) << "a muzzle flash";
    float hitAt = -1.f;
    bool tracerShown = false;
    // Stops at the first damage; hitAt stays negative if the round never arrives.
    for (int i = 1; i <= 50 && hitAt < 0.f; ++i) {
        Step();
        // A tracer counts only once its first point is past 10 m, which shows that it travels with
        // the round and is not just drawn at the muzzle.
        for (LineRenderer* line : gun->GetComponentsInChildren<LineRenderer>())
            tracerShown = tracerShown || (line->isVisible() && line->GetPosition(0).z > 10.f);
        if (target->health < 100.f) hitAt = i * 0.02f;
    }
    // The target's near face is at 52 - 2 = 50 m, which takes 0.5 s at 100 m/s; the tolerance is
    // two and a half frames.
    EXPECT_NEAR(hitAt, 0.5f, 0.05f) << "51 m at 100 m/s";
    EXPECT_TRUE(tracerShown);
    EXPECT_EQ(log.hits, std::vector<float>{7.f});
    EXPECT_EQ(gun->roundsInFlight(), 0) << "the round ends at the hit";
    for (LineRenderer* line : gun->GetComponentsInChildren<LineRenderer>())
        EXPECT_FALSE(line->isVisible());
}

TEST_F(Weapons, AGunPreparedWhileSwitchedOffFiresWithThePoolMadeThenAndNoOther) {
    DamageReceiver* target = Target({0, 0, 20});
    WeaponLauncher* gun = Launcher({0, 0, 0}, 1);
    gun->poolSize = 3;
    // Switched off before its first frame, so the pool counted below can come only from Prepare.
    gun->gameObject()->SetActive(false);
    gun->Prepare();
    // The argument true includes inactive objects; the gun itself is inactive at the first count.
    const auto tracers = [&] { return gun->GetComponentsInChildren<LineRenderer>(true).size(); };
    ASSERT_EQ(tracers(), 3u) << "the pool is made while the gun waits";
    ASSERT_TRUE(gun->muzzleFlash) << "and its muzzle flash";
    gun->Prepare();
    gun->gameObject()->SetActive(true);
    Step(20);
    EXPECT_EQ(gun->shotsFired(), 1);
    EXPECT_LT(target->health, 100.f);
    EXPECT_EQ(tracers(), 3u) << "neither a second Prepare nor Start makes another pool";
    EXPECT_EQ(gun->GetComponentsInChildren<ParticleSystem>(true).size(), 1u);
}

TEST_F(Weapons, ALauncherStopsWhenItsAmmunitionRunsOutAndGoesOnWithMore) {
    // Health far beyond what five rounds can take, so only the ammunition can stop the firing.
    Target({0, 0, 20}, 1e6f);
    WeaponLauncher* gun = Launcher({0, 0, 0}, 3);
    Step(100);
    EXPECT_EQ(gun->shotsFired(), 3);
    EXPECT_EQ(gun->ammunition, 0);
    gun->AddAmmunition(2);
    Step(100);
    // The count runs on over the refill: 3 + 2. Adding rounds is enough, with no need to enable
    // the gun again.
    EXPECT_EQ(gun->shotsFired(), 5);
}

TEST_F(Weapons, AReceiverCountsHitsUntilItDiesAndIgnoresTheRest) {
    struct Case {
        const char* name;
        float health;
        std::vector<float> hitsInOneFrame;
        std::vector<float> counted;
        int deaths;
    };
    // Death comes with a counted hit that leaves health at 0 or below: 15 goes to 5, then to -5.
    // Health of 0 at the start is not yet death, so that receiver takes one more hit and dies of
    // it, while one that starts below 0 takes none.
    const Case cases[] = {
        {"hits until dead", 25.f, {10, 10}, {10, 10}, 0},
        {"a killing hit", 15.f, {10, 10}, {10, 10}, 1},
        {"below 0: ignored", -1.f, {10}, {}, 0},
        {"at 0: still counts", 0.f, {10}, {10}, 1},
        {"dead: the next round in the frame is ignored", 10.f, {10, 10, 10}, {10}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DamageReceiver* r = Target({0, 0, 0}, c.health);
        // The handle turns empty when the object is removed, whereas a raw pointer could not tell.
        Handle<GameObject> go = r->gameObject();
        // Taken before the hits: a dying receiver's components are gone from its object at once.
        HitLog& log = Log(r);
        // All the hits land before a frame runs. The receiver can still be called after the
        // killing one, because its object goes only at frame end.
        for (float h : c.hitsInOneFrame) r->TakeDamage(h);
        EXPECT_EQ(log.hits, c.counted);
        EXPECT_EQ(log.deaths, c.deaths);
        Step();
        EXPECT_EQ(!go, c.deaths > 0) << "a dead receiver's vehicle is removed at frame end";
        // A survivor is removed by hand, so that the next row's target stands alone at the same
        // spot.
        if (go) world.Destroy(go.get());
        Step();
    }
}

TEST_F(Weapons, DeathShowsTheEffectAndRemovesTheWholeVehicle) {
    // The rigid body is on the car and the receiver on the hull below it, so removing only the
    // receiver's own object would leave the car behind.
    GameObject* car = GameObject::Create("Car");
    car->transform()->SetPosition({4, 0, 4});
    car->AddComponent<Rigidbody>()->isKinematic = true;
    GameObject* hull = GameObject::Create("Hull");
    hull->transform()->SetParent(car->transform(), false);
    hull->AddComponent<BoxCollider>();
    auto* r = hull->AddComponent<DamageReceiver>();
    r->health = 10.f;
    r->aimOffset = {0, 1, 0};
    Handle<GameObject> carHandle = car;
    Step();
    EXPECT_TRUE(r->TakeDamage(10.f));
    Step();
    EXPECT_FALSE(carHandle) << "the body above the receiver goes";
    // The effect is an object of its own, so it outlasts the car.
    GameObject* fx = GameObject::Find("DeathEffect");
    ASSERT_NE(fx, nullptr) << "the death effect shows";
    // The car's position {4, 0, 4} plus the aim offset {0, 1, 0}.
    EXPECT_EQ(fx->transform()->position(), Vector3(4, 1, 4));
    EXPECT_GT(fx->GetComponent<ParticleSystem>()->particleCount(), 0);
}

TEST_F(Weapons, ALauncherDoesNotShootItsOwnVehicle) {
    GameObject* bike = GameObject::Create("Bike");
    // Tagged like a target and nearer than the real one, so only its being the gun's own vehicle
    // can spare it.
    bike->tag = "Enemy";
    bike->AddComponent<Rigidbody>()->isKinematic = true;
    bike->AddComponent<BoxCollider>()->size = {1, 1, 3};
    auto* own = bike->AddComponent<DamageReceiver>();
    GameObject* mount = GameObject::Create("Gun");
    mount->transform()->SetParent(bike->transform(), false);
    // Inside the bike's box, which reaches to z = 1.5, so each round has to leave through the
    // bike's own collider.
    mount->transform()->SetLocalPosition({0, 0, 0.5f});
    auto* gun = mount->AddComponent<WeaponLauncher>();
    gun->ammunition = 10;
    DamageReceiver* target = Target({0, 0, 25});
    Step(30);
    EXPECT_EQ(own->health, 100.f) << "its rounds pass through its own body";
    EXPECT_LT(target->health, 100.f);
}

TEST_F(Weapons, AGunsSettingsReachEveryLauncherBelowItWhenItWakes) {
    GameObject* gun = GameObject::Create("Gun");
    // Inactive while it is put together, so that the launchers and the figures are all in place
    // when SetActive(true) wakes the gun.
    gun->SetActive(false);
    std::vector<WeaponLauncher*> launchers;
    for (const char* side : {"Left", "Right"}) {
        GameObject* barrel = GameObject::Create(side);
        barrel->transform()->SetParent(gun->transform(), false);
        launchers.push_back(barrel->AddComponent<WeaponLauncher>());
        launchers.back()->ammunition = 40;
    }
    auto* settings = gun->AddComponent<sdk::LauncherSettings>();
    settings->damage = 35.f;
    settings->range = 65.f;
    gun->SetActive(true);
    // No frame has run: the figures must arrive during the wake-up itself.
    for (WeaponLauncher* l : launchers) {
        EXPECT_EQ(l->damage, 35.f);
        EXPECT_EQ(l->range, 65.f);
        // The test sets no fire rate in the settings, so the launcher must still have the one it
        // was constructed with.
        EXPECT_EQ(l->fireRate, WeaponLauncher().fireRate) << "a negative figure leaves it";
        EXPECT_EQ(l->ammunition, 40);
    }
}
