// Merging one town into another: every reference in every table that has
// one moves, the town goes, all in one transaction; the command asks, says
// what it did, and refuses a town chosen twice or gone meanwhile.

#include "EntornoMantenimiento.h"

#include "stores/MunicipioStore.h"
#include "platform/locks/LockSession.h"
#include "support/ErrorNumber.h"
#include "support/TempDatabase.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace {

using testsupport::scriptedUi;

class FusionMunicipiosTest : public testsupport::TempDatabaseTest {
protected:
    FusionMunicipiosTest()
    {
        // COUNTER keys follow insertion order, so towns are 1 Villalba, 2 Villalba de Duero, 3
        // Aranda; Padron refers to 1, 2, 1 and Institucion to 1, 3, while Sin has no town column
        // and must be left out of the merge.
        exec({"CREATE TABLE Provincia (IDProvincia COUNTER PRIMARY KEY, Nombre NVARCHAR(50))",
              "CREATE TABLE Municipio (IDMunicipio COUNTER PRIMARY KEY, Nombre NVARCHAR(50), CodProvincia INT)",
              "CREATE TABLE Padron (IDPadron COUNTER PRIMARY KEY, Nombre NVARCHAR(40), CodMunicipio INT)",
              "CREATE TABLE Institucion (IDInstitucion COUNTER PRIMARY KEY, CodMunicipio INT)",
              "CREATE TABLE Sin (IDSin COUNTER PRIMARY KEY, Nombre NVARCHAR(40))",
              "INSERT INTO Provincia (Nombre) VALUES ('Burgos')",
              "INSERT INTO Municipio (Nombre, CodProvincia) VALUES ('Villalba', 1)",
              "INSERT INTO Municipio (Nombre, CodProvincia) VALUES ('Villalba de Duero', 1)",
              "INSERT INTO Municipio (Nombre, CodProvincia) VALUES ('Aranda', 1)",
              "INSERT INTO Padron (Nombre, CodMunicipio) VALUES ('Ana', 1)",
              "INSERT INTO Padron (Nombre, CodMunicipio) VALUES ('Luis', 2)",
              "INSERT INTO Padron (Nombre, CodMunicipio) VALUES ('Eva', 1)",
              "INSERT INTO Institucion (CodMunicipio) VALUES (1)",
              "INSERT INTO Institucion (CodMunicipio) VALUES (3)"});
    }

    ~FusionMunicipiosTest() override { PVAPI::LockSession::CloseAll(); }

    // Padron's three references, then Institucion's two; before any merge this gives 1, 2, 1, 1,
    // 3.
    QStringList Referencias()
    {
        return column(QStringLiteral("SELECT CodMunicipio FROM Padron ORDER BY IDPadron"))
               + column(QStringLiteral("SELECT CodMunicipio FROM Institucion ORDER BY IDInstitucion"));
    }

    // Runs the command as the menu does, the town dialog answering `origen` and `destino`; its
    // messages go to the scripted UI, so each answer must be queued before the call.
    void Cambiar(qint32 origen, qint32 destino)
    {
        PVAPI::cDuzediv servicio;
        OpcionesMantenimiento opciones;
        auto dialogos = std::make_shared<DialogosRespondidos>();
        dialogos->municipios = IDialogosMantenimiento::EleccionMunicipios{origen, destino};
        opciones.dialogos = dialogos;
        cMantenimientoBD(servicio, opciones).CambiarMunicipios(con);
    }
};

