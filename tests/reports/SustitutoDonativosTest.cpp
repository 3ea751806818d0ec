// The donations stand-in's reports over all records, through the viewer and
// the real engine: its fill reads the parish database, the print shows it
// and the work table is empty afterwards.

#include "addin_doubles/InstalarComplementos.h"
#include "platform/addins/HostComplementos.h"
#include "platform/addins/cVodidazaz.h"
#include "platform/db/Recordset.h"
#include "platform/pvapi/cCPassword.h"
#include "platform/report/ControlInforme.h"
#include "platform/report/MotorInforme.h"
#include "platform/ui/UiConstants.h"
#include "reports/BotoneraInformes.h"
#include "reports/FixtureInformes.h"
#include "platform/report/VentanaVistaPrevia.h"
#include "stores/CertificadosReemitidos.h"
#include "stores/EmisionesStore.h"
#include "stores/ReciboStore.h"
#include "stores/RegistroStore.h"
#include "support/ScopedEnv.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QProgressBar>
#include <QSet>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <functional>
#include <optional>
#include <utility>

namespace {

class SustitutoDonativosTest : public FixtureInformes {
protected:
    void SetUp() override
    {
        FixtureInformes::SetUp();
        ASSERT_TRUE(dobles::InstalarComplementos(m_carpeta->path(), {QStringLiteral("PVVodidazaz")}));
        ASSERT_TRUE(m_pdfs.isValid());
        m_destino.emplace("DUZEDIV_REPORT_PDF_DIR", m_pdfs.path().toUtf8());
        for (const char* p : {"infDO_Persona.rpt", "infDO_Etiqueta.rpt", "infDO_TotalesVodidazaz.rpt",
                              "infDO_PersonaDonativo.rpt", "infDO_Donante.rpt", "infDO_Donativo.rpt",
                              "infDO_Remesa.rpt", "infDO_CertificadoRecibos.rpt"}) {
            const QString nombre = QString::fromLatin1(p);
            ASSERT_TRUE(QFile::copy(QStringLiteral(DUZ_PLANTILLAS "/") + nombre,
                                    QDir(m_carpeta->path()).filePath(nombre)));
        }
        m_motor = &m_real;
        m_config.ContabilidadDLL = false;
        m_config.GestionParroquialDLL = false;
        m_ctx = Contexto();

        db::Connection& c = m_den.conLocal;
        c.Execute(QStringLiteral("INSERT INTO Provincia (IDProvincia, Nombre) VALUES (1, 'Castellón')"));
        c.Execute(QStringLiteral("INSERT INTO Municipio (IDMunicipio, Nombre, CodProvincia) VALUES (1, 'Peñíscola', 1)"));
        c.Execute(QStringLiteral("INSERT INTO Institucion (IDInstitucion, Nombre, CIF) VALUES (1, 'Parroquia de San "
                                 "Roque', 'R1200001A')"));
        c.Execute(QStringLiteral("INSERT INTO Tipo_Donativo (IDTipo_Donativo, Descripcion) VALUES (1, 'Cuota mensual')"));
        Persona(1, "Begoña", "Núñez", "Ibáñez", 1);
        Persona(2, "Ramón", "García", "López", 1);
        Persona(3, "Ana", "Censada", "Solo", 2);  // not a donor
        Donativo(1, 1, 12.5, false);
        Donativo(2, 2, 30, true);
        Donativo(3, 2, 1000, false);
    }

    void Persona(int id, const char* nombre, const char* primero, const char* segundo, int tipo)
    {
        m_den.conLocal.Exec(QStringLiteral("INSERT INTO Padron (IDPadron, Nombre, PrimerApellido, SegundoApellido, "
                                           "Direccion, CPostal, CodMunicipio, CodInstitucionEmpadronado) "
                                           "VALUES (?, ?, ?, ?, 'Calle Mayor 3', '12598', 1, 1)"),
                            {id, QString::fromUtf8(nombre), QString::fromUtf8(primero), QString::fromUtf8(segundo)});
        m_den.conLocal.Exec(QStringLiteral("INSERT INTO Padron_TipoPersona (CodPadron, CodTipoPersona) VALUES (?, ?)"),
                            {id, tipo});
    }

    void Donativo(int id, int persona, double euros, bool banco)
    {
        m_den.conLocal.Exec(QStringLiteral("INSERT INTO Donativo (IDDonativo, CodPersonaDonativo, CodInstitucion, "
                                           "CodTipoDonativo, Importe, ImporteEur, PagoBanco) VALUES (?, ?, 1, 1, ?, ?, ?)"),
                            {id, persona, euros * 166.386, euros, banco});
    }

    // A receipt of donation `donativo`, in remittance `remesa` (0: none),
    // with its amounts written as the statement's own literals.
    void Recibo(int donativo, int remesa, const char* numero, const char* certificado, const char* fecha,
                const char* pesetas, const char* euros, bool banco)
    {
        m_den.conLocal.Execute(QStringLiteral("INSERT INTO Recibo (CodDonativo, CodRemesa, NumeroRecibo, NumCertificado, "
                                              "Fecha, Importe, ImporteEur, PagoBanco) VALUES (%1, %2, '%3', '%4', '%5', "
                                              "%6, %7, %8)")
                                   .arg(donativo)
                                   .arg(remesa)
                                   .arg(QLatin1String(numero), QLatin1String(certificado), QLatin1String(fecha),
                                        QLatin1String(pesetas), QLatin1String(euros),
                                        banco ? QLatin1String("True") : QLatin1String("False")));
    }

    // Presses Todos on the report, through the real engine.
    void Pulsar(const QString& caption)
    {
        ObjetosBotonera objetos(m_estado.appTitle);
        CrearObjetosBotonera(Complementos(), objetos);
        QProgressBar barra;
        const EntornoInforme e(m_ctx, objetos, &barra, caption, 0);
        EXPECT_TRUE(EjecutarTodos(e, caption));
    }

    QString Todos(const QString& caption)
    {
        Pulsar(caption);
        EXPECT_EQ(m_real.LastErrorNumber(), 0);
        return TextoPdf(m_real.UltimoPdf());
    }

    // The certificates in the preview Todos opens, when no report folder is
    // set (as on a workstation with a screen).
    report::VentanaVistaPrevia* VistaCertificados()
    {
        m_destino.reset();
        {
            const testsupport::ScopedEnv sinCarpeta("DUZEDIV_REPORT_PDF_DIR", std::nullopt);
            Pulsar(QStringLiteral("Certificado-Recibos"));
        }
        m_destino.emplace("DUZEDIV_REPORT_PDF_DIR", m_pdfs.path().toUtf8());
        EXPECT_EQ(m_real.LastErrorNumber(), 0) << m_real.LastErrorString().toStdString();
        EXPECT_NE(m_real.UltimaVistaPrevia(), nullptr);
        return m_real.UltimaVistaPrevia();
    }

    // The certificates handed out, by number, donor and institution.
    QSet<QString> Entregados() { return EmisionesStore(m_den.conLocal).Entregados(); }

