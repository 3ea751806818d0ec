// The documents a parish hands out, printed through the stand-ins and the
// real engine with long Spanish names, towns and addresses and with
// combinations of empty fields, and read back from the PDF: every name and
// place whole, nothing cut ("…"), no separator left dangling ("y ;",
// "en , a", "()", a lone "·").

#include "FixtureDocumentosPdf.h"

#include "platform/pvapi/cCPassword.h"
#include "platform/pvapi/cCRegistry.h"
#include "platform/pvapi/cCAplicacion.h"
#include "printing/ExpedientesMatrimonio.h"
#include "printing/ImpresionesPartidas.h"
#include "printing/frmDatosGP.h"
#include "printing/cInformes.h"
#include "recorddialogs/DialogoRegistro.h"
#include "recorddialogs/DialogoRegistroCombo.h"
#include "recorddialogs/DialogoRegistroEjecutor.h"
#include "stores/ReciboStore.h"

#include <QCheckBox>
#include <QDialog>
#include <QMap>
#include <QProcess>
#include <QPushButton>

#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

#include <set>
#include <vector>

namespace {

// Turns a UTF-8 literal into a QString, so the accented Spanish text of this file (ñ, á, «·», «…»)
// reaches the SQL and the comparisons as the same characters that pdftotext gives back. Every
// string the tests build or compare goes through it, so a literal passed without it would be read
// in the local 8-bit encoding and fail to match.
QString L(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// Texts a correct document never holds, whatever is empty.
const char* const kProhibidos[] = {
    "…", "()", "( )", " ,", ",,", ", .", " .", " ;", "y ;", "y .", " y y ", "· ·", "··", " de .",
    "en , a", "Libro Libro", "NIF ·", "---", ": .", "de y ",
};

// Adds to the PDF fixture two institutions and the helpers every test here shares. Comprobar reads
// the last PDF and checks its text. LineasEtiquetas and Hojas read word positions from pdftotext's
// box output. Casos runs a list of data variants, each inside a transaction that is rolled back
// afterwards. Institution 3 has every field filled and institution 4 only a name and a town, so a
// document that draws on the wrong institution shows it in its text.
class DocumentosEnterosTest : public FixtureDocumentosPdf {
protected:
    void SetUp() override
    {
        // The fixture's SetUp must run first, because the INSERTs below go through Local into the
        // database it prepares. Institution 3 lies in town 10 of province 1, which is how
        // kDireccion ends in the town and then the province in brackets. Institution 4 and town 11
        // are reached only through the census namesake that MatrimonioEnteroTest inserts.
        FixtureDocumentosPdf::SetUp();
        Local({
            L("INSERT INTO Provincia (IDProvincia, Nombre) VALUES (1, 'La Rioja')"),
            L("INSERT INTO Municipio (IDMunicipio, Nombre, CodProvincia) VALUES (10, 'Santo Domingo de la Calzada', 1)"),
            L("INSERT INTO Municipio (IDMunicipio, Nombre, CodProvincia) VALUES (11, 'San Millán de la Cogolla', 1)"),
            L("INSERT INTO Institucion (IDInstitucion, Nombre, InstitucionTipo, InstitucionNombre, Domicilio, CP, "
              "CodMunicipio, CIF, Parroco, Diocesis) VALUES (3, 'Asunción', 'Parroquia', "
              "'Nuestra Señora de la Asunción', 'Plaza del Obispo Fray Bernardo de Fresneda, 14', '26250', 10, "
              "'R2600123J', 'D. José María Fernández de Valderrama y Ochoa', 'Calahorra y La Calzada-Logroño')"),
            L("INSERT INTO Institucion (IDInstitucion, Nombre, InstitucionTipo, InstitucionNombre, CodMunicipio) "
              "VALUES (4, 'San Millán', 'Parroquia', 'San Millán de Suso y Yuso', 11)"),
        });
    }

    // Every expected text whole, none of the forbidden ones, no line that
    // starts or ends with a separator.
    void Comprobar(const QString& caso, const QStringList& presentes, const QStringList& ausentes = {})
    {
        // The text is read with the "-raw" option. seguido collapses every run of blanks and line
        // breaks into one blank, so an expected phrase that the template wraps over two lines
        // still matches as one string. The same collapsing is why presentes and ausentes are
        // written with single blanks.
        const QString texto = TextoPdf(QStringLiteral("-raw"));
        const QString seguido = texto.simplified();
        // Each missing text prints the whole collapsed document after the case's name. A mismatch
        // in a long sentence, such as one accent or a changed article, can then be seen at once
        // without opening the PDF.
        for (const QString& p : presentes)
            EXPECT_TRUE(seguido.contains(p)) << caso.toStdString() << ": falta «" << p.toStdString() << "»\n"
                                             << seguido.toStdString();
        for (const QString& a : ausentes)
            EXPECT_FALSE(seguido.contains(a)) << caso.toStdString() << ": sobra «" << a.toStdString() << "»";
        // The forbidden texts are checked on every document in every case, even when a case lists
        // no absences. A template that glues an empty field to its separator therefore fails here
        // on its own. For example, an empty godmother after "Fueron padrinos X y" would leave "y
        // ." or "y ;".
        for (const char* prohibido : kProhibidos)
            EXPECT_FALSE(seguido.contains(L(prohibido))) << caso.toStdString() << ": «" << prohibido << "»\n"
                                                       << seguido.toStdString();
        // Lines may end in "," or "y" where a paragraph wraps; none starts
        // with a separator or ends with "·".
        static const QRegularExpression suelto(QStringLiteral("^[·,;:]|·$"));
        for (const QString& linea : texto.split(u'\n')) {
            EXPECT_FALSE(suelto.match(linea.trimmed()).hasMatch())
                << caso.toStdString() << ": línea «" << linea.toStdString() << "»";
        }
    }

    // The lines of the labels of the last PDF's first row of labels (three
    // a row, by the third of the page they lie in), each as its top and
    // its words, top to bottom.
    std::vector<QList<std::pair<double, QString>>> LineasEtiquetas()
    {
        // pdftotext with -bbox writes each word of m_real's last PDF with its box to standard
        // output ("-"). The timeout is 60 seconds. A failure is only an EXPECT, so parsing goes on
        // with whatever was read. If the tool is absent, the result is empty and the caller's size
        // assertion fails instead.
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), m_real.UltimoPdf(), QStringLiteral("-")});
        EXPECT_TRUE(p.waitForFinished(60000) && p.exitCode() == 0);
        // Captures each word's xMin, its yMin and its text. [^>]* skips xMax and yMax, so the
        // attributes must come in this order for a word to be read at all.
        static const QRegularExpression palabra(QStringLiteral(
            "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\"[^>]*>([^<]*)</word>"));
        // There are three cells, one for each third of the page width, and each maps a word's top
        // to the words found at that top. QMap keeps its keys sorted, so every cell's lines come
        // out from top to bottom whatever order pdftotext wrote them in.
        std::vector<QMap<double, QStringList>> celdas(3);
        const QString texto = QString::fromUtf8(p.readAllStandardOutput());
        for (auto it = palabra.globalMatch(texto); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            // The column is xMin divided by a third of 595 points, the width of A4. For example,
            // xMin 250 gives 1.26, so column 1, and xMin 420 gives 2.12, so column 2. Clamping to
            // 0..2 keeps a word drawn past the right edge, or at a negative x, in an existing
            // cell.
            const auto columna = std::size_t(std::clamp(int(m.captured(1).toDouble() / (595.0 / 3)), 0, 2));
            // The top is rounded to tenths so that words of one line, whose yMin may differ in the
            // last digits, share one key. For example, 123.456 becomes 1234.56, rounds to 1235 and
            // ends as 123.5. The words are appended in the order pdftotext lists them, which
            // join(' ') keeps.
            celdas[columna][std::round(m.captured(2).toDouble() * 10) / 10] << m.captured(3);
        }
        std::vector<QList<std::pair<double, QString>>> lineas;
        // An empty third is skipped, so lineas holds one entry per column that has any text, from
        // left to right. The labels test compares its size with the number of labels it inserted.
        for (const auto& celda : celdas) {
            if (celda.isEmpty())
                continue;
            lineas.emplace_back();
            for (auto it = celda.cbegin(); it != celda.cend(); ++it)
                lineas.back() << std::pair{it.key(), it.value().join(u' ')};
        }
        return lineas;
    }

    // The ordinary and the literal certificate of an entry, each checked.
    template <class Caso>
    void Certificados(const Caso& c, qint32 id, const QString& partidas)
    {
        // Both prints are checked against the same presentes and ausentes, so a case's texts must
        // be wording the ordinary and the literal certificate share. The baptism test, whose
        // literal wording differs, checks its own prints instead of calling this.
        ImpresionesPartidas impresiones(ContextoReal());
        impresiones.ImprimirCertificadoPartida(id, partidas);
        Comprobar(c.nombre + L(" (certificado)"), c.presentes, c.ausentes);
        impresiones.ImprimirCertificadoLiteralPartida(id, partidas);
        Comprobar(c.nombre + L(" (literal)"), c.presentes, c.ausentes);
    }

    // Runs each case inside a transaction of the parish database that is
    // rolled back afterwards, so every case starts from the same data.
    template <class Caso, class Imprimir>
    void Casos(const std::vector<Caso>& casos, Imprimir imprimir)
    {
        // Each case's SQL runs after BeginTrans, on top of the data of SetUp and of the test body.
        // RollbackTrans undoes it before the next case, so no case sees another's changes, and
        // data inserted outside Casos stays for all of them. FilasDocumentos() must be zero after
        // each rollback, reported with the case's name.
        for (const Caso& c : casos) {
            m_den.conLocal.BeginTrans();
            Local(c.cambios);
            imprimir(c);
            m_den.conLocal.RollbackTrans();
            EXPECT_EQ(FilasDocumentos(), 0) << c.nombre.toStdString();
        }
    }

};

// One variant of the data. cambios are SQL statements that Casos runs inside its transaction, left
// empty for the complete entry. presentes are texts the collapsed document must hold, and ausentes
// texts it must not; both are checked alongside kProhibidos.
struct Caso {
    QString nombre;
    QStringList cambios;
    QStringList presentes;
    QStringList ausentes;
};

// kDireccion joins institution 3's street with "·", then postcode, town 10 and province 1 in
// brackets. A case that blanks one of these parts must drop it together with its separator.
const QString kParroquia = L("Parroquia Nuestra Señora de la Asunción");
const QString kDireccion =
    L("Plaza del Obispo Fray Bernardo de Fresneda, 14 · 26250 Santo Domingo de la Calzada (La Rioja)");
// Blanks the street, postcode, town and diocese of institution 3 in one statement; CodMunicipio 0
// matches no town inserted in SetUp. Cases that use it expect the closing "expido el presente
// certificado a " without "en <town>," and no "Diócesis" heading.
const QString kSinInstitucion =
    L("UPDATE Institucion SET Domicilio = '', CP = NULL, CodMunicipio = 0, Diocesis = '' WHERE IDInstitucion = 3");

TEST_F(DocumentosEnterosTest, BaptismCertificatesAndExtractsWholeWithAnyFieldMissing)
{
    // Entry 70 sits in book 5 of institution 3, with both parents and their parents, two sponsors,
    // a minister, a margin note and observations. Every name is long and compound, so a field that
    // the template's width cut short would show as "…", which kProhibidos rejects.
    Local({
        L("INSERT INTO Libro_Bautismo (IDLibroBautismo, CodInstitucion, Nombre, Nuevo) "
          "VALUES (5, 3, 'Libro 14 de Bautismos', True)"),
        L("INSERT INTO Bautismo_Padres (IDPadres, Nombre, PrimerApellido, SegundoApellido, Abuelo, Abuela) VALUES "
          "(1, 'Juan Bautista', 'Fernández-Villaverde', 'Ochoa de Retana', "
          "'Francisco Javier Fernández-Villaverde Goicoechea', 'María Inmaculada Ochoa de Retana Larrañaga')"),
        L("INSERT INTO Bautismo_Madres (IDMadres, Nombre, PrimerApellido, SegundoApellido, Abuelo, Abuela) VALUES "
          "(1, 'María del Pilar', 'Sánchez de la Peña', 'Iñiguez de Heredia', 'Ildefonso Sánchez de la Peña Urquijo', "
          "'Begoña Iñiguez de Heredia Zubiaurre')"),
        L("INSERT INTO Bautismo (IDBautismo, CodLibro, Folio, Numero, FechaBautismo, CodPadres, CodMadres, Padrino, "
          "Madrina, Ministro, NotasMarginales, Observaciones) VALUES (70, 5, 112, '1834', '20240420', 1, 1, "
          "'Andrés Muñoz Peñalba', 'Begoña Iturriaga Echevarría', 'Rvdo. P. Ignacio Zubizarreta Aguirre', "
          "'Contrajo matrimonio canónico en la parroquia de San Millán de Suso y Yuso el 3 de mayo de 2049.', "
          "'Inscrita por orden del Ordinario.')"),
        L("INSERT INTO Bautismo_Hijo (CodBautismo, Nombre, PrimerApellido, SegundoApellido) "
          "VALUES (70, 'María de los Ángeles', 'Fernández-Villaverde', 'Sánchez de la Peña')"),
    });
    // The child's three name fields joined with blanks. The extract (volante) is checked for this
    // full name alone, together with each case's absences.
    const QString nombre = L("María de los Ángeles Fernández-Villaverde Sánchez de la Peña");
    // Each case removes a different group of fields, and the wording must follow number and
    // gender. Without mother and godmother, "Son sus padres" becomes "Es su padre" and "Fueron
    // padrinos" becomes "Fue padrino". Padrino '---' counts as no godfather, which is why the
    // third case expects "Fue madrina". An empty date leaves a line of underscores instead of "de
    // manos".
    const std::vector<Caso> casos = {
        {L("completa"), {},
         {kParroquia, kDireccion, L("Diócesis de Calahorra y La Calzada-Logroño"),
          L("Libro 14 de Bautismos · Folio 112 · Número 1834"), nombre,
          L("en el libro 14 de Bautismos de este archivo, folio 112, número 1834, se encuentra"),
          L("el día 20 de abril de 2024 de manos de Rvdo. P. Ignacio Zubizarreta Aguirre."),
          L("Son sus padres Juan Bautista Fernández-Villaverde Ochoa de Retana y María del Pilar Sánchez de la Peña "
            "Iñiguez de Heredia."),
          L("Abuelos paternos, Francisco Javier Fernández-Villaverde Goicoechea y María Inmaculada Ochoa de Retana "
            "Larrañaga."),
          L("Fueron padrinos Andrés Muñoz Peñalba y Begoña Iturriaga Echevarría."),
          L("expido el presente certificado en Santo Domingo de la Calzada, a"),
          L("D. José María Fernández de Valderrama y Ochoa, Párroco de la Parroquia Nuestra Señora de la Asunción,")},
         {L("PARTIDA ANULADA")}},
        {L("sin madre ni madrina"),
         {L("UPDATE Bautismo SET CodMadres = 0, Madrina = '' WHERE IDBautismo = 70")},
         {L("Es su padre Juan Bautista Fernández-Villaverde Ochoa de Retana."), L("Fue padrino Andrés Muñoz Peñalba.")},
         {L("Abuelos maternos"), L("Abuelo materno")}},
        {L("sin padre, un abuelo y una madrina"),
         {L("UPDATE Bautismo SET CodPadres = 0, Padrino = '---' WHERE IDBautismo = 70"),
          L("UPDATE Bautismo_Madres SET Abuela = NULL WHERE IDMadres = 1")},
         {L("Es su madre María del Pilar"), L("Abuelo materno, Ildefonso Sánchez de la Peña Urquijo."),
          L("Fue madrina Begoña Iturriaga Echevarría.")},
         {L("Abuelos paternos")}},
        {L("sin fecha, ministro ni padrinos"),
         {L("UPDATE Bautismo SET FechaBautismo = '', Ministro = NULL, Padrino = '', Madrina = '' WHERE IDBautismo = 70")},
         {L("que recibió el santo bautismo el día ______________________. Son sus padres")},
         {L("padrino"), L("madrina"), L("de manos")}},
        // The certificate says where the entry is even without a book,
        // folio or number: in this archive.
        {L("sin libro, folio ni número"),
         {L("UPDATE Libro_Bautismo SET Nombre = '' WHERE IDLibroBautismo = 5"),
          L("UPDATE Bautismo SET Folio = NULL, Numero = '' WHERE IDBautismo = 70")},
         {L("Que en este archivo se encuentra la partida de bautismo de")},
         {L("Folio"), L("Número"), L("Que se encuentra")}},
        {L("institución sin población, domicilio ni diócesis"), {kSinInstitucion},
         {kParroquia, L("expido el presente certificado a ")},
         {L("Diócesis"), L("Calzada")}},
        {L("anulada"), {L("UPDATE Bautismo SET Anulada = True WHERE IDBautismo = 70")}, {L("PARTIDA ANULADA")}, {}},
    };
    // Prints the certificate, the literal certificate and the extract for the same entry in each
    // case, each checked right after it is printed, because Comprobar always reads the last PDF.
    Casos(casos, [&](const Caso& c) {
        ImpresionesPartidas impresiones(ContextoReal());
        qint32 id = 70;
        impresiones.ImprimirCertificadoPartida(id, L("PartidasBautismo"));
        Comprobar(c.nombre + L(" (certificado)"), c.presentes, c.ausentes);
        impresiones.ImprimirCertificadoLiteralPartida(id, L("PartidasBautismo"));
        // The literal certificate says "presente certificado literal" and "se encuentra
        // literalmente", so the case's texts are rewritten rather than duplicated. For example,
        // "…número 1834, se encuentra" becomes "…número 1834, se encuentra literalmente", and the
        // case without a book gets "Que en este archivo se encuentra literalmente la partida".
        QStringList literal = c.presentes;
        literal.replaceInStrings(L("presente certificado"), L("presente certificado literal"));
        literal.replaceInStrings(L("se encuentra"), L("se encuentra literalmente"));
        // The observations text is expected on the literal certificate only. The ordinary
        // certificate's presentes do not list it.
        Comprobar(c.nombre + L(" (literal)"), literal + QStringList{L("Inscrita por orden del Ordinario.")},
                  c.ausentes);
        impresiones.ImprimirVolante(id, L("PartidasBautismo"));
        // The extract carries the case's absences as well. In the complete case, where "PARTIDA
        // ANULADA" is an absence, an entry that is not annulled must not be marked so on the
        // extract either.
        Comprobar(c.nombre + L(" (volante)"), {nombre}, c.ausentes);
    });
}

