/*
 * Feeds Store::Open a range of unusable files and checks that it still hands back a working, empty
 * store. The parameterised test builds one kind of damage, opens it, compares the file moved aside
 * with the bytes read beforehand, then writes to the new store and reopens it. Two further tests
 * cover the choice of name for the moved file and the journal that belongs to it. Damage is done
 * to closed files, so that what is on disk is what Open meets.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "engine/platform/Debug.h"
#include "engine/store/Store.h"
#include "tests/engine/store/RawDb.h"
#include "tests/support/ScratchDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing::RawDb;

// Binary mode keeps the bytes exact for comparison. A file that cannot be opened reads as an empty
// string.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Replaces the whole content; the stream closes on return, so the bytes are in place for whoever
// opens the file next.
void WriteFile(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// A valid store with a few keys, so that damaged copies of it have real pages.
void MakeGoodStore(const fs::path& p) {
    auto store = Store::Open(p).store;
    ASSERT_TRUE(store);
    // 400 values of 64 characters are 25,600 bytes of text, enough to spread over several pages.
    for (int i = 0; i < 400; ++i) store->SetString("key" + std::to_string(i), std::string(64, 'x'));
    // The store closes when this function returns, so callers can edit the file directly. A failed
    // assertion here leaves this function but not its caller.
    ASSERT_TRUE(store->Flush());
}

// One kind of damage. The text becomes part of the test name, so it must be unique and made of
// letters, digits or underscores; the function receives a path where nothing exists yet.
struct BadFile {
    const char* what;
    std::function<void(const fs::path&)> make;
};

class StoreRecovery : public ::testing::TestWithParam<BadFile> {
  protected:
    void SetUp() override {
        Debug::SetEcho(false);
        Debug::Clear();
    }
};

TEST_P(StoreRecovery, BadStoreIsMovedAsideAndDefaultsServed) {
    ScratchDir dir;
    fs::path path = dir / "profile.db";
    GetParam().make(path);
    // Both facts are taken before Open, because afterwards the path holds the new store.
    bool isDir = fs::is_directory(path);
    std::string before = isDir ? "" : ReadFile(path);

    auto result = Store::Open(path);
    ASSERT_TRUE(result.store) << result.error;
    // An error next to a valid store is the sign of recovery: the caller can go on but learns that
    // the old data was not used.
    EXPECT_FALSE(result.error.empty());
    EXPECT_EQ(result.movedAside, dir / "profile.db.bad-1");
    EXPECT_TRUE(Debug::Contains(path.string())) << "the log names the bad file";
    EXPECT_TRUE(Debug::Contains((dir / "profile.db.bad-1").string()));

    // The bad file is kept byte for byte; the new store is empty and works.
    if (isDir) {
        EXPECT_TRUE(fs::is_directory(result.movedAside));
    } else {
        EXPECT_EQ(ReadFile(result.movedAside), before);
    }
    // Nothing is salvaged: even cases built from a good store with 400 keys start empty.
    EXPECT_TRUE(result.store->AllKeys().empty());
    EXPECT_EQ(result.store->GetInt("PlayerTotalCash", 0), 0);
    result.store->SetInt("PlayerTotalCash", 100);
    ASSERT_TRUE(result.store->Flush());
    // Closes the store, so the next Open has to read the value from disk. That Open must report no
    // error, which shows the replacement is itself a valid store.
    result.store.reset();

    auto again = Store::Open(path);
    ASSERT_TRUE(again.store);
    EXPECT_TRUE(again.error.empty()) << again.error;
    EXPECT_EQ(again.store->GetInt("PlayerTotalCash"), 100);
}

// Runs the test once per entry, under names such as
// Files/StoreRecovery.BadStoreIsMovedAsideAndDefaultsServed/Garbage.
INSTANTIATE_TEST_SUITE_P(
    Files, StoreRecovery,
    ::testing::Values(BadFile{"Garbage",
                              [](const fs::path& p) {
                                  WriteFile(p, "this is not a database, just some text\n");
                              }},
                      BadFile{"GarbageOfPageSize",
                              [](const fs::path& p) { WriteFile(p, std::string(8192, '\x5a')); }},
                      BadFile{"DamagedHeader",
                              [](const fs::path& p) {
                                  MakeGoodStore(p);
                                  std::string bytes = ReadFile(p);
                                  // The first 16 bytes of the 100-byte SQLite header are its
                                  // signature. They are kept, so the file still looks like a
                                  // database while the rest of its header is ruined.
                                  for (size_t i = 16; i < 100; ++i) bytes[i] = '\xff';
                                  WriteFile(p, bytes);
                              }},
                      BadFile{"TruncatedStore",
                              [](const fs::path& p) {
                                  MakeGoodStore(p);
                                  std::string bytes = ReadFile(p);
                                  // The header is intact but half of the file is gone.
                                  WriteFile(p, bytes.substr(0, bytes.size() / 2));
                              }},
                      BadFile{"ScribbledPages",
                              [](const fs::path& p) {
                                  MakeGoodStore(p);
                                  std::string bytes = ReadFile(p);
                                  // Starts at byte 4104 and goes on to 4201, 4298 and so forth,
                                  // leaving the first 4096 bytes with the header untouched, so the
                                  // damage lies deeper in the file. XOR with a nonzero value
                                  // changes each byte it touches, whatever was there.
                                  for (size_t i = 4096 + 8; i < bytes.size(); i += 97)
                                      bytes[i] ^= 0x5a;
                                  WriteFile(p, bytes);
                              }},
                      BadFile{"ForeignDatabase",
                              [](const fs::path& p) {
                                  // A sound database that lacks the tables of the store, so being
                                  // valid SQLite is not enough to be accepted.
                                  sqlite3* db = nullptr;
                                  sqlite3_open(p.c_str(), &db);
                                  sqlite3_exec(db, "CREATE TABLE photos(id INTEGER)", nullptr,
                                               nullptr, nullptr);
                                  sqlite3_close(db);
                              }},
                      BadFile{"NewerSchema",
                              [](const fs::path& p) {
                                  MakeGoodStore(p);
                                  RawDb raw(p);
                                  // The file is undamaged, but its recorded schema version is one
                                  // the store does not accept. raw closes at the end of the
                                  // lambda, before Open sees the file.
                                  raw.Exec(
                                      "UPDATE meta SET value = '99' WHERE key = 'schema_version'");
                              }},
                      BadFile{"MissingTable",
                              [](const fs::path& p) {
                                  MakeGoodStore(p);
                                  RawDb raw(p);
                                  // The keys are still readable, yet a store without one of its
                                  // tables is rejected as a whole.
                                  raw.Exec("DROP TABLE savedata");
                              }},
                      BadFile{"Directory", [](const fs::path& p) { fs::create_directory(p); }}),
    [](const ::testing::TestParamInfo<BadFile>& info) { return info.param.what; });

TEST(StoreRecoveryNaming, EarlierBadFilesAreNeverOverwritten) {
    Debug::SetEcho(false);
    ScratchDir dir;
    fs::path path = dir / "profile.db";
    WriteFile(dir / "profile.db.bad-1", "older bad store");
    // With bad-1 taken, round 0 must choose bad-2 and round 1 bad-3. The result goes out of scope
    // at the end of a round, so the store is closed before the next one overwrites its file with
    // garbage.
    for (int round = 0; round < 2; ++round) {
        WriteFile(path, "garbage " + std::to_string(round));
        auto result = Store::Open(path);
        ASSERT_TRUE(result.store);
        EXPECT_EQ(result.movedAside, dir / ("profile.db.bad-" + std::to_string(round + 2)));
    }
    EXPECT_EQ(ReadFile(dir / "profile.db.bad-1"), "older bad store");
    EXPECT_EQ(ReadFile(dir / "profile.db.bad-2"), "garbage 0");
    EXPECT_EQ(ReadFile(dir / "profile.db.bad-3"), "garbage 1");
}

TEST(StoreRecoveryNaming, CompanionFilesGoWithTheirDatabase) {
    // A journal left beside the bad file belongs to it: left in place it would be taken for the
    // fresh store's own and rolled back into it. (SQLite discards companions it can read as
    // junk itself; a path it never opens, like this directory, leaves them to us.)
    Debug::SetEcho(false);
    ScratchDir dir;
    fs::path path = dir / "profile.db";
    fs::create_directory(path);
    WriteFile(dir / "profile.db-journal", "the journal of the bad store");
    auto result = Store::Open(path);
    ASSERT_TRUE(result.store);
    EXPECT_TRUE(fs::is_directory(dir / "profile.db.bad-1"));
    // The suffix follows the new name of the database, so SQLite's naming rule still pairs the two
    // files after the move.
    EXPECT_EQ(ReadFile(dir / "profile.db.bad-1-journal"), "the journal of the bad store");
    EXPECT_FALSE(fs::exists(dir / "profile.db-journal"));
    // A regular file now stands where the directory was: the new store.
    EXPECT_TRUE(fs::is_regular_file(path));
}

}  // namespace
}  // namespace engine
