#include "platform/db/TemporaryFile.h"
#include "support/PidTerminado.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/time.h>
#include <ctime>

namespace {

using db::TemporaryFile;

using testsupport::PidTerminado;

struct Fichero {
    QString nombre;
    qint64 antiguedadSecs;
    bool seBorra;
};

class TemporaryFileTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    void Crear(const Fichero& f)
    {
        QFile fichero(m_dir.filePath(f.nombre));
        ASSERT_TRUE(fichero.open(QIODevice::WriteOnly)) << f.nombre.toStdString();
        fichero.write("datos");
        fichero.flush();
        fichero.setFileTime(QDateTime::currentDateTime().addSecs(-f.antiguedadSecs), QFileDevice::FileModificationTime);
    }

    bool Existe(const QString& nombre) const { return QFile::exists(m_dir.filePath(nombre)); }

    QTemporaryDir m_dir;
};

TEST_F(TemporaryFileTest, OnlyTheLeftoversOfEndedProgramsAreRemoved)
{
    const qint64 muerto = PidTerminado();
    ASSERT_GT(muerto, 0);
    const QString deMuerto = TemporaryFile::OwnerTag(muerto);
    const QString deVivo = TemporaryFile::OwnerTag(QCoreApplication::applicationPid());
    const QString deOtroEquipo = QStringLiteral("%1@otroequipo").arg(muerto);
    constexpr qint64 dosHoras = 7200;

    const QList<Fichero> ficheros = {
        // An ended program's copy, compaction and journal.
        {QStringLiteral(".Duzediv.mdb.tmp0123abcd.") + deMuerto, 0, true},
        {QStringLiteral(".Duzediv.mdb.tmp0123abcd.") + deMuerto + QStringLiteral("-journal"), 0, true},
        {QStringLiteral("..Duzediv.mdb.tmp89abcdef.%1.tmp01234567.%1").arg(deMuerto), 0, true},
        // A running program's, and another computer's, whatever their age.
        {QStringLiteral(".Duzediv.mdb.tmp0123abce.") + deVivo, dosHoras, false},
        {QStringLiteral(".Duzediv.mdb.tmp0123abce.") + deVivo + QStringLiteral("-journal"), dosHoras, false},
        {QStringLiteral(".Duzediv.mdb.tmp0123abcf.") + deOtroEquipo, dosHoras, false},
        // Earlier versions named no owner: removed once untouched for an hour.
        {QStringLiteral("..Duzediv.mdb.nueva.tmp1a2b3c4d"), dosHoras, true},
        {QStringLiteral(".Duzediv.mdb.tmp1a2b3c4d"), dosHoras, true},
        {QStringLiteral(".Duzediv.mdb.tmp1a2b3c4d-journal"), dosHoras, true},
        {QStringLiteral(".Contabilidad.mdb.nueva"), dosHoras, true},
        {QStringLiteral(".Contabilidad.mdb.nueva.base"), dosHoras, true},
        {QStringLiteral(".Contabilidad.mdb.tmp5a6b7c8d"), 60, false},
        // The user's files and the live database's journal.
        {QStringLiteral("Duzediv.mdb"), dosHoras, false},
        {QStringLiteral("Duzediv.mdb-journal"), dosHoras, false},
        {QStringLiteral("Duzediv.mdb.tmp0123abcd.") + deMuerto, dosHoras, false},
        {QStringLiteral(".Duzediv.mdb.tmp"), dosHoras, false},
        {QStringLiteral(".Duzediv.mdb.tmpZZZZZZZZ"), dosHoras, false},
        {QStringLiteral(".Duzediv.mdb.tmp0123abcd.txt"), dosHoras, false},
        {QStringLiteral(".notas.txt.nueva"), dosHoras, false},
        {QStringLiteral("notas.tmp12345678"), dosHoras, false},
    };
    for (const Fichero& f : ficheros)
        Crear(f);

    TemporaryFile::RemoveStale(m_dir.path());

    for (const Fichero& f : ficheros)
        EXPECT_EQ(Existe(f.nombre), !f.seBorra) << f.nombre.toStdString();
}