TEST_F(DocumentosEnterosTest, ConfirmationCertificatesAndNotificationsWholeWithAnyFieldMissing)
{
    // The confirmation is spread over four tables: the entry with its names and parents, its date,
    // minister and sponsor in Confirmacion_Datos, and the baptism data in Confirmacion_Bautismo.
    // InstitucionSolicitud 0 and book 6 make it an entered entry of institution 3.
    Local({
        L("INSERT INTO Libro_Confirmacion (IDLibroConfirmacion, CodInstitucion, Nombre, Nuevo) "
          "VALUES (6, 3, 'Tercero de Confirmaciones', True)"),
        L("INSERT INTO Confirmacion (IDConfirmacion, CodLibro, InstitucionSolicitud, Folio, Numero, Nombre, "
          "PrimerApellido, SegundoApellido, NombrePadre, NombreMadre) VALUES (80, 6, 0, 7, '21', 'José Ignacio', "
          "'Ruiz de Gauna', 'Martínez de Lecea', 'Ignacio Ruiz de Gauna Arrieta', 'Ainhoa Martínez de Lecea Ugarte')"),
        L("INSERT INTO Confirmacion_Datos (CodConfirmacion, FechaConfirmacion, Ministro, Padrino) "
          "VALUES (80, '20250518', 'Mons. Carlos Manuel Escribano Subías', 'Íñigo Ruiz de Gauna Arrieta')"),
        L("INSERT INTO Confirmacion_Bautismo (CodConfirmacion, Parroquia, Libro, Folio, Numero, FechaBautismo) "
          "VALUES (80, 'Santa María de los Arcos de Tricio', '12', '40', '118', '20110302')"),
    });
    // The sponsor's heading follows the form of address. A bare name prints "Padrino o madrina:",
    // "Dña." prints "Madrina:" and "D." prints "Padrino:". NombreMadre '---' counts as empty, like
    // NULL. Deleting the baptism row leaves a line for each of its data, and a missing book or
    // folio prints its own line while the number that is there stays.
    const std::vector<Caso> casos = {
        {L("completa"), {},
         {L("José Ignacio Ruiz de Gauna Martínez de Lecea"),
          L("Son sus padres Ignacio Ruiz de Gauna Arrieta y Ainhoa Martínez de Lecea Ugarte."),
          L("Recibió el bautismo en la parroquia de Santa María de los Arcos de Tricio"),
          L("Partida de bautismo: libro 12, folio 40, número 118"),
          // A bare name does not say whether the sponsor is a man or a
          // woman: the wording is true of either, as on the blank form.
          L("Padrino o madrina: Íñigo Ruiz de Gauna Arrieta")},
         {}},
        {L("una madrina"),
         {L("UPDATE Confirmacion_Datos SET Padrino = 'Dña. Ainhoa Arrieta Ugarte' WHERE CodConfirmacion = 80")},
         {L("Madrina: Dña. Ainhoa Arrieta Ugarte")},
         {L("Padrino")}},
        {L("un padrino"),
         {L("UPDATE Confirmacion_Datos SET Padrino = 'D. Íñigo Ruiz de Gauna Arrieta' WHERE CodConfirmacion = 80")},
         {L("Padrino: D. Íñigo Ruiz de Gauna Arrieta")},
         {L("madrina")}},
        {L("solo la madre, sin libro ni folio del bautismo"),
         {L("UPDATE Confirmacion SET NombrePadre = '' WHERE IDConfirmacion = 80"),
          L("UPDATE Confirmacion_Bautismo SET Libro = '', Folio = NULL WHERE CodConfirmacion = 80")},
         {L("Es su madre Ainhoa Martínez de Lecea Ugarte."), L("Partida de bautismo: libro ________, folio ________, número 118")},
         {L("libro 12")}},
        {L("sin padres ni datos del bautismo"),
         {L("UPDATE Confirmacion SET NombrePadre = NULL, NombreMadre = '---' WHERE IDConfirmacion = 80"),
          L("DELETE FROM Confirmacion_Bautismo")},
         {L("la confirmación en la Parroquia Nuestra Señora de la Asunción"),
          L("Recibió el bautismo en ______________________________"),
          L("Partida de bautismo: libro ________, folio ________, número ________"),
          L("Fecha del bautismo: ______________________"), L("padres")},
         {L("Bautizado"), L("Es su"), L("cuyo padre"), L("cuya madre")}},
        {L("institución sin población"), {kSinInstitucion}, {L("expido el presente")}, {L("Diócesis")}},
        {L("anulada"), {L("UPDATE Confirmacion SET Anulada = True WHERE IDConfirmacion = 80")},
         {L("PARTIDA ANULADA")}, {}},
    };
    // Each case prints the two certificates through Certificados and then the notification, which
    // is checked against a filtered copy of the same texts.
    Casos(casos, [&](const Caso& c) {
        Certificados(c, 80, L("PartidasConfirmacion"));
        ImpresionesPartidas impresiones(ContextoReal());
        qint32 id = 80;
        impresiones.ImprimirNotificacion(id, L("PartidasConfirmacion"));
        // The notification is expected to hold every text except the parents' sentences, those
        // starting "Son sus" or "Es su". Every other text, including a lowercase "padres" heading,
        // is kept.
        QStringList notificacion;
        for (const QString& p : c.presentes)
            if (!p.startsWith(L("Son sus")) && !p.startsWith(L("Es su")))
                notificacion << p;
        Comprobar(c.nombre + L(" (notificación)"), notificacion, c.ausentes);
    });
}

// A confirmation and a marriage entered by hand through their windows, with
// where each person was baptised: the certificates, the notifications and
// the communication to the parishes of baptism print it.
TEST_F(DocumentosEnterosTest, BaptismDataTypedInTheEntryWindowsPrintOnEveryDocument)
{
    // The two books that the entry windows file into, both marked not closed. No confirmation or
    // marriage exists before the windows save them, so the SELECTs below, which read value(0) with
    // no WHERE on the entry, find exactly the entries just typed.
    Local({
        L("INSERT INTO Libro_Confirmacion (IDLibroConfirmacion, CodInstitucion, Nombre, Nuevo, Cerrado, "
          "NumeroSiguiente) VALUES (6, 3, 'Tercero de Confirmaciones', True, False, 21)"),
        L("INSERT INTO Libro_Matrimonio (IDLibroMatrimonio, CodInstitucion, Nombre, Nuevo, Cerrado, "
          "NumeroSiguiente) VALUES (8, 3, 'Segundo de Matrimonios', True, False, 9)"),
    });
    // Fills the five baptism fields of one section of an entry window, with dates typed as
    // dd/mm/yyyy the way a user does. The section index tells which person the data belong to.
    const auto bautismo = [](widgets::DialogoRegistro& d, int seccion, const char* parroquia, const char* libro,
                             const char* folio, const char* numero, const char* fecha) {
        d.Rellenar(L("Parroquia"), L(parroquia), seccion);
        d.Rellenar(L("Libro"), L(libro), seccion);
        d.Rellenar(L("Folio"), L(folio), seccion);
        d.Rellenar(L("Numero"), L(numero), seccion);
        d.Rellenar(L("FechaBautismo"), L(fecha), seccion);
    };
    // Installs a dialog runner that fills the window, accepts it and returns its result, then asks
    // the books capability for a new entry on the node, and finally puts the previous runner back.
    // The reference dynamic_cast throws if the dialog is not a DialogoRegistro. A failed Aceptar
    // reports the last message the scripted UI showed.
    const auto entrar = [this](const QString& nodo, std::function<void(widgets::DialogoRegistro&)> rellenar) {
        const auto anterior = widgets::DialogoRegistroEjecutor::Establecer([&](QDialog& d) {
            auto& partida = dynamic_cast<widgets::DialogoRegistro&>(d);
            rellenar(partida);
            EXPECT_TRUE(partida.Aceptar()) << testsupport::scriptedUi().lastMessage().text.toStdString();
            return partida.result();
        });
        m_complemento->Capacidad<addins::IRegistrosLibros>().nuevapartida(nodo);
        widgets::DialogoRegistroEjecutor::Establecer(anterior);
    };

    entrar(L("PartidasConfirmacion"), [&](widgets::DialogoRegistro& d) {
        d.Rellenar(L("Folio"), L("7"));
        d.Rellenar(L("Nombre"), L("José Ignacio"));
        d.Rellenar(L("PrimerApellido"), L("Ruiz de Gauna"));
        d.Rellenar(L("FechaConfirmacion"), L("18/05/2025"));
        bautismo(d, 2, "Santa María de los Arcos de Tricio", "12", "40", "118", "02/03/2011");
    });
    // Checks what the window stored before printing anything. The Access-style "&" joins the five
    // baptism columns with "|", and the date typed as 02/03/2011 must come back as 20110302, the
    // year-month-day form that the INSERTs of the other tests use.
    EXPECT_EQ(m_den.conLocal.Execute(L("SELECT B.Parroquia & '|' & B.Libro & '|' & B.Folio & '|' & B.Numero & '|' & "
                                       "B.FechaBautismo FROM Confirmacion_Bautismo AS B, Confirmacion AS C "
                                       "WHERE B.CodConfirmacion = C.IDConfirmacion"))
                  .value(0)
                  .toString(),
              L("Santa María de los Arcos de Tricio|12|40|118|20110302"));
    // The only confirmation in the table is the one the window just saved, so its id is read
    // without a condition.
    const qint32 confirmacion = qint32(m_den.conLocal.Execute(L("SELECT IDConfirmacion FROM Confirmacion")).value(0).toInt64());
    ImpresionesPartidas impresiones(ContextoReal());
    // The baptism parish and the book, folio and number are expected on the certificate, the
    // literal certificate and the notification alike.
    const QStringList confirmado{L("Santa María de los Arcos de Tricio"), L("libro 12, folio 40, número 118")};
    impresiones.ImprimirCertificadoPartida(confirmacion, L("PartidasConfirmacion"));
    Comprobar(L("certificado de confirmación"), confirmado);
    impresiones.ImprimirCertificadoLiteralPartida(confirmacion, L("PartidasConfirmacion"));
    Comprobar(L("certificado literal de confirmación"), confirmado);
    qint32 id = confirmacion;
    impresiones.ImprimirNotificacion(id, L("PartidasConfirmacion"));
    Comprobar(L("notificación de confirmación"), confirmado);

    // Sections 1 and 3 take the groom's and the bride's names. Sections 7 and 8 take their
    // baptisms, which the expected texts below tell apart by "Bautizado" and "Bautizada".
    entrar(L("PartidasMatrimonio"), [&](widgets::DialogoRegistro& d) {
        d.Rellenar(L("Folio"), L("4"));
        d.Rellenar(L("Nombre"), L("Francisco de Borja"), 1);
        d.Rellenar(L("PrimerApellido"), L("Fernández de Navarrete"), 1);
        d.Rellenar(L("Nombre"), L("María Inmaculada"), 3);
        d.Rellenar(L("PrimerApellido"), L("Sáenz de Ugarte"), 3);
        d.Rellenar(L("FechaMatrimonio"), L("07/06/2025"));
        bautismo(d, 7, "Santa María de Palacio", "30", "12", "45", "09/06/1995");
        bautismo(d, 8, "Santiago Apóstol", "7", "3", "12", "02/03/1996");
    });
    const qint32 matrimonio = qint32(m_den.conLocal.Execute(L("SELECT IDMatrimonio FROM Matrimonio")).value(0).toInt64());
    // The dates typed as 09/06/1995 and 02/03/1996 must print spelled out, and each spouse's line
    // takes the gender of that spouse.
    const QStringList esposos{L("Bautizado en la parroquia de Santa María de Palacio, libro 30, folio 12, número 45, el 9 de junio de 1995"),
                              L("Bautizada en la parroquia de Santiago Apóstol, libro 7, folio 3, número 12, el 2 de marzo de 1996")};
    impresiones.ImprimirCertificadoPartida(matrimonio, L("PartidasMatrimonio"));
    Comprobar(L("certificado de matrimonio"), esposos);
    impresiones.ImprimirCertificadoLiteralPartida(matrimonio, L("PartidasMatrimonio"));
    Comprobar(L("certificado literal de matrimonio"), esposos);
    id = matrimonio;
    impresiones.ImprimirNotificacion(id, L("PartidasMatrimonio"));
    Comprobar(L("notificación de matrimonio"), esposos);
    // The communication to the parishes of baptism adds one sentence that names both parishes,
    // each with its own spouse's gender.
    impresiones.ImprimirComunicacionMatrimonio(id);
    Comprobar(L("comunicación de matrimonio"),
              esposos + QStringList{L("Se comunica a la parroquia de Santa María de Palacio, donde fue bautizado el "
                                      "esposo, y a la parroquia de Santiago Apóstol, donde fue bautizada la esposa")});
}

