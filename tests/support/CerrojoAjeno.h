#pragma once

#include "platform/db/TemporaryFile.h"

#include <QDir>
#include <QFile>
#include <QString>

#include <fcntl.h>
#include <unistd.h>

namespace testsupport {

// Another process holding the lock of a restore's working folder, as a
// restore or a settling under way there does: an open-file-description
// lock, which conflicts with any other descriptor, even in this process.
class CerrojoAjeno {
public:
    explicit CerrojoAjeno(const QString& unidad)
    {
        m_fd = ::open(QFile::encodeName(QDir(unidad).filePath(db::TemporaryFolder::LockFile())).constData(),
                      O_RDWR | O_CLOEXEC);
        struct flock cerrojo {};
        cerrojo.l_type = F_WRLCK;
        cerrojo.l_whence = SEEK_SET;
        tomado = m_fd >= 0 && ::fcntl(m_fd, F_OFD_SETLK, &cerrojo) == 0;
    }
    ~CerrojoAjeno()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    CerrojoAjeno(const CerrojoAjeno&) = delete;
    CerrojoAjeno& operator=(const CerrojoAjeno&) = delete;

    bool tomado = false;

private:
    int m_fd = -1;
};

} // namespace testsupport
