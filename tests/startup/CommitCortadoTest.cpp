// A program killed (or a computer that lost power) while SQLite wrote a
// commit's pages into a database: the file may be shorter than its header
// says, its journal whole beside it, and for the year closing a super-journal
// ties the two files' journals. The next start has SQLite undo the commit
// before it judges any file: the main window opens on the data as it was
// before, no question is asked, nothing is set aside and no journal is left.

#include "ArranqueFixture.h"

#include "platform/db/DatabaseFiles.h"
#include "platform/db/Transaction.h"
#include "stores/CierreEjercicio.h"
#include "support/Huella.h"
#include "support/MuerteAlEscribir.h"
#include "support/ProcesoHijo.h"

#include <QDir>
#include <QFile>

#include <csignal>

namespace {

namespace muerte = testsupport::muerte_al_escribir;

QByteArray BytesDe(const QString& ruta)
{
    return testsupport::Contenido(ruta);
}

void PonerBytes(const QString& ruta, const QByteArray& bytes)
{
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

} // namespace

class CommitCortadoTest : public ArranqueTest {
protected:
    QString Parroquia() const { return carpeta.file(QStringLiteral("Duzediv.mdb")); }
    QString Contabilidad() const { return carpeta.file(QStringLiteral("Contabilidad.mdb")); }

    // A child writes 3,000 towns in one commit into the parish database and
    // is killed at its `matarEn`-th write into the file (0: none, it
    // commits).
    void EscribirMunicipios(int matarEn)
    {
        const testsupport::ResultadoHijo hijo = testsupport::EjecutarEnHijo(
            [&](const testsupport::EnviarAlPadre& enviar) {
                muerte::Instalar();
                db::Connection con = carpeta.abrir(BaseDatosPrograma::Duzediv);
                muerte::ArmarAlConfirmar(con.handle(), matarEn);
                db::Transaction t(con);
                for (int n = 0; n < 3000; ++n)
                    con.Exec(QStringLiteral("INSERT INTO Municipio (Nombre, CodProvincia) VALUES (?, 0)"),
                             {QStringLiteral("Municipio añadido número %1 de la provincia").arg(n)});
                t.Commit();
                enviar("hecho");
            },
            60);
        ASSERT_EQ(matarEn == 0 ? 0 : SIGKILL, hijo.senal) << hijo.errores.toStdString();
    }

    // The start opens its main window without a word and leaves no journal,
    // super-journal or file set aside in the folder.
    void ArrancaSinPreguntar()
    {
        EXPECT_EQ(Arrancar(), ModMain::Resultado::VentanaPrincipal);
        EXPECT_EQ(ventana.mostrada, 1);
        EXPECT_TRUE(pantalla().messages().isEmpty()) << pantalla().messageTexts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(QDir(carpeta.path()).entryList({QStringLiteral("*-journal"), QStringLiteral("*-mj*"),
                                                  QStringLiteral("*apartada*")},
                                                 QDir::Files | QDir::Hidden),
                  QStringList());
    }

