/*
 * Puts a layer between SQLite and its default VFS that hands file calls on to the real file,
 * except the reads that must fail. The constructor keeps the name's end, the offset and the
 * default VFS in static members, then registers a changed copy of that VFS; open wraps each file
 * and gives it the forwarding method table. As that state is shared, only one object may live at a
 * time, and connections opened through it must be closed before it goes.
 */
#pragma once
// A disk that fails to read part of a file while the object lives: every
// read by SQLite of the file whose name ends with the given text, at or
// past the given offset, fails with SQLITE_IOERR_READ ("disk I/O error"),
// as a failing sector does. Reads before it, and every write, go through.
// It is a VFS over the default one, made the default while it lives, so a
// connection opened meanwhile reads through it.

#include <QByteArray>
#include <algorithm>
#include <QString>
#include <cstring>
#include <gtest/gtest.h>
#include <sqlite3.h>

class FailingReads {
public:
    FailingReads(const QString &fileNameEnd, sqlite3_int64 from)
    {
        s_end = fileNameEnd.toUtf8();
        s_from = from;
        s_base = sqlite3_vfs_find(nullptr);
        m_vfs = *s_base;
        m_vfs.zName = "failingReads";
        // SQLite allocates szOsFile bytes for each open file, so this must cover File and, right
        // behind it, the base VFS's own file structure.
        m_vfs.szOsFile = int(sizeof(File)) + s_base->szOsFile;
        m_vfs.xOpen = open;
        EXPECT_EQ(sqlite3_vfs_register(&m_vfs, 1), SQLITE_OK);
    }
    ~FailingReads()
    {
        // SQLite holds the address of m_vfs in its list, so it is taken out before the member is
        // destroyed.
        sqlite3_vfs_unregister(&m_vfs);
        sqlite3_vfs_register(s_base, 1);
    }
    FailingReads(const FailingReads &) = delete;
    FailingReads &operator=(const FailingReads &) = delete;

private:
    // SQLite sees only the base, which must stay the first member: the casts to File rely on both
    // having the same address.
    struct File {
        sqlite3_file base;
        sqlite3_file *real;
        bool failing;
    };
    static sqlite3_file *real(sqlite3_file *f) { return reinterpret_cast<File *>(f)->real; }

    static int open(sqlite3_vfs *, sqlite3_filename name, sqlite3_file *f, int flags, int *outFlags)
    {
        File *file = reinterpret_cast<File *>(f);
        file->real = reinterpret_cast<sqlite3_file *>(file + 1);
        const int rc = s_base->xOpen(s_base, name, file->real, flags, outFlags);
        if (rc != SQLITE_OK || !file->real->pMethods) {
            file->base.pMethods = nullptr;
            return rc;
        }
        const qsizetype length = name ? qsizetype(std::strlen(name)) : 0;
        // The name is null for a temporary file. Journal and WAL files are opened with other
        // flags, so they are not marked.
        file->failing = (flags & SQLITE_OPEN_MAIN_DB) && name && QByteArray(name, length).endsWith(s_end);
        s_methods = *file->real->pMethods;
        // Version 3 is the newest whose methods are all replaced here; under a higher one SQLite
        // could call a copied entry that takes the wrapper for the real file.
        s_methods.iVersion = std::min(s_methods.iVersion, 3);
        s_methods.xClose = [](sqlite3_file *f) { return real(f)->pMethods->xClose(real(f)); };
        s_methods.xRead = [](sqlite3_file *f, void *buffer, int amount, sqlite3_int64 offset) {
            // A read fails as soon as its last byte lies at or past s_from. With s_from 4096, 4096
            // bytes at 0 go through (4096 > 4096 is false), but 100 bytes at 4000 fail (4100 >
            // 4096).
            if (reinterpret_cast<File *>(f)->failing && offset + amount > s_from)
                return SQLITE_IOERR_READ;
            return real(f)->pMethods->xRead(real(f), buffer, amount, offset);
        };
        s_methods.xWrite = [](sqlite3_file *f, const void *b, int n, sqlite3_int64 at) {
            return real(f)->pMethods->xWrite(real(f), b, n, at);
        };
        s_methods.xTruncate = [](sqlite3_file *f, sqlite3_int64 size) { return real(f)->pMethods->xTruncate(real(f), size); };
        s_methods.xSync = [](sqlite3_file *f, int flags) { return real(f)->pMethods->xSync(real(f), flags); };
        s_methods.xFileSize = [](sqlite3_file *f, sqlite3_int64 *size) {
            return real(f)->pMethods->xFileSize(real(f), size);
        };
        s_methods.xLock = [](sqlite3_file *f, int level) { return real(f)->pMethods->xLock(real(f), level); };
        s_methods.xUnlock = [](sqlite3_file *f, int level) { return real(f)->pMethods->xUnlock(real(f), level); };
        s_methods.xCheckReservedLock = [](sqlite3_file *f, int *out) {
            return real(f)->pMethods->xCheckReservedLock(real(f), out);
        };
        s_methods.xFileControl = [](sqlite3_file *f, int op, void *arg) {
            return real(f)->pMethods->xFileControl(real(f), op, arg);
        };
        s_methods.xSectorSize = [](sqlite3_file *f) { return real(f)->pMethods->xSectorSize(real(f)); };
        s_methods.xDeviceCharacteristics = [](sqlite3_file *f) {
            return real(f)->pMethods->xDeviceCharacteristics(real(f));
        };
        if (s_methods.iVersion >= 2) {
            s_methods.xShmMap = [](sqlite3_file *f, int page, int size, int extend, void volatile **out) {
                return real(f)->pMethods->xShmMap(real(f), page, size, extend, out);
            };
            s_methods.xShmLock = [](sqlite3_file *f, int offset, int n, int flags) {
                return real(f)->pMethods->xShmLock(real(f), offset, n, flags);
            };
            s_methods.xShmBarrier = [](sqlite3_file *f) { real(f)->pMethods->xShmBarrier(real(f)); };
            s_methods.xShmUnmap = [](sqlite3_file *f, int remove) {
                return real(f)->pMethods->xShmUnmap(real(f), remove);
            };
        }
        if (s_methods.iVersion >= 3) {
            // No file is mapped, so every read comes through xRead.
            s_methods.xFetch = [](sqlite3_file *, sqlite3_int64, int, void **out) {
                *out = nullptr;
                return SQLITE_OK;
            };
            s_methods.xUnfetch = [](sqlite3_file *, sqlite3_int64, void *) { return SQLITE_OK; };
        }
        file->base.pMethods = &s_methods;
        return SQLITE_OK;
    }

    sqlite3_vfs m_vfs{};
    // Static because SQLite calls open and the table's functions through plain function pointers,
    // with no FailingReads object at hand.
    static inline sqlite3_vfs *s_base = nullptr;
    static inline sqlite3_io_methods s_methods{};
    static inline QByteArray s_end;
    static inline sqlite3_int64 s_from = 0;
};