    // Each page's lines of every certificate, as laid out, after the
    // stand-in's fill; printed, so handed out.
    QList<QStringList> PaginasCertificados()
    {
        const std::unique_ptr<addins::cVodidazaz> vodidazaz = addins::CrearObjeto<addins::cVodidazaz>(Complementos());
        if (!vodidazaz) {
            ADD_FAILURE() << "sin complemento de donativos";
            return {};
        }
        vodidazaz->Capacidad<addins::IInformesDonativos>().INFORMECERTIFICADORECIBOS(nullptr);
        report::PeticionInforme peticion;
        peticion.plantilla = QStringLiteral(DUZ_PLANTILLAS "/infDO_CertificadoRecibos.rpt");
        peticion.datos = m_carpeta->file(QStringLiteral("Informes.mdb"));
        peticion.clave = QStringLiteral("\n") + PVAPI::cCPassword::PASSWORD_INFORMES();
        peticion.formulas = {QStringLiteral("PtsEur=2")};
        peticion.orden = {QStringLiteral("+{Informe_Certificado_Recibo.Orden}")};
        const report::ModeloPaginas modelo = report::GenerarInforme(peticion);
        vodidazaz->Capacidad<addins::IInformesDonativos>().EliminaCertificadoRecibos();
        if (const std::function<void()> entrega = vodidazaz->Capacidad<addins::IInformesDonativos>().EntregaCertificados())
            entrega();
        QList<QStringList> lineas;
        for (const report::Pagina& p : modelo.paginas)
            lineas << p.Textos();
        return lineas;
    }