// The files of their own a program makes beside one file: only those named
// after that file go, once their owner has ended (on another computer, as
// the caller judges it); nothing else in the folder is looked at.
TEST_F(TemporaryFileTest, BesideAFileOnlyItsOwnOfEndedOwnersGo)
{
    const qint64 muerto = PidTerminado();
    ASSERT_GT(muerto, 0);
    const QString deMuerto = TemporaryFile::OwnerTag(muerto);
    const QString deVivo = TemporaryFile::OwnerTag(QCoreApplication::applicationPid());
    const QList<Fichero> ficheros = {
        {QStringLiteral(".Informes.mdb.tmp0123abcd.") + deMuerto, 0, true},
        {QStringLiteral(".Informes.mdb.tmp0123abcd.") + deMuerto + QStringLiteral("-journal"), 0, true},
        {QStringLiteral(".Informes.mdb.tmp0123abce.%1@terminado").arg(muerto), 0, true},
        {QStringLiteral(".Informes.mdb.tmp0123abcf.%1@vivo").arg(muerto), 0, false},
        {QStringLiteral(".Informes.mdb.tmp0123abc0.") + deVivo, 0, false},
        {QStringLiteral(".Duzediv.mdb.tmp0123abcd.") + deMuerto, 0, false},
        {QStringLiteral(".Informes.mdb.tmp1a2b3c4d"), 7200, false},
        {QStringLiteral("Informes.mdb"), 0, false},
    };
    for (const Fichero& f : ficheros)
        Crear(f);

    TemporaryFile::RemoveEndedBeside(m_dir.filePath(QStringLiteral("Informes.mdb")),
                                     [](const QString& equipo, qint64) { return equipo == QStringLiteral("terminado"); });

    for (const Fichero& f : ficheros)
        EXPECT_EQ(Existe(f.nombre), !f.seBorra) << f.nombre.toStdString();
    // Without a judge of other computers, theirs stay.
    Crear({QStringLiteral(".Informes.mdb.tmp0123abce.%1@terminado").arg(muerto), 0, false});
    TemporaryFile::RemoveEndedBeside(m_dir.filePath(QStringLiteral("Informes.mdb")), {});
    EXPECT_TRUE(Existe(QStringLiteral(".Informes.mdb.tmp0123abce.%1@terminado").arg(muerto)));
}

