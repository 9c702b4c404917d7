/*
 * Checks a store of typed preferences and named save entries by comparing what its getters answer
 * with what a second, raw database connection or a reopened store finds in the same file.
 * Preference writes change the values in memory first and reach the prefs table on a flush or a
 * clean close, while save entries go straight to the savedata table. A test that reopens the
 * profile must let go of the first store before the next open, because an open store holds its
 * file. Expected messages are looked up in the static Debug log, which the tests share.
 */
#include <gtest/gtest.h>

#include "engine/platform/Debug.h"
#include "engine/store/Store.h"
#include "tests/engine/store/RawDb.h"
#include "tests/support/ScratchDir.h"

namespace engine {
namespace {

using testing::RawDb;

// gtest builds a new fixture object for each test, so no test sees a profile written by another.
class StoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Debug::SetEcho(false);
        // The log outlives a single test; lines left from an earlier one would upset the line
        // count and the Contains checks.
        Debug::Clear();
        // A fatal failure in SetUp makes gtest skip the test body, so nothing is opened without a
        // scratch directory.
        ASSERT_FALSE(dir.Path().empty());
    }
    // Uses EXPECT because gtest's ASSERT macros need a function returning void. A failed open can
    // therefore still return null, and callers assert on the pointer before using it.
    std::unique_ptr<Store> OpenClean() {
        auto result = Store::Open(path);
        EXPECT_TRUE(result.error.empty()) << result.error;
        EXPECT_TRUE(result.movedAside.empty());
        return std::move(result.store);
    }

    // Must stay declared before path, whose initialiser uses it.
    ScratchDir dir;
    std::filesystem::path path = dir / "profile.db";
};

TEST_F(StoreTest, CachedWritesReachTheFileOnlyOnFlush) {
    auto store = OpenClean();
    ASSERT_TRUE(store);
    store->SetInt("PlayerTotalCash", 100);
    store->SetString("levelState", "complete");
    EXPECT_EQ(store->GetInt("PlayerTotalCash"), 100);  // the game sees its own writes at once
    EXPECT_TRUE(store->HasPendingWrites());

    // A separate connection sees only what has been committed, so it tells the file's contents
    // apart from the store's cached values.
    RawDb other(path);
    ASSERT_TRUE(other.Ok());
    EXPECT_EQ(other.Scalar("SELECT count(*) FROM prefs"), "0");

    ASSERT_TRUE(store->Flush());
    EXPECT_FALSE(store->HasPendingWrites());
    EXPECT_EQ(other.Scalar("SELECT ivalue FROM prefs WHERE key = 'PlayerTotalCash'"), "100");
    EXPECT_EQ(other.Scalar("SELECT tvalue FROM prefs WHERE key = 'levelState'"), "complete");

    // A later cached write is invisible again until the next flush.
    store->SetInt("PlayerTotalCash", 250);
    EXPECT_EQ(other.Scalar("SELECT ivalue FROM prefs WHERE key = 'PlayerTotalCash'"), "100");
    ASSERT_TRUE(store->Flush());
    EXPECT_EQ(other.Scalar("SELECT ivalue FROM prefs WHERE key = 'PlayerTotalCash'"), "250");
}

TEST_F(StoreTest, ReopenReadsWhatWasFlushed) {
    {
        auto store = OpenClean();
        ASSERT_TRUE(store);
        store->SetInt("car_0", 1);
        store->SetInt("stars_0_1", 3);
        store->SetInt("negative", -7);
        store->SetString("levelState", "fail_chase");
        store->SetString("empty", "");
        // The lengths are explicit because a plain literal would end at the first NUL: the key
        // would shrink to "nul" and the value to "a".
        store->SetString(std::string_view("nul\0key", 7), std::string_view("a\0b", 3));
        store->SetFloat("volume", 0.75f);
        store->SetInt("gone", 5);
        ASSERT_TRUE(store->Flush());
        // Both keys are already in the file, so the second flush has to remove one row and change
        // the other from 3 to 2.
        store->DeleteKey("gone");
        store->SetInt("stars_0_1", 2);
        ASSERT_TRUE(store->Flush());
    }
    auto store = OpenClean();
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetInt("car_0"), 1);
    EXPECT_EQ(store->GetInt("stars_0_1"), 2);
    EXPECT_EQ(store->GetInt("negative"), -7);
    EXPECT_EQ(store->GetString("levelState"), "fail_chase");
    EXPECT_TRUE(store->HasKey("empty"));
    // The default "x" would show up if a stored empty string were taken for a missing key.
    EXPECT_EQ(store->GetString("empty", "x"), "");
    EXPECT_EQ(store->GetString(std::string_view("nul\0key", 7)), std::string("a\0b", 3));
    EXPECT_FLOAT_EQ(store->GetFloat("volume"), 0.75f);
    EXPECT_FALSE(store->HasKey("gone"));
    EXPECT_EQ(store->GetInt("gone", 9), 9);

    // DeleteAll followed by new writes: only the new writes survive the next reopen.
    store->DeleteAll();
    // Written after DeleteAll but before the flush, so the flush must apply the deletion without
    // losing this newer value.
    store->SetInt("TermsShown", 1);
    EXPECT_FALSE(store->HasKey("car_0"));
    ASSERT_TRUE(store->Flush());
    // Assignment alone would not do: OpenClean runs before the old store is released, and its open
    // would be refused.
    store.reset();
    store = OpenClean();
    ASSERT_TRUE(store);
    auto all = store->AllKeys();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].key, "TermsShown");
    EXPECT_EQ(all[0].value, PrefValue(1));
}

