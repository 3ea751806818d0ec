// The preview, opened by the control from the sample template over a real
// program folder, paged through, printed and saved as the user would.
#include "fixtures/TempProgramFolder.h"
#include "platform/db/Connection.h"
#include "platform/pvapi/cCPassword.h"
#include "platform/report/ControlInforme.h"
#include "platform/report/MetricasTexto.h"
#include "platform/report/VentanaVistaPrevia.h"
#include "support/QtPrinters.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

using report::VentanaVistaPrevia;
using testsupport::scriptedUi;

const QString kEjemplo = QStringLiteral("Ejemplo_CertificadoBautismo.rpt");

// Fixture: every test starts with a new program folder that holds the sample template and three
// baptism rows, plus a preview that the control opened through PrintReport. TearDown closes that
// preview if it still exists.
class VentanaVistaPreviaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_carpeta.isValid());
        // The copy must succeed or the control would find no template. DUZ_PLANTILLAS is a path
        // prefix supplied at build time.
        ASSERT_TRUE(QFile::copy(QStringLiteral(DUZ_PLANTILLAS "/") + kEjemplo, m_carpeta.file(kEjemplo)));
        db::Connection con = m_carpeta.abrir(BaseDatosPrograma::Informes);
        // The sentence is repeated 60 times. Only row 2 gets this text, and it is long enough to
        // push that certificate onto a second sheet.
        const QString notas = QStringLiteral("Nota marginal larga de Peñíscola. ").repeated(60);
        // Rows 1 to 3 get Folio 31 to 33, Numero "151" to "153" and names "Persona 1" to "Persona
        // 3". Rows 1 and 3 get a null value for the notes.
        for (int i = 1; i <= 3; ++i) {
            con.Exec(QStringLiteral("INSERT INTO Documentos_Bautismo (Orden, Libro, Folio, Numero, Nombre, PrimerApellido, "
                                    "SegundoApellido, FechaNacimiento, FechaBautismo, NotasMarginales, InstitucionTipo, "
                                    "InstitucionNombre, Institucion_Poblacion, Firmante, CargoFirmante, FechaExpedicion) "
                                    "VALUES (?, '12', ?, ?, ?, 'Núñez', 'Ibáñez', '20070305', '20070415', ?, 'Parroquia', "
                                    "'San Juan', 'Peñíscola', 'D. Javier Peña', 'Cura párroco', '20250301')"),
                     {i, 30 + i, QString::number(150 + i), QStringLiteral("Persona %1").arg(i),
                      i == 2 ? db::Value(notas) : db::Value()});
        }
        // The report name, data file and password are passed in the form the control takes them.
        // The LastErrorNumber assertion below stops the test with the control's message if it
        // cannot use them.
        m_control.setReportFileName(QStringLiteral("\\") + kEjemplo);
        m_control.setDataFiles(0, m_carpeta.path() + QStringLiteral("\\Informes.mdb"));
        m_control.setPassword(QStringLiteral("\n") + PVAPI::cCPassword::PASSWORD_INFORMES());
        m_control.setWindowTitle(QStringLiteral("Certificado de bautismo"));
        // PrintReport is expected to leave a preview window open, and UltimaVistaPrevia returns
        // it. The checks after this line need that window.
        m_control.PrintReport();
        ASSERT_EQ(m_control.LastErrorNumber(), 0) << m_control.LastErrorString().toStdString();
        m_vista = m_control.UltimaVistaPrevia();
        ASSERT_NE(m_vista, nullptr);
    }

    void TearDown() override
    {
        // m_vista is a QPointer, so it is null once the window has been deleted, and close is then
        // skipped.
        if (m_vista)
            m_vista->close();
    }

    // Looks up a toolbar button by its exact caption, such as "<", ">", "|<", ">|" or "Guardar
    // como PDF". A missing button records a non-fatal failure and returns null.
    QToolButton* boton(const QString& texto) const
    {
        for (QToolButton* b : m_vista->findChildren<QToolButton*>()) {
            if (b->text() == texto)
                return b;
        }
        ADD_FAILURE() << "no hay botón " << texto.toStdString();
        return nullptr;
    }

    // Returns the text of the first label that starts with "Página", i.e. the "Página N de M"
    // counter. Returns an empty string when no such label exists.
    QString numeroDePagina() const
    {
        for (QLabel* l : m_vista->findChildren<QLabel*>()) {
            if (l->text().startsWith(QStringLiteral("Página")))
                return l->text();
        }
        return {};
    }

    TempProgramFolder m_carpeta;
    // Keeps DUZEDIV_REPORT_PDF_DIR unset during each test. It is declared before m_control, so it
    // is constructed before the control.
    testsupport::ScopedEnv m_sinPdf{"DUZEDIV_REPORT_PDF_DIR", std::nullopt};
    report::ControlInforme m_control;
    QPointer<VentanaVistaPrevia> m_vista;
};

