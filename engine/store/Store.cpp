/*
 * Keeps typed preferences and named save-data entries in one SQLite file. Opening takes a lock on
 * the file, checks the database and loads the prefs table into values_; a file judged bad is
 * renamed aside and a fresh one is tried once. Preference getters and setters then work on values_
 * alone, with changed keys noted in dirty_, and Commit writes them in one transaction when Flush
 * or the destructor calls it. Save-data entries go straight to the database; one whose write fails
 * waits in pendingEntries_, which reads consult first and the next Commit retries.
 */
#include "engine/store/Store.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cfloat>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <system_error>

#include "engine/platform/Debug.h"
#include "engine/platform/Text.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// A prepared statement that finalizes itself.
class Stmt {
  public:
    // The length is passed explicitly, so the view needs no terminating zero. A failed prepare
    // leaves stmt_ null and does not throw: callers test Ok() before they bind or step, and take
    // the reason from Rc().
    Stmt(sqlite3* db, std::string_view sql) {
        rc_ = sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &stmt_, nullptr);
    }
    ~Stmt() { sqlite3_finalize(stmt_); }
    Stmt(const Stmt&) = delete;
    Stmt& operator=(const Stmt&) = delete;

    // Both tests count: SQLite reports SQLITE_OK with a null statement for text that holds no SQL.
    bool Ok() const { return rc_ == SQLITE_OK && stmt_ != nullptr; }
    int Rc() const { return rc_; }
    sqlite3_stmt* Get() const { return stmt_; }

    // SQLITE_TRANSIENT makes SQLite copy the bytes, so a temporary such as the std::to_string
    // result in CreateSchema may be bound. Parameters count from 1, while result columns count
    // from 0.
    void BindText(int i, std::string_view text) {
        // A null data pointer would bind SQL NULL; an empty view must bind ''.
        sqlite3_bind_text(stmt_, i, text.data() ? text.data() : "", static_cast<int>(text.size()),
                          SQLITE_TRANSIENT);
    }
    void BindInt(int i, sqlite3_int64 v) { sqlite3_bind_int64(stmt_, i, v); }
    void BindDouble(int i, double v) { sqlite3_bind_double(stmt_, i, v); }
    void BindNull(int i) { sqlite3_bind_null(stmt_, i); }
    int Step() { return sqlite3_step(stmt_); }
    // sqlite3_reset keeps the old bindings, so they are cleared separately; otherwise a value from
    // the previous row could reach the next one when a statement is reused in Commit.
    void Reset() {
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
    }

    // The size comes from SQLite, so text with embedded zero bytes survives. NULL and empty text
    // both come back as an empty string; where the difference matters, as in LoadPrefs and
    // LoadEntry, the column type is tested first.
    std::string ColumnBytes(int i) const {
        const void* data = sqlite3_column_blob(stmt_, i);
        int n = sqlite3_column_bytes(stmt_, i);
        if (!data || n <= 0) return {};
        return std::string(static_cast<const char*>(data), static_cast<size_t>(n));
    }

  private:
    sqlite3_stmt* stmt_ = nullptr;
    int rc_ = SQLITE_ERROR;
};

// Joins the general text for the code with the connection's own message, unless they are equal.
// That message belongs to the latest call on the connection, so this must run before a ROLLBACK or
// any other statement.
std::string Describe(sqlite3* db, int rc) {
    const char* msg = db ? sqlite3_errmsg(db) : nullptr;
    std::string text = sqlite3_errstr(rc);
    if (msg && text != msg) text += std::string(": ") + msg;
    return text;
}

int Exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

// Errors that mean the file itself is unusable, as opposed to a passing condition (another
// instance holding a lock, a full disk, no memory, permissions: a file the player cannot write
// or read is their progress all the same) after which the same file may well be fine. Only the
// former may move a player's store aside.
bool MeansBadFile(int rc) {
    // The low byte is the primary code, so extended codes are judged alike: 779
    // (SQLITE_CORRUPT_INDEX) & 0xff is 11, SQLITE_CORRUPT.
    switch (rc & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
        case SQLITE_FORMAT:
            return true;
        default:
            return false;
    }
}

// In prefs, kind tells which of the three value columns holds the value; Commit leaves the other
// two NULL. SQLite allows NULL in a TEXT PRIMARY KEY, which is why LoadPrefs and EntryNames skip
// such rows. The version row is added by CreateSchema.
const char* kSchema = R"sql(
CREATE TABLE meta(key TEXT PRIMARY KEY, value TEXT);
CREATE TABLE prefs(key TEXT PRIMARY KEY, kind INTEGER NOT NULL, ivalue INTEGER, tvalue TEXT,
                   fvalue REAL);
CREATE TABLE savedata(name TEXT PRIMARY KEY, data TEXT);
)sql";