    QTemporaryDir m_pdfs;
    std::optional<testsupport::ScopedEnv> m_destino;
    report::ControlInforme m_real;
    ContextoInformes m_ctx;
};

TEST_F(SustitutoDonativosTest, DonorsListEveryDonorBySurnameOnly)
{
    const QString texto = Todos(QStringLiteral("Donantes"));
    const qsizetype garcia = texto.indexOf(QStringLiteral("García López, Ramón"));
    const qsizetype nunez = texto.indexOf(QStringLiteral("Núñez Ibáñez, Begoña"));
    EXPECT_GE(garcia, 0) << texto.toStdString();
    EXPECT_GT(nunez, garcia);
    EXPECT_FALSE(texto.contains(QStringLiteral("Censada")));
    EXPECT_EQ(Filas(QStringLiteral("Informe_Persona")), 0);
    EXPECT_TRUE(Mensajes().isEmpty()) << Mensajes().join(QLatin1Char('|')).toStdString();
}

TEST_F(SustitutoDonativosTest, LabelsCarryTheNameInReadingOrderAndTheTown)
{
    const QString texto = Todos(QStringLiteral("Etiquetas"));
    EXPECT_TRUE(texto.contains(QStringLiteral("Begoña Núñez Ibáñez"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("12598 Peñíscola")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Castellón")));
    EXPECT_EQ(Filas(QStringLiteral("Etiquetas")), 0);
}

// A company donor, once typed with a makeshift surname, is named by its
// name alone wherever a donor is printed.
TEST_F(SustitutoDonativosTest, ACompanyPrintsByItsNameAlone)
{
    Persona(4, "Talleres Unidos S.A.", "(empresa)", "", 1);
    m_den.conLocal.Execute(QStringLiteral("UPDATE Padron SET codTipoPersonaModelo182 = 2 WHERE IDPadron = 4"));
    Donativo(4, 4, 50, false);
    for (const char* caption : {"Donantes", "Etiquetas", "Donantes con donativo"}) {
        const QString texto = Todos(QString::fromUtf8(caption));
        EXPECT_TRUE(texto.contains(QStringLiteral("Talleres Unidos S.A."))) << caption << "\n" << texto.toStdString();
        EXPECT_FALSE(texto.contains(QStringLiteral("empresa"))) << caption;
        EXPECT_FALSE(texto.contains(QStringLiteral(" , "))) << caption;
    }
}

// An entity is filed by its name among the donors' surnames in every list
// of donors, never before them all (its surname columns are blank or hold
// a makeshift text); natural persons keep their order by surnames.
TEST_F(SustitutoDonativosTest, AnEntityIsFiledByItsNameAmongTheDonorsInEveryList)
{
    Persona(4, "Hermandad del Carmen", "", "", 1);
    Persona(5, "Asociación de Vecinos", "(empresa)", "", 1);
    m_den.conLocal.Execute(QStringLiteral("UPDATE Padron SET codTipoPersonaModelo182 = 2 WHERE IDPadron IN (4, 5)"));
    Donativo(4, 4, 50, false);
    Donativo(5, 5, 20, false);
    for (const char* caption : {"Donantes", "Donantes con donativo"}) {
        const QString texto = Todos(QString::fromUtf8(caption));
        const QList<qsizetype> posiciones{texto.indexOf(QStringLiteral("Asociación de Vecinos")),
                                          texto.indexOf(QStringLiteral("García López, Ramón")),
                                          texto.indexOf(QStringLiteral("Hermandad del Carmen")),
                                          texto.indexOf(QStringLiteral("Núñez Ibáñez, Begoña"))};
        EXPECT_GE(posiciones.first(), 0) << caption << "\n" << texto.toStdString();
        EXPECT_TRUE(std::is_sorted(posiciones.cbegin(), posiciones.cend())) << caption << "\n" << texto.toStdString();
    }
}

// A donation of millions, and its donor's and type's totals, keep the
// euro sign on the amount's line in the lists by donor and by type.
TEST_F(SustitutoDonativosTest, AmountsOfMillionsKeepTheirEuroSignOnTheirLine)
{
    Donativo(4, 1, 1234567.89, false);
    Recibo(4, 0, "202600000003", "0", "20260410", "205413107.03", "1234567.89", false);
    for (const char* caption : {"Vodidazaz por donante", "Donantes con donativo", "Vodidazaz con donante"}) {
        const QString texto = Todos(QString::fromUtf8(caption));
        const QStringList importes = texto.split(u'\n').filter(QStringLiteral(" 1.23"));
        EXPECT_GE(importes.size(), 2) << caption << "\n" << texto.toStdString();
        for (const QString& linea : importes)
            EXPECT_TRUE(linea.contains(QStringLiteral("€"))) << caption << ": " << linea.toStdString();
    }
}

TEST_F(SustitutoDonativosTest, TotalsSplitCashAndBankInTheWorkingCurrency)
{
    QString texto = Todos(QStringLiteral("Totales de donativos"));
    EXPECT_TRUE(texto.contains(QStringLiteral("Parroquia de San Roque"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("1.012,50"))) << texto.toStdString();  // cash
    EXPECT_TRUE(texto.contains(QStringLiteral("1.042,50")));                        // all
    EXPECT_EQ(Filas(QStringLiteral("Informe_Totales_Vodidazaz")), 0);

    m_config.TrabajarConPesetas = true;
    texto = Todos(QStringLiteral("Totales de donativos"));
    EXPECT_TRUE(texto.contains(QStringLiteral("173.457"))) << texto.toStdString();  // 1.042,50 € in pesetas
}

TEST_F(SustitutoDonativosTest, ReceiptsRemittancesAndCertificatesPrintTheirDonorsAndTotals)
{
    db::Connection& c = m_den.conLocal;
    c.Execute(QStringLiteral("UPDATE Institucion SET InstitucionTipo = 'Parroquia', InstitucionNombre = 'San Roque', "
                             "ResponsableNombre = 'Tomás', ResponsablePrimerApellido = 'Ruiz', "
                             "ResponsableCargo = 'Párroco', CodMunicipio = 1"));
    c.Execute(QStringLiteral("INSERT INTO Presentador (IDPresentador, Nombre, PrimerApellido, NIF, CodSucursal) "
                             "VALUES (1, 'Caja', 'Rural', 'G12345678', 1)"));
    c.Execute(QStringLiteral("INSERT INTO Remesa (IDRemesa, CodPresentador, Fecha, ImporteTotal, ImporteTotalEur) "
                             "VALUES (1, 1, '20260301', 4991.58, 30)"));
    Recibo(2, 1, "202600000001", "202600000007", "20260301", "4991.58", "30", true);
    Recibo(3, 0, "202600000002", "202600000007", "20260410", "166386", "1000", false);

    QString texto = Todos(QStringLiteral("Vodidazaz por donante"));
    EXPECT_TRUE(texto.contains(QStringLiteral("García López, Ramón"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("1.030,00")));

    texto = Todos(QStringLiteral("Donantes con donativo"));
    EXPECT_TRUE(texto.contains(QStringLiteral("Núñez Ibáñez, Begoña"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("1.042,50")));

    texto = Todos(QStringLiteral("Vodidazaz con donante"));
    EXPECT_TRUE(texto.contains(QStringLiteral("Tipo de donativo: Cuota mensual"))) << texto.toStdString();

    // The donor's account for the donation's type, as the IBAN, in groups of four.
    c.Execute(QStringLiteral("INSERT INTO Banco (IDBanco, Codigo, Nombre) VALUES (1, '2100', 'Caixa')"));
    c.Execute(QStringLiteral("INSERT INTO Sucursal (IDSucursal, CodBanco, Codigo) VALUES (1, 1, '0418')"));
    c.Execute(QStringLiteral("INSERT INTO Cuenta (IDCuenta, CodSucursal, NumCuenta, DC) VALUES (1, 1, '0200051332', '45')"));
    c.Execute(QStringLiteral("INSERT INTO PersonaDonativo_TipoDonativo_Cuenta (CodPersonaDonativo, CodTipoDonativo, "
                             "CodCuenta) VALUES (2, 1, 1)"));
    // The remittance's heading names its number and the presenter's bank
    // and branch; receipt numbers read as year and number.
    texto = Todos(QStringLiteral("Remesas"));
    EXPECT_TRUE(texto.simplified().contains(QStringLiteral(
        "Remesa nº 1 del 01/03/2026 · Presentador: Rural, Caja · NIF G12345678 · Caixa, sucursal 0418")))
        << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("ES91 2100 0418 4502 0005 1332"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Total de la remesa nº 1 del 01/03/2026")));
    EXPECT_TRUE(texto.contains(QStringLiteral("30,00 €")));
    EXPECT_TRUE(texto.contains(QStringLiteral("2026/000001")));
    EXPECT_FALSE(texto.contains(QStringLiteral("2026/000002")));

    testsupport::scriptedUi().queueAnswer(ui::vbOK);
    texto = Todos(QStringLiteral("Certificado-Recibos"));
    EXPECT_TRUE(texto.contains(QStringLiteral("CERTIFICADO DE DONATIVOS"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Certificado nº 2026/000007")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Tomás Ruiz")));
    // No NIF recorded: the donor, named as a sentence names a person, gets a
    // line to write it in, the address stays whole, and the print says so.
    EXPECT_TRUE(texto.simplified().contains(QStringLiteral(
        "CERTIFICA que Ramón García López, con N.I.F. ____________________ y domicilio en Calle Mayor 3, 12598 "
        "Peñíscola (Castellón), ha entregado")))
        << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("1.030,00")));

    for (const char* t : {"Informe_Persona_Donativo", "Vodidazaz_Donantes", "Informe_Remesa",
                          "Informe_Certificado_Recibo"})
        EXPECT_EQ(Filas(QString::fromLatin1(t)), 0) << t;
    ASSERT_EQ(Mensajes().size(), 1) << Mensajes().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(Mensajes().front().contains(QStringLiteral("¡Este donante no tiene N.I.F. anotado!\r\n\r\nRamón García López")))
        << Mensajes().front().toStdString();
    EXPECT_TRUE(Mensajes().front().contains(QStringLiteral("una línea para escribirlo a mano")));
}

// The engine of one workstation, on which another workstation's whole press
// runs first: between this one's fill and its print.
class MotorConOtroPuesto : public report::ControlInforme {
public:
    std::function<void()> antes;
    void PrintReport() override
    {
        if (const std::function<void()> f = std::exchange(antes, nullptr))
            f();
        ControlInforme::PrintReport();
    }
};

// Two workstations on one data folder press Certificado-Recibos > Todos
// together: B fills, prints and empties the certificates' work table while
// A's rows wait for A's print. Both print both certificates; neither is
// told there is nothing to print.
TEST_F(SustitutoDonativosTest, TwoWorkstationsPrintingCertificatesAtOnceBothPrintThem)
{
    Recibo(1, 0, "202600000001", "202600000007", "20260301", "2079.83", "12.5", false);
    Recibo(3, 0, "202600000002", "202600000008", "20260410", "166386", "1000", false);
    denDuzediv denB;
    denB.conLocal = m_carpeta->abrir(BaseDatosPrograma::Duzediv);
    denB.conInformes = m_carpeta->abrir(BaseDatosPrograma::Informes);
    denB.conContabilidad = m_carpeta->abrir(BaseDatosPrograma::Contabilidad);
    EstadoPrincipal estadoB;
    estadoB.gobjInfoConfig = &m_config;
    estadoB.den = &denB;
    estadoB.appTitle = m_estado.appTitle;
    report::ControlInforme motorB;
    ContextoInformes ctxB = Contexto();
    ctxB.estado = &estadoB;
    ctxB.crptInformes = [&motorB]() -> PVAPI::IControlInforme& { return motorB; };
    const QString certificados = QStringLiteral("Certificado-Recibos");
    const auto pulsar = [&](const ContextoInformes& ctx, const addins::ContextoComplemento& complementos) {
        ObjetosBotonera objetos(m_estado.appTitle);
        CrearObjetosBotonera(complementos, objetos);
        QProgressBar barra;
        EXPECT_TRUE(EjecutarTodos(EntornoInforme(ctx, objetos, &barra, certificados, 0), certificados));
    };
    MotorConOtroPuesto motorA;
    m_motor = &motorA;
    motorA.antes = [&] { pulsar(ctxB, {denB.conLocal, denB.conInformes, denB.conContabilidad, m_config}); };

    testsupport::scriptedUi().queueAnswer(ui::vbOK);
    testsupport::scriptedUi().queueAnswer(ui::vbOK);
    pulsar(Contexto(), Complementos());

    for (const report::ControlInforme* motor : {static_cast<report::ControlInforme*>(&motorA), &motorB}) {
        EXPECT_EQ(motor->LastErrorNumber(), 0);
        const QString texto = TextoPdf(motor->UltimoPdf());
        EXPECT_TRUE(texto.contains(QStringLiteral("Certificado nº 2026/000007"))) << texto.toStdString();
        EXPECT_TRUE(texto.contains(QStringLiteral("Certificado nº 2026/000008"))) << texto.toStdString();
    }
    EXPECT_NE(motorA.UltimoPdf(), motorB.UltimoPdf());
    EXPECT_EQ(Filas(QStringLiteral("Informe_Certificado_Recibo")), 0);
    // Begoña and Ramón have no N.I.F.: each workstation says so once.
    EXPECT_EQ(Mensajes().size(), 2) << Mensajes().join(QLatin1Char('|')).toStdString();
    for (const QString& m : Mensajes())
        EXPECT_FALSE(m.contains(QStringLiteral("No se ha encontrado"))) << m.toStdString();
    // Both printed each certificate as its issue: each is issued once, and
    // the other workstation's paper is kept as its copy; the next print is
    // a copy.
    for (const report::ControlInforme* motor : {static_cast<report::ControlInforme*>(&motorA), &motorB})
        EXPECT_FALSE(TextoPdf(motor->UltimoPdf()).contains(QStringLiteral("Duplicado")));
    EXPECT_EQ(Entregados().size(), 2);
    EXPECT_EQ(m_den.conLocal.Execute(QStringLiteral("SELECT COUNT(*) FROM __duz_certificado_reemitido WHERE Clase = "
                                                    "'original'"))
                  .value(0)
                  .toInt64(),
              2);
    EXPECT_EQ(m_den.conLocal.Execute(QStringLiteral("SELECT COUNT(*) FROM __duz_certificado_reemitido WHERE Clase = "
                                                    "'duplicado'"))
                  .value(0)
                  .toInt64(),
              2);
    m_motor = &m_real;
    testsupport::scriptedUi().queueAnswer(ui::vbOK);
    EXPECT_EQ(Todos(certificados).count(QStringLiteral("DUPLICADO del certificado expedido el")), 2);
}

// A certificate is handed out when its print really goes out: written to
// the report folder, printed or saved from the preview. Looked at and
// closed, a print killed after the fill and before its PDF, a printer that
// fails and an engine failure hand out nothing, and the first real print
// after them is the original, never a copy.
TEST_F(SustitutoDonativosTest, ACertificateIsHandedOutOnlyWhenItsPrintReallyGoesOut)
{
    db::Connection& c = m_den.conLocal;
    c.Execute(QStringLiteral("UPDATE Padron SET DNI = '12345678Z'"));
    Recibo(1, 0, "202400000001", "202400000001", "20240310", "2079.83", "12.5", false);
    const QString certificados = QStringLiteral("Certificado-Recibos");
    QTemporaryDir salida;
    const auto impresora = [&salida](const QString& archivo) {
        testsupport::scriptedUi().setPrinterSetupUser([archivo, &salida](QPrinter& p) {
            p.setOutputFileName(salida.filePath(archivo));
            return true;
        });
    };
    struct Camino {
        const char* nombre;
        std::function<void()> imprimir;
        bool entregado;
        bool leer = false; // read the next print back
    };
    const Camino caminos[] = {
        {"vista previa cerrada", [&] { VistaCertificados()->close(); }, false, true},
        {"fallo antes del PDF",
         [&] {
             const std::unique_ptr<addins::cVodidazaz> v = addins::CrearObjeto<addins::cVodidazaz>(Complementos());
             v->Capacidad<addins::IInformesDonativos>().INFORMECERTIFICADORECIBOS(nullptr);
             v->Capacidad<addins::IInformesDonativos>().EliminaCertificadoRecibos();
         },
         false},
        {"el motor no puede escribir",
         [&] {
             QFile ocupado(salida.filePath(QStringLiteral("archivo")));
             ASSERT_TRUE(ocupado.open(QIODevice::WriteOnly));
             const testsupport::ScopedEnv destino("DUZEDIV_REPORT_PDF_DIR",
                                                  salida.filePath(QStringLiteral("archivo/informes")).toUtf8());
             testsupport::scriptedUi().queueAnswer(ui::vbOK);
             Pulsar(certificados);
             EXPECT_EQ(Mensajes().size(), 1) << "the engine's error, told";
         },
         false},
        {"la impresora falla",
         [&] {
             report::VentanaVistaPrevia* vista = VistaCertificados();
             vista->setConsultaImpresoras([] { return true; });
             impresora(QStringLiteral("no/existe.pdf"));
             testsupport::scriptedUi().queueAnswer(ui::vbOK);
             vista->Imprimir();
             vista->close();
         },
         false},
        {"carpeta de informes", [&] { Todos(certificados); }, true, true},
        {"impresora",
         [&] {
             report::VentanaVistaPrevia* vista = VistaCertificados();
             vista->setConsultaImpresoras([] { return true; });
             impresora(QStringLiteral("impreso.pdf"));
             vista->Imprimir();
             vista->close();
             EXPECT_TRUE(QFile::exists(salida.filePath(QStringLiteral("impreso.pdf"))));
         },
         true},
        {"guardado como PDF",
         [&] {
             report::VentanaVistaPrevia* vista = VistaCertificados();
             vista->setPreguntaArchivo([&salida](QWidget*, const QString&) {
                 return salida.filePath(QStringLiteral("guardado.pdf"));
             });
             vista->GuardarComoPdf();
             vista->close();
         },
         true},
    };
    for (const Camino& camino : caminos) {
        SCOPED_TRACE(camino.nombre);
        if (c.Execute(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name = '__duz_certificado_reemitido'"))
                .value(0)
                .toInt64()
            > 0)
            c.Execute(QStringLiteral("DELETE FROM __duz_certificado_reemitido"));
        testsupport::scriptedUi().reset();
        camino.imprimir();
        EXPECT_EQ(Entregados().size(), camino.entregado ? 1 : 0);
        if (camino.leer) {
            EXPECT_EQ(Todos(certificados).contains(QStringLiteral("Duplicado")), camino.entregado);
            EXPECT_EQ(Entregados().size(), 1) << "the print to the report folder hands it out";
        }
    }
}

// A preview prepared before another workstation adds a receipt to the
// certificate, printed after: the paper handed out is the certificate
// without it, so the next print is the reissue that replaces it.
TEST_F(SustitutoDonativosTest, APreviewPrintedAfterAnotherWorkstationChangedItIsReplacedByTheReissue)
{
    db::Connection& c = m_den.conLocal;
    c.Execute(QStringLiteral("UPDATE Padron SET DNI = '12345678Z'"));
    Recibo(1, 0, "202400000001", "202400000001", "20240310", "2079.83", "12.5", false);
    report::VentanaVistaPrevia* vista = VistaCertificados();
    ASSERT_NE(vista, nullptr);

    db::Connection otro = m_carpeta->abrir(BaseDatosPrograma::Duzediv);
    otro.Execute(QStringLiteral("INSERT INTO Recibo (CodDonativo, CodRemesa, NumeroRecibo, NumCertificado, Fecha, "
                                "Importe, ImporteEur, PagoBanco) VALUES (1, 0, '202400000002', '0', '20241120', "
                                "0, 7.5, False)"));
    const CertificadosGenerados generados = ReciboStore(otro).GenerarCertificados(2024);
    EXPECT_EQ(generados.ampliados, 1) << "not handed out yet when it changed";

    QTemporaryDir salida;
    vista->setPreguntaArchivo([&salida](QWidget*, const QString&) { return salida.filePath(QStringLiteral("a.pdf")); });
    vista->GuardarComoPdf();
    vista->close();
    EXPECT_EQ(TextoPdf(salida.filePath(QStringLiteral("a.pdf"))).count(QStringLiteral("2024/000002")), 0);

    const QString texto = Todos(QStringLiteral("Certificado-Recibos")).simplified();
    EXPECT_TRUE(texto.contains(QStringLiteral("Certificado nº 2024/000001 · Ejercicio 2024 · Reemisión")))
        << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("expidió a este donante por el ejercicio 2024 el %1:")
                                   .arg(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")))));
    EXPECT_TRUE(texto.contains(QStringLiteral("2024/000002"))) << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("Duplicado")));
}

// Numbered, then changed before it was ever printed (a late receipt joined
// it, the donor's name was corrected without a question): nothing was
// handed out, so its first print is plain; the second is a copy.
TEST_F(SustitutoDonativosTest, ACertificateChangedBeforeItsFirstPrintPrintsPlainly)
{
    db::Connection& c = m_den.conLocal;
    c.Execute(QStringLiteral("UPDATE Padron SET DNI = '12345678Z'"));
    const QString recibo = QStringLiteral("INSERT INTO Recibo (CodDonativo, CodRemesa, NumeroRecibo, NumCertificado, "
                                          "Fecha, Importe, ImporteEur, PagoBanco) VALUES (1, 0, ?, '0', ?, 0, ?, False)");
    c.Exec(recibo, {QStringLiteral("202400000001"), QStringLiteral("20240310"), 30.0});
    ASSERT_EQ(ReciboStore(c).GenerarCertificados(2024).nuevos, 1);
    c.Exec(recibo, {QStringLiteral("202400000002"), QStringLiteral("20241120"), 50.0});
    const CertificadosGenerados otraVez = ReciboStore(c).GenerarCertificados(2024);
    EXPECT_TRUE(otraVez.reemitidos.isEmpty());
    EXPECT_EQ(otraVez.ampliados, 1);
    RegistroStore(c).Actualizar(QStringLiteral("Padron"), QStringLiteral("IDPadron"), 1, {QStringLiteral("Nombre")},
                                {QStringLiteral("Begoña María")}, {});

    const QString primera = Todos(QStringLiteral("Certificado-Recibos")).simplified();
    SCOPED_TRACE(primera.toStdString());
    EXPECT_TRUE(primera.contains(QStringLiteral("CERTIFICA que Begoña María Núñez Ibáñez")));
    EXPECT_TRUE(primera.contains(QStringLiteral("80,00")));
    EXPECT_FALSE(primera.contains(QStringLiteral("emisi"), Qt::CaseInsensitive));
    EXPECT_FALSE(primera.contains(QStringLiteral("Duplicado")));
    EXPECT_TRUE(Todos(QStringLiteral("Certificado-Recibos")).contains(QStringLiteral("Duplicado")));
}

// A passport is no N.I.F.: its donor's certificate leaves the line to write
// one, as for a donor without a document, and the print names the donor;
// a N.I.F. prints as before.
TEST_F(SustitutoDonativosTest, APassportIsNoNifOnACertificate)
{
    db::Connection& c = m_den.conLocal;
    c.Execute(QStringLiteral("UPDATE Padron SET DNI = 'FP123456' WHERE IDPadron = 2"));
    c.Execute(QStringLiteral("UPDATE Padron SET DNI = '12345678Z' WHERE IDPadron = 1"));
    Recibo(3, 0, "202600000002", "202600000007", "20260410", "166386", "1000", false);
    Recibo(1, 0, "202600000003", "202600000008", "20260410", "2079.83", "12.5", false);

    testsupport::scriptedUi().queueAnswer(ui::vbOK);
    const QString texto = Todos(QStringLiteral("Certificado-Recibos")).simplified();
    EXPECT_TRUE(texto.contains(QStringLiteral("CERTIFICA que Ramón García López, con N.I.F. ____________________ y")))
        << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("CERTIFICA que Begoña Núñez Ibáñez, con N.I.F. 12345678Z y")));
    EXPECT_FALSE(texto.contains(QStringLiteral("FP123456")));
    ASSERT_EQ(Mensajes().size(), 1);
    EXPECT_TRUE(Mensajes().front().contains(QStringLiteral("¡Este donante no tiene N.I.F. anotado!\r\n\r\nRamón García López\r\n")))
        << Mensajes().front().toStdString();
}

// Two remittances of one day from two presenters print as two, each under
// its presenter with its own total, and so does a third of that day whose
// presenter and total are the first one's: a remittance is its id. "Donantes
// con donativo" shows the account a bank-paid donation is charged to.
TEST_F(SustitutoDonativosTest, EachRemittancePrintsApartWithItsPresenterAndTotal)
{
    db::Connection& c = m_den.conLocal;
    for (const char* sql : {
             "INSERT INTO Presentador (IDPresentador, Nombre, PrimerApellido, NIF) VALUES (1, 'Caja', 'Rural', 'G12345678')",
             "INSERT INTO Presentador (IDPresentador, Nombre, NIF) VALUES (2, 'Parroquia San Juan', 'R0900123A')",
             "INSERT INTO Remesa (IDRemesa, CodPresentador, Fecha, ImporteTotal, ImporteTotalEur) "
             "VALUES (1, 1, '20260301', 2079.83, 12.5)",
             "INSERT INTO Remesa (IDRemesa, CodPresentador, Fecha, ImporteTotal, ImporteTotalEur) "
             "VALUES (2, 2, '20260301', 4991.58, 30)",
             "INSERT INTO Remesa (IDRemesa, CodPresentador, Fecha, ImporteTotal, ImporteTotalEur) "
             "VALUES (3, 1, '20260301', 2079.83, 12.5)",
             "INSERT INTO Recibo (CodDonativo, CodRemesa, NumeroRecibo, Fecha, Importe, ImporteEur, PagoBanco) "
             "VALUES (1, 1, '202600000011', '20260301', 2079.83, 12.5, True)",
             "INSERT INTO Recibo (CodDonativo, CodRemesa, NumeroRecibo, Fecha, Importe, ImporteEur, PagoBanco) "
             "VALUES (2, 2, '202600000012', '20260301', 4991.58, 30, True)",
             "INSERT INTO Recibo (CodDonativo, CodRemesa, NumeroRecibo, Fecha, Importe, ImporteEur, PagoBanco) "
             "VALUES (1, 3, '202600000013', '20260301', 2079.83, 12.5, True)",
             "INSERT INTO Banco (IDBanco, Codigo, Nombre) VALUES (1, '2100', 'Caixa')",
             "INSERT INTO Sucursal (IDSucursal, CodBanco, Codigo) VALUES (1, 1, '0418')",
             "INSERT INTO Cuenta (IDCuenta, CodSucursal, NumCuenta, DC) VALUES (1, 1, '0200051332', '45')",
             "INSERT INTO PersonaDonativo_TipoDonativo_Cuenta (CodPersonaDonativo, CodTipoDonativo, CodCuenta) "
             "VALUES (2, 1, 1)"})
        c.Execute(QString::fromUtf8(sql));

    const QString texto = Todos(QStringLiteral("Remesas")).simplified();
    for (const char* remesa : {"Remesa nº 1 del 01/03/2026 · Presentador: Rural, Caja",
                               "Remesa nº 2 del 01/03/2026 · Presentador: Parroquia San Juan",
                               "Remesa nº 3 del 01/03/2026 · Presentador: Rural, Caja"})
        EXPECT_EQ(texto.count(QString::fromUtf8(remesa)), 1) << remesa << "\n" << texto.toStdString();
    EXPECT_EQ(texto.count(QStringLiteral("Presentador: Rural, Caja · NIF G12345678")), 2) << texto.toStdString();
    // A parish presents by its name alone.
    EXPECT_EQ(texto.count(QStringLiteral("Presentador: Parroquia San Juan · NIF R0900123A")), 1) << texto.toStdString();
    EXPECT_EQ(texto.count(QStringLiteral("Total de la remesa nº 1 del 01/03/2026 · Rural, Caja 12,50 €")), 1)
        << texto.toStdString();
    EXPECT_EQ(texto.count(QStringLiteral("Total de la remesa nº 2 del 01/03/2026 · Parroquia San Juan 30,00 €")), 1)
        << texto.toStdString();
    EXPECT_EQ(texto.count(QStringLiteral("Total de la remesa nº 3 del 01/03/2026 · Rural, Caja 12,50 €")), 1)
        << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Total general 55,00 €"))) << texto.toStdString();
    // Each receipt under its own remittance, in the remittances' order.
    const qsizetype r11 = texto.indexOf(QStringLiteral("2026/000011"));
    const qsizetype r12 = texto.indexOf(QStringLiteral("2026/000012"));
    const qsizetype r13 = texto.indexOf(QStringLiteral("2026/000013"));
    EXPECT_TRUE(r11 >= 0 && r11 < r12 && r12 < r13) << texto.toStdString();

    const QString donantes = Todos(QStringLiteral("Donantes con donativo"));
    // Ramón's bank-paid donation has his account; his cash one and Begoña's none.
    EXPECT_EQ(donantes.count(QStringLiteral("ES91 2100 0418 4502 0005 1332")), 1) << donantes.toStdString();
    EXPECT_TRUE(Mensajes().isEmpty()) << Mensajes().join(QLatin1Char('|')).toStdString();
}

// Each donor's certificate numbers its own pages, prints its total once, is
// of its own exercise, and carries the statements a deduction needs, the
// seal box and the signature.
TEST_F(SustitutoDonativosTest, EachCertificateNumbersItsPagesAndCarriesTheLegalStatements)
{
    db::Connection& c = m_den.conLocal;
    c.Execute(QStringLiteral("UPDATE Institucion SET InstitucionTipo = 'Parroquia', InstitucionNombre = 'San Roque', "
                             "CIF = 'R1200001A', ResponsableNombre = 'Tomás', ResponsablePrimerApellido = 'Ruiz', "
                             "ResponsableCargo = 'Párroco', CodMunicipio = 1"));
    c.Execute(QStringLiteral("UPDATE Padron SET DNI = '12345678Z'"));
    // Begoña: a certificate of 2025 whose receipts run over two pages (the
    // last one paid in January); Ramón: one of 2026 on one page.
    for (int i = 1; i <= 70; ++i) {
        c.Exec(QStringLiteral("INSERT INTO Recibo (CodDonativo, CodRemesa, NumeroRecibo, NumCertificado, Fecha, "
                              "Importe, ImporteEur, PagoBanco) VALUES (1, 0, ?, '202500000003', ?, 166.386, 1, False)"),
               {QStringLiteral("R-%1").arg(i, 3, 10, QLatin1Char('0')),
                i == 1 ? QStringLiteral("20260110") : QStringLiteral("20250601")});
    }
    Recibo(3, 0, "R-900", "202600000007", "20260410", "166386", "1000", false);

    const QString texto = Todos(QStringLiteral("Certificado-Recibos"));
    const QString seguido = texto.simplified();
    QRegularExpression pie(QStringLiteral("Certificado nº ([\\d/]+) · Página (\\d+) de (\\d+)"));
    QStringList pies;
    for (auto m = pie.globalMatch(texto); m.hasNext();) {
        const auto p = m.next();
        pies << p.captured(1) + QLatin1Char(':') + p.captured(2) + QLatin1Char('/') + p.captured(3);
    }
    // Begoña's pages are 1 to n of n, whatever n; Ramón's start again at 1.
    ASSERT_GE(pies.size(), 3) << texto.toStdString();
    const int n = int(pies.size()) - 1;
    QStringList esperados;
    for (int i = 1; i <= n; ++i)
        esperados << QStringLiteral("2025/000003:%1/%2").arg(i).arg(n);
    esperados << QStringLiteral("2026/000007:1/1");
    EXPECT_EQ(pies, esperados) << texto.toStdString();
    EXPECT_TRUE(seguido.contains(QStringLiteral("Certificado nº 2025/000003 · Ejercicio 2025")));
    EXPECT_TRUE(seguido.contains(QStringLiteral("Certificado nº 2026/000007 · Ejercicio 2026")));
    EXPECT_EQ(seguido.count(QStringLiteral("70,00 €")), 1) << seguido.toStdString();
    EXPECT_EQ(seguido.count(QStringLiteral("1.000,00 €")), 2); // its one receipt and its total
    for (const char* frase :
         {"Asimismo certifica que la Parroquia San Roque, con C.I.F. R1200001A, es una de las entidades beneficiarias "
          "del mecenazgo a las que se refiere el artículo 16 de la Ley 49/2002, de 23 de diciembre, de régimen "
          "fiscal de las entidades sin fines lucrativos y de los incentivos fiscales al mecenazgo.",
          "Y que dichos donativos tienen carácter irrevocable y se destinarán a la realización de los fines "
          "propios de la entidad.",
          "(Sello de la entidad)"}) {
        EXPECT_EQ(seguido.count(QString::fromUtf8(frase)), 2) << frase << "\n" << seguido.toStdString();
    }
    EXPECT_TRUE(seguido.contains(QStringLiteral("Tomás Ruiz, Párroco de la Parroquia San Roque, CERTIFICA que")));
    // The legal statements go over with the closing when it does not fit after the total.
    for (const QString& pagina : texto.split(u'\f')) {
        if (pagina.contains(QStringLiteral("Y para que así conste"))) {
            EXPECT_TRUE(pagina.simplified().contains(QStringLiteral("Asimismo certifica que"))) << pagina.toStdString();
        }
    }
    EXPECT_EQ(Filas(QStringLiteral("Informe_Certificado_Recibo")), 0);
    EXPECT_TRUE(Mensajes().isEmpty()) << Mensajes().join(QLatin1Char('|')).toStdString();

    // Without the signer's name or office the first sentence still reads whole.
    c.Execute(QStringLiteral("UPDATE Institucion SET ResponsableNombre = NULL, ResponsablePrimerApellido = NULL, "
                             "ResponsableCargo = NULL"));
    const QString sinFirmante = Todos(QStringLiteral("Certificado-Recibos")).simplified();
    EXPECT_TRUE(sinFirmante.contains(
        QStringLiteral("El que suscribe, en representación de la Parroquia San Roque, CERTIFICA que")))
        << sinFirmante.toStdString();
}

// Receipts without a certificate number are in no certificate: the print
// says so and where the numbers are given, and prints those that have one
// (never a "Certificado nº 0"). A convent is "el Convento" in the sentences.
TEST_F(SustitutoDonativosTest, ReceiptsWithoutACertificateNumberAreToldAndNeverPrintAsNumberZero)
{
    db::Connection& c = m_den.conLocal;
    c.Execute(QStringLiteral("UPDATE Institucion SET InstitucionTipo = 'Convento', InstitucionNombre = 'San Esteban', "
                             "ResponsableNombre = 'Fray Tomás', ResponsableCargo = 'Prior', CodMunicipio = 1"));
    c.Execute(QStringLiteral("UPDATE Padron SET DNI = '12345678Z'"));
    Recibo(1, 0, "202600000001", "0", "20260301", "2079.83", "12.5", false);
    Recibo(3, 0, "202600000002", "202600000004", "20260410", "166386", "1000", false);

    testsupport::scriptedUi().queueAnswer(ui::vbOK);
    const QString texto = Todos(QStringLiteral("Certificado-Recibos")).simplified();
    EXPECT_TRUE(texto.contains(QStringLiteral("Certificado nº 2026/000004 · Ejercicio 2026"))) << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("Certificado nº 0"))) << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("Núñez"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Fray Tomás, Prior del Convento San Esteban, CERTIFICA que")))
        << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Asimismo certifica que el Convento San Esteban, con C.I.F. R1200001A, es una")))
        << texto.toStdString();
    ASSERT_EQ(Mensajes().size(), 1) << Mensajes().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(Mensajes().front().contains(QStringLiteral("Un recibo no tiene número de certificado")));
    EXPECT_TRUE(Mensajes().front().contains(QStringLiteral("Generar > Número de certificado")));

    // No receipt numbered at all: nothing prints, and one message says why.
    c.Execute(QStringLiteral("UPDATE Recibo SET NumCertificado = '0'"));
    testsupport::scriptedUi().queueAnswer(ui::vbOK);
    ObjetosBotonera objetos(m_estado.appTitle);
    CrearObjetosBotonera(Complementos(), objetos);
    QProgressBar barra;
    const QString caption = QStringLiteral("Certificado-Recibos");
    EXPECT_TRUE(EjecutarTodos(EntornoInforme(m_ctx, objetos, &barra, caption, 0), caption));
    ASSERT_EQ(Mensajes().size(), 2) << Mensajes().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Mensajes().back(),
              QStringLiteral("¡No se ha encontrado ningún registro!\r\n\r\n¡2 recibos no tienen número de "
                             "certificado, así que no salen en ningún certificado!\r\n\r\nLos números se dan antes "
                             "de imprimir, en Generar > Número de certificado."));
    EXPECT_EQ(Filas(QStringLiteral("Informe_Certificado_Recibo")), 0);
}

// A certificate is one donor's donations to one institution: a donor who
// gave to a sanctuary and to a cathedral gets two numbers, and each prints
// as its entity's own document, read back from the laid-out pages: heading
// and C.I.F., the responsible person who certifies and signs, the receipts
// and their own total, a million on one line. A number given before that
// rule to both prints the same way: one certificate per institution.
TEST_F(SustitutoDonativosTest, EachInstitutionCertifiesItsOwnDonationsOnItsOwnCertificate)
{
    db::Connection& c = m_den.conLocal;
    c.Execute(QStringLiteral("UPDATE Institucion SET InstitucionTipo = 'Santuario', InstitucionNombre = 'de Nuestra "
                             "Señora de la Peña', CIF = 'R1000111G', ResponsableNombre = 'Antonio', "
                             "ResponsablePrimerApellido = 'de San José', ResponsableCargo = 'Rector', "
                             "CodMunicipio = 1"));
    c.Execute(QStringLiteral("INSERT INTO Institucion (IDInstitucion, Nombre, InstitucionTipo, InstitucionNombre, CIF, "
                             "ResponsableNombre, ResponsablePrimerApellido, ResponsableCargo, CodMunicipio) VALUES (2, "
                             "'Catedral de Coria', 'Catedral', 'de Santa María', 'R1000222C', 'Julián', 'Mateos', "
                             "'Deán', 1)"));
    c.Execute(QStringLiteral("UPDATE Padron SET DNI = '12345678Z'"));
    c.Execute(QStringLiteral("INSERT INTO Donativo (IDDonativo, CodPersonaDonativo, CodInstitucion, CodTipoDonativo, "
                             "Importe, ImporteEur, PagoBanco) VALUES (4, 1, 2, 1, 166386000, 1000000, False)"));
    Recibo(1, 0, "202400000001", "0", "20240310", "8319.3", "50", false);
    Recibo(4, 0, "202400000002", "0", "20240620", "166386000", "1000000", false);
    ASSERT_EQ(ReciboStore(c).GenerarCertificados(2024).nuevos, 2);

    const auto comprobar = [](const QStringList& pagina, const QString& numero, const char* entidad,
                              const char* conArticulo, const char* cif, const char* firmante, const char* total) {
        const QString texto = pagina.join(QLatin1Char(' ')).simplified();
        EXPECT_TRUE(pagina.contains(QString::fromUtf8(entidad))) << texto.toStdString();
        EXPECT_TRUE(texto.contains(QStringLiteral("C.I.F. ") + QString::fromUtf8(cif))) << texto.toStdString();
        EXPECT_TRUE(texto.contains(QStringLiteral("Certificado nº %1 · Página 1 de 1").arg(numero)));
        EXPECT_TRUE(texto.contains(QString::fromUtf8(firmante) + QStringLiteral(", CERTIFICA que Begoña Núñez Ibáñez")))
            << texto.toStdString();
        EXPECT_TRUE(texto.contains(QStringLiteral("Asimismo certifica que %1, con C.I.F. %2, es una de las entidades")
                                       .arg(QString::fromUtf8(conArticulo), QString::fromUtf8(cif))))
            << texto.toStdString();
        // The total is on one line, with its currency, once with the receipt's.
        EXPECT_EQ(pagina.filter(QString::fromUtf8(total)).size(), 2) << texto.toStdString();
        for (const QString& linea : pagina.filter(QString::fromUtf8(total)))
            EXPECT_TRUE(linea.contains(QStringLiteral("\u00a0€"))) << linea.toStdString();
    };
    for (int vuelta = 0; vuelta < 2; ++vuelta) {
        const QList<QStringList> certificados = PaginasCertificados();
        ASSERT_EQ(certificados.size(), 2);
        const QString segundo = vuelta == 0 ? QStringLiteral("2024/000002") : QStringLiteral("2024/000001");
        comprobar(certificados[0], QStringLiteral("2024/000001"), "Santuario de Nuestra Señora de la Peña",
                  "el Santuario de Nuestra Señora de la Peña", "R1000111G", "Antonio de San José, Rector del Santuario de Nuestra Señora de la Peña", "50,00");
        comprobar(certificados[1], segundo, "Catedral de Santa María", "la Catedral de Santa María", "R1000222C",
                  "Julián Mateos, Deán de la Catedral de Santa María", "1.000.000,00");
        EXPECT_FALSE(certificados[0].join(u' ').contains(QStringLiteral("R1000222C")));
        EXPECT_FALSE(certificados[1].join(u' ').contains(QStringLiteral("R1000111G")));
        EXPECT_TRUE(certificados[0].contains(QStringLiteral("Antonio de San José")));
        EXPECT_TRUE(certificados[1].contains(QStringLiteral("Julián Mateos")));
        // Issued before the rule: one number over both institutions.
        c.Execute(QStringLiteral("UPDATE Recibo SET NumCertificado = '202400000001'"));
    }
    EXPECT_TRUE(Mensajes().isEmpty()) << Mensajes().join(QLatin1Char('|')).toStdString();
}

// A number earlier builds gave to two donors' receipts (and to one of them
// at two institutions) still prints one certificate per donor and
// institution: each its own donor, entity, exercise and total, never the
// sum of another donor's gifts.
TEST_F(SustitutoDonativosTest, ANumberSharedByTwoDonorsPrintsEachDonorsOwnCertificate)
{
    db::Connection& c = m_den.conLocal;
    c.Execute(QStringLiteral("UPDATE Institucion SET CIF = 'R1000111G'"));
    c.Execute(QStringLiteral("INSERT INTO Institucion (IDInstitucion, Nombre, CIF) VALUES (2, 'Catedral', 'R1000222C')"));
    c.Execute(QStringLiteral("UPDATE Padron SET DNI = '12345678Z'"));
    c.Execute(QStringLiteral("INSERT INTO Donativo (IDDonativo, CodPersonaDonativo, CodInstitucion, CodTipoDonativo, "
                             "Importe, ImporteEur, PagoBanco) VALUES (4, 2, 2, 1, 831.93, 5, False)"));
    // A number of another form tells its exercise by its receipts' dates.
    const struct {
        int donativo;
        const char* fecha;
        double euros;
    } recibos[] = {{1, "20231215", 12.5}, {3, "20240110", 1000}, {4, "20240220", 5}};
    for (const auto& r : recibos)
        c.Exec(QStringLiteral("INSERT INTO Recibo (CodDonativo, NumeroRecibo, Fecha, ImporteEur, CodRemesa, PagoBanco, "
                              "NumCertificado) VALUES (?, ?, ?, ?, 0, False, 'C-7')"),
               {r.donativo, QStringLiteral("R%1").arg(r.donativo), QString::fromUtf8(r.fecha), r.euros});

    const QList<QStringList> certificados = PaginasCertificados();
    ASSERT_EQ(certificados.size(), 3);
    struct Esperado {
        const char* donante;
        const char* otro;
        const char* cif;
        const char* ejercicio;
        const char* total;
    };
    const Esperado esperados[] = {{"Begoña Núñez Ibáñez", "Ramón", "R1000111G", "2023", "12,50"},
                                  {"Ramón García López", "Begoña", "R1000111G", "2024", "1.000,00"},
                                  {"Ramón García López", "Begoña", "R1000222C", "2024", "5,00"}};
    for (int i = 0; i < 3; ++i) {
        const Esperado& e = esperados[i];
        const QString texto = certificados[i].join(QLatin1Char(' ')).simplified();
        SCOPED_TRACE(texto.toStdString());
        EXPECT_TRUE(texto.contains(QStringLiteral("CERTIFICA que ") + QString::fromUtf8(e.donante)));
        EXPECT_FALSE(texto.contains(QString::fromUtf8(e.otro)));
        EXPECT_TRUE(texto.contains(QStringLiteral("C.I.F. ") + QString::fromUtf8(e.cif)));
        EXPECT_TRUE(texto.contains(QStringLiteral("Certificado nº C-7 · Ejercicio ") + QString::fromUtf8(e.ejercicio)));
        // Its one receipt and its total.
        EXPECT_EQ(certificados[i].filter(QString::fromUtf8(e.total)).size(), 2);
    }
}

// A donor holds one certificate per institution and year: a receipt that
// comes in after hers was issued joins it at the next generation, and the
// reprint lists the whole year, its total, and says that it replaces the
// one of that number issued before; the other donor's is untouched.
TEST_F(SustitutoDonativosTest, AReceiptAfterTheCertificateJoinsItAndTheReprintSaysItReplacesTheFirst)
{
    db::Connection& c = m_den.conLocal;
    c.Execute(QStringLiteral("UPDATE Institucion SET InstitucionTipo = 'Fundación', InstitucionNombre = 'San Roque', "
                             "CIF = 'G12000001', ResponsableNombre = 'Tomás', ResponsableCargo = 'Patrono'"));
    c.Execute(QStringLiteral("UPDATE Padron SET DNI = '12345678Z'"));
    const QString recibo = QStringLiteral("INSERT INTO Recibo (CodDonativo, CodRemesa, NumeroRecibo, NumCertificado, "
                                          "Fecha, Importe, ImporteEur, PagoBanco) VALUES (?, 0, ?, '0', ?, 0, ?, False)");
    c.Exec(recibo, {1, QStringLiteral("202400000001"), QStringLiteral("20240310"), 30.0});
    c.Exec(recibo, {3, QStringLiteral("202400000002"), QStringLiteral("20240410"), 100.0});
    ASSERT_EQ(ReciboStore(c).GenerarCertificados(2024).nuevos, 2);
    for (const QStringList& pagina : PaginasCertificados())
        EXPECT_FALSE(pagina.join(u' ').contains(QStringLiteral("emisi"), Qt::CaseInsensitive));

    c.Exec(recibo, {1, QStringLiteral("202400000003"), QStringLiteral("20241120"), 50.0});
    const CertificadosGenerados segunda = ReciboStore(c).GenerarCertificados(2024);
    EXPECT_EQ(segunda.nuevos, 0);
    ASSERT_EQ(segunda.reemitidos.size(), 1);
    EXPECT_EQ(segunda.reemitidos.front().NumCertificado, QStringLiteral("202400000001"));
    EXPECT_EQ(segunda.reemitidos.front().Donante, QStringLiteral("Begoña Núñez Ibáñez"));

    const QList<QStringList> certificados = PaginasCertificados();
    ASSERT_EQ(certificados.size(), 2);
    const QString begona = certificados[0].join(u' ').simplified();
    SCOPED_TRACE(begona.toStdString());
    EXPECT_TRUE(begona.contains(QStringLiteral("Certificado nº 2024/000001 · Ejercicio 2024 · Reemisión")));
    EXPECT_TRUE(begona.contains(
        QStringLiteral("REEMISIÓN. Este certificado sustituye y deja sin efecto al certificado nº 2024/000001 que esta "
                       "entidad expidió a este donante por el ejercicio 2024 el %1: comprende además el recibo nº "
                       "2024/000003, que aquel no comprendía; su total es 80,00 € (aquel declaraba 30,00 €).")
            .arg(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")))));
    for (const char* recibido : {"2024/000001", "2024/000003"})
        EXPECT_TRUE(certificados[0].contains(QString::fromUtf8(recibido))) << recibido;
    // The receipts and the total, below the box that names them too.
    const QStringList cuerpo =
        certificados[0].mid(certificados[0].indexOf(certificados[0].filter(QStringLiteral("donativos que siguen")).value(0)));
    EXPECT_EQ(cuerpo.filter(QStringLiteral("30,00")).size(), 1);
    EXPECT_EQ(cuerpo.filter(QStringLiteral("50,00")).size(), 1);
    EXPECT_EQ(cuerpo.filter(QStringLiteral("80,00")).size(), 1) << "the whole year's total, once";
    const QString ramon = certificados[1].join(u' ').simplified();
    EXPECT_TRUE(ramon.contains(QStringLiteral("Certificado nº 2024/000002 · Ejercicio 2024"))) << ramon.toStdString();
    EXPECT_FALSE(ramon.contains(QStringLiteral("emisi"), Qt::CaseInsensitive)) << ramon.toStdString();
    EXPECT_TRUE(Mensajes().isEmpty()) << Mensajes().join(QLatin1Char('|')).toStdString();
}

// An institution without C.I.F.: its certificates print with a line to
// write it in, heading and statement alike, after a warning that names it.
TEST_F(SustitutoDonativosTest, AnInstitutionWithoutCifIsNamedAndItsCertificateLeavesALineForIt)
{
    db::Connection& c = m_den.conLocal;
    c.Execute(QStringLiteral("UPDATE Institucion SET InstitucionTipo = 'Parroquia', InstitucionNombre = 'San Roque', "
                             "CIF = ''"));
    c.Execute(QStringLiteral("UPDATE Padron SET DNI = '12345678Z'"));
    Recibo(1, 0, "R-1", "202400000001", "20240310", "0", "12.5", false);
    testsupport::scriptedUi().queueAnswer(ui::vbOK);
    const QString texto = Todos(QStringLiteral("Certificado-Recibos")).simplified();
    EXPECT_TRUE(texto.contains(QStringLiteral("Parroquia San Roque"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("C.I.F. ____________________"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Asimismo certifica que la Parroquia San Roque, con C.I.F. "
                                              "____________________, es una de las entidades beneficiarias")))
        << texto.toStdString();
    ASSERT_EQ(Mensajes().size(), 1) << Mensajes().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Mensajes().front(),
              QStringLiteral("¡Esta institución no tiene C.I.F. anotado!\r\n\r\nParroquia de San Roque\r\n\r\nSin el "
                             "C.I.F. de la entidad que recibe los donativos, sus certificados no sirven para "
                             "deducirlos en la declaración de la renta. Se imprimen con una línea para escribirlo a "
                             "mano; anótelo en la ficha de la institución para los próximos."));
}

// A certificate the transfer renumbered prints the number its donor was
// given before beside its own.
TEST_F(SustitutoDonativosTest, ATransferredCertificatePrintsItsEarlierNumber)
{
    db::Connection& c = m_den.conLocal;
    c.Execute(QStringLiteral("UPDATE Institucion SET CIF = 'R1200001A'"));
    c.Execute(QStringLiteral("UPDATE Padron SET DNI = '12345678Z'"));
    c.Execute(QStringLiteral("INSERT INTO Recibo (CodDonativo, CodRemesa, NumeroRecibo, NumCertificado, Fecha, "
                             "Importe, ImporteEur, PagoBanco, NumeroReciboAnterior, NumCertificadoAnterior) VALUES (1, "
                             "0, '202400000009', '202400000007', '20240310', 0, 12.5, False, '202400000001', "
                             "'202400000002')"));
    Recibo(3, 0, "202400000010", "202400000008", "20240410", "0", "1000", false);
    const QString texto = Todos(QStringLiteral("Certificado-Recibos")).simplified();
    EXPECT_TRUE(texto.contains(QStringLiteral("Certificado nº 2024/000007 (antes 2024/000002) · Ejercicio 2024")))
        << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Certificado nº 2024/000008 · Ejercicio 2024"))) << texto.toStdString();
    // Its receipt too, under its own number; the other's kept theirs.
    EXPECT_TRUE(texto.contains(QStringLiteral("2024/000009 10/03/2024 12,50 € (antes 2024/000001)")))
        << texto.toStdString();
    EXPECT_EQ(texto.count(QStringLiteral("(antes")), 2) << texto.toStdString();
}

} // namespace
