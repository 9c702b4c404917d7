// The vehicle carousel and the bike chooser of the play flow.
#include "engine/platform/Application.h"
#include "game/garage/ChooseBikeManager.h"
#include "game/garage/ItemSelectionScript.h"
#include "tests/game/garage/GarageFixture.h"

using engine::Prefs;

namespace {

// Exercises two ways of choosing a bike: a carousel that is paged, bought from and selected in,
// and a chooser that activates one child from a stored number. It borrows the garage fixture for
// its store reset, child builder and frame stepping, but never opens the garage itself. Make()
// builds a carousel from whatever the store holds at that moment, so cash and ownership keys are
// set before it. Clicks are direct method calls, and some labels and buttons follow only on the
// next frame, hence the single frames before certain checks.
class Carousel : public GarageFixture {
  protected:
    ItemSelectionScript* Make(int vehicles) {
        GO* root = GO::Create("Carousel");
        root->SetActive(false);
        c = root->AddComponent<ItemSelectionScript>();
        // Figures grow with the index so each vehicle can be told apart: vehicle 1 has speed 10
        // and price 500, vehicle 2 has 20 and 1000. Vehicle 0 costs nothing.
        for (int k = 0; k < vehicles; ++k) {
            ItemSelectionScript::Specifications s;
            s.Model = Child(root, "Model" + std::to_string(k), false);
            s.Name = "Bike " + std::to_string(k);
            s.Speed = 10.f * k;
            s.Price = 500 * k;
            c->items.push_back(s);
        }
        c->your_Balnce = Child(root, "Balance")->AddComponent<engine::Text>();
        c->titemSpeed = Child(root, "Speed")->AddComponent<engine::Image>();
        c->titemPrice = Child(root, "Price")->AddComponent<engine::Text>();
        // All five start hidden, so a later Shown() being true means the carousel itself switched
        // the widget on.
        for (auto* f : {&c->Nobalance_Panel, &c->forwardButton, &c->previousButton, &c->buy_button,
                        &c->select_button})
            *f = Child(root, "Widget", false);
        root->SetActive(true);
        Frames(1);
        return c;
    }
    ItemSelectionScript* c = nullptr;
};

TEST_F(Carousel, BalanceOwnershipAndTheEnds) {
    struct Case {
        int cash;
        const char* shown;
    };
    // Zero and negative cash both read 00, while a positive balance is printed as it is. Each pass
    // builds another carousel and c points to the newest.
    for (Case k : {Case{0, "00"}, Case{-5, "00"}, Case{1234, "1234"}}) {
        Prefs::SetInt("PlayerTotalCash", k.cash);
        Make(1);
        EXPECT_EQ(c->your_Balnce->text, k.shown);
        EXPECT_FALSE(Shown(c->forwardButton)) << "one vehicle: no next";
        EXPECT_FALSE(Shown(c->previousButton));
    }
    // Ownership goes by the key being present, not by its value, so even a stored 0 has to count
    // as bought.
    Prefs::SetInt("car_2", 0);
    Make(3);
    EXPECT_TRUE(Shown(c->forwardButton));
    c->OnForwardClick();
    EXPECT_TRUE(Shown(c->buy_button));
    EXPECT_FALSE(c->items[0].Model->activeSelf());
    EXPECT_TRUE(c->items[1].Model->activeSelf());
    EXPECT_EQ(c->titemPrice->text, "500 ");
    // The bar fills as speed out of 100: vehicle 1's speed of 10 gives 0.1.
    EXPECT_FLOAT_EQ(c->titemSpeed->fillAmount, 0.1f);
    c->OnForwardClick();
    EXPECT_TRUE(Shown(c->select_button)) << "a car_2 key of 0 still owns it";
    c->OnForwardClick();
    EXPECT_EQ(c->vehicleIndex_counter, 2) << "the last stays the last";
    Frames(1);
    EXPECT_FALSE(Shown(c->forwardButton));
    EXPECT_TRUE(Shown(c->previousButton));
}

TEST_F(Carousel, BuyingPaysOrShowsTheMessageForAWhile) {
    // One short of vehicle 1's price of 500, the closest balance that must still be refused.
    Prefs::SetInt("PlayerTotalCash", 499);
    Make(3);
    c->OnForwardClick();
    c->OnBuyClick();
    EXPECT_TRUE(Shown(c->Nobalance_Panel));
    EXPECT_FALSE(Prefs::HasKey("car_1"));
    EXPECT_EQ(Prefs::GetInt("PlayerTotalCash"), 499);
    // The two waits bracket the message's lifetime: still up after 2.7 s, gone by 2.9 s.
    Seconds(2.7f);
    EXPECT_TRUE(Shown(c->Nobalance_Panel));
    Seconds(0.2f);
    EXPECT_FALSE(Shown(c->Nobalance_Panel));

    // Exactly the price is enough and leaves 0. The purchase must also reach the store at once,
    // with no write left pending that a sudden exit could lose.
    Prefs::SetInt("PlayerTotalCash", 500);
    c->OnBuyClick();
    EXPECT_EQ(Prefs::GetInt("car_1"), 1);
    EXPECT_FALSE(Prefs::Current().HasPendingWrites());
    Frames(1);
    EXPECT_EQ(c->your_Balnce->text, "00");
    EXPECT_TRUE(Shown(c->select_button));
    c->OnBuyClick();
    EXPECT_EQ(Prefs::GetInt("PlayerTotalCash"), 0) << "never paid twice";
    c->OnSelectClick();
    EXPECT_EQ(Prefs::GetInt("VehicleId"), 1);
}

TEST_F(Carousel, TheChooserShowsTheStoredBikeOrTheFreeOne) {
    struct Case {
        int stored;
        bool testing;
        engine::RuntimePlatform platform;
        int shown;
        bool logged;
    };
    using P = engine::RuntimePlatform;
    // Stored 9 and -1 are outside the five bikes, so bike 0 is shown and one line logged. The test
    // bike, 3, replaces the stored one only in the editor: the same settings on LinuxPlayer show
    // stored bike 1.
    const Case cases[] = {
        {2, false, P::Android, 2, false},    {9, false, P::Android, 0, true},
        {-1, false, P::Android, 0, true},    {1, true, P::LinuxEditor, 3, false},
        {1, true, P::LinuxPlayer, 1, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.stored);
        engine::Debug::Clear();
        Prefs::SetInt("Selectedcar", k.stored);
        // The platform and stored bike must be in place before the parent is activated, as the
        // choice is checked straight afterwards without a frame.
        engine::Application::SetPlatform(k.platform);
        GO* parent = GO::Create("Bikes");
        parent->SetActive(false);
        for (int b = 0; b < 5; ++b) Child(parent, "Bike" + std::to_string(b));
        auto* chooser = parent->AddComponent<ChooseBikeManager>();
        chooser->isTesting = k.testing;
        chooser->bikeIndex = 3;
        parent->SetActive(true);
        // The list is never filled in here; the chooser has gathered its own parent's children by
        // the time activation returns.
        ASSERT_EQ(chooser->bikes.size(), 5u);
        for (int b = 0; b < 5; ++b) EXPECT_EQ(chooser->bikes[b]->activeSelf(), b == k.shown);
        int lines = 0;
        for (const auto& e : engine::Debug::Entries())
            lines += e.text.find("not among the 5 bikes") != std::string::npos;
        EXPECT_EQ(lines, k.logged ? 1 : 0);
    }
    // The platform is global state, so it is put back for the tests that run afterwards.
    engine::Application::Reset();
}

}  // namespace
