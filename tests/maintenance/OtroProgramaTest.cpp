// Repair and restore while another program (a process of its own, as the
// sqlite3 tool or a script would be) has the parish database open: a write
// it makes afterwards lands in the data everyone opens, and a write
// transaction it holds makes the command wait and ask. Either its commit is
// kept, or the command gives up and says so; nothing is reported done over a
// lost write.

#include "EntornoMantenimiento.h"

#include "platform/db/BusyRetry.h"
#include "platform/db/DbLockHelper.h"
#include "support/QtPrinters.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace {

using db::BusyRetry;
using testsupport::scriptedUi;

constexpr int kEsperaCortaMs = 50;
const QString kInsercion = QStringLiteral("INSERT INTO Escrito (n) VALUES (7)");

// A short wait before the question, for the connections opened while it
// lives (they take it when they open).
struct EsperaCorta {
    EsperaCorta() { BusyRetry::SetTimeoutMs(kEsperaCortaMs); }
    ~EsperaCorta() { BusyRetry::SetTimeoutMs(0); }
};

class OtroPrograma : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Plain numbers: the other program has none of the layer's functions.
        e.conLocal.Execute(QStringLiteral("CREATE TABLE Escrito (n INT)"));
        e.conContabilidad.Execute(QStringLiteral("CREATE TABLE Marca (n INT)"));
        ruta = e.carpeta.file(QStringLiteral("Duzediv.mdb"));
    }

    qint64 Escritos() { return e.conLocal.Execute(QStringLiteral("SELECT Count(*) FROM Escrito")).value(0).toInt64(); }
    qint64 Marcas() { return e.conContabilidad.Execute(QStringLiteral("SELECT Count(*) FROM Marca")).value(0).toInt64(); }

    // The other program opens the file and holds a write transaction with a
    // row not yet committed.
    void OtroEscribeSinConfirmar()
    {
        ASSERT_TRUE(otro.open(ruta));
        ASSERT_TRUE(otro.execute(QStringLiteral("BEGIN IMMEDIATE")));
        ASSERT_TRUE(otro.execute(kInsercion));
    }

    // A backup of the data as it is, then a row that the restore must take
    // away (or keep, when it gives up), and the other program's transaction.
    QString CopiaYCambiosDespues(db::Connection& con, const char* tabla)
    {
        const QString archivo = e.fuera.filePath(QStringLiteral("copia.copiabd"));
        scriptedUi().queueAnswer(ui::vbOK);
        e.RealizarCopia(archivo);
        con.Execute(QStringLiteral("INSERT INTO %1 (n) VALUES (1)").arg(QString::fromLatin1(tabla)));
        OtroEscribeSinConfirmar();
        return archivo;
    }

    QString Pregunta() const { return BusyRetry::QuestionText(ruta, BusyRetry::Operation::Write); }

    EsperaCorta espera; // before the environment opens its connections
    EntornoMantenimiento e;
    QString ruta;
    DbLockHelper otro;
};

TEST_F(OtroPrograma, LoQueEscribeTrasLaReparacionQuedaEnLaBase)
{
    ASSERT_TRUE(otro.open(ruta));
    ASSERT_EQ(otro.query(QStringLiteral("SELECT Count(*) FROM Escrito")), QStringLiteral("0"));

    scriptedUi().queueAnswer(ui::vbOK);
    e.Reparar();
    EXPECT_EQ(scriptedUi().lastMessage().text,
              QStringLiteral("Las bases de datos se han reparado y compactado correctamente."));

    ASSERT_TRUE(otro.execute(kInsercion));
    EXPECT_EQ(Escritos(), 1);
}

TEST_F(OtroPrograma, LaReparacionEsperaSuConfirmacionYLaConserva)
{
    OtroEscribeSinConfirmar();
    scriptedUi().queueAnswer(ui::vbRetry, [&] { EXPECT_TRUE(otro.execute(QStringLiteral("COMMIT"))); });
    scriptedUi().queueAnswer(ui::vbOK);

    e.Reparar();

    EXPECT_EQ(scriptedUi().messageTexts(),
              (QStringList{Pregunta(), QStringLiteral("Las bases de datos se han reparado y compactado correctamente.")}));
    EXPECT_EQ(Escritos(), 1);
}

TEST_F(OtroPrograma, SiNoSeEsperaLaReparacionLoDiceYLaEscrituraSeConserva)
{
    OtroEscribeSinConfirmar();
    scriptedUi().queueAnswers({ui::vbCancel, ui::vbOK});

    e.Reparar();

    const QString texto = scriptedUi().lastMessage().text;
    EXPECT_TRUE(texto.startsWith(QStringLiteral("¡No se ha podido compactar la base de datos '%1'").arg(ruta)))
        << texto.toStdString();
    EXPECT_TRUE(texto.contains(BusyRetry::ErrorText(ruta, BusyRetry::Operation::Write)));
    ASSERT_TRUE(otro.execute(QStringLiteral("COMMIT")));
    EXPECT_EQ(Escritos(), 1);
}

// The other program's commit comes before the restore (which then replaces
// it, as the user asked); what it writes after the restore goes into the
// restored data, not into a file nobody opens any more.
TEST_F(OtroPrograma, LaRecuperacionEsperaSuConfirmacionYLoQueEscribeDespuesQueda)
{
    const QString archivo = CopiaYCambiosDespues(e.conLocal, "Escrito");

    scriptedUi().queueAnswer(ui::vbYes);
    scriptedUi().queueAnswer(ui::vbRetry, [&] { EXPECT_TRUE(otro.execute(QStringLiteral("COMMIT"))); });
    scriptedUi().queueAnswer(ui::vbOK);
    EXPECT_TRUE(e.Restaurar(archivo));

    EXPECT_EQ(scriptedUi().messages().at(2).text, Pregunta());
    EXPECT_EQ(scriptedUi().lastMessage().text, QStringLiteral("La copia de seguridad se ha recuperado correctamente."));
    EXPECT_EQ(Escritos(), 0);
    ASSERT_TRUE(otro.execute(kInsercion));
    EXPECT_EQ(Escritos(), 1);
}

// Given up while the other program holds the parish file: the accounting
// database, written first (it is the smaller), gets its data back, and the
// user is told that nothing changed.
TEST_F(OtroPrograma, SiNoSeEsperaLaRecuperacionTodoQuedaComoEstaba)
{
    const QString archivo = CopiaYCambiosDespues(e.conContabilidad, "Marca");

    scriptedUi().queueAnswers({ui::vbYes, ui::vbCancel, ui::vbOK});
    EXPECT_FALSE(e.Restaurar(archivo));

    const QString texto = scriptedUi().lastMessage().text;
    EXPECT_TRUE(texto.contains(BusyRetry::ErrorText(ruta, BusyRetry::Operation::Write))) << texto.toStdString();
    EXPECT_TRUE(texto.endsWith(QStringLiteral("Los datos actuales no se han modificado."))) << texto.toStdString();
    EXPECT_EQ(Marcas(), 1);
    ASSERT_TRUE(otro.execute(QStringLiteral("COMMIT")));
    EXPECT_EQ(Escritos(), 1);
}

} // namespace
