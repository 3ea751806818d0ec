/*
 * Tests for the `cInformes` printing of cash receipts, marriage banns exhortations and
 * confirmation notices. Each test seeds the program database through `Local`, the shared report
 * database through `Informes`, or an add-in double that writes report rows. It then checks what
 * the recording control `m_control` captured: template, title, margins, formulas and report rows.
 * It also checks the state left afterwards: cleared formulas, emptied report tables, messages
 * shown and the window's enabled state.
 */
#include "FixtureImpresion.h"

#include "addin_doubles/RegistroMock.h"
#include "platform/pvapi/cCRegistry.h"
#include "platform/vb/VbError.h"
#include "printing/cInformes.h"

using ::testing::_;
using ::testing::NiceMock;
using PVAPI::cCRegistry;

namespace {

// Text expected in the message shown when there are no receipts to print.
const QString kSinRegistros = QStringLiteral("¡No se ha encontrado ningún registro!");

// Seeds a parish in Calatayud, two donors and three receipts. Only receipts 100 and 101 qualify
// for a cash print; 102 was paid through the bank.
class RecibosTest : public FixtureImpresion {
protected:
    void SetUp() override
    {
        FixtureImpresion::SetUp();
        // Receipt 100 carries 4243 in `Importe` and 25.5 in `ImporteEur`, so the pesetas and euros
        // tests read different columns of the same row. Donor 2 has town code 0, which matches no
        // `Municipio` row.
        Local({
            QStringLiteral("INSERT INTO Provincia (IDProvincia, Nombre) VALUES (1, 'Zaragoza')"),
            QStringLiteral("INSERT INTO Municipio (IDMunicipio, Nombre, CodProvincia) VALUES (10, 'Calatayud', 1)"),
            QStringLiteral("INSERT INTO Institucion (IDInstitucion, Nombre, InstitucionTipo, InstitucionNombre, "
                           "Domicilio, CP, CodMunicipio, CIF) VALUES (3, 'San Juan', 'Parroquia', 'San Juan', "
                           "'Plaza Mayor 1', '50300', 10, 'R5000001A')"),
            // Zoe has a town; "O'Brien" has none and a quote in his name.
            QStringLiteral("INSERT INTO Padron (IDPadron, Nombre, PrimerApellido, SegundoApellido, Direccion, "
                           "CodMunicipio, CPostal, DNI) VALUES (1, 'Zoe', 'Abad', 'Gil', 'Calle Real 2', 10, "
                           "'50300', '1A')"),
            QStringLiteral("INSERT INTO Padron (IDPadron, Nombre, PrimerApellido, SegundoApellido, Direccion, "
                           "CodMunicipio, CPostal, DNI) VALUES (2, 'Sean \"Jr\"', 'O''Brien', '', 'Sin calle', 0, "
                           "'', '2B')"),
            QStringLiteral("INSERT INTO Donativo (IDDonativo, CodPersonaDonativo, CodInstitucion, Descripcion) "
                           "VALUES (1, 1, 3, 'Obras del templo')"),
            QStringLiteral("INSERT INTO Donativo (IDDonativo, CodPersonaDonativo, CodInstitucion, Descripcion) "
                           "VALUES (2, 2, 3, 'Cáritas')"),
            QStringLiteral("INSERT INTO Recibo (IDRecibo, CodDonativo, NumeroRecibo, Fecha, Importe, ImporteEur, "
                           "PagoBanco) VALUES (100, 1, 'R-0100', '20240315', 4243, 25.5, False)"),
            QStringLiteral("INSERT INTO Recibo (IDRecibo, CodDonativo, NumeroRecibo, Fecha, Importe, ImporteEur, "
                           "PagoBanco) VALUES (101, 2, 'R-0101', '20240316', 1, 1, False)"),
            QStringLiteral("INSERT INTO Recibo (IDRecibo, CodDonativo, NumeroRecibo, Fecha, Importe, ImporteEur, "
                           "PagoBanco) VALUES (102, 1, 'R-0102', '20240317', 500, 3, True)"),
        });
    }

