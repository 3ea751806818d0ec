// The documents the stand-ins prepare: the work-table rows of each parish
// document kind, the parts of a marriage file of format 3 (blank form and a
// request's file), the notification of a confirmation entered in no book,
// and the cash receipts to print.

#include "ColaDialogos.h"

#include "addin_doubles/InstalarComplementos.h"
#include "fixtures/TempProgramFolder.h"
#include "platform/addins/HostComplementos.h"
#include "platform/addins/cGestPar.h"
#include "platform/addins/cVodidazaz.h"
#include "platform/db/Connection.h"
#include "platform/vb/VbError.h"
#include "platform/pvapi/cCPassword.h"
#include "platform/pvapi/cInfoConfiguracion.h"
#include "platform/report/MotorInforme.h"
#include "platform/report/SalidaPdf.h"
#include "platform/vb/Fechas.h"
#include "recorddialogs/DialogoRegistroFecha.h"
#include "support/TestEnvironment.h"

#include <QCheckBox>
#include <QDate>
#include <QHash>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace addinstest {
namespace {

using testsupport::scriptedUi;
using widgets::DialogoRegistro;

// Fixture for every test in this file. It installs the two add-in doubles into a temporary program
// folder and opens that folder's program and report databases. It builds both add-in objects over
// one shared context, so each add-in writes into the same report connection that the tests then
// read back.
class DocumentosSustitutoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal assertion inside SetUp makes gtest skip the test body, so a failed install never
        // reaches object creation or the queries that depend on it.
        ASSERT_TRUE(dobles::InstalarComplementos(carpeta.path(), {"PVGestionParroquial", "PVVodidazaz"}));
        // The source rows each test inserts go into this program database; the add-ins read from
        // it and write their work tables to the report database opened next.
        con = carpeta.abrir(BaseDatosPrograma::Duzediv);
        informes = carpeta.abrir(BaseDatosPrograma::Informes);
        // Both add-ins get this one context, holding both connections, the accounting connection
        // (never opened here) and a default configuration. A row an add-in writes to the report
        // database is therefore visible through `informes` without reopening anything.
        const addins::ContextoComplemento contexto{con, informes, conContabilidad, config};
        gestPar = addins::CrearObjeto<addins::cGestPar>(contexto);
        // A null pointer here means creation failed. Stopping now keeps the tests from
        // dereferencing it through Capacidad.
        ASSERT_TRUE(gestPar);
        vodidazaz = addins::CrearObjeto<addins::cVodidazaz>(contexto);
        ASSERT_TRUE(vodidazaz);
        // Parish 3 has a full address in town 10 of province 1, a see and an archivist, but an
        // empty priest; the signer rules the tests check rest on that empty priest. Parish 4 has
        // names only. Marriage 9 has CodLibro 0 and InstitucionSolicitud 3, so it is a request of
        // parish 3 held in no book, and its spouses are rows 1 of the two spouse tables.
        for (const char* s :
             {"INSERT INTO Provincia (IDProvincia, Nombre) VALUES (1, 'Huesca')",
              "INSERT INTO Municipio (IDMunicipio, Nombre, CodProvincia) VALUES (10, 'Jaca', 1)",
              "INSERT INTO Institucion (IDInstitucion, Nombre, InstitucionTipo, InstitucionNombre, Domicilio, CP, "
              "CodMunicipio, Diocesis, Parroco, EncargadoArchivo) VALUES (3, 'Parroquia del Carmen', 'Parroquia', "
              "'Nuestra Señora del Carmen', 'Calle Mayor 2', '22700', 10, 'Jaca', '', 'D. Luis Abad')",
              "INSERT INTO Institucion (IDInstitucion, Nombre, InstitucionTipo, InstitucionNombre) "
              "VALUES (4, 'Parroquia de San Pedro', 'Parroquia', 'San Pedro')",
              // A marriage request of the first parish.
              "INSERT INTO Matrimonio_Novios (IDNovios, Nombre, PrimerApellido) VALUES (1, 'Juan', 'Pardo')",
              "INSERT INTO Matrimonio_Novias (IDNovias, Nombre, PrimerApellido) VALUES (1, 'Elena', 'Gil')",
              "INSERT INTO Matrimonio (IDMatrimonio, CodLibro, InstitucionSolicitud, CodNovios, CodNovias) "
              "VALUES (9, 0, 3, 1, 1)"})
            con.Execute(QString::fromUtf8(s));
    }

    // Reads the first column of the first row as a 64-bit number, so it only suits a single scalar
    // SELECT on the report database, such as a COUNT(*).
    qint64 Contar(const QString& sql) { return informes.Execute(sql).value(0).toInt64(); }
    qint64 FilasMatrimonio()
    {
        // The three counts add up in one query, so a result of 0 means none of the three tables
        // was written. Documentos_Matrimonio_Otros is not part of the sum.
        return Contar(QStringLiteral("SELECT (SELECT COUNT(*) FROM Documentos_Matrimonio) + "
                                     "(SELECT COUNT(*) FROM Documentos_Matrimonio_Novios) + "
                                     "(SELECT COUNT(*) FROM Documentos_Matrimonio_Novias)"));
    }

    // Answers the parts dialog: marks the boxes named, then presses "Aceptar".
    static ColaDialogos::Respuesta Marcar(QStringList casillas)
    {
        // The returned function is queued on a ColaDialogos and runs when the dialog opens. It
        // uses EXPECT rather than ASSERT because gtest's fatal assertions need a function
        // returning void, and this one returns the dialog's result. A missing box is reported and
        // skipped instead.
        return [casillas](QDialog& d) {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("Expediente matrimonial (formato 3)"));
            for (const QString& nombre : casillas) {
                // Boxes are found by object name, so each entry of `casillas` must be a checkbox's
                // objectName, such as "chkEnviaCuria".
                auto* c = d.findChild<QCheckBox*>(nombre);
                EXPECT_TRUE(c) << nombre.toStdString();
                if (c)
                    c->setChecked(true);
            }
            auto* aceptar = d.findChild<QPushButton*>(QStringLiteral("cmdAceptar"));
            EXPECT_TRUE(aceptar);
            if (aceptar)
                aceptar->click();
            // After the click, the result is Accepted only if the dialog closed itself. When it
            // refuses (no part marked, see NoPartMarkedIsRefusedAndACancelGivesAllFalse), the
            // result is still Rejected.
            return d.result();
        };
    }

    // Members are destroyed in reverse order of declaration. The add-in objects therefore go
    // before the connections in their context, and the temporary folder holding the database files
    // goes last.
    TempProgramFolder carpeta;
    db::Connection con;
    db::Connection informes;
    db::Connection conContabilidad;
    PVAPI::cInfoConfiguracion config;
    std::unique_ptr<addins::cGestPar> gestPar;
    std::unique_ptr<addins::cVodidazaz> vodidazaz;
};

// ---- Work tables of the parish documents --------------------------------------------

// A baptism, a confirmation and a death entered in books of the first parish,
// with every side row they can have, and a baptism and a confirmation
// requested by the second parish (no book).
class DocumentosParroquiaTest : public DocumentosSustitutoTest {
protected:
    // Runs the base SetUp first, because the books inserted below belong to parish 3 and the
    // requests to parish 4, which the base seeds.
    void SetUp() override
    {
        DocumentosSustitutoTest::SetUp();
        // Entries 70, 80 and 90 sit in books 5, 6 and 7. Entries 71 and 81 have CodLibro 0 and
        // InstitucionSolicitud 4, which makes them requests of the second parish. Dates are stored
        // as yyyymmdd text and reach the work tables in that form. Bautismo_Matrimonio is keyed by
        // the baptism's id, 70.
        for (const char* s : {
                 "INSERT INTO Libro_Bautismo (IDLibroBautismo, CodInstitucion, Nombre, Nuevo) "
                 "VALUES (5, 3, 'Quinto', True)",
                 "INSERT INTO Bautismo_Padres (IDPadres, Nombre, PrimerApellido, SegundoApellido, Abuelo, Abuela) "
                 "VALUES (1, 'Andrés', 'Íñiguez', 'Lahoz', 'Pedro Íñiguez', 'Rosa Lahoz')",
                 "INSERT INTO Bautismo_Madres (IDMadres, Nombre, PrimerApellido, SegundoApellido, Abuelo, Abuela) "
                 "VALUES (1, 'Pilar', 'Muñoz', 'Sanz', 'Luis Muñoz', 'Carmen Sanz')",
                 "INSERT INTO Bautismo (IDBautismo, CodLibro, InstitucionSolicitud, Folio, Numero, FechaBautismo, "
                 "CodPadres, CodMadres, Padrino, Madrina, Ministro) VALUES (70, 5, 0, 12, '34', '20040420', 1, 1, "
                 "'Jorge Lahoz', 'Ana Sanz', 'D. Tomás Ruiz')",
                 "INSERT INTO Bautismo_Hijo (CodBautismo, Nombre, PrimerApellido, SegundoApellido) "
                 "VALUES (70, 'Lucía', 'Íñiguez', 'Muñoz')",
                 "INSERT INTO Bautismo_Matrimonio (IDMatrimonio, Parroquia) VALUES (70, 'San Pedro de Jaca')",
                 "INSERT INTO Bautismo_Padres (IDPadres, Nombre, PrimerApellido) VALUES (2, 'Ramón', 'Gil')",
                 "INSERT INTO Bautismo_Madres (IDMadres, Nombre, PrimerApellido) VALUES (2, 'Inés', 'Royo')",
                 "INSERT INTO Bautismo (IDBautismo, CodLibro, InstitucionSolicitud, FechaBautismo, CodPadres, "
                 "CodMadres) VALUES (71, 0, 4, '19990101', 2, 2)",
                 "INSERT INTO Bautismo_Hijo (CodBautismo, Nombre, PrimerApellido, SegundoApellido) "
                 "VALUES (71, 'Pablo', 'Gil', 'Royo')",
                 "INSERT INTO Libro_Confirmacion (IDLibroConfirmacion, CodInstitucion, Nombre, Nuevo) "
                 "VALUES (6, 3, 'Tercero', True)",
                 "INSERT INTO Confirmacion (IDConfirmacion, CodLibro, InstitucionSolicitud, Folio, Numero, Nombre, "
                 "PrimerApellido, SegundoApellido, NombrePadre, NombreMadre) VALUES (80, 6, 0, 7, '21', 'Marta', "
                 "'Lasierra', 'Bueno', 'José Lasierra', 'Rosa Bueno')",
                 "INSERT INTO Confirmacion_Datos (CodConfirmacion, FechaConfirmacion, Ministro, Padrino) "
                 "VALUES (80, '20250518', 'Mons. Julián Ruiz', 'Pedro Bueno')",
                 "INSERT INTO Confirmacion_Bautismo (CodConfirmacion, Parroquia, Libro, Folio, Numero, FechaBautismo) "
                 "VALUES (80, 'San Pedro de Sabiñánigo', '12', '40', '118', '20110302')",
                 "INSERT INTO Confirmacion (IDConfirmacion, CodLibro, InstitucionSolicitud, Nombre, PrimerApellido, "
                 "NombrePadre, NombreMadre) VALUES (81, 0, 4, 'Sara', 'Úbeda', 'Luis Úbeda', 'Eva Pardo')",
                 "INSERT INTO Confirmacion_Datos (CodConfirmacion, FechaConfirmacion, Ministro) "
                 "VALUES (81, '20260301', 'Mons. Ángel Pérez')",
                 "INSERT INTO Libro_Defuncion (IDLibroDefuncion, CodInstitucion, Nombre, Nuevo) "
                 "VALUES (7, 3, 'Noveno', True)",
                 "INSERT INTO Defuncion (IDDifunto, CodLibro, Folio, Numero, Nombre, PrimerApellido, Consorte, "
                 "NombresHijos, NombrePadre, NombreMadre, Parroco) VALUES (90, 7, 3, '5', 'Tomás', 'Ara', "
                 "'Julia Pueyo', 'Ana y Luis', 'Juan Ara', 'Rosa Gil', 'D. Luis Abad')",
                 "INSERT INTO Defuncion_Datos (CodDifunto, FechaDefuncion) VALUES (90, '20230214')",
             })
            con.Execute(QString::fromUtf8(s));
    }

