// A disk that fills up when a test says so, under the store's own file layer: installed as
// SQLite's default file system, it opens every database and journal through the ordinary one,
// and while `full` is set every write fails the way writes fail on a full disk (SQLITE_FULL, what
// SQLite makes of ENOSPC). Reads, syncs and deletes go through unchanged, so the profile on disk
// stays exactly what the last successful write left. Every store opened afterwards in the
// process uses it, the game's own profile included.
#pragma once

#include <sqlite3.h>

namespace testing_disk {

class FullDisk {
  public:
    static inline bool full = false;

    // Once per process; later calls do nothing.
    static void Install() {
        static bool installed = [] {
            Real();
            static sqlite3_vfs vfs = Wrapped();
            return sqlite3_vfs_register(&vfs, /*makeDflt=*/1) == SQLITE_OK;
        }();
        (void)installed;
    }

  private:
    struct File {
        sqlite3_file base;
        sqlite3_file* Real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
    };
    static sqlite3_file* Inner(sqlite3_file* f) { return reinterpret_cast<File*>(f)->Real(); }

    static sqlite3_vfs* Real() {
        static sqlite3_vfs* real = sqlite3_vfs_find(nullptr);
        return real;
    }

    static const sqlite3_io_methods* Methods() {
        // Version 1: no shared memory and no memory mapping, which a rollback journal never needs.
        static const sqlite3_io_methods methods = {
            1,
            [](sqlite3_file* f) {
                int rc = Inner(f)->pMethods->xClose(Inner(f));
                f->pMethods = nullptr;
                return rc;
            },
            [](sqlite3_file* f, void* buf, int n, sqlite3_int64 at) {
                return Inner(f)->pMethods->xRead(Inner(f), buf, n, at);
            },
            [](sqlite3_file* f, const void* buf, int n, sqlite3_int64 at) {
                if (full) return SQLITE_FULL;
                return Inner(f)->pMethods->xWrite(Inner(f), buf, n, at);
            },
            [](sqlite3_file* f, sqlite3_int64 size) {
                return Inner(f)->pMethods->xTruncate(Inner(f), size);
            },
            [](sqlite3_file* f, int flags) { return Inner(f)->pMethods->xSync(Inner(f), flags); },
            [](sqlite3_file* f, sqlite3_int64* size) {
                return Inner(f)->pMethods->xFileSize(Inner(f), size);
            },
            [](sqlite3_file* f, int lock) { return Inner(f)->pMethods->xLock(Inner(f), lock); },
            [](sqlite3_file* f, int lock) { return Inner(f)->pMethods->xUnlock(Inner(f), lock); },
            [](sqlite3_file* f, int* out) {
                return Inner(f)->pMethods->xCheckReservedLock(Inner(f), out);
            },
            [](sqlite3_file* f, int op, void* arg) {
                return Inner(f)->pMethods->xFileControl(Inner(f), op, arg);
            },
            [](sqlite3_file* f) { return Inner(f)->pMethods->xSectorSize(Inner(f)); },
            [](sqlite3_file* f) { return Inner(f)->pMethods->xDeviceCharacteristics(Inner(f)); },
            nullptr,
            nullptr,
            nullptr,
            nullptr,
            nullptr,
            nullptr};
        return &methods;
    }

    static sqlite3_vfs Wrapped() {
        sqlite3_vfs vfs = *Real();
        vfs.iVersion = 2;
        vfs.szOsFile = static_cast<int>(sizeof(File)) + Real()->szOsFile;
        vfs.pNext = nullptr;
        vfs.zName = "dirtbike-full-disk";
        vfs.xOpen = [](sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* outFlags) {
            int rc = Real()->xOpen(Real(), name, Inner(f), flags, outFlags);
            f->pMethods = Inner(f)->pMethods ? Methods() : nullptr;
            return rc;
        };
        vfs.xDelete = [](sqlite3_vfs*, const char* name, int sync) {
            return Real()->xDelete(Real(), name, sync);
        };
        vfs.xAccess = [](sqlite3_vfs*, const char* name, int flags, int* out) {
            return Real()->xAccess(Real(), name, flags, out);
        };
        vfs.xFullPathname = [](sqlite3_vfs*, const char* name, int n, char* out) {
            return Real()->xFullPathname(Real(), name, n, out);
        };
        return vfs;
    }
};

}  // namespace testing_disk
