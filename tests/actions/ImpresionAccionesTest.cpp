// The print commands as the window's record commands reach them: through
// the window's actions (`IAccionesRegistro`, which the action class
// implements) to its Imprimir* methods, which hand the main window's report
// control, its enabled state and the program's add-in to the printing. One table:
// each command reaches its add-in member with the row's key, and prints
// its template and title with the margins of its settings pair.

#include "AccionesFixture.h"

#include "addin_doubles/RegistroMock.h"
#include "core/AjustesUsuario.h"
#include "platform/pvapi/cCRegistry.h"
#include "platform/report/DobleControlInforme.h"
#include "printing/ExpedientesMatrimonio.h"

#include <functional>
#include <memory>

namespace {

using ::testing::_;
using ::testing::DoAll;
using ::testing::Eq;
using ::testing::Return;
using ::testing::SetArgReferee;
using ::testing::StrictMock;

// The window as the actions see it, with a report control that records.
class VentanaImpresion : public VentanaAccionesFalsa {
public:
    // Every report this window's actions print goes to the recorder, which the checks below read
    // back. It is returned by reference, so it lives as long as the window.
    PVAPI::IControlInforme& crptInformes() override { return grabador; }
    dobles::DobleControlInforme grabador;
};

// Margins in twips of the two settings pairs the test stores: books and
// entries ("10" and "15" mm), every other document ("5" and "7,5" mm).
enum class Margenes { LibroPartida, Predeterminados };

class ImpresionAccionesTest : public AccionesTest {
public:
    // Stores the margin settings and the rows that the keys in the table point at. The expected
    // margins in the table test depend on these exact strings.
    ImpresionAccionesTest()
    {
        // Settings are stored for this program's title, user and language. The four values fill
        // the documents section: books and entries take the first pair, every other document takes
        // the "PREDET" pair.
        const AjustesUsuario ajustes{App::Title(), app.gobjInfoConfig->Usuario, app.gobjInfoConfig->idioma};
        const QString seccion = ajustes.Seccion(PVAPI::cCRegistry::DOCUMENTOS());
        ajustes.Guardar(seccion, PVAPI::cCRegistry::DOCUMENTOS_MARGENSUPERIOR(), QStringLiteral("10"));
        ajustes.Guardar(seccion, PVAPI::cCRegistry::DOCUMENTOS_MARGENIZQUIERDO(), QStringLiteral("15"));
        ajustes.Guardar(seccion, PVAPI::cCRegistry::DOCUMENTOS_PREDET_MARGEN_SUP(), QStringLiteral("5"));
        ajustes.Guardar(seccion, PVAPI::cCRegistry::DOCUMENTOS_PREDET_MARGEN_IZQ(), QStringLiteral("7,5"));
        // Book 5 of institution 3 and entry 57 in that book are the keys the table passes. Receipt
        // 100, numbered "R-0100", is the one the donations add-in returns in the receipt tests.
        for (const char* s :
             {"INSERT INTO Libro_Bautismo (IDLibroBautismo, CodInstitucion, Nombre, Nuevo) VALUES (5, 3, 'Quinto', True)",
              "INSERT INTO Bautismo (IDBautismo, CodLibro, Folio, Numero) VALUES (57, 5, 2, '9')",
              "INSERT INTO Institucion (IDInstitucion, Nombre, InstitucionTipo, InstitucionNombre, CIF) "
              "VALUES (3, 'San Juan', 'Parroquia', 'San Juan', 'R5000001A')",
              "INSERT INTO Padron (IDPadron, Nombre, PrimerApellido) VALUES (1, 'Zoe', 'Abad')",
              "INSERT INTO Donativo (IDDonativo, CodPersonaDonativo, CodInstitucion, Descripcion) "
              "VALUES (1, 1, 3, 'Obras del templo')",
              "INSERT INTO Recibo (IDRecibo, CodDonativo, NumeroRecibo, Fecha, Importe, ImporteEur, PagoBanco) "
              "VALUES (100, 1, 'R-0100', '20240315', 4243, 25.5, False)"})
            app.den.conLocal.Execute(QString::fromUtf8(s));
    }

