// PDF output: what a user reads back from the file, its fonts, its name.
#include "BaseInformesPrueba.h"

#include "platform/report/ControlInforme.h"
#include "platform/report/DocumentoInforme.h"
#include "platform/report/ErroresInforme.h"
#include "platform/report/MotorInforme.h"
#include "platform/report/SalidaPdf.h"
#include "platform/os/Files.h"
#include "support/OtroGrupo.h"
#include "support/QtPrinters.h"
#include "support/SalidaHerramienta.h"
#include "support/Umask.h"

#include <QDir>
#include <QFile>
#include <QImage>

namespace {

// The output of a poppler tool on a file; fails the test when the tool
// is missing (scripts/setup installs poppler-utils).
QString Poppler(const QString& herramienta, const QStringList& argumentos)
{
    return testsupport::SalidaHerramienta(herramienta, argumentos, QStringLiteral("poppler-utils"));
}

class SalidaPdfTest : public BaseInformesPrueba {
protected:
    void SetUp() override
    {
        BaseInformesPrueba::SetUp();
        ASSERT_TRUE(m_pdfs.isValid());
        // Every report printed through ControlInforme in these tests lands in this fresh temporary
        // folder, because the folder is put in DUZEDIV_REPORT_PDF_DIR for the fixture's life; the
        // optional lets a test emplace a different value later.
        m_destino.emplace("DUZEDIV_REPORT_PDF_DIR", m_pdfs.path().toUtf8());
    }

