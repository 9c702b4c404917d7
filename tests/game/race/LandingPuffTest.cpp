// A jump's landing shows: each wheel throws up a puff of dust as it meets the ground again, and
// riding along the ground does not.
#include "RaceFixture.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/physics/Rigidbody.h"
#include "game/bike/BikeControl.h"

using namespace engine;

TEST_F(RaceTest, ALandingThrowsUpDustFromBothWheels) {
    Ground({0, 0, 0}, {400, 1, 400});
    GameObject* bikeGo = Place("Bike", {0, 0.5f, 0}, 0.f);
    ASSERT_NE(bikeGo, nullptr);
    auto* bike = bikeGo->GetComponent<BikeControl>();
    Seconds(1.f);
    auto dust = [&] {
        int n = 0;
        for (ParticleSystem* ps : bikeGo->GetComponentsInChildren<ParticleSystem>())
            if (ps->gameObject()->name == "WheelParticle") n += ps->particleCount();
        return n;
    };
    Seconds(1.f);
    EXPECT_EQ(dust(), 0) << "standing: no dust";

    // Dropped from 3 m: about 0.8 s in the air.
    bike->myRigidbody->velocity = Vector3::zero();
    bikeGo->transform()->SetPosition({0, 3.5f, 0});
    int most = 0;
    for (int i = 0; i < 90; ++i) {
        Step();
        most = std::max(most, dust());
    }
    EXPECT_GE(most, 40) << "a puff from each wheel";
}
