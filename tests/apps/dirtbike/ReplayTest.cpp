// Recording a run's input and playing it back: the same end, and a clear refusal of a recording
// this build cannot play the same way (another version, other content, a damaged file).
#include <gtest/gtest.h>

#include <fstream>

#include "apps/dirtbike/InputRecording.h"
#include "tests/apps/dirtbike/Fixtures.h"

namespace {

using dirtbike::RunOptions;
using dirtbike::RunResult;

// A run on a content tree of its own, with every kind of scenario input: a stored value, objects
// made and set, random draws (the seed), keys held and tapped, an operation called.
struct Recorded {
    ScratchDir dir;
    std::filesystem::path content =
        dir.Write("content/build.json", R"({"scenes": []})").parent_path();
    std::filesystem::path file = dir / "run.replay";
    RunResult run;

    Recorded() {
        RunOptions o;
        o.contentDir = content;
        o.recordInput = file;
        o.seed = 7;
        run = RunScript(
            "pref Coins 5\n"
            "spawn Gauge KeyWatch as Meter\n"
            "set Gauge.counting true\n"
            "hold Space\n"
            "wait-frames 4\n"
            "release Space\n"
            "if Gauge.level > 0 then call Gauge.Say \"moving\"\n"
            "wait 0.5\n"
            "tap Space\n"
            "expect KeyWatch.held = 5\n",
            {}, o);
    }

    RunResult Replay(const std::filesystem::path& recording) const {
        RunOptions o;
        o.contentDir = content;
        o.replay = recording;
        return dirtbike::RunHeadless(o);
    }