// Renames without replacing an existing file: never overwrite an earlier bad store.
bool RenameNoReplace(const fs::path& from, const fs::path& to, int& err) {
    // The kernel checks and renames in one step, so a target that appears at the last moment is
    // not replaced.
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return true;
    }
    err = errno;
    // These two codes mean the flag or the call is not supported. Anything else, such as EEXIST,
    // is the real answer and goes back to the caller in err.
    if (err != EINVAL && err != ENOSYS) return false;
    // File systems without RENAME_NOREPLACE: a hard link fails rather than replace.
    if (::link(from.c_str(), to.c_str()) == 0) {
        ::unlink(from.c_str());
        return true;
    }
    err = errno;
    // A failed link with the target still absent points to a file system without hard links; a
    // plain rename is the last resort there.
    if (err == EEXIST || fs::exists(to)) return false;
    if (::rename(from.c_str(), to.c_str()) == 0) return true;
    err = errno;
    return false;
}

// SQLite forms these names by appending to the database's full file name, so MoveAside can derive
// them for the old and the new name alike.
constexpr const char* kCompanions[] = {"-journal", "-wal", "-shm"};

// Appends to the whole name instead of replacing the extension: "profile.db" with "-wal" gives
// "profile.db-wal".
fs::path WithSuffix(const fs::path& p, std::string_view suffix) {
    return fs::path(p.string() + std::string(suffix));
}

// Moves the store and its companion files (a hot journal belongs to its database) to the first
// free "<path>.bad-<n>". Returns the new path, or nullopt with `error` set.
std::optional<fs::path> MoveAside(const fs::path& path, std::string& error) {
    // For "profile.db" the first candidate is "profile.db.bad-1". If that name or, say,
    // "profile.db.bad-1-journal" exists, the next is "profile.db.bad-2", so a moved database is
    // not paired with the journal of an earlier one.
    for (int n = 1; n < 10000; ++n) {
        fs::path target = WithSuffix(path, ".bad-" + std::to_string(n));
        std::error_code ec;
        // symlink_status does not follow links, so a dangling link also counts as a taken name.
        bool taken = fs::exists(fs::symlink_status(target, ec));
        for (const char* c : kCompanions) taken = taken || fs::exists(WithSuffix(target, c), ec);
        if (taken) continue;
        int err = 0;
        if (!RenameNoReplace(path, target, err)) {
            // The name was taken between the check and the rename; the next number is tried.
            if (err == EEXIST) continue;
            error = std::strerror(err);
            return std::nullopt;
        }
        for (const char* c : kCompanions) {
            fs::path from = WithSuffix(path, c);
            if (!fs::exists(fs::symlink_status(from, ec))) continue;
            if (!RenameNoReplace(from, WithSuffix(target, c), err)) {
                // A stale journal next to a fresh database would be rolled back into it.
                error = "moved the database to " + target.string() + " but not " + from.string() +
                        ": " + std::strerror(err);
                // The database itself has already moved at this point. Returning nullopt still
                // matters: it keeps Open from creating a fresh database beside the journal left
                // behind.
                return std::nullopt;
            }
        }
        return target;
    }
    error = "no free name for the bad store";
    return std::nullopt;
}

std::string Quote(const fs::path& p) {
    return p.string();
}

}  // namespace

// The cases follow the order of PrefValue's alternatives, so a change of that order must be made
// here too. Commit stores the result in the kind column and LoadPrefs compares against it, which
// makes the enumerators' numbers part of the file format.
PrefKind KindOf(const PrefValue& value) {
    switch (value.index()) {
        case 0:
            return PrefKind::Int;
        case 1:
            return PrefKind::Text;
        default:
            return PrefKind::Float;
    }
}

// Opening is a sequence of checks; each failure says whether the file is to blame.
class StoreOpener {
  public:
    // badFile lets Open move the file aside, inUse is handed on to the caller, and at most one of
    // them is set. With both false the file stays where it is.
    struct Failure {
        std::string message;
        bool badFile = false;
        bool inUse = false;
    };

