/*
 * Checks how marriage-file prints are chosen and run. expedientes::Elegir maps a document and an
 * application name to a template, a title and the name of the data form to ask for.
 * ImprimirExpediente then asks that form through the hook set with EstablecerMostrarDatosGP, has
 * the mocked add-in fill the work tables, and prints through the recording control. Afterwards it
 * empties the tables and the formula slots. The last two tests cover DatosGP's text rules and the
 * frmDatosGP window on their own.
 */
#include "FixtureImpresion.h"

#include "platform/pvapi/cCAplicacion.h"
#include "platform/pvapi/cCRegistry.h"
#include "printing/ExpedientesMatrimonio.h"
#include "printing/frmDatosGP.h"
#include "support/LimitesCajas.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using ::testing::_;
using ::testing::DoAll;
using ::testing::Eq;
using ::testing::Invoke;
using ::testing::SetArgReferee;
using ::testing::Return;
using expedientes::Documento;
using PVAPI::cCAplicacion;

namespace {

const QString kValdena = cCAplicacion::Texto(cCAplicacion::APP_PARVANTA_VALDENA);
const QString kCorbela = cCAplicacion::Texto(cCAplicacion::APP_PARVANTA_CORBELA);
// Any application other than the two named ones; the cases below show what is chosen for it.
const QString kOtra = QStringLiteral("2");

class ExpedientesTest : public FixtureImpresion {
protected:
    void SetUp() override
    {
        FixtureImpresion::SetUp();
        // Shared fill for the four add-in calls: one marriage row and one row in the "others"
        // table, so by default a file has a marriage to print. The variadic lambda accepts
        // whatever arguments each call passes.
        auto llenar = [this](auto&&...) {
            Informes({QStringLiteral("INSERT INTO Documentos_Matrimonio (Orden) VALUES (1)"),
                      QStringLiteral("INSERT INTO Documentos_Matrimonio_Otros (CodDocumentos_Matrimonio) VALUES (1)")});
        };
        ON_CALL(m_gestPar, InformeExpedienteFormato1).WillByDefault(Invoke(llenar));
        ON_CALL(m_gestPar, InformeExpedienteFormato2).WillByDefault(Invoke(llenar));
        ON_CALL(m_gestPar, InformeResumenMatrimonio).WillByDefault(Invoke(llenar));
        ON_CALL(m_gestPar, InformeResumenMatrimonio2).WillByDefault(Invoke(llenar));
        // Replaces showing the data window. It notes which form was asked for. Then it either
        // leaves the form unaccepted, which counts as a cancel, or types into boxes 0, 7 and 16
        // with stray spaces and double quotes and accepts, so the tests see the trimming and quote
        // handling. Every other box stays empty.
        EstablecerMostrarDatosGP([this](DatosGP& d) {
            m_pedidos << d.mstrDocumento;
            if (m_cancelar)
                return;
            d.txtDatos[0] = QStringLiteral("  San Pablo ");
            d.txtDatos[7] = QStringLiteral("Santa \"Ana\"");
            d.txtDatos[16] = QStringLiteral("Santuario de Guadalupe");
            d.Aceptar();
        });
    }
    // Clears the hook so that no later test calls a lambda bound to this destroyed fixture.
    void TearDown() override { EstablecerMostrarDatosGP({}); }

    // By default the key "41" is passed, which the add-in is expected to receive.
    void Imprimir(Documento d, const QString& aplicacion, const QString& clave = QStringLiteral("41"))
    {
        expedientes::ImprimirExpediente(Contexto(), d, clave, aplicacion);
    }

