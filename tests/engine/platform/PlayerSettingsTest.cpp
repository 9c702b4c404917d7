#include <gtest/gtest.h>

#include <fstream>

#include "engine/platform/Debug.h"
#include "engine/platform/PlayerSettings.h"
#include "tests/support/ScratchDir.h"

// The settings file as players and tools leave it: each bad value costs itself and one line; a
// file that is not a settings object is set aside and the defaults are used; saved settings read
// back the same.
TEST(PlayerSettings, BadValuesFallBackOneByOneAndADamagedFileIsSetAside) {
    using engine::PlayerSettings;
    ScratchDir dir;
    std::filesystem::path file = dir / "settings.json";
    struct Case {
        const char* what;
        const char* text;
        PlayerSettings expected;
        size_t lines;
        bool setAside;
    } cases[] = {
        {"all good",
         R"({"musicVolume": 0.25, "effectsVolume": 0.5, "fullscreen": true})",
         {0.25f, 0.5f, true},
         0,
         false},
        {"a wrong type, the rest kept",
         R"({"musicVolume": "loud", "effectsVolume": 0.5})",
         {1.f, 0.5f, false},
         1,
         false},
        {"out of range",
         R"({"musicVolume": 1.5, "effectsVolume": -0.1, "fullscreen": 1})",
         {1.f, 1.f, false},
         3,
         false},
        {"an unknown key", R"({"volume": 0.2, "fullscreen": true})", {1.f, 1.f, true}, 1, false},
        {"not JSON", R"({"musicVolume": 0.)", {}, 1, true},
        {"not an object", R"([0.5, 0.5])", {}, 1, true},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(dir / "settings.json.damaged");
        std::ofstream(file) << c.text;
        engine::Debug::Clear();
        EXPECT_EQ(PlayerSettings::Load(file), c.expected) << c.what;
        EXPECT_EQ(engine::Debug::Count(), c.lines) << c.what;
        EXPECT_EQ(std::filesystem::exists(dir / "settings.json.damaged"), c.setAside) << c.what;
        EXPECT_EQ(std::filesystem::exists(file), !c.setAside) << c.what;
    }
    EXPECT_EQ(PlayerSettings::Load(dir / "none.json"), PlayerSettings{}) << "no file: defaults";
    PlayerSettings mine{0.3f, 0.7f, true};
    std::string error;
    ASSERT_TRUE(mine.Save(dir / "sub" / "settings.json", error)) << error;
    EXPECT_EQ(PlayerSettings::Load(dir / "sub" / "settings.json"), mine);
}