    // Returns an opened, checked store with its preferences loaded, or null with `failure` filled
    // in. It never moves a file; that decision is left to Open.
    static std::unique_ptr<Store> TryOpen(const fs::path& path, const StoreOptions& options,
                                          Failure& failure) {
        std::error_code ec;
        fs::file_status st = fs::status(path, ec);
        // Something else in the file's place, such as a directory, counts as a bad file and gets
        // renamed aside like a corrupt one. A missing path is no failure.
        if (fs::exists(st) && !fs::is_regular_file(st)) {
            failure = {"not a regular file", true, false};
            return nullptr;
        }
        // Taken before Lock, which creates a missing file. Asked later it would be true for a new
        // profile as well, and a failed open could then blame a file that was not there before.
        bool existed = fs::exists(st);
        if (!existed && path.has_parent_path()) {
            fs::create_directories(path.parent_path(), ec);
            if (ec) {
                failure = {"cannot create " + path.parent_path().string() + ": " + ec.message(),
                           false, false};
                return nullptr;
            }
        }

        // The lock comes first: nothing of a profile another instance holds is read or judged.
        int lock = Lock(path, failure);
        if (lock < 0) return nullptr;
        sqlite3* db = nullptr;
        int rc =
            sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        if (rc != SQLITE_OK) {
            // Described before the close, since the text comes from the handle. SQLite usually
            // hands out a handle even when opening fails, so it has to be closed here too.
            failure = {Describe(db, rc), existed && MeansBadFile(rc), false};
            sqlite3_close(db);
            ::close(lock);
            return nullptr;
        }
        // From here the Store owns the handle and the lock and closes them on every path.
        std::unique_ptr<Store> store(new Store(db, path));
        store->lockFd_ = lock;
        // The lock above keeps out other instances that take it, but another SQLite program does
        // not ask for it. A statement that meets such a program's lock waits up to this long
        // before it fails as busy.
        sqlite3_busy_timeout(db, options.busyTimeoutMs);
        // On failure the unique_ptr destroys the store; nothing is pending yet, so the destructor
        // just closes the handle and the lock.
        if (!Check(store.get(), failure)) return nullptr;
        return store;
    }