TEST_F(VentanaVistaPreviaTest, PagesThroughTheSampleCertificates)
{
    // Three certificates; the long margin notes of the second go on.
    const int paginas = m_vista->paginas();
    // At least four pages: one per certificate, plus at least one more sheet for the long notes of
    // the second certificate.
    ASSERT_GE(paginas, 4);
    EXPECT_TRUE(m_vista->isVisible());
    EXPECT_EQ(m_vista->paginaActual(), 0);
    EXPECT_EQ(numeroDePagina(), QStringLiteral("Página 1 de %1").arg(paginas));
    EXPECT_FALSE(boton(QStringLiteral("<"))->isEnabled());

    QTest::mouseClick(boton(QStringLiteral(">")), Qt::LeftButton);
    EXPECT_EQ(m_vista->paginaActual(), 1);
    // PageDown moves one page forward, the same as the ">" button.
    QTest::keyClick(m_vista, Qt::Key_PageDown);
    EXPECT_EQ(m_vista->paginaActual(), 2);
    // ">|" jumps to index paginas - 1. On that page ">" is disabled, and a further PageDown leaves
    // the page where it is.
    QTest::mouseClick(boton(QStringLiteral(">|")), Qt::LeftButton);
    EXPECT_EQ(m_vista->paginaActual(), paginas - 1);
    EXPECT_EQ(numeroDePagina(), QStringLiteral("Página %1 de %1").arg(paginas));
    EXPECT_FALSE(boton(QStringLiteral(">"))->isEnabled());
    QTest::keyClick(m_vista, Qt::Key_PageDown);
    EXPECT_EQ(m_vista->paginaActual(), paginas - 1);
    QTest::mouseClick(boton(QStringLiteral("|<")), Qt::LeftButton);
    EXPECT_EQ(m_vista->paginaActual(), 0);

    // Each certificate starts a page with its own name; the second sheet of
    // the second names it again, with its entry on the line below.
    QStringList nombres;
    QStringList entradas;
    // The texts come from every page of the document, not only the page on screen.
    for (const report::Pagina& p : m_vista->documento().Todas().paginas) {
        for (const QString& t : p.Textos()) {
            if (t.startsWith(QLatin1String("Persona ")))
                nombres << t;
            if (t.startsWith(QLatin1String("Libro ")))
                entradas << t;
        }
    }
    // "Persona 2" appears twice because its continuation sheet repeats the name heading.
    EXPECT_EQ(nombres, (QStringList{QStringLiteral("Persona 1 Núñez Ibáñez"), QStringLiteral("Persona 2 Núñez Ibáñez"),
                                    QStringLiteral("Persona 2 Núñez Ibáñez"), QStringLiteral("Persona 3 Núñez Ibáñez")}));
    // Row 2 has Libro '12', Folio 32 and Numero "152", joined by middle dots. If the check fails,
    // the collected entries are printed, separated by '|'.
    EXPECT_TRUE(entradas.contains(QStringLiteral("Libro 12 · Folio 32 · Número 152"))) << entradas.join(u'|').toStdString();
}

