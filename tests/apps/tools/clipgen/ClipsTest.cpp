/*
 * Runs the clip generator as a separate process into scratch directories, then checks both what it
 * writes and the clips kept in the content directory. Two fresh runs are compared byte for byte,
 * and one fresh run is compared with the content directory sample by sample. The remaining tests
 * read only the content directory: clip names and loop flags, file layout and loudness, and total
 * size. Where clips are checked one by one, clips.json says which files to open, so a separate
 * comparison with the directory listing catches files it leaves out.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "apps/tools/clipgen/Wav.h"

namespace clipgen {
namespace {

namespace fs = std::filesystem;

const fs::path kClipDir = fs::path(DIRTBIKE_CONTENT_DIR) / "clips";

// A file that cannot be opened gives an empty vector rather than an error, so callers that index
// into the result check its size first.
std::vector<std::uint8_t> ReadBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A missing or malformed index makes the parser throw, which ends the calling test as a failure.
nlohmann::json ReadIndex(const fs::path& dir) {
    std::ifstream in(dir / "clips.json");
    return nlohmann::json::parse(in);
}

// A scratch directory per test, removed afterwards.
class ScratchDir {
  public:
    // The tag keeps two directories of one test apart, and the process id keeps test processes
    // running at the same time apart. The directory is only cleared here, not created: the
    // generator is handed a path that does not exist yet.
    explicit ScratchDir(const std::string& tag)
        : path_(fs::temp_directory_path() / ("clipgen-" + tag + "-" + std::to_string(::getpid()))) {
        fs::remove_all(path_);
    }
    ~ScratchDir() { fs::remove_all(path_); }
    const fs::path& Path() const { return path_; }

  private:
    fs::path path_;
};

void RunClipgen(const fs::path& out) {
    // Both paths are quoted so that spaces in them survive the shell. Only standard output is
    // discarded, so the generator's error messages still reach the test log.
    const std::string cmd =
        std::string("\"") + CLIPGEN_EXE + "\" \"" + out.string() + "\" > /dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
}

// A set is used because directory iteration has no fixed order; two listings then compare equal
// whenever they hold the same names.
std::set<std::string> FileNames(const fs::path& dir) {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.insert(e.path().filename().string());
    return names;
}

TEST(ClipGenerator, TwoRunsWriteIdenticalBytes) {
    ScratchDir a("a"), b("b");
    RunClipgen(a.Path());
    RunClipgen(b.Path());
    const auto names = FileNames(a.Path());
    // With the name sets proved equal, looping over the first run's names also covers every file
    // of the second.
    ASSERT_EQ(names, FileNames(b.Path()));
    ASSERT_TRUE(names.contains("clips.json"));
    for (const auto& name : names)
        EXPECT_TRUE(ReadBytes(a.Path() / name) == ReadBytes(b.Path() / name)) << name;
}

// The committed clips are what the game ships; they must be what the recipes make today.
// Samples may differ by one step, so a different maths library cannot fail this.
TEST(ClipGenerator, CommittedClipsMatchTheRecipes) {
    ScratchDir fresh("fresh");
    RunClipgen(fresh.Path());
    const auto index = ReadIndex(fresh.Path());
    // This does not stop the test on a mismatch, so the samples are still compared and the log
    // shows which clips changed.
    EXPECT_EQ(index, ReadIndex(kClipDir))
        << "recipes changed: rebuild the regenerate_clips target and commit content/clips";
    for (const auto& entry : index["clips"]) {
        const auto file = entry["file"].get<std::string>();
        std::string error;
        const auto made = ReadWavFile((fresh.Path() / file).string(), &error);
        ASSERT_TRUE(made) << error;
        const auto shipped = ReadWavFile((kClipDir / file).string(), &error);
        ASSERT_TRUE(shipped) << error;
        // Rate and length are settled first because the loop below indexes both clips with one
        // counter.
        ASSERT_EQ(made->sampleRate, shipped->sampleRate) << file;
        ASSERT_EQ(made->samples.size(), shipped->samples.size()) << file;
        int worst = 0;
        for (std::size_t i = 0; i < made->samples.size(); ++i)
            worst = std::max(worst, std::abs(made->samples[i] - shipped->samples[i]));
        EXPECT_LE(worst, 1) << file;
    }
}

// Every clip the game's scenes and catalogues refer to by name.
TEST(ClipIndex, HasEveryClipTheGameNames) {
    const std::vector<std::string> needed{
        // clip catalogue
        "crash1", "crash2", "crash3", "ButtonClip", "CrossClip", "TargetCompleteSound",
        "LevelCompleteSound", "LevelFailSound", "BikeSelection", "DefaultMainMenuSound",
        "GamePlaySound", "jointSound", "parkSound", "StarSound", "LockSound", "barfill", "three",
        "two", "one", "go", "UnlockItemSound", "SavePointSound", "celebrationSound",
        // the later regions' race music and ambience
        "GamePlayForest", "GamePlayDesert", "GamePlayQuarry", "GamePlayNight", "AmbienceForest",
        "AmbienceDesert", "AmbienceQuarry", "AmbienceNight",
        // sound manager, success pop-up
        "positiveSound1", "completePopUp",
        // bike
        "IdleEngine", "LowEngine", "HighEngine", "nitro", "switchGear", "lowCrash", "streetSkid",
        "streetRoll", "dirtSkid", "dirtRoll",
        // weapons, rivals, finish
        "gunShot", "bulletHit", "explosion", "finishCheer"};
    const std::set<std::string> music{"BikeSelection", "DefaultMainMenuSound", "GamePlaySound"};
    // A needed clip that is missing from this set must be marked as not looping in the index.
    const std::set<std::string> loops{"BikeSelection",  "DefaultMainMenuSound", "GamePlaySound",
                                      "GamePlayForest", "GamePlayDesert",       "GamePlayQuarry",
                                      "GamePlayNight",  "AmbienceForest",       "AmbienceDesert",
                                      "AmbienceQuarry", "AmbienceNight",        "IdleEngine",
                                      "LowEngine",      "HighEngine",           "nitro",
                                      "streetSkid",     "streetRoll",           "dirtSkid",
                                      "dirtRoll"};
    std::map<std::string, nlohmann::json> byName;
    const auto index = ReadIndex(kClipDir);
    // emplace keeps the first entry of a name and reports false for a second, which is how
    // duplicates are found.
    for (const auto& e : index["clips"]) {
        EXPECT_TRUE(byName.emplace(e["name"].get<std::string>(), e).second)
            << "duplicate " << e["name"];
    }
    for (const auto& name : needed) {
        // The check has to come before the lookup, since operator[] would insert a null entry for
        // a missing name. It also covers the two lookups after the loop, as both of those names
        // are in the needed list.
        ASSERT_TRUE(byName.contains(name)) << name;
        EXPECT_EQ(byName[name]["loop"].get<bool>(), loops.contains(name)) << name;
    }
    // The success pop-up starts its clip 14.5 s in.
    EXPECT_GT(byName["completePopUp"]["length"].get<double>(), 16.0);
    // barfill repeats every 0.1 s.
    EXPECT_LT(byName["barfill"]["length"].get<double>(), 0.1);
}

// Peak and rms are fractions of full scale, from 0 to 1; the run is counted in samples.
struct Levels {
    double peak = 0, rms = 0;
    int longestFullScaleRun = 0;
};

Levels Measure(const WavClip& c) {
    Levels l;
    double sum = 0;
    int run = 0;
    for (std::int16_t s : c.samples) {
        // Widened to int before taking the magnitude, because 32768 does not fit 16 bits. A sample
        // of -32768 gives a peak of exactly 1.
        const int a = std::abs(int(s));
        l.peak = std::max(l.peak, a / 32768.0);
        sum += double(s) * s;
        // Both extremes count towards the same run: 32767, -32768, 32767 is a run of three, and a
        // sample of 32766 resets it.
        run = a >= 32767 ? run + 1 : 0;
        l.longestFullScaleRun = std::max(l.longestFullScaleRun, run);
    }
    // The divisor is at least 1, so an empty clip measures 0 instead of dividing by zero.
    l.rms = std::sqrt(sum / std::max<std::size_t>(1, c.samples.size())) / 32768.0;
    return l;
}

// 99th percentile of the jump between neighbouring samples: what "continuous" means for a clip.
int TypicalStep(const WavClip& c) {
    std::vector<int> steps;
    for (std::size_t i = 1; i < c.samples.size(); ++i)
        steps.push_back(std::abs(c.samples[i] - c.samples[i - 1]));
    std::sort(steps.begin(), steps.end());
    // With 200 steps the index is 198, the second largest, so a lone spike does not set the limit.
    // A clip of fewer than two samples has no steps and gives 0.
    return steps.empty() ? 0 : steps[steps.size() * 99 / 100];
}

TEST(ClipIndex, EveryEntryIsAPlayableClipOfTheListedLength) {
    const auto index = ReadIndex(kClipDir);
    // Without this an empty index would pass, as the loop would check nothing.
    ASSERT_FALSE(index["clips"].empty());
    // The index lies in the same directory as the clips, so it has to be in the set for the final
    // comparison to hold.
    std::set<std::string> listed{"clips.json"};
    for (const auto& e : index["clips"]) {
        const auto name = e["name"].get<std::string>();
        const auto file = e["file"].get<std::string>();
        SCOPED_TRACE(name);
        listed.insert(file);
        const auto bytes = ReadBytes(kClipDir / file);
        ASSERT_GE(bytes.size(), kWavHeaderBytes);
        // Exactly our layout: 'RIFF' size 'WAVE' 'fmt ' 16 ... 'data' size, samples.
        EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "RIFF");
        EXPECT_EQ(std::string(bytes.begin() + 8, bytes.begin() + 16), "WAVEfmt ");
        EXPECT_EQ(std::string(bytes.begin() + 36, bytes.begin() + 40), "data");
        std::string error;
        const auto clip = DecodeWav(bytes, &error);
        ASSERT_TRUE(clip) << error;
        // Two bytes per sample after the header and nothing else, so trailing chunks are refused.
        EXPECT_EQ(bytes.size(), kWavHeaderBytes + 2 * clip->samples.size());
        EXPECT_EQ(clip->channels, 1);
        EXPECT_EQ(clip->sampleRate, e["sampleRate"].get<int>());
        EXPECT_TRUE(clip->sampleRate == 44100 || clip->sampleRate == 22050);
        EXPECT_EQ(clip->Frames(), e["samples"].get<std::size_t>());
        EXPECT_NEAR(clip->Seconds(), e["length"].get<double>(), 1e-6);

        const Levels l = Measure(*clip);
        EXPECT_GE(l.peak, 0.1) << "nearly silent";
        EXPECT_GE(l.rms, 0.01) << "nearly silent";
        // One or two neighbouring samples at full scale are accepted as a peak; three in a row
        // fail.
        EXPECT_LT(l.longestFullScaleRun, 3) << "clipped flat";

        const int first = clip->samples.front(), last = clip->samples.back();
        if (e["loop"].get<bool>()) {
            // The wrap from the last sample to the first must be no bigger a jump than the clip's
            // usual steps, or every loop would click.
            EXPECT_LE(std::abs(last - first), TypicalStep(*clip));
        } else {
            // One-shots start and end at rest, so no click on start or end.
            EXPECT_LE(std::abs(first), 328);
            // 328 of 32768 is about 1 % of full scale.
            EXPECT_LE(std::abs(last), 328);
        }
    }
    EXPECT_EQ(FileNames(kClipDir), listed) << "files in content/clips that the index does not list";
}

TEST(ClipIndex, StaysSmall) {
    std::uintmax_t total = 0;
    // The index file counts towards the total too.
    for (const auto& e : fs::directory_iterator(kClipDir)) total += fs::file_size(e.path());
    EXPECT_LT(total, 6u * 1024 * 1024);
}

}  // namespace
}  // namespace clipgen
