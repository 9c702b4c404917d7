// The bike as the player sees it, built from a short description when the bike is created:
// frame, tank, seat, engine, exhaust, fork, swing-arm, handlebar, two wheels with tyres, rims and
// spokes (so their spin shows), and a rider with a helmet, in the bike's colours. The parts hang
// under the bike's own moving transforms (body, handlebar, wheels), so they lean, steer and spin
// with them; the steering head carries the head lamp (lit at night, game/bike/Headlamps). The
// garage varies the description per catalogue bike.
#pragma once

#include "engine/core/World.h"

class BikeModel : public engine::Behaviour {
    REFLECT_TYPE(BikeModel)
  public:
    // What the bike looks like.
    struct BikeLook {
        REFLECT_RECORD(BikeLook)
        engine::Color frameColor{0.85f, 0.2f, 0.1f, 1.f};
        engine::Color tankColor{0.95f, 0.35f, 0.1f, 1.f};
        engine::Color seatColor{0.08f, 0.08f, 0.08f, 1.f};
        engine::Color metalColor{0.75f, 0.75f, 0.78f, 1.f};
        engine::Color tyreColor{0.07f, 0.07f, 0.07f, 1.f};
        engine::Color suitColor{0.1f, 0.3f, 0.8f, 1.f};
        engine::Color helmetColor{0.95f, 0.8f, 0.1f, 1.f};
        float wheelRadius = 0.3f;
        float tyreWidth = 0.12f;
        // Tank and seat (metres), the height of the frame's top tube above the axles and the
        // fork's rake (degrees from upright).
        float tankLength = 0.45f, tankHeight = 0.2f;
        float seatLength = 0.55f, seatHeight = 0.1f;
        float frameHeight = 0.62f;
        float forkRake = 20.f;
    };

    BikeLook look;
    // The bike's moving parts the model hangs on.
    engine::Handle<engine::Transform> body, handlebar, frontWheel, rearWheel, rider;

    void Awake() override;

    // Builds (or rebuilds) the parts from `look`.
    void Build();

  private:
    void BuildBody();
    void BuildFork();
    void FitHeadlamp(engine::GameObject* steer);
    void BuildWheel(engine::Transform* wheel, const char* name);
    void BuildRider();
    // Removes what an earlier Build made.
    void Clear();

    std::vector<engine::Handle<engine::GameObject>> parts_;
};
