/*
 * Tests ImpresionesPartidas: prints of sacrament books, book indexes, entries, certificates,
 * slips, notifications, data requests and marriage communications. Each print is given an id and
 * the kind of tree node it came from. It asks the mocked add-in to fill work tables in the reports
 * database and prints through the recording control from a database of its own. Afterwards it
 * empties the tables and enables the main window again. The tests check the template and title
 * chosen, the margins read or stored, the window state, and what happens on a wrong node kind, an
 * add-in or engine failure, or a print already running.
 */
#include "FixtureImpresion.h"

#include "addin_doubles/RegistroMock.h"
#include "platform/addins/ClaseLibros.h"
#include "platform/pvapi/cCPassword.h"
#include "platform/pvapi/cCRegistry.h"
#include "platform/vb/VbError.h"
#include "printing/ImpresionesPartidas.h"
#include "printing/PrepararPagina.h"
#include "printing/SecuenciaDocumento.h"

using ::testing::_;
using ::testing::DoAll;
using ::testing::Eq;
using ::testing::Invoke;
using ::testing::NiceMock;
using ::testing::Return;
using ::testing::SetArgReferee;
using PVAPI::cCRegistry;

namespace {

// The expected message for an engine failure with number 20502 and description "No existe": a
// fixed text, then the number and the description.
const QString kErrorMotor =
    QStringLiteral("Se ha producido un error al generar el informe.\n\nError: 20502\nDescripción: No existe");

class ImpresionesPartidasTest : public FixtureImpresion {
protected:
    // Every sacrament gets books 57 and 58, told apart by the Nuevo flag. Entry 7 of each
    // sacrament sits in one of them: baptism and marriage in 58, confirmation and death in 57.
    // This lets the tests see templates that depend on the entry's book.
    void SetUp() override
    {
        FixtureImpresion::SetUp();
        for (const char* libro : {"Bautismo", "Confirmacion", "Matrimonio", "Defuncion"}) {
            const QString l = QString::fromLatin1(libro);
            // Book 57 is new, book 58 came from the older program.
            Local({QStringLiteral("INSERT INTO Libro_%1 (IDLibro%1, Nombre, Nuevo) VALUES (57, 'Primero', True)").arg(l),
                   QStringLiteral("INSERT INTO Libro_%1 (IDLibro%1, Nombre, Nuevo) VALUES (58, 'Antiguo', False)").arg(l)});
        }
        Local({QStringLiteral("INSERT INTO Bautismo (IDBautismo, CodLibro) VALUES (7, 58)"),
               QStringLiteral("INSERT INTO Confirmacion (IDConfirmacion, CodLibro) VALUES (7, 57)"),
               QStringLiteral("INSERT INTO Matrimonio (IDMatrimonio, CodLibro) VALUES (7, 58)"),
               QStringLiteral("INSERT INTO Defuncion (IDDifunto, CodLibro) VALUES (7, 57)")});
    }

    // The add-in's fill: `filas` rows in `tabla`, noting the call.
    auto Llenar(const QString& tabla, int filas = 2)
    {
        // The lambda copies tabla and filas, so it stays usable after Llenar returns. It takes any
        // arguments, so it fits every add-in call or can be called with none. Rows get Orden 1 to
        // filas.
        return [this, tabla, filas](auto&&...) {
            m_llenadas << tabla;
            // The window state while the add-in works, compared later with the state at print
            // time.
            m_habilitadaAlLlenar << m_habilitada;
            for (int i = 0; i < filas; ++i)
                Informes({QStringLiteral("INSERT INTO %1 (Orden) VALUES (%2)").arg(tabla).arg(i + 1)});
            // A marriage document also gets one spouse row, one bride row and one "others" row,
            // each pointing at marriage 1.
            if (tabla == QStringLiteral("Documentos_Matrimonio")) {
                for (const char* t : {"Novios", "Novias", "Otros"})
                    Informes({QStringLiteral("INSERT INTO Documentos_Matrimonio_%1 (CodDocumentos_Matrimonio) "
                                             "VALUES (1)")
                                  .arg(QString::fromLatin1(t))});
            }
        };
    }

    // A new printer object on each call, built from the fixture's current context.
    ImpresionesPartidas Impresiones() { return ImpresionesPartidas(Contexto()); }