TEST_F(DocumentosEnterosTest, DeathCertificatesWholeWithAnyFieldMissing)
{
    // Book 7 is named in capitals ('LIBRO 9'), which the certificate is expected to print as
    // "Libro 9". The date lives in a separate table, so deleting that table's row removes it.
    Local({
        L("INSERT INTO Libro_Defuncion (IDLibroDefuncion, CodInstitucion, Nombre, Nuevo) "
          "VALUES (7, 3, 'LIBRO 9', True)"),
        L("INSERT INTO Defuncion (IDDifunto, CodLibro, Folio, Numero, Nombre, PrimerApellido, SegundoApellido, "
          "Consorte, NombresHijos, NombrePadre, NombreMadre, Parroco) VALUES (90, 7, 3, '4', 'Eusebio', "
          "'García de Jalón', 'Ortiz de Zárate', 'Remedios Pérez de Albéniz', 'Ana, Luis y Jorge', "
          "'Eusebio García de Jalón Uribe', 'Josefa Ortiz de Zárate Ibarra', 'D. Félix Abásolo')"),
        L("INSERT INTO Defuncion_Datos (CodDifunto, FechaDefuncion) VALUES (90, '20230101')"),
    });
    // Consorte '---' counts as empty, like NULL and ''. With both parents empty the certificate
    // keeps one "Padres:" line to write in rather than separate "Padre:" and "Madre:" lines. The
    // complete case also forbids "Hijo/a" and "Consorte", so the headings must be "Hijos" and
    // "Cónyuge".
    const std::vector<Caso> casos = {
        {L("completa"), {},
         {L("Libro 9 · Folio 3 · Número 4"), L("Eusebio García de Jalón Ortiz de Zárate"),
          L("que falleció el día 1 de enero de 2023 y recibió sepultura"),
          L("Padres: Eusebio García de Jalón Uribe y Josefa Ortiz de Zárate Ibarra."),
          L("Cónyuge: Remedios Pérez de Albéniz."), L("Hijos: Ana, Luis y Jorge.")},
         {L("Hijo/a"), L("Consorte")}},
        {L("sin padres, consorte, hijos ni fecha"),
         {L("UPDATE Defuncion SET NombrePadre = '', NombreMadre = '', Consorte = '---', NombresHijos = NULL "
            "WHERE IDDifunto = 90"),
          L("DELETE FROM Defuncion_Datos")},
         {L("que falleció el día ______________________ y recibió sepultura eclesiástica según consta en la partida. "
            "Padres: ______________________________. Firma la partida D. Félix")},
         {L("Padre:"), L("Madre:"), L("Cónyuge"), L("Hijos")}},
        {L("anulada"), {L("UPDATE Defuncion SET Anulada = True WHERE IDDifunto = 90")}, {L("PARTIDA ANULADA")}, {}},
    };
    Casos(casos, [&](const Caso& c) {
        Certificados(c, 90, L("PartidasDefuncion"));
    });
}

// Adds to the parish data marriage 81 in book 8: groom 1 with his civil-register parents and
// baptism, bride 1 without baptism data, the commitment with celebrant and both sponsors, and one
// witness. It also adds a census person with the groom's exact names, living in town 11 and
// registered at institution 4.
class MatrimonioEnteroTest : public DocumentosEnterosTest {
protected:
    void SetUp() override
    {
        DocumentosEnterosTest::SetUp();
        Local({
            L("INSERT INTO Libro_Matrimonio (IDLibroMatrimonio, CodInstitucion, Nombre, Nuevo) "
              "VALUES (8, 3, 'Segundo de Matrimonios', True)"),
            L("INSERT INTO Matrimonio_Novios (IDNovios, Nombre, PrimerApellido, SegundoApellido, Nacionalidad) "
              "VALUES (1, 'Francisco de Borja', 'Fernández de Navarrete', 'López de Heredia', 'española')"),
            L("INSERT INTO Matrimonio_Novias (IDNovias, Nombre, PrimerApellido, SegundoApellido, Nacionalidad) "
              "VALUES (1, 'María Inmaculada', 'Sáenz de Ugarte', 'Martínez de Pisón', 'española')"),
            L("INSERT INTO Matrimonio_Novios_RegCivil (CodNovios, NombrePadre, NombreMadre, EstadoCivil) "
              "VALUES (1, 'Borja Fernández de Navarrete', 'Elena López de Heredia', 'soltero')"),
            L("INSERT INTO Matrimonio_Novios_Bautismo (CodNovios, Parroquia, Libro, Folio, Numero, FechaBautismo) "
              "VALUES (1, 'Santa María de Palacio', '30', '12', '45', '19950609')"),
            L("INSERT INTO Matrimonio (IDMatrimonio, CodLibro, Folio, Numero, CodNovios, CodNovias) "
              "VALUES (81, 8, 4, '9', 1, 1)"),
            L("INSERT INTO Matrimonio_Compromiso (CodMatrimonio, FechaMatrimonio, Celebrante, Padrino, Madrina) "
              "VALUES (81, '20250607', 'D. José María Fernández de Valderrama y Ochoa', 'Luis Sáenz de Ugarte', "
              "'Rosa López de Heredia')"),
            L("INSERT INTO Matrimonio_Expediente (CodMatrimonio, NombreTestigo1, PrimerApellidoTestigo1, "
              "SegundoApellidoTestigo1) VALUES (81, 'Marta', 'Ibáñez de Garayo', 'Royo')"),
            // A person of the census with the groom's name and surnames: a
            // namesake as far as the documents know, whose data they never
            // print.
            L("INSERT INTO Padron (IDPadron, Nombre, PrimerApellido, SegundoApellido, Direccion, CodMunicipio, "
              "CPostal, CodInstitucionEmpadronado) VALUES (1, 'Francisco de Borja', 'Fernández de Navarrete', "
              "'López de Heredia', 'Calle de los Monasterios de Suso y Yuso, 3, 2.º izquierda', 11, '26326', 4)"),
            L("INSERT INTO Padron_Nacimiento (CodPadron, FechaNacimiento, LugarNacimiento) "
              "VALUES (1, '19950601', 'Nájera')"),
        });
    }
};

// What the census holds of a namesake of the groom (address, birth, parish)
// is on no document: they print what the entry holds.
const QStringList kDatosDelCenso{L("Nájera"), L("1 de junio de 1995"), L("Monasterios"), L("26326"),
                                 L("San Millán")};

// Compares the marriage documents against what the entry holds. kDatosDelCenso is an absence in
// every case, so the certificates, extract, notification, communication and exhortation must all
// ignore the census namesake.
TEST_F(MatrimonioEnteroTest, MarriageDocumentsPrintNoDataOfANamesakeInTheCensus)
{
    // In the second case the census's birth row is given parents while the civil register's are
    // blanked. "Hijo de" must then vanish rather than be filled from the census, and "Ajen"
    // catches both "Ajeno" and "Ajena". Without a celebrant, the line of underscores ends directly
    // before ":", which "_:" checks.
    const std::vector<Caso> casos = {
        {L("completa"), {},
         {L("Esposo: Francisco de Borja Fernández de Navarrete López de Heredia"),
          L("Esposa: María Inmaculada Sáenz de Ugarte Martínez de Pisón"),
          L("ante D. José María Fernández de Valderrama y Ochoa, siendo padrinos Luis Sáenz de Ugarte y Rosa López "
            "de Heredia:"),
          L("Hijo de Borja Fernández de Navarrete y Elena López de Heredia"),
          L("Bautizado en la parroquia de Santa María de Palacio, libro 30, folio 12, número 45, el 9 de junio de 1995"),
          L("Testigo: Marta Ibáñez de Garayo Royo")},
         kDatosDelCenso},
        // No parents in the civil register: the census's are not taken.
        {L("sin padres en el registro civil"),
         {L("UPDATE Matrimonio_Novios_RegCivil SET NombrePadre = '', NombreMadre = NULL WHERE CodNovios = 1"),
          L("UPDATE Padron_Nacimiento SET NombrePadre = 'Ambrosio Ajeno', NombreMadre = 'Casilda Ajena' "
            "WHERE CodPadron = 1")},
         {L("Esposo: Francisco de Borja Fernández de Navarrete López de Heredia")},
         kDatosDelCenso + QStringList{L("Hijo de"), L("Ajen")}},
        {L("sin padrino ni fecha"),
         {L("UPDATE Matrimonio_Compromiso SET Padrino = '', FechaMatrimonio = NULL WHERE CodMatrimonio = 81")},
         {L("contrajeron matrimonio canónico el día ______________________ ante D. José María Fernández de Valderrama "
            "y Ochoa, siendo madrina Rosa López de Heredia:")},
         {L("padrinos")}},
        {L("sin celebrante ni padrinos"),
         {L("UPDATE Matrimonio_Compromiso SET Padrino = NULL, Madrina = NULL, Celebrante = '' WHERE CodMatrimonio = 81")},
         {L("contrajeron matrimonio canónico el día 7 de junio de 2025 ante ______________________________"),
          L("_:")},
         {L("siendo")}},
        {L("anulada"), {L("UPDATE Matrimonio SET Anulada = True WHERE IDMatrimonio = 81")}, {L("PARTIDA ANULADA")}, {}},
    };
    Casos(casos, [&](const Caso& c) {
        Certificados(c, 81, L("PartidasMatrimonio"));
        ImpresionesPartidas impresiones(ContextoReal());
        qint32 id = 81;
        impresiones.ImprimirVolante(id, L("PartidasMatrimonio"));
        Comprobar(c.nombre + L(" (volante)"), c.presentes, c.ausentes);
        // The Civil Registry's notification leaves birth and address to be
        // written in by hand.
        impresiones.ImprimirNotificacion(id, L("PartidasMatrimonio"));
        // The notification for the civil registry is expected to leave birth and address as lines,
        // "Nacido en ____", "Nacida en ____" and "Domicilio: ____", even though the census holds
        // both for the namesake.
        Comprobar(c.nombre + L(" (notificación)"),
                  c.presentes + QStringList{L("Nacido en ____"), L("Nacida en ____"), L("Domicilio: ____")},
                  c.ausentes);
        impresiones.ImprimirComunicacionMatrimonio(id);
        // The communication and the exhortation are checked only for absences and kProhibidos.
        // Their wording is asserted in the tests that follow.
        Comprobar(c.nombre + L(" (comunicación)"), {}, c.ausentes);
        cInformes(ContextoReal()).ImprimirExhortoAmonestacionesMatrimonio(id);
        Comprobar(c.nombre + L(" (exhorto)"), {}, c.ausentes);
    });
}

// The marriage book page, its index and the communication to the parish of
// baptism leave a line for a celebrant that is missing, leave out missing
// sponsors and mark an annulled marriage; each spouse's lines agree with
// the spouse.
TEST_F(MatrimonioEnteroTest, BookIndexAndCommunicationOfAMarriageWithoutCelebrantAnnulled)
{
    // These changes run outside Casos, so they hold for every print in this test. The bride's
    // baptism has a parish and a date but no book, folio or number.
    Local({
        L("UPDATE Matrimonio_Compromiso SET Celebrante = '', Padrino = NULL, Madrina = '---' WHERE CodMatrimonio = 81"),
        L("UPDATE Matrimonio SET Anulada = True WHERE IDMatrimonio = 81"),
        L("INSERT INTO Matrimonio_Novias_Bautismo (CodNovias, Parroquia, FechaBautismo) "
          "VALUES (1, 'Santiago Apóstol', '19960302')"),
    });
    // The groom's line has no date because his baptism row has none. The bride's line keeps a line
    // for each of her missing book, folio and number, and both spouses' lines must agree with
    // their gender; "Bautizado/a" is forbidden.
    const QStringList esposos{L("Bautizado en la parroquia de Santa María de Palacio, libro 30, folio 12, número 45"),
                              L("Bautizada en la parroquia de Santiago Apóstol, libro ________, folio ________, "
                                "número ________, el 2 de marzo de 1996"),
                              L("Hijo de Borja Fernández de Navarrete y Elena López de Heredia")};
    ImpresionesPartidas impresiones(ContextoReal());
    qint32 libro = 8;
    // ImprimirLibro takes the book id, not the entry id. The page must mark the entry annulled and
    // leave a line after "ante" for the empty celebrant. With Padrino NULL and Madrina '---',
    // "siendo" must not appear.
    impresiones.ImprimirLibro(libro, L("LibrosMatrimonio"));
    Comprobar(L("libro"),
              esposos + QStringList{L("PARTIDA ANULADA"),
                                    L("contrajeron matrimonio canónico el día 7 de junio de 2025 ante ____")},
              {L("siendo"), L("Bautizado/a")});
    // The index names the book once. "Matrimonios · Matrimonios" would mean the sacrament was
    // added to a book name that already ends in it.
    impresiones.ImprimirIndiceLibro(libro, L("LibrosMatrimonio"));
    Comprobar(L("índice"), {L("Índice del libro Segundo de Matrimonios"), L("Partida anulada")},
              {L("Matrimonios · Matrimonios")});
    qint32 id = 81;
    impresiones.ImprimirComunicacionMatrimonio(id);
    Comprobar(L("comunicación"),
              esposos + QStringList{L("PARTIDA ANULADA"), L("COMUNICACIÓN DE MATRIMONIO"),
                                    L("Se comunica a la parroquia de Santa María de Palacio, donde fue bautizado el "
                                      "esposo, y a la parroquia de Santiago Apóstol, donde fue bautizada la esposa, "
                                      "para que se anote"),
                                    L("ante ____")},
              {L("siendo")});
}

// The exhortation is addressed to the parish that is to publish the banns,
// written in by hand: the entry does not hold where the spouses live, and
// a namesake in the census says nothing of it.
TEST_F(MatrimonioEnteroTest, TheExhortationLeavesTheParishOfResidenceToBeWrittenIn)
{
    // The parish that is to publish the banns is always a line to write in, because the entry
    // holds no residence.
    const QString aMano = L("Al señor cura párroco de ____________________________. Se ruega a esa parroquia");
    // The second case makes the marriage a request of institution 3 that has not yet been entered
    // (CodLibro 0, folio 0, empty number). Book, folio and number then become lines, and neither
    // "Folio 0" nor the book's name may leak in.
    const std::vector<Caso> casos = {
        {L("homónimo en el censo"), {},
         {L("EXHORTO DE AMONESTACIONES Libro Segundo de Matrimonios"), aMano,
          L("Feligrés de la parroquia de ____"), L("Feligresa de la parroquia de ____"), L("Domicilio: ____")},
         kDatosDelCenso},
        // A request not yet entered keeps folio 0: book, folio and number
        // are left to be written in, and the bride without baptism data
        // has her baptism line.
        {L("sin libro ni datos de la esposa"),
         {L("UPDATE Matrimonio SET CodLibro = 0, InstitucionSolicitud = 3, Folio = 0, Numero = '' "
            "WHERE IDMatrimonio = 81"),
          L("UPDATE Matrimonio_Novias SET Nacionalidad = '' WHERE IDNovias = 1")},
         {L("EXHORTO DE AMONESTACIONES Libro ____________ · Folio ________ · Número ________ ") + aMano,
          L("La contrayente: María Inmaculada Sáenz de Ugarte Martínez de Pisón"),
          L("Bautizada en ______________________________")},
         kDatosDelCenso + QStringList{L("Folio 0"), L("Segundo de Matrimonios")}},
    };
    Casos(casos, [&](const Caso& c) {
        qint32 id = 81;
        cInformes(ContextoReal()).ImprimirExhortoAmonestacionesMatrimonio(id);
        Comprobar(c.nombre, c.presentes, c.ausentes);
    });
}

