#include "BaseParroquia.h"

#include "platform/db/DamagedDatabases.h"
#include "platform/db/DatabaseFiles.h"
#include "platform/db/DbErrors.h"
#include "platform/db/Transaction.h"
#include "platform/vb/VbError.h"
#include "stores/CierreEjercicio.h"
#include "support/Huella.h"
#include "support/MuerteAlEscribir.h"
#include "support/ProcesoHijo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <csignal>
#include <sqlite3.h>

namespace {

// Company 1, "SP - 2024", open, with four sub-accounts; institution 1 is
// linked to it (cash, two income sub-accounts) and so is its donor 5.
class CierreEjercicioTest : public BaseParroquia {
protected:
    CierreEjercicioTest()
    {
        for (const char* sql :
             {"INSERT INTO Empresa (IDEmpresa, Nombre, Abreviatura, AñoEjercicio, EjercicioCerrado, "
              "CodEmpresaAnterior, CodEmpresaSiguiente, CodGrupo) VALUES (1, 'Parroquia San Pedro', 'SP', 2024, 0, 0, 0, 0)",
              "INSERT INTO Cuenta (IDCuenta, CodEmpresa, CodTipo_Cuenta, Codigo, Descripcion) "
              "VALUES (1, 1, 2, '57000001', 'Caja')",
              "INSERT INTO Cuenta (IDCuenta, CodEmpresa, CodTipo_Cuenta, Codigo, Descripcion) "
              "VALUES (2, 1, 2, '72000001', 'Colectas')",
              "INSERT INTO Cuenta (IDCuenta, CodEmpresa, CodTipo_Cuenta, Codigo, Descripcion) "
              "VALUES (3, 1, 2, '72000002', 'Cuotas')",
              "INSERT INTO Cuenta (IDCuenta, CodEmpresa, CodTipo_Cuenta, Codigo, Descripcion) "
              "VALUES (4, 1, 2, '43000005', 'Ana Gil')"})
            Contabilidad().Execute(QString::fromUtf8(sql));
        exec({"INSERT INTO Contab_Enlace_Institucion (CodInstitucion, CodEmpresa, CodSubcuentaCaja, "
              "CodSubcuentaGrupo7Caja, CodSubcuentaGrupo7Banco) VALUES (1, 1, 1, 2, 3)",
              "INSERT INTO Contab_Enlace_Padron (CodPadron, CodInstitucion, CodSubcuenta) VALUES (5, 1, 4)"});
        avisos.clear();
    }

    // The year as the accounting holds it: whether company 1 is closed and
    // how many companies there are.
    QString Ejercicio()
    {
        db::Recordset rs = Contabilidad().Execute(QStringLiteral(
            "SELECT (SELECT EjercicioCerrado FROM Empresa WHERE IDEmpresa = 1) & '|' & COUNT(*) FROM Empresa"));
        return rs.value(0).toString();
    }

    // The link as the parish holds it: its company and the codes of its
    // sub-accounts (cash, two income, the donor's), "-" for an empty one.
    QString Enlace()
    {
        db::Recordset e = con.Execute(QStringLiteral(
            "SELECT CodEmpresa, CodSubcuentaCaja, CodSubcuentaGrupo7Caja, CodSubcuentaGrupo7Banco, "
            "(SELECT CodSubcuenta FROM Contab_Enlace_Padron WHERE CodPadron = 5) FROM Contab_Enlace_Institucion"));
        QStringList partes{e.value(0).toString()};
        for (int i = 1; i <= 4; ++i) {
            const db::Value id = e.value(i);
            partes << (id.isNull() ? QStringLiteral("-")
                                   : Contabilidad()
                                         .Query(QStringLiteral("SELECT Codigo & '@' & CodEmpresa FROM Cuenta "
                                                               "WHERE IDCuenta = ?"),
                                                {id})
                                         .value(0)
                                         .toString());
        }
        return partes.join(QLatin1Char('|'));
    }

    QString ArchivoContabilidad() { return QString::fromUtf8(sqlite3_db_filename(Contabilidad().handle(), "main")); }

    static QByteArray Bytes(const QString& ruta) { return testsupport::Contenido(ruta); }

    // Puts a file's bytes back in place (same file: the connections open on
    // it see a changed database and read it again).
    static void Restaurar(const QString& ruta, const QByteArray& bytes)
    {
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }

