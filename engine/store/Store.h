#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;

namespace engine {

// A stored preference: integer, text or float. The kind is part of the value: reading a text
// key as an integer gives the caller's default, as in the engine players know.
using PrefValue = std::variant<int, std::string, float>;

// Stable codes written to the `kind` column; never renumber.
enum class PrefKind { Int = 1, Text = 2, Float = 3 };
PrefKind KindOf(const PrefValue& value);

struct PrefEntry {
    std::string key;
    PrefValue value;
};

struct StoreOptions {
    // How long to wait for another process holding the database (a second game instance).
    int busyTimeoutMs = 2000;
};

// One profile's SQLite database: preferences and named save-data entries.
//
// Preference writes are cached in memory; Flush() commits all of them in one transaction, so a
// crash keeps every flushed key and loses only what was never flushed. Save-data entries are
// written at once, each in its own transaction, as game code expects of a save call.
//
// Durability: journal_mode=DELETE with synchronous=FULL. A commit returns only after the rollback
// journal and the database have been fsynced, so a flushed write survives a killed process and
// a power cut. We take DELETE over WAL because a profile at rest is then a single file that
// players can copy, and moving a bad store aside is one rename (plus a hot journal when there is
// one); our commits are few (menu moments, level ends), so WAL's faster commits buy us nothing.
//
// Not thread-safe: the game runs on one thread.
class Store {
  public:
    struct OpenResult {
        std::unique_ptr<Store> store;      // null only when not even a fresh store could be made
        std::string error;                 // why the file on disk was not used, empty when it was
        std::filesystem::path movedAside;  // where a bad file went, empty when none
        explicit operator bool() const { return store != nullptr; }
    };

    // Opens (creating it and its directory if need be) the database at `path`. A file that is
    // not a database, is corrupt or has a schema we do not know is reported with its path in the
    // debug log, renamed to "<path>.bad-<n>" (never deleted or overwritten) and replaced by a fresh
    // store, so the game starts on defaults. A database that is merely busy (another instance) or
    // that permissions keep us from reading or writing is left alone and unlogged: the result then
    // has no store and `error` says why.
    static OpenResult Open(const std::filesystem::path& path, const StoreOptions& options = {});
    static std::unique_ptr<Store> OpenInMemory();

    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;
    // A clean shutdown flushes what is pending, as the player expects of quitting the game.
    ~Store();

    // Empty for an in-memory store.
    const std::filesystem::path& Path() const { return path_; }

    // ---- preferences (cached; committed by Flush)
    std::optional<PrefValue> Get(std::string_view key) const;
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
    bool HasKey(std::string_view key) const;
    void Set(std::string_view key, PrefValue value);
    void SetInt(std::string_view key, int value) { Set(key, value); }
    void SetFloat(std::string_view key, float value) { Set(key, value); }
    void SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }
    void DeleteKey(std::string_view key);
    void DeleteAll();                        // preferences only; save-data entries stay
    std::vector<PrefEntry> AllKeys() const;  // sorted by key, pending writes included

    // Commits every pending preference write (and any save-data entry whose own write failed)
    // in one transaction. On failure nothing is lost from memory: the writes stay pending and
    // the next Flush tries again.
    bool Flush();
    bool HasPendingWrites() const;

    // ---- save data (written at once)
    bool HasEntry(std::string_view name) const;
    std::optional<std::string> LoadEntry(std::string_view name) const;
    bool SaveEntry(std::string_view name, std::string_view data);
    bool DeleteEntry(std::string_view name);
    std::vector<std::string> EntryNames() const;

    static constexpr int kSchemaVersion = 1;

  private:
    Store(sqlite3* db, std::filesystem::path path);
    bool LoadPrefs(std::string& error, bool& badFile);

    sqlite3* db_ = nullptr;
    std::filesystem::path path_;
    // The preferences as the game sees them: what was loaded plus every cached write.
    std::map<std::string, PrefValue, std::less<>> values_;
    // Keys written or deleted since the last flush, and whether everything was deleted first.
    std::set<std::string, std::less<>> dirty_;
    bool clearAll_ = false;
    // Save-data entries whose immediate write failed; retried by Flush, read before the database.
    // nullopt marks a failed delete.
    std::map<std::string, std::optional<std::string>, std::less<>> pendingEntries_;

    friend class StoreOpener;
};

}  // namespace engine
