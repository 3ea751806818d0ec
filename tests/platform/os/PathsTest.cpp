/*
 * Tests the os path helpers in two ways. JoinPath and the FolderOf/FileNameOf pair are driven by
 * tables of cases, one parameterised test per row. FindFileCaseInsensitive, AppPath and AppFile
 * run against a throwaway program folder that the ProgramFolder fixture builds afresh before each
 * test body. Expected paths are built from that same temporary root, so comparisons are exact
 * strings. The path variable is set only inside a ScopedEnv scope, so the final check runs with it
 * unset.
 */
#include "platform/os/Paths.h"
#include "support/QtPrinters.h"
#include "support/ScopedEnv.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// One row of the join table: both inputs and the expected result as UTF-8 literals, converted to
// QString inside the test.
struct JoinCase {
    const char* folder;
    const char* name;
    const char* joined;
};

class JoinPathTable : public ::testing::TestWithParam<JoinCase> {};

TEST_P(JoinPathTable, JoinsWithOneSlash)
{
    const JoinCase& c = GetParam();
    EXPECT_EQ(os::JoinPath(QString::fromUtf8(c.folder), QString::fromUtf8(c.name)), QString::fromUtf8(c.joined));
}

// The rows show how separators are handled. A trailing slash on the folder or a leading backslash
// on the name never doubles the separator, and backslashes come out as slashes: "C:\app\" joined
// with "Log\Trasvase" gives "C:/app/Log/Trasvase". An empty side yields the other side unchanged.
INSTANTIATE_TEST_SUITE_P(Paths, JoinPathTable, ::testing::Values(
    JoinCase{"/opt/app", "Duzediv.mdb", "/opt/app/Duzediv.mdb"},
    JoinCase{"/opt/app/", "Duzediv.mdb", "/opt/app/Duzediv.mdb"},
    JoinCase{"/opt/app", "\\Duzediv.chm", "/opt/app/Duzediv.chm"},
    JoinCase{"C:\\app\\", "Log\\Trasvase", "C:/app/Log/Trasvase"},
    JoinCase{"/", "x", "/x"},
    JoinCase{"", "x", "x"},
    JoinCase{"/opt", "", "/opt"}));

struct SplitCase {
    const char* path;
    const char* folder;
    const char* name;
};

class SplitPathTable : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitPathTable, SplitsAtEitherSeparator)
{
    const SplitCase& c = GetParam();
    EXPECT_EQ(os::FolderOf(QString::fromUtf8(c.path)), QString::fromUtf8(c.folder));
    EXPECT_EQ(os::FileNameOf(QString::fromUtf8(c.path)), QString::fromUtf8(c.name));
}

// Either separator splits the path, and the folder comes back with slashes and no trailing one. A
// bare name has an empty folder, and a path ending in a separator has an empty name.
INSTANTIATE_TEST_SUITE_P(Paths, SplitPathTable, ::testing::Values(
    SplitCase{"/opt/app/Duzediv.mdb", "/opt/app", "Duzediv.mdb"},
    SplitCase{"C:\\Archivos\\app\\Duzediv.mdb", "C:/Archivos/app", "Duzediv.mdb"},
    SplitCase{"/opt\\mixed/x.mdb", "/opt/mixed", "x.mdb"},
    SplitCase{"Duzediv.mdb", "", "Duzediv.mdb"},
    SplitCase{"/opt/app/", "/opt/app", ""}));

