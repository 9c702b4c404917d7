// The profile store on a damaged file. An input that starts as an SQLite file does ("SQLite
// format 3") is the file's bytes. Any other input is SQL run on a healthy profile before the game
// opens it, so that the fuzzer writes the rows the game then reads (keys of every kind, values of
// the wrong kind, odd schema versions, extra tables) instead of stopping at SQLite's own header
// checks. Opening must either use the file, move it aside and start fresh, or leave it and report
// why; whatever opens must read and write.
#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/store/Store.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kSqliteMagic{"SQLite format 3\0", 16};

// A fresh profile's bytes, made once by the store itself.
const std::string& HealthyProfile() {
    static const std::string bytes = [] {
        fs::path dir = fuzz::Scratch() / "healthy";
        {
            engine::Store::OpenResult r = engine::Store::Open(dir / "profile.db");
            if (r.store) {
                r.store->SetInt("PlayerTotalCash", 100);
                r.store->SetString("name", "rider");
                r.store->Flush();
            }
        }
        std::ifstream in(dir / "profile.db", std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }();
    return bytes;
}

// The fuzzer's SQL touches this database only: no other files, no endless queries, no gigabyte
// values (those would be findings about SQLite, not about the game).
int OnlyThisDatabase(void*, int action, const char*, const char*, const char*, const char*) {
    return action == SQLITE_ATTACH || action == SQLITE_DETACH ? SQLITE_DENY : SQLITE_OK;
}

bool SafeSql(std::string_view sql) {
    std::string lower(sql);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower.find("vacuum") == std::string::npos && lower.find("attach") == std::string::npos;
}

void RunSql(const fs::path& file, std::string_view sql) {
    if (!SafeSql(sql)) return;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_limit(db, SQLITE_LIMIT_LENGTH, 1 << 20);
        sqlite3_limit(db, SQLITE_LIMIT_ATTACHED, 0);
        sqlite3_set_authorizer(db, OnlyThisDatabase, nullptr);
        int steps = 0;
        sqlite3_progress_handler(
            db, 1000, [](void* n) { return ++*static_cast<int*>(n) > 200 ? 1 : 0; }, &steps);
        std::string text(sql);
        sqlite3_exec(db, text.c_str(), nullptr, nullptr, nullptr);
    }
    sqlite3_close(db);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    std::string_view input = fuzz::Text(data, size);
    const std::string& healthy = HealthyProfile();
    fs::path dir = fuzz::Scratch() / "profile";
    std::error_code ec;
    fs::remove_all(dir, ec);
    if (input.starts_with(kSqliteMagic)) {
        fuzz::WriteScratch("profile/profile.db", input);
    } else {
        fuzz::WriteScratch("profile/profile.db", healthy);
        RunSql(dir / "profile.db", input);
    }
    engine::Store::OpenResult r = engine::Store::Open(dir / "profile.db");
    if (r.store) {
        for (const engine::PrefEntry& e : r.store->AllKeys()) r.store->Get(e.key);
        for (const std::string& name : r.store->EntryNames()) r.store->LoadEntry(name);
        r.store->SetInt("fuzz", 1);
        r.store->Flush();
    }
    return 0;
}