TEST_F(StoreTest, CleanShutdownFlushesPendingWrites) {
    {
        auto store = OpenClean();
        ASSERT_TRUE(store);
        // No Flush follows; leaving the block destroys the store, and that alone has to write the
        // value.
        store->SetInt("Rating", 4);
    }
    auto store = OpenClean();
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetInt("Rating"), 4);
}

// Every reader of a key reads it one way: a value of another kind that holds exactly what is
// asked for converts, anything else gives the caller's default; one line per key says so.
TEST_F(StoreTest, AValueOfAnotherKindReadsTheSameWayForEveryReader) {
    auto store = Store::OpenInMemory();
    struct Case {
        const char* key;
        PrefValue stored;
        int asInt;  // defaults below: int -1, string "def", float -1
        std::string asString;
        float asFloat;
    };
    // Conversion must be exact: "40.0" reads as the int 40, but "2.5" does not, and 99999999999 is
    // past the int limit of 2147483647 yet still reads as a float. A leading space rules out both
    // numbers. Numbers are not turned into text, so 5 read as a string gives "def".
    const Case cases[] = {
        {"int", 5, 5, "def", 5.f},
        {"text", std::string("12"), 12, "12", 12.f},
        {"negativeText", std::string("-7"), -7, "-7", -7.f},
        {"wholeText", std::string("40.0"), 40, "40.0", 40.f},
        {"fractionText", std::string("2.5"), -1, "2.5", 2.5f},
        {"paddedText", std::string(" 12"), -1, " 12", -1.f},
        {"word", std::string("lots"), -1, "lots", -1.f},
        {"emptyText", std::string(""), -1, "", -1.f},
        {"hugeText", std::string("99999999999"), -1, "99999999999", 99999999999.f},
        {"float", 2.5f, -1, "def", 2.5f},
        {"wholeFloat", 40.f, 40, "def", 40.f},
        {"hugeFloat", 5e9f, -1, "def", 5e9f},
    };
    for (const Case& c : cases) store->Set(c.key, c.stored);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // The second pass shows that repeated reads give the same answers; six reads of a key
        // still leave one log line.
        for (int again = 0; again < 2; ++again) {
            EXPECT_EQ(store->GetInt(c.key, -1), c.asInt);
            EXPECT_EQ(store->GetString(c.key, "def"), c.asString);
            EXPECT_FLOAT_EQ(store->GetFloat(c.key, -1.f), c.asFloat);
        }
        int lines = 0;
        for (const LogEntry& e : Debug::Entries())
            lines += e.text.find(std::string("\"") + c.key + "\" holds") != std::string::npos;
        EXPECT_EQ(lines, 1) << "however many readers";
    }
    // GetInt is the first reader to meet the mismatch, so the single line speaks of a whole number
    // although GetFloat converts the text too.
    EXPECT_TRUE(
        Debug::Contains("\"text\" holds the text \"12\"; read as a whole number, it is 12"));
    EXPECT_TRUE(
        Debug::Contains("\"word\" holds the text \"lots\"; read as a whole number, it is "
                        "not one, so the default -1"));
    EXPECT_EQ(store->GetInt("missing"), 0);
    EXPECT_EQ(store->GetString("missing"), "");
    EXPECT_FALSE(Debug::Contains("\"missing\""));

    // Writing another kind replaces the value and its kind.
    store->SetString("int", "now text");
    EXPECT_EQ(store->GetInt("int", -1), -1);
    EXPECT_EQ(store->GetString("int"), "now text");
}

