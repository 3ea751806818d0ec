#include "BaseParroquia.h"

#include "platform/db/Transaction.h"
#include "stores/Escritura.h"
#include "stores/ObservadorCambios.h"
#include "support/TestEnvironment.h"

#include <QCoreApplication>

namespace {

class ObservadorCambiosTest : public BaseParroquia {
protected:
    ObservadorCambiosTest()
    {
        observador = std::make_unique<ObservadorCambios>(
            [this](const db::Connection& de, const QStringList& tablas) {
                return &de == &con && ObservadorCambios::ConsultaNombra(consulta, tablas);
            },
            [this] {
                ++recargas;
                filasLeidas << scalar(QStringLiteral("SELECT COUNT(*) FROM Tareas")).toInt64();
            });
        observador->Observar(con);
    }

    void Anunciar(const QString& tabla) { con.Changes().Announce({tabla}); }

    // A task written as its store writes it.
    void AnadirTarea()
    {
        Escritura escritura(con, {QStringLiteral("Tareas")});
        con.Exec(QStringLiteral("INSERT INTO Tareas (Nombre, Fecha) VALUES ('Misa', '20240315')"));
        escritura.Commit();
    }

    // What the screen read at each reload: the rows of the table.
    QList<qint64> filasLeidas;

    QString consulta = QStringLiteral("SELECT Nombre FROM Tareas ORDER BY Fecha");
    int recargas = 0;
    std::unique_ptr<ObservadorCambios> observador;
};

// Several changes in one turn of the event loop make one reload, after the
// turn; a change of a table the screen does not read makes none.
TEST_F(ObservadorCambiosTest, ChangesThatConcernTheScreenReloadItOnceAfterTheCommand)
{
    Anunciar(QStringLiteral("Tareas"));
    Anunciar(QStringLiteral("Padron"));
    Anunciar(QStringLiteral("TAREAS"));
    EXPECT_EQ(recargas, 0);
    EXPECT_TRUE(observador->Pendiente());
    QCoreApplication::processEvents();
    EXPECT_EQ(recargas, 1);

    Anunciar(QStringLiteral("Padron"));
    QCoreApplication::processEvents();
    EXPECT_EQ(recargas, 1);
}

// A reload the screen did for its own reasons, a change it showed itself,
// or the screen gone before the turn ends: no reload.
TEST_F(ObservadorCambiosTest, AScreenAlreadyCurrentOrGoneIsNotReloaded)
{
    Anunciar(QStringLiteral("Tareas"));
    observador->Hecho();
    {
        const ObservadorCambios::Silencio propio(*observador);
        Anunciar(QStringLiteral("Tareas"));
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(recargas, 0);

    Anunciar(QStringLiteral("Tareas"));
    observador.reset();
    QCoreApplication::processEvents();
    EXPECT_EQ(recargas, 0);
    Anunciar(QStringLiteral("Tareas"));
}

// A long command turns the event loop (its progress bar) with its
// transaction open: the reload an earlier commit made due waits for the
// transaction to end, so the screen never reads rows that are then rolled
// back; after the rollback it reads what the database holds. What the
// rolled-back transaction wrote makes no reload of its own; what a
// committed one wrote does, after the commit.
TEST_F(ObservadorCambiosTest, AReloadWaitsForTheOutermostTransactionToEnd)
{
    AnadirTarea();
    {
        db::Transaction segundoLibro(con);
        AnadirTarea();
        QCoreApplication::processEvents();
        EXPECT_EQ(recargas, 0);
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(filasLeidas, QList<qint64>{1});

    {
        db::Transaction deshecha(con);
        AnadirTarea();
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(filasLeidas, QList<qint64>{1});

    {
        db::Transaction confirmada(con);
        AnadirTarea();
        QCoreApplication::processEvents();
        confirmada.Commit();
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(filasLeidas, (QList<qint64>{1, 2}));
}

// A command that tells the user what it changed tells it over the screen as
// it now stands: the reload due is made before the message box, not after
// it closes. Inside a transaction it still waits: the rows may yet go.
TEST_F(ObservadorCambiosTest, AMessageAfterAChangeIsShownOverTheReloadedScreen)
{
    QList<int> recargasAlAvisar;
    const auto avisar = [&] {
        testsupport::scriptedUi().queueAnswer(ui::vbOK, [&] { recargasAlAvisar << recargas; });
        ui::MsgBox(QStringLiteral("Hecho."));
    };
    AnadirTarea();
    avisar();
    {
        db::Transaction abierta(con);
        AnadirTarea();
        avisar();
        abierta.Commit();
    }
    avisar();
    observador.reset();
    avisar();
    QCoreApplication::processEvents();
    EXPECT_EQ(recargasAlAvisar, (QList<int>{1, 1, 2, 2}));
    EXPECT_EQ(filasLeidas, (QList<qint64>{1, 2}));
}

// A screen that read for its own reasons inside a transaction showed rows
// a rollback took away: it is reloaded once the transaction is gone. One
// that read inside a transaction that committed shows what stands.
TEST_F(ObservadorCambiosTest, AScreenReadInsideARolledBackTransactionIsReloaded)
{
    {
        db::Transaction deshecha(con);
        con.Exec(QStringLiteral("INSERT INTO Tareas (Nombre, Fecha) VALUES ('Misa', '20240315')"));
        observador->Hecho();
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(filasLeidas, QList<qint64>{0});

    {
        db::Transaction confirmada(con);
        con.Exec(QStringLiteral("INSERT INTO Tareas (Nombre, Fecha) VALUES ('Misa', '20240315')"));
        observador->Hecho();
        confirmada.Commit();
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(recargas, 1);
}

TEST(ConsultaNombraTest, ATableCountsAsAWholeWordInAnyCase)
{
    const QString consulta = QStringLiteral("SELECT Padron.Nombre FROM [Padron_TipoPersona], padron WHERE x=1");
    const struct {
        const char* tabla;
        bool nombrada;
    } casos[] = {{"Padron", true}, {"PADRON_TIPOPERSONA", true}, {"Tipo", false}, {"Padron_Actividad", false},
                 {"Nombre", true}};
    for (const auto& caso : casos)
        EXPECT_EQ(ObservadorCambios::ConsultaNombra(consulta, {QString::fromUtf8(caso.tabla)}), caso.nombrada)
            << caso.tabla;
    EXPECT_FALSE(ObservadorCambios::ConsultaNombra(consulta, {}));
}

} // namespace