    // Builds a new `cInformes` from the fixture context on every call, so no state carries over
    // between calls in a test.
    void Imprimir(const QList<qint32>& ids) { cInformes(Contexto()).ImprimirRecibos(ids); }
};

TEST_F(RecibosTest, EnEurosPorApellidosConElImporteEnLetras)
{
    // A stored left margin of 10 is expected back as 567 in the recorded print.
    GuardarMargen(cCRegistry::DOCUMENTOS_PREDET_MARGEN_IZQ(), QStringLiteral("10"));
    // Filling formula slots 1 and 2 first shows that the currency formula goes into the first free
    // slot, here 3.
    m_control.setFormulas(1, QStringLiteral("Otra=1"));
    m_control.setFormulas(2, QStringLiteral("Mas=2"));
    // Set on the control before printing, yet the recorded bottom margin is expected to be 0.
    m_control.setMarginBottom(300);
    Imprimir({100, 101, 102});
    const dobles::ImpresionGrabada& p = m_control.ultima();
    EXPECT_TRUE(p.plantilla.endsWith(QStringLiteral("/infDO_Recibo.rpt")));
    EXPECT_EQ(p.titulo, QStringLiteral("Recibos por caja"));
    EXPECT_EQ(p.ajuste67, 2);
    EXPECT_EQ(p.margenIzquierdo, 567);
    EXPECT_EQ(p.margenSuperior, 0);
    EXPECT_EQ(p.margenInferior, 0);
    EXPECT_EQ(p.margenDerecho, 0);
    EXPECT_EQ(p.formulas.value(3), QStringLiteral("PtsEur=2"));
    // The receipt paid through the bank is left out; "Abad" before "O'Brien".
    ASSERT_EQ(p.filas(QStringLiteral("Recibos")).size(), 2);
    const QString r = QStringLiteral("Recibos");
    EXPECT_EQ(p.texto(r, 0, QStringLiteral("NumeroRecibo")), QStringLiteral("R-0100"));
    // 25.5 in `ImporteEur` prints with a decimal comma and two decimals. The date '20240315'
    // prints as day/month/year.
    EXPECT_EQ(p.texto(r, 0, QStringLiteral("Importe_Recibo")), QStringLiteral("25,50"));
    EXPECT_EQ(p.texto(r, 0, QStringLiteral("Fecha_Recibo")), QStringLiteral("15/03/2024"));
    EXPECT_EQ(p.texto(r, 0, QStringLiteral("Persona_Nombre")), QStringLiteral("Zoe Abad Gil"));
    EXPECT_EQ(p.texto(r, 0, QStringLiteral("Persona_Poblacion")), QStringLiteral("Calatayud"));
    EXPECT_EQ(p.texto(r, 0, QStringLiteral("Persona_Provincia")), QStringLiteral("Zaragoza"));
    EXPECT_EQ(p.texto(r, 0, QStringLiteral("Institucion_Poblacion")), QStringLiteral("Calatayud"));
    EXPECT_EQ(p.texto(r, 0, QStringLiteral("Institucion_CIF")), QStringLiteral("R5000001A"));
    EXPECT_EQ(p.texto(r, 0, QStringLiteral("Importe_Recibo_Texto")),
              QStringLiteral("Veinticinco euros con cincuenta céntimos de euro."));
    // The donor reads "Recibí de Zoe Abad Gil": first name, then surnames.
    // Quotes in names are kept; no second surname leaves no trailing blank;
    // a person without a town prints with none.
    EXPECT_EQ(p.texto(r, 1, QStringLiteral("Persona_Nombre")), QStringLiteral("Sean \"Jr\" O'Brien"));
    // Town code 0 finds no town, so the field is empty rather than null text.
    EXPECT_EQ(p.texto(r, 1, QStringLiteral("Persona_Poblacion")), QString());
    // An amount of exactly 1 euro has no cents, so no "céntimos" clause is added.
    EXPECT_EQ(p.texto(r, 1, QStringLiteral("Importe_Recibo_Texto")), QStringLiteral("Un euro."));
    // Every formula entry up to the first empty one is cleared, the table
    // is emptied, the window never disabled.
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(m_control.Formulas(i), QString()) << i;
    EXPECT_EQ(Filas(QStringLiteral("Recibos")), 0);
    EXPECT_TRUE(m_habilitar.isEmpty());
    EXPECT_TRUE(Mensajes().isEmpty());
}

TEST_F(RecibosTest, EnPesetasSinDecimales)
{
    // In pesetas mode the `Importe` column is used. No slots were filled beforehand, so the
    // formula lands in slot 1.
    m_config.TrabajarConPesetas = true;
    Imprimir({100, 101});
    const dobles::ImpresionGrabada& p = m_control.ultima();
    EXPECT_EQ(p.formulas.value(1), QStringLiteral("PtsEur=0"));
    const QString r = QStringLiteral("Recibos");
    // 4243 is printed with a dot as thousands separator and no decimals.
    EXPECT_EQ(p.texto(r, 0, QStringLiteral("Importe_Recibo")), QStringLiteral("4.243"));
    EXPECT_EQ(p.texto(r, 0, QStringLiteral("Importe_Recibo_Texto")),
              QStringLiteral("Cuatro mil doscientas cuarenta y tres pesetas."));
    // Pesetas take the feminine form: "Una", not "Un".
    EXPECT_EQ(p.texto(r, 1, QStringLiteral("Importe_Recibo_Texto")), QStringLiteral("Una peseta."));
}

// Neither case reaches the engine. Each run beeps once and shows one message.
TEST_F(RecibosTest, SinReciboDeCajaAvisaYNoImprime)
{
    // Rows an earlier build's failed print left in the report database are
    // not printed again: a print fills and reads a database of its own.
    Informes({QStringLiteral("INSERT INTO Recibos (NumeroRecibo) VALUES ('viejo')")});
    // One case holds only a bank-paid receipt and the other no ids at all; both end in "no
    // records".
    for (const QList<qint32>& ids : {QList<qint32>{102}, QList<qint32>{}}) {
        // Answers the message box shown by each of the two runs.
        testsupport::scriptedUi().queueAnswer(ui::vbOK);
        Imprimir(ids);
    }
    EXPECT_TRUE(m_control.impresiones().isEmpty());
    EXPECT_EQ(Mensajes(), QStringList({kSinRegistros, kSinRegistros}));
    EXPECT_EQ(testsupport::scriptedUi().beepCount(), 2);
    // The stale row survives, so neither run touched the folder's report table.
    EXPECT_EQ(Filas(QStringLiteral("Recibos")), 1);
}

// Two workstations on one data folder press Aceptar on their cash receipts
// together: B fills, prints and empties `Recibos` between A's fill and A's
// print. Each prints its own receipt, and B's emptying leaves A's alone.
TEST_F(RecibosTest, DosPuestosALaVezImprimenCadaUnoSuRecibo)
{
    // Workstation B gets its own connections to the same folder's program and report databases.
    denDuzediv puestoB;
    puestoB.conLocal = m_carpeta->abrir(BaseDatosPrograma::Duzediv);
    puestoB.conInformes = m_carpeta->abrir(BaseDatosPrograma::Informes);
    ControlGrabador controlB;
    bool enCursoB = false;
    ContextoImpresion ctxB = Contexto();
    ctxB.control = &controlB;
    ctxB.conLocal = &puestoB.conLocal;
    ctxB.conInformes = &puestoB.conInformes;
    // B keeps its own in-progress flag instead of sharing A's.
    ctxB.impresionEnCurso = &enCursoB;
    // The hook runs B's whole print at the moment A's control prints, that is, after A has filled
    // its rows.
    m_control.alImprimir = [&] { cInformes(ctxB).ImprimirRecibos({101}); };

    Imprimir({100});

    const QString r = QStringLiteral("Recibos");
    ASSERT_EQ(controlB.impresiones().size(), 1);
    ASSERT_EQ(controlB.ultima().filas(r).size(), 1);
    EXPECT_EQ(controlB.ultima().texto(r, 0, QStringLiteral("NumeroRecibo")), QStringLiteral("R-0101"));
    ASSERT_EQ(m_control.impresiones().size(), 1);
    ASSERT_EQ(m_control.ultima().filas(r).size(), 1);
    EXPECT_EQ(m_control.ultima().texto(r, 0, QStringLiteral("NumeroRecibo")), QStringLiteral("R-0100"));
    // Neither read the report database of the folder, which stays empty.
    EXPECT_NE(m_control.ultima().datos, controlB.ultima().datos);
    // A's report data comes from a file other than the folder's `Informes.mdb`.
    EXPECT_NE(m_control.ultima().datos, m_carpeta->file(QStringLiteral("Informes.mdb")));
    EXPECT_EQ(Filas(r), 0);
    EXPECT_TRUE(Mensajes().isEmpty());
}

// One bad date among the requested receipts stops the whole print. Receipt 100 is valid and is
// still not printed.
TEST_F(RecibosTest, FechaNoValidaSeInformaConVerErrorYNoDejaFilas)
{
    // '---' cannot be read as a date when receipt 101 is filled.
    Local({QStringLiteral("UPDATE Recibo SET Fecha = '---' WHERE IDRecibo = 101")});
    testsupport::scriptedUi().queueAnswer(ui::vbOK);
    Imprimir({100, 101});
    EXPECT_TRUE(m_control.impresiones().isEmpty());
    ASSERT_EQ(Mensajes().size(), 1);
    // The error message names the procedure and the module.
    EXPECT_TRUE(Mensajes()[0].contains(QStringLiteral("Procedimiento: ImprimirRecibos")));
    EXPECT_TRUE(Mensajes()[0].contains(QStringLiteral("Módulo: cInformes")));
    EXPECT_EQ(Filas(QStringLiteral("Recibos")), 0);
    EXPECT_EQ(m_control.Formulas(1), QString());
}

TEST_F(RecibosTest, ErrorDelMotorSeInformaYSeLimpianFormulasYTabla)
{
    // Makes the next print fail with error 20511. The print is still recorded, and afterwards the
    // control's last error number reads 0.
    m_control.fallarProximaImpresion(20511, QStringLiteral("No se pudo escribir"));
    testsupport::scriptedUi().queueAnswer(ui::vbOK);
    Imprimir({100});
    EXPECT_EQ(m_control.impresiones().size(), 1);
    EXPECT_EQ(m_control.LastErrorNumber(), 0);
    EXPECT_EQ(m_control.Formulas(1), QString());
    EXPECT_EQ(Mensajes().size(), 1);
    EXPECT_EQ(Filas(QStringLiteral("Recibos")), 0);
}

// Replaces the parish add-in with a mock that writes report rows the way the add-in would, so
// `cInformes` sees filled tables.
class ExhortoTest : public FixtureImpresion {
protected:
    // The banns handler records the id and the window's enabled state. It adds the
    // residence-parish row only when `m_parroquia` is non-null, but always adds a groom-and-bride
    // row. It then throws when `m_fallo` is set, after the rows are written.
    dobles::RegistroMock<dobles::DobleGestPar<>> m_gestParPropio{[this](auto& m) {
        ON_CALL(m, Informe(addins::DocumentoParroquia::ExhortoAmonestaciones, addins::Sacramento::Matrimonio, _, _, _))
            .WillByDefault([this](addins::DocumentoParroquia, addins::Sacramento, qint32 id, const QString&,
                                  const QString&) {
            m_ids << id;
            m_habilitadaAlLlenar << m_habilitada;
            // A default-constructed `QString` is null, while `QStringLiteral("")` is not. So the
            // empty-parish case still writes a row with an empty parish.
            if (!m_parroquia.isNull())
                Informes({QStringLiteral("INSERT INTO Documentos_Matrimonio (Orden, ParroquiaResidenciaNovio) "
                                         "VALUES (1, '%1')")
                              .arg(m_parroquia)});
            Informes({QStringLiteral("INSERT INTO Documentos_Matrimonio_Novios (CodDocumentos_Matrimonio) VALUES (1)")});
            if (m_fallo)
                throw vb::VbError(3022, QStringLiteral("Valor duplicado"));
        });
        // The confirmation handler writes its row only when a parish has been set.
        ON_CALL(m, ImprimirPartidaSinLibro).WillByDefault([this](auto&&...) {
            m_habilitadaAlLlenar << m_habilitada;
            if (!m_parroquia.isNull())
                Informes({QStringLiteral("INSERT INTO Documentos_Confirmacion (Orden, InstitucionNombre) "
                                         "VALUES (1, 'San Juan')")});
        });
    }};
    // Null until a test sets it, which makes the add-in leave the main document row out.
    QString m_parroquia;
    bool m_fallo = false;
    QList<qint32> m_ids;
    // Whether the window was enabled at each add-in call.
    QList<bool> m_habilitadaAlLlenar;
};

TEST_F(ExhortoTest, PlantillaSegunLaParroquiaDeResidencia)
{
    // "---", even with surrounding blanks, selects the plain template. Any other value, empty
    // included, selects the template with data.
    const std::pair<QString, const char*> casos[] = {
        {QStringLiteral("---"), "/infGP_ExhortoAmonestacionesMatrimonio.rpt"},
        {QStringLiteral("  ---  "), "/infGP_ExhortoAmonestacionesMatrimonio.rpt"},
        {QStringLiteral("San Pablo"), "/infGP_ExhortoAmonestacionesMatrimonioDatos.rpt"},
        {QStringLiteral(""), "/infGP_ExhortoAmonestacionesMatrimonioDatos.rpt"},
    };
    for (const auto& [parroquia, plantilla] : casos) {
        m_parroquia = parroquia;
        qint32 id = 9;
        cInformes(Contexto()).ImprimirExhortoAmonestacionesMatrimonio(id);
        EXPECT_TRUE(m_control.ultima().plantilla.endsWith(QString::fromLatin1(plantilla))) << parroquia.toStdString();
        EXPECT_EQ(m_control.ultima().titulo, QStringLiteral("Exhorto de amonestaciones"));
        // The report tables are emptied after every print, so the next case starts from none.
        EXPECT_EQ(FilasDocumentos(), 0);
    }
    // The same id 9 reaches the add-in on all four calls.
    EXPECT_EQ(m_ids, QList<qint32>(4, 9));
    // The add-in works with the window enabled.
    EXPECT_EQ(m_habilitadaAlLlenar, QList<bool>(4, true));
    EXPECT_EQ(m_habilitadaAlImprimir, QList<bool>(4, true));
    EXPECT_TRUE(m_habilitada);
}

// With a null parish the add-in writes only the groom-and-bride row. Without the main row nothing
// is printed and the window is never toggled.
TEST_F(ExhortoTest, SinFilaOConErrorNoImprimeYVacia)
{
    qint32 id = 9;
    cInformes(Contexto()).ImprimirExhortoAmonestacionesMatrimonio(id);
    EXPECT_TRUE(m_control.impresiones().isEmpty());
    EXPECT_TRUE(m_habilitar.isEmpty());
    EXPECT_EQ(FilasDocumentos(), 0);

    m_parroquia = QStringLiteral("---");
    // The add-in now writes both rows and then throws error 3022.
    m_fallo = true;
    testsupport::scriptedUi().queueAnswer(ui::vbOK);
    cInformes(Contexto()).ImprimirExhortoAmonestacionesMatrimonio(id);
    EXPECT_TRUE(m_control.impresiones().isEmpty());
    ASSERT_EQ(Mensajes().size(), 1);
    EXPECT_TRUE(Mensajes()[0].contains(QStringLiteral("ImprimirExhortoAmonestacionesMatrimonio")));
    EXPECT_EQ(FilasDocumentos(), 0);
    // The mouse pointer is restored after the error.
    EXPECT_EQ(testsupport::scriptedUi().mousePointer(), ui::vbDefault);
}

TEST_F(ExhortoTest, NotificacionSinLibro)
{
    // No parish is set, so there is no confirmation row and nothing is printed.
    cInformes(Contexto()).ImprimirPartidaSinLibro();
    EXPECT_TRUE(m_control.impresiones().isEmpty());

    // Any non-null parish makes the add-in write one confirmation row.
    m_parroquia = QStringLiteral("x");
    cInformes(Contexto()).ImprimirPartidaSinLibro();
    const dobles::ImpresionGrabada& p = m_control.ultima();
    EXPECT_TRUE(p.plantilla.endsWith(QStringLiteral("/infGP_NotificacionConfirmacion.rpt")));
    EXPECT_EQ(p.titulo, QStringLiteral("Notificación de confirmación"));
    EXPECT_EQ(p.filas(QStringLiteral("Documentos_Confirmacion")).size(), 1);
    EXPECT_EQ(FilasDocumentos(), 0);
    EXPECT_TRUE(m_habilitar.isEmpty());
}

} // namespace