// A sanctuary of an archdiocese, with what parishes type in its books: the
// heading names the archdiocese as typed; its documents name the
// institution by its own kind (no "esta parroquia", "archivo parroquial",
// "Sello de la parroquia"), and a church typed where a parish is asked for
// by its own kind too; a minister or priest whose name ends in an
// abbreviation takes no second full stop, a book typed "Libro 20" prints
// "libro 20", a sponsor without a form of address is "Padrino o madrina",
// and an hour
// kept as "25:70" (entered before hours were checked) is left out.
TEST_F(MatrimonioEnteroTest, ASanctuaryOfAnArchdioceseIsNamedByItsOwnKindOnItsDocuments)
{
    // Turns institution 3 into a sanctuary of an archdiocese and adds one entry of each other
    // sacrament. Each has a trap: ministers whose names end in an abbreviation, a baptism book
    // typed "Libro 20" with folio "Folio 3" and number "Nº 118", a bare sponsor name, an hour of
    // 25:70, and churches typed where a parish is asked for.
    Local({
        L("UPDATE Institucion SET InstitucionTipo = 'Santuario', InstitucionNombre = 'de Nuestra Señora de "
          "Guadalupe', Diocesis = 'Archidiócesis de Toledo' WHERE IDInstitucion = 3"),
        L("INSERT INTO Libro_Bautismo (IDLibroBautismo, CodInstitucion, Nombre) VALUES (5, 3, '14 de Bautismos')"),
        L("INSERT INTO Bautismo_Padres (IDPadres, Nombre, PrimerApellido) VALUES (1, 'Juan', 'Obi')"),
        L("INSERT INTO Bautismo (IDBautismo, CodLibro, Folio, Numero, FechaBautismo, CodPadres, Ministro) "
          "VALUES (70, 5, 112, '1834', '20240420', 1, 'Rvdo. P. Joseph Obi, S.V.D.')"),
        L("INSERT INTO Bautismo_Hijo (CodBautismo, Nombre, PrimerApellido) VALUES (70, 'María', 'Obi')"),
        L("INSERT INTO Bautismo_Matrimonio (IDMatrimonio, Parroquia) VALUES (70, 'Catedral de Jaca')"),
        L("INSERT INTO Libro_Confirmacion (IDLibroConfirmacion, CodInstitucion, Nombre) VALUES (6, 3, 'Tercero')"),
        L("INSERT INTO Confirmacion (IDConfirmacion, CodLibro, InstitucionSolicitud, Folio, Numero, Nombre, "
          "PrimerApellido) VALUES (80, 6, 0, 7, '21', 'Íñigo', 'Ruiz')"),
        L("INSERT INTO Confirmacion_Datos (CodConfirmacion, FechaConfirmacion, Ministro, Padrino) "
          "VALUES (80, '20250518', 'Fr. Ángel Pérez, O.P.', 'Luis Alberto Pérez-Reverte')"),
        L("INSERT INTO Confirmacion_Bautismo (CodConfirmacion, Parroquia, Libro, Folio, Numero) "
          "VALUES (80, 'Santuario de Nuestra Señora de Guadalupe', 'Libro 20', 'Folio 3', 'Nº 118')"),
        L("INSERT INTO Libro_Defuncion (IDLibroDefuncion, CodInstitucion, Nombre) VALUES (7, 3, 'Noveno')"),
        L("INSERT INTO Defuncion (IDDifunto, CodLibro, Folio, Numero, Nombre, PrimerApellido, Parroco) "
          "VALUES (90, 7, 3, '4', 'Eusebio', 'García', 'D. Félix Abásolo, Pbro.')"),
        L("UPDATE Matrimonio_Compromiso SET HoraMatrimonio = '25:70' WHERE CodMatrimonio = 81"),
        L("UPDATE Matrimonio_Novios_Bautismo SET Parroquia = 'Ermita de San Roque', Libro = 'Libro 20' "
          "WHERE CodNovios = 1"),
        L("INSERT INTO Matrimonio_Novias_Bautismo (CodNovias, Parroquia) VALUES (1, 'Santiago Apóstol')"),
    });
    // The signature names the institution by its own kind, "del Santuario", with the article
    // contracted. It is expected on every certificate below, along with a seal that says only
    // "(Sello)".
    const QString firma = L("D. José María Fernández de Valderrama y Ochoa, Párroco del Santuario de Nuestra Señora "
                            "de Guadalupe,");
    const QString sello = L("(Sello)");
    const QStringList cabecera{L("Archidiócesis de Toledo"), L("Santuario de Nuestra Señora de Guadalupe")};
    const QStringList esposos{L("Bautizado en la Ermita de San Roque, libro 20, folio 12, número 45"),
                              L("Bautizada en la parroquia de Santiago Apóstol")};
    // One document to print and the texts it must hold. The absences are the same for all of them
    // and are listed in the loop.
    struct Documento {
        const char* nombre;
        std::function<void(ImpresionesPartidas&)> imprimir;
        QStringList presentes;
    };
    // Builds a printer for either certificate of one entry. The lambda captures by value, so the
    // pointer to the literal and the id outlive the factory's call.
    const auto certificado = [](const char* partidas, qint32 id, bool literal) {
        return [=](ImpresionesPartidas& i) {
            qint32 n = id;
            literal ? i.ImprimirCertificadoLiteralPartida(n, L(partidas)) : i.ImprimirCertificadoPartida(n, L(partidas));
        };
    };
    const QStringList bautizada{firma, sello, L("Que en el libro 14 de Bautismos de este archivo, folio 112"),
                                L("de manos de Rvdo. P. Joseph Obi, S.V.D. Es su padre Juan Obi."),
                                L("Contrajo matrimonio en la Catedral de Jaca.")};
    const QStringList confirmado{firma, sello, L("la confirmación en el Santuario de Nuestra Señora de Guadalupe."),
                                 L("Ministro: Fr. Ángel Pérez, O.P."), L("Padrino o madrina: Luis Alberto Pérez-Reverte"),
                                 L("Recibió el bautismo en el Santuario de Nuestra Señora de Guadalupe"),
                                 L("Partida de bautismo: libro 20, folio 3, número 118")};
    const QStringList casados = esposos + QStringList{firma, sello, L("contrajeron matrimonio canónico el día 7 de junio "
                                                                      "de 2025 ante D. José María")};
    const QStringList difunto{firma, sello, L("Firma la partida D. Félix Abásolo, Pbro.")};
    // One document of each sacrament and the two a marriage sends out; the
    // other templates' wording is checked for a sanctuary in
    // PlantillasCompletasTest.
    const std::vector<Documento> documentos = {
        {"certificado de bautismo", certificado("PartidasBautismo", 70, false), bautizada},
        {"certificado literal de confirmación", certificado("PartidasConfirmacion", 80, true), confirmado},
        {"certificado de matrimonio", certificado("PartidasMatrimonio", 81, false), casados},
        {"comunicación de matrimonio",
         [](ImpresionesPartidas& i) { qint32 n = 81; i.ImprimirComunicacionMatrimonio(n); },
         {L("Se comunica a la Ermita de San Roque, donde fue bautizado el esposo, y a la parroquia de Santiago "
            "Apóstol, donde fue bautizada la esposa, para que se anote")}},
        {"exhorto", [this](ImpresionesPartidas&) { qint32 n = 81; cInformes(ContextoReal()).ImprimirExhortoAmonestacionesMatrimonio(n); },
         esposos + QStringList{L("y que remita el resultado al Santuario de Nuestra Señora de Guadalupe."),
                               L("Fecha: 7 de junio de 2025 Lugar: Santuario de Nuestra Señora de Guadalupe")}},
        {"certificado de defunción", certificado("PartidasDefuncion", 90, false), difunto},
    };
    // The shared absences each catch one slip. "parroquia de Santuario" means the kind was
    // doubled, ".." a second full stop after "S.V.D." or "Pbro.", "libro Libro" or "folio Folio" a
    // typed word repeated, "Nº" a number printed as typed, "Madrina" a bare sponsor taken for a
    // woman, and "25:70" or "a las" an impossible hour that was printed.
    for (const Documento& d : documentos) {
        ImpresionesPartidas impresiones(ContextoReal());
        d.imprimir(impresiones);
        Comprobar(L(d.nombre), cabecera + d.presentes,
                  {L("parroquia de Santuario"), L("Diócesis de Archidiócesis"), L("esta parroquia"), L("parroquial"),
                   L("Sello de la parroquia"), L(".."), L("libro Libro"), L("folio Folio"), L("Nº"), L("Madrina"),
                   L("25:70"), L("a las"), L("Parroquia:")});
    }
}

// A woman sponsor or archivist, named with any form of address, is
// "Madrina" and "Encargada del archivo" on the certificates, on the marriage
// certificate (signed without asking) and on the communication (signed
// through the dialog, whose proposal it prints); a bare name prints what is
// true of either.
TEST_F(MatrimonioEnteroTest, AWomanIsNamedAsAWomanInAnyFormOfAddress)
{
    // The parish priest is blanked so that the archivist signs. The confirmation's sponsor starts
    // empty, and each form below fills it in.
    Local({
        L("UPDATE Institucion SET Parroco = '' WHERE IDInstitucion = 3"),
        L("INSERT INTO Libro_Confirmacion (IDLibroConfirmacion, CodInstitucion, Nombre) VALUES (6, 3, 'Tercero')"),
        L("INSERT INTO Confirmacion (IDConfirmacion, CodLibro, InstitucionSolicitud, Folio, Numero, Nombre, "
          "PrimerApellido) VALUES (80, 6, 0, 7, '21', 'Íñigo', 'Ruiz')"),
        L("INSERT INTO Confirmacion_Datos (CodConfirmacion, FechaConfirmacion, Padrino) VALUES (80, '20250518', '')"),
    });
    // One pair of names and what they must print: the archivist's office and the sponsor's
    // heading, plus texts that would show the wrong gender.
    struct Forma {
        const char* archivero;
        const char* padrino;
        const char* cargo;
        const char* titulo;
        std::vector<const char*> ausentes;
    };
    // Women are told by forms such as "Dña.", "Dª.", "D.ª", "Sra.", "Hna.", "Sor", "Madre" and a
    // title of another language, a man by "D." and "Sr.". A bare name prints the neutral
    // "Responsable del archivo" and "Padrino o madrina".
    const Forma formas[] = {
        {"Ilma. Sra. Dña. Rosa Vidal Lapuente", "Dª. Carmen López", "Encargada del archivo", "Madrina",
         {"Encargado", "Responsable", "Padrino:"}},
        {"Dª. Rosa Vidal", "Excma. Sra. Dña. Cayetana Fitz-James Stuart", "Encargada del archivo", "Madrina",
         {"Encargado", "Responsable", "Padrino:"}},
        {"D.ª Rosa Vidal", "Sor Lucía de Fátima", "Encargada del archivo", "Madrina", {"Encargado", "Padrino:"}},
        {"Hna. Rosa Vidal", "Madre Maravillas de Jesús", "Encargada del archivo", "Madrina", {"Encargado", "Padrino:"}},
        {"Sra. Rosa Vidal", "Dña. Carmen López", "Encargada del archivo", "Madrina", {"Encargado", "Padrino:"}},
        // A title of another language of Spain.
        {"Germana Rosa Vidal", "Mare Montserrat Casals", "Encargada del archivo", "Madrina",
         {"Encargado", "Padrino"}},
        {"D. Luis Abad", "Excmo. Sr. D. Íñigo Ruiz", "Encargado del archivo", "Padrino", {"Encargada", "Madrina:"}},
        // Nothing tells: the office and the sponsor named so that they are
        // true of either.
        {"Rosa Vidal", "Carmen López", "Responsable del archivo", "Padrino o madrina",
         {"Encargad", "Madrina:", "Padrino:"}},
    };
    // Every form on the confirmation certificate, which names both; the
    // marriage documents, other templates through the same words, with a
    // woman, a man and nobody who can be told (the forms themselves are
    // SexoPorTratamiento's table).
    for (std::size_t i = 0; i < std::size(formas); ++i) {
        const Forma& f = formas[i];
        SCOPED_TRACE(f.archivero);
        // The names contain no apostrophe, so they can be put into the SQL with arg() without
        // doubling quotes. These updates run outside any transaction, and each iteration
        // overwrites the previous one.
        Local({L("UPDATE Institucion SET EncargadoArchivo = '%1' WHERE IDInstitucion = 3").arg(L(f.archivero)),
               L("UPDATE Confirmacion_Datos SET Padrino = '%1' WHERE CodConfirmacion = 80").arg(L(f.padrino))});
        const QString firma = L(f.archivero) + L(", ") + L(f.cargo);
        QStringList ausentes;
        for (const char* a : f.ausentes)
            ausentes << L(a);
        ImpresionesPartidas impresiones(ContextoReal());
        qint32 id = 80;
        impresiones.ImprimirCertificadoPartida(id, L("PartidasConfirmacion"));
        Comprobar(L("certificado de confirmación"), {firma, L(f.titulo) + L(": ") + L(f.padrino)}, ausentes);
        // The confirmation certificate is printed for all eight forms, but the marriage documents
        // only for i 0, 6 and 7 (a woman, a man and a bare name). With eight forms, i + 2 < 8
        // skips every i from 1 to 5.
        if (i != 0 && i + 2 < std::size(formas))
            continue;
        id = 81;
        impresiones.ImprimirCertificadoPartida(id, L("PartidasMatrimonio"));
        Comprobar(L("certificado de matrimonio"), {firma}, ausentes);
        impresiones.ImprimirComunicacionMatrimonio(id);
        // The communication is signed through the dialog and prints the proposal it shows. The
        // archivist and the office are therefore checked as separate texts rather than as the
        // joined firma.
        Comprobar(L("comunicación de matrimonio"), {L(f.archivero), L(f.cargo)}, ausentes);
    }
}

