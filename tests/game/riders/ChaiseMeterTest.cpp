// The chase meter: each rider's slider follows how much of the waypoint chain it has covered, the
// player's first; a rider gone from the scene is hidden.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/riders/ChaiseMeter.h"
#include "game/riders/SliderMeter.h"

using namespace engine;

namespace {

// Drives a ChaiseMeter over a small hand-built scene and reads back the sliders it fills. SetUp
// wires the meter to a waypoint chain and one slider, the tests place tagged riders and call Init,
// and Settle runs frames until the values can be compared. The last test makes its own bare meters
// instead, to watch them go away.
class Meter : public ::testing::Test {
  protected:
    void SetUp() override {
        world.CreateScene("Meter", 0);
        world.MarkLevelLoaded();
        // An L-shaped chain: 100 m north, then 100 m east.
        chain = GameObject::Create("Waypoints");
        // Neighbouring points are 50 m apart, so the four legs add up to the 200 m expected as
        // TotalDistance, and one leg is worth 0.25 of a slider.
        for (Vector3 p : {Vector3{0, 0, 0}, Vector3{0, 0, 50}, Vector3{0, 0, 100},
                          Vector3{50, 0, 100}, Vector3{100, 0, 100}}) {
            GameObject* w = GameObject::Create("W");
            w->transform()->SetParent(chain->transform());
            w->transform()->SetPosition(p);
        }
        GameObject* holder = GameObject::Create("Sliders");
        holder->AddComponent<RectTransform>();
        slider = GameObject::Create("PlayerSlider");
        slider->transform()->SetParent(holder->transform());
        slider->AddComponent<RectTransform>();
        slider->AddComponent<Slider>();
        GameObject* handle = GameObject::Create("Handle");
        handle->transform()->SetParent(slider->transform());
        handle->AddComponent<RectTransform>();
        slider->AddComponent<SliderMeter>()->Handle = handle->AddComponent<Image>();
        meter = GameObject::Create("ChaiseMeter")->AddComponent<ChaiseMeter>();
        meter->Slider = slider;
        meter->SlidersContainer = holder->transform();
        meter->WayPointsContainer = chain->transform();
    }
    GameObject* Rider(const char* tag, Vector3 at) {
        GameObject* r = GameObject::Create(tag);
        r->tag = tag;
        r->transform()->SetPosition(at);
        return r;
    }
    // Five seconds of game time in 1/60 s frames. Moving or destroying a rider shows on the
    // sliders only after frames have run, so every change is followed by this before a value is
    // read.
    void Settle() {
        for (int i = 0; i < 300; ++i) world.Frame(1.f / 60.f);
    }
    World world;
    GameObject* chain = nullptr;
    GameObject* slider = nullptr;
    ChaiseMeter* meter = nullptr;
};

}  // namespace

TEST_F(Meter, SlidersFollowTheChainFromStartToEnd) {
    Rider("Player", {0, 1, 100});  // the corner: halfway along
    GameObject* rival = Rider("Enemy", {0, 1, 0});
    meter->Init();
    ASSERT_TRUE(meter->Initiated);
    EXPECT_FLOAT_EQ(meter->TotalDistance, 200.f);
    ASSERT_EQ(meter->TargetSlider.size(), 2u);
    Settle();
    EXPECT_NEAR(meter->TargetSlider[0]->value, 0.5f, 0.01f) << "the player halfway";
    EXPECT_NEAR(meter->TargetSlider[1]->value, 0.f, 0.01f) << "the rival on the first waypoint";
    // Slider names count from 1 while the list counts from 0, so entry 1 is Target-2.
    EXPECT_EQ(meter->TargetSlider[1]->gameObject()->name, "Target-2-Slider");
    EXPECT_EQ(meter->TargetSlider[0]->GetComponent<SliderMeter>()->Handle->color, Color::green());
    EXPECT_EQ(meter->TargetSlider[1]->GetComponent<SliderMeter>()->Handle->color, Color::red());

    rival->transform()->SetPosition({100, 1, 100});
    Settle();
    EXPECT_NEAR(meter->TargetSlider[1]->value, 1.f, 0.01f) << "the rival on the last waypoint";
    // Three whole legs and half of the fourth: (150 + 25) / 200 = 0.875. Coming from 1, it also
    // shows that a slider can move back.
    rival->transform()->SetPosition({75, 1, 100});
    Settle();
    EXPECT_NEAR(meter->TargetSlider[1]->value, 0.875f, 0.01f);

    Destroy(rival);
    Settle();
    // The slider is switched off rather than taken out of the list, so entry 1 can still be read
    // here.
    EXPECT_FALSE(meter->TargetSlider[1]->gameObject()->activeSelf()) << "a rider gone is hidden";
}

TEST_F(Meter, WithoutAPlayerEverySliderFollowsARival) {
    Rider("Enemy", {0, 1, 50});
    meter->Init();
    ASSERT_EQ(meter->TargetSlider.size(), 1u);
    EXPECT_EQ(meter->TargetSlider[0]->GetComponent<SliderMeter>()->Handle->color, Color::red());
    // With no player, the rival takes entry 0; one leg of four gives 50 / 200 = 0.25.
    Settle();
    EXPECT_NEAR(meter->TargetSlider[0]->value, 0.25f, 0.01f);
}

TEST_F(Meter, ADisabledMeterOrAMissingChainRemovesItself) {
    for (bool enabled : {false, true}) {
        ChaiseMeter* m = GameObject::Create("M")->AddComponent<ChaiseMeter>();
        m->Enabled = enabled;
        // The meter's object is destroyed by the time the frame ends, so a raw pointer would
        // dangle; the handle turns false instead.
        Handle<GameObject> object = m->gameObject();
        m->Init();
        world.Frame(1.f / 60.f);
        EXPECT_FALSE(object) << (enabled ? "no chain" : "disabled");
    }
}