    QStringList m_pedidos;
    bool m_cancelar = false;
};

// One row of the choice table. aplicacion points at the namespace constants above, and datos is
// the form name that the print later asks for, such as EXPEDIENTE or ATESTADO.
struct CasoExpediente {
    Documento documento;
    const QString* aplicacion;
    const char* plantilla;
    const char* titulo;
    const char* datos;
};

TEST_F(ExpedientesTest, PlantillaTituloYDatosPorEdicion)
{
    const CasoExpediente casos[] = {
        {Documento::Formato1, &kValdena, "\\infGP_ExpedienteMatrimonioValdena.rpt", "Expediente matrimonial de Valdena", ""},
        {Documento::Formato1, &kCorbela, "\\infGP_ExpedienteMatrimonio.rpt", "Expediente matrimonial", "EXPEDIENTE"},
        {Documento::Formato1, &kOtra, "\\infGP_ExpedienteMatrimonioFormato1.rpt", "Expediente matrimonial (formato 1)", ""},
        {Documento::Formato2, &kValdena, "\\infGP_ExpedienteMatrimonioOtras.rpt", "Expediente matrimonial de otras diócesis", ""},
        {Documento::Formato2, &kCorbela, "\\infGP_ExpedienteMatrimonioFormato2.rpt", "Expediente matrimonial (formato 2)", ""},
        {Documento::Formato3, &kValdena, "\\infGP_ExpedienteMatrimonioFormato3.rpt", "Expediente matrimonial (formato 3)", ""},
        {Documento::Resumen1, &kCorbela, "\\infGP_Atestado.rpt", "Atestado para otras Diócesis", "ATESTADO"},
        {Documento::Resumen1, &kValdena, "\\infGP_Allegato_V_1.rpt", "Resumen matrimonial (Allegato V) página 1", ""},
        {Documento::Resumen2, &kCorbela, "\\infGP_allegato_V_2.rpt", "Resumen matrimonial (Allegato V) página 2", ""},
    };
    for (const CasoExpediente& c : casos) {
        const expedientes::Eleccion e = expedientes::Elegir(c.documento, *c.aplicacion);
        // Titles are compared as UTF-8 because some carry accents; template and form names are
        // compared as Latin-1. The templates here keep their leading backslash.
        EXPECT_EQ(e.plantilla, QString::fromLatin1(c.plantilla));
        EXPECT_EQ(e.titulo, QString::fromUtf8(c.titulo));
        EXPECT_EQ(e.datos, QString::fromLatin1(c.datos));
    }
}

TEST_F(ExpedientesTest, ExpedienteConDatosExtraComoFormulasQueLuegoSeBorran)
{
    // With Corbela, Formato1 asks the EXPEDIENTE form before the add-in is called with key "41";
    // the default fill supplies the marriage row.
    EXPECT_CALL(m_gestPar, InformeExpedienteFormato1(Eq(QStringLiteral("41"))));
    // The default margins of 20 and 25 print as 1134 and 1418. The figures match 56.7 per
    // millimetre, rounded: 25 × 56.7 = 1417.5 → 1418.
    GuardarMargen(PVAPI::cCRegistry::DOCUMENTOS_PREDET_MARGEN_SUP(), QStringLiteral("20"));
    GuardarMargen(PVAPI::cCRegistry::DOCUMENTOS_PREDET_MARGEN_IZQ(), QStringLiteral("25"));
    // A formula already in slot 25 before the print.
    m_control.setFormulas(25, QStringLiteral("Vieja=1"));
    Imprimir(Documento::Formato1, kCorbela);
    EXPECT_EQ(m_pedidos, QStringList({QStringLiteral("EXPEDIENTE")}));
    const dobles::ImpresionGrabada& p = m_control.ultima();
    // The printed path uses a forward slash, although the name Elegir gives starts with a
    // backslash.
    EXPECT_TRUE(p.plantilla.endsWith(QStringLiteral("/infGP_ExpedienteMatrimonio.rpt")));
    EXPECT_EQ(p.margenSuperior, 1134);
    EXPECT_EQ(p.margenIzquierdo, 1418);
    // An empty box reaches its formula as "---". Box 7's double quotes become doubled single
    // quotes, and box 0's outer spaces are trimmed.
    EXPECT_EQ(p.formulas.value(1), QStringLiteral("EXT - Novia - Cursillo Premat.= \"---\""));
    EXPECT_EQ(p.formulas.value(2), QStringLiteral("EXT - Novia - Feligresa De= \"Santa ''Ana''\""));
    EXPECT_EQ(p.formulas.value(9), QStringLiteral("EXT - Novio - Feligres De= \"San Pablo\""));
    EXPECT_EQ(p.formulas.value(17), QStringLiteral("EXT - Testigo2 - Religion= \"---\""));
    // The church of the wedding as typed: the file prints it after "Lugar:".
    EXPECT_EQ(p.formulas.value(15), QStringLiteral("EXT - Parroquia matrimonio= \"Santuario de Guadalupe\""));
    // The snapshot taken at print time still holds the add-in's row, while FilasDocumentos below
    // shows the table emptied afterwards.
    EXPECT_EQ(p.filas(QStringLiteral("Documentos_Matrimonio")).size(), 1);
    // Entries 1 to 30 are cleared after the file, even others' entries.
    EXPECT_TRUE(m_control.FormulasEnUso().isEmpty());
    EXPECT_EQ(FilasDocumentos(), 0);
}

TEST_F(ExpedientesTest, CancelarLosDatosNoLlamaAlComplemento)
{
    // A cancel in the data form must stop the print before the add-in is called and before
    // anything is printed.
    m_cancelar = true;
    EXPECT_CALL(m_gestPar, InformeResumenMatrimonio).Times(0);
    Imprimir(Documento::Resumen1, kCorbela);
    EXPECT_EQ(m_pedidos, QStringList({QStringLiteral("ATESTADO")}));
    EXPECT_TRUE(m_control.impresiones().isEmpty());
}

TEST_F(ExpedientesTest, FormatoTresConSusMarcas)
{
    // The add-in's three bool out-arguments (1 to 3) become formulas 0 to 2 as 0 or 1. For
    // example, false, true, false gives TramitaParroquia=0, EnviaCuria=1 and EnviaCuriaAntes=0.
    // The second call leaves them as the caller passed them.
    EXPECT_CALL(m_gestPar, InformeExpedienteFormato3)
        .WillOnce(DoAll(SetArgReferee<1>(false), SetArgReferee<2>(true), SetArgReferee<3>(false),
                        Invoke([this](auto&&...) {
                            Informes({QStringLiteral("INSERT INTO Documentos_Matrimonio (Orden) VALUES (1)")});
                        })))
        .WillOnce(Invoke([this](auto&&...) {
            Informes({QStringLiteral("INSERT INTO Documentos_Matrimonio (Orden) VALUES (1)")});
        }));
    // Formato3 has no default fill, so each expected call inserts the marriage row itself.
    Imprimir(Documento::Formato3, kOtra);
    const dobles::ImpresionGrabada& p = m_control.ultima();
    EXPECT_EQ(p.formulas.value(0), QStringLiteral("TramitaParroquia=0"));
    EXPECT_EQ(p.formulas.value(1), QStringLiteral("EnviaCuria=1"));
    EXPECT_EQ(p.formulas.value(2), QStringLiteral("EnviaCuriaAntes=0"));
    EXPECT_TRUE(m_control.FormulasEnUso().isEmpty());
    // All three false: nothing printed, and the add-in's rows do not stay.
    Imprimir(Documento::Formato3, kOtra);
    EXPECT_EQ(m_control.impresiones().size(), 1);
    EXPECT_EQ(FilasDocumentos(), 0);
}

// The add-in copies nothing when its signer is cancelled: nothing prints
// and the formulas set for the file do not stay.
TEST_F(ExpedientesTest, SinMatrimonioCopiadoNoSeImprimeNada)
{
    EXPECT_CALL(m_gestPar, InformeExpedienteFormato1).WillOnce(Return());
    Imprimir(Documento::Formato1, kOtra);
    EXPECT_TRUE(m_control.impresiones().isEmpty());
    EXPECT_TRUE(m_control.FormulasEnUso().isEmpty());
    EXPECT_EQ(FilasDocumentos(), 0);
}

TEST_F(ExpedientesTest, ErrorDelMotorYClaveVacia)
{
    // An empty key prints nothing.
    Imprimir(Documento::Resumen2, kOtra, QString());
    EXPECT_TRUE(m_control.impresiones().isEmpty());
    // The next print fails in the engine with number 20502. The queued OK answers the single error
    // message; afterwards the control's error number is 0 again and the work tables are empty.
    m_control.fallarProximaImpresion(20502, QStringLiteral("No existe"));
    testsupport::scriptedUi().queueAnswer(ui::vbOK);
    Imprimir(Documento::Resumen2, kOtra);
    EXPECT_EQ(m_control.LastErrorNumber(), 0);
    EXPECT_EQ(Mensajes().size(), 1);
    EXPECT_EQ(FilasDocumentos(), 0);
}

TEST(DatosGP, ComillasEspaciosYCajasEnBlanco)
{
    QString texto = QStringLiteral("abcd");
    int posicion = 2;
    // Typing a double quote at cursor 2 of "abcd" inserts two single quotes there and moves the
    // cursor past them, to 4.
    DatosGP::TeclearComilla(texto, posicion);
    EXPECT_EQ(texto, QStringLiteral("ab''cd"));
    EXPECT_EQ(posicion, 4);

    DatosGP d;
    // Aceptar turns an all-blank box into "---" and trims only the ends of the other boxes,
    // keeping the double space inside "San  Juan".
    d.txtDatos[3] = QStringLiteral("   ");
    d.txtDatos[4] = QStringLiteral("  San  Juan ");
    d.Aceptar();
    EXPECT_FALSE(d.mblnCancelar);
    EXPECT_EQ(d.txtDatos[3], QStringLiteral("---"));
    EXPECT_EQ(d.txtDatos[4], QStringLiteral("San  Juan"));
    // Box 7 shows on the ATESTADO form and box 8 does not; the lowercase name shows box 8, so the
    // name is matched case by case.
    EXPECT_TRUE(DatosGP::Visible(QStringLiteral("ATESTADO"), 7));
    EXPECT_FALSE(DatosGP::Visible(QStringLiteral("ATESTADO"), 8));
    EXPECT_TRUE(DatosGP::Visible(QStringLiteral("atestado"), 8));
}

TEST(frmDatosGP, AceptarCompletaYQuitaComillasPegadas)
{
    // The window takes the form name. On ATESTADO, box 1 and frame 2 are hidden, boxes have their
    // own length limits (50 for box 0, 15 for box 6), and ProblemasDeCajas reports nothing.
    frmDatosGP f(QStringLiteral("ATESTADO"));
    EXPECT_FALSE(f.txtDatos[1]->isVisibleTo(&f));
    EXPECT_TRUE(f.txtDatos[0]->isVisibleTo(&f));
    EXPECT_FALSE(f.fraDatos[2]->isVisibleTo(&f));
    EXPECT_EQ(f.txtDatos[0]->maxLength(), 50);
    EXPECT_EQ(f.txtDatos[6]->maxLength(), 15);
    EXPECT_EQ(testsupport::ProblemasDeCajas(f), QStringList{});
    // Pasted text keeps its quotes until the box is left or Enter accepts.
    f.txtDatos[0]->setText(QStringLiteral(" \"El Pilar\" "));
    // A double quote typed with Shift becomes two single quotes straight away, so box 7 ends as
    // "''x".
    QTest::keyClick(f.txtDatos[7], Qt::Key_QuoteDbl, Qt::ShiftModifier);
    QTest::keyClicks(f.txtDatos[7], QStringLiteral("x"));
    // Accepting trims the pasted text, swaps its double quotes and fills the empty box 16 with
    // "---".
    f.cmdAceptar->click();
    EXPECT_FALSE(f.datos.mblnCancelar);
    EXPECT_EQ(f.datos.txtDatos[0], QStringLiteral("''El Pilar''"));
    EXPECT_EQ(f.datos.txtDatos[7], QStringLiteral("''x"));
    EXPECT_EQ(f.datos.txtDatos[16], QStringLiteral("---"));

    // Cancel sets mblnCancelar and leaves the box text as typed, including its blank spaces.
    frmDatosGP g(QStringLiteral("EXPEDIENTE"));
    g.txtDatos[1]->setText(QStringLiteral("  "));
    g.cmdCancelar->click();
    EXPECT_TRUE(g.datos.mblnCancelar);
    EXPECT_EQ(g.txtDatos[1]->text(), QStringLiteral("  "));
}

} // namespace