// Each test gets its own QTemporaryDir, removed with the fixture, so files touched in one test
// never reach another.
class ProgramFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        QDir root(m_dir.path());
        ASSERT_TRUE(root.mkpath(QStringLiteral("addins")));
        ASSERT_TRUE(root.mkpath(QStringLiteral("Log/Trasvase")));
        touch(QStringLiteral("Duzediv.mdb"));
        touch(QStringLiteral("addins/LibNvBancos.so"));
    }
    // Opening for writing creates an empty file; its folders must already exist, which is why
    // SetUp makes them before touching.
    void touch(const QString& name)
    {
        QFile file(QDir(m_dir.path()).filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // Built with the case as created on disk, so a match proves the returned path carries the real
    // case and not the asked one.
    QString path(const QString& name) const { return QDir(m_dir.path()).filePath(name); }

    QTemporaryDir m_dir;
};

TEST_F(ProgramFolder, FindsFilesWhateverTheirCase)
{
    EXPECT_EQ(os::FindFileCaseInsensitive(m_dir.path(), QStringLiteral("duzediv.MDB")), path(QStringLiteral("Duzediv.mdb")));
    EXPECT_EQ(os::FindFileCaseInsensitive(m_dir.path(), QStringLiteral("Duzediv.mdb")), path(QStringLiteral("Duzediv.mdb")));
    // Every component is matched on its own: the backslash-separated "ADDINS\libnvbancos.SO"
    // resolves both the folder and the file to their on-disk case.
    EXPECT_EQ(os::FindFileCaseInsensitive(m_dir.path(), QStringLiteral("ADDINS\\libnvbancos.SO")),
              path(QStringLiteral("addins/LibNvBancos.so")));
    EXPECT_EQ(os::FindFileCaseInsensitive(m_dir.path() + u'/', QStringLiteral("log/trasvase")),
              path(QStringLiteral("Log/Trasvase")));
    // A missing file, a missing intermediate folder and an empty name all give an empty string.
    EXPECT_EQ(os::FindFileCaseInsensitive(m_dir.path(), QStringLiteral("Informes.mdb")), QString());
    EXPECT_EQ(os::FindFileCaseInsensitive(m_dir.path(), QStringLiteral("nada/Duzediv.mdb")), QString());
    EXPECT_EQ(os::FindFileCaseInsensitive(m_dir.path(), QString()), QString());
}

TEST_F(ProgramFolder, ExactNameWinsOverOtherCases)
{
    // Once two files differ only in case, the one spelt exactly as asked is returned.
    touch(QStringLiteral("duzediv.MDB"));
    EXPECT_EQ(os::FindFileCaseInsensitive(m_dir.path(), QStringLiteral("duzediv.MDB")), path(QStringLiteral("duzediv.MDB")));
    EXPECT_EQ(os::FindFileCaseInsensitive(m_dir.path(), QStringLiteral("Duzediv.mdb")), path(QStringLiteral("Duzediv.mdb")));
    // None as written: the first in name order, whatever order the folder
    // keeps them in; hidden files are found as any other.
    touch(QStringLiteral("DUZEDIV.mdb"));
    touch(QStringLiteral(".Diario"));
    EXPECT_EQ(os::FindFileCaseInsensitive(m_dir.path(), QStringLiteral("duzediv.mdb")), path(QStringLiteral("DUZEDIV.mdb")));
    EXPECT_EQ(os::FindFileCaseInsensitive(m_dir.path(), QStringLiteral(".diario")), path(QStringLiteral(".Diario")));
}

TEST_F(ProgramFolder, AppPathComesFromTheEnvironmentOrTheExecutable)
{
    {
        // The variable carries a trailing slash, and AppPath returns the folder without it.
        // AppFile resolves an existing file in any case but joins an absent name such as CopiasBD
        // as written.
        testsupport::ScopedEnv env("DUZEDIV_APP_PATH", (m_dir.path() + u'/').toLocal8Bit());
        EXPECT_EQ(os::AppPath(), m_dir.path());
        EXPECT_EQ(os::AppFile(QStringLiteral("DUZEDIV.mdb")), path(QStringLiteral("Duzediv.mdb")));
        EXPECT_EQ(os::AppFile(QStringLiteral("CopiasBD")), path(QStringLiteral("CopiasBD")));
    }
    // With the variable unset, the folder of the running executable is used.
    testsupport::ScopedEnv env("DUZEDIV_APP_PATH", std::nullopt);
    EXPECT_EQ(os::AppPath(), QCoreApplication::applicationDirPath());
}

} // namespace