// A church typed in Catalan, Galician, Basque or English where a parish is
// asked for is named by its own kind, with the article of its Spanish noun,
// on the baptism, confirmation and marriage certificates and the
// communication; only a bare name is a parish's.
TEST_F(MatrimonioEnteroTest, AChurchInAnyOfSpainsLanguagesIsNamedByItsOwnKind)
{
    // One baptism, one confirmation and marriage 81 each hold a church typed by hand, blank until
    // the loop writes the same church into all three.
    Local({
        L("INSERT INTO Libro_Bautismo (IDLibroBautismo, CodInstitucion, Nombre) VALUES (5, 3, '14')"),
        L("INSERT INTO Bautismo (IDBautismo, CodLibro, Folio, Numero, FechaBautismo) "
          "VALUES (70, 5, 112, '1834', '20240420')"),
        L("INSERT INTO Bautismo_Hijo (CodBautismo, Nombre, PrimerApellido) VALUES (70, 'María', 'Obi')"),
        L("INSERT INTO Bautismo_Matrimonio (IDMatrimonio, Parroquia) VALUES (70, '')"),
        L("INSERT INTO Libro_Confirmacion (IDLibroConfirmacion, CodInstitucion, Nombre) VALUES (6, 3, 'Tercero')"),
        L("INSERT INTO Confirmacion (IDConfirmacion, CodLibro, InstitucionSolicitud, Folio, Numero, Nombre, "
          "PrimerApellido) VALUES (80, 6, 0, 7, '21', 'Íñigo', 'Ruiz')"),
        L("INSERT INTO Confirmacion_Datos (CodConfirmacion, FechaConfirmacion) VALUES (80, '20250518')"),
        L("INSERT INTO Confirmacion_Bautismo (CodConfirmacion, Parroquia) VALUES (80, '')"),
    });
    // Each church typed as it might be, next to how it must print. The Spanish noun's article goes
    // before it, "la" for Església, Igrexa, eliza or Cathedral and "el" for Santuari, Monestir,
    // mosteiro or Santutegia, and only a bare name becomes "la parroquia de".
    const std::pair<const char*, const char*> iglesias[] = {
        {"Església de Sant Pere de Reus", "la Església de Sant Pere de Reus"},
        {"SANTUARI DE LA MARE DE DÉU DE NÚRIA", "el SANTUARI DE LA MARE DE DÉU DE NÚRIA"},
        {"Monestir de Santa Maria de Montserrat", "el Monestir de Santa Maria de Montserrat"},
        {"Igrexa de Santa María de Sar", "la Igrexa de Santa María de Sar"},
        {"mosteiro de San Xulián de Samos", "el mosteiro de San Xulián de Samos"},
        {"Arantzazuko Santutegia", "el Arantzazuko Santutegia"},
        {"Andra Mari eliza", "la Andra Mari eliza"},
        {"St. Mary's Cathedral", "la St. Mary's Cathedral"},
        {"Santa María de Palacio", "la parroquia de Santa María de Palacio"},
    };
    // Each church on one of the four documents in turn, so that each
    // document meets two or three languages (the nouns themselves are
    // NombreInstitucion's table).
    for (std::size_t i = 0; i < std::size(iglesias); ++i) {
        const auto& [tecleada, impresa] = iglesias[i];
        SCOPED_TRACE(tecleada);
        const QString t = L(tecleada);
        const QString en = L(impresa);
        // Doubles single quotes for the SQL literal, so "St. Mary's Cathedral" is written as 'St.
        // Mary''s Cathedral'.
        const QString sql = QString(t).replace(u'\'', L("''"));
        Local({L("UPDATE Bautismo_Matrimonio SET Parroquia = '%1' WHERE IDMatrimonio = 70").arg(sql),
               L("UPDATE Confirmacion_Bautismo SET Parroquia = '%1' WHERE CodConfirmacion = 80").arg(sql),
               L("UPDATE Matrimonio_Novios_Bautismo SET Parroquia = '%1' WHERE CodNovios = 1").arg(sql)});
        // Except for the bare name, "parroquia de" must not appear, so a church is never called a
        // parish.
        const QStringList ausentes = en.startsWith(L("la parroquia")) ? QStringList{} : QStringList{L("parroquia de")};
        // "a" and "el" make "al".
        const QString a = en.startsWith(L("el ")) ? L("al") + en.mid(2) : L("a ") + en;
        ImpresionesPartidas impresiones(ContextoReal());
        qint32 id = 0;
        // i % 4 spreads the nine churches over four documents. The baptism certificate gets i 0, 4
        // and 8 (Catalan, Galician and the bare name), the confirmation 1 and 5, the marriage
        // certificate 2 and 6, and the communication 3 and 7.
        switch (i % 4) {
        case 0:
            id = 70;
            impresiones.ImprimirCertificadoPartida(id, L("PartidasBautismo"));
            Comprobar(L("certificado de bautismo"), {L("Contrajo matrimonio en ") + en + u'.'}, ausentes);
            break;
        case 1:
            id = 80;
            impresiones.ImprimirCertificadoPartida(id, L("PartidasConfirmacion"));
            Comprobar(L("certificado de confirmación"), {L("Recibió el bautismo en ") + en}, ausentes);
            break;
        case 2:
            id = 81;
            impresiones.ImprimirCertificadoPartida(id, L("PartidasMatrimonio"));
            Comprobar(L("certificado de matrimonio"), {L("Bautizado en ") + en + L(", libro 30")}, ausentes);
            break;
        default:
            id = 81;
            impresiones.ImprimirComunicacionMatrimonio(id);
            Comprobar(L("comunicación"), {L("Se comunica ") + a + L(", donde fue bautizado el esposo")}, ausentes);
        }
    }
}

// The smaller points of a chancellor's reading: a diocese typed in lower
// case heads with its capitals; a book named "Tomo XII", the entry's or a
// spouse's of baptism, is not "Libro Tomo XII"; one o'clock takes "la"; a communication without the parishes of
// baptism leaves lines to write them in.
TEST_F(MatrimonioEnteroTest, DioceseBookHourAndMissingParishPrintAsAChancellorWrites)
{
    // A lowercase diocese must head with capitals. A book named "Tomo XII" must not get "libro" in
    // front of it, which "ibro Tomo" catches in either case. One o'clock takes "a la" and 13:30,
    // stored as "1330" without a colon, takes "a las".
    const std::vector<Caso> casos = {
        {L("diócesis en minúsculas, tomo y la una"),
         {L("UPDATE Institucion SET Diocesis = 'archidiócesis de santiago de compostela' WHERE IDInstitucion = 3"),
          L("UPDATE Libro_Matrimonio SET Nombre = 'Tomo XII' WHERE IDLibroMatrimonio = 8"),
          L("UPDATE Matrimonio_Compromiso SET HoraMatrimonio = '01:30' WHERE CodMatrimonio = 81")},
         {L("Archidiócesis de Santiago de Compostela"), L("Que en el Tomo XII de este archivo, folio 4"),
          L("Tomo XII · Folio 4 · Número 9"), L("el día 7 de junio de 2025 a la 01:30 ante")},
         {L("archidiócesis"), L("ibro Tomo"), L("a las")}},
        {L("bautizado en un tomo"),
         {L("UPDATE Matrimonio_Novios_Bautismo SET Libro = 'Tomo XII' WHERE CodNovios = 1")},
         {L("Bautizado en la parroquia de Santa María de Palacio, Tomo XII, folio 12")},
         {L("ibro Tomo")}},
        {L("las trece y media"), {L("UPDATE Matrimonio_Compromiso SET HoraMatrimonio = '1330' WHERE CodMatrimonio = 81")},
         {L("el día 7 de junio de 2025 a las 13:30 ante"), L("Que en el libro Segundo de Matrimonios de este archivo")},
         {L("a la 13")}},
    };
    Casos(casos, [&](const Caso& c) {
        qint32 id = 81;
        ImpresionesPartidas(ContextoReal()).ImprimirCertificadoPartida(id, L("PartidasMatrimonio"));
        Comprobar(c.nombre, c.presentes, c.ausentes);
    });

    // The book page and the index of the book named "Tomo XII".
    Local({L("UPDATE Libro_Matrimonio SET Nombre = 'Tomo XII' WHERE IDLibroMatrimonio = 8")});
    // The book page and the index are printed after the cases, with the book renamed outside any
    // transaction, so the rename holds for the rest of the test.
    qint32 libro = 8;
    ImpresionesPartidas(ContextoReal()).ImprimirLibro(libro, L("LibrosMatrimonio"));
    Comprobar(L("libro"), {L("Tomo XII")}, {L("ibro Tomo")});
    ImpresionesPartidas(ContextoReal()).ImprimirIndiceLibro(libro, L("LibrosMatrimonio"));
    Comprobar(L("índice"), {L("Índice del Tomo XII")}, {L("ibro Tomo")});

    // With no groom's baptism row (and the bride never having one), each parish in the
    // communication becomes this line of thirty underscores, followed by the usual "donde fue
    // bautizado…" clauses.
    const QString linea = L("______________________________");
    Local({L("DELETE FROM Matrimonio_Novios_Bautismo")});
    qint32 id = 81;
    ImpresionesPartidas(ContextoReal()).ImprimirComunicacionMatrimonio(id);
    Comprobar(L("comunicación sin parroquias de bautismo"),
              {L("Se comunica a ") + linea + L(", donde fue bautizado el esposo, y a ") + linea
               + L(", donde fue bautizada la esposa, para que se anote")},
              {L("parroquia de bautismo")});
}

// The death book page gives the date of death once, in its sentence.
TEST_F(DocumentosEnterosTest, TheDeathBookPageGivesTheDateOfDeathOnce)
{
    Local({
        L("INSERT INTO Libro_Defuncion (IDLibroDefuncion, CodInstitucion, Nombre, Nuevo) VALUES (7, 3, '9', True)"),
        L("INSERT INTO Defuncion (IDDifunto, CodLibro, Folio, Numero, Nombre, PrimerApellido) "
          "VALUES (90, 7, 3, '4', 'Eusebio', 'García')"),
        L("INSERT INTO Defuncion_Datos (CodDifunto, FechaDefuncion) VALUES (90, '20230101')"),
    });
    // Both book formats (Nuevo True and False) are printed. The date must appear exactly once in
    // the collapsed text, inside the sentence "… falleció el día 1 de enero de 2023".
    for (const bool nuevo : {true, false}) {
        Local({L("UPDATE Libro_Defuncion SET Nuevo = %1 WHERE IDLibroDefuncion = 7").arg(nuevo ? L("True") : L("False"))});
        qint32 libro = 7;
        ImpresionesPartidas(ContextoReal()).ImprimirLibro(libro, L("LibrosDefuncion"));
        const QString texto = TextoPdf(QStringLiteral("-raw")).simplified();
        EXPECT_EQ(texto.count(L("1 de enero de 2023")), 1) << nuevo << ": " << texto.toStdString();
        EXPECT_TRUE(texto.contains(L("Eusebio García falleció el día 1 de enero de 2023"))) << texto.toStdString();
    }
}

// A task that ends at midnight prints "24:00" in the agenda report, as the
// planner shows it: one made in the agenda for the last hour (stored
// "2359") and one imported from the older program (stored "0000") alike.
TEST_F(DocumentosEnterosTest, AnAgendaTaskEndingAtMidnightPrints2400)
{
    // Task 1 is stored with HoraFin "0000", task 2 with "2359". Both must print "24:00", and
    // neither "00:00" nor "23:59" may appear anywhere in the report.
    Local({L("INSERT INTO Tareas (IDTarea, Nombre, Descripcion, Fecha, HoraInicio, HoraFin) "
             "VALUES (1, 'Vigilia de Pascua', 'Templo', '20260404', '1700', '0000')"),
           L("INSERT INTO Tareas (IDTarea, Nombre, Descripcion, Fecha, HoraInicio, HoraFin) "
             "VALUES (2, 'Adoración nocturna', 'Capilla', '20260405', '2300', '2359')")});
    // InformeAgenda is called with nullptr. The report is then printed with the real engine from
    // the template, the Informes.mdb of the test folder, its password and title, and afterwards
    // the Tareas_Agenda work table is emptied through Informes.
    m_complemento->Capacidad<addins::IInformesParroquia>().InformeAgenda(nullptr);
    m_real.setReportFileName(L("\\infGP_TareasAgenda.rpt"));
    m_real.setDataFiles(0, m_carpeta->path() + L("/Informes.mdb"));
    m_real.setPassword(L("\n") + PVAPI::cCPassword::PASSWORD_INFORMES());
    m_real.setWindowTitle(L("Informe de Tareas de la Agenda"));
    m_real.PrintReport();
    Comprobar(L("agenda"), {L("17:00 24:00 Vigilia de Pascua"), L("23:00 24:00 Adoración nocturna")},
              {L("00:00"), L("23:59")});
    Informes({L("DELETE FROM Tareas_Agenda")});
}

// One sheet of a PDF read back with the positions of its words (points
// from the sheet's top): its text in drawing order, and where each word lies.
struct HojaPdf {
    QString texto;
    std::vector<std::pair<double, double>> palabras; // top and bottom of each word
    QStringList lista;                                 // the words, in the same order
};

// Splits the -bbox output into sheets. Each "<page " starts a new HojaPdf, and each word after it
// adds its text, its top and bottom, and its place in lista. Words before the first page are
// dropped. Only "&amp;" is turned back into "&", so other escaped characters stay as pdftotext
// wrote them.
std::vector<HojaPdf> Hojas(const QString& bbox)
{
    std::vector<HojaPdf> hojas;
    // The alternation matches either a page start or a word with all four coordinates. Only yMin
    // and yMax are captured, because the sheet checks compare heights only.
    static const QRegularExpression elemento(QStringLiteral(
        "<page |<word xMin=\"[\\d.]+\" yMin=\"([\\d.]+)\" xMax=\"[\\d.]+\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    for (auto it = elemento.globalMatch(bbox); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (m.captured(0).startsWith(QLatin1String("<page"))) {
            hojas.emplace_back();
            continue;
        }
        if (hojas.empty())
            continue;
        const QString palabra = m.captured(3).replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        hojas.back().texto += palabra + u' ';
        hojas.back().palabras.emplace_back(m.captured(1).toDouble(), m.captured(2).toDouble());
        hojas.back().lista << palabra;
    }
    return hojas;
}