TEST_F(VentanaVistaPreviaTest, ZoomRedrawsThePageLarger)
{
    // The page image is the first label that carries a pixmap. The lambda is called immediately to
    // find it.
    const auto* hoja = [&]() -> QLabel* {
        for (QLabel* l : m_vista->findChildren<QLabel*>()) {
            if (!l->pixmap().isNull())
                return l;
        }
        return nullptr;
    }();
    ASSERT_NE(hoja, nullptr);
    const int ancho = hoja->pixmap().width();
    m_vista->setZoom(200);
    // Zoom 200 should double the pixmap width, within 2 pixels of rounding.
    EXPECT_NEAR(hoja->pixmap().width(), 2 * ancho, 2);
    EXPECT_EQ(m_vista->zoom(), 200);
}

TEST_F(VentanaVistaPreviaTest, WithoutPrintersPrintOffersAPdf)
{
    QTemporaryDir destino;
    const QString ruta = destino.filePath(QStringLiteral("certificado.pdf"));
    QStringList sugeridos;
    // Pretends that no printer is installed. The file question is replaced by a lambda that
    // records the suggested file name and answers with ruta.
    m_vista->setConsultaImpresoras([] { return false; });
    m_vista->setPreguntaArchivo([&](QWidget*, const QString& sugerido) {
        sugeridos << QFileInfo(sugerido).fileName();
        return ruta;
    });

    // The scripted answer No declines the PDF offer. So no file question is asked and no file is
    // written.
    scriptedUi().queueAnswer(ui::vbNo);
    m_vista->Imprimir();
    EXPECT_EQ(scriptedUi().lastMessage().text,
              QStringLiteral("No hay ninguna impresora instalada.\n¿Desea guardar el informe como PDF?"));
    EXPECT_EQ(scriptedUi().lastMessage().caption, ui::AppTitle()) << "the program's box, not the document's";
    EXPECT_TRUE(sugeridos.isEmpty());
    EXPECT_FALSE(QFile::exists(ruta));

    // With the answer Yes, the suggested name is the window title plus ".pdf". The written file
    // must be larger than 1000 bytes, and no printer setup is shown.
    scriptedUi().queueAnswer(ui::vbYes);
    m_vista->Imprimir();
    EXPECT_EQ(sugeridos, QStringList{QStringLiteral("Certificado de bautismo.pdf")});
    EXPECT_GT(QFileInfo(ruta).size(), 1000);
    EXPECT_EQ(scriptedUi().printerSetupCount(), 0);
}

TEST_F(VentanaVistaPreviaTest, PrintAsksThePrintDialogAndACancelPrintsNothing)
{
    // With printers present, Imprimir shows the printer setup once. A cancelled setup (false)
    // shows no message.
    m_vista->setConsultaImpresoras([] { return true; });
    scriptedUi().setPrinterSetupResult(false);
    m_vista->Imprimir();
    EXPECT_EQ(scriptedUi().printerSetupCount(), 1);
    EXPECT_TRUE(scriptedUi().messages().isEmpty());
}

TEST_F(VentanaVistaPreviaTest, SaveAsPdfWritesTheFileTheUserChose)
{
    QTemporaryDir destino;
    const QString ruta = destino.filePath(QStringLiteral("copia.pdf"));
    m_vista->setPreguntaArchivo([&](QWidget*, const QString&) { return ruta; });
    // Clicking the button goes through the same file question as a direct call to GuardarComoPdf.
    QTest::mouseClick(boton(QStringLiteral("Guardar como PDF")), Qt::LeftButton);
    EXPECT_GT(QFileInfo(ruta).size(), 1000);

    // Cancelled: nothing else happens.
    m_vista->setPreguntaArchivo([](QWidget*, const QString&) { return QString(); });
    m_vista->GuardarComoPdf();
    // Only copia.pdf is in the folder, so the cancelled save wrote nothing.
    EXPECT_EQ(QDir(destino.path()).entryList(QDir::Files), QStringList{QStringLiteral("copia.pdf")});
}

} // namespace