TEST_F(StoreTest, UnreadableRowsReadAsAbsent) {
    { ASSERT_TRUE(OpenClean()); }
    {
        RawDb raw(path);
        // Each bad row breaks one thing: a NULL value, text or a fraction under kind 1, 9000000000
        // beyond an int, an unknown kind 9, or a NULL key. The good row shows that its neighbours
        // do not stop the load.
        ASSERT_TRUE(
            raw.Exec("INSERT INTO prefs(key, kind, ivalue, tvalue, fvalue) VALUES"
                     "('nullInt', 1, NULL, NULL, NULL), ('nullText', 2, NULL, NULL, NULL),"
                     "('textInInt', 1, 'abc', NULL, NULL), ('huge', 1, 9000000000, NULL, NULL),"
                     "('oddKind', 9, 1, 'x', 1.0), ('realInInt', 1, 2.5, NULL, NULL),"
                     "('good', 1, 42, NULL, NULL), (NULL, 1, 1, NULL, NULL)"));
        ASSERT_TRUE(raw.Exec("INSERT INTO savedata(name, data) VALUES('Nothing', NULL)"));
    }
    auto store = OpenClean();
    ASSERT_TRUE(store);
    for (const char* key : {"nullInt", "nullText", "textInInt", "huge", "oddKind", "realInInt"}) {
        EXPECT_FALSE(store->HasKey(key)) << key;
        EXPECT_EQ(store->GetInt(key, 3), 3) << key;
        EXPECT_EQ(store->GetString(key, "d"), "d") << key;
        EXPECT_TRUE(Debug::Contains(std::string("\"") + key + "\"")) << key;
    }
    EXPECT_EQ(store->GetInt("good"), 42);
    EXPECT_FALSE(store->HasEntry("Nothing"));
    EXPECT_FALSE(store->LoadEntry("Nothing"));

    // Writing the key again replaces the bad row.
    store->SetInt("nullInt", 8);
    ASSERT_TRUE(store->Flush());
    store.reset();
    store = OpenClean();
    EXPECT_EQ(store->GetInt("nullInt"), 8);
}

TEST_F(StoreTest, SaveEntriesAreCommittedAtOnceAndAlone) {
    auto store = OpenClean();
    ASSERT_TRUE(store);
    store->SetInt("PlayerTotalGold", 3);  // pending, must not ride along
    const std::string data = R"([{"achievementId":"0","status":true}])";
    ASSERT_TRUE(store->SaveEntry("Achievements", data));

    RawDb other(path);
    EXPECT_EQ(other.Scalar("SELECT data FROM savedata WHERE name = 'Achievements'"), data);
    EXPECT_EQ(other.Scalar("SELECT count(*) FROM prefs"), "0");
    EXPECT_TRUE(store->HasPendingWrites());

    EXPECT_TRUE(store->HasEntry("Achievements"));
    EXPECT_EQ(store->LoadEntry("Achievements"), data);
    EXPECT_FALSE(store->HasEntry("Other"));
    // A missing entry gives nullopt, whereas an entry saved empty, as below, gives an empty
    // string.
    EXPECT_EQ(store->LoadEntry("Other"), std::nullopt);

    ASSERT_TRUE(store->SaveEntry("Empty", ""));
    EXPECT_TRUE(store->HasEntry("Empty"));
    EXPECT_EQ(store->LoadEntry("Empty"), "");
    EXPECT_EQ(store->EntryNames(), (std::vector<std::string>{"Achievements", "Empty"}));

    // DeleteAll is for preferences; save data stays.
    store->DeleteAll();
    ASSERT_TRUE(store->Flush());
    EXPECT_TRUE(store->HasEntry("Achievements"));
    ASSERT_TRUE(store->DeleteEntry("Empty"));
    EXPECT_FALSE(store->HasEntry("Empty"));
}

TEST_F(StoreTest, FailedFlushKeepsWritesPendingAndBusyStoreIsLeftAlone) {
    StoreOptions quick;
    // Keeps the test short, since the calls made against the held database are expected to fail.
    quick.busyTimeoutMs = 50;
    auto store = Store::Open(path, quick).store;
    ASSERT_TRUE(store);
    store->SetInt("car_1", 1);
    ASSERT_TRUE(store->Flush());

    // Another process holds the database: our open times out and must not move it aside.
    RawDb holder(path);
    ASSERT_TRUE(holder.Exec("BEGIN EXCLUSIVE"));
    auto blocked = Store::Open(path, quick);
    EXPECT_FALSE(blocked.store);
    EXPECT_FALSE(blocked.error.empty());
    EXPECT_TRUE(blocked.movedAside.empty());
    EXPECT_FALSE(std::filesystem::exists(dir / "profile.db.bad-1"));

    // Our own flush fails while it is held, and loses nothing.
    store->SetInt("car_2", 1);
    // Cleared so that the path found in the log can only come from the failed flush.
    Debug::Clear();
    EXPECT_FALSE(store->Flush());
    EXPECT_TRUE(Debug::Contains(path.string()));
    EXPECT_TRUE(store->HasPendingWrites());
    EXPECT_EQ(store->GetInt("car_2"), 1);
    // The save reports failure but the data is kept: LoadEntry returns it at once, and the flush
    // after the rollback writes it along with car_2.
    EXPECT_FALSE(store->SaveEntry("Achievements", "[]"));
    EXPECT_EQ(store->LoadEntry("Achievements"), "[]");

    ASSERT_TRUE(holder.Exec("ROLLBACK"));
    EXPECT_TRUE(store->Flush());
    EXPECT_EQ(holder.Scalar("SELECT ivalue FROM prefs WHERE key = 'car_2'"), "1");
    EXPECT_EQ(holder.Scalar("SELECT data FROM savedata WHERE name = 'Achievements'"), "[]");
    EXPECT_EQ(holder.Scalar("SELECT ivalue FROM prefs WHERE key = 'car_1'"), "1");
}

}  // namespace
}  // namespace engine