    // The schemas the accounting connection reaches: the parish file is
    // attached only for the work.
    QStringList Adjuntas()
    {
        QStringList nombres;
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(Contabilidad().handle(), "SELECT name FROM pragma_database_list", -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW)
            nombres << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
        return nombres;
    }

    static void Sql(db::Connection& c, const char* sentencia)
    {
        char* error = nullptr;
        ASSERT_EQ(sqlite3_exec(c.handle(), sentencia, nullptr, nullptr, &error), SQLITE_OK) << error;
    }

    static inline const QString kAntes = QStringLiteral("0|1");
    static inline const QString kEnlaceAntes = QStringLiteral("1|57000001@1|72000001@1|72000002@1|43000005@1");
    static inline const QString kDespues = QStringLiteral("-1|2");
    static inline const QString kEnlaceDespues = QStringLiteral("2|57000001@2|72000001@2|72000002@2|43000005@2");
};

// The link goes with the year to the next company, each sub-account to the
// one of the same code there, and comes back when the year is reopened; a
// code the receiving company lacks leaves that link empty and is named.
TEST_F(CierreEjercicioTest, TheLinkFollowsTheYearBothWays)
{
    const CierreHecho cerrado = CierreEjercicio(Contabilidad(), con).Cerrar(1);
    EXPECT_TRUE(cerrado.Hecho);
    EXPECT_EQ(cerrado.Siguiente, 2);
    EXPECT_EQ(cerrado.Instituciones, 1);
    EXPECT_EQ(cerrado.Destino, 2);
    EXPECT_TRUE(cerrado.SubcuentasQueFaltan.isEmpty());
    EXPECT_EQ(Ejercicio(), kDespues);
    EXPECT_EQ(Enlace(), kEnlaceDespues);
    EXPECT_EQ(avisos, QStringList{QStringLiteral("Contab_Enlace_Institucion,Contab_Enlace_Padron")});
    EXPECT_EQ(Adjuntas(), QStringList{QStringLiteral("main")});

    // Linked meanwhile to a sub-account only the new year has.
    Contabilidad().Execute(QStringLiteral("INSERT INTO Cuenta (IDCuenta, CodEmpresa, CodTipo_Cuenta, Codigo, "
                                          "Descripcion) VALUES (99, 2, 2, '72000009', 'Legados')"));
    exec({"UPDATE Contab_Enlace_Institucion SET CodSubcuentaGrupo7Banco = 99"});
    const CierreHecho abierto = CierreEjercicio(Contabilidad(), con).Abrir(1);
    EXPECT_TRUE(abierto.Hecho);
    EXPECT_EQ(abierto.Destino, 1);
    EXPECT_EQ(abierto.SubcuentasQueFaltan, QStringList{QStringLiteral("72000009")});
    EXPECT_EQ(Ejercicio(), QStringLiteral("0|2"));
    EXPECT_EQ(Enlace(), QStringLiteral("1|57000001@1|72000001@1|-|43000005@1"));

    // Nothing to do changes nothing and moves no link.
    const CierreHecho otraVez = CierreEjercicio(Contabilidad(), con).Abrir(1);
    EXPECT_FALSE(otraVez.Hecho);
    EXPECT_EQ(otraVez.Instituciones, 0);
    EXPECT_EQ(Enlace(), QStringLiteral("1|57000001@1|72000001@1|-|43000005@1"));
}

// A failure at any step of a close (the next company, its chart, the closed
// mark, the institution's link, the donor's) leaves both files byte for
// byte as they were, and the parish file is no longer attached.
TEST_F(CierreEjercicioTest, AFailureAtAnyStepLeavesBothDatabasesAsTheyWere)
{
    struct Paso {
        bool parroquia;
        const char* disparador;
    } pasos[] = {
        {false, "CREATE TRIGGER falla AFTER INSERT ON Empresa BEGIN SELECT RAISE(ABORT, 'disco lleno'); END"},
        {false, "CREATE TRIGGER falla AFTER INSERT ON Cuenta WHEN NEW.Codigo = '72000002' "
                "BEGIN SELECT RAISE(ABORT, 'disco lleno'); END"},
        {false, "CREATE TRIGGER falla AFTER UPDATE ON Empresa BEGIN SELECT RAISE(ABORT, 'disco lleno'); END"},
        {true, "CREATE TRIGGER falla AFTER UPDATE ON Contab_Enlace_Institucion "
               "BEGIN SELECT RAISE(ABORT, 'disco lleno'); END"},
        {true, "CREATE TRIGGER falla AFTER UPDATE ON Contab_Enlace_Padron BEGIN SELECT RAISE(ABORT, 'disco lleno'); END"},
    };
    for (const Paso& paso : pasos) {
        SCOPED_TRACE(paso.disparador);
        db::Connection& donde = paso.parroquia ? con : Contabilidad();
        Sql(donde, paso.disparador);
        const QByteArray contabilidad = Bytes(ArchivoContabilidad());
        const QByteArray parroquia = Bytes(path());
        EXPECT_THROW(CierreEjercicio(Contabilidad(), con).Cerrar(1), vb::VbError);
        EXPECT_FALSE(Contabilidad().InTransaction());
        EXPECT_EQ(Adjuntas(), QStringList{QStringLiteral("main")});
        EXPECT_TRUE(Bytes(ArchivoContabilidad()) == contabilidad) << "the accounting file changed";
        EXPECT_TRUE(Bytes(path()) == parroquia) << "the parish file changed";
        Sql(donde, "DROP TRIGGER falla");
        EXPECT_EQ(Ejercicio(), kAntes);
        EXPECT_EQ(Enlace(), kEnlaceAntes);
    }
    EXPECT_TRUE(avisos.isEmpty()) << avisos.join(QLatin1Char(' ')).toStdString();
}


// Killed at every sync or removal of a file during a close, in a child process: each time both
// databases read all before (the year open, the link on its company) or all
// after (closed, the link on the next year's company), never a mix; the
// last run is not killed and closes.
TEST_F(CierreEjercicioTest, AKilledCloseLeavesBothDatabasesAllBeforeOrAllAfter)
{
    const QString parroquia = connectionString();
    const QString contabilidad = QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=%1;")
                                     .arg(ArchivoContabilidad());
    const QByteArray originalContabilidad = Bytes(ArchivoContabilidad());
    const QByteArray originalParroquia = Bytes(path());
    int antes = 0;
    int despues = 0;
    for (int paso = 1;; ++paso) {
        SCOPED_TRACE(paso);
        ASSERT_LT(paso, 500) << "the close never ended";
        const testsupport::ResultadoHijo hijo = testsupport::EjecutarEnHijo(
            [&](const testsupport::EnviarAlPadre& enviar) {
                testsupport::muerte_al_escribir::Instalar();
                testsupport::muerte_al_escribir::Armar(paso, testsupport::muerte_al_escribir::Momento::Paso);
                db::Connection local;
                local.Open(parroquia);
                db::Connection conta;
                conta.Open(contabilidad);
                CierreEjercicio(conta, local).Cerrar(1);
                enviar("cerrado");
            },
            60);
        const bool muerto = !hijo.terminado && hijo.senal == SIGKILL;
        ASSERT_TRUE(muerto || hijo.salida == "cerrado") << hijo.errores.toStdString();
        const QString ejercicio = Ejercicio();
        const QString enlace = Enlace();
        if (ejercicio == kAntes && enlace == kEnlaceAntes) {
            ++antes;
        } else {
            EXPECT_EQ(ejercicio, kDespues);
            EXPECT_EQ(enlace, kEnlaceDespues);
            ++despues;
        }
        if (!muerto)
            break;
        Restaurar(ArchivoContabilidad(), originalContabilidad);
        Restaurar(path(), originalParroquia);
    }
    // Killed before and after the point where both files commit.
    EXPECT_GT(antes, 3);
    EXPECT_GE(despues, 2);
}

// Killed while SQLite writes the close's commit into the two files (the
// accounting one grown by the chart the next year copies): the journals and
// the super-journal that ties them lie beside the files, which hold part of
// the new pages. Examined as the next start examines them, each file is
// sound and both hold the year open with its link on it: no journal holds
// a commit any more, and the super-journal is gone.
TEST_F(CierreEjercicioTest, UnCierreMuertoMientrasSeEscribeSeDeshaceEnLasDosBases)
{
    namespace muerte = testsupport::muerte_al_escribir;
    {
        db::Transaction t(Contabilidad());
        for (int n = 0; n < 1500; ++n)
            Contabilidad().Exec(QStringLiteral("INSERT INTO Cuenta (CodEmpresa, CodTipo_Cuenta, Codigo, Descripcion) "
                                               "VALUES (1, 2, ?, ?)"),
                                {QString::number(62000000 + n), QStringLiteral("Gastos varios número %1").arg(n)});
        t.Commit();
    }
    const QString parroquia = connectionString();
    const QString contabilidad = QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=%1;")
                                     .arg(ArchivoContabilidad());
    const QString archivos[] = {path(), ArchivoContabilidad()};
    const auto cerrar = [&](int matarEn) {
        return testsupport::EjecutarEnHijo(
            [&](const testsupport::EnviarAlPadre& enviar) {
                muerte::Instalar();
                db::Connection local;
                local.Open(parroquia);
                db::Connection conta;
                conta.Open(contabilidad);
                muerte::ArmarAlConfirmar(conta.handle(), matarEn);
                CierreEjercicio(conta, local).Cerrar(1);
                enviar(QByteArray::number(muerte::Escrituras()));
            },
            60);
    };
    const QByteArray originalContabilidad = Bytes(ArchivoContabilidad());
    const QByteArray originalParroquia = Bytes(path());
    const int total = cerrar(0).salida.toInt();
    Restaurar(ArchivoContabilidad(), originalContabilidad);
    Restaurar(path(), originalParroquia);
    ASSERT_GT(total, 10);
    int cortadas = 0;
    for (const int punto : muerte::Puntos(total)) {
        SCOPED_TRACE(punto);
        const testsupport::ResultadoHijo hijo = cerrar(punto);
        ASSERT_EQ(hijo.senal, SIGKILL) << hijo.errores.toStdString();
        const QDir carpeta = QFileInfo(ArchivoContabilidad()).absoluteDir();
        EXPECT_EQ(carpeta.entryList({QStringLiteral("*-mj*")}).size(), 1) << "the super-journal";
        for (const QString& archivo : archivos) {
            EXPECT_TRUE(QFile::exists(db::JournalOf(archivo))) << archivo.toStdString();
            if (muerte::CabeceraPasaDelArchivo(archivo))
                ++cortadas;
        }
        // A journal the parish file's commit had begun and not yet synced
        // (killed while the accounting file was written) holds nothing and
        // may stay.
        for (const QString& archivo : archivos) {
            EXPECT_EQ(db::ExamineDatabaseFile(archivo), db::DatabaseFileProblem::None) << archivo.toStdString();
            EXPECT_FALSE(db::JournalHoldsCommit(archivo)) << archivo.toStdString();
        }
        EXPECT_EQ(carpeta.entryList({QStringLiteral("*-mj*")}), QStringList());
        EXPECT_EQ(Ejercicio(), kAntes);
        EXPECT_EQ(Enlace(), kEnlaceAntes);
    }
    EXPECT_GE(cortadas, 2);
}

// The parish database found damaged earlier (its message answered "No"):
// the close, which writes its links through the accounting connection,
// writes into neither file and says why.
TEST_F(CierreEjercicioTest, UnaBaseParroquialDanadaNoSeEscribeAlCerrar)
{
    const QString parroquia = QString::fromUtf8(sqlite3_db_filename(con.handle(), "main"));
    const QByteArray antesParroquia = Bytes(parroquia);
    const QByteArray antesContabilidad = Bytes(ArchivoContabilidad());
    db::DamagedDatabases::FoundIn(parroquia);
    try {
        CierreEjercicio(Contabilidad(), con).Cerrar(1);
        ADD_FAILURE() << "closed";
    } catch (const vb::VbError& error) {
        EXPECT_EQ(error.number(), db::err::NotRecognizedFormat);
        EXPECT_TRUE(error.description().startsWith(QStringLiteral("¡El archivo de datos '%1' está dañado!").arg(parroquia)))
            << error.description().toStdString();
    }
    db::DamagedDatabases::ForgetAll();
    EXPECT_EQ(Bytes(parroquia), antesParroquia);
    EXPECT_EQ(Bytes(ArchivoContabilidad()), antesContabilidad);
    EXPECT_EQ(Ejercicio(), kAntes);
    EXPECT_EQ(Adjuntas(), QStringList{QStringLiteral("main")});
}

} // namespace