// Margin notes of 1 to 40 lines on the documents that carry them: the notes
// flow from one sheet to the next line by line, the closing (place and
// date, seal, signature) comes after the last note with at least two lines
// of text before it on its sheet, no sheet before the last is more than half
// empty, and every sheet after the first says which document and which
// entry it continues.
TEST_F(MatrimonioEnteroTest, MarginNotesFlowAndEveryLaterSheetNamesTheEntry)
{
    // A second witness and a baptism with observations make the documents long enough that margin
    // notes push them onto later sheets. The baptism has no parents.
    Local({
        L("UPDATE Matrimonio_Expediente SET NombreTestigo2 = 'Jorge', PrimerApellidoTestigo2 = 'Lahoz' "
          "WHERE CodMatrimonio = 81"),
        L("INSERT INTO Libro_Bautismo (IDLibroBautismo, CodInstitucion, Nombre, Nuevo) "
          "VALUES (5, 3, 'Libro 14 de Bautismos', True)"),
        L("INSERT INTO Bautismo (IDBautismo, CodLibro, Folio, Numero, FechaBautismo, Ministro, Observaciones) "
          "VALUES (70, 5, 112, '1834', '20240420', 'D. Félix Abásolo', 'Inscrita por orden del Ordinario.')"),
        L("INSERT INTO Bautismo_Hijo (CodBautismo, Nombre, PrimerApellido, SegundoApellido) "
          "VALUES (70, 'María de los Ángeles', 'Fernández-Villaverde', 'Sánchez de la Peña')"),
    });
    // The continuation line every later sheet must start with, after the document's title and "
    // (continuación) ": both spouses' full names, then the book, folio and number.
    const QString esposos = L("Francisco de Borja Fernández de Navarrete López de Heredia y María Inmaculada Sáenz "
                              "de Ugarte Martínez de Pisón Libro Segundo de Matrimonios · Folio 4 · Número 9");
    const QString bautizada = L("María de los Ángeles Fernández-Villaverde Sánchez de la Peña Libro 14 de "
                                "Bautismos · Folio 112 · Número 1834");
    struct Documento {
        const char* titulo;
        QString entrada;
        std::function<void()> imprimir;
    };
    const std::vector<Documento> documentos = {
        {"CERTIFICADO DE MATRIMONIO", esposos,
         [&] { qint32 id = 81; ImpresionesPartidas(ContextoReal()).ImprimirCertificadoPartida(id, L("PartidasMatrimonio")); }},
        {"CERTIFICADO LITERAL DE MATRIMONIO", esposos,
         [&] {
             qint32 id = 81;
             ImpresionesPartidas(ContextoReal()).ImprimirCertificadoLiteralPartida(id, L("PartidasMatrimonio"));
         }},
        {"NOTIFICACIÓN DE MATRIMONIO CANÓNICO", esposos,
         [&] { qint32 id = 81; ImpresionesPartidas(ContextoReal()).ImprimirNotificacion(id, L("PartidasMatrimonio")); }},
        {"EXHORTO DE AMONESTACIONES", esposos,
         [&] { qint32 id = 81; cInformes(ContextoReal()).ImprimirExhortoAmonestacionesMatrimonio(id); }},
        {"CERTIFICADO LITERAL DE BAUTISMO", bautizada,
         [&] {
             qint32 id = 70;
             ImpresionesPartidas(ContextoReal()).ImprimirCertificadoLiteralPartida(id, L("PartidasBautismo"));
         }},
    };
    // A4 in points; the body ends above the footer.
    const double mitad = 841.89 / 2;
    // mitad is half of an A4 sheet's 841.89-point height, 420.945. Words whose bottom lies at 780
    // or below count as footer and are ignored when measuring how full a sheet is.
    const double finCuerpo = 780;
    // From one line up to forty, so the end of the notes falls at many heights on the first and
    // later sheets.
    for (const int lineas : {1, 2, 3, 4, 6, 8, 11, 14, 17, 20, 24, 28, 32, 36, 40}) {
        // About one line of notes each.
        QStringList nota;
        // lineas - 1 numbered notes are followed by "Fin de las notas.". For lineas 1 only that
        // closing sentence is written, and for lineas 3 two notes precede it. The same text goes
        // into both entries.
        for (int i = 1; i < lineas; ++i)
            nota << L("Nota %1: rectificada por decreto del Ordinario de fecha de ayer, que se archiva.").arg(i);
        nota << L("Fin de las notas.");
        Local({L("UPDATE Matrimonio SET NotasMarginales = '%1' WHERE IDMatrimonio = 81").arg(nota.join(u' ')),
               L("UPDATE Bautismo SET NotasMarginales = '%1' WHERE IDBautismo = 70").arg(nota.join(u' '))});
        for (const Documento& d : documentos) {
            const QString titulo = L(d.titulo);
            SCOPED_TRACE(testing::Message() << d.titulo << ", " << lineas << " líneas de notas");
            d.imprimir();
            const std::vector<HojaPdf> hojas = Hojas(TextoPdf(QStringLiteral("-bbox")));
            ASSERT_FALSE(hojas.empty());
            const HojaPdf& ultima = hojas.back();
            // The closing is on the last sheet, after the notes' end, with two
            // lines of text at least above it below any continuation heading.
            const qsizetype cierre = ultima.lista.indexOf(L("conste,"));
            ASSERT_GE(cierre, 1) << ultima.texto.toStdString();
            EXPECT_TRUE(ultima.texto.contains(L("Fin de las notas. Y para que así conste")))
                << ultima.texto.toStdString();
            EXPECT_TRUE(ultima.texto.contains(L("(Sello)")));
            const double arribaCierre = ultima.palabras[std::size_t(cierre)].first;
            // On a single sheet every word counts. On later sheets only words below 62 points plus
            // 13 mm (13 × 72 / 25.4 ≈ 36.85 points) count, about 98.85 points from the top, so the
            // continuation heading is left out.
            const double arribaTexto = hojas.size() > 1 ? 62 + 13 * 72 / 25.4 : 0;
            QSet<int> lineasAntes;
            // Distinct rounded tops between the heading and the closing stand for lines of text.
            // At least two must come before the closing, so the closing is never alone at the top
            // of its sheet.
            for (const auto& [arriba, abajo] : ultima.palabras) {
                if (arriba > arribaTexto && abajo < arribaCierre)
                    lineasAntes.insert(int(std::lround(arriba)));
            }
            EXPECT_GE(lineasAntes.size(), 2);
            // Every sheet but the last must have text below mitad, so no sheet is given up half
            // empty. Every sheet after the first must open with the continuation heading.
            for (std::size_t n = 0; n < hojas.size(); ++n) {
                if (n + 1 < hojas.size()) {
                    double fondo = 0;
                    for (const auto& [arriba, abajo] : hojas[n].palabras) {
                        if (abajo < finCuerpo)
                            fondo = std::max(fondo, abajo);
                    }
                    EXPECT_GT(fondo, mitad) << "la hoja " << n + 1 << " queda a medias";
                }
                if (n > 0) {
                    const QString texto = hojas[n].texto.simplified();
                    EXPECT_TRUE(texto.startsWith(titulo + L(" (continuación) ") + d.entrada))
                        << "la hoja " << n + 1 << " no dice de quién es: " << texto.toStdString();
                }
            }
        }
    }
}

// The planned wedding of the exhortation at several heights of the sheet
// (moved down by the top margin; from 100 mm on, the closing no longer fits
// below the witnesses): its two witnesses are on the sheet of its heading,
// whichever sheet that is.
TEST_F(MatrimonioEnteroTest, TheWitnessesOfThePlannedWeddingStayUnderItsHeading)
{
    Local({L("UPDATE Matrimonio_Expediente SET NombreTestigo2 = 'Jorge', PrimerApellidoTestigo2 = 'Lahoz' "
             "WHERE CodMatrimonio = 81"),
           L("UPDATE Matrimonio SET NotasMarginales = 'Expediente completo.' WHERE IDMatrimonio = 81")});
    // Returns the sheet index of each occurrence of a word. A word found twice on one sheet gives
    // that index twice, which is how the two "Testigo:" are counted.
    const auto hojaCon = [](const std::vector<HojaPdf>& hojas, const QString& palabra) {
        std::vector<std::size_t> en;
        for (std::size_t n = 0; n < hojas.size(); ++n)
            for (const QString& p : hojas[n].lista)
                if (p == palabra)
                    en.push_back(n);
        return en;
    };
    std::set<std::size_t> hojasDelBloque;
    // The top margin moves the planned wedding down the sheet. GuardarMargen stores it before each
    // print, and the value stays set after the loop.
    for (const int margen : {20, 90, 100, 110}) {
        SCOPED_TRACE(testing::Message() << "margen superior de " << margen << " mm");
        GuardarMargen(PVAPI::cCRegistry::DOCUMENTOS_PREDET_MARGEN_SUP(), QString::number(margen));
        qint32 id = 81;
        cInformes(ContextoReal()).ImprimirExhortoAmonestacionesMatrimonio(id);
        const std::vector<HojaPdf> hojas = Hojas(TextoPdf(QStringLiteral("-bbox")));
        // "prevista" must occur once and "Testigo:" twice, and both witnesses must be on the sheet
        // of that heading, whichever sheet it fell on.
        const std::vector<std::size_t> cabecera = hojaCon(hojas, L("prevista"));
        const std::vector<std::size_t> testigos = hojaCon(hojas, L("Testigo:"));
        ASSERT_EQ(cabecera.size(), 1u);
        ASSERT_EQ(testigos.size(), 2u);
        EXPECT_EQ(testigos, (std::vector<std::size_t>{cabecera[0], cabecera[0]}));
        hojasDelBloque.insert(cabecera[0]);
    }
    // The margins tried must put the block on the first sheet for some heights and on the second
    // for others. Otherwise the check above would have tested only one of the two cases.
    EXPECT_EQ(hojasDelBloque, (std::set<std::size_t>{0, 1})) << "the heights tried put the block on either sheet";
}

// A marriage with both witnesses and a baptism for each spouse takes one
// sheet in the exhortation and in the filled file of every edition: the
// planned wedding and the closing, kept together, fit under the spouses
// instead of going over to a second sheet.
TEST_F(MatrimonioEnteroTest, TheExhortationAndTheFilesOfAWholeMarriageTakeOneSheet)
{
    // Both witnesses and a baptism row for each spouse make the marriage as full as a file gets.
    // Everything must still fit on one sheet.
    Local({L("UPDATE Matrimonio_Expediente SET NombreTestigo2 = 'Jorge', PrimerApellidoTestigo2 = 'Lahoz' "
             "WHERE CodMatrimonio = 81"),
           L("INSERT INTO Matrimonio_Novias_Bautismo (CodNovias, Parroquia, Libro, Folio, Numero, FechaBautismo) "
             "VALUES (1, 'Santiago Apóstol', '12', '3', '8', '19960302')")});
    qint32 id = 81;
    cInformes(ContextoReal()).ImprimirExhortoAmonestacionesMatrimonio(id);
    EXPECT_EQ(Hojas(TextoPdf(QStringLiteral("-bbox"))).size(), 1u) << "exhorto";
    // The data dialog is accepted as filled, and any registry dialog is handed to m_firmar. The
    // previous runner is kept, and both are reset at the end of the test.
    EstablecerMostrarDatosGP([](DatosGP& d) { d.Aceptar(); });
    const auto ejecutor = widgets::DialogoRegistroEjecutor::Establecer([this](QDialog& d) { return m_firmar(d); });
    using PVAPI::cCAplicacion;
    // Each file is printed for a document format and an edition number, which cCAplicacion::Texto
    // turns into the text ImprimirExpediente takes. Two named editions appear with both formats.
    const struct {
        const char* nombre;
        expedientes::Documento documento;
        long edicion;
    } expedientes[] = {
        {"formato 1", expedientes::Documento::Formato1, 2},
        {"formato 2", expedientes::Documento::Formato2, 2},
        {"Valdena", expedientes::Documento::Formato1, cCAplicacion::APP_PARVANTA_VALDENA},
        {"otras diócesis", expedientes::Documento::Formato2, cCAplicacion::APP_PARVANTA_VALDENA},
        {"Corbela", expedientes::Documento::Formato1, cCAplicacion::APP_PARVANTA_CORBELA},
    };
    for (const auto& e : expedientes) {
        expedientes::ImprimirExpediente(ContextoReal(), e.documento, L("81"), cCAplicacion::Texto(e.edicion));
        EXPECT_EQ(Hojas(TextoPdf(QStringLiteral("-bbox"))).size(), 1u) << e.nombre;
    }
    widgets::DialogoRegistroEjecutor::Establecer(ejecutor);
    EstablecerMostrarDatosGP({});
}

// Margin notes of two and three lines, each a paragraph: whichever
// note the sheet ends in, the marriage certificate leaves no note's last line
// ("… de 2025.") alone at the top of the next sheet, nor its first line alone
// at the foot of one.
TEST_F(MatrimonioEnteroTest, NoSheetBeginsOrEndsWithOneLineOfANote)
{
    // As in the margin-notes test, a later sheet's body starts about 98.85 points from the top,
    // below the continuation heading, and ends at 780 points, above the footer.
    const double arribaTexto = 62 + 13 * 72 / 25.4;
    const double finCuerpo = 780;
    // Odd notes run to about three lines and even ones to two, each ending in "2025.". Nine and
    // ten notes move the sheet break onto different notes and lines.
    for (const int cuantas : {9, 10}) {
        SCOPED_TRACE(testing::Message() << cuantas << " notas");
        QStringList notas;
        for (int i = 1; i <= cuantas; ++i) {
            notas << (i % 2 ? L("Nota %1: Por decreto del Ordinario de fecha 3 de febrero se rectifica el segundo "
                                 "apellido de la esposa, que se escribe con tilde, según consta en su partida de bautismo y en el "
                                 "expediente matrimonial, en Cáceres, el 3 de mayo de 2025.")
                            : L("Nota %1: Contrajo nuevo matrimonio canónico, viudo, en la parroquia de San Mateo "
                                 "de Plasencia, libro 7, folio 40, número 112, el 3 de mayo de 2025."))
                             .arg(i);
        }
        // The notes are joined with '\n', so each one is its own paragraph. A lone first or last
        // line can then be told from the words "Nota" and "2025.".
        Local({L("UPDATE Matrimonio SET NotasMarginales = '%1' WHERE IDMatrimonio = 81").arg(notas.join(u'\n'))});
        qint32 id = 81;
        ImpresionesPartidas(ContextoReal()).ImprimirCertificadoPartida(id, L("PartidasMatrimonio"));
        const std::vector<HojaPdf> hojas = Hojas(TextoPdf(QStringLiteral("-bbox")));
        ASSERT_GE(hojas.size(), 2u);
        for (std::size_t n = 0; n < hojas.size(); ++n) {
            // The body's lines: words grouped by their top.
            std::vector<QStringList> lineas;
            double arribaAnterior = -1;
            for (std::size_t w = 0; w < hojas[n].palabras.size(); ++w) {
                const auto [arriba, abajo] = hojas[n].palabras[w];
                // Words of the continuation heading (above the body on later sheets) and of the
                // footer (bottom below 780) are skipped, so lineas holds the body only.
                if ((n > 0 && arriba < arribaTexto) || abajo > finCuerpo)
                    continue;
                // Words come in drawing order, and a top differing by more than one point from the
                // previous word starts a new line.
                if (lineas.empty() || std::abs(arriba - arribaAnterior) > 1)
                    lineas.emplace_back();
                lineas.back() << hojas[n].lista[qsizetype(w)];
                arribaAnterior = arriba;
            }
            ASSERT_FALSE(lineas.empty());
            if (n > 0) {
                const QStringList& primera = lineas.front();
                // A later sheet's first line that ends in "2025." and does not start with "Nota"
                // is the last line of a note whose earlier lines stayed behind.
                EXPECT_FALSE(primera.back() == L("2025.") && primera.front() != L("Nota"))
                    << "la hoja " << n + 1 << " empieza con la última línea sola de una nota: "
                    << primera.join(u' ').toStdString();
            }
            if (n + 1 < hojas.size()) {
                const QStringList& ultima = lineas.back();
                // A sheet's last line that starts with "Nota" and does not end in "2025." is the
                // first line of a note that goes on over the page.
                EXPECT_FALSE(ultima.front() == L("Nota") && ultima.back() != L("2025."))
                    << "la hoja " << n + 1 << " acaba con la primera línea sola de una nota: "
                    << ultima.join(u' ').toStdString();
            }
        }
    }
}

// Every sheet of an annulled entry's long documents (margin notes of forty
// lines) says so, not only the first: the certificate, the literal
// certificate and the entry print of a baptism (either book format) and of
// a marriage.
TEST_F(MatrimonioEnteroTest, EverySheetOfAnAnnulledEntrySaysSo)
{
    QStringList nota;
    for (int i = 1; i <= 40; ++i)
        nota << L("Nota %1: rectificada por decreto del Ordinario de fecha de ayer, que se archiva.").arg(i);
    // Forty numbered notes, one per paragraph, and Anulada True on both the baptism and the
    // marriage make every document run past one sheet.
    Local({
        L("INSERT INTO Libro_Bautismo (IDLibroBautismo, CodInstitucion, Nombre, Nuevo) VALUES (5, 3, '14', True)"),
        L("INSERT INTO Bautismo (IDBautismo, CodLibro, Folio, Numero, FechaBautismo, Anulada, NotasMarginales) "
          "VALUES (70, 5, 112, '1834', '20240420', True, '%1')").arg(nota.join(u'\n')),
        L("INSERT INTO Bautismo_Hijo (CodBautismo, Nombre, PrimerApellido) VALUES (70, 'Íñigo', 'Pérez')"),
        L("UPDATE Matrimonio SET Anulada = True, NotasMarginales = '%1' WHERE IDMatrimonio = 81").arg(nota.join(u'\n')),
    });
    struct Documento {
        const char* nombre;
        std::function<void(ImpresionesPartidas&)> imprimir;
    };
    const std::vector<Documento> documentos = {
        {"certificado de bautismo", [](ImpresionesPartidas& i) { i.ImprimirCertificadoPartida(70, L("PartidasBautismo")); }},
        {"certificado literal de bautismo",
         [](ImpresionesPartidas& i) { i.ImprimirCertificadoLiteralPartida(70, L("PartidasBautismo")); }},
        {"partida de bautismo", [](ImpresionesPartidas& i) { i.ImprimirPartida(70, L("PartidasBautismo")); }},
        {"partida de bautismo de un libro antiguo",
         [this](ImpresionesPartidas& i) {
             // This lambda changes book 5 to the older format when it runs, outside any
             // transaction. It must therefore come after the entry print of the new format, and
             // the change stays for the rest of the test.
             Local({L("UPDATE Libro_Bautismo SET Nuevo = False WHERE IDLibroBautismo = 5")});
             i.ImprimirPartida(70, L("PartidasBautismo"));
         }},
        {"certificado de matrimonio",
         [](ImpresionesPartidas& i) { i.ImprimirCertificadoPartida(81, L("PartidasMatrimonio")); }},
        {"certificado literal de matrimonio",
         [](ImpresionesPartidas& i) { i.ImprimirCertificadoLiteralPartida(81, L("PartidasMatrimonio")); }},
        {"partida de matrimonio", [](ImpresionesPartidas& i) { i.ImprimirPartida(81, L("PartidasMatrimonio")); }},
    };
    // Every sheet, not only the first, must say "PARTIDA ANULADA". At least two sheets are
    // required, so the check covers a later sheet.
    for (const Documento& d : documentos) {
        SCOPED_TRACE(d.nombre);
        ImpresionesPartidas impresiones(ContextoReal());
        d.imprimir(impresiones);
        const std::vector<HojaPdf> hojas = Hojas(TextoPdf(QStringLiteral("-bbox")));
        ASSERT_GE(hojas.size(), 2u);
        for (std::size_t n = 0; n < hojas.size(); ++n)
            EXPECT_TRUE(hojas[n].texto.contains(L("PARTIDA ANULADA")))
                << "la hoja " << n + 1 << " de " << hojas.size() << " no lo dice: " << hojas[n].texto.toStdString();
    }
    // An entry that is not annulled says nothing of it on any sheet.
    Local({L("UPDATE Bautismo SET Anulada = False WHERE IDBautismo = 70")});
    // With the baptism no longer annulled, the raw text must not hold "ANULADA" anywhere, on any
    // sheet.
    ImpresionesPartidas(ContextoReal()).ImprimirCertificadoPartida(70, L("PartidasBautismo"));
    EXPECT_FALSE(TextoPdf(QStringLiteral("-raw")).contains(L("ANULADA")));
}