namespace {

// The preview draws each line as long as the layout measured it: at screen
// size rounded letter advances made a long heading run past the page's margin
// and plain lines stop short of where the PDF ends them.
TEST(VentanaVistaPreviaLineas, EachLineEndsWhereTheLayoutEndsIt)
{
    const QString texto = QStringLiteral("Remesa nº 1 del 12/12/2026 · Presentador: Parroquia de San Juan Bautista · "
                                         "NIF R1234567W · Caja Rural de Castilla-La Mancha");
    // Three styles that differ in typeface, point size and two flags. Each one is drawn on its own
    // one-line page.
    for (const report::EstiloTexto estilo :
         {report::EstiloTexto{report::Letra::Sans, 9.5, true, false}, report::EstiloTexto{report::Letra::Sans, 8.5, false, false},
          report::EstiloTexto{report::Letra::Serif, 11, false, true}}) {
        report::TextoPagina linea;
        linea.origen = QPointF(15, 30);
        linea.texto = texto;
        linea.estilo = estilo;
        // The line's width is the one MetricasTexto measures for this style. The drawn ink must
        // end at that width.
        linea.ancho = report::MetricasTexto::Compartidas().ancho(estilo, texto);
        linea.alto = report::MetricasTexto::Compartidas().altoLinea(estilo);
        // One 297 by 210 page. Positions and sizes are in millimetres, as ppm below converts them
        // at 25.4 mm per inch.
        report::ModeloPaginas modelo{QStringLiteral("Líneas"), QSizeF(297, 210), {}};
        modelo.paginas.push_back(report::Pagina{{linea}, {}, {}, {}, {}});
        auto* vista = new VentanaVistaPrevia(report::DocumentoInforme::DeModelo(modelo));
        // Pixels per millimetre at the preview's logical dpi. For example, 96 dpi gives about
        // 3.78.
        const double ppm = vista->logicalDpiX() / 25.4;
        QImage hoja;
        // The loop does not break, so the last label that has a pixmap is taken.
        for (QLabel* l : vista->findChildren<QLabel*>()) {
            if (!l->pixmap().isNull())
                hoja = l->pixmap().toImage();
        }
        vista->close();
        delete vista;
        ASSERT_FALSE(hoja.isNull());
        // derecha is the rightmost column that has a dark pixel (gray below 128) in any row. Each
        // row only searches to the right of the current maximum.
        int derecha = -1;
        for (int y = 0; y < hoja.height(); ++y) {
            for (int x = hoja.width() - 1; x > derecha; --x) {
                if (qGray(hoja.pixel(x, y)) < 128)
                    derecha = x;
            }
        }
        // The expected end in pixels is (15 + ancho) * ppm. For example, with ancho 200 at 96 dpi,
        // 215 * 3.78 ≈ 812.6. The ink may end at most 1 px beyond that and at most 3 px short of
        // it.
        const double fin = (linea.origen.x() + linea.ancho) * ppm;
        EXPECT_LE(derecha, fin + 1) << estilo.puntos;
        EXPECT_GE(derecha, fin - 3) << estilo.puntos;
    }
}

// The preview fits the screen's free area, whatever its size.
TEST_F(VentanaVistaPreviaTest, ThePreviewFitsTheScreen)
{
    // availableGeometry leaves out panels and docks. The preview must lie inside that area and be
    // taller than half of it.
    const QRect zona = m_vista->screen()->availableGeometry();
    EXPECT_TRUE(zona.contains(m_vista->geometry())) << m_vista->geometry().width() << "x" << m_vista->geometry().height();
    EXPECT_GT(m_vista->height(), zona.height() / 2);
}

} // namespace
