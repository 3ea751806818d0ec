/*
 * Runs each busy case against a database file that a second holder, DbLockHelper, locks for
 * reading, for writing or exclusively, while BusyRetry's wait is cut to kShortTimeoutMs. Each case
 * runs its connection action twice. In one run the scripted Ui answers Cancel, and the test
 * expects the busy error number and the texts for the case's operation after at least the short
 * wait. In the other run a user releases the holder while the question is shown and answers Retry,
 * and the action must then succeed after exactly one question. SetUp creates the file and its
 * one-row Persona table before any lock is taken, and TearDown writes the timeout back to zero.
 */
#include "DbLockHelper.h"

#include "platform/db/BusyRetry.h"
#include "platform/db/Connection.h"
#include "platform/db/DatabaseFiles.h"
#include "platform/db/DbErrors.h"
#include "platform/vb/VbError.h"
#include "support/ScriptedUi.h"
#include "support/TestEnvironment.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

using db::BusyRetry;

// What the other workstation holds while this one works on the file.
enum class Otro { Lectura, Escritura, Exclusivo };

// One parameter of the suite. It gives the lock the other side takes, the operation whose texts
// the error and the question must name, and the action run on the open connection. The action gets
// the connection string so that it can reopen.
struct CasoOcupado {
    const char* nombre;
    Otro otro;
    BusyRetry::Operation operacion;
    std::function<void(db::Connection&, const QString& cadena)> hacer;
};

// gtest prints a failing parameter through this overload, so a failure names the case instead of
// dumping its bytes.
void PrintTo(const CasoOcupado& caso, std::ostream* os) { *os << caso.nombre; }

// Each action meets a lock that the test expects to stop it: reads meet an exclusive hold, writes
// a write hold, and the commit case a read hold.
const CasoOcupado kCasosOcupado[] = {
    {"LecturaBajoExclusivo", Otro::Exclusivo, BusyRetry::Operation::Read,
     [](db::Connection& con, const QString&) { con.Execute(QStringLiteral("SELECT Nombre FROM Persona")); }},
    {"AperturaBajoExclusivo", Otro::Exclusivo, BusyRetry::Operation::Read,
     [](db::Connection& con, const QString& cadena) {
         // Reopening under the exclusive hold makes Open itself wait, and it must report the read
         // texts.
         con.Close();
         con.Open(cadena);
     }},
    {"ModificacionBajoEscritura", Otro::Escritura, BusyRetry::Operation::Write,
     [](db::Connection& con, const QString&) { con.Exec(QStringLiteral("UPDATE Persona SET Nombre = 'Eva'")); }},
    {"TransaccionBajoEscritura", Otro::Escritura, BusyRetry::Operation::Write,
     [](db::Connection& con, const QString&) { con.BeginTrans(); }},
    // A statement that reads the layout first and then wants to write is
    // refused at once by SQLite; it must still wait before asking.
    {"EstructuraBajoEscritura", Otro::Escritura, BusyRetry::Operation::Write,
     [](db::Connection& con, const QString&) {
         con.Execute(QStringLiteral("ALTER TABLE Persona ADD COLUMN Telefono NVARCHAR(20)"));
     }},
    {"ConfirmacionBajoLectura", Otro::Lectura, BusyRetry::Operation::Write,
     [](db::Connection& con, const QString&) {
         // The begin, the update and the commit all run under the read hold, yet the test asserts
         // exactly one question across the three calls.
         con.BeginTrans();
         con.Exec(QStringLiteral("UPDATE Persona SET Nombre = 'Eva'"));
         con.CommitTrans();
     }},
};

// Puts the shared scripted Ui back however the test ends.
class UiInstalada {
public:
    // The destructor always restores the shared scripted Ui, not whatever was current before.
    explicit UiInstalada(ui::Ui& ui) { ui::SetCurrent(&ui); }
    ~UiInstalada() { ui::SetCurrent(&testsupport::scriptedUi()); }
    // Copying is deleted, so the restore runs once per installation.
    UiInstalada(const UiInstalada&) = delete;
    UiInstalada& operator=(const UiInstalada&) = delete;
};

// The user who answers "Reintentar" once the other workstation has let go.
class UiQueEsperaAlOtro : public testsupport::ScriptedUi {
public:
    explicit UiQueEsperaAlOtro(DbLockHelper& otro) : m_otro(otro) {}

protected:
    // The holder is released before the answer is given, so the Retry that follows finds the file
    // free. The expectation fails if release reports false.
    int showMessage(const ui::Message& message) override
    {
        EXPECT_TRUE(m_otro.release());
        return ScriptedUi::showMessage(message);
    }

private:
    DbLockHelper& m_otro;
};

