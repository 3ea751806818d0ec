#pragma once

#include "platform/db/BusyRetry.h"
#include "platform/db/DatabaseFiles.h"
#include "platform/db/DbErrors.h"
#include "platform/db/JetFunctions.h"
#include "platform/os/Files.h"

#include <QFile>
#include <QString>

#include <cerrno>
#include <sqlite3.h>
#include <unistd.h>

namespace db {

// A raw SQLite handle with the Jet collation and functions (indexes are
// built with them), closed on every path; for the layer's work on whole
// files. A failed open raises 3026 on a full disk, else 3051 naming the file.
// A file opened read-only has what an interrupted commit left undone first
// (SettleInterruptedCommit): SQLite cannot undo it on a read-only handle.
class RawDatabase {
public:
    RawDatabase(const QString& path, int flags)
    {
        if (flags & SQLITE_OPEN_READONLY)
            SettleInterruptedCommit(path);
        const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &m_db, flags, nullptr);
        if (rc != SQLITE_OK) {
            const int code = m_db ? sqlite3_extended_errcode(m_db) : rc;
            const int error = m_db ? sqlite3_system_errno(m_db) : 0;
            sqlite3_close_v2(m_db);
            m_db = nullptr;
            if ((code & 0xFF) == SQLITE_FULL)
                RaiseDiskFull(path);
            if (IsTemporaryWorkingFile(path))
                RaiseTemporaryFolderFailure(error);
            Raise(err::CannotOpen, path);
        }
        sqlite3_extended_result_codes(m_db, 1);
        sqlite3_busy_timeout(m_db, BusyRetry::TimeoutMs());
        JetFunctions::registerAll(m_db);
    }
    ~RawDatabase() { sqlite3_close_v2(m_db); }

    // Makes the empty file a copy is then written into, so that SQLite
    // opens it as it is instead of creating it open to everyone: a copy of
    // a database is made no more open than the parish database
    // (os::DataFileMode). 3204 when the file exists.
    static void CreateEmpty(const QString& path)
    {
        const int fd = os::CreateDataFile(path);
        if (fd < 0) {
            const int error = errno;
            if (error == ENOSPC || error == EDQUOT)
                RaiseDiskFull(path);
            if (error != EEXIST && IsTemporaryWorkingFile(path))
                RaiseTemporaryFolderFailure(error);
            Raise(error == EEXIST ? err::AlreadyExists : err::CannotOpen, path);
        }
        ::close(fd);
    }
    RawDatabase(const RawDatabase&) = delete;
    RawDatabase& operator=(const RawDatabase&) = delete;
    sqlite3* get() const { return m_db; }

private:
    sqlite3* m_db = nullptr;
};

} // namespace db