    // The pages `plantilla` lays out over what the work tables hold. With
    // DUZEDIV_REPORT_PDF_DIR set, each document is also left there as a PDF
    // ("<plantilla>-0001.pdf"), to be looked at.
    report::ModeloPaginas Paginas(const char* plantilla)
    {
        // The report reads the Informes.mdb file of the temporary folder directly, not through the
        // `informes` connection. So it lays out whatever the last fill left in the work tables.
        report::PeticionInforme peticion;
        peticion.plantilla = QStringLiteral(DUZ_PLANTILLAS "/") + QLatin1String(plantilla);
        peticion.datos = carpeta.file(QStringLiteral("Informes.mdb"));
        // The key passed with the request is a line break followed by the reports password, built
        // exactly so.
        peticion.clave = QStringLiteral("\n") + PVAPI::cCPassword::PASSWORD_INFORMES();
        const QString carpetaPdf = qEnvironmentVariable("DUZEDIV_REPORT_PDF_DIR");
        if (!carpetaPdf.isEmpty()) {
            // The PDF title is the template name up to its first dot, so "infGP_bautismo.rpt"
            // gives "infGP_bautismo".
            peticion.titulo = QString::fromLatin1(plantilla).section(u'.', 0, 0);
            // The PDF is a separate GenerarDocumento run. The pages returned below come from
            // GenerarInforme whether or not a folder is set.
            report::GuardarPdfEnCarpeta(report::GenerarDocumento(peticion), carpetaPdf);
        }
        return report::GenerarInforme(peticion);
    }

    // The lines `plantilla` lays out, each simplified, in the order of its
    // pages.
    QStringList Impreso(const char* plantilla)
    {
        QStringList lineas;
        // Lines keep the order Textos() gives within each page, and pages keep their order.
        // simplified() trims and collapses runs of whitespace, so expected lines are written
        // single-spaced.
        for (const report::Pagina& p : Paginas(plantilla).paginas)
            for (const QString& l : p.Textos())
                lineas << l.simplified();
        return lineas;
    }

    // The text `plantilla` lays out, read column by column (a book page's
    // margin column before its entry's text), so that a sentence reads
    // whole across its lines; a line to write on that a justified line
    // begins and the next goes on with reads as one.
    QString ImpresoSeguido(const char* plantilla)
    {
        QStringList texto;
        for (const report::Pagina& p : Paginas(plantilla).paginas) {
            // Pointers are sorted, so the page's own text list keeps its order.
            std::vector<const report::TextoPagina*> lineas;
            for (const report::TextoPagina& t : p.textos)
                lineas.push_back(&t);
            // Texts are grouped by x rounded to a whole unit, then ordered top to bottom by y.
            // With x at 9.6 and 10.4, both round to 10 and read as one column. stable_sort keeps
            // the page's order for texts with the same rounded x and the same y.
            std::stable_sort(lineas.begin(), lineas.end(), [](const auto* a, const auto* b) {
                const long xa = std::lround(a->origen.x()), xb = std::lround(b->origen.x());
                return xa != xb ? xa < xb : a->origen.y() < b->origen.y();
            });
            for (const report::TextoPagina* t : lineas)
                texto << t->texto.simplified();
        }
        // Removes only a single space with an underscore on each side. Joining a line that ends in
        // "___" with one that starts with "___" gives "___ ___", which becomes "______", so a
        // full-length blank like `hecho` can be found whole. The pattern is static so it is
        // compiled once.
        static const QRegularExpression rayaSeguida(QStringLiteral("(?<=_) (?=_)"));
        return texto.join(u' ').replace(rayaSeguida, QString());
    }

    // Every row of the work table, its columns joined by "|", in print order.
    QStringList Filas(const QString& tabla, const QString& columnas)
    {
        // The table and the column list are spliced into the SQL as given, so `columnas` may be an
        // expression and not only names. The work table must have an Orden column, since the rows
        // are read in that order.
        db::Recordset rs = informes.Execute(QStringLiteral("SELECT %1 FROM %2 ORDER BY Orden").arg(columnas, tabla));
        QStringList filas;
        for (; !rs.isEOF(); rs.MoveNext()) {
            QStringList valores;
            for (int i = 0; i < rs.Fields().Count(); ++i)
                valores << (rs.value(i).isNull() ? QString() : rs.value(i).toString());
            // Example: the columns "Folio" and "Numero" holding 12 and '34' give the row "12|34".
            filas << valores.join(QLatin1Char('|'));
        }
        return filas;
    }
};

using D = addins::DocumentoParroquia;
using S = addins::Sacramento;
using Llamada = std::function<void(addins::IDocumentosParroquia&)>;

// Builds a fill with no signer and no signer's title, which the expected rows show as the
// archivist signing.
Llamada De(D documento, S sacramento, qint32 id)
{
    // Each run passes a fresh local copy of the captured id, so running the same Llamada twice
    // starts from the same id whatever Informe does with its argument.
    return [documento, sacramento, id](addins::IDocumentosParroquia& g) {
        qint32 clave = id;
        g.Informe(documento, sacramento, clave, {}, {});
    };
}

// The marriage communication asks who signs: the first line is taken.
Llamada FirmaElPrimero(D documento, S sacramento, qint32 id)
{
    // The queue is built inside the call, so its answer is ready before Informe opens the signer
    // dialog and is gone once the call returns.
    return [documento, sacramento, id](addins::IDocumentosParroquia& g) {
        ColaDialogos dialogos;
        dialogos.Anadir([](QDialog& d) {
            EXPECT_EQ(d.objectName(), QStringLiteral("frmFirmante"));
            // Pressing "Aceptar" takes whatever the dialog has selected when it opens; per the
            // comment above, that is its first line.
            d.findChild<QPushButton*>(QStringLiteral("cmdAceptar"))->click();
            return d.result();
        });
        qint32 clave = id;
        g.Informe(documento, sacramento, clave, {}, {});
    };
}

// The signer and title given here appear in Firmante and CargoFirmante in place of the archivist,
// as the `elegido` rows show.
Llamada Firmado(D documento, S sacramento, qint32 id)
{
    return [documento, sacramento, id](addins::IDocumentosParroquia& g) {
        qint32 clave = id;
        g.Informe(documento, sacramento, clave, QStringLiteral("D. Carlos Pueyo"), QStringLiteral("Vicario"));
    };
}

// One row of the first test's table: a label for the trace, the fill to run, the work table it
// writes, the columns to read, and the expected rows, each with its columns joined by "|".
struct CasoDocumento {
    const char* documento;
    Llamada llenar;
    const char* tabla;
    const char* columnas;
    QStringList filas;
};

// Test data with accented letters must go through UTF-8. QLatin1String or fromLatin1 would read
// each byte of an accented letter as a separate character.
QString F(const char* texto)
{
    return QString::fromUtf8(texto);
}

// Each case clears its own work table, runs one fill, and compares every row of that table with
// the expected list. A wrong count of rows fails as surely as a wrong value.
TEST_F(DocumentosParroquiaTest, EachDocumentCarriesTheEntrysOwnData)
{
    // The columns read back for baptism documents, in the order the expected strings list their
    // values.
    const char* bautismo = "Libro, Folio, Numero, año, letra, InstitucionNombre, Institucion_Poblacion, Nombre, "
                           "PrimerApellido, SegundoApellido, NombrePadre, NombreMadre, FechaBautismo, Padrino, "
                           "Madrina, Ministro, AbueloPaterno, AbuelaMaterna, ParroquiaMatrimonio, Firmante, "
                           "CargoFirmante";
    // Several values are derived. `año` is the year of the sacrament's date (20040420 gives 2004).
    // `letra` is the first letter of the first surname with its accent dropped (a surname starting
    // with "Í" gives "I"). ParroquiaMatrimonio gets "la parroquia de " before the stored name.
    // Institucion_Poblacion is the name of the parish's town 10. The trailing "|" leaves room for
    // the signer's two columns.
    const QString lucia = F("Quinto|12|34|2004|I|Nuestra Señora del Carmen|Jaca|Lucía|Íñiguez|Muñoz|"
                            "Andrés Íñiguez Lahoz|Pilar Muñoz Sanz|20040420|Jorge Lahoz|Ana Sanz|D. Tomás Ruiz|"
                            "Pedro Íñiguez|Carmen Sanz|la parroquia de San Pedro de Jaca|");
    const char* confirmacion = "Libro, Folio, Numero, año, letra, InstitucionNombre, Nombre, PrimerApellido, "
                               "NombrePadre, NombreMadre, FechaConfirmacion, Ministro, Padrino, TituloPadrino, ParroquiaBautismo, "
                               "LibroBautismo, FolioBautismo, NumeroBautismo, FechaBautismo, Firmante, CargoFirmante";
    // The same derivations for the confirmation: 20250518 gives 2025, and a surname starting with
    // "L" gives "L". A sponsor stored without a title gets the title "Padrino o madrina". The
    // parish of baptism gets "la parroquia de " before it.
    const QString marta = F("Tercero|7|21|2025|L|Nuestra Señora del Carmen|Marta|Lasierra|José Lasierra|Rosa Bueno|"
                            "20250518|Mons. Julián Ruiz|Pedro Bueno|Padrino o madrina|la parroquia de San Pedro de Sabiñánigo|12|40|118|"
                            "20110302|");
    const char* defuncion = "Libro, Folio, Numero, año, letra, Nombre, PrimerApellido, Consorte, NombresHijos, "
                            "NombrePadre, NombreMadre, Parroco, FechaDefuncion, Firmante, CargoFirmante";
    // The death's year comes from FechaDefuncion in Defuncion_Datos (20230214 gives 2023), not
    // from a column of Defuncion.
    const QString tomas =
        F("Noveno|3|5|2023|A|Tomás|Ara|Julia Pueyo|Ana y Luis|Juan Ara|Rosa Gil|D. Luis Abad|20230214|");
    // Documents printed without a chosen signer are signed by the parish's
    // archivist, as its priest is not recorded.
    const QString archivero = F("D. Luis Abad|Encargado del archivo");
    const QString elegido = F("D. Carlos Pueyo|Vicario");

    // Book documents are called with a book id (5, 6, 7) and single-entry documents with an entry
    // id (70, 80, 90). The requests 71 and 81 lead with empty Libro, Folio and Numero and the
    // second parish's InstitucionNombre. They end with empty signer columns, since that parish
    // records neither a priest nor an archivist. The marriage case uses request 9, whose empty
    // Libro shows it holds no book.
    const CasoDocumento casos[] = {
        // A book holds its entries only, never a request.
        {"libro de bautismo", De(D::Libro, S::Bautismo, 5), "Documentos_Bautismo", bautismo, {lucia + archivero}},
        {"índice de bautismo", De(D::IndiceLibro, S::Bautismo, 5), "Documentos_Bautismo", bautismo,
         {lucia + archivero}},
        {"partida de bautismo", De(D::Partida, S::Bautismo, 70), "Documentos_Bautismo", bautismo,
         {lucia + archivero}},
        {"certificado de bautismo", Firmado(D::Certificado, S::Bautismo, 70), "Documentos_Bautismo",
         bautismo, {lucia + elegido}},
        {"certificado literal de bautismo", Firmado(D::CertificadoLiteral, S::Bautismo, 70),
         "Documentos_Bautismo", bautismo, {lucia + elegido}},
        {"volante de bautismo", De(D::Volante, S::Bautismo, 70), "Documentos_Bautismo", bautismo,
         {lucia + archivero}},
        // A request has no book: the person, the parents and the parish that
        // requests it; that parish has no one recorded to sign.
        {"solicitud de partida de bautismo", De(D::SolicitudDatos, S::Bautismo, 71), "Documentos_Bautismo",
         bautismo, {F("|||1999|G|San Pedro||Pablo|Gil|Royo|Ramón Gil|Inés Royo|19990101||||||||")}},
        {"libro de confirmación", De(D::Libro, S::Confirmacion, 6), "Documentos_Confirmacion", confirmacion,
         {marta + archivero}},
        {"índice de confirmación", De(D::IndiceLibro, S::Confirmacion, 6), "Documentos_Confirmacion",
         confirmacion, {marta + archivero}},
        {"partida de confirmación", De(D::Partida, S::Confirmacion, 80), "Documentos_Confirmacion", confirmacion,
         {marta + archivero}},
        {"certificado de confirmación", Firmado(D::Certificado, S::Confirmacion, 80),
         "Documentos_Confirmacion", confirmacion, {marta + elegido}},
        {"certificado literal de confirmación", Firmado(D::CertificadoLiteral, S::Confirmacion, 80),
         "Documentos_Confirmacion", confirmacion, {marta + elegido}},
        {"notificación de confirmación", De(D::Notificacion, S::Confirmacion, 80), "Documentos_Confirmacion",
         confirmacion, {marta + archivero}},
        {"solicitud de confirmación", De(D::Partida, S::Confirmacion, 81), "Documentos_Confirmacion",
         confirmacion, {F("|||2026|U|San Pedro|Sara|Úbeda|Luis Úbeda|Eva Pardo|20260301|Mons. Ángel Pérez|||||||||")}},
        {"libro de defunción", De(D::Libro, S::Defuncion, 7), "Documentos_Defuncion", defuncion,
         {tomas + archivero}},
        {"índice de defunción", De(D::IndiceLibro, S::Defuncion, 7), "Documentos_Defuncion", defuncion,
         {tomas + archivero}},
        {"certificado de defunción", Firmado(D::Certificado, S::Defuncion, 90), "Documentos_Defuncion",
         defuncion, {tomas + elegido}},
        {"certificado literal de defunción", Firmado(D::CertificadoLiteral, S::Defuncion, 90),
         "Documentos_Defuncion", defuncion, {tomas + elegido}},
        // Every marriage document shares one fill; the request's parish
        // heads it.
        {"comunicación de matrimonio", FirmaElPrimero(D::ComunicacionMatrimonio, S::Matrimonio, 9),
         "Documentos_Matrimonio",
         "Libro, InstitucionNombre, Institucion_Poblacion, ParroquiaResidenciaNovio, Firmante, CargoFirmante",
         {F("|Nuestra Señora del Carmen|Jaca|---|D. Luis Abad|Encargado del archivo")}},
    };
    // Only the table under test is cleared before each fill. Rows left by an earlier case in a
    // different table do not affect the comparison.
    for (const CasoDocumento& caso : casos) {
        SCOPED_TRACE(caso.documento);
        const QString tabla = QString::fromUtf8(caso.tabla);
        informes.Execute(QStringLiteral("DELETE FROM ") + tabla);
        // The capability is fetched again for each case. Each fill then writes to the report
        // database through the shared context.
        caso.llenar(gestPar->Capacidad<addins::IDocumentosParroquia>());
        EXPECT_EQ(Filas(tabla, QString::fromUtf8(caso.columnas)), caso.filas);
    }
}