    // Never returns null. With a null handle, or after a failed check, the store still serves
    // preferences from values_; with no handle a save fails with "no database" and the changes
    // stay pending.
    static std::unique_ptr<Store> InMemory() {
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
            SQLITE_OK) {
            sqlite3_close(db);
            return std::unique_ptr<Store>(new Store(nullptr, {}));
        }
        std::unique_ptr<Store> store(new Store(db, {}));
        Failure failure;
        if (!Check(store.get(), failure)) {
            Debug::LogError("Store: in-memory store: {}", failure.message);
        }
        return store;
    }

  private:
    // An exclusive lock on the file (created empty when missing: SQLite takes an empty file for
    // an empty database), or -1 with `failure` set. Read-only is enough to lock, so a file the
    // player cannot write is still reported by SQLite as read-only rather than as unlockable.
    static int Lock(const fs::path& path, Failure& failure) {
        // O_CLOEXEC matters for the lock: a child program inheriting the descriptor would keep the
        // flock held after the game has closed its own copy.
        int fd = ::open(path.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0644);
        if (fd < 0) {
            failure = {std::string("cannot open it: ") + std::strerror(errno), false, false};
            return -1;
        }
        // LOCK_NB fails at once instead of waiting for the other holder. An flock belongs to the
        // opened descriptor, so a second open in the same process is refused too; a store must be
        // closed before its path is opened again.
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            // Saved first, because close may change errno.
            int err = errno;
            ::close(fd);
            bool held = err == EWOULDBLOCK;
            failure = {held ? "it is in use by another instance of the game"
                            : std::string("cannot lock it: ") + std::strerror(err),
                       false, held};
            return -1;
        }
        return fd;
    }

    // Returns false so that a check can report and leave in one statement. inUse is false here:
    // Lock is the one place that finds another instance.
    static bool Fail(Failure& failure, std::string message, bool bad) {
        failure = {std::move(message), bad, false};
        return false;
    }

    // The order matters: settings first, then the integrity check, then the schema, and the
    // preferences last, so rows are read only from a database that passed the rest. An empty
    // database gets its tables on the way.
    static bool Check(Store* store, Failure& failure) {
        sqlite3* db = store->db_;
        // The first statement reads the header: a file that is not a database fails here.
        int rc = Exec(db, "PRAGMA journal_mode=DELETE");
        if (rc != SQLITE_OK) return Fail(failure, Describe(db, rc), MeansBadFile(rc));
        // FULL makes SQLite sync the file at the critical moments, so a committed save should
        // outlast a power cut.
        rc = Exec(db, "PRAGMA synchronous=FULL");
        if (rc != SQLITE_OK) return Fail(failure, Describe(db, rc), MeansBadFile(rc));
        // SQLite quietly falls back to read-only when the file cannot be opened for writing, so a
        // successful open proves nothing. The file is not blamed and is not moved aside.
        if (sqlite3_db_readonly(db, "main") == 1) {
            return Fail(failure, "the file is read-only (check its permissions)", false);
        }

        {
            Stmt check(db, "PRAGMA quick_check");
            if (!check.Ok())
                return Fail(failure, Describe(db, check.Rc()), MeansBadFile(check.Rc()));
            rc = check.Step();
            if (rc != SQLITE_ROW) return Fail(failure, Describe(db, rc), MeansBadFile(rc));
            // quick_check yields the single row "ok" or one row per problem; the first problem is
            // enough for the message.
            std::string verdict = check.ColumnBytes(0);
            if (verdict != "ok") return Fail(failure, "corrupt: " + verdict, true);
        }

        int tables = 0;
        {
            Stmt count(db, "SELECT count(*) FROM sqlite_master");
            rc = count.Ok() ? count.Step() : count.Rc();
            if (rc != SQLITE_ROW) return Fail(failure, Describe(db, rc), MeansBadFile(rc));
            tables = sqlite3_column_int(count.Get(), 0);
        }
        // The count includes indexes as well as tables, but zero is the one value that matters: a
        // file Lock has just created, an empty file, or an in-memory database.
        if (tables == 0) {
            if (!CreateSchema(db, failure)) return false;
        } else {
            Stmt version(db, "SELECT value FROM meta WHERE key = 'schema_version'");
            // Preparing fails when the table or its column is missing, so a valid SQLite file with
            // some other content is treated as bad and moved aside.
            if (!version.Ok()) return Fail(failure, "not a dirtbike profile (no meta table)", true);
            rc = version.Step();
            if (rc == SQLITE_DONE) return Fail(failure, "no schema version", true);
            if (rc != SQLITE_ROW) return Fail(failure, Describe(db, rc), MeansBadFile(rc));
            std::string v = version.ColumnBytes(0);
            // The match is exact, so an older version is refused just like a newer one. Raising
            // kSchemaVersion without adding a conversion here makes existing profiles move aside
            // and players start afresh.
            if (v != std::to_string(Store::kSchemaVersion)) {
                return Fail(failure,
                            "schema version " + v + ", this build reads " +
                                std::to_string(Store::kSchemaVersion),
                            true);
            }
            // Never stepped: preparing it is enough to prove that the table and both columns
            // exist. The prefs table gets the same test from the query in LoadPrefs.
            Stmt savedata(db, "SELECT name, data FROM savedata LIMIT 0");
            if (!savedata.Ok())
                return Fail(failure, "unknown schema: " + Describe(db, savedata.Rc()), true);
        }

        std::string error;
        bool bad = false;
        if (!store->LoadPrefs(error, bad)) return Fail(failure, error, bad);
        return true;
    }

    // Tables and version row are created in one transaction. A crash halfway leaves a database
    // without tables, which the next Check takes for a new one, rather than one without a version,
    // which it would reject.
    static bool CreateSchema(sqlite3* db, Failure& failure) {
        int rc = Exec(db, "BEGIN IMMEDIATE");
        if (rc != SQLITE_OK) return Fail(failure, Describe(db, rc), MeansBadFile(rc));
        rc = Exec(db, kSchema);
        if (rc == SQLITE_OK) {
            // This statement's scope ends before COMMIT or ROLLBACK runs, so it is finalized by
            // then.
            Stmt meta(db, "INSERT INTO meta(key, value) VALUES('schema_version', ?)");
            if (meta.Ok()) {
                meta.BindText(1, std::to_string(Store::kSchemaVersion));
                rc = meta.Step() == SQLITE_DONE ? SQLITE_OK : sqlite3_errcode(db);
            } else {
                rc = meta.Rc();
            }
        }
        if (rc == SQLITE_OK) rc = Exec(db, "COMMIT");
        if (rc != SQLITE_OK) {
            // Taken before the ROLLBACK, which would replace the connection's error message.
            std::string message = Describe(db, rc);
            Exec(db, "ROLLBACK");
            return Fail(failure, "cannot create the tables: " + message, MeansBadFile(rc));
        }
        return true;
    }
};

// Takes over the handle, which may be null. An empty path marks the in-memory store in log
// messages.
Store::Store(sqlite3* db, fs::path path) : db_(db), path_(std::move(path)) {}

// Calls Commit rather than Flush, since Flush would log that the changes stay pending for a next
// save, and here there is none.
Store::~Store() {
    if (db_ && HasPendingWrites() && !Commit()) {
        Debug::LogError(
            "Store: {}: could not save at exit ({}); {} change{} since the last save "
            "are lost",
            Quote(path_), saveError_, dirty_.size() + pendingEntries_.size(),
            dirty_.size() + pendingEntries_.size() == 1 ? "" : "s");
    }
    // The database is closed before the lock is released, so another instance cannot get in while
    // SQLite still has the file open. Closing a null handle does nothing.
    sqlite3_close(db_);
    if (lockFd_ >= 0) ::close(lockFd_);
}

