/*
 * Runs the importarjet tool as a separate process on Jet files written by the test writer. It
 * checks the exit code, the report on standard output, the errors on standard error and the files
 * left in the folder. The cases cover a full conversion compared row by row, damaged or invalid
 * sources, unusable paths, what a killed run left behind, and the program's own databases sent
 * through Jet and back. FilasBase and FilasJet put both sides into the same vector-of-rows shape,
 * so that they compare with EXPECT_EQ.
 */
#include "FixturesJet.h"
#include "TempProgramFolder.h"

#include "platform/db/Connection.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/DatabaseFiles.h"
#include "platform/db/TemporaryFile.h"
#include "platform/jet/JetFile.h"
#include "schema/EstructuraReal.h"
#include "stores/RecuentoCenso.h"
#include "support/JetWriter.h"
#include "support/PidTerminado.h"
#include "support/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace testsupport;

namespace {

// A `codigo` of -1 stands for a run that did not exit normally.
struct Salida {
    int codigo = -1;
    QString texto;
    QString errores;
};

Salida ImportarJet(const QStringList& argumentos)
{
    QProcess p;
    p.start(QStringLiteral(IMPORTARJET_PATH), argumentos);
    // A run longer than two minutes fails the test here; whatever output was read is still
    // returned.
    EXPECT_TRUE(p.waitForFinished(120000));
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

// Every row of a table of the layer, in key order.
std::vector<std::vector<db::Value>> FilasBase(db::Connection& con, const QString& tabla)
{
    std::vector<std::vector<db::Value>> filas;
    // Fields are read by index, in the table's column order, matching the order of the Jet
    // columns.
    db::Recordset rs = con.Execute(QStringLiteral("SELECT * FROM [%1] ORDER BY rowid").arg(tabla));
    for (; !rs.isEOF(); rs.MoveNext()) {
        std::vector<db::Value> fila;
        for (int i = 0; i < rs.Fields().Count(); ++i)
            fila.push_back(rs.value(i));
        filas.push_back(fila);
    }
    return filas;
}

// The rows as the layer gives them back: a Yes/No as a bool, a date as its
// text, every number by the column's type.
std::vector<std::vector<db::Value>> FilasJet(const JetTable& t)
{
    std::vector<std::vector<db::Value>> filas;
    for (const JetRow& row : t.rows) {
        std::vector<db::Value> fila;
        for (std::size_t i = 0; i < row.size(); ++i) {
            const db::Value& v = row[i];
            // A null Yes/No value compares as false.
            if (t.columns[i].type == jettype::Bool)
                fila.push_back(db::Value(!v.isNull() && v.toBool()));
            else
                fila.push_back(v);
        }
        filas.push_back(fila);
    }
    return filas;
}

QStringList Archivos(const QString& carpeta)
{
    // Hidden files are listed so that a leftover dot-named working file would show up. The `.` and
    // `..` entries are left out.
    return QDir(carpeta).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

class ImportarJetTest : public ::testing::Test {
protected:
    // Each test gets its own temporary folder, removed with the fixture.
    QTemporaryDir dir;
    QString Ruta(const QString& nombre) const { return dir.filePath(nombre); }
};

TEST_F(ImportarJetTest, EscribeCadaTablaYDiceSusFilas)
{
    // 2500 rows plus the 3 of the second table give the "2503 filas" total expected in the report.
    const JetTable personas = fixturesjet::Personas(2500);
    const JetTable jet3 = fixturesjet::TextosJet3();
    JetFileOptions opciones;
    // With a password, the destination can only be opened by giving it.
    opciones.password = QStringLiteral("Clave de Access");
    WriteJetFile(Ruta(QStringLiteral("origen.mdb")), {personas, jet3}, opciones);
    // The source's bytes from before the run, kept to check that it is left unchanged.
    const QByteArray antes = [&] {
        QFile f(Ruta(QStringLiteral("origen.mdb")));
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();

    const Salida salida = ImportarJet({Ruta(QStringLiteral("origen.mdb")), Ruta(QStringLiteral("destino.db"))});
    ASSERT_EQ(salida.codigo, 0) << salida.errores.toStdString();
    // One line per table in source order, then the totals and the absolute destination path in
    // quotes.
    EXPECT_EQ(salida.texto, QStringLiteral("Padron: 2500 filas\nAños: 3 filas\n2 tablas, 2503 filas en total, escritas en '%1'.\n")
                                .arg(Ruta(QStringLiteral("destino.db"))));

    // The source is only read; the new database keeps its password.
    QFile origen(Ruta(QStringLiteral("origen.mdb")));
    ASSERT_TRUE(origen.open(QIODevice::ReadOnly));
    EXPECT_TRUE(origen.readAll() == antes);
    EXPECT_TRUE(db::HasDatabasePassword(Ruta(QStringLiteral("destino.db"))));
    db::Connection con;
    // Opening with the same password checks that the password was carried over.
    con.Open(db::ConnectionString::forFile(Ruta(QStringLiteral("destino.db")), opciones.password));
    EXPECT_EQ(FilasBase(con, QStringLiteral("Padron")), FilasJet(personas));
    EXPECT_EQ(FilasBase(con, QStringLiteral("Años")), FilasJet(jet3));
    // Keys, collation and the next autonumber as the Jet file had them.
    con.Execute(QStringLiteral("INSERT INTO Padron (Nombre) VALUES ('Nuevo')"));
    // The source keys end at 2500, so the new row should get 2501. It is found as 'NUEVO' although
    // stored as 'Nuevo', which holds only if the comparison ignores case.
    EXPECT_EQ(con.Execute(QStringLiteral("SELECT IDPadron FROM Padron WHERE Nombre = 'NUEVO'")).value(0).toInt64(), 2501);
    EXPECT_EQ(con.Execute(QStringLiteral("SELECT Apellidos FROM Padron WHERE Activo = 0 AND Orden = 0 ORDER BY IDPadron"))
                  .value(0)
                  .toString(),
              QStringLiteral("Apellido Muñoz 7"));
}

TEST_F(ImportarJetTest, UnArchivoCortadoONoValidoNoEscribeNada)
{
    // A 3000-row file is large enough that half of it, or all of it less 5 * 4096 = 20480 bytes,
    // is still a sizeable truncated file.
    WriteJetFile(Ruta(QStringLiteral("entero.mdb")), {fixturesjet::Personas(3000)});
    QFile entero(Ruta(QStringLiteral("entero.mdb")));
    ASSERT_TRUE(entero.open(QIODevice::ReadOnly));
    const QByteArray bytes = entero.readAll();
    entero.close();
    // Only the bytes are kept; the file is removed so that it is not mistaken for a case.
    entero.remove();

    JetTable repetida = fixturesjet::Personas(10);
    repetida.rows[7][0] = 3; // a key twice: the file breaks its own key
    struct Caso {
        QString archivo;
        QByteArray contenido;
        const char* dice;
    };
    // An empty `contenido` marks the case that is built with WriteJetFile instead of from raw
    // bytes.
    const Caso casos[] = {
        {QStringLiteral("cortado.mdb"), bytes.left(bytes.size() / 2), "incompleta o dañada"},
        {QStringLiteral("paginas.mdb"), bytes.left(bytes.size() - 5 * 4096), "incompleta o dañada"},
        {QStringLiteral("texto.mdb"), QByteArray("no soy una base de datos"), "no es una base de datos"},
        {QStringLiteral("repetida.mdb"), {}, "'Padron'"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.archivo.toStdString());
        QTemporaryDir carpeta;
        const QString origen = carpeta.filePath(caso.archivo);
        if (caso.contenido.isEmpty()) {
            // A table copied whole before the one refused.
            WriteJetFile(origen, {fixturesjet::TextosJet3(), repetida});
        } else {
            QFile f(origen);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(caso.contenido);
        }
        // Each case runs in its own folder, so the file check below sees only what this run left.
        const Salida salida = ImportarJet({origen, carpeta.filePath(QStringLiteral("destino.db"))});
        EXPECT_EQ(salida.codigo, 1);
        EXPECT_TRUE(salida.errores.contains(QString::fromUtf8(caso.dice))) << salida.errores.toStdString();
        EXPECT_TRUE(salida.errores.contains(QStringLiteral("No se ha escrito nada.")));
        // Nothing reads as converted: no table with its rows.
        EXPECT_EQ(salida.texto, QString());
        // Only the source may remain: no destination and no hidden working file.
        EXPECT_EQ(Archivos(carpeta.path()), QStringList{caso.archivo});
    }
}

// A source, destination or folder that cannot be used is told with its
// name, in Spanish, and nothing is written.
TEST_F(ImportarJetTest, OrigenDestinoOCarpetaQueNoSirvenSeNombran)
{
    QTemporaryDir carpeta;
    const QString origen = carpeta.filePath(QStringLiteral("origen.mdb"));
    const QString existente = carpeta.filePath(QStringLiteral("existente.db"));
    WriteJetFile(origen, {fixturesjet::Personas(3)});
    // An empty file stands as a destination that already exists; the temporary QFile closes at the
    // end of the statement.
    QFile(existente).open(QIODevice::WriteOnly);
    // A destination inside a folder that does not exist.
    const QString sinCarpeta = carpeta.filePath(QStringLiteral("no hay/destino.db"));
    struct Caso {
        QString origen, destino, dice;
    };
    const Caso casos[] = {
        {carpeta.filePath(QStringLiteral("falta.mdb")), carpeta.filePath(QStringLiteral("destino.db")),
         QStringLiteral("No existe el archivo '%1'.").arg(carpeta.filePath(QStringLiteral("falta.mdb")))},
        {origen, existente, QStringLiteral("La base de datos '%1' ya existe.").arg(existente)},
        {origen, sinCarpeta,
         QStringLiteral("No existe la carpeta '%1', en la que se escribiría la base de datos 'destino.db'.")
             .arg(carpeta.filePath(QStringLiteral("no hay")))},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.dice.toStdString());
        const Salida salida = ImportarJet({caso.origen, caso.destino});
        EXPECT_EQ(salida.codigo, 1);
        EXPECT_TRUE(salida.errores.contains(caso.dice)) << salida.errores.toStdString();
        // After each case the folder holds the same two files: nothing was created and the
        // existing file is still there. The list is sorted by name, as QDir sorts by default.
        EXPECT_EQ(Archivos(carpeta.path()), (QStringList{QStringLiteral("existente.db"), QStringLiteral("origen.mdb")}));
    }
}

// A run killed while it wrote leaves its hidden working file, with the
// journal of the transaction it had open; the next run beside it removes
// both (their process is gone) and touches nothing else.
TEST_F(ImportarJetTest, LoQueDejoUnaEjecucionCortadaSeRetira)
{
    QTemporaryDir carpeta;
    const QString origen = carpeta.filePath(QStringLiteral("origen.mdb"));
    WriteJetFile(origen, {fixturesjet::Personas(3)});
    // A working-file name beside destino.db that carries the owner tag built from PidTerminado(),
    // as a killed run would leave it.
    const QString resto = carpeta.filePath(QStringLiteral(".destino.db.tmp0badf00d.")
                                           + db::TemporaryFile::OwnerTag(PidTerminado()));
    // The leftover, its journal, and an unrelated file that must survive the cleanup.
    for (const QString& archivo : {resto, resto + QStringLiteral("-journal"), carpeta.filePath(QStringLiteral("otro.txt"))}) {
        QFile f(archivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("resto");
    }

    const Salida salida = ImportarJet({origen, carpeta.filePath(QStringLiteral("destino.db"))});

    EXPECT_EQ(salida.codigo, 0) << salida.errores.toStdString();
    // The leftovers are gone and the new database and the unrelated file are present.
    EXPECT_EQ(Archivos(carpeta.path()),
              (QStringList{QStringLiteral("destino.db"), QStringLiteral("origen.mdb"), QStringLiteral("otro.txt")}));
}

TEST_F(ImportarJetTest, LasTresBasesDelProgramaVuelvenEnteras)
{
    // Each of the program's databases is written out to Jet with its password and imported back
    // next to it.
    const TempProgramFolder programa;
    for (const DescripcionBaseDatos& base : BasesDatosPrograma()) {
        SCOPED_TRACE(base.archivo.toStdString());
        db::Connection original = programa.abrir(base.base);
        // `tablas` holds what went into the Jet file, so the rows are compared only for those
        // tables.
        const std::vector<JetTable> tablas = JetTablesOf(original, EsTablaRecuentoCenso);
        JetFileOptions opciones;
        opciones.password = base.password;
        const QString jet = Ruta(base.archivo + QStringLiteral(".jet"));
        const QString convertida = Ruta(base.archivo);
        WriteJetFile(jet, tablas, opciones);
        const Salida salida = ImportarJet({jet, convertida});
        ASSERT_EQ(salida.codigo, 0) << salida.errores.toStdString();

        db::Connection con;
        con.Open(db::ConnectionString::forFile(convertida, base.password));
        // An empty list of differences means that the imported structure matches the original.
        EXPECT_EQ(CompararEstructura(LeerEstructura(original), LeerEstructura(con)), QStringList());
        for (const JetTable& t : tablas)
            EXPECT_EQ(FilasBase(con, t.name), FilasBase(original, t.name)) << t.name.toStdString();
    }
}

} // namespace