// Each fill is one write of the work tables it fills, heard once (a
// marriage's row with its spouses and witnesses, the witness under its
// own row); a fill without rows writes and announces nothing.
TEST_F(DocumentosParroquiaTest, EachFillIsOneAnnouncedWriteOfItsWorkTables)
{
    // Gives request 9 a first witness, so the marriage fill has a row to write under
    // Documentos_Matrimonio_Otros, checked below.
    con.Execute(QStringLiteral("INSERT INTO Matrimonio_Expediente (CodMatrimonio, NombreTestigo1, PrimerApellidoTestigo1) "
                               "VALUES (9, 'Pedro', 'Ara')"));
    QStringList avisos;
    // Notices are heard only while `oyente` is held. Table names are sorted within each notice so
    // their order inside one write does not matter, and each notice becomes one string, so the
    // list's length is the number of notices.
    const auto oyente = informes.Changes().Subscribe([&avisos](const QStringList& tablas) {
        QStringList oidas = tablas;
        oidas.sort();
        avisos << oidas.join(u',');
    });
    addins::IDocumentosParroquia& documentos = gestPar->Capacidad<addins::IDocumentosParroquia>();
    // Three fills: book 5 of baptisms, request 9 as a marriage entry, and death book 99, which
    // does not exist. Only two notices are expected, so the third fill must announce nothing.
    De(D::Libro, S::Bautismo, 5)(documentos);
    De(D::Partida, S::Matrimonio, 9)(documentos);
    De(D::Libro, S::Defuncion, 99)(documentos);
    EXPECT_EQ(avisos, QStringList({QStringLiteral("Documentos_Bautismo"),
                                   QStringLiteral("Documentos_Matrimonio,Documentos_Matrimonio_Novias,"
                                                  "Documentos_Matrimonio_Novios,Documentos_Matrimonio_Otros")}));
    // The join proves the witness row points at the marriage row written in the same fill, with
    // the type "Testigo" and Orden 1 for the first witness.
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM Documentos_Matrimonio_Otros AS O INNER JOIN "
                                    "Documentos_Matrimonio AS M ON M.IDDocumentos_Matrimonio = O.CodDocumentos_Matrimonio "
                                    "WHERE O.Nombre = 'Pedro' AND O.Tipo = 'Testigo' AND O.Orden = 1")),
              1);
}

// A book's entries print in the order of their numbers, folio by folio,
// though numbers are texts: "9" before "10", "99" before "100"; those
// without figures first, and numbers of one value ("12 bis", "12"; "XII",
// "") in the order of their entries, as the lists order them. The same for
// a marriage book, which is read apart, and for its duplicate.
TEST_F(DocumentosParroquiaTest, ABooksEntriesPrintInTheOrderOfTheirNumbers)
{
    // All of these go on folio 5 except "2", which the loop below skips because it is already on
    // folio 6. In the expected order, "XII" and "" have no figures and come first in the order
    // they were inserted. Then come 1, 9, 10 and 12; "12 bis" precedes "12" because it was
    // inserted first. Then 99 and 100, and finally folio 6, where "01" comes before "2" by value
    // though it was inserted after it.
    const char* const numeros[] = {"100", "10", "12 bis", "XII", "9", "99", "1", "12", "", "2"};
    const QStringList esperado = {"5/XII", "5/", "5/1", "5/9", "5/10", "5/12 bis", "5/12", "5/99", "5/100", "6/01",
                                  "6/2"};
    // Book 8 exists both as a baptism book and as a marriage book, so one list of numbers checks
    // both orders.
    con.Execute(QStringLiteral("INSERT INTO Libro_Bautismo (IDLibroBautismo, CodInstitucion, Nombre) VALUES (8, 3, 'Orden')"));
    con.Execute(QStringLiteral("INSERT INTO Libro_Matrimonio (IDLibroMatrimonio, CodInstitucion, Nombre) VALUES (8, 3, 'Orden')"));
    // Ids start at 201 and rise with each insert, so the folio 6 entries get the lowest ids.
    // Seeing them printed last shows that folio, not id, leads the order.
    qint64 id = 200;
    // Folio 6 first, then folio 5 in no order of its own.
    for (const auto& [folio, numero] : std::vector<std::pair<int, const char*>>{{6, "2"}, {6, "01"}}) {
        ++id;
        con.Query(QStringLiteral("INSERT INTO Bautismo (IDBautismo, CodLibro, Folio, Numero, Anulada) VALUES (?, 8, ?, ?, False)"),
                  {id, qint64(folio), QString::fromLatin1(numero)});
        // Each marriage entry reuses spouses 1 from the base SetUp and takes the same id, folio
        // and number as its baptism.
        con.Query(QStringLiteral("INSERT INTO Matrimonio (IDMatrimonio, CodLibro, Folio, Numero, Anulada, CodNovios, CodNovias) "
                  "VALUES (?, 8, ?, ?, False, 1, 1)"),
                  {id, qint64(folio), QString::fromLatin1(numero)});
    }
    for (const char* numero : numeros) {
        if (QLatin1String(numero) == QLatin1String("2"))
            continue;
        ++id;
        con.Query(QStringLiteral("INSERT INTO Bautismo (IDBautismo, CodLibro, Folio, Numero, Anulada) VALUES (?, 8, 5, ?, False)"),
                  {id, QString::fromLatin1(numero)});
        con.Query(QStringLiteral("INSERT INTO Matrimonio (IDMatrimonio, CodLibro, Folio, Numero, Anulada, CodNovios, CodNovias) "
                  "VALUES (?, 8, 5, ?, False, 1, 1)"),
                  {id, QString::fromLatin1(numero)});
    }
    addins::IDocumentosParroquia& documentos = gestPar->Capacidad<addins::IDocumentosParroquia>();
    De(D::Libro, S::Bautismo, 8)(documentos);
    // The column is an expression joining folio, "/" and number. An empty number reads as "5/", as
    // in the expected list.
    EXPECT_EQ(Filas(QStringLiteral("Documentos_Bautismo"), QStringLiteral("Folio & '/' & Numero")), esperado);
    De(D::Libro, S::Matrimonio, 8)(documentos);
    EXPECT_EQ(Filas(QStringLiteral("Documentos_Matrimonio"), QStringLiteral("Folio & '/' & Numero")), esperado);
}

