// The race manager's rules on a small play scene: objective, countdown, the five ways to win, the
// three ways to lose, the one revive, the development key and the race clock.
#include <string>

#include "RaceSceneFixture.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/platform/Input.h"
#include "game/state/GameConstants.h"
#include "sdk/ads/AdMediation.h"

using namespace engine;

namespace {

using RaceManager = RaceScene;

// Nothing is started here: these are the states that loading alone must leave, and the countdown
// test below checks that they flip.
TEST_F(RaceManager, ShowsTheObjectiveAndHidesTheControlsAtCreation) {
    Load();
    EXPECT_EQ(Text("Canvas/Objective"), "Hit 2 car(s) before reaching the end point.");
    EXPECT_EQ(Text("Canvas/Star1"), "2 Car(s)");
    EXPECT_EQ(Text("Canvas/Star2"), "20 sec");
    EXPECT_EQ(Text("Canvas/Star3"), "3 Cars");
    EXPECT_EQ(race->_totalCarsToDistroy, 2);
    EXPECT_TRUE(Find("Canvas/ObjectivePanel")->activeSelf());
    EXPECT_FALSE(Find("Controls")->activeSelf());
    EXPECT_FALSE(Find("GamePlay")->activeSelf());
    for (int i = 1; i <= 3; ++i) EXPECT_FALSE(Car(i)->activeSelf()) << "cars wait for the start";
}

// The test steps one frame at a time and notes each change of the label, so order, timing and the
// absence of extra texts are all checked from one run.
TEST_F(RaceManager, CountsDownThreeTwoOneGoAndStartsTheClockAfterThreePointTwoSeconds) {
    Load();
    race->StartLevel();
    EXPECT_FALSE(Find("Canvas/ObjectivePanel")->activeSelf());
    EXPECT_EQ(Text("Canvas/Score"), "0 / 2");
    for (int i = 1; i <= 3; ++i) EXPECT_TRUE(Car(i)->activeSelf());
    EXPECT_TRUE(Find("Cam0")->activeSelf());

    // Each text as it first appears, with the game time since the start press.
    double start = Time::time;
    // Only changes are recorded, and the text already there after the press is the starting point,
    // so it gets no entry of its own.
    std::vector<std::pair<std::string, double>> shown;
    double clockAt = -1;
    std::string last = Text("Canvas/Count");
    // Runs 0.8 s past the expected end, so that a stray text after the last one would add an entry
    // and fail the size check.
    while (Time::time - start < 4.0) {
        Frames(1);
        std::string now = Text("Canvas/Count");
        if (now != last) shown.emplace_back(now, Time::time - start);
        // Every figure pops in the same way: its label's tween starts over as it is written.
        if (now != last && !now.empty()) {
            // Half size is where the tween begins. It has to be read on the very frame the text
            // changes, before the label grows; the final empty text is left out.
            EXPECT_FLOAT_EQ(Find("Canvas/Count")->transform()->localScale().x, 0.5f) << now;
        }
        last = now;
        // Keeps the first frame on which the clock was running. If it never starts, clockAt stays
        // -1 and the check against 3.2 fails.
        if (clockAt < 0 && clock->StartCounter) clockAt = Time::time - start;
    }
    std::vector<std::pair<std::string, double>> want = {
        {"3", 0.1}, {"2", 1.1}, {"1", 2.1}, {"Go", 3.1}, {"", 3.2}};
    // An assert, not an expect, because the loop below indexes shown by the size of want.
    ASSERT_EQ(shown.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(shown[i].first, want[i].first);
        // 0.05 s is three frames at 60 a second, room for a wait that ends between two frames.
        EXPECT_NEAR(shown[i].second, want[i].second, 0.05) << "\"" << want[i].first << "\"";
    }
    EXPECT_NEAR(clockAt, 3.2, 0.05) << "the clock starts 3.2 s of game time after the press";
    EXPECT_TRUE(Find("Controls")->activeSelf());
    EXPECT_TRUE(Find("GamePlay")->activeSelf());
    EXPECT_TRUE(Find("Cam3")->activeSelf());
    EXPECT_FALSE(Find("Cam2")->activeSelf());
}

// The two waits add up to 3.3 s from the first press, just past the 3.2 s countdown. Had the
// second press restarted it at 1.5 s, the clock would not start before 4.7 s.
TEST_F(RaceManager, ASecondStartPressDuringTheCountdownChangesNothing) {
    Load();
    race->StartLevel();
    Seconds(1.5f);
    race->StartLevel();
    Seconds(1.8f);
    EXPECT_TRUE(clock->StartCounter) << "the first countdown ran out on time";
}

// How each way to win pays: events in order ('d' a car destroyed, 'e' a car escaped, 'p' the
// player at the end point), at a race time under or over the 20 s star time.
struct Win {
    const char* name;
    const char* events;
    float raceTime;
    int score, stars;
    bool clockRuns;  // after the result
};

class Wins : public RaceScene, public ::testing::WithParamInterface<Win> {};

// The events call the race manager directly with no frames between them, so the whole sequence is
// judged at the race time set beforehand.
TEST_P(Wins, PayTheScoreAndStarsAndRaiseTheFlagFiveRealSecondsLater) {
    const Win& w = GetParam();
    Load();
    StartRace();
    // Set after the countdown, when the clock is already running, and used as it stands: 10 s is
    // inside the 20 s star time, 30 s is outside it.
    clock->TimeCount = w.raceTime;
    int car = 1;
    for (const char* e = w.events; *e; ++e) {
        if (*e == 'd') {
            // The manager is called by hand, so the test takes the car off the track itself. The
            // last loop relies on this to tell finished cars from those still driving. 'p' uses up
            // no car.
            Car(car++)->SetActive(false);
            race->OnDistroyCar();
        } else if (*e == 'e') {
            Car(car++)->SetActive(false);
            race->CarReachAtFininshLine();
        } else {
            race->CarReachAtFininshLine(true);
        }
    }
    EXPECT_EQ(ui->currentScoreValue, w.score);
    EXPECT_EQ(ui->EarnedStars, w.stars);
    EXPECT_EQ(clock->StartCounter, w.clockRuns);
    EXPECT_FALSE(GameConstants::isLevelFailed);
    EXPECT_TRUE(race->decided());
    // Real time: the flag comes even while a screen has stopped the game's clock.
    Time::timeScale = 0.f;
    // 4.8 s and then 0.4 s more bracket the five-second delay: the flag must still be down at 4.8
    // s and up by 5.2 s.
    Seconds(4.8f);
    EXPECT_FALSE(GameConstants::islevelCompleted);
    Seconds(0.4f);
    EXPECT_TRUE(GameConstants::islevelCompleted);
    Time::timeScale = 1.f;
    // For "dp", car 1 is already off, so cars 2 and 3 must have received KillEngine.
    for (int i = 1; i <= 3; ++i)
        EXPECT_TRUE(!Car(i)->activeSelf() || Car(i)->GetComponent<CarProbe>()->engineKilled)
            << "the cars still on the track are told to stop";
}

// Where the same events run at both times, beating the star time is worth 200 points and one star:
// "ddd" pays 800 and 3 stars at 10 s, 600 and 2 at 30 s. "p" earns all three stars even when late.
// Only "dee" wins without meeting the target or reaching the end point, and there the clock runs
// on.
INSTANTIATE_TEST_SUITE_P(
    Race, Wins,
    ::testing::Values(Win{"A_AllDestroyedInTime", "ddd", 10.f, 800, 3, false},
                      Win{"A_AllDestroyedLate", "ddd", 30.f, 600, 2, false},
                      Win{"B_TargetMetLastEscapes", "dde", 10.f, 300, 2, false},
                      Win{"B_TargetMetLastEscapesLate", "dde", 30.f, 100, 1, false},
                      Win{"C_OneDestroyedRestEscape", "dee", 10.f, 300, 2, true},
                      Win{"D_PlayerFirstNoneDestroyed", "p", 30.f, 100, 3, false},
                      Win{"E_PlayerFirstOneDestroyed", "dp", 10.f, 300, 2, false},
                      Win{"E_PlayerFirstOneDestroyedLate", "dp", 30.f, 100, 1, false},
                      Win{"E_TargetMetThenThePlayerArrives", "ddp", 10.f, 300, 2, false}),
    [](const auto& info) { return std::string(info.param.name); });

struct Loss {
    const char* name;
    const char* events;  // as above; 'c' the player's bike falls into a hazard
    const char* reason;
    bool clockRuns;
};

class Losses : public RaceScene, public ::testing::WithParamInterface<Loss> {};

// No rewarded video is set up here, so a fall fails the race at once instead of opening the revive
// offer.
TEST_P(Losses, SayWhyAndStopTheClockOnlyForACrash) {
    const Loss& l = GetParam();
    Load();
    StartRace();
    int car = 1;
    for (const char* e = l.events; *e; ++e) {
        if (*e == 'c') {
            // A crash concerns the player alone, so it moves on without using up a racing car.
            race->PlayerCarFall();
            continue;
        }
        Car(car++)->SetActive(false);
        if (*e == 'd')
            race->OnDistroyCar();
        else
            race->CarReachAtFininshLine();
    }
    EXPECT_TRUE(GameConstants::isLevelFailed);
    EXPECT_EQ(Text("Canvas/Fail"), l.reason);
    EXPECT_EQ(clock->StartCounter, l.clockRuns);
    EXPECT_EQ(ui->currentScoreValue, 0);
    // Longer than the five seconds a win takes to raise its flag, so a win wrongly queued beside
    // the loss would show.
    Seconds(6.f);
    EXPECT_FALSE(GameConstants::islevelCompleted);
}

// "eed" accounts for all three cars with one destroyed, short of the target of two; it has its own
// message, apart from "eee", where none was.
INSTANTIATE_TEST_SUITE_P(Race, Losses,
                         ::testing::Values(Loss{"LastCarDestroyedBelowTarget", "eed",
                                                "Racing cars made successful escapes", true},
                                           Loss{"AllEscapedNoneDestroyed", "eee",
                                                "Racing Cars made Escapes Successful", true},
                                           Loss{"CrashWithoutVideo", "c", "Player car crashed!",
                                                false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The same three escapes are a loss in the "eee" case above. Here the player's arrival has already
// decided the race, and later events must neither undo the win nor add to its 100 points.
TEST_F(RaceManager, AllEscapingAfterThePlayerReachedTheEndIsNoLoss) {
    Load();
    StartRace();
    race->CarReachAtFininshLine(true);
    for (int i = 1; i <= 3; ++i) {
        Car(i)->SetActive(false);
        race->CarReachAtFininshLine();
    }
    EXPECT_FALSE(GameConstants::isLevelFailed);
    EXPECT_EQ(ui->currentScoreValue, 100) << "the win is paid once";
}

TEST_F(RaceManager, TheWinsEffectIsMadeOnTheBikeWhenItIsPlacedAndShownByTheWin) {
    // The effect starts inactive in the scene, so whatever is active later was switched on by the
    // win.
    Load(R"({"name": "Bike"}, {"name": "Effect", "active": false,
             "components": [{"type": "ParticleSystem"}]})");
    GameObject* bike = Find("Bike");
    // Both the effect and the bike must be set before PrepareFinish, which puts a copy of the one
    // under the other.
    race->CompleteParticles = Find("Effect");
    race->currentCar = bike;
    race->PrepareFinish();
    ASSERT_EQ(bike->transform()->childCount(), 1);
    GameObject* copy = bike->transform()->GetChild(0)->gameObject();
    EXPECT_FALSE(copy->activeSelf()) << "made switched off, for the win";
    StartRace();
    for (int i = 1; i <= 3; ++i) {
        Car(i)->SetActive(false);
        race->OnDistroyCar();
    }
    ASSERT_TRUE(race->decided());
    ASSERT_EQ(bike->transform()->childCount(), 1) << "the copy made ahead, not another";
    EXPECT_TRUE(copy->activeInHierarchy());
    EXPECT_TRUE(copy->GetComponent<ParticleSystem>()->isPlaying());
    EXPECT_TRUE(race->CompleteParticles->activeSelf());
}

// Two cars are reported destroyed, which meets the target, but the third is unaccounted for, so
// the race stays undecided.
TEST_F(RaceManager, ReachingTheTargetStopsTheClockButTheRaceGoesOn) {
    Load();
    StartRace();
    race->OnDistroyCar();
    race->OnDistroyCar();
    EXPECT_TRUE(clock->isCompleteObjective);
    float at = clock->TimeCount;
    Seconds(1.f);
    // Exact equality is meant: not even one frame's time may be added once the target is met.
    EXPECT_EQ(clock->TimeCount, at) << "the clock holds for good";
    EXPECT_FALSE(race->decided()) << "a car is still on the track";
    EXPECT_EQ(Text("Canvas/Score"), "2 / 2");
}

// Walks through the offer: a fall stops game time and opens the panel, the revive restores both
// time and controls, and the next fall is final.
TEST_F(RaceManager, OffersOneReviveAndASecondCrashFails) {
    sdk::AdMediation::CreateInstance();
    sdk::AdControl::SetRewardedAvailability(sdk::Availability::Available);
    Load();
    StartRace();
    race->PlayerCarFall();
    EXPECT_EQ(Time::timeScale, 0.f);
    EXPECT_TRUE(Find("Revive")->activeSelf());
    EXPECT_FALSE(Find("Controls")->activeSelf());
    EXPECT_FALSE(GameConstants::isLevelFailed);
    race->PlayerCarFall();
    EXPECT_FALSE(GameConstants::isLevelFailed) << "a fall while the offer is open waits for it";

    race->OnRespawnCar();
    EXPECT_EQ(Time::timeScale, 1.f);
    EXPECT_TRUE(Find("Controls")->activeSelf());
    EXPECT_TRUE(Find("GamePlay")->activeSelf());
    // The video is still available at this point, so only the revive already used can explain why
    // this fall fails the race.
    race->PlayerCarFall();
    EXPECT_TRUE(GameConstants::isLevelFailed);
    EXPECT_EQ(Text("Canvas/Fail"), "Player car crashed!");
    EXPECT_EQ(Time::timeScale, 1.f) << "no second offer";
}

// Same set-up as the revive test except for the missing panel, which alone must turn the offer
// into a plain failure.
TEST_F(RaceManager, NoRevivePanelNoOffer) {
    sdk::AdMediation::CreateInstance();
    sdk::AdControl::SetRewardedAvailability(sdk::Availability::Available);
    Load();
    ui->RevivePanel = nullptr;
    StartRace();
    race->PlayerCarFall();
    EXPECT_EQ(Time::timeScale, 1.f) << "the race does not stand still with nothing to answer";
    EXPECT_TRUE(GameConstants::isLevelFailed);
}

// The count goes from 0 to 3 with a target of 2, so the objective flag, which marks standing
// exactly at the target, stays down while the win is still given.
TEST_F(RaceManager, TheGKeyMeetsTheTargetAndCountsOneMore) {
    Load();
    StartRace();
    // Held for one frame and released for the next; a count of exactly 3 shows that one press acts
    // once.
    Input::SetKey(KeyCode::G, true);
    Frames(1);
    Input::SetKey(KeyCode::G, false);
    Frames(1);
    EXPECT_EQ(race->_carsDistroyed, 3);
    EXPECT_TRUE(clock->isCompleteObjective == false) << "past the target, not at it";
    EXPECT_TRUE(race->decided()) << "three of three accounted for: a win";
    EXPECT_EQ(ui->EarnedStars, 3);
}

TEST(RaceClock, ShowsMinutesSecondsAndHundredthsWithTwoDigitsEach) {
    struct Case {
        float seconds;
        const char* text;
    };
    // The fractions are halves and quarters, which a float holds exactly, so the hundredths do not
    // hang on rounding: 65.5 s is 1 min, 5 s and 50 hundredths.
    for (Case c : {Case{0.f, "00:00:00"}, Case{65.5f, "01:05:50"}, Case{600.f, "10:00:00"},
                   Case{83.25f, "01:23:25"}, Case{9.25f, "00:09:25"}, Case{3599.75f, "59:59:75"}})
        EXPECT_EQ(TimerScript::Format(c.seconds), c.text) << c.seconds << " s";
}

TEST_F(RaceManager, TheClockRunsOnGameTimeWhileStarted) {
    Load();
    // Started directly, without the countdown, so the clock counts from zero over the 3930 frames
    // that 65.5 s takes.
    clock->StartCounter = true;
    Seconds(65.5f);
    EXPECT_EQ(Text("Canvas/Time"), "01:05:50");
    EXPECT_EQ(clock->min, 1);
    EXPECT_EQ(clock->sec, 5);
    clock->StartCounter = false;
    Seconds(1.f);
    // A further second of game time passes with the clock stopped, and the label must keep its
    // last reading.
    EXPECT_EQ(Text("Canvas/Time"), "01:05:50");
}

}  // namespace
