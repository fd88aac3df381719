// A test-only SQLite VFS over the default one that counts every write to the save's files
// (data.db, its WAL and its index) and, at the chosen one, either kills the process before the
// write reaches the file or answers "disk full" from then on.
#pragma once

#include <sqlite3.h>
#include <unistd.h>

#include <cstring>

namespace quivera::testing {

// A thin layer between SQLite and its default VFS: open() wraps each file in a File whose method
// table counts writes and truncations and hands every call on to the real file. SQLite calls plain
// function pointers, so the counters are static and shared by all connections of the process.
// Install before opening the save, then reset, then choose a write.
class CrashVfs {
public:
    // Differs from 0, the status of a run that finished, so the parent can tell the two apart.
    static constexpr int KILLED_STATUS = 77;

    // Makes this VFS the default; every connection opened afterwards goes through it.
    static void install() {
        State& s = state();
        // A second install would find this VFS as the default and wrap it in itself, and its open
        // would then call itself without end.
        if (s.installed) return;
        s.real = sqlite3_vfs_find(nullptr);
        // Starts from a copy, so the callbacks not replaced below remain the default's own.
        s.vfs = *s.real;
        s.vfs.zName = "quivera-crash";
        // SQLite allocates this many bytes for each file: our File, with the default VFS's own
        // file object right behind it.
        s.vfs.szOsFile = int(sizeof(File)) + s.real->szOsFile;
        s.vfs.xOpen = &open;
        s.vfs.pAppData = nullptr;
        sqlite3_vfs_register(&s.vfs, 1);
        s.installed = true;
    }
    static void uninstall() {
        State& s = state();
        if (!s.installed) return;
        sqlite3_vfs_unregister(&s.vfs);
        s.installed = false;
    }
    // 0: never. Writes are counted from 1.
    static void killAt(long n) { state().killAt = n; }
    static void fullFrom(long n) { state().fullFrom = n; }
    static long writes() { return state().writes; }
    static void reset() {
        // Clears the chosen write along with the count, so call it before killAt() or fullFrom(),
        // not after.
        State& s = state();
        s.writes = 0;
        s.killAt = 0;
        s.fullFrom = 0;
    }

private:
    // base must stay the first member: SQLite knows the file by a pointer to it, and real() casts
    // that pointer back to File.
    struct File {
        sqlite3_file base;
        sqlite3_file* real;
    };
    struct State {
        sqlite3_vfs vfs{};
        sqlite3_vfs* real = nullptr;
        sqlite3_io_methods methods{};
        bool installed = false;
        long writes = 0;
        long killAt = 0;
        long fullFrom = 0;
    };
    static State& state() {
        // One per process. A forked child works on its own copy, which leaves the parent's
        // counters untouched.
        static State s;
        return s;
    }
    static sqlite3_file* real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

    // One more write: dies here, before it reaches the file, when it is the chosen one.
    static int countWrite() {
        State& s = state();
        ++s.writes;
        if (s.killAt && s.writes == s.killAt) _exit(KILLED_STATUS);
        // Unlike the kill, this lasts: with fullFrom(3) writes 1 and 2 pass, and 3, 4 and later
        // ones are refused until reset().
        if (s.fullFrom && s.writes >= s.fullFrom) return SQLITE_FULL;
        return SQLITE_OK;
    }

    static int open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags,
                    int* outFlags) {
        State& s = state();
        File* f = reinterpret_cast<File*>(file);
        // The room right after our File, reserved through szOsFile.
        f->real = reinterpret_cast<sqlite3_file*>(f + 1);
        // The default open receives its own VFS object, not our altered copy.
        int rc = s.real->xOpen(s.real, name, f->real, flags, outFlags);
        if (rc != SQLITE_OK || !f->real->pMethods) {
            // Null methods tell SQLite that the file did not open and needs no close.
            f->base.pMethods = nullptr;
            return rc;
        }
        methods(f->real->pMethods);
        f->base.pMethods = &s.methods;
        return SQLITE_OK;
    }

    static void methods(const sqlite3_io_methods* r) {
        sqlite3_io_methods& m = state().methods;
        // The table is filled at the first file opened and shared by the later ones.
        if (m.xClose) return;
        // SQLite looks at the version before using the later slots, so ours must claim no more
        // than the real file offers.
        m.iVersion = r->iVersion;
        m.xClose = [](sqlite3_file* f) {
            int rc = real(f)->pMethods->xClose(real(f));
            return rc;
        };
        m.xRead = [](sqlite3_file* f, void* p, int n, sqlite3_int64 o) {
            return real(f)->pMethods->xRead(real(f), p, n, o);
        };
        m.xWrite = [](sqlite3_file* f, const void* p, int n, sqlite3_int64 o) {
            if (int rc = countWrite(); rc != SQLITE_OK) return rc;
            return real(f)->pMethods->xWrite(real(f), p, n, o);
        };
        m.xTruncate = [](sqlite3_file* f, sqlite3_int64 size) {
            // Shortening a file changes the save as much as writing to it, so it counts as a
            // write. A sync changes no content and does not.
            if (int rc = countWrite(); rc != SQLITE_OK) return rc;
            return real(f)->pMethods->xTruncate(real(f), size);
        };
        m.xSync = [](sqlite3_file* f, int flags) {
            return real(f)->pMethods->xSync(real(f), flags);
        };
        m.xFileSize = [](sqlite3_file* f, sqlite3_int64* size) {
            return real(f)->pMethods->xFileSize(real(f), size);
        };
        m.xLock = [](sqlite3_file* f, int l) { return real(f)->pMethods->xLock(real(f), l); };
        m.xUnlock = [](sqlite3_file* f, int l) { return real(f)->pMethods->xUnlock(real(f), l); };
        m.xCheckReservedLock = [](sqlite3_file* f, int* out) {
            return real(f)->pMethods->xCheckReservedLock(real(f), out);
        };
        m.xFileControl = [](sqlite3_file* f, int op, void* arg) {
            return real(f)->pMethods->xFileControl(real(f), op, arg);
        };
        m.xSectorSize = [](sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); };
        m.xDeviceCharacteristics = [](sqlite3_file* f) {
            return real(f)->pMethods->xDeviceCharacteristics(real(f));
        };
        // The shared-memory calls, which the write-ahead log needs, exist from version 2 of the
        // table; the memory-mapped reads below from version 3.
        if (r->iVersion >= 2) {
            m.xShmMap = [](sqlite3_file* f, int pg, int sz, int extend, void volatile** p) {
                return real(f)->pMethods->xShmMap(real(f), pg, sz, extend, p);
            };
            m.xShmLock = [](sqlite3_file* f, int off, int n, int flags) {
                return real(f)->pMethods->xShmLock(real(f), off, n, flags);
            };
            m.xShmBarrier = [](sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); };
            m.xShmUnmap = [](sqlite3_file* f, int del) {
                return real(f)->pMethods->xShmUnmap(real(f), del);
            };
        }
        if (r->iVersion >= 3) {
            m.xFetch = [](sqlite3_file* f, sqlite3_int64 o, int n, void** p) {
                return real(f)->pMethods->xFetch(real(f), o, n, p);
            };
            m.xUnfetch = [](sqlite3_file* f, sqlite3_int64 o, void* p) {
                return real(f)->pMethods->xUnfetch(real(f), o, p);
            };
        }
    }
};

}  // namespace quivera::testing
