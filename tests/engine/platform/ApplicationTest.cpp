/*
 * Checks the application-wide services: which links may be opened, how quit callbacks run, and the
 * platform and editor settings. These live in static state, as does the log that several checks
 * read back, so the fixture resets both before each test. Application runs headless throughout,
 * and accepted links are recorded in a list that the test compares with its own.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/platform/Application.h"
#include "engine/platform/Debug.h"

namespace engine {
namespace {

class ApplicationTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Application::Reset();
        Debug::Clear();
        Debug::SetEcho(false);
    }
    // Resetting afterwards as well keeps callbacks that capture a test's local variables from
    // outliving that test.
    void TearDown() override { Application::Reset(); }
};

TEST_F(ApplicationTest, OpenURLAcceptsOnlyWebLinks) {
    ASSERT_TRUE(Application::IsHeadless());  // the default: tests never start a browser
    struct Case {
        std::string url;
        bool accepted;
    };
    // Only http and https in any letter case pass, and a host is required, so a port or user name
    // alone is refused. Spaces, control characters and DEL are refused anywhere. The entry with a
    // zero byte gives its length, 21, because building the string from the bare literal would stop
    // at that byte.
    const Case cases[] = {
        {"http://example.com", true},
        {"https://example.com/store?id=com.dirtbike&hl=en#top", true},
        {"HTTPS://EXAMPLE.COM", true},
        {"hTtP://host:8080/path", true},
        {"https://user@host/", true},
        {"http://[::1]/", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"http://", false},
        {"https://:443/", false},
        {"http://user@/", false},
        {"http:/example.com", false},
        {"http://exa mple.com", false},
        {" http://example.com", false},
        {"http://example.com/\nrm -rf", false},
        {"http://example.com/\x7f", false},
        {std::string("http://example.com/\0x", 21), false},
        {"ftp://example.com/file", false},
        {"httpx://example.com", false},
        {"market://details?id=x", false},
        {"", false},
    };
    std::vector<std::string> expectedOpened;
    for (const Case& c : cases) {
        // The check and the opening must agree for every entry, so a caller can ask first and rely
        // on the answer.
        EXPECT_EQ(Application::OpenURL(c.url), c.accepted) << "url: " << c.url;
        EXPECT_EQ(Application::IsAcceptableURL(c.url), c.accepted) << "url: " << c.url;
        if (c.accepted) {
            expectedOpened.push_back(c.url);
            EXPECT_TRUE(Debug::Contains("OpenURL: " + c.url)) << c.url;
        }
    }
    // Accepted links are kept in call order and exactly as given, upper case included.
    EXPECT_EQ(Application::OpenedUrls(), expectedOpened);

    int refusals = 0;
    for (const LogEntry& e : Debug::Entries()) {
        if (e.level == LogLevel::Warning && e.text.find("OpenURL refused") == 0) ++refusals;
        // A refused link must not smuggle a raw line break into the log.
        EXPECT_EQ(e.text.find('\n'), std::string::npos) << e.text;
    }
    // One warning per refused link: 21 cases less 6 accepted leaves 15. IsAcceptableURL is called
    // for the same links, so it must not log a refusal itself.
    EXPECT_EQ(refusals, static_cast<int>(std::size(cases) - expectedOpened.size()));
}

TEST_F(ApplicationTest, QuitRunsCallbacksOnceInOrder) {
    std::vector<int> calls;
    Application::AddQuitCallback([&] { calls.push_back(1); });
    // Removed again before quitting, so 99 must never show up in calls.
    int removed = Application::AddQuitCallback([&] { calls.push_back(99); });
    // This callback both quits again and throws. The expected {1, 2, 3} shows that the inner call
    // starts no second round and that the exception does not keep the third callback from running;
    // its message ends up in the log.
    Application::AddQuitCallback([&] {
        calls.push_back(2);
        Application::Quit();  // re-entrant quit must not run anything twice
        throw std::runtime_error("boom");
    });
    Application::AddQuitCallback([&] { calls.push_back(3); });
    EXPECT_TRUE(Application::RemoveQuitCallback(removed));
    // Removing an id a second time reports false and does no harm to the callbacks still
    // registered.
    EXPECT_FALSE(Application::RemoveQuitCallback(removed));

    EXPECT_FALSE(Application::IsQuitRequested());
    Application::Quit();
    EXPECT_TRUE(Application::IsQuitRequested());
    // A second request after the first has finished must leave calls unchanged.
    Application::Quit();
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(Debug::Contains("boom"));

    // After a reset the old ids do not match new callbacks.
    Application::Reset();
    EXPECT_FALSE(Application::IsQuitRequested());
    int fresh = Application::AddQuitCallback([&] { calls.push_back(4); });
    EXPECT_NE(fresh, removed);
    Application::Quit();
    // calls still holds 1, 2, 3 from before the reset, so only the last element is checked.
    EXPECT_EQ(calls.back(), 4);
}

TEST_F(ApplicationTest, PlatformAndEditorAreSettable) {
    EXPECT_EQ(Application::platform(), RuntimePlatform::LinuxPlayer);
    EXPECT_FALSE(Application::isEditor());
    Application::SetPlatform(RuntimePlatform::Android);
    Application::SetEditor(true);
    EXPECT_EQ(Application::platform(), RuntimePlatform::Android);
    EXPECT_EQ(RuntimePlatformName(Application::platform()), "Android");
    EXPECT_TRUE(Application::isEditor());
    // Reset has to bring back both defaults, as the fixture depends on it to keep one test's
    // platform from reaching the next.
    Application::Reset();
    EXPECT_EQ(Application::platform(), RuntimePlatform::LinuxPlayer);
    EXPECT_FALSE(Application::isEditor());
}

}  // namespace
}  // namespace engine
