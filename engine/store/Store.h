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

// A stored preference: integer, text or float. The kind is part of the value, but every reader
// of a key reads it the same way: a value of another kind that holds exactly a value of the kind
// asked for reads as that value (the text "7" or the float 7.0 as the integer 7, the integer 7 as
// the float 7), anything else as the caller's default. Either way one debug line per key says
// what was found, so the garage showing a balance and the race paying into it always agree.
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
// One writer per profile: an open store holds an exclusive lock on its file (flock, the kind the
// event log takes), so a second instance of the game on the same profile cannot open it and buy
// or win with the same cash; the kernel drops the lock with the process, killed or not. SQLite's
// own locks only keep single transactions apart, not two games each caching its own balance.
//
// Not thread-safe: the game runs on one thread.
class Store {
  public:
    struct OpenResult {
        std::unique_ptr<Store> store;      // null only when not even a fresh store could be made
        std::string error;                 // why the file on disk was not used, empty when it was
        std::filesystem::path movedAside;  // where a bad file went, empty when none
        bool inUse = false;                // another open store (another instance) holds it
        explicit operator bool() const { return store != nullptr; }
    };

    // Opens (creating it and its directory if need be) the database at `path`. A file that is
    // not a database, is corrupt or has a schema we do not know is reported with its path in the
    // debug log, renamed to "<path>.bad-<n>" (never deleted or overwritten) and replaced by a fresh
    // store, so the game starts on defaults. A database that another open store holds (`inUse`),
    // that is merely busy or that permissions keep us from reading or writing is left alone and
    // unlogged: the result then has no store and `error` says why.
    static OpenResult Open(const std::filesystem::path& path, const StoreOptions& options = {});
    static std::unique_ptr<Store> OpenInMemory();

    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;
    // A clean shutdown flushes what is pending, as the player expects of quitting the game; when
    // even that fails, one line says what is lost.
    ~Store();

    // Empty for an in-memory store.
    const std::filesystem::path& Path() const { return path_; }

    // ---- preferences (cached; committed by Flush)
    // The value as stored, of whatever kind; the typed getters below convert as PrefValue says.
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
    // Why the last write to the file failed (a full disk, an I/O error, the database held), while
    // what it was to write is still only in memory; empty once a flush has written everything.
    // The game shows it to the player: their progress is not safe until it is empty again.
    const std::string& SaveError() const { return saveError_; }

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
    // Flush's transaction: false with `saveError_` set when it could not commit.
    bool Commit();
    void SaveFailed(std::string_view what, int rc);
    // The line for a key read as another kind than it holds, once per key.
    void ReportKind(std::string_view key, const PrefValue& stored, std::string_view asked,
                    std::string_view readAs) const;

    sqlite3* db_ = nullptr;
    int lockFd_ = -1;  // holds the profile's lock; closed after the database
    std::filesystem::path path_;
    // The preferences as the game sees them: what was loaded plus every cached write.
    std::map<std::string, PrefValue, std::less<>> values_;
    // Keys written or deleted since the last flush, and whether everything was deleted first.
    std::set<std::string, std::less<>> dirty_;
    bool clearAll_ = false;
    // Save-data entries whose immediate write failed; retried by Flush, read before the database.
    // nullopt marks a failed delete.
    std::map<std::string, std::optional<std::string>, std::less<>> pendingEntries_;
    // Keys whose value of another kind has had its one line.
    mutable std::set<std::string, std::less<>> kindReported_;
    std::string saveError_;

    friend class StoreOpener;
};

}  // namespace engine
