// The report control as the program drives it: settings, names looked up in
// the program folder, errors only through the last error, PDF files in the
// folder of DUZEDIV_REPORT_PDF_DIR, the preview on top of the modal window.
#include "BaseInformesPrueba.h"

#include "platform/report/ControlInforme.h"
#include "platform/report/ErroresInforme.h"
#include "platform/report/VentanaVistaPrevia.h"
#include "support/ErrorNumber.h"
#include "support/QtPrinters.h"
#include "support/TestEnvironment.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPrinter>
#include <QTemporaryDir>

#include <functional>

namespace {

using report::ControlInforme;
namespace err = report::err;

const QString kPlantilla = QStringLiteral(R"(<datos tabla="Personas"/>)");

// Each test gets a fresh PDF folder and a control ready to print a one-line detail for a single
// person, so a run without error writes exactly one PDF there.
class ControlInformeTest : public BaseInformesPrueba {
protected:
    void SetUp() override
    {
        // The base fixture's SetUp runs before any of its helpers are used below.
        BaseInformesPrueba::SetUp();
        ASSERT_TRUE(m_pdfs.isValid());
        // Sends printed output to this test's folder as PDF files. Keeping the ScopedEnv in an
        // optional lets a test emplace over it later, and unsetting the variable makes prints open
        // a preview instead.
        m_destino.emplace("DUZEDIV_REPORT_PDF_DIR", m_pdfs.path().toUtf8());
        // A single person row, so a good print holds one known line of text.
        persona(1, QStringLiteral("Begoña"), QStringLiteral("Núñez"));
        m_control.setReportFileName(plantilla(QStringLiteral("prueba.rpt"), Xml(kDetalle)));
        m_control.setDataFiles(0, base());
        m_control.setPassword(clave());
        m_control.setWindowTitle(QStringLiteral("Prueba"));
    }

    // Hidden files are listed too, so nothing written under a dot name slips past the checks that
    // no PDF was written.
    QStringList pdfs() const { return QDir(m_pdfs.path()).entryList(QDir::Files | QDir::Hidden); }

    // One text line joining two Personas fields; several templates below are built around it.
    static inline const QString kDetalle =
        QStringLiteral(R"(<detalle><texto x="0" y="0" ancho="170">{Personas.Nombre} {Personas.Apellido}</texto></detalle>)");

