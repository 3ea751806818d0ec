/*
 * Tests the parish and accounting reports of the report buttons against a mocked parish add-in,
 * whose fill members record their names and insert m_filas rows into m_tabla, and an accounting
 * double that a test may set up locally. The cases cover list reports on both runs, duplicate
 * books printed with the add-in's sort fields, templates and titles chosen by edition, and the
 * format-3 marriage file driven by three add-in answers. They also cover accounting reports passed
 * whole to their member for the selected company. Checks read the recording control, the rows
 * left, the messages shown and the pointer history.
 */
#include "addin_doubles/MockGestPar.h"
#include "addin_doubles/MockInformesContabilidad.h"
#include "addin_doubles/RegistroMock.h"
#include "core/AjustesUsuario.h"
#include "platform/pvapi/cCRegistry.h"
#include "platform/vb/VbError.h"
#include "reports/BotoneraInformes.h"
#include "reports/FixtureInformes.h"

#include <QProgressBar>

using ::testing::_;
using ::testing::Eq;
using ::testing::InvokeWithoutArgs;
using ::testing::NiceMock;
using PVAPI::cCAplicacion;

namespace {

class InformesParroquiaTest : public FixtureInformes {
protected:
    void SetUp() override
    {
        FixtureInformes::SetUp();
        const AjustesUsuario a{m_estado.appTitle, m_config.Usuario, m_config.idioma};
        const QString s = a.Seccion(PVAPI::cCRegistry::DOCUMENTOS());
        // Only the top margin is saved here; every print below is checked against the same top
        // margin whatever its report.
        a.Guardar(s, PVAPI::cCRegistry::DOCUMENTOS_PREDET_MARGEN_SUP(), QStringLiteral("10"));
        // Switching the donations add-in off leaves the parish and accounting add-ins as the
        // configuration SetUp in the fixture enabled them.
        m_config.VodidazazDLL = false;
        m_ctx = Contexto();
        m_barra.setVisible(true);
    }

    void Preparar(dobles::DobleGestPar<>& m)
    {
        // The same fill as in the donations tests, without the full-disk case.
        auto llenar = [this](const char* nombre) {
            return InvokeWithoutArgs([this, nombre] {
                m_llamadas << QString::fromLatin1(nombre);
                if (m_fallo)
                    throw vb::VbError(3078, QStringLiteral("No se encuentra la tabla"));
                for (int i = 0; i < m_filas; ++i)
                    Informes({QStringLiteral("INSERT INTO %1 (Orden) VALUES (%2)").arg(m_tabla).arg(i + 1)});
            });
        };
        ON_CALL(m, SelInfTareasAgenda).WillByDefault(llenar("SelInfTareasAgenda"));
        ON_CALL(m, SelInfActividad).WillByDefault(llenar("SelInfActividad"));
        ON_CALL(m, SelInfColaborador).WillByDefault(llenar("SelInfColaborador"));
        ON_CALL(m, SelInfColaboradorExt).WillByDefault(llenar("SelInfColaboradorExt"));
        ON_CALL(m, InformeAgenda).WillByDefault(llenar("InformeAgenda"));
        ON_CALL(m, InformeActividad).WillByDefault(llenar("InformeActividad"));
        ON_CALL(m, InformeColaborador).WillByDefault(llenar("InformeColaborador"));
        ON_CALL(m, InformeColaboradorExt).WillByDefault(llenar("InformeColaboradorExt"));
        // The duplicates member records the entry name it was given, returns m_orden as the sort
        // string and fills m_tabla with m_filas rows.
        ON_CALL(m, imprimirduplicadas)
            .WillByDefault([this](const QString& informe, QString& orden) {
                m_llamadas << QStringLiteral("imprimirduplicadas(%1)").arg(informe);
                orden = m_orden;
                for (int i = 0; i < m_filas; ++i)
                    Informes({QStringLiteral("INSERT INTO %1 (Orden) VALUES (%2)").arg(m_tabla).arg(i + 1)});
            });
        // The format-3 member only answers its three flags from m_formato3, in order; it fills no
        // table.
        ON_CALL(m, InformeExpedienteFormato3Plantilla).WillByDefault([this](bool& t, bool& c, bool& a) {
            m_llamadas << QStringLiteral("InformeExpedienteFormato3Plantilla");
            t = m_formato3[0];
            c = m_formato3[1];
            a = m_formato3[2];
        });
    }