class BusyTest : public ::testing::TestWithParam<CasoOcupado> {
protected:
    // The timeout is set before the file exists, and the table and row are made on this connection
    // before any lock is taken.
    void SetUp() override
    {
        BusyRetry::SetTimeoutMs(kShortTimeoutMs);
        ASSERT_TRUE(m_dir.isValid());
        m_ruta = m_dir.filePath(QStringLiteral("Duzediv.mdb"));
        db::CreateDatabase(m_ruta);
        con.Open(Cadena());
        con.Execute(QStringLiteral("CREATE TABLE Persona (IDPersona COUNTER PRIMARY KEY, Nombre NVARCHAR(40))"));
        con.Execute(QStringLiteral("INSERT INTO Persona (Nombre) VALUES ('Ana')"));
    }
    void TearDown() override { BusyRetry::SetTimeoutMs(0); }

    QString Cadena() const { return QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + m_ruta; }

    // This returns whatever the helper's hold call returns. The final false is reached only for a
    // value outside the three enumerators.
    bool OtroBloquea(Otro otro)
    {
        switch (otro) {
        case Otro::Lectura: return m_otro.holdRead(m_ruta);
        case Otro::Escritura: return m_otro.holdWrite(m_ruta);
        case Otro::Exclusivo: return m_otro.holdExclusive(m_ruta);
        }
        return false;
    }

    QTemporaryDir m_dir;
    QString m_ruta;
    db::Connection con;
    DbLockHelper m_otro;
};

TEST_P(BusyTest, CancelGivesTheBusyErrorOfTheOperationAfterTheShortWait)
{
    const CasoOcupado& caso = GetParam();
    ASSERT_TRUE(OtroBloquea(caso.otro));
    testsupport::ScriptedUi& ui = testsupport::scriptedUi();
    // One Cancel is queued: the single question after the short wait gets it, and the wait ends in
    // the thrown error.
    ui.queueAnswer(ui::vbCancel);

    QElapsedTimer reloj;
    reloj.start();
    long numero = 0;
    QString descripcion;
    try {
        caso.hacer(con, Cadena());
    } catch (const vb::VbError& error) {
        numero = error.number();
        descripcion = error.description();
    }
    const qint64 tardado = reloj.elapsed();

    EXPECT_EQ(numero, db::err::Busy);
    EXPECT_EQ(descripcion, BusyRetry::ErrorText(m_ruta, caso.operacion));
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.lastMessage().text, BusyRetry::QuestionText(m_ruta, caso.operacion));
    EXPECT_EQ(ui.lastMessage().buttons, ui::vbRetryCancel);
    // The lower bound shows that the question comes only after the short wait has run out.
    EXPECT_GE(tardado, kShortTimeoutMs);
    // The engine's old wait was five seconds before any word to the user.
    EXPECT_LT(tardado, 3000);
}

TEST_P(BusyTest, RetryAfterTheOtherWorkstationLetsGoSucceeds)
{
    const CasoOcupado& caso = GetParam();
    ASSERT_TRUE(OtroBloquea(caso.otro));
    UiQueEsperaAlOtro usuario(m_otro);
    // instalada is declared after usuario, so it is destroyed first, and the local Ui is no longer
    // current when it goes.
    UiInstalada instalada(usuario);
    usuario.queueAnswer(ui::vbRetry);

    EXPECT_NO_THROW(caso.hacer(con, Cadena()));

    // A single text, together with no pending answers, shows the one queued Retry was used and
    // that the operation asked only once.
    EXPECT_EQ(usuario.messageTexts(), QStringList{BusyRetry::QuestionText(m_ruta, caso.operacion)});
    EXPECT_EQ(usuario.pendingAnswers(), 0);
    EXPECT_TRUE(con.isOpen());
}

// The generator turns nombre into the test name, so every nombre must be a unique identifier that
// gtest accepts.
INSTANTIATE_TEST_SUITE_P(OtroPuesto, BusyTest, ::testing::ValuesIn(kCasosOcupado),
                         [](const ::testing::TestParamInfo<CasoOcupado>& info) { return std::string(info.param.nombre); });

// Both texts for a read must avoid the words for writing and quote the file name.
TEST(BusyTextsTest, AReadIsNeverCalledAnUpdate)
{
    for (const QString& texto : {BusyRetry::QuestionText(QStringLiteral("/datos/Duzediv.mdb"), BusyRetry::Operation::Read),
                                 BusyRetry::ErrorText(QStringLiteral("/datos/Duzediv.mdb"), BusyRetry::Operation::Read)}) {
        EXPECT_FALSE(texto.contains(QStringLiteral("actualizar"), Qt::CaseInsensitive)) << texto.toStdString();
        EXPECT_FALSE(texto.contains(QStringLiteral("guardar"), Qt::CaseInsensitive)) << texto.toStdString();
        EXPECT_TRUE(texto.contains(QStringLiteral("'Duzediv.mdb'"))) << texto.toStdString();
    }
}

} // namespace
