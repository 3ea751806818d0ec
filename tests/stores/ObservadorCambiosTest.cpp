#include "BaseParroquia.h"

#include "stores/ObservadorCambios.h"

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
            [this] { ++recargas; });
        observador->Observar(con);
    }

    void Anunciar(const QString& tabla) { con.Changes().Announce({tabla}); }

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