TEST_F(FusionMunicipiosTest, TodasLasReferenciasPasanAlOtroYElMunicipioSeVa)
{
    QStringList avisos;
    // Table names are sorted before joining, so the check does not depend on the order in a
    // notice; a single entry is expected for the whole merge.
    const auto oyente = con.Changes().Subscribe([&avisos](const QStringList& tablas) {
        QStringList ordenadas = tablas;
        ordenadas.sort();
        avisos << ordenadas.join(QLatin1Char(','));
    });
    MunicipioStore municipios(con);
    EXPECT_EQ(municipios.TablasConMunicipio(), (QStringList{QStringLiteral("Institucion"), QStringLiteral("Padron")}));
    // Merging 1 into 2 moves Padron rows 1 and 3 and Institucion row 1: three records, giving 2,
    // 2, 2, 2, 3.
    EXPECT_EQ(municipios.Fusionar(1, 2), 3);
    EXPECT_EQ(Referencias(), (QStringList{"2", "2", "2", "2", "3"}));
    EXPECT_EQ(column(QStringLiteral("SELECT IDMunicipio FROM Municipio ORDER BY IDMunicipio")), (QStringList{"2", "3"}));
    EXPECT_EQ(avisos, QStringList{QStringLiteral("Institucion,Municipio,Padron")});
    // Towns as the user chooses them, by name.
    EXPECT_EQ(municipios.NombreConProvincia(3), QStringLiteral("Aranda (Burgos)"));
    // The removed town has no name any more.
    EXPECT_EQ(municipios.NombreConProvincia(1), std::nullopt);
    EXPECT_EQ(municipios.Lista().size(), 2);
    EXPECT_EQ(municipios.Lista().first().texto, QStringLiteral("Aranda (Burgos)"));
}

TEST_F(FusionMunicipiosTest, UnMunicipioQueFaltaOElMismoNoCambianNada)
{
    // Destination missing, origin missing, and the same town twice: each must fail with
    // ErrInvalidCall and leave all five references and the three towns as they were.
    for (const auto& [origen, destino] : {std::pair{1, 9}, std::pair{9, 1}, std::pair{2, 2}}) {
        EXPECT_EQ(testsupport::ErrorNumberOf([&] { MunicipioStore(con).Fusionar(origen, destino); }), vb::ErrInvalidCall);
        EXPECT_EQ(Referencias(), (QStringList{"1", "2", "1", "1", "3"}));
        EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM Municipio")).toInt64(), 3);
    }
}

TEST_F(FusionMunicipiosTest, LaOrdenPreguntaYDiceLoQueHizo)
{
    // Yes to the question, OK to the report; exactly these two messages are expected.
    scriptedUi().queueAnswers({ui::vbYes, ui::vbOK});
    Cambiar(1, 3);
    const QList<testsupport::ScriptedUi::Record> mensajes = scriptedUi().messages();
    ASSERT_EQ(mensajes.size(), 2);
    EXPECT_EQ(mensajes.at(0).text, QStringLiteral("¿Desea sustituir el municipio 'Villalba (Burgos)' por 'Aranda "
                                                  "(Burgos)' en todos los datos?\n\nEl municipio 'Villalba (Burgos)' "
                                                  "se eliminará."));
    EXPECT_EQ(mensajes.at(1).text, QStringLiteral("Se ha sustituido el municipio 'Villalba (Burgos)' por 'Aranda "
                                                  "(Burgos)' en 3 registros y se ha eliminado 'Villalba (Burgos)'."));
    // Merging 1 into 3 changes Padron 1 and 3 and Institucion 1, the three records the report
    // counts.
    EXPECT_EQ(Referencias(), (QStringList{"3", "2", "3", "3", "3"}));
}

TEST_F(FusionMunicipiosTest, RespuestasQueNoCambianNada)
{
    struct Caso {
        qint32 origen;
        qint32 destino;
        std::vector<int> respuestas;
        const char* ultimo;
    };
    // Same town: only the warning's OK is needed; a No at the question stops before any change;
    // town 7 does not exist.
    const Caso casos[] = {
        {1, 1, {ui::vbOK}, "¡Debe elegir dos municipios distintos!"},
        {1, 2, {ui::vbNo}, "¿Desea sustituir"},
        {1, 7, {ui::vbOK}, "¡Uno de los municipios elegidos ya no existe!"},
    };
    for (const Caso& caso : casos) {
        // Reset so that no answer left over from the previous case is used and `lastMessage`
        // belongs to this case.
        scriptedUi().reset();
        for (int r : caso.respuestas)
            scriptedUi().queueAnswer(r);
        Cambiar(caso.origen, caso.destino);
        EXPECT_TRUE(scriptedUi().lastMessage().text.startsWith(QString::fromUtf8(caso.ultimo)));
        EXPECT_EQ(Referencias(), (QStringList{"1", "2", "1", "1", "3"}));
    }
}

} // namespace