    qint64 Municipios() { return app.den.conLocal.Execute(QStringLiteral("SELECT COUNT(*) FROM Municipio")).value(0).toInt64(); }
};

TEST_F(CommitCortadoTest, LaBaseDeLaParroquiaSeAbreConLosDatosDeAntes)
{
    EjecutarEnDuzediv(QStringLiteral("INSERT INTO Municipio (Nombre, CodProvincia) VALUES ('Astorga', 0)"));
    const qint64 antes = ValorDuzediv(QStringLiteral("SELECT COUNT(*) FROM Municipio")).toInt64();

    EscribirMunicipios(8);
    ASSERT_TRUE(QFile::exists(db::JournalOf(Parroquia())));
    ASSERT_TRUE(muerte::CabeceraPasaDelArchivo(Parroquia()));

    ArrancaSinPreguntar();
    EXPECT_EQ(Municipios(), antes);
}

// The year closing writes both files in one commit: the accounting
// database's journal, the super-journal named after it and the parish
// database's journal are left. Both come back as they were: the year open,
// the institution's link on its company.
TEST_F(CommitCortadoTest, ElCierreDelEjercicioSeDeshaceEnLasDosBases)
{
    {
        db::Connection conta = carpeta.abrir(BaseDatosPrograma::Contabilidad);
        db::Transaction t(conta);
        conta.Execute(QStringLiteral("INSERT INTO Empresa (IDEmpresa, Nombre, Abreviatura, AñoEjercicio, "
                                     "EjercicioCerrado, CodEmpresaAnterior, CodEmpresaSiguiente, CodGrupo) VALUES (71, "
                                     "'Parroquia San Pedro', 'SP', 2024, 0, 0, 0, 0)"));
        for (int n = 0; n < 1500; ++n)
            conta.Exec(QStringLiteral("INSERT INTO Cuenta (CodEmpresa, CodTipo_Cuenta, Codigo, Descripcion) VALUES "
                                      "(71, 2, ?, ?)"),
                       {QString::number(57000000 + n), QStringLiteral("Subcuenta número %1").arg(n)});
        t.Commit();
    }
    EjecutarEnDuzediv(QStringLiteral("INSERT INTO Contab_Enlace_Institucion (CodInstitucion, CodEmpresa) VALUES (1, 71)"));

    const testsupport::ResultadoHijo hijo = testsupport::EjecutarEnHijo(
        [&](const testsupport::EnviarAlPadre&) {
            muerte::Instalar();
            db::Connection local = carpeta.abrir(BaseDatosPrograma::Duzediv);
            db::Connection conta = carpeta.abrir(BaseDatosPrograma::Contabilidad);
            muerte::ArmarAlConfirmar(conta.handle(), 12);
            CierreEjercicio(conta, local).Cerrar(71);
        },
        60);
    ASSERT_EQ(hijo.senal, SIGKILL) << hijo.errores.toStdString();
    ASSERT_TRUE(QFile::exists(db::JournalOf(Parroquia())));
    ASSERT_TRUE(QFile::exists(db::JournalOf(Contabilidad())));
    ASSERT_EQ(QDir(carpeta.path()).entryList({QStringLiteral("Contabilidad.mdb-mj*")}).size(), 1);
    ASSERT_TRUE(muerte::CabeceraPasaDelArchivo(Contabilidad()));

    ArrancaSinPreguntar();
    EXPECT_EQ(app.den.conContabilidad
                  .Execute(QStringLiteral("SELECT EjercicioCerrado & '|' & (SELECT COUNT(*) FROM Empresa WHERE "
                                          "CodEmpresaAnterior = 71) FROM Empresa WHERE IDEmpresa = 71"))
                  .value(0)
                  .toString(),
              QStringLiteral("0|0"));
    EXPECT_EQ(app.den.conLocal.Execute(QStringLiteral("SELECT CodEmpresa FROM Contab_Enlace_Institucion")).value(0).toInt64(),
              71);
}

// A power cut: the disk keeps the journal cut where its writing stopped
// (the file not yet touched), or the whole journal and the file with only
// its first bytes of the new pages (the rest lost). Made by cutting copies
// of what a commit wrote at chosen bytes; every start finds the data as it
// was.
TEST_F(CommitCortadoTest, UnCorteDeLuzEnCualquierByteDejaLosDatosDeAntes)
{
    const QByteArray antes = BytesDe(Parroquia());
    // The journal whole, the file untouched: killed at the first write.
    EscribirMunicipios(1);
    const QByteArray diario = BytesDe(db::JournalOf(Parroquia()));
    ASSERT_GT(diario.size(), 512);
    ASSERT_EQ(BytesDe(Parroquia()), antes);
    QFile::remove(db::JournalOf(Parroquia()));
    EscribirMunicipios(0);
    const QByteArray despues = BytesDe(Parroquia());
    ASSERT_GT(despues.size(), antes.size() + 4096);
    const qint64 municipios = [&] {
        PonerBytes(Parroquia(), antes);
        return ValorDuzediv(QStringLiteral("SELECT COUNT(*) FROM Municipio")).toInt64();
    }();

    struct Corte {
        const char* nombre;
        qsizetype archivo; // bytes of the new file that reached the disk
        qsizetype diario;  // bytes of the journal that did
    };
    const Corte cortes[] = {
        {"el diario a medias de su cabecera", 0, 20},
        {"el diario a medias", 0, diario.size() / 2},
        {"la primera página nueva", 4096, diario.size()},
        {"el archivo a medias", (antes.size() + despues.size()) / 2, diario.size()},
        {"todo menos la última página", despues.size() - 4096, diario.size()},
    };
    for (const Corte& corte : cortes) {
        SCOPED_TRACE(corte.nombre);
        // The previous start's program ends first.
        modMain.reset();
        app.den = {};
        pantalla().reset();
        ventana.mostrada = 0;
        PonerBytes(Parroquia(), despues.left(corte.archivo) + antes.mid(corte.archivo));
        PonerBytes(db::JournalOf(Parroquia()), diario.left(corte.diario));

        ArrancaSinPreguntar();
        EXPECT_EQ(Municipios(), municipios);
    }
}