    QStringList m_llenadas;
    QList<bool> m_habilitadaAlLlenar;
    qint32 m_id = 57;
};

// descripcion is the node kind passed to the print. libro is the book id, whose Nuevo flag picks
// between the two template variants.
struct CasoLibro {
    const char* descripcion;
    const char* tabla;
    qint32 libro;
    const char* plantilla;
    const char* titulo;
};

TEST_F(ImpresionesPartidasTest, LibroSiembraMargenesEligePlantillaYVaciaSusTablas)
{
    // Book prints of all four sacraments get a default fill of two rows each.
    ON_CALL(m_gestPar, Informe(addins::DocumentoParroquia::Libro, addins::Sacramento::Bautismo, _, _, _))
        .WillByDefault(Invoke(Llenar(QStringLiteral("Documentos_Bautismo"))));
    ON_CALL(m_gestPar, Informe(addins::DocumentoParroquia::Libro, addins::Sacramento::Confirmacion, _, _, _))
        .WillByDefault(Invoke(Llenar(QStringLiteral("Documentos_Confirmacion"))));
    ON_CALL(m_gestPar, Informe(addins::DocumentoParroquia::Libro, addins::Sacramento::Matrimonio, _, _, _))
        .WillByDefault(Invoke(Llenar(QStringLiteral("Documentos_Matrimonio"))));
    ON_CALL(m_gestPar, Informe(addins::DocumentoParroquia::Libro, addins::Sacramento::Defuncion, _, _, _))
        .WillByDefault(Invoke(Llenar(QStringLiteral("Documentos_Defuncion"))));
    const CasoLibro casos[] = {
        {"LibrosBautismo", "Documentos_Bautismo", 57, "infGP_bautismo.rpt", "Libro de bautismo"},
        {"LibrosBautismo", "Documentos_Bautismo", 58, "infGP_bautismoBr.rpt", "Libro de bautismo"},
        {"LibrosConfirmacion", "Documentos_Confirmacion", 58, "infGP_ConfirmacionBr.rpt", "Libro de confirmación"},
        {"LibrosMatrimonio", "Documentos_Matrimonio", 57, "infGP_matrimonio.rpt", "Libro de matrimonio"},
        {"LibrosDefuncion", "Documentos_Defuncion", 58, "infGP_DefuncionBr.rpt", "Libro de defunción"},
    };
    // Each case runs the whole print, clean-up included, before the next one, so the tables must
    // be empty again at the end of every pass.
    for (const CasoLibro& c : casos) {
        SCOPED_TRACE(c.descripcion);
        qint32 id = c.libro;
        Impresiones().ImprimirLibro(id, QString::fromLatin1(c.descripcion));
        const dobles::ImpresionGrabada& p = m_control.ultima();
        // Book 57 is new and gets the plain template; book 58 gets the "Br" variant.
        EXPECT_EQ(p.plantilla, m_carpeta->path() + QLatin1Char('/') + QString::fromLatin1(c.plantilla));
        EXPECT_EQ(p.titulo, QString::fromUtf8(c.titulo));
        // The print's own database, never the folder's shared one.
        EXPECT_TRUE(p.datos.endsWith(QStringLiteral("/Informes.mdb")));
        EXPECT_NE(p.datos, m_carpeta->file(QStringLiteral("Informes.mdb")));
        // The engine gets the reports password after a newline.
        EXPECT_EQ(p.clave, QLatin1Char('\n') + PVAPI::cCPassword::PASSWORD_INFORMES());
        EXPECT_EQ(p.ajuste24, 0);
        EXPECT_EQ(p.ajuste67, 2);
        // No stored margins: 20 and 25 mm are stored and printed.
        EXPECT_EQ(p.margenSuperior, 1134);
        EXPECT_EQ(p.margenIzquierdo, 1418);
        // The recorded print kept the two rows the add-in wrote, while the shared count below is
        // already back to 0.
        EXPECT_EQ(p.filas(QString::fromLatin1(c.tabla)).size(), 2);
        EXPECT_EQ(FilasDocumentos(), 0);
    }
    // Index 3 is the marriage book, the fourth case in the table.
    EXPECT_EQ(m_control.impresiones().size(), 5);
    // The marriage book's spouses and others went too.
    EXPECT_EQ(m_control.impresiones()[3].filas(QStringLiteral("Documentos_Matrimonio_Otros")).size(), 1);
    // The default margins used were also stored as the document margins.
    EXPECT_EQ(LeerMargen(cCRegistry::DOCUMENTOS_MARGENSUPERIOR()), QStringLiteral("20"));
    EXPECT_EQ(LeerMargen(cCRegistry::DOCUMENTOS_MARGENIZQUIERDO()), QStringLiteral("25"));
    // Disabled while the add-in fills, enabled at every print and after.
    EXPECT_EQ(m_habilitadaAlLlenar, QList<bool>(5, false));
    EXPECT_EQ(m_habilitadaAlImprimir, QList<bool>(5, true));
    EXPECT_TRUE(m_habilitada);
    EXPECT_TRUE(Mensajes().isEmpty());
}

TEST_F(ImpresionesPartidasTest, IndiceConSusMargenesPredeterminados)
{
    GuardarMargen(cCRegistry::DOCUMENTOS_PREDET_MARGEN_SUP(), QStringLiteral("12,5"));
    // The comma in "12,5" is read as a decimal point. 12.5 × 56.7 = 708.75, printed as 709. No
    // left default is stored, and the left margin printed is 0.
    EXPECT_CALL(m_gestPar, Informe(addins::DocumentoParroquia::IndiceLibro, addins::Sacramento::Bautismo, Eq(57), _, _))
        .WillOnce(Invoke(Llenar(QStringLiteral("Documentos_Bautismo"))));
    Impresiones().ImprimirIndiceLibro(m_id, QStringLiteral("LibrosBautismo"));
    const dobles::ImpresionGrabada& p = m_control.ultima();
    EXPECT_TRUE(p.plantilla.endsWith(QStringLiteral("/infGP_IndiceLibroBautismo.rpt")));
    EXPECT_EQ(p.titulo, QStringLiteral("Índice de libro de bautismo"));
    EXPECT_EQ(p.margenSuperior, 709);
    EXPECT_EQ(p.margenIzquierdo, 0);
    EXPECT_EQ(FilasDocumentos(), 0);
    // The index seeds nothing.
    EXPECT_EQ(LeerMargen(cCRegistry::DOCUMENTOS_MARGENSUPERIOR()), QString());
}

TEST_F(ImpresionesPartidasTest, OtraClaseDeNodoNoHaceNadaPeroLosLibrosSiembranMargenes)
{
    // Each call gets a node kind of another sort, such as an entry list for the book print or a
    // bare sacrament name for the index. None of them prints, reaches the engine or touches the
    // window.
    Impresiones().ImprimirLibro(m_id, QStringLiteral("PartidasBautismo"));
    Impresiones().ImprimirIndiceLibro(m_id, QStringLiteral("Bautismo"));
    Impresiones().ImprimirPartida(m_id, QStringLiteral("LibrosBautismo"));
    Impresiones().ImprimirCertificadoPartida(m_id, QStringLiteral("LibrosBautismo"));
    Impresiones().ImprimirVolante(m_id, QStringLiteral("PartidasConfirmacion"));
    Impresiones().ImprimirNotificacion(m_id, QStringLiteral("PartidasBautismo"));
    Impresiones().ImprimirSolicitudPartidaDatos(m_id, QStringLiteral("SolicitudesMatrimonio"));
    EXPECT_TRUE(m_control.impresiones().isEmpty());
    EXPECT_TRUE(m_control.llamadas().isEmpty());
    EXPECT_TRUE(m_habilitar.isEmpty());
    // The margins 20 and 25 are stored even though nothing was printed.
    EXPECT_EQ(LeerMargen(cCRegistry::DOCUMENTOS_MARGENSUPERIOR()), QStringLiteral("20"));
    EXPECT_EQ(LeerMargen(cCRegistry::DOCUMENTOS_MARGENIZQUIERDO()), QStringLiteral("25"));
}

TEST_F(ImpresionesPartidasTest, LibroSinEntradasNoImprimeYDejaLaVentanaHabilitada)
{
    // The add-in leaves spouse rows but no marriage: nothing is printed.
    EXPECT_CALL(m_gestPar, Informe(addins::DocumentoParroquia::Libro, addins::Sacramento::Matrimonio, _, _, _))
        .WillOnce(Invoke([this](auto&&...) {
            Informes({QStringLiteral("INSERT INTO Documentos_Matrimonio_Novios (CodDocumentos_Matrimonio) VALUES (1)")});
        }));
    Impresiones().ImprimirLibro(m_id, QStringLiteral("LibrosMatrimonio"));
    EXPECT_TRUE(m_control.impresiones().isEmpty());
    EXPECT_TRUE(m_habilitada);
    // The leftover spouse row is deleted as well, and no message is shown.
    EXPECT_EQ(FilasDocumentos(), 0);
    EXPECT_TRUE(Mensajes().isEmpty());
}

TEST_F(ImpresionesPartidasTest, ErrorDelMotorSeInformaUnaVezYSeLimpia)
{
    ON_CALL(m_gestPar, Informe(addins::DocumentoParroquia::Partida, addins::Sacramento::Defuncion, _, _, _))
        .WillByDefault(Invoke(Llenar(QStringLiteral("Documentos_Defuncion"))));
    ON_CALL(m_gestPar, Informe(addins::DocumentoParroquia::Libro, addins::Sacramento::Defuncion, _, _, _))
        .WillByDefault(Invoke(Llenar(QStringLiteral("Documentos_Defuncion"))));
    // Two passes: first an entry (id 7, in book 57), then a book (id 57). Each pass sets the
    // engine to fail once and queues one OK for the error message.
    for (int libro = 0; libro < 2; ++libro) {
        m_control.fallarProximaImpresion(20502, QStringLiteral("No existe"));
        testsupport::scriptedUi().queueAnswer(ui::vbOK);
        qint32 id = libro ? 57 : 7;
        if (libro)
            Impresiones().ImprimirLibro(id, QStringLiteral("LibrosDefuncion"));
        else
            Impresiones().ImprimirPartida(id, QStringLiteral("PartidasDefuncion"));
        // The error is cleared on the control after it is reported, so the next pass starts
        // without it.
        EXPECT_EQ(m_control.LastErrorNumber(), 0);
        EXPECT_EQ(m_control.LastErrorString(), QString());
        EXPECT_EQ(FilasDocumentos(), 0);
    }
    // Exactly one message for each failed print.
    EXPECT_EQ(Mensajes(), QStringList({kErrorMotor, kErrorMotor}));
}

TEST_F(ImpresionesPartidasTest, UnFalloDelComplementoVaciaLasTablasYHabilitaLaVentana)
{
    // The add-in writes its rows and then throws. The error must still reach the caller, while the
    // rows are removed and the window, disabled for the fill, is enabled again.
    EXPECT_CALL(m_gestPar, Informe(addins::DocumentoParroquia::Partida, addins::Sacramento::Matrimonio, _, _, _))
        .WillOnce([this](auto&&...) {
            Llenar(QStringLiteral("Documentos_Matrimonio"))();
            throw vb::VbError(3022, QStringLiteral("Valor duplicado"));
        });
    EXPECT_THROW(Impresiones().ImprimirPartida(m_id, QStringLiteral("PartidasMatrimonio")), vb::VbError);
    EXPECT_TRUE(m_control.impresiones().isEmpty());
    EXPECT_EQ(m_habilitar, QList<bool>({false, true}));
    EXPECT_EQ(FilasDocumentos(), 0);
}

TEST_F(ImpresionesPartidasTest, PartidaConLaPlantillaDeSuLibroYMargenesDeDocumento)
{
    // Entries use the document margins, not the defaults: a top of 10 prints as 567 and a left of
    // 0 as 0.
    GuardarMargen(cCRegistry::DOCUMENTOS_MARGENSUPERIOR(), QStringLiteral("10"));
    GuardarMargen(cCRegistry::DOCUMENTOS_MARGENIZQUIERDO(), QStringLiteral("0"));
    ON_CALL(m_gestPar, Informe(addins::DocumentoParroquia::Partida, addins::Sacramento::Bautismo, _, _, _))
        .WillByDefault(Invoke(Llenar(QStringLiteral("Documentos_Bautismo"), 1)));
    ON_CALL(m_gestPar, Informe(addins::DocumentoParroquia::Partida, addins::Sacramento::Confirmacion, _, _, _))
        .WillByDefault(Invoke(Llenar(QStringLiteral("Documentos_Confirmacion"), 1)));
    // Baptism entry 7 lies in old book 58, hence the "Br" template. Confirmation entry 7 lies in
    // new book 57, hence the plain one.
    qint32 id = 7;
    Impresiones().ImprimirPartida(id, QStringLiteral("PartidasBautismo"));
    EXPECT_TRUE(m_control.ultima().plantilla.endsWith(QStringLiteral("/infGP_BautismoBr.rpt")));
    EXPECT_EQ(m_control.ultima().titulo, QStringLiteral("Partida de bautismo"));
    EXPECT_EQ(m_control.ultima().margenSuperior, 567);
    EXPECT_EQ(m_control.ultima().margenIzquierdo, 0);
    Impresiones().ImprimirPartida(id, QStringLiteral("PartidasConfirmacion"));
    EXPECT_TRUE(m_control.ultima().plantilla.endsWith(QStringLiteral("/infGP_Confirmacion.rpt")));
    EXPECT_EQ(FilasDocumentos(), 0);
}

TEST_F(ImpresionesPartidasTest, PartidaDeUnLibroQueYaNoExisteSeInformaYNoDejaDatos)
{
    ON_CALL(m_gestPar, Informe(addins::DocumentoParroquia::Partida, addins::Sacramento::Bautismo, _, _, _))
        .WillByDefault(Invoke(Llenar(QStringLiteral("Documentos_Bautismo"), 1)));
    // No entry 999 exists. The print throws VbError, yet leaves no rows and enables the window
    // again.
    qint32 id = 999;
    EXPECT_THROW(Impresiones().ImprimirPartida(id, QStringLiteral("PartidasBautismo")), vb::VbError);
    EXPECT_TRUE(m_control.impresiones().isEmpty());
    EXPECT_TRUE(m_habilitada);
    EXPECT_EQ(FilasDocumentos(), 0);
}

TEST_F(ImpresionesPartidasTest, MargenQueNoEsNumeroSeAvisaYSeImprimeConCero)
{
    // The top default is not a number, and the left one uses a decimal comma. The control's top
    // margin is preset to 999, so the test sees the print write 0 rather than keep the old value.
    GuardarMargen(cCRegistry::DOCUMENTOS_PREDET_MARGEN_SUP(), QStringLiteral("abc"));
    GuardarMargen(cCRegistry::DOCUMENTOS_PREDET_MARGEN_IZQ(), QStringLiteral("7,5"));
    m_control.setMarginTop(999);
    testsupport::scriptedUi().queueAnswer(ui::vbOK);
    ON_CALL(m_gestPar,
            Informe(addins::DocumentoParroquia::ComunicacionMatrimonio, addins::Sacramento::Matrimonio, _, _, _))
        .WillByDefault(Invoke(Llenar(QStringLiteral("Documentos_Matrimonio"), 1)));
    Impresiones().ImprimirComunicacionMatrimonio(m_id);
    EXPECT_EQ(m_control.ultima().margenSuperior, 0);
    // 7.5 × 56.7 = 425.25, printed as 425.
    EXPECT_EQ(m_control.ultima().margenIzquierdo, 425);
    // One warning quotes the bad value, and the print still goes ahead.
    ASSERT_EQ(Mensajes().size(), 1);
    EXPECT_TRUE(Mensajes()[0].contains(QStringLiteral("«abc»")));
}

struct CasoSencillo {
    int metodo; // 0 volante, 1 notificación, 2 solicitud, 3 comunicación
    const char* descripcion;
    const char* tabla;
    const char* plantilla;
    const char* titulo;
};

TEST_F(ImpresionesPartidasTest, VolantesNotificacionesSolicitudYComunicacion)
{
    // Each document and sacrament pair is expected exactly once; only the baptism slip also checks
    // the id.
    EXPECT_CALL(m_gestPar, Informe(addins::DocumentoParroquia::Volante, addins::Sacramento::Bautismo, Eq(57), _, _))
        .WillOnce(Invoke(Llenar(QStringLiteral("Documentos_Bautismo"))));
    EXPECT_CALL(m_gestPar, Informe(addins::DocumentoParroquia::Volante, addins::Sacramento::Matrimonio, _, _, _))
        .WillOnce(Invoke(Llenar(QStringLiteral("Documentos_Matrimonio"))));
    EXPECT_CALL(m_gestPar, Informe(addins::DocumentoParroquia::Notificacion, addins::Sacramento::Confirmacion, _, _, _))
        .WillOnce(Invoke(Llenar(QStringLiteral("Documentos_Confirmacion"))));
    EXPECT_CALL(m_gestPar, Informe(addins::DocumentoParroquia::Notificacion, addins::Sacramento::Matrimonio, _, _, _))
        .WillOnce(Invoke(Llenar(QStringLiteral("Documentos_Matrimonio"))));
    EXPECT_CALL(m_gestPar, Informe(addins::DocumentoParroquia::SolicitudDatos, addins::Sacramento::Bautismo, _, _, _))
        .WillOnce(Invoke(Llenar(QStringLiteral("Documentos_Bautismo"))));
    EXPECT_CALL(m_gestPar,
                Informe(addins::DocumentoParroquia::ComunicacionMatrimonio, addins::Sacramento::Matrimonio, _, _, _))
        .WillOnce(Invoke(Llenar(QStringLiteral("Documentos_Matrimonio"))));
    // ImprimirComunicacionMatrimonio takes only the id, so the last case's node kind is never
    // passed; that print fills the marriage table.
    const CasoSencillo casos[] = {
        {0, "PartidasBautismo", "Documentos_Bautismo", "infGP_VolanteBautismo.rpt", "Volante de bautismo"},
        {0, "PartidasMatrimonio", "Documentos_Matrimonio", "infGP_VolanteMatr.rpt", "Volante de matrimonio"},
        {1, "PartidasConfirmacion", "Documentos_Confirmacion", "infGP_NotificacionConfirmacion.rpt",
         "Notificación de confirmación"},
        {1, "PartidasMatrimonio", "Documentos_Matrimonio", "infGP_NotificacionMatr.rpt",
         "Notificación de matrimonio canónico para el registro"},
        {2, "SolicitudesBautismo", "Documentos_Bautismo", "infGP_SolicitudBautismoDatos.rpt",
         "Solicitud de partida de bautismo"},
        {3, "LibrosDefuncion", "Documentos_Matrimonio", "infGP_ComunicacionMatr.rpt",
         "Comunicación de matrimonio a la parroquia de bautismo"},
    };
    for (const CasoSencillo& c : casos) {
        SCOPED_TRACE(c.plantilla);
        const QString d = QString::fromLatin1(c.descripcion);
        // A fresh printer object for each case.
        ImpresionesPartidas i = Impresiones();
        switch (c.metodo) {
        case 0: i.ImprimirVolante(m_id, d); break;
        case 1: i.ImprimirNotificacion(m_id, d); break;
        case 2: i.ImprimirSolicitudPartidaDatos(m_id, d); break;
        default: i.ImprimirComunicacionMatrimonio(m_id); break;
        }
        const dobles::ImpresionGrabada& p = m_control.ultima();
        EXPECT_TRUE(p.plantilla.endsWith(QLatin1Char('/') + QString::fromLatin1(c.plantilla)));
        EXPECT_EQ(p.titulo, QString::fromUtf8(c.titulo));
        EXPECT_EQ(p.filas(QString::fromLatin1(c.tabla)).size(), 2);
        EXPECT_EQ(FilasDocumentos(), 0);
    }
    EXPECT_EQ(m_control.impresiones().size(), 6);
    // The window is disabled during each of the six fills.
    EXPECT_EQ(m_habilitadaAlLlenar, QList<bool>(6, false));
    EXPECT_TRUE(m_habilitada);
}

TEST_F(ImpresionesPartidasTest, NotificacionDeMatrimonioSinFilaNoImprimeYNoDejaDatos)
{
    // Only a spouse row is written, so there is no marriage to print. The window is still disabled
    // for the fill and enabled after it, and the spouse row is removed.
    EXPECT_CALL(m_gestPar, Informe(addins::DocumentoParroquia::Notificacion, addins::Sacramento::Matrimonio, _, _, _))
        .WillOnce([this](auto&&...) {
            Informes(
                {QStringLiteral("INSERT INTO Documentos_Matrimonio_Novios (CodDocumentos_Matrimonio) VALUES (1)")});
        });
    Impresiones().ImprimirNotificacion(m_id, QStringLiteral("PartidasMatrimonio"));
    EXPECT_TRUE(m_control.impresiones().isEmpty());
    EXPECT_EQ(m_habilitar, QList<bool>({false, true}));
    EXPECT_EQ(FilasDocumentos(), 0);
}

class CertificadosTest : public ImpresionesPartidasTest {
protected:
    // The add-in object the certificate makes for the signer question.
    dobles::RegistroMock<dobles::DobleGestPar<>> m_encargado{[this](auto& m) {
        // By default the question records "sacrament id", hands m_cargo back through the reference
        // and returns m_firmante. An empty m_firmante is what a cancelled choice returns.
        ON_CALL(m, selecencargado)
            .WillByDefault([this](addins::Sacramento sacramento, qint32 id, QString& cargo) {
                // The expected list shows the names NombreSacramento gives, for example "Defuncion
                // 57".
                m_preguntas << QStringLiteral("%1 %2").arg(addins::NombreSacramento(sacramento)).arg(id);
                cargo = m_cargo;
                return m_firmante;
            });
    }};
    QStringList m_preguntas;
    QString m_firmante = QStringLiteral("D. Tomás Ruiz Pardo");
    QString m_cargo = QStringLiteral("Párroco");
};

TEST_F(CertificadosTest, ElFirmanteYSuCargoLleganAlComplemento)
{
    // The chosen signer and position must reach the add-in's fill call unchanged, for both the
    // plain and the literal certificate.
    EXPECT_CALL(m_gestPar, Informe(addins::DocumentoParroquia::Certificado, addins::Sacramento::Defuncion, Eq(57),
                                   Eq(m_firmante), Eq(m_cargo)))
        .WillOnce(Invoke(Llenar(QStringLiteral("Documentos_Defuncion"))));
    EXPECT_CALL(m_gestPar, Informe(addins::DocumentoParroquia::CertificadoLiteral, addins::Sacramento::Bautismo, Eq(57),
                                   Eq(m_firmante), Eq(m_cargo)))
        .WillOnce(Invoke(Llenar(QStringLiteral("Documentos_Bautismo"))));
    Impresiones().ImprimirCertificadoPartida(m_id, QStringLiteral("PartidasDefuncion"));
    EXPECT_TRUE(m_control.ultima().plantilla.endsWith(QStringLiteral("/infGP_CertificadoDefuncion.rpt")));
    EXPECT_EQ(m_control.ultima().titulo, QStringLiteral("Certificado de partida de defunción"));
    Impresiones().ImprimirCertificadoLiteralPartida(m_id, QStringLiteral("PartidasBautismo"));
    EXPECT_TRUE(m_control.ultima().plantilla.endsWith(QStringLiteral("/infGP_CertificadoLiteralBautismo.rpt")));
    EXPECT_EQ(m_control.ultima().titulo, QStringLiteral("Certificado literal de partida de bautismo"));
    // With no margins stored, the literal certificate prints with a top margin of 0.
    EXPECT_EQ(m_control.ultima().margenSuperior, 0);
    EXPECT_EQ(m_preguntas, QStringList({QStringLiteral("Defuncion 57"), QStringLiteral("Bautismo 57")}));
    EXPECT_EQ(FilasDocumentos(), 0);
    // The window is disabled during both fills.
    EXPECT_EQ(m_habilitadaAlLlenar, QList<bool>({false, false}));
}

TEST_F(CertificadosTest, FirmanteCanceladoNoTocaNada)
{
    // With the signer cleared, the question returns empty, as on a cancel.
    m_firmante.clear();
    EXPECT_CALL(m_gestPar, Informe(addins::DocumentoParroquia::Certificado, addins::Sacramento::Bautismo, _, _, _))
        .Times(0);
    // A row left by another print, inserted before the call.
    Informes({QStringLiteral("INSERT INTO Documentos_Bautismo (Orden) VALUES (1)")});
    Impresiones().ImprimirCertificadoPartida(m_id, QStringLiteral("PartidasBautismo"));
    EXPECT_TRUE(m_control.impresiones().isEmpty());
    // The window is never disabled, since the print stops at the signer question.
    EXPECT_TRUE(m_habilitar.isEmpty());
    // Another print's rows are none of its business.
    EXPECT_EQ(Filas(QStringLiteral("Documentos_Bautismo")), 1);
}

TEST_F(CertificadosTest, MatrimonioSinFirmanteYConGuarda)
{
    // Ordinary: the add-in works with the window enabled; no row, no print.
    EXPECT_CALL(m_gestPar, Informe(addins::DocumentoParroquia::Certificado, addins::Sacramento::Matrimonio, _, _, _))
        .WillOnce([this](auto&&...) {
            // Records the window state, to show that the ordinary certificate runs the add-in with
            // the window enabled.
            m_habilitadaAlLlenar << m_habilitada;
            Informes({QStringLiteral("INSERT INTO Documentos_Matrimonio_Otros (CodDocumentos_Matrimonio) VALUES (1)")});
        });
    Impresiones().ImprimirCertificadoPartida(m_id, QStringLiteral("PartidasMatrimonio"));
    EXPECT_TRUE(m_control.impresiones().isEmpty());
    EXPECT_TRUE(m_habilitar.isEmpty());
    EXPECT_EQ(FilasDocumentos(), 0);

    // Literal: disabled while the add-in works.
    EXPECT_CALL(m_gestPar,
                Informe(addins::DocumentoParroquia::CertificadoLiteral, addins::Sacramento::Matrimonio, _, _, _))
        .WillOnce(Invoke(Llenar(QStringLiteral("Documentos_Matrimonio"), 1)));
    Impresiones().ImprimirCertificadoLiteralPartida(m_id, QStringLiteral("PartidasMatrimonio"));
    EXPECT_TRUE(m_control.ultima().plantilla.endsWith(QStringLiteral("/infGP_CertificadoLiteralMatrimonio.rpt")));
    EXPECT_EQ(m_habilitadaAlLlenar, QList<bool>({true, false}));
    // Neither marriage certificate asks who signs.
    EXPECT_TRUE(m_preguntas.isEmpty());
    EXPECT_EQ(FilasDocumentos(), 0);
    EXPECT_TRUE(m_habilitada);
}

TEST_F(ImpresionesPartidasTest, NoEmpiezaUnaImpresionMientrasOtraNoHaTerminado)
{
    // A print-in-progress marker taken before the print. Libre() confirms it was made while no
    // print ran. While it lives, the print below is refused with a message.
    const impresion::ImpresionEnCurso otra(Contexto());
    ASSERT_TRUE(otra.Libre());
    testsupport::scriptedUi().queueAnswer(ui::vbOK);
    // The add-in must not be called at all.
    EXPECT_CALL(m_gestPar,
                Informe(addins::DocumentoParroquia::ComunicacionMatrimonio, addins::Sacramento::Matrimonio, _, _, _))
        .Times(0);
    Impresiones().ImprimirComunicacionMatrimonio(m_id);
    EXPECT_TRUE(m_control.impresiones().isEmpty());
    ASSERT_EQ(Mensajes().size(), 1);
    EXPECT_TRUE(Mensajes()[0].startsWith(QStringLiteral("Se está imprimiendo otro documento")));
}

} // namespace

