/*
 * Checks the debug log: which markup is stripped, what an entry records, how old lines are
 * dropped, and how the file and stderr differ in what they receive. The log's state is shared by
 * the whole process, so a fixture resets it around the tests that write to it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/platform/Debug.h"

namespace engine {
namespace {

TEST(StripMarkup, RemovesOnlyKnownTags) {
    struct Case {
        const char* in;
        const char* out;
    };
    // A tag goes only if it is known and complete. An empty colour value leaves the opening tag as
    // text while its closing tag is still removed, and in "<color=red<b>x" the unfinished tag
    // stays but the whole <b> inside it goes.
    const Case cases[] = {
        {"<color=green>ok</color>", "ok"},
        {"<color=#ff0000aa>red</color> done", "red done"},
        {"<b>bold</b> <i>it</i>", "bold it"},
        {"<size=20>big</size>", "big"},
        {"<B>upper</B>", "upper"},
        {"nested <color=red><b>x</b></color>!", "nested x!"},
        {"a < b and c > d", "a < b and c > d"},
        {"<unknown>kept</unknown>", "<unknown>kept</unknown>"},
        {"<color=>empty value</color>", "<color=>empty value"},
        {"<color=red unterminated", "<color=red unterminated"},
        {"<color=red<b>x", "<color=redx"},
        {"<size=", "<size="},
        {"", ""},
        {"plain", "plain"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StripMarkup(c.in), c.out) << "input: " << c.in;
    }
}

// Resets the entries, echo and frame before a test, and also drops the log file after it. The
// number of lines kept is not reset here, so a test that changes it must put it back.
class DebugLog : public ::testing::Test {
  protected:
    void SetUp() override {
        Debug::Clear();
        Debug::SetEcho(false);
        Debug::SetFrameSource(nullptr);
        Debug::SetFrame(0);
    }
    void TearDown() override {
        Debug::SetLogFile({});
        Debug::SetFrameSource(nullptr);
        Debug::SetFrame(0);
        Debug::Clear();
    }
};

TEST_F(DebugLog, KeepsLevelTextAndFrame) {
    Debug::SetFrame(7);
    Debug::Log("<color=green>ok</color>");
    int frame = 40;
    // From here the source supplies the frame in place of the 7 set above. It refers to a local
    // variable, so it must be cleared before anything logs after this test; TearDown does that.
    Debug::SetFrameSource([&] { return frame; });
    Debug::LogWarning("careful");
    frame = 41;
    Debug::LogError("bad {} of {}", 3, "x");

    auto entries = Debug::Entries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].level, LogLevel::Info);
    EXPECT_EQ(entries[0].text, "<color=green>ok</color>");
    EXPECT_EQ(entries[0].frame, 7);
    EXPECT_EQ(entries[1].level, LogLevel::Warning);
    EXPECT_EQ(entries[1].frame, 40);
    EXPECT_EQ(entries[2].level, LogLevel::Error);
    EXPECT_EQ(entries[2].text, "bad 3 of x");
    EXPECT_EQ(entries[2].frame, 41);
    EXPECT_TRUE(Debug::Contains("bad 3"));
    EXPECT_FALSE(Debug::Contains("absent"));

    Debug::Clear();
    EXPECT_EQ(Debug::Count(), 0u);
}

// A session that keeps few lines drops the oldest at once and from then on, and counts them.
TEST_F(DebugLog, KeepsOnlyTheNewestLinesItIsToldTo) {
    for (int i = 0; i < 5; ++i) Debug::Log("line {}", i);
    Debug::SetKept(3);
    auto entries = Debug::Entries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries.front().text, "line 2");
    EXPECT_EQ(Debug::Dropped(), 2u);
    Debug::Log("line 5");
    entries = Debug::Entries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries.front().text, "line 3");
    EXPECT_EQ(entries.back().text, "line 5");
    EXPECT_EQ(Debug::Dropped(), 3u);
    // Restores the limit for later tests. Raising it brings no dropped line back: the three kept
    // and the new one make four.
    Debug::SetKept(Debug::kMaxEntries);
    Debug::Log("line 6");
    EXPECT_EQ(Debug::Count(), 4u);
}

TEST_F(DebugLog, FileKeepsMarkupAndEchoIsPlain) {
    auto path = std::filesystem::temp_directory_path() /
                ("dirtbike-debug-" +
                 std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + ".log");
    // The whole file is compared below, so a leftover of the same name must not add to it.
    std::filesystem::remove(path);
    Debug::SetLogFile(path);
    Debug::SetEcho(true);
    ::testing::internal::CaptureStderr();
    Debug::Log("<color=green>ok</color>");
    Debug::LogWarning("<b>low</b> fuel");
    std::string echoed = ::testing::internal::GetCapturedStderr();
    Debug::SetEcho(false);
    // File output is switched off before the file is read back and removed.
    Debug::SetLogFile({});

    EXPECT_EQ(echoed, "ok\nwarning: low fuel\n");
    std::ifstream in(path);
    std::stringstream file;
    file << in.rdbuf();
    EXPECT_EQ(file.str(), "[0] <color=green>ok</color>\n[0] warning: <b>low</b> fuel\n");
    std::filesystem::remove(path);

    ::testing::internal::CaptureStderr();
    Debug::Log("quiet");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

}  // namespace
}  // namespace engine