// An entry whose book row is gone prints nothing, request or not.
// A heading adds the sacrament after a book's name only when the name does
// not already say it, whatever its case, accents or word form.
TEST_F(DocumentosParroquiaTest, TheSacramentFollowsABooksNameOnlyWhenTheNameDoesNotSayIt)
{
    // Each case gives the only book of its table a new name. It fills that book's index and reads
    // SacramentoDelLibro, which must be empty when the name already names the sacrament.
    const struct {
        S sacramento;
        const char* libro;
        const char* tabla;
        qint32 id;
        const char* nombre;
        const char* sacramentoDelLibro;
    } casos[] = {
        {S::Bautismo, "Libro_Bautismo", "Documentos_Bautismo", 5, "Quinto", "Bautismos"},
        {S::Bautismo, "Libro_Bautismo", "Documentos_Bautismo", 5, "Libro 14 de Bautismos", ""},
        {S::Bautismo, "Libro_Bautismo", "Documentos_Bautismo", 5, "BAUTIZADOS 1950-1962", ""},
        {S::Bautismo, "Libro_Bautismo", "Documentos_Bautismo", 5, "Sacramentos 3", "Bautismos"},
        {S::Confirmacion, "Libro_Confirmacion", "Documentos_Confirmacion", 6, "3 de confirmaciones", ""},
        {S::Confirmacion, "Libro_Confirmacion", "Documentos_Confirmacion", 6, "Tercero", "Confirmaciones"},
        {S::Defuncion, "Libro_Defuncion", "Documentos_Defuncion", 7, "Difuntos III", ""},
        {S::Defuncion, "Libro_Defuncion", "Documentos_Defuncion", 7, "9 de Defunción", ""},
        {S::Defuncion, "Libro_Defuncion", "Documentos_Defuncion", 7, "Noveno", "Defunciones"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        // The UPDATE has no WHERE, so every book of the table is renamed. Each table holds one
        // book here: 5, 6 or 7.
        con.Exec(QStringLiteral("UPDATE %1 SET Nombre = ?").arg(QLatin1String(c.libro)), {F(c.nombre)});
        informes.Execute(QStringLiteral("DELETE FROM ") + QLatin1String(c.tabla));
        De(D::IndiceLibro, c.sacramento, c.id)(gestPar->Capacidad<addins::IDocumentosParroquia>());
        // "Libro 14 de Bautismos", "BAUTIZADOS 1950-1962", "3 de confirmaciones", "Difuntos III"
        // and "9 de Defunción" leave the column empty whatever their case, accents or word form.
        // "Quinto", "Tercero", "Noveno" and "Sacramentos 3" get the sacrament's plural.
        EXPECT_EQ(Filas(QLatin1String(c.tabla), QStringLiteral("SacramentoDelLibro")), QStringList{F(c.sacramentoDelLibro)});
    }
}

// A parish of each language of Spain, with its see, its church and its book
// named as the region names them, typed as parishes type them (a type or a
// see noun in lower case): the certificate and the index head them with
// the noun the parish gave, a heading's capital and no Spanish noun before
// or doubled ("Diócesis de Arquebisbat…", "Libro Llibre…", "Índice del
// libro Llibre… · Bautismos").
TEST_F(DocumentosParroquiaTest, SeesChurchesAndBooksHeadTheDocumentsAsTheirRegionNamesThem)
{
    // Each case types the parish's type, name and see and the baptism book's name. It lists lines
    // the certificate must show, whole or run across lines, and the index's title line.
    const struct {
        const char* lengua;
        const char* tipo;
        const char* nombre;
        const char* diocesis;
        const char* libro;
        QStringList certificado; // lines of the certificate
        const char* indice;      // the index's title
    } casos[] = {
        {"catalán", "parròquia", "de Sant Pere", "Arquebisbat de Tarragona", "Llibre de Baptismes 4",
         {F("Arquebisbat de Tarragona"), F("Parròquia de Sant Pere"), F("Llibre de Baptismes 4 · Folio 12 · Número 34"),
          F("Que en el Llibre de Baptismes 4 de este archivo, folio 12, número 34,")},
         "Índice del Llibre de Baptismes 4"},
        {"catalán, la Seu", "", "Seu de Manresa", "bisbat de Vic", "llibre de batejos 2",
         {F("Bisbat de Vic"), F("Seu de Manresa"), F("Llibre de batejos 2 · Folio 12 · Número 34"),
          F("D. Carlos Pueyo, Vicario de la Seu de Manresa,")},
         "Índice del Llibre de batejos 2"},
        {"valenciano", "ermita", "de Sant Roc", "Arquebisbat de València", "Volum 3", 
         {F("Arquebisbat de València"), F("Ermita de Sant Roc"), F("Volum 3 · Folio 12 · Número 34"),
          F("D. Carlos Pueyo, Vicario de la ermita de Sant Roc,")},
         "Índice del Volum 3 · Bautismos"},
        {"gallego", "igrexa", "de Santa María de Sar", "arcebispado de Santiago de Compostela", "Libro de Bautizos 3",
         {F("Arcebispado de Santiago de Compostela"), F("Igrexa de Santa María de Sar"),
          F("Libro de Bautizos 3 · Folio 12 · Número 34"), F("Que en el libro de Bautizos 3 de este archivo")},
         "Índice del libro de Bautizos 3"},
        {"vasco", "", "Andra Mari eliza", "Bilboko elizbarrutia", "Bataio liburua 3",
         {F("Bilboko Elizbarrutia"), F("Andra Mari eliza"), F("Bataio liburua 3 · Folio 12 · Número 34"),
          F("Que en el Bataio liburua 3 de este archivo")},
         "Índice del Bataio liburua 3"},
        {"vasco, el libro delante", "Parrokia", "San Bizente", "Donostiako Elizbarrutia", "Liburua 3",
         {F("Donostiako Elizbarrutia"), F("Parrokia San Bizente"), F("Liburua 3 · Folio 12 · Número 34")},
         "Índice del Liburua 3 · Bautismos"},
        {"castellano", "ermita", "de San Roque", "obispado de Jaca", "Quinto",
         {F("Obispado de Jaca"), F("Ermita de San Roque"), F("Libro Quinto · Folio 12 · Número 34"),
          F("Que en el libro Quinto de este archivo")},
         "Índice del libro Quinto · Bautismos"},
        {"castellano, sólo el nombre", "Parroquia", "Nuestra Señora del Carmen", "Jaca", "Tomo XII",
         {F("Diócesis de Jaca"), F("Parroquia Nuestra Señora del Carmen"), F("Tomo XII · Folio 12 · Número 34")},
         "Índice del Tomo XII · Bautismos"},
    };
    // Dropping the first letter, as in "ibro Llibre", makes a fragment catch both "Libro Llibre"
    // and "libro Llibre", so a Spanish noun doubled before a regional one is refused in either
    // case.
    const QStringList nuncaDichos{F("Diócesis de Arquebisbat"), F("Diócesis de Bisbat"), F("Diócesis de arcebispado"),
                                  F("Diócesis de Arcebispado"), F("Diócesis de Bilboko"), F("ibro Llibre"),
                                  F("ibro Volum"), F("ibro Bataio"), F("ibro Liburua"), F("ibro Tomo"),
                                  F("parroquia de Seu"), F("Diócesis de Obispado"), F("Diócesis de obispado")};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.lengua);
        // Only parish 3 changes. Book 5 and entry 70 belong to it, so both documents below are
        // headed by the values set here.
        con.Exec(QStringLiteral("UPDATE Institucion SET InstitucionTipo = ?, InstitucionNombre = ?, Diocesis = ? "
                                "WHERE IDInstitucion = 3"),
                 {F(c.tipo), F(c.nombre), F(c.diocesis)});
        con.Exec(QStringLiteral("UPDATE Libro_Bautismo SET Nombre = ? WHERE IDLibroBautismo = 5"), {F(c.libro)});
        // Certificate and index both fill Documentos_Bautismo, and each template lays out whatever
        // the table holds. The table is cleared before each fill, so each document reads only its
        // own rows.
        informes.Execute(QStringLiteral("DELETE FROM Documentos_Bautismo"));
        Firmado(D::Certificado, S::Bautismo, 70)(gestPar->Capacidad<addins::IDocumentosParroquia>());
        const QStringList certificado = Impreso("infGP_Certificadobautismo.rpt");
        informes.Execute(QStringLiteral("DELETE FROM Documentos_Bautismo"));
        De(D::IndiceLibro, S::Bautismo, 5)(gestPar->Capacidad<addins::IDocumentosParroquia>());
        const QStringList indice = Impreso("infGP_IndiceLibroBautismo.rpt");
        const QString todo = (certificado + indice).join(u'\n');
        // A line counts if it is printed whole, or if it appears once the certificate's lines are
        // joined with spaces, so a sentence split across printed lines still matches.
        for (const QString& linea : c.certificado)
            EXPECT_TRUE(certificado.contains(linea) || certificado.join(u' ').contains(linea))
                << "falta «" << linea.toStdString() << "»\n" << certificado.join(u'\n').toStdString();
        // The index title must be one whole printed line. Examples: a see typed "Jaca" is headed
        // "Diócesis de Jaca", while "obispado de Jaca" becomes "Obispado de Jaca" with no
        // "Diócesis de". A book named "Quinto" reads "Libro Quinto" in a heading and "libro
        // Quinto" in a sentence.
        EXPECT_TRUE(indice.contains(F(c.indice))) << indice.join(u'\n').toStdString();
        for (const QString& n : nuncaDichos)
            EXPECT_FALSE(todo.contains(n)) << "sobra «" << n.toStdString() << "»\n" << todo.toStdString();
    }
}

// The one sponsor of a confirmation is named by the title before the name,
// in any language of Spain; a bare name (the sponsor is free text, linked
// to no census record, and the census keeps no sex) by a wording true of
// either, as the blank notification says.
TEST_F(DocumentosParroquiaTest, TheSponsorIsNamedByTheTitleInAnyLanguageAndByBothWithoutOne)
{
    // A feminine title before or after the name ("Mare", "Nai", "Dña.", "andrea") gives "Madrina",
    // and a masculine one ("Mn.", "D.", "jauna") gives "Padrino". A name with no title gives the
    // wording that fits either.
    const std::pair<const char*, const char*> casos[] = {
        {"Mare Montserrat Casals", "Madrina: Mare Montserrat Casals"},
        {"Germana Teresa Puig", "Madrina: Germana Teresa Puig"},
        {"Nai Xosefa Rial", "Madrina: Nai Xosefa Rial"},
        {"Irmá Uxía Lema", "Madrina: Irmá Uxía Lema"},
        {"Miren Agirre andrea", "Madrina: Miren Agirre andrea"},
        {"Dña. Carmen López", "Madrina: Dña. Carmen López"},
        {"Mn. Jordi Bertomeu", "Padrino: Mn. Jordi Bertomeu"},
        {"Koldo Mitxelena jauna", "Padrino: Koldo Mitxelena jauna"},
        {"D. Pedro Bueno", "Padrino: D. Pedro Bueno"},
        {"Carmen López García", "Padrino o madrina: Carmen López García"},
    };
    for (const auto& [padrino, linea] : casos) {
        SCOPED_TRACE(padrino);
        // Changes only entry 80's sponsor. The table is cleared before each fill, so the
        // notification lays out that entry alone.
        con.Exec(QStringLiteral("UPDATE Confirmacion_Datos SET Padrino = ? WHERE CodConfirmacion = 80"), {F(padrino)});
        informes.Execute(QStringLiteral("DELETE FROM Documentos_Confirmacion"));
        De(D::Notificacion, S::Confirmacion, 80)(gestPar->Capacidad<addins::IDocumentosParroquia>());
        EXPECT_TRUE(Impreso("infGP_NotificacionConfirmacion.rpt").contains(F(linea)));
    }
}