// A request's marriage files and summaries, in every edition, hold every
// section of their blank forms: both spouses with their birth, civil
// state, parents, address and baptism (a line where the request holds
// none), the planned wedding (its place a line where the file is for
// another diocese) and both witnesses, each with the religion the Corbela
// file asks for; the files for other dioceses name both dioceses, format 3
// the curia's lines of the parts chosen.
TEST_F(MatrimonioEnteroTest, EveryMarriageFileHoldsWhatItsBlankFormAsksFor)
{
    // Request 82 of institution 3 is not entered in a book (CodLibro 0). It shares groom 1 with
    // marriage 81, while bride 2 has only a name, a date, an hour and a celebrant, and there is
    // one witness.
    Local({
        L("INSERT INTO Matrimonio (IDMatrimonio, CodLibro, InstitucionSolicitud, CodNovios, CodNovias) "
          "VALUES (82, 0, 3, 1, 2)"),
        L("INSERT INTO Matrimonio_Novias (IDNovias, Nombre, PrimerApellido) VALUES (2, 'Ainhoa', 'Goñi')"),
        L("INSERT INTO Matrimonio_Compromiso (CodMatrimonio, FechaMatrimonio, HoraMatrimonio, Celebrante) "
          "VALUES (82, '20250607', '18:30', 'Rvdo. P. Joseph Obi, S.V.D.')"),
        L("INSERT INTO Matrimonio_Expediente (CodMatrimonio, NombreTestigo1, PrimerApellidoTestigo1) "
          "VALUES (82, 'Marta', 'Ibáñez')"),
    });
    // A line to write on, however long.
    const QString linea = L("____");
    // First the usual absences and kProhibidos are checked. Then every run of four or more
    // underscores is cut to exactly four, so the expected linea "____" matches a line of any
    // length the template draws.
    const auto comprobar = [this](const QString& caso, const QStringList& presentes, const QStringList& ausentes) {
        Comprobar(caso, {}, ausentes);
        static const QRegularExpression raya(QStringLiteral("_{4,}"));
        const QString texto = TextoPdf(QStringLiteral("-raw")).simplified().replace(raya, QStringLiteral("____"));
        for (const QString& p : presentes)
            EXPECT_TRUE(texto.contains(p)) << caso.toStdString() << ": falta «" << p.toStdString() << "»\n"
                                           << texto.toStdString();
    };
    // The groom has nationality, civil state, parents and a baptism, but no birth or address. The
    // bride has none of these, so each of her headings is followed by a line.
    const QStringList contrayentes{
        L("El contrayente: Francisco de Borja Fernández de Navarrete López de Heredia"),
        L("Nacionalidad: española Fecha y lugar de nacimiento: ") + linea + L(" Estado civil: soltero Hijo de Borja"),
        L("Domicilio: ") + linea + L(" Bautizado en la parroquia de Santa María de Palacio, libro 30"),
        L("La contrayente: Ainhoa Goñi Nacionalidad: ") + linea + L(" Fecha y lugar de nacimiento: ") + linea +
            L(" Estado civil: ") + linea +
            L(" Padres: ") + linea + L(" Domicilio: ") + linea + L(" Partida de bautismo: ") + linea};
    const QString fecha = L("Fecha: 7 de junio de 2025 a las 18:30");
    const QString ministro = L("Ministro: Rvdo. P. Joseph Obi, S.V.D.");
    // The place of the planned wedding defaults to the institution's own name. The Formato2 cases
    // expect a line there instead.
    const QString aqui = L("Celebración prevista ") + fecha + L(" Lugar: Parroquia Nuestra Señora de la Asunción ") + ministro;
    const QString testigos = L("Testigos Primer testigo: Marta Ibáñez Segundo testigo: ") + linea;
    const QString diocesis = L("Diócesis De origen: Diócesis de Calahorra y La Calzada-Logroño De la celebración: ") + linea;
    const QString valdena = PVAPI::cCAplicacion::Texto(PVAPI::cCAplicacion::APP_PARVANTA_VALDENA);
    const QString corbela = PVAPI::cCAplicacion::Texto(PVAPI::cCAplicacion::APP_PARVANTA_CORBELA);
    const QString otra = L("2");
    using expedientes::Documento;
    struct Expediente {
        const char* nombre;
        Documento documento;
        QString edicion;
        QStringList presentes;
        QStringList ausentes;
    };
    // Each file must hold its texts and none of its absences. The edition given as "2" prints no
    // religion. The edition whose file asks for religion adds "de religión …" to each witness and
    // takes its place from the data dialog. Formato3 adds the curia lines.
    const std::vector<Expediente> expedientes = {
        {"formato 1", Documento::Formato1, otra, contrayentes + QStringList{aqui, testigos}, {L("religión")}},
        {"Valdena", Documento::Formato1, valdena, contrayentes + QStringList{aqui, testigos}, {}},
        {"Corbela", Documento::Formato1, corbela,
         contrayentes + QStringList{L("Celebración prevista ") + fecha + L(" Lugar: Ermita de San Roque ") + ministro,
                                    L("Testigos Primer testigo: Marta Ibáñez, de religión católica Segundo testigo: ") +
                                        linea + L(", de religión ortodoxa")},
         {L("se celebrará"), L("Religión del")}},
        {"formato 2", Documento::Formato2, otra,
         contrayentes + QStringList{L("Celebración prevista ") + fecha + L(" Lugar: ") + linea + L(" ") + ministro,
                                    testigos, diocesis},
         {L("Lugar: Parroquia")}},
        {"otras diócesis", Documento::Formato2, valdena, contrayentes + QStringList{testigos, diocesis}, {}},
        {"formato 3", Documento::Formato3, otra,
         contrayentes + QStringList{aqui, testigos, L("Envío a la curia Fecha de envío: ") + linea +
                                                        L(" Recibido en la curia el: ") + linea},
         {L("Se envía"), L("Tramitación"), L("Visto bueno")}},
        {"Allegato V, página 1", Documento::Resumen1, otra, contrayentes + QStringList{testigos}, {}},
        {"atestado", Documento::Resumen1, corbela,
         contrayentes + QStringList{L("que desean contraerlo canónicamente en la diócesis de ") + linea + L(":"),
                                    testigos, L("Matrimonio previsto ") + fecha +
                                                  L(" Parroquia de la celebración: ") + linea},
         {L("otra diócesis")}},
        {"Allegato V, página 2", Documento::Resumen2, otra,
         {L("Primer testigo: Marta Ibáñez Segundo testigo:"), L("Lugar: Parroquia Nuestra Señora de la Asunción")},
         {}},
    };
    // Fields 14 and 15 of the data dialog give the two witnesses' religions, and field 16 the
    // place of the wedding. Their values show up only in the edition whose file prints religions
    // and that place.
    EstablecerMostrarDatosGP([](DatosGP& d) {
        d.txtDatos[14] = L("católica");
        d.txtDatos[15] = L("ortodoxa");
        d.txtDatos[16] = L("Ermita de San Roque");
        d.Aceptar();
    });
    // The signer dialog goes to m_firmar. Any other dialog gets chkEnviaCuria ticked and is
    // accepted, which is what makes Formato3 print the "Envío a la curia" lines.
    const auto ejecutor = widgets::DialogoRegistroEjecutor::Establecer([this](QDialog& d) {
        if (d.objectName() == L("frmFirmante"))
            return m_firmar(d);
        d.findChild<QCheckBox*>(L("chkEnviaCuria"))->setChecked(true);
        d.findChild<QPushButton*>(L("cmdAceptar"))->click();
        return d.result();
    });
    for (const Expediente& e : expedientes) {
        expedientes::ImprimirExpediente(ContextoReal(), e.documento, L("82"), e.edicion);
        comprobar(L(e.nombre), e.presentes, e.ausentes);
    }
    // Without a planned wedding, its date and minister are lines too.
    Local({L("DELETE FROM Matrimonio_Compromiso WHERE CodMatrimonio = 82")});
    // After the commitment row is deleted, the date and the minister become lines while the place
    // stays the institution's, and no "a las" is left without an hour.
    expedientes::ImprimirExpediente(ContextoReal(), Documento::Formato1, L("82"), otra);
    comprobar(L("sin celebración"),
              {L("Celebración prevista Fecha: ") + linea + L(" Lugar: Parroquia Nuestra Señora de la Asunción Ministro: ") +
               linea},
              {L("a las")});
    widgets::DialogoRegistroEjecutor::Establecer(ejecutor);
    EstablecerMostrarDatosGP({});
}

// A book page and its index head the book once ("Libro 14 de Bautismos",
// not "Libro de bautismo 14 de Bautismos"; the index names the sacrament
// once, "Índice del libro 14 de Bautismos"), print the diocese whole or not
// at all, write "Pérez, Íñigo" without a blank before the comma and mark an
// annulled entry.
TEST_F(DocumentosEnterosTest, BookPagesAndIndexesHeadTheBookOnceAndMarkAnnulledEntries)
{
    // The annulled entry 70 has a NULL second surname, so the index must write "Pérez, Íñigo" with
    // nothing between the surname and the comma.
    Local({
        L("INSERT INTO Libro_Bautismo (IDLibroBautismo, CodInstitucion, Nombre, Nuevo) "
          "VALUES (5, 3, 'Libro 14 de Bautismos', True)"),
        L("INSERT INTO Bautismo (IDBautismo, CodLibro, Folio, Numero, FechaBautismo, Anulada) "
          "VALUES (70, 5, 112, '1834', '20240420', True)"),
        L("INSERT INTO Bautismo_Hijo (CodBautismo, Nombre, PrimerApellido, SegundoApellido) "
          "VALUES (70, 'Íñigo', 'Pérez', NULL)"),
    });
    // The third case's name already starts with its type, so the heading must not print "Parroquia
    // Parroquia".
    const std::vector<Caso> casos = {
        {L("con diócesis"), {},
         {L("Libro 14 de Bautismos"), L("Diócesis de Calahorra y La Calzada-Logroño"), L("Pérez, Íñigo")},
         {L("Libro de bautismo"), L("Pérez ,")}},
        {L("sin diócesis"), {kSinInstitucion}, {L("Libro 14 de Bautismos"), L("Pérez, Íñigo")}, {L("Diócesis")}},
        // The type is already the first word of the name.
        {L("nombre con su tipo"),
         {L("UPDATE Institucion SET InstitucionNombre = 'Parroquia de la Asunción' WHERE IDInstitucion = 3")},
         {L("Parroquia de la Asunción")},
         {L("Parroquia Parroquia")}},
    };
    Casos(casos, [&](const Caso& c) {
        ImpresionesPartidas impresiones(ContextoReal());
        qint32 libro = 5;
        impresiones.ImprimirLibro(libro, L("LibrosBautismo"));
        Comprobar(c.nombre + L(" (libro)"), c.presentes + QStringList{L("PARTIDA ANULADA")}, c.ausentes);
        impresiones.ImprimirIndiceLibro(libro, L("LibrosBautismo"));
        // The index heads with "Índice del libro 14 de Bautismos", so the case's book text is
        // rewritten. Its entry mark reads "Partida anulada" rather than the page's capitals.
        QStringList indice = c.presentes;
        indice.replaceInStrings(L("Libro 14"), L("Índice del libro 14"));
        Comprobar(c.nombre + L(" (índice)"), indice + QStringList{L("Partida anulada")},
                  c.ausentes + QStringList{L("Bautismos · Bautismos")});
    });
}

// An archivist who is a woman signs as "Encargada del archivo".
TEST_F(DocumentosEnterosTest, TheOfficeOfTheSignerAgreesWithHerFormOfAddress)
{
    // Without a parish priest the archivist signs. "Dña." must make the office "Encargada del
    // archivo" in the signature line, which also names the institution.
    Local({
        L("UPDATE Institucion SET Parroco = '', EncargadoArchivo = 'Dña. Begoña Iturriaga Echevarría' "
          "WHERE IDInstitucion = 3"),
        L("INSERT INTO Libro_Bautismo (IDLibroBautismo, CodInstitucion, Nombre) VALUES (5, 3, '14')"),
        L("INSERT INTO Bautismo (IDBautismo, CodLibro, Folio, Numero) VALUES (70, 5, 1, '1')"),
        L("INSERT INTO Bautismo_Hijo (CodBautismo, Nombre, PrimerApellido) VALUES (70, 'María', 'Abad')"),
    });
    qint32 id = 70;
    ImpresionesPartidas(ContextoReal()).ImprimirCertificadoPartida(id, L("PartidasBautismo"));
    Comprobar(L("archivera"),
              {L("Dña. Begoña Iturriaga Echevarría, Encargada del archivo de la Parroquia Nuestra Señora de la Asunción,"),
               L("Encargada del archivo")},
              {L("Encargado")});
}

// The request leaves a line to write in the parish it is sent to: a person
// of the census with the same name may have been baptised anywhere.
TEST_F(DocumentosEnterosTest, TheBaptismRequestLeavesItsParishToBeWrittenInAndHasNoGender)
{
    // Request 72 of institution 3 has a father but no book. The request must not call the person
    // "hijo" or "hija", and with no mother it must not leave "Gómez y" behind.
    Local({
        L("INSERT INTO Bautismo_Padres (IDPadres, Nombre, PrimerApellido, SegundoApellido) "
          "VALUES (1, 'Francisco', 'Pérez', 'Gómez')"),
        L("INSERT INTO Bautismo (IDBautismo, CodLibro, InstitucionSolicitud, FechaBautismo, CodPadres) "
          "VALUES (72, 0, 3, '20240420', 1)"),
        L("INSERT INTO Bautismo_Hijo (CodBautismo, Nombre, PrimerApellido) VALUES (72, 'Íñigo', 'Pérez')"),
    });
    // The second case adds a census namesake baptised at another parish. The request still leaves
    // the parish as a line, never takes it from the census, and signs as "solicitud" rather than
    // "expido".
    const std::vector<Caso> casos = {
        {L("sin censo"), {},
         {L("Al señor cura párroco de ________"),
          L("de la persona arriba indicada, bautizada el día 20 de abril de 2024, cuyo padre es Francisco Pérez "
            "Gómez.")},
         {L("hija"), L("hijo"), L("Gómez y")}},
        {L("homónimo bautizado en otra parroquia según el censo"),
         {L("INSERT INTO Padron (IDPadron, Nombre, PrimerApellido, SegundoApellido) VALUES (1, 'Íñigo', 'Pérez', '')"),
          L("INSERT INTO Padron_Bautismo (CodPadron, FechaBautismo, Parroquia) "
            "VALUES (1, '20240420', 'San Millán de Suso y Yuso')")},
         {L("Al señor cura párroco de ________"),
          L("Agradeciendo de antemano su atención, firmo la presente solicitud en Santo Domingo de la Calzada, a")},
         {L("San Millán"), L("expido")}},
    };
    Casos(casos, [&](const Caso& c) {
        qint32 id = 72;
        ImpresionesPartidas(ContextoReal()).ImprimirSolicitudPartidaDatos(id, L("SolicitudesBautismo"));
        Comprobar(c.nombre, c.presentes, c.ausentes);
    });
}

