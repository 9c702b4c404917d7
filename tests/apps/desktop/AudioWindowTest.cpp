// The window's sound as the player hears it, written to a file by --audio-out: a ride that never
// clips, a race about as loud as the menus, and a pause panel that is silent but for its music.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>

#include "tests/apps/desktop/WindowPictures.h"

using namespace windowtest;

namespace {

constexpr int kRate = 44100;

// A 16-bit stereo WAV as written by --audio-out: interleaved samples after a 44-byte header.
struct Sound {
    std::vector<int16_t> samples;
    double seconds() const { return static_cast<double>(samples.size()) / 2 / kRate; }
    // Samples of [from, to) seconds; negative times count from the end.
    std::vector<int16_t> Slice(double from, double to) const {
        auto at = [&](double t) {
            if (t < 0) t += seconds();
            return std::clamp<size_t>(static_cast<size_t>(t * kRate) * 2, 0, samples.size());
        };
        return {samples.begin() + static_cast<long>(at(from)),
                samples.begin() + static_cast<long>(at(to))};
    }
};

Sound Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
    Sound s;
    if (bytes.size() < 44 || std::string(bytes.data(), 4) != "RIFF") return s;
    s.samples.resize((bytes.size() - 44) / 2);
    std::memcpy(s.samples.data(), bytes.data() + 44, s.samples.size() * 2);
    return s;
}

double Dbfs(double linear) {
    return 20 * std::log10(std::max(linear, 1e-9));
}
double PeakDbfs(const std::vector<int16_t>& s) {
    int peak = 0;
    for (int16_t x : s) peak = std::max(peak, std::abs(static_cast<int>(x)));
    return Dbfs(peak / 32768.0);
}
double RmsDbfs(const std::vector<int16_t>& s) {
    double sum = 0;
    for (int16_t x : s) sum += static_cast<double>(x) * x;
    return Dbfs(std::sqrt(sum / std::max<size_t>(s.size(), 1)) / 32768.0);
}
long Clipped(const std::vector<int16_t>& s) {
    return std::count_if(s.begin(), s.end(), [](int16_t x) { return x >= 32767 || x <= -32767; });
}

}  // namespace

TEST(AudioWindow, ARideDoesNotClipAndThePausePanelHasOnlyItsMusic) {
    if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    fs::path dir = FreshDir("mix");
    fs::path wav = dir / "mix.wav";
    ASSERT_EQ(RunScenario("race-mix.scenario", dir, true, "report.json",
                          "--audio-out '" + wav.string() + "'"),
              0)
        << "see " << (dir / "report.json.out");
    Sound mix = Read(wav);
    ASSERT_GT(mix.seconds(), 25) << "every frame's sound is in the file";

    std::vector<int16_t> menu = mix.Slice(0.5, 3.5), ride = mix.Slice(9, 21);
    std::vector<int16_t> pausedMusic = mix.Slice(-4.5, -2.5), pausedMuted = mix.Slice(-1.5, -0.1);
    EXPECT_LT(PeakDbfs(mix.samples), -1.0);
    EXPECT_EQ(Clipped(mix.samples), 0);
    // The race is heard, and about as loud as the menu: neither drowns the other out.
    EXPECT_GT(RmsDbfs(ride), -40.0);
    EXPECT_NEAR(RmsDbfs(ride), RmsDbfs(menu), 4.0)
        << "race " << RmsDbfs(ride) << " dBFS, menu " << RmsDbfs(menu) << " dBFS";
    // Under the pause panel the music plays on; with the music muted nothing at all is left:
    // no engine, no cars, no held loop.
    EXPECT_GT(RmsDbfs(pausedMusic), -45.0);
    EXPECT_EQ(PeakDbfs(pausedMuted), Dbfs(0)) << "the paused race is silent";
    fs::remove_all(dir);
}

// The player's volumes, read from the settings file at start, reach the mix; a damaged file is
// set aside with one line and the game plays on its defaults.
TEST(AudioWindow, TheSettingsFileSetsTheVolumesAndADamagedOneIsSetAside) {
    if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    fs::path dir = FreshDir("settings");
    fs::create_directories(dir / "profile" / "config");
    fs::path settings = dir / "profile" / "config" / "settings.json";
    std::string options = "--data-dir '" + (dir / "profile").string() + "' --audio-out '" +
                          (dir / "menu.wav").string() + "'";
    struct Case {
        const char* what;
        const char* text;
        bool heard;
    } cases[] = {
        {"music off", R"({"musicVolume": 0, "effectsVolume": 1, "fullscreen": false})", false},
        {"music on", R"({"musicVolume": 0.8})", true},
        {"damaged", "{musicVolume: 0", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::ofstream(settings) << c.text;
        ASSERT_EQ(RunScenario("menu-music.scenario", dir, true, "report.json", options), 0)
            << "see " << (dir / "report.json.out");
        Sound menu = Read(dir / "menu.wav");
        ASSERT_GT(menu.seconds(), 1.5);
        EXPECT_EQ(RmsDbfs(menu.Slice(0.5, 1.9)) > -60, c.heard) << RmsDbfs(menu.Slice(0.5, 1.9));
    }
    EXPECT_TRUE(fs::exists(dir / "profile" / "config" / "settings.json.damaged"));
    std::ifstream out(dir / "report.json.out");
    std::string text((std::istreambuf_iterator<char>(out)), {});
    EXPECT_NE(text.find("settings.json is damaged (not JSON)"), std::string::npos) << text;
    fs::remove_all(dir);
}

// The settings screen's changes hold at once: the menu's music goes silent as the player turns
// it down, and the file keeps the volume and full screen for the next start.
TEST(AudioWindow, TheSettingsScreenTurnsTheMusicDownAtOnceAndKeepsIt) {
    if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    fs::path dir = FreshDir("settings-screen");
    fs::path wav = dir / "menu.wav";
    ASSERT_EQ(RunScenario("settings-music.scenario", dir, true, "report.json",
                          "--data-dir '" + (dir / "profile").string() + "' --audio-out '" +
                              wav.string() + "'"),
              0)
        << "see " << (dir / "report.json.out");
    Sound menu = Read(wav);
    ASSERT_GT(menu.seconds(), 3.5);
    EXPECT_GT(RmsDbfs(menu.Slice(0.5, 1.4)), -60) << "the music before";
    EXPECT_EQ(PeakDbfs(menu.Slice(-1.5, -0.1)), Dbfs(0)) << "nothing after";
    std::ifstream in(dir / "profile" / "config" / "settings.json");
    std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(text.find("\"musicVolume\": 0.0"), std::string::npos) << text;
    EXPECT_NE(text.find("\"fullscreen\": true"), std::string::npos) << text;
    fs::remove_all(dir);
}