// There are three outcomes: a store and no error; a fresh store with error and movedAside telling
// what became of the old file; or no store, with error set. A caller must therefore test store,
// not error, to learn whether opening worked.
Store::OpenResult Store::Open(const fs::path& path, const StoreOptions& options) {
    OpenResult result;
    StoreOpener::Failure failure;
    result.store = StoreOpener::TryOpen(path, options, failure);
    if (result.store) return result;

    result.error = failure.message;
    result.inUse = failure.inUse;
    // Not the file's fault: the caller says what it does instead, in one line.
    if (!failure.badFile) return result;

    std::string moveError;
    auto aside = MoveAside(path, moveError);
    if (!aside) {
        Debug::LogError("Store: {} could not be read ({}) and could not be moved aside ({})",
                        Quote(path), failure.message, moveError);
        return result;
    }
    result.movedAside = *aside;
    Debug::LogError("Store: {} could not be read ({}); moved it to {} and started a fresh store",
                    Quote(path), failure.message, Quote(*aside));

    // A separate Failure keeps the original reason in result.error. There is no third attempt, and
    // a fresh file that fails is not moved aside.
    StoreOpener::Failure fresh;
    result.store = StoreOpener::TryOpen(path, options, fresh);
    if (!result.store) {
        result.error += "; a fresh store failed too: " + fresh.message;
        Debug::LogError("Store: cannot create a fresh store at {}: {}", Quote(path), fresh.message);
    }
    return result;
}

std::unique_ptr<Store> Store::OpenInMemory() {
    return StoreOpener::InMemory();
}

// Reads into a local map and replaces values_ once all rows are read, so a failure leaves values_
// as it was. `bad` tells whether the file is to blame; a single odd row is skipped and fails
// nothing.
bool Store::LoadPrefs(std::string& error, bool& bad) {
    Stmt rows(db_, "SELECT key, kind, ivalue, tvalue, fvalue FROM prefs");
    if (!rows.Ok()) {
        error = "unknown schema: " + Describe(db_, rows.Rc());
        bad = true;
        return false;
    }
    std::map<std::string, PrefValue, std::less<>> loaded;
    int rc;
    while ((rc = rows.Step()) == SQLITE_ROW) {
        sqlite3_stmt* s = rows.Get();
        if (sqlite3_column_type(s, 0) == SQLITE_NULL) continue;
        std::string key = rows.ColumnBytes(0);
        std::optional<PrefValue> value;
        int kind = sqlite3_column_type(s, 1) == SQLITE_INTEGER ? sqlite3_column_int(s, 1) : 0;
        if (kind == static_cast<int>(PrefKind::Int) &&
            sqlite3_column_type(s, 2) == SQLITE_INTEGER) {
            sqlite3_int64 v = sqlite3_column_int64(s, 2);
            // A stored 3000000000 is above INT_MAX (2147483647): value stays empty and the key
            // reads as absent instead of wrapping to another number.
            if (v >= INT_MIN && v <= INT_MAX) value = static_cast<int>(v);
        } else if (kind == static_cast<int>(PrefKind::Text) &&
                   sqlite3_column_type(s, 3) != SQLITE_NULL) {
            value = rows.ColumnBytes(3);
        } else if (kind == static_cast<int>(PrefKind::Float)) {
            int t = sqlite3_column_type(s, 4);
            if (t == SQLITE_FLOAT || t == SQLITE_INTEGER) {
                value = static_cast<float>(sqlite3_column_double(s, 4));
            }
        }
        if (!value) {
            // Someone else's write or a bug of ours: the key reads as absent, and the row stays
            // untouched until the game writes that key again.
            Debug::LogWarning("Store: {}: key \"{}\" has an unreadable value; it reads as absent",
                              Quote(path_), key);
            continue;
        }
        loaded.insert_or_assign(std::move(key), std::move(*value));
    }
    // The loop ends on anything but a row. SQLITE_DONE is the true end; any other code means the
    // table was read in part, and accepting that would make the remaining keys look absent.
    if (rc != SQLITE_DONE) {
        error = Describe(db_, rc);
        bad = MeansBadFile(rc);
        return false;
    }
    values_ = std::move(loaded);
    return true;
}