// The duplicate books, filled by the parish stand-in for the book chosen in
// its dialog: the date of the sacrament a line when the entry has none,
// each sentence otherwise without the data that are missing, an annulled
// entry marked.
TEST_F(DocumentosEnterosTest, DuplicateBooksLeaveOutWhatIsMissingAndMarkAnnulledEntries)
{
    Local({
        L("INSERT INTO Libro_Bautismo (IDLibroBautismo, CodInstitucion, Nombre) VALUES (5, 3, '14 de Bautismos')"),
        L("INSERT INTO Bautismo (IDBautismo, CodLibro, Folio, Numero, Padrino, Anulada) "
          "VALUES (70, 5, 112, '1834', 'Andrés Muñoz Peñalba', True)"),
        L("INSERT INTO Bautismo_Hijo (CodBautismo, Nombre, PrimerApellido) VALUES (70, 'María', 'Abad')"),
        L("INSERT INTO Libro_Defuncion (IDLibroDefuncion, CodInstitucion, Nombre) VALUES (7, 3, 'Noveno')"),
        L("INSERT INTO Defuncion (IDDifunto, CodLibro, Folio, Numero, Nombre, PrimerApellido, NombreMadre) "
          "VALUES (90, 7, 3, '4', 'Eusebio', 'García', 'Josefa Ortiz')"),
    });
    // For the book dialog that each duplicates call opens, the runner shows it, picks the first
    // entry of cboLibro and clicks cmdAceptar. The previous runner is put back after the loop.
    const auto anterior = widgets::DialogoRegistroEjecutor::Establecer([](QDialog& d) {
        d.show();
        d.findChild<widgets::DialogoRegistroCombo*>(QStringLiteral("cboLibro"))->setCurrentIndex(0);
        for (QPushButton* b : d.findChildren<QPushButton*>())
            if (b->objectName() == QLatin1String("cmdAceptar"))
                b->click();
        return d.result();
    });
    struct Duplicado {
        QString nodo;
        QString plantilla;
        QString tabla;
        QStringList presentes;
        QStringList ausentes;
    };
    const std::vector<Duplicado> duplicados = {
        {L("Duplicadas de bautismo"), L("infGP_DuplicadasBautismo.rpt"), L("Documentos_Bautismo"),
         {L("María Abad"), L("PARTIDA ANULADA"),
          L("Recibió el bautismo el ______________________. Padres: ______________________________. Padrino: Andrés "
            "Muñoz Peñalba.")},
         {L("Nació"), L("Padre:"), L("Madre:"), L("Abuelos"), L("bautizado"), L("Madrina")}},
        {L("Duplicadas de defunción"), L("infGP_DuplicadasDefuncion.rpt"), L("Documentos_Defuncion"),
         {L("Eusebio García"), L("Falleció el ______________________. Madre: Josefa Ortiz.")},
         {L("ANULADA"), L("Cónyuge"), L("Hijos"), L("Padres"), L("Párroco")}},
    };
    for (const Duplicado& d : duplicados) {
        QString orden;
        // imprimirduplicadas fills the work table for the chosen book and returns the sort order
        // in orden. The report is then printed with that order, and the order is cleared
        // afterwards so it does not carry into a later print.
        m_complemento->Capacidad<addins::IInformesParroquia>().imprimirduplicadas(d.nodo, orden);
        m_real.setReportFileName(L("\\") + d.plantilla);
        m_real.setDataFiles(0, m_carpeta->path() + L("/Informes.mdb"));
        m_real.setPassword(L("\n") + PVAPI::cCPassword::PASSWORD_INFORMES());
        m_real.setWindowTitle(d.nodo);
        m_real.setSortFields(0, orden);
        m_real.PrintReport();
        m_real.setSortFields(0, QString());
        Comprobar(d.nodo, d.presentes, d.ausentes);
        // The work table is emptied after each check, so the next duplicates print starts from a
        // table holding only its own rows.
        Informes({L("DELETE FROM ") + d.tabla});
    }
    widgets::DialogoRegistroEjecutor::Establecer(anterior);
}

TEST_F(DocumentosEnterosTest, CashReceiptsCarryTheCifAndEveryNameWhole)
{
    // Person 1 has every address field, and person 2 has only a name, with a NULL second surname
    // and an empty address, town and NIF. The amounts 1000000.99 and 0.01 test the thousands
    // separator and the amount written in words at both ends.
    Local({
        L("INSERT INTO Padron (IDPadron, Nombre, PrimerApellido, SegundoApellido, Direccion, CodMunicipio, CPostal, "
          "DNI) VALUES (1, 'María de los Ángeles', 'Fernández-Villaverde', 'Sánchez de la Peña', "
          "'Avenida de los Mártires de la Tradición Calceatense, 128, 4.º B', 10, '26250', '16000001R')"),
        L("INSERT INTO Padron (IDPadron, Nombre, PrimerApellido, SegundoApellido, Direccion, CodMunicipio, CPostal, "
          "DNI) VALUES (2, 'Lucía', 'Ordóñez', NULL, '', 0, '', '')"),
        L("INSERT INTO Donativo (IDDonativo, CodPersonaDonativo, CodInstitucion, Descripcion) VALUES (1, 1, 3, "
          "'Restauración del retablo mayor y de la sillería del coro de la catedral')"),
        L("INSERT INTO Donativo (IDDonativo, CodPersonaDonativo, CodInstitucion, Descripcion) VALUES (2, 2, 3, 'Cáritas')"),
        L("INSERT INTO Recibo (IDRecibo, CodDonativo, NumeroRecibo, Fecha, ImporteEur, PagoBanco) "
          "VALUES (100, 1, '202400000100', '20240315', 1000000.99, False)"),
        L("INSERT INTO Recibo (IDRecibo, CodDonativo, NumeroRecibo, Fecha, ImporteEur, PagoBanco) "
          "VALUES (101, 2, '202400000101', '20240316', 0.01, False)"),
    });
    // The second case blanks the CIF as well, and the receipt then prints "CIF:" followed by a
    // line. Person 2 must print as "Lucía Ordóñez", in name-first order, with no "NIF ·" left from
    // her empty NIF.
    const std::vector<Caso> casos = {
        {L("completos"), {},
         {kParroquia, L("CIF: R2600123J"), L("Plaza del Obispo Fray Bernardo de Fresneda, 14 · 26250 Santo Domingo "
                                             "de la Calzada (La Rioja)"),
          L("María de los Ángeles Fernández-Villaverde Sánchez de la Peña"),
          L("NIF 16000001R · Avenida de los Mártires de la Tradición Calceatense, 128, 4.º B · 26250 Santo Domingo de "
            "la Calzada (La Rioja)"),
          L("1.000.000,99 €"), L("0,01 €"), L("Un millón de euros con noventa y nueve céntimos de euro."),
          L("Un céntimo de euro."), L("Lucía Ordóñez"),
          L("Restauración del retablo mayor y de la sillería del coro de la catedral")},
         {L("Ordóñez ,"), L("Ordóñez, Lucía"), L("NIF ·")}},
        // Printed with a line to write the C.I.F. in, after a warning that
        // names the institution.
        {L("institución sin población ni CIF"),
         {kSinInstitucion, L("UPDATE Institucion SET CIF = '' WHERE IDInstitucion = 3")},
         {kParroquia, L("CIF: ____________________")},
         {L("Plaza del Obispo")}},
    };
    Casos(casos, [&](const Caso& c) {
        // Only the case without a CIF has two changes, so the count of changes tells the cases
        // apart. An OK answer is queued in advance for the warning that this case's print raises.
        const bool sinCif = c.cambios.size() > 1;
        if (sinCif)
            testsupport::scriptedUi().queueAnswer(ui::vbOK);
        // Counting the messages before the print lets mid(avisos) keep only the ones this print
        // added. There must be exactly the CIF warning in one case and nothing in the other.
        const qsizetype avisos = testsupport::scriptedUi().messages().size();
        cInformes(ContextoReal()).ImprimirRecibos({100, 101});
        Comprobar(c.nombre, c.presentes, c.ausentes);
        const QStringList nuevos = testsupport::scriptedUi().messageTexts().mid(avisos);
        if (sinCif)
            EXPECT_EQ(nuevos, QStringList{ReciboStore::TextoSinCif({L("Asunción")}, false)});
        else
            EXPECT_TRUE(nuevos.isEmpty()) << nuevos.join(u'|').toStdString();
    });
    // The warning starts with a fixed line, a blank line, the institution's short name and another
    // blank line, with "\r\n" as the line break.
    EXPECT_TRUE(ReciboStore::TextoSinCif({L("Asunción")}, false)
                    .startsWith(L("¡Esta institución no tiene C.I.F. anotado!\r\n\r\nAsunción\r\n\r\n")));
}

// Labels and the remittance list print from the work tables the donations
// stand-in fills; here the tables are filled directly.
TEST_F(DocumentosEnterosTest, LabelsAndTheRemittanceListPrintEveryNameAddressAndAccountWhole)
{
    struct Etiqueta {
        const char* nombre;
        const char* domicilio;
        const char* cp;
        const char* poblacion;
        const char* provincia;
    };
    // The second label has no postcode or province, and the third no street, so the spacing check
    // meets a missing first, middle and last address line.
    const Etiqueta etiquetas[] = {
        {"Dña. María de los Ángeles Fernández-Villaverde Sánchez de la Peña",
         "Avenida de los Mártires de la Tradición Calceatense, 128, 4.º B", "26250", "Santo Domingo de la Calzada",
         "La Rioja"},
        {"D. Francisco de Borja Fernández de Navarrete López de Heredia y Martínez de Pisón",
         "Calle del Licenciado Juan Antonio Pérez de Albéniz y Sáenz de Ugarte, 2", "", "San Millán de la Cogolla", ""},
        {"Lucía Ordóñez", "", "26300", "Nájera", "La Rioja"},
    };
    // Orden starts at 1 and follows the array, and the labels print in that order, one per third
    // of the row.
    int orden = 0;
    for (const Etiqueta& e : etiquetas)
        m_den.conInformes.Exec(L("INSERT INTO Etiquetas (Orden, Nombre, Domicilio, CP, Poblacion, Provincia) "
                                 "VALUES (?, ?, ?, ?, ?, ?)"),
                               {++orden, L(e.nombre), L(e.domicilio), L(e.cp), L(e.poblacion), L(e.provincia)});
    m_real.setReportFileName(L("\\infDO_Etiqueta.rpt"));
    m_real.setDataFiles(0, m_carpeta->path() + L("/Informes.mdb"));
    m_real.setPassword(L("\n") + PVAPI::cCPassword::PASSWORD_INFORMES());
    m_real.setWindowTitle(L("Informe de etiquetas"));
    m_real.PrintReport();
    // Each label's address lines, read from the page (three labels a row):
    // every label's first one at the same height, all at one spacing (no
    // blank line for a missing street, no narrower gap before the province),
    // and the postcode and town on one line.
    const std::vector<QList<std::pair<double, QString>>> lineas = LineasEtiquetas();
    ASSERT_EQ(lineas.size(), std::size(etiquetas));
    // primera holds the top of the first label's first address line and paso the previous spacing.
    // value_or makes the first comparison pass against itself, and later labels and lines must
    // agree with it to within half a point.
    std::optional<double> primera, paso;
    for (std::size_t i = 0; i < lineas.size(); ++i) {
        QList<std::pair<double, QString>> direccion;
        const QStringList nombre = L(etiquetas[i].nombre).split(u' ');
        // A line whose words all belong to the label's name is a name line, which may wrap, and is
        // left out. The rest are the address lines whose height and spacing are compared.
        for (const auto& linea : lineas[i])
            if (!std::ranges::all_of(linea.second.split(u' '), [&](const QString& w) { return nombre.contains(w); }))
                direccion << linea;
        ASSERT_FALSE(direccion.isEmpty()) << i;
        EXPECT_NEAR(direccion.first().first, primera.value_or(direccion.first().first), 0.5) << i;
        primera = direccion.first().first;
        for (qsizetype n = 1; n < direccion.size(); ++n) {
            const double p = direccion[n].first - direccion[n - 1].first;
            EXPECT_NEAR(p, paso.value_or(p), 0.5) << i << ": " << direccion[n].second.toStdString();
            paso = p;
        }
        // The postcode and the town must share one line. trimmed() drops the leading blank left by
        // an empty postcode, so the second label expects the town alone.
        const QString poblacion = (L(etiquetas[i].cp) + u' ' + L(etiquetas[i].poblacion)).trimmed();
        EXPECT_TRUE(std::ranges::any_of(direccion, [&](const auto& l) { return l.second == poblacion; }))
            << i << ": " << poblacion.toStdString();
    }
    QStringList presentes;
    for (const Etiqueta& e : etiquetas)
        presentes << L(e.nombre) << L(e.poblacion);
    presentes << L(etiquetas[0].domicilio) << L(etiquetas[1].domicilio) << L("26250 Santo Domingo de la Calzada")
              << L("26300 Nájera");
    Comprobar(L("etiquetas"), presentes);

    // One remittance row, whose 24-character account must print in groups of four and whose amount
    // uses the thousands separator.
    m_den.conInformes.Exec(
        L("INSERT INTO Informe_Remesa (Orden, Remesa_Fecha, Presentador_Nombre, Presentador_NIF, NumeroRecibo, "
          "Recibo_Fecha, Persona_Nombre, Persona_NIF, Cuenta, Donativo, Importe) VALUES (1, '20240315', "
          "'Fernández de Valderrama y Ochoa, José María', 'R2600123J', '202400000100', '20240301', "
          "'Fernández-Villaverde Sánchez de la Peña, María de los Ángeles', '16000001R', "
          "'ES9121000418450200051332', 'Restauración del retablo mayor y de la sillería del coro', 1000000.99)"));
    m_real.setReportFileName(L("\\infDO_Remesa.rpt"));
    m_real.setWindowTitle(L("Informe de remesas"));
    // Formula 1 is set to "PtsEur=2" for this print only and cleared afterwards, so a later report
    // does not inherit it.
    m_real.setFormulas(1, L("PtsEur=2"));
    m_real.PrintReport();
    m_real.setFormulas(1, QString());
    Comprobar(L("remesas"),
              {L("ES91 2100 0418 4502 0005 1332"), L("Fernández-Villaverde Sánchez de la Peña, María de los Ángeles"),
               L("Restauración del retablo mayor y de la sillería del coro"), L("1.000.000,99 €"),
               L("Total de la remesa del 15/03/2024"), L("Remesa del 15/03/2024 · Presentador: Fernández de "
                                                         "Valderrama y Ochoa, José María · NIF R2600123J")});
}

} // namespace
