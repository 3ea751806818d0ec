// A print whose own database, in the system's temporary folder, meets a full
// disk (as the database is made, or as the add-in fills it): one message
// saying that the print could not be prepared and which disk to free (never
// the data folder's, nor old backups), nothing printed, the main window
// enabled again and the print's working folder gone.

#include "FixtureImpresion.h"

#include "addin_doubles/RegistroMock.h"
#include "platform/ui/RunHandler.h"
#include "printing/ExpedientesMatrimonio.h"
#include "printing/ImpresionesPartidas.h"
#include "printing/cInformes.h"
#include "stores/TablasInforme.h"
#include "support/DiscoLleno.h"

#include <QCoreApplication>
#include <QDir>

using ::testing::_;

namespace {

QString TextoCarpetaTemporalLlena()
{
    return QStringLiteral("¡No se ha podido preparar la impresión porque no queda espacio en el disco de la carpeta "
                          "temporal '%1'! La aplicación prepara en esa carpeta los datos de cada impresión; no se ha "
                          "modificado ningún dato. Libere espacio en ese disco (borre los archivos que ya no "
                          "necesite) y vuelva a intentarlo.")
        .arg(QDir::toNativeSeparators(QDir::tempPath()));
}

// This process's print folders in the temporary folder.
QStringList CarpetasDeImpresion()
{
    return QDir::temp().entryList({QStringLiteral(".Impresion.tmp*.%1@*").arg(QCoreApplication::applicationPid())},
                                  QDir::Dirs | QDir::Hidden);
}

class ImpresionSinEspacioTest : public FixtureImpresion {
protected:
    // The add-in's fill of a marriage document, the disk full from its
    // first write on.
    void LlenarSinEspacio()
    {
        testsupport::LlenarDisco(m_den.conInformes);
        QList<QList<db::Value>> filas;
        for (int i = 1; i <= 2000; ++i)
            filas.append({db::Value(i)});
        TablasInforme(m_den.conInformes).Anadir(QStringLiteral("Documentos_Matrimonio"), {QStringLiteral("Orden")}, filas);
    }

    // The cash receipts' and the banns' own add-in object.
    dobles::RegistroMock<dobles::DobleGestPar<>> m_gestParPropio{[this](auto& m) {
        ON_CALL(m, Informe(addins::DocumentoParroquia::ExhortoAmonestaciones, addins::Sacramento::Matrimonio, _, _, _))
            .WillByDefault([this](auto&&...) { LlenarSinEspacio(); });
    }};
};

TEST_F(ImpresionSinEspacioTest, CadaImpresionDiceQueNoHayEspacioEnLaCarpetaTemporal)
{
    m_duzediv.RegistrarComoInformador();
    ON_CALL(m_gestPar, Informe(addins::DocumentoParroquia::Partida, addins::Sacramento::Matrimonio, _, _, _))
        .WillByDefault([this](auto&&...) { LlenarSinEspacio(); });
    ON_CALL(m_gestPar, InformeExpedienteFormato2).WillByDefault([this](auto&&...) { LlenarSinEspacio(); });
    Local({QStringLiteral("INSERT INTO Libro_Bautismo (IDLibroBautismo, Nombre, Nuevo) VALUES (57, 'Primero', True)"),
           QStringLiteral("INSERT INTO Libro_Matrimonio (IDLibroMatrimonio, Nombre, Nuevo) VALUES (57, 'Primero', True)"),
           QStringLiteral("INSERT INTO Matrimonio (IDMatrimonio, CodLibro) VALUES (7, 57)")});

    struct Caso {
        const char* impresion;
        // The disk is full from the making of the print's database on
        // (else from the add-in's first write).
        bool alHacerLaBase;
        std::function<void()> imprimir;
    };
    const Caso casos[] = {
        {"entry of a book (document sequence)", false,
         [this] { ImpresionesPartidas(Contexto()).ImprimirPartida(7, QStringLiteral("PartidasMatrimonio")); }},
        {"book (document sequence)", true,
         [this] { ImpresionesPartidas(Contexto()).ImprimirLibro(57, QStringLiteral("LibrosBautismo")); }},
        {"banns exhortation", false, [this] { cInformes(Contexto()).ImprimirExhortoAmonestacionesMatrimonio(7); }},
        {"marriage file", false,
         [this] {
             expedientes::ImprimirExpediente(Contexto(), expedientes::Documento::Formato2, QStringLiteral("41"),
                                             QStringLiteral("2"));
         }},
        {"cash receipts", true, [this] { cInformes(Contexto()).ImprimirRecibos({1}); }},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.impresion);
        testsupport::scriptedUi().reset();
        m_habilitar.clear();
        testsupport::scriptedUi().queueAnswer(ui::vbOK);
        {
            std::optional<testsupport::DiscoTemporalLleno> lleno;
            if (caso.alHacerLaBase)
                lleno.emplace();
            // As the main window runs a command.
            ui::RunHandler("mnuImprimir_Click", "frmPrincipal", "NorviaParvanta2000.vbp", caso.imprimir);
        }
        EXPECT_EQ(Mensajes(), QStringList{TextoCarpetaTemporalLlena()});
        EXPECT_TRUE(m_control.impresiones().isEmpty());
        EXPECT_TRUE(m_habilitada);
        EXPECT_FALSE(m_impresionEnCurso);
        EXPECT_EQ(CarpetasDeImpresion(), QStringList());
        EXPECT_EQ(FilasDocumentos(), 0);
    }
}

} // namespace