    // Declared before m_destino so the variable is destroyed first and the folder it names is
    // removed last.
    QTemporaryDir m_pdfs;
    std::optional<testsupport::ScopedEnv> m_destino;
};

TEST_F(SalidaPdfTest, ThePdfReadsBackWithItsSpanishTextAndEmbeddedFonts)
{
    persona(1, QStringLiteral("Begoña"), QStringLiteral("Núñez Ibáñez"), QStringLiteral("Peñíscola"),
            QStringLiteral("20070305"));
    report::ControlInforme control;
    control.setReportFileName(plantilla(QStringLiteral("cert.rpt"), Xml(QStringLiteral(R"(
        <formula nombre="Nota" valor="''"/>
        <detalle>
          <texto x="0" y="0" ancho="170" puntos="14" negrita="si" letra="serif">Certificado de {Personas.Nombre} {Personas.Apellido}</texto>
          <texto x="0" y="10" ancho="170" cursiva="si">nacida en {Personas.Parroquia} el {Personas.Fecha:fechaLarga}; {@Nota}</texto>
        </detalle>)"))));
    control.setDataFiles(0, base());
    control.setPassword(clave());
    control.setWindowTitle(QStringLiteral("Certificado de bautismo"));
    // Replaces the empty default of the Nota formula with a string full of inverted marks and ñ,
    // which must come out in the second line after "; ".
    control.setFormulas(1, QStringLiteral("Nota=\"año: ¿sí? ¡ñ!\""));
    control.PrintReport();
    ASSERT_EQ(control.LastErrorNumber(), 0) << control.LastErrorString().toStdString();
    // The first print under a title gets the suffix -0001 and keeps the title's spaces.
    ASSERT_EQ(control.UltimoPdf(), QDir(m_pdfs.path()).filePath(QStringLiteral("Certificado de bautismo-0001.pdf")));

    const QString texto = Poppler(QStringLiteral("pdftotext"), {control.UltimoPdf(), QStringLiteral("-")});
    EXPECT_TRUE(texto.contains(QStringLiteral("Certificado de Begoña Núñez Ibáñez"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("nacida en Peñíscola el 5 de marzo de 2007; año: ¿sí? ¡ñ!")))
        << texto.toStdString();

    // pdffonts prints a column header and a dashed rule before the fonts, so dropping two lines
    // leaves one line per font.
    const QStringList fuentes = Poppler(QStringLiteral("pdffonts"), {control.UltimoPdf()}).split(u'\n', Qt::SkipEmptyParts).mid(2);
    // One font per style used in the template: bold serif for the first text, italic sans for the
    // second.
    ASSERT_EQ(fuentes.size(), 2); // DejaVu Serif bold, DejaVu Sans oblique
    for (const QString& f : fuentes) {
        EXPECT_TRUE(f.startsWith(QLatin1String("DejaVu"))) << f.toStdString();
        // Counting whitespace-separated fields, the embedded flag is expected at index 4; a font
        // drawn from the system instead of the file would show "no".
        EXPECT_EQ(f.split(u' ', Qt::SkipEmptyParts).value(4), QStringLiteral("yes")) << "not embedded: " << f.toStdString();
    }
}

// Straight to a folder, each page is drawn while the next are laid out; the
// file must read as the document laid out whole and then saved, every
// certificate numbered on its own ("1 de 3") and none lost or out of order.
TEST_F(SalidaPdfTest, APrintDrawnWhileItIsLaidOutReadsAsTheWholeDocument)
{
    // Joined, the 500 words make a note long enough that its splittable section runs past one
    // page.
    QStringList largas;
    for (int i = 0; i < 500; ++i)
        largas << QStringLiteral("palabra%1").arg(i);
    constexpr int kDonantes = 40; // beyond the pages that wait to be drawn
    // Only donors 7, 14, 21, 28 and 35 get the long note; the rest get a null value and fit on one
    // page each.
    for (int n = 1; n <= kDonantes; ++n)
        persona(n, QStringLiteral("Donante%1").arg(n), QStringLiteral("X"), {}, {}, {},
                n % 7 == 0 ? db::Value(largas.join(u' ')) : db::Value());
    report::PeticionInforme peticion;
    peticion.plantilla = plantilla(QStringLiteral("c.rpt"), Xml(QStringLiteral(R"(
        <grupo campo="{Personas.IDPersonas}" numeraPaginas="si"/>
        <detalle>
          <seccion><texto x="0" y="0" ancho="170">CERTIFICADO de {Personas.Nombre}</texto></seccion>
          <seccion partir="si"><texto x="0" y="0" ancho="170">{Personas.Notas}</texto></seccion>
        </detalle>
        <piePagina><texto x="0" y="0" ancho="170">{Personas.Nombre} · {#Pagina} de {#Paginas}</texto></piePagina>)"),
        QStringLiteral(R"(<datos tabla="Personas" orden="+{Personas.Orden}"/>)")));
    peticion.datos = base();
    peticion.clave = clave();
    peticion.titulo = QStringLiteral("Certificados");

    // Draws each page while later ones are still laid out, whereas the next line lays out the
    // whole document before saving; both use the same title and folder, so they get different file
    // names.
    const QString aLaVez = report::GenerarPdfEnCarpeta(peticion, m_pdfs.path());
    const QString despues = report::GuardarPdfEnCarpeta(report::GenerarDocumento(peticion), m_pdfs.path());
    const QString texto = Poppler(QStringLiteral("pdftotext"), {aLaVez, QStringLiteral("-")});
    EXPECT_EQ(texto, Poppler(QStringLiteral("pdftotext"), {despues, QStringLiteral("-")}));
    // Takes what follows "Pages:" in pdfinfo's output, trims it and keeps only its first line, the
    // page count.
    const QString paginas = Poppler(QStringLiteral("pdfinfo"), {aLaVez}).section(QStringLiteral("Pages:"), 1).trimmed().section(u'\n', 0, 0);
    // More pages than donors, because the long notes spread their certificates over extra pages.
    EXPECT_GT(paginas.toInt(), kDonantes);
    EXPECT_TRUE(texto.contains(QStringLiteral("Donante1 · 1 de 1"))) << texto.toStdString();
    // Donante7's note splits its certificate, so its second page exists; the total is left open
    // since it depends on how far the note runs.
    EXPECT_TRUE(texto.contains(QStringLiteral("Donante7 · 2 de "))) << texto.toStdString();
    // Donors print in their stored order, so a reordering during drawing would put Donante40
    // first.
    EXPECT_LT(texto.indexOf(QStringLiteral("Donante39 · 1 de 1")), texto.indexOf(QStringLiteral("Donante40 · 1 de 1")));
}

TEST_F(SalidaPdfTest, EachPrintGetsTheNextFreeNameAndNoTemporaryIsLeft)
{
    persona(1, QStringLiteral("Ana"), QStringLiteral("X"));
    report::ControlInforme control;
    control.setReportFileName(plantilla(QStringLiteral("p.rpt"),
                                        Xml(QStringLiteral(R"(<detalle><texto x="0" y="0" ancho="9">{Personas.Nombre}</texto></detalle>)"))));
    control.setDataFiles(0, base());
    control.setPassword(clave());
    // Slash, colon and question mark are not allowed in the file name and each becomes an
    // underscore, as the cases in TitlesBecomeSafeFileNames show.
    control.setWindowTitle(QStringLiteral("Libro/Índice: bautismos?"));
    // An empty file already holding the -0002 name, so the second print must skip it.
    QFile ocupado(QDir(m_pdfs.path()).filePath(QStringLiteral("Libro_Índice_ bautismos_-0002.pdf")));
    ASSERT_TRUE(ocupado.open(QIODevice::WriteOnly));
    ocupado.close();

    // The first print takes -0001; the second finds -0002 taken and moves on to -0003.
    for (int i = 0; i < 2; ++i) {
        control.PrintReport();
        ASSERT_EQ(control.LastErrorNumber(), 0) << control.LastErrorString().toStdString();
    }
    // Hidden files are listed too, so a temporary left behind by either print would make the list
    // differ.
    EXPECT_EQ(QDir(m_pdfs.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
              (QStringList{QStringLiteral("Libro_Índice_ bautismos_-0001.pdf"),
                           QStringLiteral("Libro_Índice_ bautismos_-0002.pdf"),
                           QStringLiteral("Libro_Índice_ bautismos_-0003.pdf")}));
    EXPECT_EQ(QFileInfo(ocupado.fileName()).size(), 0); // never written over
}

TEST_F(SalidaPdfTest, AFolderThatCannotBeMadeIsAnErrorOfThePrint)
{
    QFile archivo(QDir(m_pdfs.path()).filePath(QStringLiteral("no-es-carpeta")));
    ASSERT_TRUE(archivo.open(QIODevice::WriteOnly));
    archivo.close();
    // A path under a regular file can never be made a folder, so the print cannot place its PDF.
    m_destino.emplace("DUZEDIV_REPORT_PDF_DIR", archivo.fileName().toUtf8() + "/sub");
    report::ControlInforme control;
    // An empty template: the only thing that can fail here is the output folder.
    control.setReportFileName(plantilla(QStringLiteral("p.rpt"), Xml(QString(), QString())));
    control.PrintReport();
    EXPECT_EQ(control.LastErrorNumber(), report::err::Salida);
    // Nothing was written: the folder holds only the file created above.
    EXPECT_EQ(QDir(m_pdfs.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("no-es-carpeta")});
}

// A document holds the parish's data: printed to the report folder or saved
// from the preview, it is no more open than the parish database, whatever
// the umask lets through.
TEST_F(SalidaPdfTest, ADocumentIsNoMoreOpenThanTheParishDatabase)
{
    persona(1, QStringLiteral("Ana"), QStringLiteral("X"));
    const QString parroquia = QDir(m_pdfs.path()).filePath(QStringLiteral("Duzediv.mdb"));
    QFile archivoParroquia(parroquia);
    ASSERT_TRUE(archivoParroquia.open(QIODevice::WriteOnly));
    archivoParroquia.close();
    // Reports now take their permissions from this empty file, whose mode the loop changes.
    os::SetDataFileReference(parroquia);
    // With umask 022 a new file would be readable by group and others, wider than the database
    // allows.
    const testsupport::Umask umask(022);
    report::PeticionInforme peticion;
    peticion.plantilla = plantilla(QStringLiteral("p.rpt"),
                                   Xml(QStringLiteral(R"(<detalle><texto x="0" y="0" ancho="9">{Personas.Nombre}</texto></detalle>)")));
    peticion.datos = base();
    peticion.clave = clave();
    // 0600 shuts out group and others; 0640 lets the group read. Each output must follow whichever
    // mode the database has.
    for (const mode_t modo : {mode_t(0600), mode_t(0640)}) {
        SCOPED_TRACE(modo);
        ASSERT_EQ(::chmod(QFile::encodeName(parroquia).constData(), modo), 0);
        report::ControlInforme control;
        control.setReportFileName(peticion.plantilla);
        control.setDataFiles(0, peticion.datos);
        control.setPassword(peticion.clave);
        // arg prints the mode in decimal, 384 or 416, so each round gets its own file name.
        control.setWindowTitle(QStringLiteral("Certificado %1").arg(modo));
        control.PrintReport();
        ASSERT_EQ(control.LastErrorNumber(), 0) << control.LastErrorString().toStdString();
        const QString guardado = QDir(m_pdfs.path()).filePath(QStringLiteral("guardado %1.pdf").arg(modo));
        // The same document saved directly, the path the preview uses, rather than through the
        // report folder.
        report::GuardarPdf(report::GenerarDocumento(peticion), guardado);

        for (const QString& pdf : {control.UltimoPdf(), guardado}) {
            const mode_t obtenido = testsupport::AtributosDe(pdf).modo;
            // No permission bit beyond the database's: under 0600 a file created 0644 leaves 044
            // and fails.
            EXPECT_EQ(obtenido & ~modo, 0u) << pdf.toStdString() << " " << obtenido;
            // The owner must still be able to read what was printed.
            EXPECT_EQ(obtenido & S_IRUSR, mode_t(S_IRUSR)) << pdf.toStdString();
        }
    }
}

// Drawing pages: a text drawn again from its kept shape looks as it did
// the first time it was drawn.
report::TextoPagina Texto(double x, double y, const QString& texto, report::EstiloTexto estilo = {},
                          double espaciado = 0)
{
    report::TextoPagina t;
    t.origen = QPointF(x, y);
    t.texto = texto;
    t.estilo = estilo;
    t.espaciado = espaciado;
    return t;
}

// A page of a certificate's kinds of text: fonts and styles, a justified
// line, accents and letters that join, blanks at either end, a tab.
report::Pagina PaginaDePrueba()
{
    // Serif 14-point bold and sans 9-point italic, the two styles mixed with the default on the
    // page.
    report::EstiloTexto negrita{report::Letra::Serif, 14, true, false};
    report::EstiloTexto cursiva{report::Letra::Sans, 9, false, true};
    report::Pagina p;
    // The line with 0.9 is stretched as a justified line; the third line mixes ff and ffl pairs
    // with a ready-made ﬁ ligature character.
    p.textos = {Texto(20, 20, QStringLiteral("CERTIFICADO DE DONATIVOS"), negrita),
                Texto(20, 30, QStringLiteral("D.ª Begoña Núñez Ibáñez, con N.I.F. 12345678Z,"), {}, 0.9),
                Texto(20, 36, QStringLiteral("efficient ﬁnal affluent: ¿sí? ¡ñ! «€ 1.234,56»"), cursiva),
                Texto(20, 42, QStringLiteral("  con blancos al principio y al final  ")),
                Texto(20, 48, QStringLiteral("Cuota\tmensual")),
                Texto(150, 48, QStringLiteral("10,00 €"), cursiva)};
    // A rule under the last row and a frame round the text, with their line widths, so the
    // comparison covers more than text.
    p.lineas = {{QLineF(20, 52, 190, 52), 0.3}};
    p.cajas = {{QRectF(15, 10, 180, 50), 0.5}};
    return p;
}

TEST(PintorPaginasTest, ATextDrawnAgainFromItsKeptShapeLooksAsTheFirstTime)
{
    // Page 1 shapes every text as it draws it, page 2 keeps the shapes of
    // the texts it sees again, page 3 draws from them.
    report::ModeloPaginas modelo;
    // A4 dimensions.
    modelo.tamano = QSizeF(210, 297);
    modelo.paginas = {PaginaDePrueba(), PaginaDePrueba(), PaginaDePrueba()};
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pdf = dir.filePath(QStringLiteral("p.pdf"));
    report::GuardarPdf(report::DocumentoInforme::DeModelo(modelo), pdf);

    // Renders every page at 150 dpi to p-1.png, p-2.png and p-3.png beside the PDF.
    Poppler(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("150"), QStringLiteral("-png"), pdf,
                                         dir.filePath(QStringLiteral("p"))});
    const QImage primera(dir.filePath(QStringLiteral("p-1.png")));
    ASSERT_FALSE(primera.isNull());
    for (const char* otra : {"p-2.png", "p-3.png"})
        EXPECT_TRUE(QImage(dir.filePath(QString::fromLatin1(otra))) == primera) << otra;
    const QString texto = Poppler(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // pdftotext ends each page with a form feed, so splitting on it yields one string per page.
    const QStringList paginas = texto.split(u'\f', Qt::SkipEmptyParts);
    ASSERT_EQ(paginas.size(), 3);
    EXPECT_EQ(paginas[1], paginas[0]);
    EXPECT_EQ(paginas[2], paginas[0]);
    EXPECT_TRUE(paginas[0].contains(QStringLiteral("¿sí? ¡ñ! «€ 1.234,56»"))) << paginas[0].toStdString();
}

TEST(NombreArchivoSeguroTest, TitlesBecomeSafeFileNames)
{
    // Forbidden characters and control characters become underscores; surrounding blanks and dots
    // go; a title left empty becomes Informe; accents stay.
    const std::pair<const char*, const char*> casos[] = {
        {"Libro de bautismo", "Libro de bautismo"},
        {"Expediente matrimonial (formato 3)", "Expediente matrimonial (formato 3)"},
        {"a/b\\c:d*e?f\"g<h>i|j", "a_b_c_d_e_f_g_h_i_j"},
        {"  ..oculto.  ", "oculto"},
        {"tab\tsalto\nfin", "tab_salto_fin"},
        {"", "Informe"},
        {"...", "Informe"},
        {"Índice de confirmaciones: Peñíscola", "Índice de confirmaciones_ Peñíscola"},
    };
    for (const auto& [titulo, nombre] : casos)
        EXPECT_EQ(report::NombreArchivoSeguro(QString::fromUtf8(titulo)), QString::fromUtf8(nombre)) << titulo;
    // Long titles are cut, here 300 characters down to 120.
    EXPECT_EQ(report::NombreArchivoSeguro(QString(300, u'x')).size(), 120);
}

} // namespace