// Every document of an entry (book page, certificate, literal certificate,
// extract, duplicate book, notification, communication) prints each fact
// the entry records and leaves a line to write in each fact it asks and the
// entry lacks: one complete entry per sacrament, then one with a fact
// missing per row, each laid out by every template of its sacrament.
TEST_F(DocumentosParroquiaTest, EachDocumentPrintsWhatTheEntryHoldsAndALineForWhatItLacks)
{
    // A marriage entered in a book: both spouses' civil data and baptisms,
    // the hour and both witnesses.
    for (const char* s : {
             "INSERT INTO Libro_Matrimonio (IDLibroMatrimonio, CodInstitucion, Nombre, Nuevo) VALUES (8, 3, 'Cuarto', True)",
             "INSERT INTO Matrimonio_Novios (IDNovios, Nombre, PrimerApellido, SegundoApellido, Nacionalidad) "
             "VALUES (2, 'Íñigo', 'Lasierra', 'Pueyo', 'española')",
             "INSERT INTO Matrimonio_Novias (IDNovias, Nombre, PrimerApellido, SegundoApellido, Nacionalidad) "
             "VALUES (2, 'Laia', 'Ferrer', 'Casals', 'andorrana')",
             "INSERT INTO Matrimonio_Novios_RegCivil (CodNovios, NombrePadre, NombreMadre, EstadoCivil) "
             "VALUES (2, 'José Lasierra', 'Rosa Pueyo', 'soltero')",
             "INSERT INTO Matrimonio_Novias_RegCivil (CodNovias, NombrePadre, NombreMadre, EstadoCivil) "
             "VALUES (2, 'Jordi Ferrer', 'Núria Casals', 'viuda')",
             "INSERT INTO Matrimonio_Novios_Bautismo (CodNovios, Parroquia, Libro, Folio, Numero, FechaBautismo) "
             "VALUES (2, 'San Pedro de Jaca', '7', '15', '60', '19950609')",
             "INSERT INTO Matrimonio_Novias_Bautismo (CodNovias, Parroquia, Libro, Folio, Numero, FechaBautismo) "
             "VALUES (2, 'Santa Maria del Mar', 'Llibre de Baptismes 4', '88', '301', '19970211')",
             "INSERT INTO Matrimonio (IDMatrimonio, CodLibro, InstitucionSolicitud, Folio, Numero, CodNovios, CodNovias) "
             "VALUES (10, 8, 0, 21, '42', 2, 2)",
             "INSERT INTO Matrimonio_Compromiso (CodMatrimonio, FechaMatrimonio, HoraMatrimonio, Celebrante, Padrino, "
             "Madrina) VALUES (10, '20240914', '18:30', 'D. Tomás Ruiz', 'Pedro Bueno', 'Ana Sanz')",
             "INSERT INTO Matrimonio_Expediente (CodMatrimonio, NombreTestigo1, PrimerApellidoTestigo1, NombreTestigo2, "
             "PrimerApellidoTestigo2) VALUES (10, 'Marta', 'Ibáñez', 'Pau', 'Vidal')",
         })
        con.Execute(F(s));

    // One layout to check: a name matched against Caso::excepto, the sacrament that selects it,
    // the fill that prepares its rows, and its template.
    struct Documento {
        const char* nombre;
        S sacramento;
        Llamada llenar;
        const char* plantilla;
    };
    // The book page and the duplicate share one fill from the book; the other documents fill from
    // one entry. The marriage documents read book 8 and entry 10, inserted above. Only the
    // communication asks for a signer, which FirmaElPrimero answers.
    const Documento documentos[] = {
        {"libro", S::Bautismo, De(D::Libro, S::Bautismo, 5), "infGP_bautismo.rpt"},
        {"certificado", S::Bautismo, Firmado(D::Certificado, S::Bautismo, 70), "infGP_Certificadobautismo.rpt"},
        {"literal", S::Bautismo, Firmado(D::CertificadoLiteral, S::Bautismo, 70), "infGP_CertificadoLiteralBautismo.rpt"},
        {"volante", S::Bautismo, De(D::Volante, S::Bautismo, 70), "infGP_VolanteBautismo.rpt"},
        {"duplicada", S::Bautismo, De(D::Libro, S::Bautismo, 5), "infGP_DuplicadasBautismo.rpt"},
        {"libro", S::Confirmacion, De(D::Libro, S::Confirmacion, 6), "infGP_Confirmacion.rpt"},
        {"certificado", S::Confirmacion, Firmado(D::Certificado, S::Confirmacion, 80), "infGP_CertificadoConfirmacion.rpt"},
        {"literal", S::Confirmacion, Firmado(D::CertificadoLiteral, S::Confirmacion, 80),
         "infGP_CertificadoLiteralConfirmacion.rpt"},
        {"duplicada", S::Confirmacion, De(D::Libro, S::Confirmacion, 6), "infGP_DuplicadasConfirmacion.rpt"},
        {"notificación", S::Confirmacion, De(D::Notificacion, S::Confirmacion, 80), "infGP_NotificacionConfirmacion.rpt"},
        {"libro", S::Defuncion, De(D::Libro, S::Defuncion, 7), "infGP_Defuncion.rpt"},
        {"certificado", S::Defuncion, Firmado(D::Certificado, S::Defuncion, 90), "infGP_CertificadoDefuncion.rpt"},
        {"literal", S::Defuncion, Firmado(D::CertificadoLiteral, S::Defuncion, 90), "infGP_CertificadoLiteralDefuncion.rpt"},
        {"duplicada", S::Defuncion, De(D::Libro, S::Defuncion, 7), "infGP_DuplicadasDefuncion.rpt"},
        {"libro", S::Matrimonio, De(D::Libro, S::Matrimonio, 8), "infGP_matrimonio.rpt"},
        {"certificado", S::Matrimonio, De(D::Certificado, S::Matrimonio, 10), "infGP_CertificadoMatrimonio.rpt"},
        {"literal", S::Matrimonio, De(D::CertificadoLiteral, S::Matrimonio, 10), "infGP_CertificadoLiteralMatrimonio.rpt"},
        {"volante", S::Matrimonio, De(D::Volante, S::Matrimonio, 10), "infGP_VolanteMatr.rpt"},
        {"duplicada", S::Matrimonio, De(D::Libro, S::Matrimonio, 8), "infGP_DuplicadasMatrimonio.rpt"},
        {"notificación", S::Matrimonio, De(D::Notificacion, S::Matrimonio, 10), "infGP_NotificacionMatr.rpt"},
        {"comunicación", S::Matrimonio, FirmaElPrimero(D::ComunicacionMatrimonio, S::Matrimonio, 10),
         "infGP_ComunicacionMatr.rpt"},
    };
    // Lines to write in: a fact, a date, a book's folio or number.
    const QString hecho(30, u'_');
    // `contains` finds a substring, so a blank of 30 underscores also matches a longer one. A
    // present blank therefore proves the line is at least this long, and that `ImpresoSeguido` has
    // rejoined it across lines.
    const QString fecha(22, u'_');
    const QString numero(8, u'_');
    // It reads "libro ________, folio ________, número ________", the three book references a
    // missing baptism leaves to be written in.
    const QString bautismoSinDatos = F("libro ") + numero + F(", folio ") + numero + F(", número ") + numero;
    // One row of checks: the changes made to the program database, the texts every document of the
    // sacrament must contain (ignoring case), and the texts none may contain (case counted).
    // `excepto` names the documents the row skips.
    struct Caso {
        const char* nombre;
        S sacramento;
        QStringList cambios;
        QStringList presentes; // in every document of the sacrament but those of `excepto`
        QStringList ausentes;
        QStringList excepto = {};
    };
    // Change sets several rows read (each set is laid out once): a baptism
    // with two sponsors in the first box, no parents recorded and a later
    // marriage in a Basque church written with its town; a confirmation of
    // a godmother without parents, baptised in a Catalan church with its
    // town; a marriage with a lone godmother in the first box, no
    // nationalities and the groom baptised in a Basque church.
    const QStringList bautismoDosEnUnaCasilla{
        F("UPDATE Bautismo SET Padrino = 'D. Manuel Rey Vilar y Dña. Rosa Castro Pena', Madrina = '', CodPadres = 0, "
          "CodMadres = 0 WHERE IDBautismo = 70"),
        F("UPDATE Bautismo_Matrimonio SET Parroquia = 'San Antongo parrokia (Getxo)' WHERE IDMatrimonio = 70")};
    // Moves the godmother into her own box and puts the placeholder "---" in the sponsor's box,
    // which must then print as no godfather.
    const QStringList bautismoMadrina{
        F("UPDATE Bautismo SET Padrino = '---', Madrina = 'Dña. Rosa Castro Pena' WHERE IDBautismo = 70")};
    // Leaves the father's name empty and the mother's NULL, so both kinds of missing value must
    // give the same blank.
    const QStringList confirmacionMadrina{
        F("UPDATE Confirmacion_Datos SET Padrino = 'Dna. Rosa Castro Pena' WHERE CodConfirmacion = 80"),
        F("UPDATE Confirmacion SET NombrePadre = '', NombreMadre = NULL WHERE IDConfirmacion = 80"),
        F("UPDATE Confirmacion_Bautismo SET Parroquia = 'Parròquia de Sant Pere (Terrassa)' WHERE CodConfirmacion = 80")};
    // One nationality NULL and the other empty, again so both kinds of missing value are checked
    // together.
    const QStringList matrimonioMadrina{
        F("UPDATE Matrimonio_Compromiso SET Padrino = 'Dna. Rosa Castro Pena', Madrina = '' WHERE CodMatrimonio = 10"),
        F("UPDATE Matrimonio_Novios SET Nacionalidad = NULL"), F("UPDATE Matrimonio_Novias SET Nacionalidad = ''"),
        F("UPDATE Matrimonio_Novios_Bautismo SET Parroquia = 'San Antongo parrokia (Getxo)' WHERE CodNovios = 2")};
    const QStringList matrimonioDosEnUnaCasilla{
        F("UPDATE Matrimonio_Compromiso SET Padrino = 'D. Manuel Rey Vilar y Dña. Rosa Castro Pena', Madrina = '' "
          "WHERE CodMatrimonio = 10")};
    // Cases with the same change list share one layout per template through the key below. The
    // three cases using `bautismoDosEnUnaCasilla` check sponsors, missing parents and the Basque
    // church against one printed text each.
    const Caso casos[] = {
        {"bautismo completo", S::Bautismo, {},
         {F("Lucía Íñiguez Muñoz"), F("folio 12"), F("20 de abril de 2004"), F("Andrés Íñiguez Lahoz y Pilar Muñoz Sanz")},
         {F("___")}},
        // The extract leaves out the minister, the sponsors and a later marriage.
        {"bautismo completo, ministro, padrinos y matrimonio", S::Bautismo, {},
         {F("D. Tomás Ruiz"), F("Jorge Lahoz y Ana Sanz"), F("Contrajo matrimonio en la parroquia de San Pedro de Jaca")},
         {}, {"volante"}},
        {"bautismo sin fecha, folio ni número", S::Bautismo,
         {F("UPDATE Bautismo SET FechaBautismo = NULL, Folio = NULL, Numero = '' WHERE IDBautismo = 70")},
         {fecha, F("folio ") + numero, numero + F(" · N")}, {F("abril de 2004"), F("folio 12"), F("34")}},
        // A lone godmother typed in the sponsor's first box, as old data keeps her.
        {"bautismo, madrina en la casilla del padrino", S::Bautismo,
         {F("UPDATE Bautismo SET Padrino = 'Sra. Carme Otero Vilar', Madrina = '' WHERE IDBautismo = 70")},
         {F("adrina Sra. Carme Otero Vilar")}, {F("adrino Sra."), F("adrinos")}, {"volante", "duplicada"}},
        {"bautismo, madrina en la casilla del padrino (duplicada)", S::Bautismo,
         {F("UPDATE Bautismo SET Padrino = 'Dña. Carme Otero Vilar', Madrina = '---' WHERE IDBautismo = 70")},
         {F("Madrina: Dña. Carme Otero Vilar")}, {F("Padrino:")}, {"libro", "certificado", "literal", "volante"}},
        {"bautismo, padrino de nombre solo", S::Bautismo,
         {F("UPDATE Bautismo SET Padrino = 'Carme Otero Vilar', Madrina = '' WHERE IDBautismo = 70")},
         {F("adrino Carme Otero Vilar")}, {F("adrina")}, {"volante", "duplicada"}},
        // Two sponsors typed in one box, as old and imported books keep them.
        {"bautismo, dos padrinos en la casilla del padrino", S::Bautismo, bautismoDosEnUnaCasilla,
         {F("Fueron padrinos D. Manuel Rey Vilar y Dña. Rosa Castro Pena.")}, {F("Fue padrino")},
         {"volante", "duplicada"}},
        {"bautismo, dos padrinos en la casilla del padrino (duplicada)", S::Bautismo, bautismoDosEnUnaCasilla,
         {F("Padrinos: D. Manuel Rey Vilar y Dña. Rosa Castro Pena.")}, {F("Padrino:")},
         {"libro", "certificado", "literal", "volante"}},
        {"bautismo, dos padrinos en la casilla de la madrina", S::Bautismo,
         {F("UPDATE Bautismo SET Padrino = '', Madrina = 'D. Xosé Rial e Dona Uxía Lema' WHERE IDBautismo = 70")},
         {F("adrinos"), F("D. Xosé Rial y Dona Uxía Lema.")}, {F("Fue madrina"), F("Madrina:")}, {"volante"}},
        {"bautismo, madrina en su casilla", S::Bautismo, bautismoMadrina, {F("Fue madrina Dña. Rosa Castro Pena.")},
         {F("adrino")}, {"volante", "duplicada"}},
        {"bautismo, madrina en su casilla (duplicada)", S::Bautismo, bautismoMadrina,
         {F("Madrina: Dña. Rosa Castro Pena.")}, {F("adrino")}, {"libro", "certificado", "literal", "volante"}},
        // Parents not recorded: a line where each document names them.
        {"bautismo sin padres", S::Bautismo, bautismoDosEnUnaCasilla, {F("Son sus padres ") + hecho},
         {F("Andrés"), F("Pilar")}, {"volante", "duplicada"}},
        {"bautismo sin padres (volante y duplicada)", S::Bautismo, bautismoDosEnUnaCasilla,
         {F("Padres: ") + hecho}, {F("Andrés"), F("Pilar")}, {"libro", "certificado", "literal"}},
        // A later marriage in a Basque church written with its town.
        {"bautismo, casada en una parroquia vasca", S::Bautismo, bautismoDosEnUnaCasilla,
         {F("Contrajo matrimonio en la San Antongo parrokia (Getxo).")}, {F("parroquia de San Antongo")},
         {"volante"}},
        {"confirmación completa", S::Confirmacion, {},
         {F("Marta Lasierra Bueno"), F("folio 7"), F("18 de mayo de 2025"), F("Mons. Julián Ruiz"), F("Pedro Bueno"),
          F("la parroquia de San Pedro de Sabiñánigo"), F("libro 12, folio 40, número 118"), F("2 de marzo de 2011")},
         {F("___")}},
        // The notification exists to be noted beside the baptism: its lines stay.
        {"confirmación sin bautismo", S::Confirmacion, {F("DELETE FROM Confirmacion_Bautismo")},
         {bautismoSinDatos, F("Fecha del bautismo: ") + fecha, hecho}, {F("Sabiñánigo")}},
        {"confirmación sin folio ni número", S::Confirmacion,
         {F("UPDATE Confirmacion SET Folio = NULL, Numero = NULL WHERE IDConfirmacion = 80")},
         {F("folio ") + numero}, {F("folio 7")}},
        {"confirmación sin fecha", S::Confirmacion,
         {F("UPDATE Confirmacion_Datos SET FechaConfirmacion = NULL WHERE CodConfirmacion = 80")},
         {fecha}, {F("mayo de 2025")}},
        {"confirmación, madrina", S::Confirmacion, confirmacionMadrina, {F("Madrina: Dna. Rosa Castro Pena")},
         {F("Padrino")}},
        {"confirmación, dos padrinos en su casilla", S::Confirmacion,
         {F("UPDATE Confirmacion_Datos SET Padrino = 'Mn. Jordi Puig i Sra. Anna Vila' WHERE CodConfirmacion = 80")},
         {F("Padrinos: Mn. Jordi Puig y Sra. Anna Vila")}, {F("Padrino:"), F("Padrino o madrina")}},
        {"confirmación sin padres", S::Confirmacion, confirmacionMadrina, {F("Son sus padres ") + hecho},
         {F("José Lasierra"), F("Rosa Bueno")}, {"duplicada", "notificación"}},
        {"confirmación sin padres (duplicada)", S::Confirmacion, confirmacionMadrina, {F("Padres: ") + hecho},
         {F("José Lasierra"), F("Rosa Bueno")}, {"libro", "certificado", "literal", "notificación"}},
        {"confirmación sin padres (notificación)", S::Confirmacion, confirmacionMadrina,
         {F("cuyos padres son ") + hecho, F("_, ha recibido")}, {F("José Lasierra"), F("Rosa Bueno")},
         {"libro", "certificado", "literal", "duplicada"}},
        // Baptised in a Catalan church written with its town; the duplicate
        // says where as the book page does.
        {"confirmación, bautizada en una parroquia catalana", S::Confirmacion, confirmacionMadrina,
         {F("Recibió el bautismo en la Parròquia de Sant Pere (Terrassa)")},
         {F("parroquia de Parròquia"), F("Partida de bautismo: la")}, {"notificación"}},
        {"defunción completa", S::Defuncion, {},
         {F("Tomás Ara"), F("folio 3"), F("14 de febrero de 2023"), F("Julia Pueyo"), F("Juan Ara y Rosa Gil")},
         {F("___")}},
        {"defunción sin folio ni número", S::Defuncion, {F("UPDATE Defuncion SET Folio = NULL, Numero = '' WHERE IDDifunto = 90")},
         {F("folio ") + numero}, {F("folio 3")}},
        {"defunción sin fecha", S::Defuncion, {F("DELETE FROM Defuncion_Datos")}, {fecha}, {F("febrero de 2023")}},
        {"defunción sin padres", S::Defuncion,
         {F("UPDATE Defuncion SET NombrePadre = NULL, NombreMadre = '---' WHERE IDDifunto = 90")},
         {F("Padres: ") + hecho}, {F("Juan Ara"), F("Rosa Gil")}},
        {"matrimonio completo", S::Matrimonio, {},
         {F("Íñigo Lasierra Pueyo"), F("Laia Ferrer Casals"), F("folio 21"), F("14 de septiembre de 2024"),
          F("soltero"), F("viuda"), F("José Lasierra y Rosa Pueyo"), F("Jordi Ferrer y Núria Casals"),
          F("Bautizado en la parroquia de San Pedro de Jaca, libro 7, folio 15, número 60, el 9 de junio de 1995"),
          F("Bautizada en la parroquia de Santa Maria del Mar, Llibre de Baptismes 4, folio 88, número 301, el 11 de "
            "febrero de 1997"),
          F("Testigo: Marta Ibáñez"), F("Testigo: Pau Vidal")},
         {}},
        // The Civil Registry's notification always leaves birth and address
        // to be written in: the entry does not hold them.
        {"matrimonio completo, sin líneas", S::Matrimonio, {}, {}, {F("___")}, {"notificación"}},
        {"matrimonio completo: hora, celebrante y padrinos", S::Matrimonio, {},
         {F("a las 18:30"), F("D. Tomás Ruiz"), F("Pedro Bueno y Ana Sanz")}, {}, {"notificación", "comunicación"}},
        // A marriage partly transcribed: the bride's civil data and baptism,
        // the celebrant and the witnesses unknown.
        {"matrimonio incompleto", S::Matrimonio,
         {F("DELETE FROM Matrimonio_Novias_RegCivil"), F("DELETE FROM Matrimonio_Novias_Bautismo"),
          F("DELETE FROM Matrimonio_Expediente")},
         {F("Estado civil: ") + hecho, F("Padres: ") + hecho, F("Testigo: ") + hecho,
          F("Bautizada en ") + hecho + F(", ") + bautismoSinDatos + F(", el ") + fecha},
         {F("viuda"), F("Núria"), F("Santa Maria"), F("Marta"), F("Pau")}},
        {"matrimonio sin celebrante", S::Matrimonio,
         {F("UPDATE Matrimonio_Compromiso SET Celebrante = '' WHERE CodMatrimonio = 10")},
         {F("ante ") + hecho}, {F("Tomás Ruiz")}},
        {"matrimonio sin nacionalidad", S::Matrimonio, matrimonioMadrina, {F("Nacionalidad: ") + hecho},
         {F("española"), F("andorrana")}},
        // A woman alone in either box, two persons in one: the sentence and
        // the duplicate's label say what they are.
        {"matrimonio, madrina en la casilla del padrino", S::Matrimonio, matrimonioMadrina,
         {F("siendo madrina Dna. Rosa Castro Pena:")}, {F("adrino")}, {"duplicada"}},
        {"matrimonio, madrina en la casilla del padrino (duplicada)", S::Matrimonio, matrimonioMadrina,
         {F("Madrina: Dna. Rosa Castro Pena.")}, {F("adrino")},
         {"libro", "certificado", "literal", "volante", "notificación", "comunicación"}},
        {"matrimonio, madrina en su casilla", S::Matrimonio,
         {F("UPDATE Matrimonio_Compromiso SET Padrino = NULL, Madrina = 'Sra. Ana Sanz' WHERE CodMatrimonio = 10")},
         {F("adrina"), F("Sra. Ana Sanz")}, {F("adrino")}},
        {"matrimonio, dos padrinos en la casilla del padrino", S::Matrimonio, matrimonioDosEnUnaCasilla,
         {F("siendo padrinos D. Manuel Rey Vilar y Dña. Rosa Castro Pena:")}, {F("siendo padrino ")}, {"duplicada"}},
        {"matrimonio, dos padrinos en la casilla del padrino (duplicada)", S::Matrimonio, matrimonioDosEnUnaCasilla,
         {F("Padrinos: D. Manuel Rey Vilar y Dña. Rosa Castro Pena.")}, {F("Padrino:")},
         {"libro", "certificado", "literal", "volante", "notificación", "comunicación"}},
        // The groom baptised in a Basque church written with its town.
        {"matrimonio, esposo bautizado en una parroquia vasca", S::Matrimonio, matrimonioMadrina,
         {F("la San Antongo parrokia (Getxo)")}, {F("parroquia de San Antongo")}},
        {"matrimonio sin folio ni número", S::Matrimonio,
         {F("UPDATE Matrimonio SET Folio = NULL, Numero = '' WHERE IDMatrimonio = 10")},
         {F("folio ") + numero}, {F("folio 21")}},
    };
    // Rows with the same changes read the same layouts.
    QHash<QString, QString> impresos;
    // Each case's changes run inside a transaction rolled back at the end, so the next case starts
    // from the data of both SetUps plus the marriage inserted above.
    for (const Caso& caso : casos) {
        con.BeginTrans();
        for (const QString& cambio : caso.cambios)
            con.Execute(cambio);
        for (const Documento& d : documentos) {
            // `excepto` holds document names, so it skips all templates of that name for the case,
            // for example every "duplicada" of a sacrament.
            if (d.sacramento != caso.sacramento || caso.excepto.contains(F(d.nombre)))
                continue;
            SCOPED_TRACE(std::string(caso.nombre) + " · " + d.nombre);
            // The key joins the changes and the template. Both cases with no changes on
            // "infGP_bautismo.rpt" share the key "|infGP_bautismo.rpt", so the first lays out and
            // the second reads the stored text. The data behind a key is always the same because
            // every change set is rolled back.
            const QString clave = caso.cambios.join(u';') + u'|' + F(d.plantilla);
            if (!impresos.contains(clave)) {
                // All work tables are cleared, not just the sacrament's, because any earlier fill
                // may have left rows that a template would lay out.
                for (const char* tabla : {"Documentos_Bautismo", "Documentos_Confirmacion", "Documentos_Defuncion",
                                          "Documentos_Matrimonio", "Documentos_Matrimonio_Novios",
                                          "Documentos_Matrimonio_Novias", "Documentos_Matrimonio_Otros"})
                    informes.Execute(QStringLiteral("DELETE FROM ") + F(tabla));
                d.llenar(gestPar->Capacidad<addins::IDocumentosParroquia>());
                impresos.insert(clave, ImpresoSeguido(d.plantilla));
            }
            const QString texto = impresos.value(clave);
            // Present texts ignore case and absent ones do not. That is why absent fragments drop
            // a capital, as in "adrino": it catches "Padrino", "padrino" and "padrinos" but not
            // "Madrina".
            for (const QString& p : caso.presentes)
                EXPECT_TRUE(texto.contains(p, Qt::CaseInsensitive)) << "falta «" << p.toStdString() << "»\n"
                                                                    << texto.toStdString();
            for (const QString& a : caso.ausentes)
                EXPECT_FALSE(texto.contains(a)) << "sobra «" << a.toStdString() << "»\n" << texto.toStdString();
            // A case with no witnesses must print two witness blanks, not one blank shared by
            // both.
            if (caso.nombre == std::string("matrimonio incompleto")) { // one line for each witness
                EXPECT_EQ(texto.count(F("Testigo: ") + hecho), 2);
            }
        }
        con.RollbackTrans();
    }
}

