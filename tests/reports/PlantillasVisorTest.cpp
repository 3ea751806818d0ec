// The viewer's templates through the real engine: each one reads, lays out
// and writes a PDF; three reports print the fixture's names and totals.

#include "addin_doubles/MockVodidazaz.h"
#include "addin_doubles/RegistroMock.h"
#include "platform/report/ControlInforme.h"
#include "reports/BotoneraInformes.h"
#include "reports/FixtureInformes.h"
#include "support/ScopedEnv.h"

#include <QDir>
#include <QFile>
#include <QProgressBar>
#include <QTemporaryDir>

#include <optional>

using ::testing::InvokeWithoutArgs;
using ::testing::NiceMock;

namespace {

// Every template is copied into the fixture's folder in SetUp and printed one by one by the first
// test. The later tests open single entries of that folder by name, so a template they print must
// be listed here.
const QStringList kPlantillas = {
    "infDO_CertificadoRecibos.rpt", "infDO_PersonaDonativo.rpt", "infDO_Remesa.rpt", "infDO_Persona.rpt",
    "infDO_Donante.rpt", "infDO_Donativo.rpt", "infDO_Etiqueta.rpt", "infDO_impagados.rpt",
    "infDO_TotalesVodidazaz.rpt", "infGP_Actividad.rpt", "infGP_Colabora.rpt", "infGP_ColaboraExt.rpt",
    "infGP_TareasAgenda.rpt", "infGP_DuplicadasBautismo.rpt", "infGP_DuplicadasConfirmacion.rpt",
    "infGP_DuplicadasMatrimonio.rpt", "infGP_DuplicadasDefuncion.rpt", "infGP_SolicitudBautismoBlanco.rpt",
    "infGP_NotificacionConfirmacionPlantilla.rpt", "infGP_ExpedienteMatrimonioValdenaPlantilla.rpt",
    "infGP_ExpedienteMatrimonioPlantilla.rpt", "infGP_ExpedienteMatrimonioFormato1Plantilla.rpt",
    "infGP_ExpedienteMatrimonioOtrasPlantilla.rpt", "infGP_ExpedienteMatrimonioFormato2Plantilla.rpt",
    "infGP_ExpedienteMatrimonioFormato3Plantilla.rpt", "infGP_AtestadoPlantilla.rpt",
    "infGP_Allegato_V_1_Plantilla.rpt", "infGP_Allegato_V_2_Plantilla.rpt",
};

// Prints through the real report control, not a recording one. Each PDF goes into a temporary
// folder, and the tests read it back with TextoPdf.
class PlantillasVisorTest : public FixtureInformes {
protected:
    void SetUp() override
    {
        // The base SetUp runs first; the steps below use m_carpeta and m_config only after it.
        FixtureInformes::SetUp();
        // The folder must exist before its path goes into the environment. A failed ASSERT here
        // ends SetUp, and the test body does not run.
        ASSERT_TRUE(m_pdfs.isValid());
        // Points DUZEDIV_REPORT_PDF_DIR at m_pdfs for as long as the fixture lives, so the control
        // writes its PDFs there and they go away with the temporary folder.
        m_destino.emplace("DUZEDIV_REPORT_PDF_DIR", m_pdfs.path().toUtf8());
        for (const QString& p : kPlantillas) {
            // QFile::copy does not overwrite, so a template already present in the folder fails
            // this check; the streamed name tells which one.
            ASSERT_TRUE(QFile::copy(QStringLiteral(DUZ_PLANTILLAS "/") + p, QDir(m_carpeta->path()).filePath(p)))
                << p.toStdString();
        }
        // Sends the fixture's printing to the real control, whose UltimoPdf the tests then read.
        m_motor = &m_real;
        // These two add-ins are switched off before the context is taken below.
        m_config.ContabilidadDLL = false;
        m_config.GestionParroquialDLL = false;
        // Taken last, after the configuration above, once per test.
        m_ctx = Contexto();
    }

    // Runs the report named by caption as the viewer's all button does. The buttons are built from
    // the installed add-ins, and index 0 selects the first one. The progress bar only has to
    // outlive the call, so a local is enough.
    void Todos(const QString& caption)
    {
        ObjetosBotonera objetos(m_estado.appTitle);
        CrearObjetosBotonera(Complementos(), objetos);
        QProgressBar barra;
        const EntornoInforme e(m_ctx, objetos, &barra, caption, 0);
        // A false result fails the expectation, but the caller still goes on to read the last PDF.
        EXPECT_TRUE(EjecutarTodos(e, caption));
    }

