// The statistics bars: each layer reaches its end value one unit a step and the run stops, also
// when a target lies outside the bars' range.
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "tests/game/garage/GarageFixture.h"

namespace {

class StatsBars : public GarageFixture {
  protected:
    // Frames until every run has ended (at most `limit`); the frames it took.
    int Settle(int limit = 400) {
        for (int i = 0; i < limit; ++i) {
            if (stats->runningRuns() == 0) return i;
            world.Frame(kFrame);
        }
        return limit;
    }
};

TEST_F(StatsBars, LayersEndWhereTheViewedItemPutsThem) {
    struct Case {
        float reference, target;
        float normal, red, green;
        const char* number;
    };
    const Case cases[] = {
        {60, 60, 60, 60, 60, "60%"},
        {60, 40, 40, 60, 60, "40%"},
        {60, 80, 60, 60, 80, "80%"},
        {0, 100, 0, 0, 100, "100%"},
        // Beyond the range the green layer stops at the end of the bar, and so does the run.
        {60, 150, 60, 60, 100, "100%"},
        {30, -20, 0, 30, 30, "0%"},
    };
    stats = StatsPanel(GO::Create("Root"));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.reference) + " -> " + std::to_string(c.target));
        stats->SetCurrentValues(c.reference, c.reference, c.reference);
        ASSERT_LT(Settle(), 400);
        EXPECT_EQ(one[0]->value, c.reference) << "bar 1 jumps to the reference";
        std::set<std::string> shown;
        stats->ChangeCarStatus(c.target, c.target, c.target, 0);
        for (int i = 0; i < 400 && stats->runningRuns() > 0; ++i) {
            world.Frame(kFrame);
            shown.insert(numbers[1]->text);
        }
        ASSERT_EQ(stats->runningRuns(), 0) << "the run ended";
        for (engine::Slider** bar : {one, two, three}) {
            EXPECT_EQ(bar[0]->value, c.normal);
            EXPECT_EQ(bar[1]->value, c.red);
            EXPECT_EQ(bar[2]->value, c.green);
        }
        for (engine::Text* n : numbers) EXPECT_EQ(n->text, c.number);
        // The number counts through the values between, one unit a step.
        float middle = (c.reference + std::clamp(c.target, 0.f, 100.f)) / 2;
        if (c.reference != c.target) {
            EXPECT_TRUE(shown.count(fmt::format("{}%", std::round(middle))))
                << "no " << middle << "% on the way";
        }
    }
}

TEST_F(StatsBars, AChangeOfNUnitsTakesNSteps) {
    stats = StatsPanel(GO::Create("Root"));
    stats->SetCurrentValues(50, 50, 50);
    Settle();
    stats->ChangeCarStatus(80, 80, 80, 0);
    // One wait before the first step, then one step a frame.
    EXPECT_NEAR(Settle(), 31, 1);
    EXPECT_EQ(two[2]->value, 80);
}

TEST_F(StatsBars, APriceShowsThePriceBarAndNoPriceHidesIt) {
    stats = StatsPanel(GO::Create("Root"));
    stats->ChangeCarStatus(10, 20, 30, 1500);
    EXPECT_TRUE(stats->PriceBar->activeSelf());
    EXPECT_EQ(stats->PriceText->text, "1500");
    stats->ChangeCarStatus(10, 20, 30, 0);
    EXPECT_FALSE(stats->PriceBar->activeSelf());
    stats->ChangeHeading("Damage", "Fire Rate", "Range");
    EXPECT_EQ(headings[1]->text, "Fire Rate");
    stats->OnOffBars(false);
    EXPECT_FALSE(one[0]->gameObject()->activeInHierarchy());
    stats->OnOffBars(true);
    EXPECT_TRUE(three[2]->gameObject()->activeInHierarchy());
}

}  // namespace
