/*
 * Tests the donations reports of the report buttons: the all-records run (index 0) and the
 * selection run (index 1) of each caption. They run against a mocked add-in whose fill members
 * insert rows into the work table a test names and whose Elimina… members empty it. Each test sets
 * the fixture's switches (table, row count, failure, full disk, certificate answers) before
 * pressing. It then checks the recording report control, the rows left in the report database, the
 * messages shown, the progress bar and the mouse pointer. Parameter tables list, per report, the
 * template, title, margins, formulas and sort field the print must carry.
 */
#include "addin_doubles/MockVodidazaz.h"
#include "addin_doubles/RegistroMock.h"
#include "core/AjustesUsuario.h"
#include "platform/pvapi/cCRegistry.h"
#include "platform/pvapi/cDuzediv.h"
#include "platform/vb/VbError.h"
#include "reports/BotoneraInformes.h"
#include "reports/FixtureInformes.h"
#include "stores/TablasInforme.h"
#include "support/DiscoLleno.h"

#include <QDir>
#include <QProgressBar>

#include <optional>

using ::testing::_;
using ::testing::InvokeWithoutArgs;
using ::testing::NiceMock;

namespace {

// A donations add-in that fills the work table the test names with one
// row per fill and empties it in its Elimina… members, recording each call.
class InformesDonativosTest : public FixtureInformes {
protected:
    void SetUp() override
    {
        FixtureInformes::SetUp();
        // The margins are saved under the documents section of the user settings keyed by the app
        // title, user and language the fixture set, before any press reads them.
        const AjustesUsuario a{m_estado.appTitle, m_config.Usuario, m_config.idioma};
        const QString s = a.Seccion(PVAPI::cCRegistry::DOCUMENTOS());
        a.Guardar(s, PVAPI::cCRegistry::DOCUMENTOS_PREDET_MARGEN_SUP(), QStringLiteral("10"));
        a.Guardar(s, PVAPI::cCRegistry::DOCUMENTOS_PREDET_MARGEN_IZQ(), QStringLiteral("15"));
        a.Guardar(s, PVAPI::cCRegistry::DOCUMENTOS_ETIQUETAS_MARGEN_SUP(), QStringLiteral("5"));
        a.Guardar(s, PVAPI::cCRegistry::DOCUMENTOS_ETIQUETAS_MARGEN_IZQ(), QStringLiteral("7"));
        a.Guardar(s, PVAPI::cCRegistry::DOCUMENTOS_MARGEN(), QStringLiteral("20"));
        // Only the donations add-in stays enabled in the configuration that each press copies
        // through Complementos.
        m_config.ContabilidadDLL = false;
        m_config.GestionParroquialDLL = false;
        // m_ctx points at m_estado, which points at m_config, so a test that changes m_config
        // after this line (pesetas, add-in off) is still seen by the press.
        m_ctx = Contexto();
        // The bar starts visible so a test can tell whether a run hid it.
        m_barra.setVisible(true);
    }