TEST_F(DocumentosParroquiaTest, AnEntryWhoseBookIsGoneFillsNoRow)
{
    // Deletes every confirmation book, so entry 80 of book 6 points at a missing book while
    // request 81, with CodLibro 0, never had one.
    con.Execute(QStringLiteral("DELETE FROM Libro_Confirmacion"));
    qint32 id = 80;
    addins::IDocumentosParroquia& documentos = gestPar->Capacidad<addins::IDocumentosParroquia>();
    documentos.Informe(D::Partida, S::Confirmacion, id, {}, {});
    // The table is not cleared between the two calls, so the count of 1 below is the request's row
    // alone.
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM Documentos_Confirmacion")), 0);
    id = 81;
    documentos.Informe(D::Partida, S::Confirmacion, id, {}, {});
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM Documentos_Confirmacion")), 1);
}

// The documents of each sacrament are a table: one the sacrament has not
// got is a wrong call (VB error 5), and nothing is filled.
TEST_F(DocumentosParroquiaTest, ADocumentTheSacramentHasNotGotIsAWrongCall)
{
    // Each pair names a document its sacrament does not offer. An Informe that returns without
    // throwing is reported as a failure naming both enums as numbers.
    const std::pair<D, S> ajenos[] = {{D::Volante, S::Confirmacion}, {D::Volante, S::Defuncion},
                                      {D::Notificacion, S::Bautismo}, {D::SolicitudDatos, S::Confirmacion},
                                      {D::ComunicacionMatrimonio, S::Bautismo},
                                      {D::ExhortoAmonestaciones, S::Defuncion}};
    addins::IDocumentosParroquia& documentos = gestPar->Capacidad<addins::IDocumentosParroquia>();
    for (const auto& [documento, sacramento] : ajenos) {
        // Entry 70 is a baptism id. Reusing it for every pair shows the refusal depends on the
        // pair, not on whether the entry exists.
        qint32 id = 70;
        try {
            documentos.Informe(documento, sacramento, id, {}, {});
            ADD_FAILURE() << "document " << int(documento) << " of sacrament " << int(sacramento);
        } catch (const vb::VbError& error) {
            // Only a vb::VbError is caught. Any other exception escapes and fails the test.
            EXPECT_EQ(error.number(), vb::ErrInvalidCall);
        }
    }
    // After all the refused calls, no work table has a row, so each refusal happens before
    // anything is written.
    for (const char* tabla : {"Documentos_Bautismo", "Documentos_Confirmacion", "Documentos_Defuncion"})
        EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(tabla)), 0) << tabla;
    EXPECT_EQ(FilasMatrimonio(), 0);
}