    // Declared before m_destino, so the folder outlives the variable that points at it when
    // members are destroyed in reverse order.
    QTemporaryDir m_pdfs;
    std::optional<testsupport::ScopedEnv> m_destino;
    // Every print here goes through this control. Each loop below sets file, data, password and
    // title again before every print.
    report::ControlInforme m_real;
    ContextoInformes m_ctx;
};

TEST_F(PlantillasVisorTest, EveryTemplateOfTheViewerPrintsOverEmptyTables)
{
    // The work tables are empty, so this only checks that each template opens, lays out and writes
    // a file without an error number.
    for (const QString& p : kPlantillas) {
        m_real.setReportFileName(QDir(m_carpeta->path()).filePath(p));
        // Data slot 0 is the folder's report database, the same one the later tests fill with
        // Informes.
        m_real.setDataFiles(0, QDir(m_carpeta->path()).filePath(QStringLiteral("Informes.mdb")));
        m_real.setPassword(QStringLiteral("\nNvP2000#Informes"));
        m_real.setWindowTitle(p);
        m_real.PrintReport();
        // The error number and text are reported with the template's name, and EXPECT lets the
        // loop go on, so one run names every template that fails.
        EXPECT_EQ(m_real.LastErrorNumber(), 0) << p.toStdString() << ": " << m_real.LastErrorString().toStdString();
        // A file must exist as well, since a zero error number alone does not show that a PDF was
        // written.
        EXPECT_TRUE(QFile::exists(m_real.UltimoPdf())) << p.toStdString();
    }
}

TEST_F(PlantillasVisorTest, DonorsLabelsAndTotalsPrintTheFixturesNamesAndSums)
{
    // Rows that the add-in's report calls put into the work tables; the mock below inserts them
    // when the viewer asks for each report.
    const QStringList personas = {
        "INSERT INTO Informe_Persona (Orden, Persona_Nombre, Persona_NIF, Persona_Poblacion) "
        "VALUES (1, 'Núñez Ibáñez, Begoña', '12345678Z', 'Peñíscola')",
        "INSERT INTO Informe_Persona (Orden, Persona_Nombre, Persona_NIF, Persona_Poblacion) "
        "VALUES (2, 'García López, Ramón', '87654321X', 'Valdena')"};
    const QStringList etiquetas = {
        "INSERT INTO Etiquetas (Orden, Nombre, Domicilio, CP, Poblacion, Provincia) "
        "VALUES (1, 'Begoña Núñez Ibáñez', 'Calle Mayor 3', '12598', 'Peñíscola', 'Castellón')"};
    const QStringList totales = {
        "INSERT INTO Informe_Totales_Vodidazaz (Orden, Institucion_Nombre, TipoDonativo, NumeroDonativos, "
        "ImporteCaja, ImporteBanco, ImporteTotal) VALUES (1, 'Parroquia de San Roque', 'Cuota mensual', 3, 10.5, 20, 30.5)",
        "INSERT INTO Informe_Totales_Vodidazaz (Orden, Institucion_Nombre, TipoDonativo, NumeroDonativos, "
        "ImporteCaja, ImporteBanco, ImporteTotal) VALUES (2, 'Parroquia de San Roque', 'Colecta', 2, 1000, 0, 1000)"};
    // Each ON_CALL routes one add-in call to Informes with its rows. The lambdas hold references
    // to the three lists above, which live until the end of the test.
    dobles::RegistroMock<dobles::DobleVodidazaz<>> vodidazaz([&](auto& m) {
        ON_CALL(m, InformePersonas).WillByDefault(InvokeWithoutArgs([&] { Informes(personas); }));
        ON_CALL(m, InformeEtiquetas).WillByDefault(InvokeWithoutArgs([&] { Informes(etiquetas); }));
        ON_CALL(m, INFORMETOTALESVODIDAZAZ).WillByDefault(InvokeWithoutArgs([&] { Informes(totales); }));
    });

    // Two people fit on one page, so the footer must read page 1 of 1.
    Todos(QStringLiteral("Donantes"));
    QString texto = TextoPdf(m_real.UltimoPdf());
    EXPECT_TRUE(texto.contains(QStringLiteral("Informe de donantes"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Núñez Ibáñez, Begoña"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("García López, Ramón")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Página 1 de 1")));

    // The label joins postal code and town with a single space.
    Todos(QStringLiteral("Etiquetas"));
    texto = TextoPdf(m_real.UltimoPdf());
    EXPECT_TRUE(texto.contains(QStringLiteral("Begoña Núñez Ibáñez"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("12598 Peñíscola")));

    // The expected totals are the sums of the two rows. ImporteTotal is 30.5 + 1000 = 1030.5 and
    // ImporteCaja is 10.5 + 1000 = 1010.5, each printed with a dot for thousands and a comma for
    // decimals.
    Todos(QStringLiteral("Totales de donativos"));
    texto = TextoPdf(m_real.UltimoPdf());
    EXPECT_TRUE(texto.contains(QStringLiteral("Parroquia de San Roque"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("1.030,50"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("1.010,50")));

    // Every work table is empty again after its print, and no message box was shown during the
    // three prints.
    EXPECT_EQ(Filas(QStringLiteral("Informe_Persona")), 0);
    EXPECT_EQ(Filas(QStringLiteral("Etiquetas")), 0);
    EXPECT_EQ(Filas(QStringLiteral("Informe_Totales_Vodidazaz")), 0);
    EXPECT_TRUE(Mensajes().isEmpty()) << Mensajes().join(QLatin1Char('|')).toStdString();
}

TEST_F(PlantillasVisorTest, DuplicateBooksPrintEachEntryUnderItsBook)
{
    // Rows go straight into the report database. The marriage row's IDDocumentos_Matrimonio 5 is
    // the value both partner rows point to through CodDocumentos_Matrimonio.
    Informes({QStringLiteral("INSERT INTO Documentos_Bautismo (Orden, Libro, Folio, Numero, Nombre, PrimerApellido, "
                             "SegundoApellido, FechaBautismo, NotasMarginales) VALUES (1, '7', 12, '34', 'Íñigo', "
                             "'Peña', 'Muñoz', '20070305', 'Casado en Valdena')"),
              QStringLiteral("INSERT INTO Documentos_Matrimonio (IDDocumentos_Matrimonio, Orden, Libro, Folio, Numero, "
                             "FechaMatrimonio) VALUES (5, 1, '3', 8, '21', '20150620')"),
              QStringLiteral("INSERT INTO Documentos_Matrimonio_Novios (CodDocumentos_Matrimonio, Nombre, "
                             "PrimerApellido) VALUES (5, 'Raúl', 'Sánchez')"),
              QStringLiteral("INSERT INTO Documentos_Matrimonio_Novias (CodDocumentos_Matrimonio, Nombre, "
                             "PrimerApellido) VALUES (5, 'Lucía', 'Álvarez')")});
    // For each template, the texts its PDF must hold. The stored yyyymmdd dates must come out
    // written in words, and the book, folio and number must be grouped as shown.
    const struct {
        const char* plantilla;
        QStringList textos;
    } casos[] = {
        {"infGP_DuplicadasBautismo.rpt",
         {"Libro 7", "Folio 12 · Número 34", "Íñigo Peña Muñoz", "5 de marzo de 2007", "Casado en Valdena"}},
        {"infGP_DuplicadasMatrimonio.rpt", {"Libro 3", "Raúl Sánchez", "Lucía Álvarez", "20 de junio de 2015"}},
    };
    for (const auto& c : casos) {
        m_real.setReportFileName(QDir(m_carpeta->path()).filePath(QString::fromLatin1(c.plantilla)));
        m_real.setDataFiles(0, QDir(m_carpeta->path()).filePath(QStringLiteral("Informes.mdb")));
        m_real.setPassword(QStringLiteral("\nNvP2000#Informes"));
        m_real.setWindowTitle(QStringLiteral("Duplicadas"));
        m_real.PrintReport();
        // ASSERT stops the test on an error, as there is then no PDF to read.
        ASSERT_EQ(m_real.LastErrorNumber(), 0) << m_real.LastErrorString().toStdString();
        // simplified() turns line breaks and runs of spaces into single spaces, so a text that the
        // layout splits across lines still matches.
        const QString texto = TextoPdf(m_real.UltimoPdf()).simplified();
        for (const QString& t : c.textos)
            EXPECT_TRUE(texto.contains(t)) << c.plantilla << ": " << t.toStdString() << "\n" << texto.toStdString();
    }
}

// Every list that shows a bank account writes it in groups of four, however
// the work table holds it.
TEST_F(PlantillasVisorTest, EveryListWritesAccountsInGroupsOfFour)
{
    // The same 24-character account goes into three work tables, stored without spaces. Each
    // listing must print it as six groups of four.
    Informes({"INSERT INTO Impagados (Orden, Persona_Nombre, Institucion_Nombre, NumeroRecibo, Importe, Cuenta) "
              "VALUES (1, 'García López, Ramón', 'Parroquia de San Roque', 'R-1', 30, 'ES9121000418450200051332')",
              "INSERT INTO Vodidazaz_Donantes (Orden, Persona_Nombre, Institucion_Nombre, Importe, PagoBanco, Cuenta) "
              "VALUES (1, 'García López, Ramón', 'Parroquia de San Roque', 30, True, 'ES9121000418450200051332')",
              "INSERT INTO Informe_Remesa (Orden, Persona_Nombre, Remesa_Fecha, NumeroRecibo, Importe, Cuenta) "
              "VALUES (1, 'García López, Ramón', '20260301', 'R-1', 30, 'ES9121000418450200051332')"});
    for (const char* p : {"infDO_impagados.rpt", "infDO_Donante.rpt", "infDO_Remesa.rpt"}) {
        m_real.setReportFileName(QDir(m_carpeta->path()).filePath(QString::fromLatin1(p)));
        m_real.setDataFiles(0, QDir(m_carpeta->path()).filePath(QStringLiteral("Informes.mdb")));
        m_real.setPassword(QStringLiteral("\nNvP2000#Informes"));
        m_real.setWindowTitle(QString::fromLatin1(p));
        m_real.PrintReport();
        ASSERT_EQ(m_real.LastErrorNumber(), 0) << p << ": " << m_real.LastErrorString().toStdString();
        const QString texto = TextoPdf(m_real.UltimoPdf());
        EXPECT_TRUE(texto.contains(QStringLiteral("ES91 2100 0418 4502 0005 1332"))) << p << "\n" << texto.toStdString();
    }
}

// A blank form is headed with the institution's name when the database
// holds only one, as its filled documents are; with none or several, with a
// line to write it on; never "PARROQUIA DE", which a sanctuary is not. The
// baptism request asks for the parents once, under their own heading.
TEST_F(PlantillasVisorTest, BlankFormsAreHeadedWithTheInstitutionTheProgramKnows)
{
    // The six forms printed in every case below; only the first is also checked for a single
    // parents heading.
    const QStringList formularios = {
        QStringLiteral("Solicitud de bautismo"), QStringLiteral("Notificación confirmación a parr. baut."),
        QStringLiteral("Expediente matrimonial (formato 1)"), QStringLiteral("Expediente matrimonial (formato 2)"),
        QStringLiteral("Atestado para otras Diócesis"), QStringLiteral("Resumen de matrimonio (Allegato V). Página 2"),
    };
    m_config.VodidazazDLL = false;
    const QString linea = QStringLiteral("________________________________________");
    // Adds one institution. Nombre is the same for all of them, so the expected heading comes from
    // InstitucionTipo and InstitucionNombre joined by a space.
    const auto institucion = [this](int id, const char* tipo, const char* nombre) {
        m_den.conLocal.Execute(QStringLiteral("INSERT INTO Institucion (IDInstitucion, Nombre, InstitucionTipo, "
                                              "InstitucionNombre) VALUES (%1, 'Abreviado', '%2', '%3')")
                                   .arg(id)
                                   .arg(QString::fromUtf8(tipo), QString::fromUtf8(nombre)));
    };
    const struct {
        int instituciones;
        QString cabecera;
    } casos[] = {{0, linea}, {1, QStringLiteral("Santuario de Torreciudad")}, {2, linea}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.instituciones);
        if (c.instituciones == 1)
            institucion(1, "Santuario", "de Torreciudad");
        if (c.instituciones == 2)
            institucion(2, "Parroquia", "San Juan");
        for (const QString& f : formularios) {
            Todos(f);
            const QString texto = TextoPdf(m_real.UltimoPdf()).simplified();
            EXPECT_TRUE(texto.startsWith(c.cabecera)) << f.toStdString() << "\n" << texto.left(200).toStdString();
            EXPECT_FALSE(texto.contains(QStringLiteral("PARROQUIA DE"))) << f.toStdString();
            // With two institutions, the first one's name must be absent from the whole text, not
            // only from the heading.
            EXPECT_EQ(texto.contains(QStringLiteral("Torreciudad")), c.instituciones == 1) << f.toStdString();
            if (f == formularios.front()) {
                EXPECT_EQ(texto.count(QStringLiteral("Padres")), 1) << texto.toStdString();
            }
        }
    }
}

} // namespace