// A backup written into a folder the user chose leaves a note in the
// folder a start cleans: killed, its leftovers there go at the next clean;
// while it runs, or once it ended well, nothing is touched.
TEST_F(TemporaryFileTest, ANoteOfWorkElsewhereCleansThatFolderToo)
{
    QTemporaryDir elegida;
    const QString deMuerto = TemporaryFile::OwnerTag(PidTerminado());
    const QString resto = elegida.filePath(QStringLiteral(".copia.copiabd.tmp0123abcd.") + deMuerto);
    const QString ajeno = elegida.filePath(QStringLiteral("copia anterior.copiabd"));
    for (const QString& archivo : {resto, ajeno}) {
        QFile f(archivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    {
        const std::unique_ptr<TemporaryFile> viva = TemporaryFile::NoteWorkIn(m_dir.path(), elegida.path());
        ASSERT_TRUE(viva);
        TemporaryFile::RemoveStale(m_dir.path());
        EXPECT_TRUE(QFile::exists(resto)) << "the note's owner runs";
    }
    EXPECT_TRUE(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty()) << "the note goes with its work";

    // The same note as a killed program leaves it.
    const QString nota = m_dir.filePath(QStringLiteral(".trabajo-fuera.tmp89abcdef.") + deMuerto);
    {
        QFile f(nota);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(elegida.path().toUtf8());
    }
    TemporaryFile::RemoveStale(m_dir.path());
    EXPECT_FALSE(QFile::exists(resto));
    EXPECT_FALSE(QFile::exists(nota));
    EXPECT_TRUE(QFile::exists(ajeno));
}

TEST_F(TemporaryFileTest, NamesItsOwnerAndGoesWithItsJournalUnlessKept)
{
    const QString beside = m_dir.filePath(QStringLiteral("Duzediv.mdb"));
    QString usado, guardado;
    {
        TemporaryFile temporal(beside);
        usado = temporal.path();
        Crear({QFileInfo(usado).fileName(), 0, false});
        Crear({QFileInfo(usado).fileName() + QStringLiteral("-journal"), 0, false});
        TemporaryFile::RemoveStale(m_dir.path());
        EXPECT_TRUE(QFile::exists(usado));

        TemporaryFile entregado(beside);
        guardado = entregado.path();
        Crear({QFileInfo(guardado).fileName(), 0, false});
        entregado.keep();
    }
    EXPECT_TRUE(usado.endsWith(TemporaryFile::OwnerTag(QCoreApplication::applicationPid())));
    EXPECT_TRUE(QFileInfo(usado).fileName().startsWith(QStringLiteral(".Duzediv.mdb.tmp")));
    EXPECT_FALSE(QFile::exists(usado));
    EXPECT_FALSE(QFile::exists(usado + QStringLiteral("-journal")));
    EXPECT_TRUE(QFile::exists(guardado));
}

// A working folder (a restore's extraction) goes whole once its owner has
// ended, as the files do; one of a running program or another computer
// stays, and one of an earlier version goes once untouched for an hour.
TEST_F(TemporaryFileTest, WorkingFoldersOfEndedProgramsGoWithEverythingInThem)
{
    const qint64 muerto = PidTerminado();
    ASSERT_GT(muerto, 0);
    constexpr qint64 dosHoras = 7200;
    struct Carpeta {
        QString nombre;
        qint64 antiguedadSecs;
        bool seBorra;
    };
    const QList<Carpeta> carpetas = {
        {QStringLiteral(".restauracion.tmp0123abcd.") + TemporaryFile::OwnerTag(muerto), 0, true},
        {QStringLiteral(".restauracion.tmp0123abce.") + TemporaryFile::OwnerTag(QCoreApplication::applicationPid()),
         dosHoras, false},
        {QStringLiteral(".restauracion.tmp0123abcf.%1@otroequipo").arg(muerto), dosHoras, false},
        {QStringLiteral(".restauracion-a1B2c3"), dosHoras, true},
        {QStringLiteral(".restauracion-d4E5f6"), 60, false},
        {QStringLiteral("restauracion-a1B2c3"), dosHoras, false},
        {QStringLiteral("CopiasBD"), dosHoras, false},
    };
    for (const Carpeta& c : carpetas) {
        ASSERT_TRUE(QDir(m_dir.path()).mkdir(c.nombre));
        Crear({c.nombre + QStringLiteral("/Duzediv.mdb"), c.antiguedadSecs, false});
        const ::time_t hora = ::time(nullptr) - ::time_t(c.antiguedadSecs);
        const struct ::timeval veces[2] = {{hora, 0}, {hora, 0}};
        ASSERT_EQ(::utimes(QFile::encodeName(m_dir.filePath(c.nombre)).constData(), veces), 0);
    }

    TemporaryFile::RemoveStale(m_dir.path());

    for (const Carpeta& c : carpetas)
        EXPECT_EQ(Existe(c.nombre), !c.seBorra) << c.nombre.toStdString();

    QString usada;
    {
        db::TemporaryFolder propia(m_dir.path(), QStringLiteral("restauracion"));
        ASSERT_TRUE(propia.isValid());
        usada = propia.path();
        Crear({QFileInfo(usada).fileName() + QStringLiteral("/Duzediv.mdb"), 0, false});
        TemporaryFile::RemoveStale(m_dir.path());
        EXPECT_TRUE(QFile::exists(propia.filePath(QStringLiteral("Duzediv.mdb"))));
    }
    EXPECT_TRUE(QFileInfo(usada).fileName().startsWith(QStringLiteral(".restauracion.tmp")));
    EXPECT_FALSE(QFileInfo::exists(usada));
}

} // namespace
