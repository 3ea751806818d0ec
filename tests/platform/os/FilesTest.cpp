/*
 * Tests os file helpers. IsReadOnly and ClearReadOnly are tried on a read-only file and on a
 * missing one. KeepAttributes is tried with a freshly created descriptor, copying an existing
 * file's mode and group and leaving the descriptor's own mode when the named original does not
 * exist.
 */
#include "platform/os/Files.h"

#include "support/OtroGrupo.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// An empty file of that name in the folder.
QString Vacio(const QTemporaryDir& dir, const QString& nombre)
{
    const QString path = QDir(dir.path()).filePath(nombre);
    QFile file(path);
    // The QFile closes at scope end and leaves a zero-byte file. A failed open is reported, but
    // the path is still returned.
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    return path;
}

TEST(Files, ClearReadOnlyMakesTheFileWritable)
{
    QTemporaryDir dir;
    const QString path = Vacio(dir, QStringLiteral("Duzediv.mdb"));
    // Read bits for owner and group only, with no write bit for anyone.
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    EXPECT_TRUE(os::IsReadOnly(path));

    EXPECT_TRUE(os::ClearReadOnly(path));
    EXPECT_FALSE(os::IsReadOnly(path));
    // Clearing read-only keeps the owner's read permission.
    EXPECT_TRUE(QFile::permissions(path) & QFileDevice::ReadOwner);
    EXPECT_TRUE(os::ClearReadOnly(path)) << "already writable";
}

TEST(Files, MissingFileIsPassedOver)
{
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("nada.udl"));
    EXPECT_FALSE(os::IsReadOnly(path));
    // A missing file counts as not read-only, and clearing it succeeds without creating it.
    EXPECT_TRUE(os::ClearReadOnly(path));
    EXPECT_FALSE(QFile::exists(path));
}

// A file written beside a shared one and renamed over it keeps what made
// it shared: mode, group and, as root, owner.
TEST(Files, KeepAttributesGivesTheReplacementTheOriginalsModeGroupAndOwner)
{
    QTemporaryDir dir;
    const QString original = Vacio(dir, QStringLiteral("duzediv.udl"));
    if (!testsupport::CompartirPorGrupo(original))
        GTEST_SKIP() << "this machine gives the test user no group but its own";
    const QString nuevo = original + QStringLiteral(".nuevo");
    // O_EXCL makes this a new file, and 0600 differs from the original's mode, so any match
    // afterwards comes from KeepAttributes.
    const int fd = ::open(QFile::encodeName(nuevo).constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(os::KeepAttributes(fd, original), 0);
    ::close(fd);
    EXPECT_EQ(testsupport::AtributosDe(nuevo), testsupport::AtributosDe(original));
    EXPECT_EQ(testsupport::AtributosDe(nuevo).modo, mode_t(0664));

    // Nothing to keep from a file that is not there.
    const int otro = ::open(QFile::encodeName(nuevo + QStringLiteral("2")).constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    // A missing original still gives 0, and the descriptor keeps its 0600 mode.
    EXPECT_EQ(os::KeepAttributes(otro, QDir(dir.path()).filePath(QStringLiteral("falta.udl"))), 0);
    ::close(otro);
    EXPECT_EQ(testsupport::AtributosDe(nuevo + QStringLiteral("2")).modo, mode_t(0600));
}

} // namespace