    QTemporaryDir m_pdfs;
    std::optional<testsupport::ScopedEnv> m_destino;
    ControlInforme m_control;
};

TEST_F(ControlInformeTest, EveryFailureEndsInTheLastErrorAndWritesNothing)
{
    // Each case holds a setup step that spoils one thing, the error number the print must end
    // with, and a piece of text the error message must contain.
    struct Caso {
        const char* nombre;
        std::function<void(ControlInformeTest&, ControlInforme&)> preparar;
        long numero;
        const char* texto;
    };
    // Builds a setup step that replaces the template with a file named mala.rpt holding the given
    // XML.
    auto conPlantilla = [](const QString& xml) {
        return [xml](ControlInformeTest& t, ControlInforme& c) {
            c.setReportFileName(t.plantilla(QStringLiteral("mala.rpt"), xml));
        };
    };
    const Caso casos[] = {
        {"sin plantilla", [](auto&, ControlInforme& c) { c.setReportFileName(QString()); }, err::SinPlantilla, "plantilla"},
        {"plantilla que no existe", [](auto&, ControlInforme& c) { c.setReportFileName(QStringLiteral("\\noexiste.rpt")); },
         err::PlantillaNoEncontrada, "noexiste.rpt"},
        {"XML mal formado",
         conPlantilla(QStringLiteral("<?xml version=\"1.0\"?>\n<plantilla version=\"1\">\n  <pagina tamano=\"A4\">\n</plantilla>\n")),
         err::PlantillaMalFormada, "línea 4"},
        {"elemento desconocido", conPlantilla(Xml(QStringLiteral("<detalles/>"))), err::PlantillaMalFormada, "«detalles»"},
        {"tabla desconocida", conPlantilla(Xml(kDetalle, QStringLiteral(R"(<datos tabla="Parroquias"/>)"))),
         err::TablaDesconocida, "«Parroquias»"},
        {"campo desconocido",
         conPlantilla(Xml(QStringLiteral(R"(<detalle><texto x="0" y="0" ancho="9">{Personas.Apellidoo}</texto></detalle>)"))),
         err::CampoDesconocido, "«Apellidoo»"},
        {"tabla no declarada",
         conPlantilla(Xml(QStringLiteral(R"(<detalle><texto x="0" y="0" ancho="9">{Hijos.Nombre}</texto></detalle>)"))),
         err::TablaDesconocida, "«Hijos»"},
        {"fórmula no declarada",
         conPlantilla(Xml(QStringLiteral(R"(<detalle><texto x="0" y="0" ancho="9">{@PtsEur}</texto></detalle>)"))),
         err::PlantillaIncoherente, "«PtsEur»"},
        {"contraseña equivocada", [](auto&, ControlInforme& c) { c.setPassword(QStringLiteral("\nOtra")); },
         err::BaseDatos, "Informes.mdb"},
        {"base que no existe", [](auto&, ControlInforme& c) { c.setDataFiles(0, QStringLiteral("\\NoHay.mdb")); },
         err::BaseDatos, "NoHay.mdb"},
        {"campo de orden mal escrito", [](auto&, ControlInforme& c) { c.setSortFields(0, QStringLiteral("Apellido")); },
         err::CampoOrden, "«Apellido»"},
        {"campo de orden de otra tabla", [](auto&, ControlInforme& c) { c.setSortFields(0, QStringLiteral("+{Hijos.Orden}")); },
         err::CampoOrden, "«Personas»"},
        {"campo de orden desconocido", [](auto&, ControlInforme& c) { c.setSortFields(0, QStringLiteral("+{Personas.Edad}")); },
         err::CampoDesconocido, "«Edad»"},
        {"fórmula sin valor válido",
         [](ControlInformeTest& t, ControlInforme& c) {
             // The template declares PtsEur with value 2; entry 3 then gives "dos", not a valid
             // value, and the whole entry is quoted in the message.
             c.setReportFileName(t.plantilla(QStringLiteral("f.rpt"), Xml(QStringLiteral("<formula nombre=\"PtsEur\" valor=\"2\"/>") + kDetalle)));
             c.setFormulas(3, QStringLiteral("PtsEur=dos"));
         },
         err::Formula, "PtsEur=dos"},
        {"fórmula sin signo igual", [](auto&, ControlInforme& c) { c.setFormulas(1, QStringLiteral("PtsEur")); },
         err::Formula, "«PtsEur»"},
        {"imagen que falta",
         conPlantilla(Xml(QStringLiteral(R"(<detalle><imagen x="0" y="0" ancho="9" alto="9" archivo="escudo.png"/></detalle>)"))),
         err::Imagen, "escudo.png"},
    };
    for (const Caso& c : casos) {
        // A fresh control per case, so no error or setting from an earlier case carries over; it
        // takes the fixture's template and repeats the other settings.
        ControlInforme control;
        control.setReportFileName(m_control.ReportFileName());
        control.setDataFiles(0, base());
        control.setPassword(clave());
        control.setWindowTitle(QStringLiteral("Prueba"));
        c.preparar(*this, control);
        // A failure must not throw: it shows only through LastErrorNumber and LastErrorString, and
        // no PDF may be left in the folder.
        EXPECT_NO_THROW(control.PrintReport()) << c.nombre;
        EXPECT_EQ(control.LastErrorNumber(), c.numero) << c.nombre;
        EXPECT_TRUE(control.LastErrorString().contains(QString::fromUtf8(c.texto)))
            << c.nombre << ": " << control.LastErrorString().toStdString();
        EXPECT_EQ(pdfs(), QStringList()) << c.nombre;
    }
}

TEST_F(ControlInformeTest, AGoodRunClearsThePreviousError)
{
    // A stale error is seeded first; a successful PrintReport must reset the number to 0 and the
    // text to empty.
    m_control.setLastErrorNumber(err::Formula);
    m_control.setLastErrorString(QStringLiteral("anterior"));
    m_control.PrintReport();
    EXPECT_EQ(m_control.LastErrorNumber(), 0);
    EXPECT_EQ(m_control.LastErrorString(), QString());
    // The one file written is Prueba-0001.pdf, matching the window title set in SetUp.
    EXPECT_EQ(pdfs(), QStringList{QStringLiteral("Prueba-0001.pdf")});
}

TEST_F(ControlInformeTest, NamesAreLookedUpInTheProgramFolderWhateverTheirCase)
{
    // A second template whose on-disk case none of the cases below spells.
    plantilla(QStringLiteral("infGP_Prueba.rpt"), Xml(kDetalle));
    struct Caso {
        QString plantilla;
        QString datos;
        QString clave;
    };
    // Each row mixes the accepted forms: a leading backslash for the program folder, a full folder
    // joined with either separator, and any case. The third passes clave() without its first
    // character and must still open the database.
    const Caso casos[] = {
        {QStringLiteral("\\INFGP_prueba.RPT"), carpeta() + QStringLiteral("\\informes.MDB"), clave()},
        {carpeta() + QStringLiteral("\\infgp_prueba.rpt"), QStringLiteral("\\Informes.mdb"), clave()},
        {carpeta() + QStringLiteral("/InfGP_Prueba.rpt"), base(), clave().mid(1)},
    };
    for (const Caso& c : casos) {
        m_control.setReportFileName(c.plantilla);
        m_control.setDataFiles(0, c.datos);
        m_control.setPassword(c.clave);
        m_control.PrintReport();
        EXPECT_EQ(m_control.LastErrorNumber(), 0) << m_control.LastErrorString().toStdString();
    }
    // Three good runs leave three PDFs.
    EXPECT_EQ(pdfs().size(), 3);
}

TEST_F(ControlInformeTest, SettingsStayAndEveryFormulaEntryCounts)
{
    m_control.setReportFileName(plantilla(QStringLiteral("f.rpt"), Xml(QStringLiteral(R"(
        <formula nombre="TramitaParroquia" valor="0"/><formula nombre="EnviaCuria" valor="0"/>
        <formula nombre="Dato17" valor="''"/>
        <detalle><texto x="0" y="0" ancho="170">{@TramitaParroquia} {@EnviaCuria} {@Dato17} {Personas.Nombre}</texto></detalle>)"))));
    // Formula entries apply by index whatever the gaps, here 0, 17 and 99; 99 is the highest
    // accepted index, since 100 fails below.
    m_control.setFormulas(0, QStringLiteral("TramitaParroquia=1"));
    m_control.setFormulas(17, QStringLiteral("Dato17=\"Peñíscola\""));
    m_control.setFormulas(99, QStringLiteral("EnviaCuria=1"));
    m_control.setSortFields(1, QStringLiteral("+{Personas.NoExiste}")); // after the empty entry 0: unused
    m_control.PrintReport();
    ASSERT_EQ(m_control.LastErrorNumber(), 0) << m_control.LastErrorString().toStdString();
    // Settings read back unchanged after a print.
    EXPECT_EQ(m_control.Formulas(17), QStringLiteral("Dato17=\"Peñíscola\""));
    EXPECT_EQ(m_control.WindowTitle(), QStringLiteral("Prueba"));
    // Out-of-range indexes, 100 above and -1 below, raise error 9 on the call itself.
    EXPECT_EQ(testsupport::ErrorNumberOf([&] { m_control.setFormulas(100, QString()); }), 9);
    EXPECT_EQ(testsupport::ErrorNumberOf([&] { (void)m_control.SortFields(-1); }), 9);
    EXPECT_EQ(testsupport::ErrorNumberOf([&] { m_control.setDataFiles(100, QString()); }), 9);
}

// A print's output notice is told when its document really goes out, once
// per output, and serves that print alone: a failed print, the print after
// it and a preview only looked at tell nothing; the preview tells for each
// print and save, not for a cancelled one.
TEST_F(ControlInformeTest, AnOutputNoticeIsToldOnlyWhenItsPrintGoesOut)
{
    int avisos = 0;
    const auto aviso = [&avisos] { ++avisos; };
    // The notice is armed for one print: it fires once, and the next PrintReport without a new
    // setAvisoSalida leaves the count at 1.
    m_control.setAvisoSalida(aviso);
    m_control.PrintReport();
    EXPECT_EQ(avisos, 1);
    m_control.PrintReport();
    EXPECT_EQ(avisos, 1) << "one print only";

    m_control.setAvisoSalida(aviso);
    // Re-armed, then the print fails on the wrong password; the good print after it tells nothing,
    // so the failure drops the armed notice.
    m_control.setPassword(QStringLiteral("\nOtra"));
    m_control.PrintReport();
    EXPECT_EQ(m_control.LastErrorNumber(), err::BaseDatos);
    m_control.setPassword(clave());
    m_control.PrintReport();
    EXPECT_EQ(avisos, 1) << "a failed print's notice goes with it";

    // With the PDF folder unset, PrintReport opens a preview instead of writing a file, and only
    // looking at it counts as no output.
    m_destino.emplace("DUZEDIV_REPORT_PDF_DIR", std::nullopt);
    m_control.setAvisoSalida(aviso);
    m_control.PrintReport();
    report::VentanaVistaPrevia* vista = m_control.UltimaVistaPrevia();
    ASSERT_NE(vista, nullptr);
    EXPECT_EQ(avisos, 1) << "looked at";
    QTemporaryDir destino;
    // Stubbed answers cancel both outputs: an empty file name cancels the save, and a printer
    // setup returning false cancels the print, so the count stays at 1.
    vista->setPreguntaArchivo([](QWidget*, const QString&) { return QString(); });
    vista->GuardarComoPdf();
    vista->setConsultaImpresoras([] { return true; });
    testsupport::scriptedUi().setPrinterSetupResult(false);
    vista->Imprimir();
    EXPECT_EQ(avisos, 1) << "cancelled";
    // A real file name saves and tells (2), and a printer setup pointed at b.pdf prints and tells
    // (3); closing the window adds nothing.
    vista->setPreguntaArchivo([&destino](QWidget*, const QString&) { return destino.filePath(QStringLiteral("a.pdf")); });
    vista->GuardarComoPdf();
    EXPECT_EQ(avisos, 2);
    testsupport::scriptedUi().setPrinterSetupUser([&destino](QPrinter& impresora) {
        impresora.setOutputFileName(destino.filePath(QStringLiteral("b.pdf")));
        return true;
    });
    vista->Imprimir();
    EXPECT_EQ(avisos, 3);
    EXPECT_TRUE(QFile::exists(destino.filePath(QStringLiteral("b.pdf"))));
    vista->close();
    EXPECT_EQ(avisos, 3);
}

TEST_F(ControlInformeTest, WithoutAPdfFolderThePreviewOpensOnTopOfTheModalWindow)
{
    // With no PDF folder and a modal dialog showing, the preview must be its own visible,
    // non-modal window parented to that dialog, so it stays reachable above it.
    m_destino.emplace("DUZEDIV_REPORT_PDF_DIR", std::nullopt);
    QDialog visor;
    visor.setModal(true);
    visor.show();
    ASSERT_EQ(QApplication::activeModalWidget(), &visor);

    m_control.PrintReport();
    ASSERT_EQ(m_control.LastErrorNumber(), 0) << m_control.LastErrorString().toStdString();
    report::VentanaVistaPrevia* vista = m_control.UltimaVistaPrevia();
    ASSERT_NE(vista, nullptr);
    EXPECT_EQ(vista->parentWidget(), &visor);
    EXPECT_TRUE(vista->isWindow());
    EXPECT_TRUE(vista->isVisible());
    EXPECT_EQ(vista->windowModality(), Qt::NonModal);
    EXPECT_EQ(vista->windowTitle(), QStringLiteral("Prueba"));
    // The preview's first page holds the single detail line built from the person row.
    EXPECT_EQ(vista->documento().pagina(0).Textos(), QStringList{QStringLiteral("Begoña Núñez")});
    // Previewing writes no file.
    EXPECT_EQ(pdfs(), QStringList());
    vista->close();
}

} // namespace