    // Installs the default action of every donations member; m_vodidazaz is given this as its
    // setup.
    void Preparar(dobles::DobleVodidazaz<>& m)
    {
        // Each fill action records the member's name, then either throws, or meets a full disk, or
        // inserts m_filas rows numbered from 1 into m_tabla; with m_filas 2 the table gets rows 1
        // and 2.
        auto llenar = [this](const char* nombre) {
            return InvokeWithoutArgs([this, nombre] {
                m_llamadas << QString::fromLatin1(nombre);
                // Throwing before any insert lets the failure tests check that rows already in the
                // table are left untouched.
                if (m_fallo)
                    throw vb::VbError(3078, QStringLiteral("No se encuentra la tabla"));
                if (m_sinEspacio) {
                    // The disk is full from the fill's first write on.
                    testsupport::LlenarDisco(m_den.conInformes);
                    // Two thousand one-column rows are far more than the filled disk takes, so the
                    // fill meets the full disk while writing.
                    QList<QList<db::Value>> filas;
                    for (int i = 1; i <= 2000; ++i)
                        filas.append({db::Value(i)});
                    TablasInforme(m_den.conInformes).Anadir(m_tabla, {QStringLiteral("Orden")}, filas);
                }
                // With m_filas 0 nothing is inserted, which the empty-table tests rely on.
                for (int i = 0; i < m_filas; ++i)
                    Informes({QStringLiteral("INSERT INTO %1 (Orden) VALUES (%2)").arg(m_tabla).arg(i + 1)});
            });
        };
        // Each empty action records its name and deletes every row of the named table, or of
        // m_tabla when none is named; the certificate and label members name fixed tables because
        // those prints use them whatever m_tabla holds.
        auto vaciar = [this](const char* nombre, const char* tabla = nullptr) {
            return InvokeWithoutArgs([this, nombre, tabla] {
                m_llamadas << QString::fromLatin1(nombre);
                Informes({QStringLiteral("DELETE FROM ") + (tabla ? QString::fromLatin1(tabla) : m_tabla)});
            });
        };
        ON_CALL(m, INFORMECERTIFICADORECIBOS).WillByDefault(llenar("INFORMECERTIFICADORECIBOS"));
        ON_CALL(m, InformeVodidazazPorDonante).WillByDefault(llenar("InformeVodidazazPorDonante"));
        ON_CALL(m, InformeRemesas).WillByDefault(llenar("InformeRemesas"));
        ON_CALL(m, InformePersonas).WillByDefault(llenar("InformePersonas"));
        ON_CALL(m, InformeDonantesConDonativo).WillByDefault(llenar("InformeDonantesConDonativo"));
        ON_CALL(m, InformeVodidazazConDonante).WillByDefault(llenar("InformeVodidazazConDonante"));
        ON_CALL(m, InformeEtiquetas).WillByDefault(llenar("InformeEtiquetas"));
        ON_CALL(m, InformeVodidazazImpagados).WillByDefault(llenar("InformeVodidazazImpagados"));
        ON_CALL(m, INFORMETOTALESVODIDAZAZ).WillByDefault(llenar("INFORMETOTALESVODIDAZAZ"));
        ON_CALL(m, SelInfVodidazazPorDonante).WillByDefault(llenar("SelInfVodidazazPorDonante"));
        ON_CALL(m, SelInfRemesas).WillByDefault(llenar("SelInfRemesas"));
        ON_CALL(m, SelInfPersonas).WillByDefault(llenar("SelInfPersonas"));
        ON_CALL(m, SelInfDonantes).WillByDefault(llenar("SelInfDonantes"));
        ON_CALL(m, SelInfVodidazazConDonante).WillByDefault(llenar("SelInfVodidazazConDonante"));
        ON_CALL(m, SelInfEtiquetas).WillByDefault(llenar("SelInfEtiquetas"));
        ON_CALL(m, SelInfImpagados).WillByDefault(llenar("SelInfImpagados"));
        ON_CALL(m, SelInfTotalesVodidazaz).WillByDefault(llenar("SelInfTotalesVodidazaz"));
        ON_CALL(m, EliminaCertificadoRecibos).WillByDefault(vaciar("EliminaCertificadoRecibos", "Informe_Certificado_Recibo"));
        ON_CALL(m, EliminaVodidazazPorDonante).WillByDefault(vaciar("EliminaVodidazazPorDonante"));
        ON_CALL(m, EliminaRemesas).WillByDefault(vaciar("EliminaRemesas"));
        ON_CALL(m, EliminaPersona).WillByDefault(vaciar("EliminaPersona"));
        ON_CALL(m, EliminaDonanteDonativo).WillByDefault(vaciar("EliminaDonanteDonativo"));
        ON_CALL(m, EliminaEtiqueta).WillByDefault(vaciar("EliminaEtiqueta", "Etiquetas"));
        ON_CALL(m, EliminaImpagados).WillByDefault(vaciar("EliminaImpagados"));
        // What a certificate print hands out: counted when the print tells it.
        ON_CALL(m, EntregaCertificados).WillByDefault([this] { return std::function<void()>([this] { ++m_entregas; }); });
        // The certificate selection hands back the test's cancel, labels and template answers
        // through its reference parameters, and fills certificate rows (plus one label row per
        // certificate when labels are asked) even when it cancels, so the tests can check the
        // tables are emptied in every case.
        ON_CALL(m, SelInfCertificadoRecibos)
            .WillByDefault([this](bool& cancelar, QString& plantilla, bool& etiquetas) {
                m_llamadas << QStringLiteral("SelInfCertificadoRecibos");
                cancelar = m_cancelar;
                etiquetas = m_etiquetas;
                plantilla = m_plantilla;
                for (int i = 0; i < m_filas; ++i) {
                    Informes({QStringLiteral("INSERT INTO Informe_Certificado_Recibo (Orden) VALUES (%1)").arg(i + 1)});
                    if (etiquetas)
                        Informes({QStringLiteral("INSERT INTO Etiquetas (Orden) VALUES (%1)").arg(i + 1)});
                }
            });
    }