    // What an add-in member does for the guards: one row in a work table.
    std::function<void()> Escribir(const char* tabla, const char* columnas = "Orden", const char* valores = "1")
    {
        // Captures only string literals and `this`, so the returned action stays valid for the
        // whole test. It writes one row into the reports connection, the way an add-in member
        // fills a work table; the test later requires the print to leave these tables empty.
        return [this, tabla, columnas, valores] {
            app.den.conInformes.Execute(
                QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                    .arg(QString::fromLatin1(tabla), QString::fromLatin1(columnas), QString::fromUtf8(valores)));
        };
    }

    // Sums the row counts of the eight work tables. A result of 0 after a print means every table
    // the add-in filled was emptied again.
    int FilasDocumentos()
    {
        int total = 0;
        for (const char* t : {"Documentos_Bautismo", "Documentos_Confirmacion", "Documentos_Matrimonio",
                              "Documentos_Matrimonio_Novios", "Documentos_Matrimonio_Novias",
                              "Documentos_Matrimonio_Otros", "Documentos_Defuncion", "Recibos"})
            total += int(app.den.conInformes.Execute(QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(t))
                             .value(0)
                             .toInt64());
        return total;
    }

    // The window is declared before the actions, which take its address. Members are built in
    // declaration order, so this order is required.
    VentanaImpresion ventanaImpresion;
    cIActionMenus accionesImpresion{app, &ventanaImpresion};
    // Tests call the commands only through this interface, as the window's record commands do.
    IAccionesRegistro& menus = accionesImpresion;
};

// An add-in object the print makes of its own by class name (the signer,
// the exhortation, the notification without book), held while it runs.
using ObjetoPropio = std::shared_ptr<void>;

// Builds a strict double of the GestPar add-in and lets `preparar` set its expectations. Any call
// not expected fails the test. It is returned as `shared_ptr<void>`, so the table can hold any
// such object without naming its type.
template <class Preparar>
ObjetoPropio GestParPropio(Preparar preparar)
{
    return std::make_shared<dobles::RegistroMock<dobles::DobleGestPar<::testing::StrictMock>>>(
        [preparar](auto& m) { preparar(m); });
}

// One row of the table: a test-name suffix, the command to issue, the expectations to set, and
// what the single recorded print must show.
struct CasoImpresion {
    const char* nombre;
    std::function<void(IAccionesRegistro&)> llamar;
    std::function<ObjetoPropio(ImpresionAccionesTest&)> esperar;
    const char* plantilla;
    const char* titulo;
    Margenes margenes;
    // The window is disabled while the add-in fills the tables.
    bool deshabilita;
};

// Converts the Latin-1 description into a QString and sends it with the document kind and key to
// the generic print command.
void Imprimir(IAccionesRegistro& a, DocumentoRegistro documento, qint32 id, const char* descripcion)
{
    QString d = QString::fromLatin1(descripcion);
    a.Imprimir(documento, id, d);
}

// Book commands pass book key 5 and entry commands pass key 57. The sacrament each add-in call
// must receive matches the word in the description, for example "PartidasConfirmacion" gives
// Confirmacion. Every expectation uses WillOnce, so a second call to the same member fails the
// case.
const CasoImpresion kCasos[] = {
    {"Libro", [](IAccionesRegistro& a) { Imprimir(a, DocumentoRegistro::Libro, 5, "LibrosBautismo"); },
     [](ImpresionAccionesTest& t) {
         // The default object is an empty pointer, because the print needs no object of its own
         // here.
         EXPECT_CALL(*t.gestPar, Informe(addins::DocumentoParroquia::Libro, addins::Sacramento::Bautismo, Eq(5), _, _))
             .WillOnce(t.Escribir("Documentos_Bautismo"));
         return ObjetoPropio();
     },
     "infGP_bautismo.rpt", "Libro de bautismo", Margenes::LibroPartida, true},
    {"IndiceLibro", [](IAccionesRegistro& a) { Imprimir(a, DocumentoRegistro::IndiceLibro, 5, "LibrosMatrimonio"); },
     [](ImpresionAccionesTest& t) {
         EXPECT_CALL(*t.gestPar,
                     Informe(addins::DocumentoParroquia::IndiceLibro, addins::Sacramento::Matrimonio, Eq(5), _, _))
             .WillOnce(t.Escribir("Documentos_Matrimonio"));
         return ObjetoPropio();
     },
     "infGP_IndiceLibroMatrimonio.rpt", "Índice del libro de matrimonio", Margenes::Predeterminados, true},
    {"Partida", [](IAccionesRegistro& a) { Imprimir(a, DocumentoRegistro::Partida, 57, "PartidasBautismo"); },
     [](ImpresionAccionesTest& t) {
         EXPECT_CALL(*t.gestPar,
                     Informe(addins::DocumentoParroquia::Partida, addins::Sacramento::Bautismo, Eq(57), _, _))
             .WillOnce(t.Escribir("Documentos_Bautismo"));
         return ObjetoPropio();
     },
     "infGP_Bautismo.rpt", "Partida de bautismo", Margenes::LibroPartida, true},
    {"Certificado", [](IAccionesRegistro& a) { Imprimir(a, DocumentoRegistro::Certificado, 57, "PartidasBautismo"); },
     [](ImpresionAccionesTest& t) {
         // The signer's name and role reach `Informe` only through the print's own object. Its
         // `selecencargado` returns "D. Tomás" and sets its third argument to "Párroco", and the
         // expectation on gestPar requires both to be passed on.
         EXPECT_CALL(*t.gestPar, Informe(addins::DocumentoParroquia::Certificado, addins::Sacramento::Bautismo, Eq(57),
                                         Eq(QStringLiteral("D. Tomás")), Eq(QStringLiteral("Párroco"))))
             .WillOnce(t.Escribir("Documentos_Bautismo"));
         return GestParPropio([](auto& m) {
             EXPECT_CALL(m, selecencargado(Eq(addins::Sacramento::Bautismo), Eq(57), _))
                 .WillOnce(DoAll(SetArgReferee<2>(QStringLiteral("Párroco")), Return(QStringLiteral("D. Tomás"))));
         });
     },
     "infGP_Certificadobautismo.rpt", "Certificado de partida de bautismo", Margenes::Predeterminados, true},
    {"CertificadoLiteral",
     [](IAccionesRegistro& a) { Imprimir(a, DocumentoRegistro::CertificadoLiteral, 57, "PartidasMatrimonio"); },
     [](ImpresionAccionesTest& t) {
         EXPECT_CALL(*t.gestPar, Informe(addins::DocumentoParroquia::CertificadoLiteral, addins::Sacramento::Matrimonio,
                                         Eq(57), _, _))
             .WillOnce(t.Escribir("Documentos_Matrimonio"));
         return ObjetoPropio();
     },
     "infGP_CertificadoLiteralMatrimonio.rpt", "Certificado literal de partida de matrimonio",
     Margenes::Predeterminados, true},
    {"Volante", [](IAccionesRegistro& a) { Imprimir(a, DocumentoRegistro::Volante, 57, "PartidasMatrimonio"); },
     [](ImpresionAccionesTest& t) {
         EXPECT_CALL(*t.gestPar,
                     Informe(addins::DocumentoParroquia::Volante, addins::Sacramento::Matrimonio, Eq(57), _, _))
             .WillOnce(t.Escribir("Documentos_Matrimonio"));
         return ObjetoPropio();
     },
     "infGP_VolanteMatr.rpt", "Volante de matrimonio", Margenes::Predeterminados, true},
    {"Notificacion",
     [](IAccionesRegistro& a) { Imprimir(a, DocumentoRegistro::Notificacion, 57, "PartidasConfirmacion"); },
     [](ImpresionAccionesTest& t) {
         EXPECT_CALL(*t.gestPar,
                     Informe(addins::DocumentoParroquia::Notificacion, addins::Sacramento::Confirmacion, Eq(57), _, _))
             .WillOnce(t.Escribir("Documentos_Confirmacion"));
         return ObjetoPropio();
     },
     "infGP_NotificacionConfirmacion.rpt", "Notificación de confirmación", Margenes::Predeterminados, true},
    {"SolicitudDatos",
     [](IAccionesRegistro& a) { Imprimir(a, DocumentoRegistro::SolicitudDatos, 57, "SolicitudesBautismo"); },
     [](ImpresionAccionesTest& t) {
         EXPECT_CALL(*t.gestPar,
                     Informe(addins::DocumentoParroquia::SolicitudDatos, addins::Sacramento::Bautismo, Eq(57), _, _))
             .WillOnce(t.Escribir("Documentos_Bautismo"));
         return ObjetoPropio();
     },
     "infGP_SolicitudBautismoDatos.rpt", "Solicitud de partida de bautismo", Margenes::Predeterminados, true},
    {"ComunicacionMatrimonio",
     [](IAccionesRegistro& a) { Imprimir(a, DocumentoRegistro::ComunicacionMatrimonio, 57, "PartidasMatrimonio"); },
     [](ImpresionAccionesTest& t) {
         EXPECT_CALL(*t.gestPar, Informe(addins::DocumentoParroquia::ComunicacionMatrimonio,
                                         addins::Sacramento::Matrimonio, Eq(57), _, _))
             .WillOnce(t.Escribir("Documentos_Matrimonio"));
         return ObjetoPropio();
     },
     "infGP_ComunicacionMatr.rpt", "Comunicación de matrimonio a la parroquia de bautismo", Margenes::Predeterminados,
     true},
    {"ExhortoAmonestaciones",
     [](IAccionesRegistro& a) { Imprimir(a, DocumentoRegistro::ExhortoAmonestaciones, 57, "SolicitudesMatrimonio"); },
     [](ImpresionAccionesTest& t) {
         // The report row is built here so the lambda below can copy it. This case expects
         // `Informe` on the print's own object, not on `t.gestPar`. The row also carries " --- "
         // in ParroquiaResidenciaNovio.
         const std::function<void()> escribir =
             t.Escribir("Documentos_Matrimonio", "Orden, ParroquiaResidenciaNovio", "1, ' --- '");
         return GestParPropio([escribir](auto& m) {
             EXPECT_CALL(m, Informe(addins::DocumentoParroquia::ExhortoAmonestaciones, addins::Sacramento::Matrimonio,
                                    Eq(57), _, _))
                 .WillOnce(escribir);
         });
     },
     "infGP_ExhortoAmonestacionesMatrimonio.rpt", "Exhorto de amonestaciones", Margenes::Predeterminados, true},
    {"PartidaSinLibro", [](IAccionesRegistro& a) { a.ImprimirPartidaSinLibro(); },
     [](ImpresionAccionesTest& t) {
         // A print without a book reaches only the print's own object. Unlike the entry prints,
         // the window is not disabled for it.
         const std::function<void()> escribir =
             t.Escribir("Documentos_Confirmacion", "Orden, InstitucionNombre", "1, 'San Juan'");
         return GestParPropio([escribir](auto& m) {
             EXPECT_CALL(m, ImprimirPartidaSinLibro).WillOnce(escribir);
         });
     },
     "infGP_NotificacionConfirmacion.rpt", "Notificación de confirmación", Margenes::Predeterminados, false},
    {"RecibosCaja", [](IAccionesRegistro& a) { a.ImprimirRecibosCaja(0); },
     [](ImpresionAccionesTest& t) {
         // The add-in chooses receipt 100, the one the constructor inserted. No work-table row is
         // written here, yet the tables must still be empty afterwards.
         EXPECT_CALL(*t.vodidazaz, ImprimirRecibosCaja).WillOnce(Return(addins::ColeccionRecibos{100}));
         return ObjetoPropio();
     },
     "infDO_Recibo.rpt", "Recibos por caja", Margenes::Predeterminados, false},
    {"ExpedienteFormato3",
     [](IAccionesRegistro& a) { a.ImprimirExpediente(ExpedienteMatrimonio::Formato3, QStringLiteral("57")); },
     [](ImpresionAccionesTest& t) {
         // Before the row is written, the third argument is set to true. Exactly one print must
         // then be recorded with the Formato3 template.
         EXPECT_CALL(*t.gestPar, InformeExpedienteFormato3(Eq(QStringLiteral("57")), _, _, _))
             .WillOnce(DoAll(SetArgReferee<2>(true), t.Escribir("Documentos_Matrimonio")));
         return ObjetoPropio();
     },
     "infGP_ExpedienteMatrimonioFormato3.rpt", "Expediente matrimonial (formato 3)", Margenes::Predeterminados, false},
    {"ResumenMatrimonio2",
     [](IAccionesRegistro& a) { a.ImprimirExpediente(ExpedienteMatrimonio::Resumen2, QStringLiteral("57")); },
     [](ImpresionAccionesTest& t) {
         EXPECT_CALL(*t.gestPar, InformeResumenMatrimonio2(Eq(QStringLiteral("57"))))
             .WillOnce(t.Escribir("Documentos_Matrimonio"));
         return ObjetoPropio();
     },
     "infGP_allegato_V_2.rpt", "Resumen matrimonial (Allegato V) página 2", Margenes::Predeterminados, false},
};

// Combines the fixture's database, settings and window with the table rows as parameters.
class ImpresionAccionesTablaTest : public ImpresionAccionesTest,
                                   public ::testing::WithParamInterface<CasoImpresion> {};

TEST_P(ImpresionAccionesTablaTest, ReachesItsPrintWithTheKeyAndTheMarginsOfItsSettings)
{
    const CasoImpresion& caso = GetParam();
    {
        // The inner block destroys the print's own object right after the command runs. Being a
        // mock, it checks its expectations at that point, before the recorded print is examined.
        const ObjetoPropio propio = caso.esperar(*this);
        caso.llamar(menus);
    }
    const QList<dobles::ImpresionGrabada>& impresiones = ventanaImpresion.grabador.impresiones();
    // Exactly one print: none would mean the command stopped early, and two would mean a repeated
    // print.
    ASSERT_EQ(impresiones.size(), 1);
    const dobles::ImpresionGrabada& p = impresiones[0];
    // Only the file name is fixed, because the template directory comes from the program. On
    // failure the actual path is shown.
    EXPECT_TRUE(p.plantilla.endsWith(QLatin1Char('/') + QString::fromUtf8(caso.plantilla))) << p.plantilla.toStdString();
    EXPECT_EQ(p.titulo, QString::fromUtf8(caso.titulo));
    // These are the twips the print must derive from the stored millimetre strings. Changing a
    // stored setting means changing these numbers too.
    if (caso.margenes == Margenes::LibroPartida) {
        EXPECT_EQ(p.margenSuperior, 567);
        EXPECT_EQ(p.margenIzquierdo, 850);
    } else {
        EXPECT_EQ(p.margenSuperior, 284);
        EXPECT_EQ(p.margenIzquierdo, 425);
    }
    EXPECT_EQ(ventanaImpresion.llamadas.contains(QStringLiteral("Habilitar(False)")), caso.deshabilita);
    EXPECT_TRUE(ventanaImpresion.habilitada);
    // The print has to clear what the add-in wrote, even though the add-in's rows were filled.
    EXPECT_EQ(FilasDocumentos(), 0);
    // Any message at all fails the case, and the text of every message is printed on failure.
    EXPECT_TRUE(pantalla().messageTexts().isEmpty()) << pantalla().messageTexts().join(QLatin1Char('\n')).toStdString();
}

// Each instantiation is named after its row's `nombre`, which therefore has to be unique and a
// valid test-name suffix.
INSTANTIATE_TEST_SUITE_P(Comandos, ImpresionAccionesTablaTest, ::testing::ValuesIn(kCasos),
                         [](const auto& info) { return std::string(info.param.nombre); });

// The receipts the donations add-in chooses are the ones printed; none
// chosen prints nothing and says nothing.
TEST_F(ImpresionAccionesTest, CashReceiptsPrintTheOnesTheAddInChose)
{
    EXPECT_CALL(*vodidazaz, ImprimirRecibosCaja).WillOnce(Return(addins::ColeccionRecibos{100}));
    // The receipt table is read back from the recorded print. Row 0's NumeroRecibo must be
    // "R-0100", the receipt with key 100.
    menus.ImprimirRecibosCaja(0);
    ASSERT_EQ(ventanaImpresion.grabador.impresiones().size(), 1);
    EXPECT_EQ(ventanaImpresion.grabador.ultima().texto(QStringLiteral("Recibos"), 0, QStringLiteral("NumeroRecibo")),
              QStringLiteral("R-0100"));

    // An empty collection from the add-in must add no print. The count stays at 1, the print from
    // the first call.
    EXPECT_CALL(*vodidazaz, ImprimirRecibosCaja).WillOnce(Return(addins::ColeccionRecibos{}));
    menus.ImprimirRecibosCaja(0);
    EXPECT_EQ(ventanaImpresion.grabador.impresiones().size(), 1);
    EXPECT_TRUE(pantalla().messageTexts().isEmpty());
}

// The three marriage-file prints whose template follows the edition get the
// program's edition and their own document kind.
TEST_F(ImpresionAccionesTest, MarriageFilesOfTheEditionGetTheRequestKey)
{
    // The edition decides which template and title each marriage file gets, so the expectations
    // come from `expedientes::Elegir` rather than fixed names.
    const QString aplicacion = app.gobjConstante().Aplicacion();
    const struct {
        ExpedienteMatrimonio expediente;
        expedientes::Documento documento;
    } casos[] = {{ExpedienteMatrimonio::Formato1, expedientes::Documento::Formato1},
                 {ExpedienteMatrimonio::Formato2, expedientes::Documento::Formato2},
                 {ExpedienteMatrimonio::Resumen, expedientes::Documento::Resumen1}};
    // This build's edition asks for no extra data for these three.
    for (const auto& caso : casos)
        ASSERT_TRUE(expedientes::Elegir(caso.documento, aplicacion).datos.isEmpty()) << aplicacion.toStdString();
    // Each add-in member is expected once with key "57". The order between the three is not
    // enforced.
    EXPECT_CALL(*gestPar, InformeExpedienteFormato1(Eq(QStringLiteral("57"))))
        .WillOnce(Escribir("Documentos_Matrimonio"));
    EXPECT_CALL(*gestPar, InformeExpedienteFormato2(Eq(QStringLiteral("57"))))
        .WillOnce(Escribir("Documentos_Matrimonio"));
    EXPECT_CALL(*gestPar, InformeResumenMatrimonio(Eq(QStringLiteral("57"))))
        .WillOnce(Escribir("Documentos_Matrimonio"));
    // The choice is computed before printing, and each iteration checks the latest recorded print
    // against it.
    for (const auto& caso : casos) {
        const expedientes::Eleccion e = expedientes::Elegir(caso.documento, aplicacion);
        menus.ImprimirExpediente(caso.expediente, QStringLiteral("57"));
        const QString plantilla = e.plantilla.mid(1); // without its leading "\\"
        // The recorded path uses '/' separators, so the template is matched after a '/'.
        EXPECT_TRUE(ventanaImpresion.grabador.ultima().plantilla.endsWith(QLatin1Char('/') + plantilla));
        EXPECT_EQ(ventanaImpresion.grabador.ultima().titulo, e.titulo);
    }
    // Three menu commands give exactly three prints, and the shared work table is empty again at
    // the end.
    EXPECT_EQ(ventanaImpresion.grabador.impresiones().size(), 3);
    EXPECT_EQ(FilasDocumentos(), 0);
}

// An empty row key prints nothing: the add-in is not even asked.
TEST_F(ImpresionAccionesTest, AMarriageFileWithoutAKeyDoesNothing)
{
    // A null QString key stops the command before the add-in is asked, since no expectation is set
    // here.
    menus.ImprimirExpediente(ExpedienteMatrimonio::Formato3, QString());
    EXPECT_TRUE(ventanaImpresion.grabador.impresiones().isEmpty());
    // No "Habilitar" or other window call is recorded either, so the window is never disabled for
    // an empty key.
    EXPECT_TRUE(ventanaImpresion.llamadas.isEmpty());
}

} // namespace