std::optional<PrefValue> Store::Get(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

namespace {

// The number a value holds, whatever its kind: text only when all of it is one number.
std::optional<double> NumberIn(const PrefValue& value) {
    // A double holds every int and float exactly, so both number kinds pass through without loss.
    if (const int* i = std::get_if<int>(&value)) return *i;
    if (const float* f = std::get_if<float>(&value)) return *f;
    const std::string& text = std::get<std::string>(value);
    double n = 0;
    const char* end = text.data() + text.size();
    auto [at, ec] = std::from_chars(text.data(), end, n);
    // from_chars stops at the first character that does not fit, so "12abc" leaves `at` short of
    // the end and is refused, as is " 12" with its leading space. It does accept "inf" and "nan",
    // which is why AsInt and AsFloat test isfinite.
    if (ec != std::errc() || at != end || text.empty()) return std::nullopt;
    return n;
}

std::optional<int> AsInt(const PrefValue& value) {
    std::optional<double> n = NumberIn(value);
    // "3.0" gives 3, while "3.5" and "3000000000" give nothing. The range test has to come before
    // the cast, because casting an out-of-range double to int is undefined.
    if (!n || !std::isfinite(*n) || std::trunc(*n) != *n || *n < INT_MIN || *n > INT_MAX)
        return std::nullopt;
    return static_cast<int>(*n);
}

std::optional<float> AsFloat(const PrefValue& value) {
    std::optional<double> n = NumberIn(value);
    // A text such as "1e39" is a valid double but beyond FLT_MAX, so it gives nothing instead of
    // an undefined cast.
    if (!n || !std::isfinite(*n) || std::fabs(*n) > FLT_MAX) return std::nullopt;
    return static_cast<float>(*n);
}

std::string Shown(const PrefValue& value) {
    if (const int* i = std::get_if<int>(&value)) return "the integer " + std::to_string(*i);
    if (const float* f = std::get_if<float>(&value)) return fmt::format("the float {}", *f);
    return fmt::format("the text \"{}\"", ShortenText(std::get<std::string>(value), 40));
}

}  // namespace

void Store::ReportKind(std::string_view key, const PrefValue& stored, std::string_view asked,
                       std::string_view readAs) const {
    // The three getters share this set, so a key is reported at most once per store, even if it is
    // later read as yet another kind. Without it a read in each frame would flood the log.
    if (!kindReported_.emplace(key).second) return;
    Debug::LogWarning("Store: {}: \"{}\" holds {}; read as {}, it is {}",
                      path_.empty() ? "in-memory store" : Quote(path_), key, Shown(stored), asked,
                      readAs);
}

// A missing key gives the default silently; a value of another kind is converted if it can be,
// with a warning. The text "42" reads as 42 and the float 2.5 gives the default. The stored value
// keeps its kind until the key is set again.
int Store::GetInt(std::string_view key, int defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    if (const int* v = std::get_if<int>(&it->second)) return *v;
    std::optional<int> converted = AsInt(it->second);
    ReportKind(key, it->second, "a whole number",
               converted ? std::to_string(*converted)
                         : "not one, so the default " + std::to_string(defaultValue));
    return converted.value_or(defaultValue);
}

float Store::GetFloat(std::string_view key, float defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    if (const float* v = std::get_if<float>(&it->second)) return *v;
    // The integer 7 reads as 7.0 and the text "0.5" as 0.5, both with a warning.
    std::optional<float> converted = AsFloat(it->second);
    ReportKind(key, it->second, "a number",
               converted ? fmt::format("{}", *converted)
                         : fmt::format("not one, so the default {}", defaultValue));
    return converted.value_or(defaultValue);
}

std::string Store::GetString(std::string_view key, std::string_view defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::string(defaultValue);
    if (const std::string* v = std::get_if<std::string>(&it->second)) return *v;
    // A number is no text value (a state name, a label): written by another kind of code.
    ReportKind(key, it->second, "text",
               fmt::format("not text, so the default \"{}\"", ShortenText(defaultValue, 40)));
    return std::string(defaultValue);
}

bool Store::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

// Nothing is written here: dirty_ holds just the key and Commit looks up the value then. Setting a
// key ten times between saves therefore writes one row, with the last value.
void Store::Set(std::string_view key, PrefValue value) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), std::move(value));
    } else {
        it->second = std::move(value);
    }
    dirty_.emplace(key);
}

void Store::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it != values_.end()) values_.erase(it);
    // Marked even when values_ has no such key: a row LoadPrefs skipped as unreadable is still in
    // the file, and this is what removes it. Commit takes a dirty key without a value as a delete.
    dirty_.emplace(key);
}

void Store::DeleteAll() {
    values_.clear();
    // Earlier changes are covered by clearAll_. Keys set after this become dirty again, and Commit
    // empties the table before writing them, so DeleteAll followed by a Set leaves exactly that
    // key. Save-data entries are not touched.
    dirty_.clear();
    clearAll_ = true;
}

std::vector<PrefEntry> Store::AllKeys() const {
    std::vector<PrefEntry> out;
    out.reserve(values_.size());
    for (const auto& [key, value] : values_) out.push_back(PrefEntry{key, value});
    return out;
}

bool Store::HasPendingWrites() const {
    // pendingEntries_ holds only save-data writes and deletes that failed, so it is normally
    // empty.
    return clearAll_ || !dirty_.empty() || !pendingEntries_.empty();
}

void Store::SaveFailed(std::string_view what, int rc) {
    saveError_ = db_ ? fmt::format("{} ({})", Describe(db_, rc), what) : "no database";
}

