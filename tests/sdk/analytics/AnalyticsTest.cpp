/*
 * Follows events from DesignEvents and AppEvents into AnalyticsLog, which holds them in memory and
 * appends each as one JSON line to an EventLogFile in the profile's data directory. The Analytics
 * tests go through those static calls, so their fixture resets the shared state around each test
 * and points the data directory at a scratch one. The LogFile tests drive EventLogFile directly,
 * in mapped and in write mode, and use AnalyticsLog only to read the lines back. A mapped file can
 * carry a reserve of zero bytes behind its text until it is closed or opened again, so raw text is
 * compared after closing or cut to the written size.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "engine/core/World.h"
#include "engine/platform/Debug.h"
#include "engine/platform/Paths.h"
#include "sdk/analytics/AnalyticsLog.h"
#include "sdk/analytics/AppEvents.h"
#include "sdk/analytics/DesignEvents.h"
#include "sdk/analytics/EventLogFile.h"
#include "tests/support/ScratchDir.h"

namespace sdk {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps zero bytes and line ends as they are in the file, which the searches for a
// leftover reserve depend on. A file that cannot be opened reads as an empty string.
std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Gives each test an empty log in its own directory. The log, the app events and the data
// directory are static, so they are set before a test and put back after it.
class Analytics : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Debug::Clear();
        engine::Debug::SetEcho(false);
        AnalyticsLog::Reset();
        AppEvents::Reset();
        engine::Paths::SetDataDir(dir.Path());
        // An empty path selects the default file, events.jsonl in the data directory set just
        // above.
        AnalyticsLog::SetFile({});
        world.CreateScene("Test", 0);
    }
    void TearDown() override {
        // Reset closes the log file, and TearDown runs before the members are destroyed, so the
        // file is closed before its scratch directory goes.
        AnalyticsLog::Reset();
        AnalyticsLog::SetFile({});
        AppEvents::Reset();
        engine::Paths::SetDataDir({});
    }
    ScratchDir dir;
    engine::World world;
};

TEST_F(Analytics, EveryKindIsOneLineInTheProfilesEventLog) {
    DesignEvents::AddDesignEvent("Garage:Bike:UnlockClk:3");
    // The first event is logged before any frame and carries frame 0; after these two frames, the
    // rest carry 2.
    world.Frame(1.f / 60);
    world.Frame(1.f / 60);
    DesignEvents::AddDesignEvent("Race:Speed", 12.5f);
    DesignEvents::AddProgressionEvent(ProgressionStatus::Fail, "Level_7");
    // The parts of a progression name are joined with colons, and the score becomes a parameter
    // after the status.
    DesignEvents::AddProgressionEvent(ProgressionStatus::Complete, "Region_1", "Level_2", "Try_3",
                                      740);
    AppEvents::LogEvent("Level_7_faileded");
    AppEvents::LogEvent("Reward", "coins", 300);
    AppEvents::LogLoginEvent();
    AppEvents::SetCurrentScreen("Garage");
    // Quotes, a backslash, a line break and a control character must all be escaped: a raw line
    // break would split the event into two lines.
    AppEvents::LogEvent("odd \"name\"\\with\nbreaks\x01 and \xc3\xa9");

    EXPECT_EQ(AnalyticsLog::FilePath(), dir.Path() / "events.jsonl");
    // Read while the log is still open: every event is already in the file.
    std::vector<AnalyticsEvent> back = AnalyticsLog::ReadFile(dir.Path() / "events.jsonl");
    // Closing trims the reserve, so the raw text read next holds nothing but lines.
    AnalyticsLog::Close();
    std::string text = ReadAll(dir.Path() / "events.jsonl");

    struct Want {
        int frame;
        const char* kind;
        const char* name;
        const char* params;
    };
    const Want want[] = {
        {0, "design", "Garage:Bike:UnlockClk:3", "{}"},
        {2, "design", "Race:Speed", R"({"value":12.5})"},
        {2, "progression", "Level_7", R"({"status":"Fail"})"},
        {2, "progression", "Region_1:Level_2:Try_3", R"({"status":"Complete","score":740})"},
        {2, "app", "Level_7_faileded", "{}"},
        {2, "app", "Reward", R"({"coins":300})"},
        {2, "app", "login", "{}"},
        {2, "screen", "Garage", "{}"},
        {2, "app", "odd \"name\"\\with\nbreaks\x01 and \xc3\xa9", "{}"},
    };
    std::istringstream lines(text);
    std::string line;
    size_t i = 0;
    for (; std::getline(lines, line); ++i) {
        // Stops at a surplus line before it indexes past the table; the count after the loop
        // catches missing lines.
        ASSERT_LT(i, std::size(want)) << line;
        SCOPED_TRACE(line);
        // The ordered variant keeps keys as written, so the dump can be compared with "status"
        // before "score"; plain nlohmann::json would sort them the other way round.
        auto j = nlohmann::ordered_json::parse(line);  // each line is a whole JSON object
        EXPECT_EQ(j["frame"], want[i].frame);
        EXPECT_EQ(j["kind"], want[i].kind);
        EXPECT_EQ(j["name"], want[i].name);
        EXPECT_EQ(j["params"].dump(), want[i].params);
        ASSERT_LT(i, back.size());
        EXPECT_EQ(back[i].ToJson(), line) << "read back while open";
        EXPECT_EQ(AnalyticsLog::Events()[i].ToJson(), line) << "kept in memory";
    }
    EXPECT_EQ(i, std::size(want));
    // The final line break matters to the next run, whose first event would otherwise join the
    // last line.
    EXPECT_EQ(text.back(), '\n');
    EXPECT_EQ(text.find('\0'), std::string::npos) << "the reserve is trimmed at close";

    // A later run appends to the same log.
    DesignEvents::AddDesignEvent("Game:Quit");
    // The append above opened the closed file again, and its line follows the nine already there.
    AnalyticsLog::Close();
    auto all = AnalyticsLog::ReadFile(dir.Path() / "events.jsonl");
    ASSERT_EQ(all.size(), std::size(want) + 1);
    EXPECT_EQ(all.back().name, "Game:Quit");
    EXPECT_EQ(AnalyticsLog::Count("design", "Game:Quit"), 1u);
}

// Events logged while collection is off are discarded, not held back: switching it on again does
// not bring "dropped" into the log. Design events ignore the switch.
TEST_F(Analytics, CollectionSwitchStopsAppEventsOnly) {
    AppEvents::SetAnalyticsCollectionEnabled(false);
    AppEvents::LogEvent("dropped");
    DesignEvents::AddDesignEvent("kept");
    AppEvents::SetAnalyticsCollectionEnabled(true);
    AppEvents::LogEvent("sent");
    EXPECT_EQ(AnalyticsLog::Count("dropped"), 0u);
    EXPECT_EQ(AnalyticsLog::Count("kept"), 1u);
    EXPECT_EQ(AnalyticsLog::Count("sent"), 1u);
}

TEST_F(Analytics, DependencyCheckContinuesOnTheMainThreadAtFrameEnd) {
    const std::thread::id main = std::this_thread::get_id();
    for (DependencyStatus s : {DependencyStatus::Available, DependencyStatus::UnavailableMissing}) {
        // Sets the answer that the check will hand to its callback, so both outcomes can be run.
        AppEvents::SetDependencyResult(s);
        std::vector<DependencyStatus> got;
        std::thread::id ranOn;
        AppEvents::CheckAndFixDependencies([&](DependencyStatus r) {
            got.push_back(r);
            ranOn = std::this_thread::get_id();
        });
        // The callback is queued until the end of a frame, so a caller can finish its own set-up
        // first.
        EXPECT_TRUE(got.empty()) << "never from inside the call";
        world.Frame(1.f / 60);
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0], s);
        EXPECT_EQ(ranOn, main);
        // A second frame shows that the callback is taken off the queue once it has run.
        world.Frame(1.f / 60);
        EXPECT_EQ(got.size(), 1u);
    }
}

TEST_F(Analytics, ALogThatCannotBeOpenedIsReportedOnceAndEventsStayInMemory) {
    // The parent directory does not exist, so the file cannot be created.
    AnalyticsLog::SetFile(dir.Path() / "missing-dir" / "events.jsonl");
    DesignEvents::AddDesignEvent("a");
    DesignEvents::AddDesignEvent("b");
    EXPECT_EQ(AnalyticsLog::Events().size(), 2u);
    size_t errors = 0;
    for (const auto& e : engine::Debug::Entries())
        errors += e.text.find("missing-dir") != std::string::npos ? 1 : 0;
    // Two events were logged but one error names the path: a failed open must not fill the debug
    // log with a line per event.
    EXPECT_EQ(errors, 1u);
}

// A second instance of the game on the same profile: its log is refused once, in one line, and
// it runs on with its events in memory; the first instance's file is untouched.
TEST_F(Analytics, ASecondInstanceKeepsItsEventsInMemoryAndSaysSoOnce) {
    // Plays the other instance from within this process. It opens the default path before any
    // event is logged, so AnalyticsLog finds the file taken.
    EventLogFile first;
    std::string err;
    ASSERT_TRUE(first.Open(dir.Path() / "events.jsonl", EventLogFile::Mode::Mapped, err)) << err;
    ASSERT_TRUE(first.Append(AnalyticsEvent{1, "design", "first", {}}.ToJson() + "\n"));
    DesignEvents::AddDesignEvent("second:a");
    DesignEvents::AddDesignEvent("second:b");
    EXPECT_EQ(AnalyticsLog::Events().size(), 2u);
    size_t lines = 0;
    for (const auto& e : engine::Debug::Entries())
        lines += e.text.find("in use by another instance") != std::string::npos ? 1 : 0;
    EXPECT_EQ(lines, 1u);
    ASSERT_TRUE(first.Append(AnalyticsEvent{2, "design", "first again", {}}.ToJson() + "\n"));
    first.Close();
    auto kept = AnalyticsLog::ReadFile(dir.Path() / "events.jsonl");
    // Only the holder's two lines are there, so the refused log neither added to the file nor cut
    // it.
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[1].name, "first again");
}

// Names come from content and players' actions; whatever bytes they hold, each line is JSON.
TEST_F(Analytics, BytesThatAreNotUtf8AreReplacedInTheLog) {
    // The byte ff cannot occur in UTF-8 and becomes one replacement character (ef bf bd). The
    // valid two-byte sequence in the next name is kept, and the cut three-byte sequence in the
    // last becomes two replacements, one per byte.
    DesignEvents::AddDesignEvent("Bad\xff:Name");
    DesignEvents::AddDesignEvent("Caf\xc3\xa9:Open");
    DesignEvents::AddDesignEvent("Cut\xe2\x82");
    AnalyticsLog::Reset();  // closes the file
    std::istringstream lines(ReadAll(dir.Path() / "events.jsonl"));
    std::vector<std::string> names;
    for (std::string line; std::getline(lines, line);) {
        // With exceptions off, a bad line comes back as a discarded value, so the assertion can
        // print it.
        auto j = nlohmann::json::parse(line, nullptr, false);
        ASSERT_FALSE(j.is_discarded()) << line;
        names.push_back(j["name"]);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Bad\xef\xbf\xbd:Name", "Caf\xc3\xa9:Open",
                                               "Cut\xef\xbf\xbd\xef\xbf\xbd"}));
}

// ---- the file itself ---------------------------------------------------------------------------

// A player's session keeps only its newest events in memory; what it keeps reads as it was logged
// (names and parameters moved with their events), and the file still has every one.
TEST_F(Analytics, ASessionKeepsItsNewestEventsInMemoryAndTheFileKeepsAll) {
    // Asks for the newest 10. The log may hold up to twice that before it drops old events, hence
    // the bounds of 10 and 20 below.
    AnalyticsLog::SetKept(10);
    for (int i = 0; i < 57; ++i) {
        std::vector<EventParam> params;
        // Only every third event has a parameter, and its value is the event's number, so
        // parameters that ended up with another event would show.
        if (i % 3 == 0) params.push_back({"i", int64_t{i}});
        AnalyticsLog::Append("design", "Event:" + std::to_string(i), std::move(params));
        const std::vector<AnalyticsEvent>& kept = AnalyticsLog::Events();
        ASSERT_GE(kept.size(), std::min(i + 1, 10));
        ASSERT_LE(kept.size(), 20u);
        // What is kept must be an unbroken run ending at event i: with 15 events held after event
        // 24, the first would be 24 + 1 - 15 = 10.
        int first = i + 1 - static_cast<int>(kept.size());
        for (size_t k = 0; k < kept.size(); ++k) {
            int n = first + static_cast<int>(k);
            ASSERT_EQ(kept[k].name, "Event:" + std::to_string(n)) << "after event " << i;
            ASSERT_EQ(kept[k].params.size(), n % 3 == 0 ? 1u : 0u) << kept[k].name;
            if (n % 3 == 0) {
                EXPECT_EQ(std::get<int64_t>(kept[k].params[0].value), n);
            }
        }
    }
    EXPECT_EQ(AnalyticsLog::Count("Event:56"), 1u);
    // Count looks at the events in memory, so one that was dropped there counts as 0 even though
    // the file still has it.
    EXPECT_EQ(AnalyticsLog::Count("Event:0"), 0u);
    AnalyticsLog::SetKept(3);
    // Lowering the limit trims at once and exactly, leaving events 54, 55 and 56.
    EXPECT_EQ(AnalyticsLog::Events().size(), 3u);
    EXPECT_EQ(AnalyticsLog::Events().front().name, "Event:54");
    AnalyticsLog::Close();
    EXPECT_EQ(AnalyticsLog::ReadFile(AnalyticsLog::FilePath()).size(), 57u);
    // Lifts the limit again, since other tests expect Events() to start at their first event.
    AnalyticsLog::SetKept(std::numeric_limits<size_t>::max());
}

// Runs each test once per write mode, on a fresh directory and without touching the shared
// AnalyticsLog state.
class LogFile : public ::testing::TestWithParam<EventLogFile::Mode> {
  protected:
    ScratchDir dir;
};

TEST_P(LogFile, LinesAcrossManyReservationsComeBackInOrder) {
    fs::path p = dir / "e.jsonl";
    EventLogFile f;
    std::string err;
    ASSERT_TRUE(f.Open(p, GetParam(), err)) << err;
    const int n = 8000;  // about 1.3 MiB: more than one reservation in mapped mode
    const std::string pad(100, 'p');
    for (int i = 0; i < n; ++i) {
        AnalyticsEvent e{i, "design", "Event:" + std::to_string(i) + pad, {}};
        ASSERT_TRUE(f.Append(e.ToJson() + "\n"));
    }
    // This one line cannot fit into a single reservation, so the append has to make room for more
    // than the usual step.
    std::string big(EventLogFile::kWindow + 4096, 'x');  // a line longer than a reservation
    ASSERT_TRUE(
        f.Append("{\"frame\":0,\"kind\":\"app\",\"name\":\"" + big + "\",\"params\":{}}\n"));
    // Everything is in the file before it is closed.
    std::string open = ReadAll(p).substr(0, f.size());
    // The text read before closing was cut to f.size(), the bytes written without the reserve.
    // Closing must leave exactly those bytes, neither losing text nor keeping padding.
    f.Close();
    EXPECT_EQ(ReadAll(p), open);
    EXPECT_EQ(fs::file_size(p), f.size());
    auto closed = AnalyticsLog::ReadFile(p);
    ASSERT_EQ(closed.size(), size_t(n + 1));
    for (int i = 0; i < n; i += 997) EXPECT_EQ(closed[i].name, "Event:" + std::to_string(i) + pad);
    EXPECT_EQ(closed.back().name, big);
}

// The child process logs 500 events and kills itself, and the parent then reads what is left. This
// shows that an event is in the file once Append returns, without help from Close or a destructor.
TEST_P(LogFile, AKilledProcessKeepsEveryLoggedEventAndTheNextOpenCleansUp) {
    fs::path p = dir / "e.jsonl";
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        EventLogFile f;
        std::string err;
        // The exit codes 3 and 4 mark a failed open and a kill that did not happen; the parent
        // accepts only death by SIGKILL. _exit also keeps the child from running the test
        // program's exit handlers.
        if (!f.Open(p, GetParam(), err)) _exit(3);
        for (int i = 0; i < 500; ++i)
            f.Append(AnalyticsEvent{i, "design", "E" + std::to_string(i), {}}.ToJson() + "\n");
        raise(SIGKILL);  // no close, no destructors
        _exit(4);
    }
    int status = 0;
    // Waiting ensures the child is gone, and its hold on the file with it, before the parent reads
    // and reopens it.
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
    // Read before anything has cleaned the file, so a reserve left behind must not hide events or
    // count as some.
    EXPECT_EQ(AnalyticsLog::ReadFile(p).size(), 500u);

    // A crash mid-line: the cut line goes too.
    { std::ofstream(p, std::ios::binary | std::ios::app) << "{\"frame\":1,\"kind\":\"des"; }
    EventLogFile f;
    std::string err;
    // Opening has to cut the file back to its last whole line; otherwise the next event would be
    // written onto the broken one and both would be unreadable.
    ASSERT_TRUE(f.Open(p, GetParam(), err)) << err;
    ASSERT_TRUE(f.Append(AnalyticsEvent{9, "design", "after", {}}.ToJson() + "\n"));
    f.Close();
    std::string text = ReadAll(p);
    EXPECT_EQ(text.find('\0'), std::string::npos);
    size_t bad = 0;
    auto events = AnalyticsLog::ReadFile(p, &bad);
    EXPECT_EQ(bad, 0u);
    // The 500 events of the killed process plus the one added after reopening, with nothing
    // between them.
    ASSERT_EQ(events.size(), 501u);
    EXPECT_EQ(events[499].name, "E499");
    EXPECT_EQ(events[500].name, "after");
}

TEST_P(LogFile, ASecondOpenIsRefusedAndTheFirstWritesOn) {
    fs::path p = dir / "e.jsonl";
    EventLogFile first, second;
    std::string err;
    ASSERT_TRUE(first.Open(p, GetParam(), err)) << err;
    for (int i = 0; i < 10; ++i)
        ASSERT_TRUE(first.Append(AnalyticsEvent{i, "design", "A", {}}.ToJson() + "\n"));
    // The refusal holds even between two objects in one process, and the reason comes back through
    // err.
    EXPECT_FALSE(second.Open(p, GetParam(), err));
    EXPECT_NE(err.find("in use by another instance"), std::string::npos) << err;
    for (int i = 10; i < 20; ++i)
        ASSERT_TRUE(first.Append(AnalyticsEvent{i, "design", "A", {}}.ToJson() + "\n"));
    first.Close();
    size_t bad = 0;
    // Ten lines from before the refused open and ten from after it, none of them damaged by the
    // attempt.
    EXPECT_EQ(AnalyticsLog::ReadFile(p, &bad).size(), 20u);
    EXPECT_EQ(bad, 0u);
    // Once the first is done, the file is free.
    EXPECT_TRUE(second.Open(p, GetParam(), err)) << err;
}

INSTANTIATE_TEST_SUITE_P(Modes, LogFile,
                         ::testing::Values(EventLogFile::Mode::Mapped, EventLogFile::Mode::Write),
                         [](const auto& info) {
                             // Names the runs Mapped and Write instead of by index; GoogleTest
                             // needs these names to be unique and free of punctuation.
                             return info.param == EventLogFile::Mode::Mapped ? "Mapped" : "Write";
                         });

}  // namespace
}  // namespace sdk