// ---- Marriage file, format 3 ---------------------------------------------------

struct CasoPartes {
    // The boxes to mark and the three flags the blank form must hand back.
    QStringList casillas;
    bool tramita, curia, antes;
};

TEST_F(DocumentosSustitutoTest, ThePartsMarkedAreTheFlagsOfTheBlankForm)
{
    const CasoPartes casos[] = {
        {{QStringLiteral("chkTramitaParroquia")}, true, false, false},
        {{QStringLiteral("chkEnviaCuria")}, false, true, false},
        {{QStringLiteral("chkEnviaCuriaAntes")}, false, false, true},
        {{QStringLiteral("chkTramitaParroquia"), QStringLiteral("chkEnviaCuria"), QStringLiteral("chkEnviaCuriaAntes")},
         true, true, true},
    };
    for (const CasoPartes& caso : casos) {
        SCOPED_TRACE(caso.casillas.join(QLatin1Char(',')).toStdString());
        ColaDialogos dialogos;
        dialogos.Anadir(Marcar(caso.casillas));
        // Each flag starts at the opposite of its expected value, so the test sees the call
        // overwrite every flag rather than leave it as passed.
        bool tramita = !caso.tramita, curia = !caso.curia, antes = !caso.antes;
        gestPar->Capacidad<addins::IDocumentosParroquia>().InformeExpedienteFormato3Plantilla(tramita, curia, antes);
        EXPECT_EQ(tramita, caso.tramita);
        EXPECT_EQ(curia, caso.curia);
        EXPECT_EQ(antes, caso.antes);
    }
}

TEST_F(DocumentosSustitutoTest, NoPartMarkedIsRefusedAndACancelGivesAllFalse)
{
    ColaDialogos dialogos;
    // The click is refused with the dialog left open. Returning Rejected then acts as pressing
    // "Cancelar".
    dialogos.Anadir([](QDialog& d) {
        d.findChild<QPushButton*>(QStringLiteral("cmdAceptar"))->click();
        EXPECT_EQ(d.result(), int(QDialog::Rejected)); // still open
        return int(QDialog::Rejected);                  // then "Cancelar"
    });
    // The refusal's message box appears during the call, so its answer is queued beforehand.
    scriptedUi().queueAnswer(ui::vbOK);
    bool tramita = true, curia = true, antes = true;
    gestPar->Capacidad<addins::IDocumentosParroquia>().InformeExpedienteFormato3Plantilla(tramita, curia, antes);
    EXPECT_EQ(scriptedUi().lastMessage().text,
              QStringLiteral("¡Marque al menos una de las partes del expediente que quiere imprimir!"));
    // A cancel clears all three flags, though each was true on entry.
    EXPECT_FALSE(tramita || curia || antes);
}

TEST_F(DocumentosSustitutoTest, ARequestFileIsFilledOnlyWhenThePartsAreChosen)
{
    // The parts cancelled, or the parts chosen and the signer cancelled.
    for (const bool partesElegidas : {false, true}) {
        ColaDialogos dialogos;
        if (partesElegidas)
            dialogos.Anadir(Marcar({QStringLiteral("chkEnviaCuria")}));
        dialogos.Cancelar();
        bool tramita = true, curia = true, antes = true;
        gestPar->Capacidad<addins::IDocumentosParroquia>().InformeExpedienteFormato3(QStringLiteral("9"), tramita,
                                                                                     curia, antes);
        // Either way the flags end false and no marriage row is written, so the file is filled
        // only after both dialogs are accepted.
        EXPECT_FALSE(tramita || curia || antes);
        EXPECT_EQ(FilasMatrimonio(), 0);
    }
    ColaDialogos dialogos;
    dialogos.Anadir(Marcar({QStringLiteral("chkEnviaCuria")}));
    dialogos.Anadir([](QDialog& d) {
        d.findChild<QPushButton*>(QStringLiteral("cmdAceptar"))->click();
        return d.result();
    });
    // The flags passed in differ from the boxes marked. The values after the call follow the
    // dialog: only curia is true.
    bool tramita = true, curia = false, antes = true;
    gestPar->Capacidad<addins::IDocumentosParroquia>().InformeExpedienteFormato3(QStringLiteral("9"), tramita, curia,
                                                                                 antes);
    EXPECT_FALSE(tramita);
    EXPECT_TRUE(curia);
    EXPECT_FALSE(antes);
    // The rows come from request 9, passed as text: its parish 3's InstitucionNombre and the first
    // names of spouses 1.
    EXPECT_EQ(informes.Execute(QStringLiteral("SELECT InstitucionNombre FROM Documentos_Matrimonio")).value(0).toString(),
              QStringLiteral("Nuestra Señora del Carmen"));
    EXPECT_EQ(informes.Execute(QStringLiteral("SELECT Nombre FROM Documentos_Matrimonio_Novios")).value(0).toString(),
              QStringLiteral("Juan"));
    EXPECT_EQ(informes.Execute(QStringLiteral("SELECT Nombre FROM Documentos_Matrimonio_Novias")).value(0).toString(),
              QStringLiteral("Elena"));
}

// ---- Notification without book -----------------------------------------------------

void RellenarNotificacion(DialogoRegistro& d)
{
    // Fields are filled by name. The parish is chosen by its Nombre, while the row written shows
    // its InstitucionNombre. Dates are typed dd/mm/yyyy and stored as yyyymmdd.
    d.Rellenar(QStringLiteral("InstitucionSolicitud"), QStringLiteral("Parroquia del Carmen"));
    // The spaces around the name must be trimmed: the expected row holds the name alone.
    d.Rellenar(QStringLiteral("Nombre"), QStringLiteral(" Marta "));
    d.Rellenar(QStringLiteral("PrimerApellido"), QStringLiteral("Lasierra"));
    d.Rellenar(QStringLiteral("SegundoApellido"), QStringLiteral("Bueno"));
    d.Rellenar(QStringLiteral("NombrePadre"), QStringLiteral("José"));
    d.Rellenar(QStringLiteral("NombreMadre"), QStringLiteral("Rosa"));
    d.Rellenar(QStringLiteral("FechaConfirmacion"), QStringLiteral("18/05/2025"));
    d.Rellenar(QStringLiteral("Ministro"), QStringLiteral("Mons. Julián Ruiz"));
    d.Rellenar(QStringLiteral("Parroquia"), QStringLiteral("San Pedro de Sabiñánigo"));
    d.Rellenar(QStringLiteral("Libro"), QStringLiteral("12"));
    d.Rellenar(QStringLiteral("Folio"), QStringLiteral("40"));
    d.Rellenar(QStringLiteral("Numero"), QStringLiteral("118"));
    d.Rellenar(QStringLiteral("FechaBautismo"), QStringLiteral("02/03/2011"));
}

TEST_F(DocumentosSustitutoTest, TheNotificationWithoutBookIsTheRowOfWhatWasTyped)
{
    // The count is taken before printing so the last check can show that no confirmation was added
    // to the program database.
    const qint64 confirmaciones = con.Execute(QStringLiteral("SELECT COUNT(*) FROM Confirmacion")).value(0).toInt64();
    QStringList avisos;
    // Exactly one notice naming one table is expected, so the write must announce itself once.
    const auto oyente = informes.Changes().Subscribe([&avisos](const QStringList& tablas) { avisos << tablas; });
    ColaDialogos dialogos;
    dialogos.Aceptar(RellenarNotificacion);
    gestPar->Capacidad<addins::IDocumentosParroquia>().ImprimirPartidaSinLibro();
    EXPECT_EQ(avisos, QStringList{QStringLiteral("Documentos_Confirmacion")});

    db::Recordset rs = informes.Execute(QStringLiteral(
        "SELECT Orden, Libro, InstitucionNombre, Institucion_Poblacion, Institucion_Provincia, Institucion_Diocesis, "
        "Nombre, PrimerApellido, SegundoApellido, NombrePadre, NombreMadre, FechaConfirmacion, Ministro, Padrino, "
        "ParroquiaBautismo, LibroBautismo, FolioBautismo, NumeroBautismo, FechaBautismo, Firmante, CargoFirmante, "
        "FechaExpedicion FROM Documentos_Confirmacion"));
    ASSERT_FALSE(rs.isEOF());
    QStringList valores;
    for (int i = 0; i < rs.Fields().Count(); ++i)
        valores << rs.value(i).toString();
    // Province and see come from the chosen parish: the province's name through its town, and the
    // see with "Diócesis de " before it. Libro is empty, since there is no book, while the
    // baptism's own book "12" goes to LibroBautismo. Padrino is NULL and reads as empty, because
    // the dialog has no sponsor field filled. The last value is today's date in the form the
    // platform's date helper gives.
    const QStringList esperados{
        QStringLiteral("1"), QString(), QStringLiteral("Nuestra Señora del Carmen"), QStringLiteral("Jaca"),
        QStringLiteral("Huesca"), QStringLiteral("Diócesis de Jaca"), QStringLiteral("Marta"), QStringLiteral("Lasierra"),
        QStringLiteral("Bueno"), QStringLiteral("José"), QStringLiteral("Rosa"), QStringLiteral("20250518"),
        QStringLiteral("Mons. Julián Ruiz"), QString(), QStringLiteral("la parroquia de San Pedro de Sabiñánigo"),
        QStringLiteral("12"), QStringLiteral("40"), QStringLiteral("118"), QStringLiteral("20110302"),
        // No priest recorded: the archivist signs.
        QStringLiteral("D. Luis Abad"), QStringLiteral("Encargado del archivo"),
        vb::DateAFechaTexto(QDate::currentDate())};
    EXPECT_EQ(valores, esperados);
    // The notification writes exactly one row.
    rs.MoveNext();
    EXPECT_TRUE(rs.isEOF());
    // Nothing of it is kept in the parish database.
    EXPECT_EQ(con.Execute(QStringLiteral("SELECT COUNT(*) FROM Confirmacion")).value(0).toInt64(), confirmaciones);
}

TEST_F(DocumentosSustitutoTest, ACancelledNotificationWritesNothing)
{
    ColaDialogos dialogos;
    // The queue cancels the dialog the call opens; no field is filled.
    dialogos.Cancelar();
    gestPar->Capacidad<addins::IDocumentosParroquia>().ImprimirPartidaSinLibro();
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM Documentos_Confirmacion")), 0);
    // A cancel shows no message, so no answer is queued for one.
    EXPECT_TRUE(scriptedUi().messageTexts().isEmpty());
}