bool Store::Flush() {
    if (Commit()) return true;
    Debug::LogError(
        "Store: {}: could not save the preferences: {}; they stay pending and the next save "
        "tries again",
        path_.empty() ? "in-memory store" : Quote(path_), saveError_);
    return false;
}

// Writes everything pending in one transaction. The pending sets are cleared after COMMIT has
// succeeded, so a failure at any step leaves them whole for the next try. Failures are recorded in
// saveError_ and logged by the caller.
bool Store::Commit() {
    if (!HasPendingWrites()) {
        // Clears an error left by SaveEntry or DeleteEntry, which set it but do not reset it when
        // a later attempt succeeds.
        saveError_.clear();
        return true;
    }
    if (!db_) {
        SaveFailed("", SQLITE_ERROR);
        return false;
    }

    auto fail = [&](int rc, std::string_view what) {
        // Must come before the ROLLBACK, which would overwrite the message SaveFailed reads from
        // the connection.
        SaveFailed(what, rc);
        // Autocommit is on when no transaction is open: BEGIN itself failed, or SQLite has already
        // rolled back on its own, as it may on a full disk.
        if (!sqlite3_get_autocommit(db_)) Exec(db_, "ROLLBACK");
        return false;
    };

    // IMMEDIATE takes the write lock now, so a conflict with another connection shows before any
    // row is written.
    int rc = Exec(db_, "BEGIN IMMEDIATE");
    if (rc != SQLITE_OK) return fail(rc, "starting the save");
    if (clearAll_) {
        rc = Exec(db_, "DELETE FROM prefs");
        if (rc != SQLITE_OK) return fail(rc, "clearing the preferences");
    }
    {
        // The statements are prepared once and reused for each row. The enclosing block ends
        // before COMMIT, so they are finalized by then.
        Stmt put(db_,
                 "INSERT OR REPLACE INTO prefs(key, kind, ivalue, tvalue, fvalue) "
                 "VALUES(?, ?, ?, ?, ?)");
        Stmt del(db_, "DELETE FROM prefs WHERE key = ?");
        if (!put.Ok()) return fail(put.Rc(), "preparing the save");
        if (!del.Ok()) return fail(del.Rc(), "preparing the save");
        for (const std::string& key : dirty_) {
            auto it = values_.find(key);
            // A dirty key that is gone from values_ was deleted.
            Stmt& stmt = it == values_.end() ? del : put;
            stmt.Reset();
            stmt.BindText(1, key);
            if (it != values_.end()) {
                const PrefValue& v = it->second;
                stmt.BindInt(2, static_cast<int>(KindOf(v)));
                // All three value columns start as NULL and the one matching the kind is then
                // filled: the integer 7 is stored with ivalue 7 and NULL in tvalue and fvalue.
                stmt.BindNull(3);
                stmt.BindNull(4);
                stmt.BindNull(5);
                if (const int* i = std::get_if<int>(&v)) stmt.BindInt(3, *i);
                if (const std::string* t = std::get_if<std::string>(&v)) stmt.BindText(4, *t);
                if (const float* f = std::get_if<float>(&v)) stmt.BindDouble(5, *f);
            }
            rc = stmt.Step();
            if (rc != SQLITE_DONE) return fail(rc, "writing \"" + key + "\"");
        }
        Stmt putEntry(db_, "INSERT OR REPLACE INTO savedata(name, data) VALUES(?, ?)");
        Stmt delEntry(db_, "DELETE FROM savedata WHERE name = ?");
        if (!putEntry.Ok()) return fail(putEntry.Rc(), "preparing the save");
        if (!delEntry.Ok()) return fail(delEntry.Rc(), "preparing the save");
        for (const auto& [name, data] : pendingEntries_) {
            // An entry without data is a delete that failed earlier.
            Stmt& stmt = data ? putEntry : delEntry;
            stmt.Reset();
            stmt.BindText(1, name);
            if (data) stmt.BindText(2, *data);
            rc = stmt.Step();
            if (rc != SQLITE_DONE) return fail(rc, "writing \"" + name + "\"");
        }
    }
    rc = Exec(db_, "COMMIT");
    if (rc != SQLITE_OK) return fail(rc, "committing");
    dirty_.clear();
    clearAll_ = false;
    pendingEntries_.clear();
    saveError_.clear();
    return true;
}

bool Store::HasEntry(std::string_view name) const {
    // A pending entry is newer than the row on disk, so it decides alone: with data it exists,
    // without data it is a deletion still to be stored.
    if (auto it = pendingEntries_.find(name); it != pendingEntries_.end()) {
        return it->second.has_value();
    }
    if (!db_) return false;
    Stmt q(db_, "SELECT 1 FROM savedata WHERE name = ? AND data IS NOT NULL");
    if (!q.Ok()) return false;
    q.BindText(1, name);
    int rc = q.Step();
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        Debug::LogError("Store: {}: cannot read save data \"{}\": {}", Quote(path_), name,
                        Describe(db_, rc));
    }
    return rc == SQLITE_ROW;
}