namespace {

TEST_F(ImpresionesPartidasTest, PrepararPaginaDaAlDialogoSusClavesLimitesYValores)
{
    QList<impresion::ParametrosMargenes> mostrados;
    // The margin dialog is replaced by a recorder. The hook is reset before the assertions, so a
    // failed ASSERT cannot leave it set for later tests.
    impresion::EstablecerDialogoMargenes([&](const impresion::ParametrosMargenes& p) { mostrados << p; });
    impresion::PrepararPagina(Contexto());
    impresion::EstablecerDialogoMargenes({});
    ASSERT_EQ(mostrados.size(), 1);
    const impresion::ParametrosMargenes& p = mostrados[0];
    EXPECT_EQ(p.mstrREG_AppName, QStringLiteral("Norvia Parvanta 2000"));
    // The section joins the user, the language number and "Documentos" with backslashes.
    EXPECT_EQ(p.mstrREG_Section, QStringLiteral("Administrador\\3082\\Documentos"));
    EXPECT_EQ(p.mstrREG_Key_MargenSup, cCRegistry::DOCUMENTOS_MARGENSUPERIOR());
    EXPECT_EQ(p.mstrREG_Key_MargenIzq, cCRegistry::DOCUMENTOS_MARGENIZQUIERDO());
    // The defaults are the same 20 and 25 that book prints store when no margins exist.
    EXPECT_EQ(p.mintPREDET_MargenSup, 20);
    EXPECT_EQ(p.mintPREDET_MargenIzq, 25);
    // Only the order of the limits is checked, not their values.
    EXPECT_LT(p.mintMIN_MargenSup, p.mintMAX_MargenSup);
}

} // namespace