// What the notification needs is asked for: the dialog refuses to go on
// without the parish of baptism and with a text longer than its box takes.
TEST_F(DocumentosSustitutoTest, TheNotificationDialogRefusesWhatCannotBeSent)
{
    ColaDialogos dialogos;
    dialogos.Anadir([](QDialog& d) {
        auto& registro = dynamic_cast<DialogoRegistro&>(d);
        // The dialog is shown before it is filled and before Aceptar is called on it, as in the
        // other tests that drive DialogoRegistro directly.
        registro.show();
        RellenarNotificacion(registro);
        // With the parish of baptism emptied, Aceptar is refused and one message names the
        // "Parroquia" field.
        registro.Rellenar(QStringLiteral("Parroquia"), QString());
        EXPECT_FALSE(registro.Aceptar());
        registro.Rellenar(QStringLiteral("Parroquia"), QStringLiteral("San Pedro"));
        // Eleven characters, one more than the folio field is taken to hold here, so the second
        // refusal names "Folio".
        registro.Rellenar(QStringLiteral("Folio"), QStringLiteral("12345678901"));
        EXPECT_FALSE(registro.Aceptar());
        // Returning Rejected closes the dialog as a cancel, so nothing is written after the two
        // refusals.
        return int(QDialog::Rejected);
    });
    // Each refusal shows a message box, and each needs its own queued answer before the call.
    scriptedUi().queueAnswer(ui::vbOK);
    scriptedUi().queueAnswer(ui::vbOK);
    gestPar->Capacidad<addins::IDocumentosParroquia>().ImprimirPartidaSinLibro();
    const QStringList mensajes = scriptedUi().messageTexts();
    ASSERT_EQ(mensajes.size(), 2);
    EXPECT_TRUE(mensajes[0].contains(QStringLiteral("Parroquia"))) << mensajes[0].toStdString();
    EXPECT_TRUE(mensajes[1].contains(QStringLiteral("Folio"))) << mensajes[1].toStdString();
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM Documentos_Confirmacion")), 0);
}

TEST_F(DocumentosSustitutoTest, AParishRemovedMeanwhileIsToldAndNothingIsWritten)
{
    ColaDialogos dialogos;
    dialogos.Anadir([this](QDialog& d) {
        auto& registro = dynamic_cast<DialogoRegistro&>(d);
        registro.show();
        RellenarNotificacion(registro);
        // The parish is deleted while the dialog is open, after it was chosen, so the check must
        // happen when "Aceptar" is pressed and not only when the list was loaded.
        con.Execute(QStringLiteral("DELETE FROM Institucion WHERE IDInstitucion = 3"));
        // The dialog closes as accepted only if Aceptar succeeds. Here it must fail with a message
        // saying the parish no longer exists.
        return registro.Aceptar() ? int(QDialog::Accepted) : int(QDialog::Rejected);
    });
    scriptedUi().queueAnswer(ui::vbOK);
    gestPar->Capacidad<addins::IDocumentosParroquia>().ImprimirPartidaSinLibro();
    EXPECT_TRUE(scriptedUi().lastMessage().text.contains(QStringLiteral("ya no existe")));
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM Documentos_Confirmacion")), 0);
}

// ---- Cash receipts to print -------------------------------------------------------

// Answers the receipts dialog with the two dates, then presses "Aceptar".
ColaDialogos::Respuesta Fechas(const QString& desde, const QString& hasta, int* resultado = nullptr)
{
    // `resultado`, when given, records the result right after the click. Rejected there means the
    // dialog refused the dates and stayed open.
    return [desde, hasta, resultado](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Imprimir recibos por caja"));
        d.findChild<widgets::DialogoRegistroFecha*>(QStringLiteral("txtDesde"))->setText(desde);
        d.findChild<widgets::DialogoRegistroFecha*>(QStringLiteral("txtHasta"))->setText(hasta);
        d.findChild<QPushButton*>(QStringLiteral("cmdAceptar"))->click();
        if (resultado)
            *resultado = d.result();
        return d.result();
    };
}

// Five receipts of one donation of parish 3, with their numbers out of date order. They fall on 29
// Feb, 1 Mar, 10 Mar (paid through the bank), 15 Mar and 1 Apr 2024, which lets the range, order
// and bank tests tell them apart.
class RecibosCajaTest : public DocumentosSustitutoTest {
protected:
    void SetUp() override
    {
        // Runs the base SetUp first for parish 3, which the donation names as its institution.
        DocumentosSustitutoTest::SetUp();
        for (const char* s :
             {"INSERT INTO Padron (IDPadron, Nombre, PrimerApellido) VALUES (1, 'Zoe', 'Abad')",
              "INSERT INTO Donativo (IDDonativo, CodPersonaDonativo, CodInstitucion, Descripcion) "
              "VALUES (1, 1, 3, 'Obras del templo')",
              "INSERT INTO Recibo (IDRecibo, CodDonativo, NumeroRecibo, Fecha, PagoBanco) "
              "VALUES (100, 1, '202400000002', '20240315', False)",
              "INSERT INTO Recibo (IDRecibo, CodDonativo, NumeroRecibo, Fecha, PagoBanco) "
              "VALUES (101, 1, '202400000001', '20240301', False)",
              "INSERT INTO Recibo (IDRecibo, CodDonativo, NumeroRecibo, Fecha, PagoBanco) "
              "VALUES (102, 1, '202400000003', '20240310', True)",
              "INSERT INTO Recibo (IDRecibo, CodDonativo, NumeroRecibo, Fecha, PagoBanco) "
              "VALUES (103, 1, '202400000004', '20240401', False)",
              "INSERT INTO Recibo (IDRecibo, CodDonativo, NumeroRecibo, Fecha, PagoBanco) "
              "VALUES (104, 1, '202400000000', '20240229', False)"})
            con.Execute(QString::fromUtf8(s));
    }
};

TEST_F(RecibosCajaTest, TheCashReceiptsOfTheDaysChosenInDateOrder)
{
    ColaDialogos dialogos;
    // Single-digit day and month are accepted, as in "1/4/2024".
    dialogos.Anadir(Fechas(QStringLiteral("01/03/2024"), QStringLiteral("1/4/2024")));
    // An argument of 0 selects no receipt, so only dates are asked. Both ends are inclusive: 101
    // (1 Mar), 100 (15 Mar) and 103 (1 Apr) print in date order. 104 (29 Feb) is before the range
    // and 102 is paid through the bank.
    EXPECT_EQ(vodidazaz->Capacidad<addins::IDocumentosDonativos>().ImprimirRecibosCaja(0),
              (addins::ColeccionRecibos{101, 100, 103}));
    EXPECT_TRUE(scriptedUi().messageTexts().isEmpty());
}

// The cash receipt selected in the list (double click or "Imprimir") is
// proposed, named, and printed alone as proposed; "these dates" proposes
// its own day, not today's. A receipt of the bank, or none, proposes only
// dates; one deleted meanwhile is refused and the dialog stays open.
TEST_F(RecibosCajaTest, TheReceiptSelectedIsTheOneProposedAndPrinted)
{
    auto& documentos = vodidazaz->Capacidad<addins::IDocumentosDonativos>();
    // `opcion` names a radio button to check, or none to keep the dialog's default. `vistos`
    // records the single-receipt option's label and the proposed "Desde" date.
    const auto responder = [](const char* opcion, QStringList* vistos = nullptr) {
        return [opcion, vistos](QDialog& d) {
            auto* solo = d.findChild<QRadioButton*>(QStringLiteral("optRecibo"));
            if (vistos) {
                *vistos << (solo ? solo->text() : QString())
                        << d.findChild<widgets::DialogoRegistroFecha*>(QStringLiteral("txtDesde"))->text();
            }
            if (opcion)
                d.findChild<QRadioButton*>(QString::fromLatin1(opcion))->setChecked(true);
            d.findChild<QPushButton*>(QStringLiteral("cmdAceptar"))->click();
            return d.result();
        };
    };
    {
        ColaDialogos dialogos;
        QStringList vistos;
        dialogos.Anadir(responder(nullptr, &vistos));
        // Keeping the default prints the selected receipt alone. The label names that receipt, its
        // date and its donor, and "Desde" is the receipt's own day, 01/03/2024.
        EXPECT_EQ(documentos.ImprimirRecibosCaja(101), addins::ColeccionRecibos{101});
        EXPECT_EQ(vistos, (QStringList{QStringLiteral("&Sólo el recibo 2024/000001 del 01/03/2024, de Zoe Abad"),
                                       QStringLiteral("01/03/2024")}));
    }
    {
        ColaDialogos dialogos;
        dialogos.Anadir(responder("optFechas"));
        // Choosing dates keeps the proposed range. The result holds only receipt 100, so that
        // range contains no other cash receipt than those of 15 Mar.
        EXPECT_EQ(documentos.ImprimirRecibosCaja(100), addins::ColeccionRecibos{100});
    }
    {
        ColaDialogos dialogos;
        dialogos.Anadir(Fechas(QStringLiteral("01/03/2024"), QStringLiteral("15/03/2024")));
        // A bank receipt proposes only dates. With 1 to 15 March typed, receipts 101 and 100
        // print, while 102 itself is left out as paid through the bank.
        EXPECT_EQ(documentos.ImprimirRecibosCaja(102), (addins::ColeccionRecibos{101, 100}));
    }
    {
        ColaDialogos dialogos;
        int resultado = -1;
        dialogos.Anadir([this, &resultado](QDialog& d) {
            // The receipt is deleted while the dialog is open, so it is found missing only when
            // "Aceptar" is pressed.
            con.Execute(QStringLiteral("DELETE FROM Recibo WHERE IDRecibo = 103"));
            d.findChild<QPushButton*>(QStringLiteral("cmdAceptar"))->click();
            resultado = d.result();
            return d.result();
        });
        scriptedUi().queueAnswer(ui::vbOK);
        // The refusal shows one message, answered by the vbOK queued above. The dialog stays open,
        // then the answer returns Rejected, so nothing prints.
        EXPECT_TRUE(documentos.ImprimirRecibosCaja(103).isEmpty());
        EXPECT_EQ(resultado, int(QDialog::Rejected));
        EXPECT_EQ(scriptedUi().lastMessage().text, QStringLiteral("¡El recibo ya no existe: otro puesto lo ha eliminado!"));
    }
}

TEST_F(RecibosCajaTest, DatesThatCannotChooseReceiptsAreRefusedAndACancelChoosesNone)
{
    struct Caso {
        const char* desde;
        const char* hasta;
        const char* mensaje;
    };
    // Each case is refused with its own message: a day that does not exist, text that is not a
    // date, an end before the start, and a range holding only a bank receipt.
    const Caso casos[] = {
        {"31/02/2024", "01/04/2024", "¡«Desde» no es una fecha válida! Escríbala como dd/mm/aaaa."},
        {"01/03/2024", "marzo", "¡«Hasta» no es una fecha válida! Escríbala como dd/mm/aaaa."},
        {"02/03/2024", "01/03/2024", "¡«Hasta» es anterior a «Desde»!"},
        // The only receipt of that day is paid through the bank.
        {"10/03/2024", "10/03/2024", "¡No hay recibos por caja entre esas fechas!"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.mensaje);
        ColaDialogos dialogos;
        int resultado = -1;
        dialogos.Anadir(Fechas(QString::fromUtf8(caso.desde), QString::fromUtf8(caso.hasta), &resultado));
        scriptedUi().queueAnswer(ui::vbOK);
        // Each refusal leaves the dialog open. Returning its Rejected result then closes it as a
        // cancel, so the call returns no receipts.
        EXPECT_TRUE(vodidazaz->Capacidad<addins::IDocumentosDonativos>().ImprimirRecibosCaja(0).isEmpty());
        EXPECT_EQ(resultado, int(QDialog::Rejected)); // still open when the message was shown
        EXPECT_EQ(scriptedUi().lastMessage().text, QString::fromUtf8(caso.mensaje));
    }
    ColaDialogos dialogos;
    // A plain cancel chooses no receipts and needs no queued message answer.
    dialogos.Cancelar();
    EXPECT_TRUE(vodidazaz->Capacidad<addins::IDocumentosDonativos>().ImprimirRecibosCaja(0).isEmpty());
}

} // namespace
} // namespace addinstest