    bool Todos(const QString& caption) { return Pulsar(caption, 0); }
    bool Seleccionar(const QString& caption) { return Pulsar(caption, 1); }
    // Fresh add-in objects are built from the current configuration on every press, so a test that
    // switches an add-in off before pressing is honoured; the caption both names the environment's
    // entry and picks the report.
    bool Pulsar(const QString& caption, int indice)
    {
        ObjetosBotonera objetos(m_estado.appTitle);
        CrearObjetosBotonera(Complementos(), objetos);
        const EntornoInforme e(m_ctx, objetos, &m_barra, caption, indice);
        // Index 0 runs the all-records path and any other index the selection path; the run's
        // result is returned for the tests that check it.
        return indice == 0 ? EjecutarTodos(e, caption) : EjecutarSeleccionar(e, caption);
    }

    ContextoInformes m_ctx;
    QProgressBar m_barra;
    QString m_tabla;
    // One row by default, which the selection cases expect; the all-records cases set two.
    int m_filas = 1;
    bool m_fallo = false;
    bool m_sinEspacio = false;
    bool m_cancelar = false;
    bool m_etiquetas = false;
    // The template the certificate selection answers with; a test may replace it to try a path
    // outside the program folder.
    QString m_plantilla = QStringLiteral("infDO_CertificadoRecibos.rpt");
    QStringList m_llamadas;
    // Counts calls of the function EntregaCertificados hands out, that is, how many times a print
    // reported the certificates as handed out.
    int m_entregas = 0;
    dobles::RegistroMock<dobles::DobleVodidazaz<>> m_vodidazaz{[this](auto& m) { Preparar(m); }};
};

struct CasoLista {
    const char* caption;
    const char* tabla;
    const char* llenado;
    // An empty vaciado also matches the empty string that m_llamadas.value(1, QString()) gives
    // when only the fill was called.
    const char* vaciado;  // the add-in member that empties, or "" for a statement
    const char* plantilla;
    const char* titulo;
    // When set, the print must carry "PtsEur=2" as formula 1 and no other formula.
    bool ptsEur;
    qint16 superior;
    qint16 izquierdo;
    // The sort field expected at index 0, or "" when the print must set none.
    const char* orden;
};

// Lets the test framework name a failing parameter by its caption.
std::ostream& operator<<(std::ostream& os, const CasoLista& c) { return os << c.caption; }

class TodosDonativos : public InformesDonativosTest, public ::testing::WithParamInterface<CasoLista> {};
class SeleccionDonativos : public InformesDonativosTest, public ::testing::WithParamInterface<CasoLista> {};

// Checks that exactly one print was recorded and that it carries the case's template, the report
// database, the fixed key, title, margins, formulas, sort field and row count; the ASSERT ends the
// check early when the print count is not 1.
void ComprobarImpresion(const dobles::DobleControlInforme& control, const CasoLista& c, int filas)
{
    ASSERT_EQ(control.impresiones().size(), 1);
    const dobles::ImpresionGrabada& i = control.ultima();
    EXPECT_TRUE(i.plantilla.endsWith(QLatin1Char('/') + QString::fromUtf8(c.plantilla))) << i.plantilla.toStdString();
    EXPECT_TRUE(i.datos.endsWith(QStringLiteral("/Informes.mdb")));
    EXPECT_EQ(i.clave, QStringLiteral("\nNvP2000#Informes"));
    EXPECT_EQ(i.titulo, QString::fromUtf8(c.titulo));
    EXPECT_EQ(i.ajuste67, 2);
    EXPECT_EQ(i.margenSuperior, c.superior);
    EXPECT_EQ(i.margenIzquierdo, c.izquierdo);
    EXPECT_EQ(i.margenInferior, 0);
    EXPECT_EQ(i.margenDerecho, 0);
    const QMap<int, QString> formulas =
        c.ptsEur ? QMap<int, QString>{{1, QStringLiteral("PtsEur=2")}} : QMap<int, QString>{};
    EXPECT_EQ(i.formulas, formulas);
    const QMap<int, QString> orden =
        *c.orden ? QMap<int, QString>{{0, QString::fromUtf8(c.orden)}} : QMap<int, QString>{};
    EXPECT_EQ(i.orden, orden);
    // The rows are read from what the control recorded at print time, since the table itself is
    // empty again once the run ends.
    EXPECT_EQ(i.filas(QString::fromUtf8(c.tabla)).size(), filas);
    // Nothing of this print stays on the control for the next one.
    EXPECT_TRUE(control.FormulasEnUso().isEmpty());
    EXPECT_TRUE(control.OrdenEnUso().isEmpty());
}

TEST_P(TodosDonativos, FillsPrintsWithTheReportsSettingsAndEmptiesTheTable)
{
    const CasoLista c = GetParam();
    m_tabla = QString::fromUtf8(c.tabla);
    m_filas = 2;
    // Two rows per table show that the all-records run prints every row the fill wrote, not only
    // the first.
    EXPECT_TRUE(Todos(QString::fromUtf8(c.caption)));
    ComprobarImpresion(m_control, c, 2);
    EXPECT_EQ(m_llamadas.value(0), QString::fromUtf8(c.llenado));
    EXPECT_EQ(m_llamadas.value(1, QString()), QString::fromUtf8(c.vaciado));
    // The table must be empty even for cases that call no Elimina member, so the press empties
    // those tables with its own statement.
    EXPECT_EQ(Filas(m_tabla), 0);
    // The all-records run hides the bar the add-in may have shown.
    EXPECT_FALSE(m_barra.isVisible());
    EXPECT_EQ(testsupport::scriptedUi().mousePointer(), ui::vbDefault);
    EXPECT_TRUE(Mensajes().isEmpty());
    // Only certificates are handed out, once their print went out.
    EXPECT_EQ(m_entregas, QString::fromUtf8(c.caption) == QStringLiteral("Certificado-Recibos") ? 1 : 0);
}

// On this run only certificates and unpaid donations are emptied through an add-in member; every
// other report is emptied by a statement.
INSTANTIATE_TEST_SUITE_P(
    Informes, TodosDonativos,
    ::testing::Values(
        CasoLista{"Certificado-Recibos", "Informe_Certificado_Recibo", "INFORMECERTIFICADORECIBOS",
                  "EliminaCertificadoRecibos", "infDO_CertificadoRecibos.rpt", "Informe de certificado de donativos",
                  true, 1134, 0, ""},
        CasoLista{"Vodidazaz por donante", "Informe_Persona_Donativo", "InformeVodidazazPorDonante", "",
                  "infDO_PersonaDonativo.rpt", "Informe de donativos por donante", true, 567, 850, ""},
        CasoLista{"Remesas", "Informe_Remesa", "InformeRemesas", "", "infDO_Remesa.rpt", "Informe de remesas", true,
                  567, 850, ""},
        CasoLista{"Donantes", "Informe_Persona", "InformePersonas", "", "infDO_Persona.rpt", "Informe de donantes",
                  false, 567, 850, ""},
        CasoLista{"Donantes con donativo", "Vodidazaz_Donantes", "InformeDonantesConDonativo", "",
                  "infDO_Donante.rpt", "Informe de donantes con donativo", true, 567, 850, ""},
        CasoLista{"Vodidazaz con donante", "Vodidazaz_Donantes", "InformeVodidazazConDonante", "",
                  "infDO_Donativo.rpt", "Informe de donativos con donante", true, 567, 850, ""},
        CasoLista{"Etiquetas", "Etiquetas", "InformeEtiquetas", "", "infDO_Etiqueta.rpt", "Informe de etiquetas",
                  false, 284, 397, ""},
        CasoLista{"Vodidazaz impagados", "Impagados", "InformeVodidazazImpagados", "EliminaImpagados",
                  "infDO_impagados.rpt", "Informe de donativos impagados", true, 567, 850, ""},
        CasoLista{"Totales de donativos", "Informe_Totales_Vodidazaz", "INFORMETOTALESVODIDAZAZ", "",
                  "infDO_TotalesVodidazaz.rpt", "Informe de totales de donativos", true, 567, 850, ""}));

TEST_P(SeleccionDonativos, SelectsPrintsWithTheReportsSettingsAndEmptiesTheTable)
{
    const CasoLista c = GetParam();
    m_tabla = QString::fromUtf8(c.tabla);
    // Repeats SetUp's visible bar so the check below shows the selection run left it alone.
    m_barra.setVisible(true);
    EXPECT_TRUE(Seleccionar(QString::fromUtf8(c.caption)));
    ComprobarImpresion(m_control, c, 1);
    EXPECT_EQ(m_llamadas.value(0), QString::fromUtf8(c.llenado));
    EXPECT_EQ(m_llamadas.value(1, QString()), QString::fromUtf8(c.vaciado));
    EXPECT_EQ(Filas(m_tabla), 0);
    EXPECT_TRUE(m_barra.isVisible());  // the selection runs leave the bar alone
    EXPECT_EQ(testsupport::scriptedUi().mousePointer(), ui::vbDefault);
}

// On the selection run every report except totals names its own Elimina member, both donor tables
// share EliminaDonanteDonativo, and only labels carry a sort field.
INSTANTIATE_TEST_SUITE_P(
    Informes, SeleccionDonativos,
    ::testing::Values(
        CasoLista{"Vodidazaz por donante", "Informe_Persona_Donativo", "SelInfVodidazazPorDonante",
                  "EliminaVodidazazPorDonante", "infDO_PersonaDonativo.rpt", "Informe de donativos por donante", true,
                  567, 850, ""},
        CasoLista{"Remesas", "Informe_Remesa", "SelInfRemesas", "EliminaRemesas", "infDO_Remesa.rpt",
                  "Informe de remesas", true, 567, 850, ""},
        CasoLista{"Donantes", "Informe_Persona", "SelInfPersonas", "EliminaPersona", "infDO_Persona.rpt",
                  "Informe de donantes", false, 567, 850, ""},
        CasoLista{"Donantes con donativo", "Vodidazaz_Donantes", "SelInfDonantes", "EliminaDonanteDonativo",
                  "infDO_Donante.rpt", "Informe de donantes con donativo", true, 567, 850, ""},
        CasoLista{"Vodidazaz con donante", "Vodidazaz_Donantes", "SelInfVodidazazConDonante",
                  "EliminaDonanteDonativo", "infDO_Donativo.rpt", "Informe de donativos con donante", true, 567, 850,
                  ""},
        CasoLista{"Etiquetas", "Etiquetas", "SelInfEtiquetas", "EliminaEtiqueta", "infDO_Etiqueta.rpt",
                  "Informe de etiquetas", false, 284, 397, "+{Etiquetas.Orden}"},
        CasoLista{"Vodidazaz impagados", "Impagados", "SelInfImpagados", "EliminaImpagados", "infDO_impagados.rpt",
                  "Informe de donativos impagados", true, 567, 850, ""},
        CasoLista{"Totales de donativos", "Informe_Totales_Vodidazaz", "SelInfTotalesVodidazaz", "",
                  "infDO_TotalesVodidazaz.rpt", "Informe de totales de donativos", true, 567, 850, ""}));

// The control starts with formula 1 in use, so the print's currency formula goes to the next free
// index, 2, and with pesetas on its value is 0 instead of 2; afterwards the control keeps only its
// own entry.
TEST_F(InformesDonativosTest, WorkingInPesetasPutsTheCurrencyFormulaAfterTheEntriesInUse)
{
    m_config.TrabajarConPesetas = true;
    m_control.setFormulas(1, QStringLiteral("Otra=1"));
    m_tabla = QStringLiteral("Informe_Remesa");
    Todos(QStringLiteral("Remesas"));
    EXPECT_EQ(m_control.ultima().formulas.value(2), QStringLiteral("PtsEur=0"));
    EXPECT_EQ(m_control.Formulas(1), QStringLiteral("Otra=1"));
    EXPECT_TRUE(m_control.Formulas(2).isEmpty());
}

// Zero rows on the all-records run show one informational message with one beep, so only one
// answer is queued; the selection run that follows adds no message, prints nothing and leaves the
// bar hidden.
TEST_F(InformesDonativosTest, AnEmptyTableIsAnnouncedOnAllRecordsRunsOnly)
{
    m_tabla = QStringLiteral("Informe_Persona");
    m_filas = 0;
    testsupport::scriptedUi().queueAnswer(ui::vbOK);
    Todos(QStringLiteral("Donantes"));
    EXPECT_EQ(Mensajes(), QStringList{QStringLiteral("¡No se ha encontrado ningún registro!")});
    EXPECT_EQ(testsupport::scriptedUi().lastMessage().icon, ui::vbInformation);
    EXPECT_EQ(testsupport::scriptedUi().beepCount(), 1);
    Seleccionar(QStringLiteral("Donantes"));
    EXPECT_EQ(Mensajes().size(), 1);
    EXPECT_TRUE(m_control.impresiones().isEmpty());
    EXPECT_FALSE(m_barra.isVisible());
}

// The fill throws before writing, so the one message carries the error's description and the row
// inserted beforehand is still there after the press.
TEST_F(InformesDonativosTest, AFailedFillIsToldInsteadOfNoRecordsAndTheTableIsStillEmptied)
{
    m_tabla = QStringLiteral("Informe_Remesa");
    Informes({QStringLiteral("INSERT INTO Informe_Remesa (Orden) VALUES (9)")});  // left by an earlier run
    m_fallo = true;
    testsupport::scriptedUi().queueAnswer(ui::vbOK);
    Todos(QStringLiteral("Remesas"));
    ASSERT_EQ(Mensajes().size(), 1);
    EXPECT_EQ(Mensajes()[0], QStringLiteral("¡Ocurrió un error al crear el recordset!\nDescripción: "
                                            "No se encuentra la tabla"));
    EXPECT_TRUE(m_control.impresiones().isEmpty());
    // The press's tables were its own: the earlier row is neither printed
    // nor touched.
    EXPECT_EQ(Filas(m_tabla), 1);
    EXPECT_FALSE(m_barra.isVisible());
    EXPECT_EQ(testsupport::scriptedUi().mousePointer(), ui::vbDefault);
}

// A full disk where the press's own database lies (the system's temporary
// folder), met as the database is made or as the add-in fills it, is told
// in the words of every print, alone: never the step's own words (a
// deletion, a listing), nor the data folder, nor old backups.
TEST_F(InformesDonativosTest, AFullTemporaryDiskIsToldInTheWordsOfEveryPrint)
{
    // The app's service is registered before the loop and stays so for both rounds.
    PVAPI::cDuzediv servicio(m_estado.appTitle);
    servicio.RegistrarComoInformador();
    m_tabla = QStringLiteral("Informe_Remesa");
    // The first round fills the temporary disk before the press; the second lets the fill itself
    // meet the full disk through m_sinEspacio. Both must show the same single message naming the
    // native temporary path.
    for (const bool alHacerLaBase : {true, false}) {
        SCOPED_TRACE(alHacerLaBase ? "making the database" : "filling it");
        // Resetting the scripted interface drops the first round's messages and answers, so each
        // round's check sees only its own.
        testsupport::scriptedUi().reset();
        m_sinEspacio = !alHacerLaBase;
        testsupport::scriptedUi().queueAnswer(ui::vbOK);
        {
            // The optional keeps the full disk only on the first round and releases it at the end
            // of the block, before the messages are compared.
            std::optional<testsupport::DiscoTemporalLleno> lleno;
            if (alHacerLaBase)
                lleno.emplace();
            Todos(QStringLiteral("Remesas"));
        }
        EXPECT_EQ(Mensajes(),
                  QStringList{QStringLiteral("¡No se ha podido preparar la impresión porque no queda espacio en el "
                                             "disco de la carpeta temporal '%1'! La aplicación prepara en esa carpeta "
                                             "los datos de cada impresión; no se ha modificado ningún dato. Libere "
                                             "espacio en ese disco (borre los archivos que ya no necesite) y vuelva "
                                             "a intentarlo.")
                                  .arg(QDir::toNativeSeparators(QDir::tempPath()))});
        EXPECT_TRUE(m_control.impresiones().isEmpty());
        // The bar the add-in showed goes (before the database, none did).
        if (!alHacerLaBase) {
            EXPECT_FALSE(m_barra.isVisible());
        }
    }
}

// A failed unpaid fill goes through the general error report, whose text names the handler and the
// form, and the unpaid table is still emptied by its member.
TEST_F(InformesDonativosTest, AFailedUnpaidFillIsReportedThroughVerError)
{
    m_tabla = QStringLiteral("Impagados");
    m_fallo = true;
    testsupport::scriptedUi().queueAnswer(ui::vbOK);
    Todos(QStringLiteral("Vodidazaz impagados"));
    ASSERT_EQ(Mensajes().size(), 1);
    EXPECT_TRUE(Mensajes()[0].contains(QStringLiteral("cmdBotonera_Click(0)")));
    EXPECT_TRUE(Mensajes()[0].contains(QStringLiteral("frmViewInforme")));
    EXPECT_TRUE(m_llamadas.contains(QStringLiteral("EliminaImpagados")));
}

// The control fails the next print with an engine error; the test expects a single message, the
// control's last error cleared to 0 and an empty string, and the table emptied anyway.
TEST_F(InformesDonativosTest, AnEngineErrorIsShownOnceAndTheTableIsEmptiedAllTheSame)
{
    m_tabla = QStringLiteral("Informe_Persona");
    m_control.fallarProximaImpresion(20502, QStringLiteral("No existe la plantilla"));
    testsupport::scriptedUi().queueAnswer(ui::vbOK);
    Todos(QStringLiteral("Donantes"));
    EXPECT_EQ(Mensajes().size(), 1);
    EXPECT_EQ(m_control.LastErrorNumber(), 0);
    EXPECT_TRUE(m_control.LastErrorString().isEmpty());
    EXPECT_EQ(Filas(m_tabla), 0);
}

struct CasoCertificado {
    bool cancelar;
    bool etiquetas;
    int filas;
    bool errorMotor;
    // Template file names only, as the test cuts each recorded path after its last slash.
    QStringList plantillas;  // printed, in order
    int entregas;            // times the certificates were told handed out
};

class CertificadosSeleccion : public InformesDonativosTest,
                              public ::testing::WithParamInterface<CasoCertificado> {};

TEST_P(CertificadosSeleccion, PrintLabelsOnlyAfterACleanPrintOrACancelThatAsksForThem)
{
    const CasoCertificado c = GetParam();
    m_cancelar = c.cancelar;
    m_etiquetas = c.etiquetas;
    m_filas = c.filas;
    m_tabla = QStringLiteral("Etiquetas");
    // The engine error hits the first print of the run, and its message needs an answer queued.
    if (c.errorMotor) {
        m_control.fallarProximaImpresion(20510, QStringLiteral("No se pudieron leer las tablas"));
        testsupport::scriptedUi().queueAnswer(ui::vbOK);
    }
    Seleccionar(QStringLiteral("Certificado-Recibos"));
    QStringList impresas;
    for (const dobles::ImpresionGrabada& i : m_control.impresiones())
        impresas << i.plantilla.section(QLatin1Char('/'), -1);
    EXPECT_EQ(impresas, c.plantillas);
    EXPECT_TRUE(m_llamadas.contains(QStringLiteral("EliminaCertificadoRecibos")));
    // The certificate's margins and sort field are checked only when the certificate was the first
    // print.
    if (!impresas.isEmpty() && impresas.first() == QLatin1String("infDO_CertificadoRecibos.rpt")) {
        const dobles::ImpresionGrabada& i = m_control.impresiones().first();
        EXPECT_EQ(i.margenSuperior, 1134);
        EXPECT_EQ(i.margenIzquierdo, 0);
        EXPECT_EQ(i.orden.value(0), QStringLiteral("+{Informe_Certificado_Recibo.Orden}"));
    }
    // Both tables must be empty after every case, cancelled or failed, since the selection fills
    // them even when it cancels.
    EXPECT_EQ(Filas(QStringLiteral("Informe_Certificado_Recibo")), 0);
    // Labels filled for a print that did not happen go as well.
    EXPECT_EQ(Filas(QStringLiteral("Etiquetas")), 0);
    EXPECT_TRUE(m_control.OrdenEnUso().isEmpty());
    EXPECT_EQ(m_entregas, c.entregas);
}

const QString kCert = QStringLiteral("infDO_CertificadoRecibos.rpt");
const QString kEtiq = QStringLiteral("infDO_Etiqueta.rpt");

// Reading the rows: cancel with labels prints labels only; cancel without labels prints nothing;
// no rows prints nothing; a clean print with labels prints the certificate then labels and hands
// out once; a clean print without labels prints the certificate and hands out once; an engine
// error prints the certificate attempt but no labels and hands out nothing.
INSTANTIATE_TEST_SUITE_P(Casos, CertificadosSeleccion,
                         ::testing::Values(CasoCertificado{true, true, 1, false, {kEtiq}, 0},
                                           CasoCertificado{true, false, 1, false, {}, 0},
                                           CasoCertificado{false, true, 0, false, {}, 0},
                                           CasoCertificado{false, true, 1, false, {kCert, kEtiq}, 1},
                                           CasoCertificado{false, false, 1, false, {kCert}, 1},
                                           CasoCertificado{false, true, 1, true, {kCert}, 0}));

// A template path that climbs out of the program folder is refused before any print: one message
// starting with the deletion error text, and the certificate table is still emptied.
TEST_F(InformesDonativosTest, ACertificateTemplateOutsideTheProgramFolderIsRefused)
{
    m_plantilla = QStringLiteral("../../etc/passwd");
    testsupport::scriptedUi().queueAnswer(ui::vbOK);
    Seleccionar(QStringLiteral("Certificado-Recibos"));
    EXPECT_TRUE(m_control.impresiones().isEmpty());
    ASSERT_EQ(Mensajes().size(), 1);
    EXPECT_TRUE(Mensajes()[0].startsWith(QStringLiteral("¡Ocurrió un error mientras se borraban los Donantes del informe!")));
    EXPECT_EQ(Filas(QStringLiteral("Informe_Certificado_Recibo")), 0);
}

TEST_F(InformesDonativosTest, WithoutTheAddInObjectTheFailureIsToldAndNothingPrints)
{
    m_config.VodidazazDLL = false;
    m_tabla = QStringLiteral("Informe_Remesa");
    // Two answers are queued because the failure may show more than one message; only the first is
    // checked for the selection handler's name.
    testsupport::scriptedUi().queueAnswers({ui::vbOK, ui::vbOK});
    Seleccionar(QStringLiteral("Remesas"));
    EXPECT_TRUE(m_control.impresiones().isEmpty());
    ASSERT_FALSE(Mensajes().isEmpty());
    EXPECT_TRUE(Mensajes()[0].contains(QStringLiteral("cmdBotonera_Click(1)")));
}

} // namespace