std::optional<std::string> Store::LoadEntry(std::string_view name) const {
    // For a pending deletion this returns nullopt, even though the old row is still in the file.
    if (auto it = pendingEntries_.find(name); it != pendingEntries_.end()) return it->second;
    if (!db_) return std::nullopt;
    Stmt q(db_, "SELECT data FROM savedata WHERE name = ?");
    if (!q.Ok()) {
        Debug::LogError("Store: {}: cannot read save data \"{}\": {}", Quote(path_), name,
                        Describe(db_, q.Rc()));
        return std::nullopt;
    }
    q.BindText(1, name);
    int rc = q.Step();
    // No such row is a plain absence and is not logged; read errors also give nullopt but leave a
    // log line.
    if (rc == SQLITE_DONE) return std::nullopt;
    if (rc != SQLITE_ROW) {
        Debug::LogError("Store: {}: cannot read save data \"{}\": {}", Quote(path_), name,
                        Describe(db_, rc));
        return std::nullopt;
    }
    // NULL data counts as absent, as in HasEntry and EntryNames. An entry saved as empty text is
    // different and comes back as an empty string.
    if (sqlite3_column_type(q.Get(), 0) == SQLITE_NULL) return std::nullopt;
    return q.ColumnBytes(0);
}

// Runs outside any explicit transaction, so SQLite commits the row by itself when the step
// succeeds. On failure the data goes to pendingEntries_, where reads find it and the next Commit,
// from Flush or the destructor, tries again.
bool Store::SaveEntry(std::string_view name, std::string_view data) {
    int rc = SQLITE_ERROR;
    if (db_) {
        Stmt put(db_, "INSERT OR REPLACE INTO savedata(name, data) VALUES(?, ?)");
        rc = put.Rc();
        if (put.Ok()) {
            put.BindText(1, name);
            put.BindText(2, data);
            rc = put.Step() == SQLITE_DONE ? SQLITE_OK : sqlite3_errcode(db_);
        }
    }
    if (rc == SQLITE_OK) {
        // An older failed write or delete of this name is now out of date; left in place, it would
        // hide the new data from reads and overwrite it at the next Commit.
        if (auto it = pendingEntries_.find(name); it != pendingEntries_.end()) {
            pendingEntries_.erase(it);
        }
        return true;
    }
    SaveFailed(fmt::format("writing \"{}\"", name), rc);
    Debug::LogError(
        "Store: {}: could not save \"{}\" ({}); kept in memory, retried on the next save",
        Quote(path_), name, db_ ? Describe(db_, rc) : "no database");
    pendingEntries_.insert_or_assign(std::string(name), std::string(data));
    return false;
}

bool Store::DeleteEntry(std::string_view name) {
    int rc = SQLITE_ERROR;
    if (db_) {
        Stmt del(db_, "DELETE FROM savedata WHERE name = ?");
        rc = del.Rc();
        if (del.Ok()) {
            del.BindText(1, name);
            // Deleting a name that has no row also ends in SQLITE_DONE, so it counts as success.
            rc = del.Step() == SQLITE_DONE ? SQLITE_OK : sqlite3_errcode(db_);
        }
    }
    if (rc == SQLITE_OK) {
        if (auto it = pendingEntries_.find(name); it != pendingEntries_.end()) {
            pendingEntries_.erase(it);
        }
        return true;
    }
    SaveFailed(fmt::format("deleting \"{}\"", name), rc);
    Debug::LogError("Store: {}: could not delete \"{}\" ({}); retried on the next save",
                    Quote(path_), name, db_ ? Describe(db_, rc) : "no database");
    // The empty optional hides the row still on disk from HasEntry, LoadEntry and EntryNames until
    // a later Commit removes it.
    pendingEntries_.insert_or_assign(std::string(name), std::nullopt);
    return false;
}

std::vector<std::string> Store::EntryNames() const {
    std::set<std::string> names;
    if (db_) {
        Stmt q(db_, "SELECT name FROM savedata WHERE name IS NOT NULL AND data IS NOT NULL");
        if (q.Ok()) {
            while (q.Step() == SQLITE_ROW) names.insert(q.ColumnBytes(0));
        }
    }
    // Pending changes are laid over the names on disk: with a and b stored, a pending delete of a
    // and a pending save of c, the result is b and c. The set keeps names sorted and free of
    // duplicates.
    for (const auto& [name, data] : pendingEntries_) {
        if (data) {
            names.insert(name);
        } else {
            names.erase(name);
        }
    }
    return {names.begin(), names.end()};
}

}  // namespace engine