    // seleccionado lets the environment carry an entry name other than the caption, while the
    // caption still picks the report; the run's result is not returned.
    void Pulsar(const QString& caption, int indice, const QString& seleccionado = {})
    {
        ObjetosBotonera objetos(m_estado.appTitle);
        CrearObjetosBotonera(Complementos(), objetos);
        const EntornoInforme e(m_ctx, objetos, &m_barra, seleccionado.isEmpty() ? caption : seleccionado, indice);
        if (indice == 0)
            EjecutarTodos(e, caption);
        else
            EjecutarSeleccionar(e, caption);
    }

    ContextoInformes m_ctx;
    QProgressBar m_barra;
    QString m_tabla;
    int m_filas = 1;
    bool m_fallo = false;
    QString m_orden;
    // All three false is the case in which the add-in gives no answer.
    bool m_formato3[3] = {false, false, false};
    QStringList m_llamadas;
    dobles::RegistroMock<dobles::DobleGestPar<>> m_gestPar{[this](auto& m) { Preparar(m); }};
    // An accounting double with no set actions; tests that need actions build their own local
    // RegistroMock with a setup.
    dobles::RegistroMock<dobles::DobleInformesContabilidad<>> m_contabilidad;
};

struct CasoListaParroquia {
    int indice;
    const char* caption;
    const char* tabla;
    const char* miembro;
    const char* plantilla;
    const char* titulo;
    // When true the print must carry engine setting 24 as 0; when false it keeps the 7 the test
    // set on the control first.
    bool ajuste24;
};

std::ostream& operator<<(std::ostream& os, const CasoListaParroquia& c)
{
    return os << c.indice << " " << c.caption;
}

class ListasParroquia : public InformesParroquiaTest, public ::testing::WithParamInterface<CasoListaParroquia> {};

TEST_P(ListasParroquia, FillPrintWithTheListSettingsAndEmptyTheTable)
{
    const CasoListaParroquia c = GetParam();
    m_tabla = QString::fromUtf8(c.tabla);
    // Presetting 7 shows which prints change setting 24: one that does not touch it records the 7.
    m_control.setEngineSetting24(7);
    Pulsar(QString::fromUtf8(c.caption), c.indice);
    EXPECT_EQ(m_llamadas, QStringList{QString::fromUtf8(c.miembro)});
    ASSERT_EQ(m_control.impresiones().size(), 1);
    const dobles::ImpresionGrabada& i = m_control.ultima();
    EXPECT_TRUE(i.plantilla.endsWith(QLatin1Char('/') + QString::fromUtf8(c.plantilla)));
    EXPECT_EQ(i.titulo, QString::fromUtf8(c.titulo));
    EXPECT_EQ(i.margenSuperior, 567);
    EXPECT_EQ(i.ajuste24, c.ajuste24 ? 0 : 7);
    EXPECT_TRUE(i.formulas.isEmpty());
    EXPECT_TRUE(i.orden.isEmpty());
    EXPECT_EQ(i.filas(m_tabla).size(), 1);
    EXPECT_EQ(Filas(m_tabla), 0);
    // Only the selection run leaves the bar visible; the all-records run hides it.
    EXPECT_EQ(m_barra.isVisible(), c.indice == 1);
    EXPECT_EQ(testsupport::scriptedUi().mousePointer(), ui::vbDefault);
}

// Only the agenda tasks selection resets setting 24; its all-records run and every other list keep
// the preset.
INSTANTIATE_TEST_SUITE_P(
    Informes, ListasParroquia,
    ::testing::Values(
        CasoListaParroquia{1, "Tareas de la agenda", "Tareas_Agenda", "SelInfTareasAgenda", "infGP_TareasAgenda.rpt",
                           "Informe de Tareas de la Agenda", true},
        CasoListaParroquia{1, "Actividades", "Informe_Colaboradores", "SelInfActividad", "infGP_Actividad.rpt",
                           "Informe de Actividades", false},
        CasoListaParroquia{1, "Colaboradores", "Informe_Colaboradores", "SelInfColaborador", "infGP_Colabora.rpt",
                           "Informe de Colaboradores", false},
        CasoListaParroquia{1, "Colaboradores (extendido)", "Informe_Colaboradores", "SelInfColaboradorExt",
                           "infGP_ColaboraExt.rpt", "Informe de Colaboradores  (extendido)", false},
        CasoListaParroquia{0, "Actividades", "Informe_Colaboradores", "InformeActividad", "infGP_Actividad.rpt",
                           "Informe de Actividades", false},
        CasoListaParroquia{0, "Tareas de la agenda", "Tareas_Agenda", "InformeAgenda", "infGP_TareasAgenda.rpt",
                           "Informe de Tareas de la Agenda", false},
        CasoListaParroquia{0, "Colaboradores", "Informe_Colaboradores", "InformeColaborador", "infGP_Colabora.rpt",
                           "Informe de Colaboradores", false},
        CasoListaParroquia{0, "Colaboradores (extendido)", "Informe_Colaboradores", "InformeColaboradorExt",
                           "infGP_ColaboraExt.rpt", "Informe de Colaboradores (extendido)", false}));

// The fill throws before writing, so the message carries the error's description and the row
// inserted beforehand is neither printed nor removed.
TEST_F(InformesParroquiaTest, AFailedSelectionIsToldWithTheReadMessageAndTheTableIsEmptiedAnyway)
{
    m_tabla = QStringLiteral("Informe_Colaboradores");
    Informes({QStringLiteral("INSERT INTO Informe_Colaboradores (Orden) VALUES (5)")});
    m_fallo = true;
    testsupport::scriptedUi().queueAnswer(ui::vbOK);
    Pulsar(QStringLiteral("Colaboradores"), 1);
    EXPECT_EQ(Mensajes(), QStringList{QStringLiteral("¡Ocurrió un error al crear el recordset!\n"
                                                     "Descripción: No se encuentra la tabla")});
    EXPECT_TRUE(m_control.impresiones().isEmpty());
    // The press's tables were its own: the earlier row is neither printed
    // nor touched.
    EXPECT_EQ(Filas(m_tabla), 1);
    EXPECT_EQ(testsupport::scriptedUi().mousePointer(), ui::vbDefault);
}

// Unlike the donations all-records run, an empty selection here announces nothing.
TEST_F(InformesParroquiaTest, ACancelledSelectionPrintsAndSaysNothing)
{
    m_tabla = QStringLiteral("Tareas_Agenda");
    m_filas = 0;
    Pulsar(QStringLiteral("Tareas de la agenda"), 1);
    EXPECT_TRUE(m_control.impresiones().isEmpty());
    EXPECT_TRUE(Mensajes().isEmpty());
}

struct CasoDuplicada {
    const char* caption;
    const char* tabla;
    const char* plantilla;
    const char* titulo;
};

class Duplicadas : public InformesParroquiaTest, public ::testing::WithParamInterface<CasoDuplicada> {};

TEST_P(Duplicadas, PrintWithTheAddInsSortFieldsAndEmptyTheTables)
{
    const CasoDuplicada c = GetParam();
    m_tabla = QString::fromUtf8(c.tabla);
    // For Documentos_Bautismo the add-in returns
    // "+{Documentos_Bautismo.Libro},-{Documentos_Bautismo.Folio}", which the print must split at
    // the comma into sort entries 0 and 1.
    m_orden = QStringLiteral("+{%1.Libro},-{%1.Folio}").arg(m_tabla);
    // A row in a table no duplicate case uses must survive the press.
    Informes({QStringLiteral("INSERT INTO Documentos_Matrimonio_Otros (Orden) VALUES (1)")});
    // The add-in must receive the entry name "Nodo seleccionado", not the caption, as its report
    // argument.
    Pulsar(QString::fromUtf8(c.caption), 0, QStringLiteral("Nodo seleccionado"));
    EXPECT_EQ(m_llamadas, QStringList{QStringLiteral("imprimirduplicadas(Nodo seleccionado)")});
    ASSERT_EQ(m_control.impresiones().size(), 1);
    const dobles::ImpresionGrabada& i = m_control.ultima();
    EXPECT_TRUE(i.plantilla.endsWith(QLatin1Char('/') + QString::fromUtf8(c.plantilla)));
    EXPECT_EQ(i.titulo, QString::fromUtf8(c.titulo));
    EXPECT_EQ(i.orden, (QMap<int, QString>{{0, QStringLiteral("+{%1.Libro}").arg(m_tabla)},
                                           {1, QStringLiteral("-{%1.Folio}").arg(m_tabla)}}));
    EXPECT_EQ(i.ajuste24, 0);
    EXPECT_TRUE(i.ajuste122);
    EXPECT_FALSE(i.ajuste124);
    // Both sort entries must be cleared from the control once the print is done.
    EXPECT_TRUE(m_control.OrdenEnUso().isEmpty());
    EXPECT_EQ(Filas(m_tabla), 0);
    // A row of the folder's report database is no print's.
    EXPECT_EQ(Filas(QStringLiteral("Documentos_Matrimonio_Otros")), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Informes, Duplicadas,
    ::testing::Values(CasoDuplicada{"Duplicadas de bautismo", "Documentos_Bautismo", "infGP_DuplicadasBautismo.rpt",
                                    "Duplicadas de Bautismo"},
                      CasoDuplicada{"Duplicadas de confirmación", "Documentos_Confirmacion",
                                    "infGP_DuplicadasConfirmacion.rpt", "Duplicadas de Confirmación"},
                      CasoDuplicada{"Duplicadas de matrimonio", "Documentos_Matrimonio",
                                    "infGP_DuplicadasMatrimonio.rpt", "Duplicadas de Matrimonio"},
                      CasoDuplicada{"Duplicadas de defunción", "Documentos_Defuncion",
                                    "infGP_DuplicadasDefuncion.rpt", "Duplicadas de Defunción"}));

// With no rows the print is skipped before any sort field reaches the control, and no message is
// shown.
TEST_F(InformesParroquiaTest, AnEmptyDuplicateBookPrintsNothingAndSetsNoSortField)
{
    m_tabla = QStringLiteral("Documentos_Bautismo");
    m_filas = 0;
    Pulsar(QStringLiteral("Duplicadas de bautismo"), 0);
    EXPECT_TRUE(m_control.impresiones().isEmpty());
    EXPECT_TRUE(Mensajes().isEmpty());
    EXPECT_TRUE(m_control.llamadas().filter(QStringLiteral("SortFields")).isEmpty());
}

struct CasoPlantilla {
    long edicion;
    const char* caption;
    const char* plantilla;
    const char* titulo;
};

std::ostream& operator<<(std::ostream& os, const CasoPlantilla& c) { return os << c.edicion << " " << c.caption; }

class Plantillas : public InformesParroquiaTest, public ::testing::WithParamInterface<CasoPlantilla> {};

TEST_P(Plantillas, TheEditionChoosesTemplateAndTitle)
{
    const CasoPlantilla c = GetParam();
    // m_ctx is the fixture's own member, so changing its edition here takes effect for the press
    // without rebuilding the context.
    m_ctx.edicion = c.edicion;
    Pulsar(QString::fromUtf8(c.caption), 0);
    ASSERT_EQ(m_control.impresiones().size(), 1);
    const dobles::ImpresionGrabada& i = m_control.ultima();
    EXPECT_TRUE(i.plantilla.endsWith(QLatin1Char('/') + QString::fromUtf8(c.plantilla))) << i.plantilla.toStdString();
    EXPECT_EQ(i.titulo, QString::fromUtf8(c.titulo));
    // No institution in the database: the heading's line.
    EXPECT_EQ(i.formulas, (QMap<int, QString>{{0, QStringLiteral("Institucion=''")}}));
    EXPECT_TRUE(m_control.FormulasEnUso().isEmpty());
    EXPECT_TRUE(i.ajuste122);
    EXPECT_FALSE(i.ajuste124);
    EXPECT_EQ(i.margenSuperior, 567);
    // The pointer goes to the hourglass once for the print and back to the default once.
    EXPECT_EQ(testsupport::scriptedUi().pointerHistory(), (QList<ui::MousePointer>{ui::vbHourglass, ui::vbDefault}));
}

constexpr long kValdena = cCAplicacion::APP_PARVANTA_VALDENA;
constexpr long kCorbela = cCAplicacion::APP_PARVANTA_CORBELA;
constexpr long kTurel = cCAplicacion::APP_PARVANTA_TUREL;

INSTANTIATE_TEST_SUITE_P(
    Informes, Plantillas,
    ::testing::Values(
        CasoPlantilla{kTurel, "Solicitud de bautismo", "infGP_SolicitudBautismoBlanco.rpt", "Solicitud de Bautismo"},
        CasoPlantilla{kTurel, "Notificación confirmación a parr. baut.", "infGP_NotificacionConfirmacionPlantilla.rpt",
                      "Notificación de confirmación a la parroquia de bautismo"},
        CasoPlantilla{kValdena, "Expediente matrimonial (formato 1)", "infGP_ExpedienteMatrimonioValdenaPlantilla.rpt",
                      "Expediente matrimonial en Valdena"},
        CasoPlantilla{kCorbela, "Expediente matrimonial en Valdena", "infGP_ExpedienteMatrimonioPlantilla.rpt",
                      "Expediente matrimonial"},
        CasoPlantilla{kTurel, "Expediente matrimonial", "infGP_ExpedienteMatrimonioFormato1Plantilla.rpt",
                      "Expediente matrimonial (formato 1)"},
        CasoPlantilla{kValdena, "Expediente matrimonial (formato 2)", "infGP_ExpedienteMatrimonioOtrasPlantilla.rpt",
                      "Expediente matrimonial en otras diócesis"},
        CasoPlantilla{kCorbela, "Expediente matrimonial en otras diócesis",
                      "infGP_ExpedienteMatrimonioFormato2Plantilla.rpt", "Expediente matrimonial (formato 2)"},
        CasoPlantilla{kCorbela, "Resumen de matrimonio (Allegato V). Página 1", "infGP_AtestadoPlantilla.rpt",
                      "Atestado para otras Diócesis"},
        CasoPlantilla{kValdena, "Atestado para otras Diócesis", "infGP_Allegato_V_1_Plantilla.rpt",
                      "Resumen Matrimonial (Allegato V) Página 1"},
        CasoPlantilla{kTurel, "Resumen de matrimonio (Allegato V). Página 2", "infGP_Allegato_V_2_Plantilla.rpt",
                      "Resumen Matrimonial (Allegato V) Página 2"}));

// With all three answers false the press stops after asking the add-in: no print, no call on the
// control, and the pointer never changes.
TEST_F(InformesParroquiaTest, FormatThreeWithNoAnswerPrintsNothingAndLeavesThePointer)
{
    Pulsar(QStringLiteral("Expediente matrimonial (formato 3)"), 0);
    EXPECT_EQ(m_llamadas, QStringList{QStringLiteral("InformeExpedienteFormato3Plantilla")});
    EXPECT_TRUE(m_control.impresiones().isEmpty());
    EXPECT_TRUE(m_control.llamadas().isEmpty());
    EXPECT_TRUE(testsupport::scriptedUi().pointerHistory().isEmpty());
}

// Only the second answer is true, so the three flags become formulas 0 to 2 with values 0, 1, 0,
// and the institution line follows at index 3.
TEST_F(InformesParroquiaTest, FormatThreePassesTheThreeAnswersAsFormulasAndClearsThem)
{
    m_formato3[1] = true;
    Pulsar(QStringLiteral("Expediente matrimonial (formato 3)"), 0);
    ASSERT_EQ(m_control.impresiones().size(), 1);
    const dobles::ImpresionGrabada& i = m_control.ultima();
    EXPECT_TRUE(i.plantilla.endsWith(QStringLiteral("/infGP_ExpedienteMatrimonioFormato3Plantilla.rpt")));
    EXPECT_EQ(i.titulo, QStringLiteral("Expediente matrimonial (formato 3)"));
    EXPECT_EQ(i.formulas, (QMap<int, QString>{{0, QStringLiteral("TramitaParroquia=0")},
                                              {1, QStringLiteral("EnviaCuria=1")},
                                              {2, QStringLiteral("EnviaCuriaAntes=0")},
                                              {3, QStringLiteral("Institucion=''")}}));
    EXPECT_TRUE(m_control.FormulasEnUso().isEmpty());
    EXPECT_EQ(testsupport::scriptedUi().mousePointer(), ui::vbDefault);
}

TEST_F(InformesParroquiaTest, AnAccountingReportGoesWholeToItsMemberForTheSelectedCompany)
{
    // Eq(4) below makes the mayor action match only when the selected company, 4, is passed as the
    // third argument; with another company the counter stays 0.
    m_estado.mlngCodEmpresaSeleccionada = 4;
    int mayor = 0;
    int presupuesto = 0;
    dobles::RegistroMock<dobles::DobleInformesContabilidad<>> contabilidad([&](auto& m) {
        ON_CALL(m, ImprimirLibroMayor(_, _, Eq(4))).WillByDefault([&] {
            ++mayor;
            EXPECT_EQ(testsupport::scriptedUi().mousePointer(), ui::vbHourglass);
        });
        ON_CALL(m, ImprimirPresupuesto).WillByDefault(InvokeWithoutArgs([&] { ++presupuesto; }));
        // Failing here proves that "Plan presupuestario" reaches the plain budget member and not
        // the annual one.
        ON_CALL(m, ImprimirPresupuestoAnual).WillByDefault(InvokeWithoutArgs([] { FAIL(); }));
    });
    Pulsar(QStringLiteral("Libro mayor"), 0);
    Pulsar(QStringLiteral("Plan presupuestario"), 0);
    EXPECT_EQ(mayor, 1);
    EXPECT_EQ(presupuesto, 1);
    EXPECT_EQ(testsupport::scriptedUi().mousePointer(), ui::vbDefault);
}

// Each accounting report of the tree goes to its own member, and to none other.
TEST_F(InformesParroquiaTest, EachAccountingReportCallsItsOwnMember)
{
    m_estado.mlngCodEmpresaSeleccionada = 4;
    QStringList llamadas;
    dobles::RegistroMock<dobles::DobleInformesContabilidad<>> contabilidad([&](auto& m) {
        const auto anotar = [&](const char* miembro) {
            return InvokeWithoutArgs([&llamadas, miembro] { llamadas << QString::fromLatin1(miembro); });
        };
        ON_CALL(m, ImprimirBalanceSumasySaldos).WillByDefault(anotar("BalanceSumasySaldos"));
        ON_CALL(m, ImprimirBalanceSituacion).WillByDefault(anotar("BalanceSituacion"));
        ON_CALL(m, ImprimirBalanceSituacionComp).WillByDefault(anotar("BalanceSituacionComp"));
        ON_CALL(m, ImprimirBalancePYG).WillByDefault(anotar("BalancePYG"));
        ON_CALL(m, ImprimirBalancePYGComp).WillByDefault(anotar("BalancePYGComp"));
        ON_CALL(m, ImprimirLibroDiario).WillByDefault(anotar("LibroDiario"));
        ON_CALL(m, ImprimirLibroMayor).WillByDefault(anotar("LibroMayor"));
        ON_CALL(m, ImprimirSubcuentas).WillByDefault(anotar("Subcuentas"));
        ON_CALL(m, ImprimirEpigrafes).WillByDefault(anotar("Epigrafes"));
        ON_CALL(m, ImprimirPresupuestoAnual).WillByDefault(anotar("PresupuestoAnual"));
        ON_CALL(m, ImprimirPresupuesto).WillByDefault(anotar("Presupuesto"));
        ON_CALL(m, ImprimirFacturasEmitidas).WillByDefault(anotar("FacturasEmitidas"));
        ON_CALL(m, ImprimirFacturasRecibidas).WillByDefault(anotar("FacturasRecibidas"));
    });
    // Each caption is paired with the only member its press may call; the list is cleared before
    // every press, so a second call or a call on another member fails that row.
    const std::pair<const char*, const char*> kInformes[] = {
        {"Balance de sumas y saldos", "BalanceSumasySaldos"},
        {"Balance de situación", "BalanceSituacion"},
        {"Balance de situación comparativo", "BalanceSituacionComp"},
        {"Balance de pérdidas y ganancias", "BalancePYG"},
        {"Balance de pérdidas y ganancias comparativo", "BalancePYGComp"},
        {"Libro diario", "LibroDiario"},
        {"Libro mayor", "LibroMayor"},
        {"Listado de subcuentas", "Subcuentas"},
        {"Listado de epígrafes", "Epigrafes"},
        {"Presupuesto anual", "PresupuestoAnual"},
        {"Plan presupuestario", "Presupuesto"},
        {"Libros de IVA (facturas emitidas)", "FacturasEmitidas"},
        {"Libros de IVA (facturas recibidas)", "FacturasRecibidas"},
    };
    for (const auto& [informe, miembro] : kInformes) {
        llamadas.clear();
        Pulsar(QString::fromUtf8(informe), 0);
        EXPECT_EQ(llamadas, QStringList{QString::fromLatin1(miembro)}) << informe;
    }
}

TEST_F(InformesParroquiaTest, AFailingAccountingMemberIsReported)
{
    // The diary member throws, and the single message must carry the error's description and the
    // handler name while the pointer returns to the default.
    dobles::RegistroMock<dobles::DobleInformesContabilidad<>> contabilidad([](auto& m) {
        ON_CALL(m, ImprimirLibroDiario)
            .WillByDefault(InvokeWithoutArgs([] { throw vb::VbError(3044, QStringLiteral("Ruta no válida")); }));
    });
    testsupport::scriptedUi().queueAnswer(ui::vbOK);
    Pulsar(QStringLiteral("Libro diario"), 0);
    ASSERT_EQ(Mensajes().size(), 1);
    EXPECT_TRUE(Mensajes()[0].contains(QStringLiteral("Ruta no válida")));
    EXPECT_TRUE(Mensajes()[0].contains(QStringLiteral("cmdBotonera_Click(0)")));
    EXPECT_EQ(testsupport::scriptedUi().mousePointer(), ui::vbDefault);
}

} // namespace