    std::string Text() const {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

TEST(Replay, PlaysARecordedRunBackToTheSameEnd) {
    Recorded rec;
    ASSERT_EQ(rec.run.exitCode, dirtbike::kExitPassed) << rec.run.reportText;
    ASSERT_FALSE(rec.run.finalHash.empty());

    RunResult again = rec.Replay(rec.file);
    ASSERT_EQ(again.exitCode, dirtbike::kExitPassed) << again.reportText;
    EXPECT_EQ(again.finalHash, rec.run.finalHash);
    EXPECT_EQ(again.report["seed"], 7) << "the recording's seed, not the default";
    for (const char* key : {"frames", "poses", "store", "activeScene"})
        EXPECT_EQ(again.report[key], rec.run.report[key]) << key;

    // The held and tapped keys are in it as they reached the engine's input.
    dirtbike::RecordingRead read = dirtbike::ReadRecording(rec.file);
    ASSERT_TRUE(read.recording) << read.error;
    std::vector<std::string> keys;
    for (const auto& e : read.recording->events)
        if (e.kind == "key") keys.push_back(std::to_string(e.frame) + " " + e.args.dump());
    EXPECT_EQ(keys, (std::vector<std::string>{"0 [\"Space\",true]", "4 [\"Space\",false]",
                                              "34 [\"Space\",true]", "35 [\"Space\",false]"}));

    // The store the run started on is given back before anything runs, each value its kind.
    {
        dirtbike::InputRecording started = *read.recording;
        started.store =
            engine::Json::parse(R"([["Gems", 1, 3], ["Name", 2, "Ann"], ["Speed", 3, 1.5]])");
        std::filesystem::path file = rec.dir / "stored.replay";
        ASSERT_EQ(dirtbike::SaveRecording(file, started), "");
        RunResult r = rec.Replay(file);
        ASSERT_EQ(r.exitCode, dirtbike::kExitPassed) << ErrorText(r);
        EXPECT_EQ(r.report["store"]["Gems"], 3);
        EXPECT_EQ(r.report["store"]["Name"], "Ann");
        EXPECT_EQ(r.report["store"]["Speed"], 1.5);
        EXPECT_EQ(r.report["store"]["Coins"], 5);
    }

    // Without the stored value the run ends elsewhere, and the hash says so.
    std::erase_if(read.recording->events,
                  [](const auto& e) { return e.kind == "cmd" && e.args[0] == "pref Coins 5"; });
    std::filesystem::path without = rec.dir / "without.replay";
    ASSERT_EQ(dirtbike::SaveRecording(without, *read.recording), "");
    RunResult elsewhere = rec.Replay(without);
    ASSERT_EQ(elsewhere.exitCode, dirtbike::kExitPassed) << ErrorText(elsewhere);
    EXPECT_NE(elsewhere.finalHash, rec.run.finalHash);
}

TEST(Replay, RefusesAnotherBuildOrOtherContentNamingWhatDiffers) {
    Recorded rec;
    struct Case {
        const char* what;
        void (*change)(dirtbike::InputRecording&, const std::filesystem::path& content);
        std::string says;
    };
    const Case cases[] = {
        {"version", [](auto& r, const auto&) { r.build = "9.9.9"; },
         "recorded by version 9.9.9, this is " DIRTBIKE_TEST_VERSION},
        {"content",
         [](auto&, const auto& content) {
             std::ofstream(content / "scenes" / "Extra.scene.json") << "{}";
         },
         "recorded on content "},
    };
    for (const Case& c : cases) {
        dirtbike::RecordingRead read = dirtbike::ReadRecording(rec.file);
        ASSERT_TRUE(read.recording) << read.error;
        std::filesystem::create_directories(rec.content / "scenes");
        c.change(*read.recording, rec.content);
        std::filesystem::path changed = rec.dir / (std::string(c.what) + ".replay");
        ASSERT_EQ(dirtbike::SaveRecording(changed, *read.recording), "");
        RunResult r = rec.Replay(changed);
        EXPECT_EQ(r.exitCode, dirtbike::kExitError) << c.what;
        EXPECT_EQ(r.report["frames"], 0) << c.what << ": nothing is played";
        EXPECT_NE(r.diagnostics.find(changed.string() + ": error: not replayed: "),
                  std::string::npos)
            << r.diagnostics;
        EXPECT_NE(ErrorText(r).find(c.says), std::string::npos) << ErrorText(r);
    }
}

TEST(Replay, ADamagedOrCutFileNamesTheFileAndTheByteWhereItBreaks) {
    Recorded rec;
    const std::string text = rec.Text();
    size_t store = text.find("\nstore ") + 1;  // a line start
    size_t firstInput = text.find("\n0 cmd") + 1;
    size_t end = text.find("\nend ") + 1;
    std::string damaged = text;
    damaged[firstInput + 9] = 'X';  // inside the first input's command
    std::string badCheck = text;    // the header line altered, its check left as it was
    badCheck.replace(0, text.find('\n'), "dirtbike-replay 2 ~" + std::string(8, '0'));
    struct Case {
        std::string text;
        std::string says;
    };
    const Case cases[] = {
        {text.substr(0, store + 3),
         "byte " + std::to_string(store + 3) + ": the file is cut short in the middle of a line"},
        {text.substr(0, end),
         "byte " + std::to_string(end) + ": the file is cut short (no end line)"},
        {damaged, "byte " + std::to_string(firstInput) + ": the line is damaged"},
        {badCheck, "byte 0: the line is damaged"},
        {"", "byte 0: not a dirtbike input recording"},
        {text + "0 key [] ~00000000\n", "byte " + std::to_string(text.size()) + ": "},
    };
    for (const Case& c : cases) {
        dirtbike::RecordingRead r = dirtbike::ParseRecording(c.text, "x.replay");
        EXPECT_FALSE(r.recording);
        EXPECT_EQ(r.error.rfind("x.replay: " + c.says, 0), 0u) << r.error;
    }

    // Through the game: the file named, nothing played.
    std::filesystem::path cut = rec.dir / "cut.replay";
    std::ofstream(cut, std::ios::binary) << text.substr(0, end);
    RunResult r = rec.Replay(cut);
    EXPECT_EQ(r.exitCode, dirtbike::kExitError);
    EXPECT_NE(r.diagnostics.find(cut.string() + ": error: byte " + std::to_string(end)),
              std::string::npos)
        << r.diagnostics;

    // Well formed, but a recorded command that is two lines, or no input at all, is not played.
    for (const char* command : {"spawn Gauge\nwait 1", "wait 1", "expect Gauge.level = 0"}) {
        dirtbike::RecordingRead read = dirtbike::ReadRecording(rec.file);
        ASSERT_TRUE(read.recording) << read.error;
        read.recording->events.front().args = {command};
        std::filesystem::path odd = rec.dir / "odd.replay";
        ASSERT_EQ(dirtbike::SaveRecording(odd, *read.recording), "");
        RunResult played = rec.Replay(odd);
        EXPECT_EQ(played.exitCode, dirtbike::kExitError) << command;
        EXPECT_EQ(played.report["frames"], 0) << command;
        EXPECT_NE(ErrorText(played).find("frame 0: the recorded command"), std::string::npos)
            << ErrorText(played);
    }
}

}  // namespace
