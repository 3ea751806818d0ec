// Documents through the parish stand-in and the real engine, read back from
// the PDF: a baptism certificate, a book index, a request form, a
// confirmation notification and a page of cash receipts.

#include "FixtureDocumentosPdf.h"

#include "printing/ExpedientesMatrimonio.h"
#include "printing/ImpresionesPartidas.h"
#include "printing/cInformes.h"
#include "recorddialogs/DialogoRegistro.h"
#include "recorddialogs/DialogoRegistroEjecutor.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {

class DocumentosPdfTest : public FixtureDocumentosPdf {
protected:
    // Each test starts from the fixture's own setup and then adds one parish (institution 3 in
    // municipality 10, province 1), baptism book 5 and two baptisms in it: 70 with parents,
    // sponsors, minister and a margin note, and 71 with only the child and its place in the book.
    void SetUp() override
    {
        // The base setup runs first, so the rows inserted below go into whatever store the fixture
        // has just prepared.
        FixtureDocumentosPdf::SetUp();
        // Dates are stored as yyyymmdd text; baptism 70's '20240420' must come out as "20 de abril
        // de 2024" in the certificate and as "20/04/2024" in the book index.
        Local({
            QStringLiteral("INSERT INTO Provincia (IDProvincia, Nombre) VALUES (1, 'Zaragoza')"),
            QStringLiteral("INSERT INTO Municipio (IDMunicipio, Nombre, CodProvincia) VALUES (10, 'Calatayud', 1)"),
            QStringLiteral("INSERT INTO Institucion (IDInstitucion, Nombre, InstitucionTipo, InstitucionNombre, "
                           "Domicilio, CP, CodMunicipio, CIF, Parroco, Diocesis) VALUES (3, 'Santa María', "
                           "'Parroquia', 'Santa María la Mayor', 'Plaza de España 1', '50300', 10, 'R5000001A', "
                           "'D. Tomás Ruiz Pardo', 'Tarazona')"),
            QStringLiteral("INSERT INTO Libro_Bautismo (IDLibroBautismo, CodInstitucion, Nombre, Nuevo) "
                           "VALUES (5, 3, 'Cuarto', True)"),
            QStringLiteral("INSERT INTO Bautismo_Padres (IDPadres, Nombre, PrimerApellido, SegundoApellido, Abuelo, "
                           "Abuela) VALUES (1, 'Andrés', 'Íñiguez', 'Lahoz', 'Pedro Íñiguez', 'Rosa Lahoz')"),
            QStringLiteral("INSERT INTO Bautismo_Madres (IDMadres, Nombre, PrimerApellido, SegundoApellido, Abuelo, "
                           "Abuela) VALUES (1, 'Pilar', 'Muñoz', 'Sanz', 'Luis Muñoz', 'Carmen Sanz')"),
            QStringLiteral("INSERT INTO Bautismo (IDBautismo, CodLibro, Folio, Numero, FechaBautismo, CodPadres, "
                           "CodMadres, Padrino, Madrina, Ministro, NotasMarginales) VALUES (70, 5, 12, '34', "
                           "'20240420', 1, 1, 'Jorge Lahoz', 'Ana Sanz', 'D. Tomás Ruiz Pardo', "
                           "'Contrajo matrimonio canónico en esta parroquia.')"),
            QStringLiteral("INSERT INTO Bautismo_Hijo (CodBautismo, Nombre, PrimerApellido, SegundoApellido) "
                           "VALUES (70, 'Lucía', 'Íñiguez', 'Muñoz')"),
            QStringLiteral("INSERT INTO Bautismo (IDBautismo, CodLibro, Folio, Numero, FechaBautismo) "
                           "VALUES (71, 5, 3, '7', '20230105')"),
            QStringLiteral("INSERT INTO Bautismo_Hijo (CodBautismo, Nombre, PrimerApellido, SegundoApellido) "
                           "VALUES (71, 'Mateo', 'Abad', 'Royo')"),
        });
    }

    // simplified() turns every run of whitespace, line breaks and form feeds included, into one
    // space, so an expected phrase still matches when the PDF layout splits it across lines or
    // pages.
    QString Texto() { return TextoPdf(QStringLiteral("-layout")).simplified(); }
};

TEST_F(DocumentosPdfTest, CertificadoDeBautismo)
{
    // Baptism 70 is the fully filled record from SetUp, so every part of the certificate has data
    // to print.
    qint32 id = 70;
    ImpresionesPartidas(ContextoReal()).ImprimirCertificadoPartida(id, QStringLiteral("PartidasBautismo"));
    const QString texto = Texto();
    // Each phrase is checked on its own and the whole extracted text is logged on failure, so a
    // missing heading, name, date or closing shows exactly what the PDF held.
    for (const char* esperado :
         {"Diócesis de Tarazona", "Parroquia Santa María la Mayor", "CERTIFICADO DE BAUTISMO",
          "Libro Cuarto · Folio 12 · Número 34", "Lucía Íñiguez Muñoz", "20 de abril de 2024",
          "Andrés Íñiguez Lahoz y Pilar Muñoz Sanz", "Contrajo matrimonio canónico", "D. Tomás Ruiz Pardo",
          "Párroco", "expido el presente certificado en Calatayud"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n" << texto.toStdString();
    // Printing a certificate is expected to leave the count reported by FilasDocumentos at zero.
    EXPECT_EQ(FilasDocumentos(), 0);
}

TEST_F(DocumentosPdfTest, CancelarLaFirmaNoImprimeNada)
{
    // The signer dialog is answered with Rejected without touching it, as if the user cancelled
    // it.
    m_firmar = [](QDialog&) { return int(QDialog::Rejected); };
    qint32 id = 70;
    ImpresionesPartidas(ContextoReal()).ImprimirCertificadoPartida(id, QStringLiteral("PartidasBautismo"));
    // Exactly one signer dialog is expected, and cancelling it must end the job with no PDF and no
    // message shown.
    EXPECT_EQ(m_firmas, 1);
    EXPECT_TRUE(m_real.UltimoPdf().isEmpty());
    EXPECT_TRUE(Mensajes().isEmpty());
    EXPECT_EQ(FilasDocumentos(), 0);
}

// The signer dialog offers the parish's priest, the holders of an office in
// its activities (a vicar) and its archivist (a woman: "Encargada"); the
// one chosen, or one typed by hand, signs the certificate and the marriage
// documents, whose templates printed the priest before.
TEST_F(DocumentosPdfTest, FirmaQuienSeEligeConSuCargo)
{
    // Activity 1 belongs to parish 3 and activity 2 to institution 99, so the vicar (person 50,
    // office 1) should be offered as a signer while the holder of "Director" (person 51) should
    // not.
    Local({
        QStringLiteral("UPDATE Institucion SET EncargadoArchivo = 'Dña. Rosa Vidal Lapuente' WHERE IDInstitucion = 3"),
        QStringLiteral("INSERT INTO Actividad (IDActividad, Nombre, CodInstitucion) VALUES (1, 'Pastoral', 3)"),
        QStringLiteral("INSERT INTO Actividad (IDActividad, Nombre, CodInstitucion) VALUES (2, 'Coro', 99)"),
        QStringLiteral("INSERT INTO Grupo (IDGrupo, CodActividad, Nombre) VALUES (1, 1, 'Sacerdotes')"),
        QStringLiteral("INSERT INTO Grupo (IDGrupo, CodActividad, Nombre) VALUES (2, 2, 'Voces')"),
        QStringLiteral("INSERT INTO Cargo (IDCargo, Nombre) VALUES (1, 'Vicario parroquial')"),
        QStringLiteral("INSERT INTO Cargo (IDCargo, Nombre) VALUES (2, 'Director')"),
        QStringLiteral("INSERT INTO Padron (IDPadron, Nombre, PrimerApellido, SegundoApellido) "
                       "VALUES (50, 'Andrés', 'Martín', 'Gil')"),
        QStringLiteral("INSERT INTO Padron (IDPadron, Nombre, PrimerApellido) VALUES (51, 'Otro', 'Director')"),
        QStringLiteral("INSERT INTO Padron_Actividad (IDActividadesPadron, CodPadron, CodGrupo, CodCargo) "
                       "VALUES (1, 50, 1, 1)"),
        QStringLiteral("INSERT INTO Padron_Actividad (IDActividadesPadron, CodPadron, CodGrupo, CodCargo) "
                       "VALUES (2, 51, 2, 2)"),
        QStringLiteral("INSERT INTO Matrimonio_Novios (IDNovios, Nombre, PrimerApellido) VALUES (1, 'Íñigo', 'Lahoz')"),
        QStringLiteral("INSERT INTO Matrimonio_Novias (IDNovias, Nombre, PrimerApellido) VALUES (1, 'Nuria', 'Peña')"),
        QStringLiteral("INSERT INTO Matrimonio (IDMatrimonio, CodLibro, InstitucionSolicitud, CodNovios, CodNovias) "
                       "VALUES (81, 0, 3, 1, 1)"),
    });
    // lineas keeps the signer list's texts as the last dialog shown them, so the list can be
    // checked once after the loop.
    QStringList lineas;
    // elegir installs a new answer for the signer dialog: it records the list, selects row fila,
    // types a name and office only when a name is given, and clicks the accept button.
    const auto elegir = [&](int fila, QString nombre = {}, QString cargo = {}) {
        // lineas is captured by reference so the recorded list outlives each dialog; fila, nombre
        // and cargo are copied so each installed answer keeps its own case.
        m_firmar = [&lineas, fila, nombre, cargo](QDialog& d) {
            auto* lista = d.findChild<QListWidget*>(QStringLiteral("lstFirmantes"));
            // The list is cleared on every dialog, so after the loop lineas holds only the last
            // dialog's entries.
            lineas.clear();
            for (int i = 0; i < lista->count(); ++i)
                lineas << lista->item(i)->text();
            lista->setCurrentRow(fila);
            if (!nombre.isEmpty()) {
                d.findChild<QLineEdit*>(QStringLiteral("txtFirmante"))->setText(nombre);
                d.findChild<QLineEdit*>(QStringLiteral("txtCargo"))->setText(cargo);
            }
            d.findChild<QPushButton*>(QStringLiteral("cmdAceptar"))->click();
            // The dialog's own result after the click is returned, so a refused accept would show
            // up as a rejected signature.
            return d.result();
        };
    };
    // One row of the signer list to pick, the name and office to type when that row asks for them,
    // and the texts both printed documents must contain.
    struct Caso {
        int fila;
        QString nombre, cargo;
        QStringList esperados;
    };
    // Rows 0 to 2 are the priest, the vicar and the archivist, in the order the list is expected
    // to show them; row 3 is the typed-in signer.
    const Caso casos[] = {
        {0, {}, {}, {QStringLiteral("D. Tomás Ruiz Pardo"), QStringLiteral("Párroco")}},
        // A priest taken from the census is named as the parish priest is.
        {1, {}, {}, {QStringLiteral("D. Andrés Martín Gil"), QStringLiteral("Vicario parroquial")}},
        {2, {}, {}, {QStringLiteral("Dña. Rosa Vidal Lapuente"), QStringLiteral("Encargada del archivo")}},
        {3, QStringLiteral("P. Julián Sanz"), QStringLiteral("Capellán"),
         {QStringLiteral("P. Julián Sanz"), QStringLiteral("Capellán")}},
    };
    // Each case prints both the baptism certificate and the marriage communication, so each case
    // opens the signer dialog twice.
    for (const Caso& caso : casos) {
        // The row number is added to any failure message, so a failing case can be told apart from
        // the others.
        SCOPED_TRACE(caso.fila);
        elegir(caso.fila, caso.nombre, caso.cargo);
        qint32 id = 70;
        ImpresionesPartidas(ContextoReal()).ImprimirCertificadoPartida(id, QStringLiteral("PartidasBautismo"));
        QString texto = Texto();
        for (const QString& e : caso.esperados)
            EXPECT_TRUE(texto.contains(e)) << e.toStdString() << "\n" << texto.toStdString();
        // Marriage 81 has no book (CodLibro 0) and was requested at parish 3, so its communication
        // takes that parish's signers.
        qint32 matrimonio = 81;
        ImpresionesPartidas(ContextoReal()).ImprimirComunicacionMatrimonio(matrimonio);
        texto = Texto();
        for (const QString& e : caso.esperados)
            EXPECT_TRUE(texto.contains(e)) << e.toStdString() << "\n" << texto.toStdString();
        // For any signer other than the priest, the marriage communication must not print
        // "Párroco" anywhere, so the chosen person's office replaces the priest's title rather
        // than being added to it.
        if (caso.fila != 0) {
            EXPECT_FALSE(texto.contains(QStringLiteral("Párroco"))) << texto.toStdString();
        }
    }
    // Four entries: the priest, the vicar built from the census name with "D." in front, the
    // archivist with the feminine office, and the typed-in option; the "Director" of institution
    // 99's activity is not offered.
    EXPECT_EQ(lineas, (QStringList{QStringLiteral("D. Tomás Ruiz Pardo, Párroco"),
                                   QStringLiteral("D. Andrés Martín Gil, Vicario parroquial"),
                                   QStringLiteral("Dña. Rosa Vidal Lapuente, Encargada del archivo"),
                                   QStringLiteral("Otra persona (escriba su nombre y su cargo)")}));
    // 4 cases × 2 documents = 8 signer dialogs.
    EXPECT_EQ(m_firmas, 8);
    EXPECT_EQ(FilasDocumentos(), 0);
}

// A name or an office left empty is asked for; the dialog stays open. A
// marriage document whose signer is cancelled prints nothing.
TEST_F(DocumentosPdfTest, SinNombreOCargoNoSeFirmaYCancelarNoImprime)
{
    // Only the marriage is needed here; with no vicar or archivist, the signer list is the priest
    // followed by the typed-in option.
    Local({
        QStringLiteral("INSERT INTO Matrimonio_Novios (IDNovios, Nombre, PrimerApellido) VALUES (1, 'Íñigo', 'Lahoz')"),
        QStringLiteral("INSERT INTO Matrimonio_Novias (IDNovias, Nombre, PrimerApellido) VALUES (1, 'Nuria', 'Peña')"),
        QStringLiteral("INSERT INTO Matrimonio (IDMatrimonio, CodLibro, InstitucionSolicitud, CodNovios, CodNovias) "
                       "VALUES (81, 0, 3, 1, 1)"),
    });
    // The answer tries to accept twice without completing the form: first with no name, then with
    // a name and no office. Each click must leave the dialog rejected.
    m_firmar = [](QDialog& d) {
        auto* aceptar = d.findChild<QPushButton*>(QStringLiteral("cmdAceptar"));
        // Row 1 is the typed-in option here because the parish has no other signers in this test.
        d.findChild<QListWidget*>(QStringLiteral("lstFirmantes"))->setCurrentRow(1); // another person
        aceptar->click();
        EXPECT_EQ(d.result(), int(QDialog::Rejected));
        d.findChild<QLineEdit*>(QStringLiteral("txtFirmante"))->setText(QStringLiteral("P. Julián Sanz"));
        aceptar->click();
        EXPECT_EQ(d.result(), int(QDialog::Rejected));
        // After both refusals the dialog is closed as cancelled, so the document must not be
        // printed.
        return int(QDialog::Rejected); // then "Cancelar"
    };
    // One answer is queued for each warning box raised by the two refused clicks.
    testsupport::scriptedUi().queueAnswers({ui::vbOK, ui::vbOK});
    qint32 matrimonio = 81;
    ImpresionesPartidas(ContextoReal()).ImprimirComunicacionMatrimonio(matrimonio);
    // Both warnings are expected in order: first the missing name, then the missing office.
    EXPECT_EQ(Mensajes(), (QStringList{QStringLiteral("¡Escriba el nombre de quien firma el documento!"),
                                       QStringLiteral("¡Escriba el cargo de quien firma el documento!")}));
    EXPECT_TRUE(m_real.UltimoPdf().isEmpty());
    EXPECT_EQ(FilasDocumentos(), 0);
}

TEST_F(DocumentosPdfTest, IndiceDelLibroPorApellidos)
{
    // Book 5 holds baptisms 70 and 71, and its index lists both children by surname.
    qint32 id = 5;
    ImpresionesPartidas(ContextoReal()).ImprimirIndiceLibro(id, QStringLiteral("LibrosBautismo"));
    const QString texto = Texto();
    EXPECT_TRUE(texto.contains(QStringLiteral("Índice del libro Cuarto · Bautismos"))) << texto.toStdString();
    // Baptism 71 (Abad) was inserted after 70 (Íñiguez), yet it must come first, so the index is
    // sorted by surname rather than by insertion or folio; the accented Í must also sort after A.
    const qsizetype abad = texto.indexOf(QStringLiteral("Abad Royo, Mateo"));
    const qsizetype iniguez = texto.indexOf(QStringLiteral("Íñiguez Muñoz, Lucía"));
    EXPECT_GE(abad, 0) << texto.toStdString();
    EXPECT_GT(iniguez, abad);
    // An index row shows the date as dd/MM/yyyy, then the folio and the number: "20/04/2024 12 34"
    // for baptism 70.
    EXPECT_TRUE(texto.contains(QStringLiteral("20/04/2024 12 34"))) << texto.toStdString();
    EXPECT_EQ(FilasDocumentos(), 0);
}

TEST_F(DocumentosPdfTest, SolicitudDeBautismoSinLibro)
{
    // Institution 4 has no address or CIF, and baptism 72 has book 0 with institution 4 as the
    // requesting parish, so the request form takes its heading and signer from institution 4.
    Local({
        QStringLiteral("INSERT INTO Institucion (IDInstitucion, Nombre, InstitucionTipo, InstitucionNombre, "
                       "CodMunicipio, Diocesis, Parroco) VALUES (4, 'San Juan', 'Parroquia', 'San Juan Bautista', "
                       "10, 'Tarazona', 'D. Luis Gracia')"),
        QStringLiteral("INSERT INTO Bautismo_Padres (IDPadres, Nombre, PrimerApellido) VALUES (2, 'Ramón', 'Gil')"),
        QStringLiteral("INSERT INTO Bautismo_Madres (IDMadres, Nombre, PrimerApellido) VALUES (2, 'Inés', 'Royo')"),
        QStringLiteral("INSERT INTO Bautismo (IDBautismo, CodLibro, InstitucionSolicitud, FechaBautismo, CodPadres, "
                       "CodMadres) VALUES (72, 0, 4, '19990101', 2, 2)"),
        QStringLiteral("INSERT INTO Bautismo_Hijo (CodBautismo, Nombre, PrimerApellido, SegundoApellido) "
                       "VALUES (72, 'Pablo', 'Gil', 'Royo')"),
    });
    qint32 id = 72;
    ImpresionesPartidas(ContextoReal()).ImprimirSolicitudPartidaDatos(id, QStringLiteral("SolicitudesBautismo"));
    const QString texto = Texto();
    for (const char* esperado :
         {"SOLICITUD DE PARTIDA DE BAUTISMO", "Parroquia San Juan Bautista", "Pablo Gil Royo",
          "1 de enero de 1999", "cuyos padres son Ramón Gil y Inés Royo", "D. Luis Gracia", "Párroco",
          "Al señor cura párroco de ________"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n" << texto.toStdString();
    EXPECT_EQ(FilasDocumentos(), 0);
}

class ConfirmacionPdfTest : public DocumentosPdfTest {
protected:
    // Adds confirmation book 6 in parish 3 and confirmation 80 in it, with its date, minister and
    // sponsor in Confirmacion_Datos and its baptism's place in Confirmacion_Bautismo.
    void SetUp() override
    {
        DocumentosPdfTest::SetUp();
        Local({
            QStringLiteral("INSERT INTO Libro_Confirmacion (IDLibroConfirmacion, CodInstitucion, Nombre, Nuevo) "
                           "VALUES (6, 3, 'Tercero', True)"),
            QStringLiteral("INSERT INTO Confirmacion (IDConfirmacion, CodLibro, InstitucionSolicitud, Folio, Numero, "
                           "Nombre, PrimerApellido, SegundoApellido, NombrePadre, NombreMadre) "
                           "VALUES (80, 6, 0, 7, '21', 'Marta', 'Lasierra', 'Bueno', 'José Lasierra', 'Rosa Bueno')"),
            QStringLiteral("INSERT INTO Confirmacion_Datos (CodConfirmacion, FechaConfirmacion, Ministro, Padrino) "
                           "VALUES (80, '20250518', 'Mons. Julián Ruiz', 'Pedro Bueno')"),
            QStringLiteral("INSERT INTO Confirmacion_Bautismo (CodConfirmacion, Parroquia, Libro, Folio, Numero, "
                           "FechaBautismo) VALUES (80, 'San Pedro de Sabiñánigo', '12', '40', '118', '20110302')"),
        });
    }
};

TEST_F(ConfirmacionPdfTest, NotificacionConSusDatosYSuBautismo)
{
    qint32 id = 80;
    ImpresionesPartidas(ContextoReal()).ImprimirNotificacion(id, QStringLiteral("PartidasConfirmacion"));
    // The notification must join the three tables: the book line, the confirmation details and the
    // baptism's parish, book, folio, number and date.
    const QString texto = Texto();
    for (const char* esperado :
         {"NOTIFICACIÓN DE CONFIRMACIÓN", "Libro Tercero · Folio 7 · Número 21", "Marta Lasierra Bueno",
          "Fecha de la confirmación: 18 de mayo de 2025", "Ministro: Mons. Julián Ruiz", "Padrino o madrina: Pedro Bueno",
          "Recibió el bautismo en la parroquia de San Pedro de Sabiñánigo",
          "Partida de bautismo: libro 12, folio 40, número 118", "Fecha del bautismo: 2 de marzo de 2011",
          "D. Tomás Ruiz Pardo"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n" << texto.toStdString();
    EXPECT_EQ(FilasDocumentos(), 0);
}

TEST_F(ConfirmacionPdfTest, CertificadoConLaFechaYElBautismo)
{
    qint32 id = 80;
    // The same record printed as a certificate is expected to show the date, the minister and the
    // baptism's parish as well.
    ImpresionesPartidas(ContextoReal()).ImprimirCertificadoPartida(id, QStringLiteral("PartidasConfirmacion"));
    const QString texto = Texto();
    for (const char* esperado :
         {"CERTIFICADO DE CONFIRMACIÓN", "Marta Lasierra Bueno", "Fecha de la confirmación: 18 de mayo de 2025",
          "Ministro: Mons. Julián Ruiz", "Recibió el bautismo en la parroquia de San Pedro de Sabiñánigo"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n" << texto.toStdString();
    EXPECT_EQ(FilasDocumentos(), 0);
}

TEST_F(DocumentosPdfTest, CertificadoDeMatrimonioConLosEsposos)
{
    // Book 6 here is a marriage book; it is a different table from ConfirmacionPdfTest's
    // confirmation book 6, and this test does not use that fixture.
    Local({
        QStringLiteral("INSERT INTO Libro_Matrimonio (IDLibroMatrimonio, CodInstitucion, Nombre, Nuevo) "
                       "VALUES (6, 3, 'Segundo', True)"),
        QStringLiteral("INSERT INTO Matrimonio_Novios (IDNovios, Nombre, PrimerApellido, SegundoApellido, "
                       "Nacionalidad) VALUES (1, 'Íñigo', 'Lahoz', 'Gil', 'española')"),
        QStringLiteral("INSERT INTO Matrimonio_Novias (IDNovias, Nombre, PrimerApellido, SegundoApellido, "
                       "Nacionalidad) VALUES (1, 'Nuria', 'Peña', 'Sanz', 'española')"),
        QStringLiteral("INSERT INTO Matrimonio (IDMatrimonio, CodLibro, Folio, Numero, CodNovios, CodNovias) "
                       "VALUES (80, 6, 4, '9', 1, 1)"),
        QStringLiteral("INSERT INTO Matrimonio_Compromiso (CodMatrimonio, FechaMatrimonio, Celebrante, Padrino, "
                       "Madrina) VALUES (80, '20250607', 'D. Tomás Ruiz Pardo', 'Luis Lahoz', 'Rosa Sanz')"),
        QStringLiteral("INSERT INTO Matrimonio_Expediente (CodMatrimonio, NombreTestigo1, PrimerApellidoTestigo1, "
                       "SegundoApellidoTestigo1) VALUES (80, 'Marta', 'Ibáñez', 'Royo')"),
    });
    qint32 id = 80;
    ImpresionesPartidas(ContextoReal()).ImprimirCertificadoPartida(id, QStringLiteral("PartidasMatrimonio"));
    // The spouses come from Matrimonio_Novios and Matrimonio_Novias, the date from
    // Matrimonio_Compromiso and the first witness from Matrimonio_Expediente.
    const QString texto = Texto();
    for (const char* esperado : {"CERTIFICADO DE MATRIMONIO", "Libro Segundo · Folio 4 · Número 9",
                                 "7 de junio de 2025", "Esposo: Íñigo Lahoz Gil", "Esposa: Nuria Peña Sanz",
                                 "Testigo: Marta Ibáñez Royo", "D. Tomás Ruiz Pardo"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n" << texto.toStdString();
    EXPECT_EQ(FilasDocumentos(), 0);
}

// A certificate whose margin notes end anywhere down the first page or on
// the second: its closing (place and date, seal, signer) is always on the
// page where the notes end, never alone.
TEST_F(DocumentosPdfTest, ElCierreDelCertificadoNoQuedaSoloEnUnaPagina)
{
    Local({
        QStringLiteral("INSERT INTO Libro_Matrimonio (IDLibroMatrimonio, CodInstitucion, Nombre, Nuevo) "
                       "VALUES (6, 3, 'Segundo', True)"),
        QStringLiteral("INSERT INTO Matrimonio_Novios (IDNovios, Nombre, PrimerApellido) VALUES (1, 'Íñigo', 'Lahoz')"),
        QStringLiteral("INSERT INTO Matrimonio_Novias (IDNovias, Nombre, PrimerApellido) VALUES (1, 'Nuria', 'Peña')"),
        QStringLiteral("INSERT INTO Matrimonio (IDMatrimonio, CodLibro, Folio, Numero, CodNovios, CodNovias) "
                       "VALUES (80, 6, 4, '9', 1, 1)"),
        QStringLiteral("INSERT INTO Matrimonio_Expediente (CodMatrimonio, NombreTestigo1, PrimerApellidoTestigo1, "
                       "NombreTestigo2, PrimerApellidoTestigo2) VALUES (80, 'Marta', 'Ibáñez', 'Luis', 'Royo')"),
    });
    // frases takes 20, 26, …, 86: twelve lengths of margin notes, so the end of the notes moves
    // down the first page and onto the second.
    for (int frases = 20; frases <= 86; frases += 6) {
        SCOPED_TRACE(frases);
        // Each note has frases − 1 numbered sentences followed by the end marker: 20 gives 19
        // numbered sentences and then "Fin de las notas.".
        QStringList nota;
        for (int i = 1; i < frases; ++i)
            nota << QStringLiteral("Anotación marginal %1 de esta partida.").arg(i);
        nota << QStringLiteral("Fin de las notas.");
        // The joined text goes straight into the SQL literal; none of its sentences contain a
        // quote, so the literal stays whole.
        Local({QStringLiteral("UPDATE Matrimonio SET NotasMarginales = '%1' WHERE IDMatrimonio = 80")
                   .arg(nota.join(u' '))});
        qint32 id = 80;
        ImpresionesPartidas(ContextoReal()).ImprimirCertificadoPartida(id, QStringLiteral("PartidasMatrimonio"));
        // The raw text is split on form feeds before simplifying, because simplified() would turn
        // the page breaks into spaces; SkipEmptyParts drops the empty part after the last one.
        const QStringList paginas = TextoPdf(QStringLiteral("-layout")).split(u'\f', Qt::SkipEmptyParts);
        // Each marker keeps the last page it was found on, or −1 if it is missing; the closing
        // phrase and the seal must both be on the page where the notes end.
        int fin = -1, cierre = -1, firma = -1;
        for (int n = 0; n < paginas.size(); ++n) {
            const QString p = paginas[n].simplified();
            if (p.contains(QStringLiteral("Fin de las notas.")))
                fin = n;
            if (p.contains(QStringLiteral("Y para que así conste")))
                cierre = n;
            if (p.contains(QStringLiteral("(Sello)")))
                firma = n;
        }
        EXPECT_GE(fin, 0);
        EXPECT_EQ(cierre, fin);
        EXPECT_EQ(firma, fin);
    }
    EXPECT_EQ(FilasDocumentos(), 0);
}

TEST_F(DocumentosPdfTest, PaginaDeRecibosConElImporteEnLetras)
{
    // Receipt 100 is for 1021.5 euros from person 1, for a donation to parish 3, and is marked as
    // not paid through the bank.
    Local({
        QStringLiteral("INSERT INTO Padron (IDPadron, Nombre, PrimerApellido, SegundoApellido, Direccion, "
                       "CodMunicipio, CPostal, DNI) VALUES (1, 'Begoña', 'Núñez', 'Ibáñez', 'Calle Real 2', 10, "
                       "'50300', '17000001A')"),
        QStringLiteral("INSERT INTO Donativo (IDDonativo, CodPersonaDonativo, CodInstitucion, Descripcion) "
                       "VALUES (1, 1, 3, 'Obras del templo')"),
        QStringLiteral("INSERT INTO Recibo (IDRecibo, CodDonativo, NumeroRecibo, Fecha, ImporteEur, PagoBanco) "
                       "VALUES (100, 1, 'R-0100', '20240315', 1021.5, False)"),
    });
    // ImprimirRecibos takes a list of receipt ids; one id gives a page with one receipt.
    cInformes(ContextoReal()).ImprimirRecibos({100});
    const QString texto = Texto();
    // 1021.5 must print as "1.021,50", with a dot for thousands and a comma for decimals, and in
    // words as one thousand twenty-one euros and fifty cents.
    for (const char* esperado : {"RECIBO Nº R-0100", "Recibí de Begoña Núñez Ibáñez", "Obras del templo", "1.021,50",
                                 "Mil veintiún euros con cincuenta céntimos de euro.", "15/03/2024"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n" << texto.toStdString();
    // After printing, the count for "Recibos" is expected to be zero.
    EXPECT_EQ(Filas(QStringLiteral("Recibos")), 0);
}

TEST_F(DocumentosPdfTest, UnaEmpresaFiguraEnSuReciboSoloPorSuNombre)
{
    // The company is stored with '(empresa)' as its first surname and type 2 in
    // codTipoPersonaModelo182.
    Local({
        QStringLiteral("INSERT INTO Padron (IDPadron, Nombre, PrimerApellido, DNI, codTipoPersonaModelo182) "
                       "VALUES (2, 'Construcciones Ejemplo S.L.', '(empresa)', 'B50000001', 2)"),
        QStringLiteral("INSERT INTO Donativo (IDDonativo, CodPersonaDonativo, CodInstitucion, Descripcion) "
                       "VALUES (2, 2, 3, 'Obras del templo')"),
        QStringLiteral("INSERT INTO Recibo (IDRecibo, CodDonativo, NumeroRecibo, Fecha, ImporteEur, PagoBanco) "
                       "VALUES (101, 2, 'R-0101', '20240316', 600, False)"),
    });
    cInformes(ContextoReal()).ImprimirRecibos({101});
    const QString texto = Texto();
    EXPECT_TRUE(texto.contains(QStringLiteral("Construcciones Ejemplo S.L."))) << texto.toStdString();
    // The word is checked without the parentheses, so it must not appear anywhere in the receipt.
    EXPECT_FALSE(texto.contains(QStringLiteral("empresa"))) << texto.toStdString();
}

// An institution whose name was never taken apart into its type and name
// (as an older layout left it) heads its receipt with its whole name.
TEST_F(DocumentosPdfTest, UnaInstitucionSinTipoNiNombreEncabezaConSuNombreEntero)
{
    // Institution 4 has empty InstitucionTipo and InstitucionNombre, so only its Nombre can head
    // the receipt.
    Local({
        QStringLiteral("INSERT INTO Institucion (IDInstitucion, Nombre, InstitucionTipo, InstitucionNombre, "
                       "CodMunicipio, CIF) VALUES (4, 'Parroquia de San Martín', '', '', 10, 'R5000002B')"),
        QStringLiteral("INSERT INTO Padron (IDPadron, Nombre, PrimerApellido, DNI) VALUES (3, 'Ana', 'Gil', "
                       "'17000001A')"),
        QStringLiteral("INSERT INTO Donativo (IDDonativo, CodPersonaDonativo, CodInstitucion, Descripcion) "
                       "VALUES (3, 3, 4, 'Velas')"),
        QStringLiteral("INSERT INTO Recibo (IDRecibo, CodDonativo, NumeroRecibo, Fecha, ImporteEur, PagoBanco) "
                       "VALUES (102, 3, 'R-0102', '20240317', 10, False)"),
    });
    cInformes(ContextoReal()).ImprimirRecibos({102});
    const QString texto = Texto();
    EXPECT_TRUE(texto.contains(QStringLiteral("Parroquia de San Martín"))) << texto.toStdString();
}

// Answers the one dialog the stand-in shows with `responder`, for the life
// of the object; the signer's dialog goes on to the fixture's answer.
class RespuestaDialogo {
public:
    // Establecer installs the new answer and hands back the one it replaced; that one is kept in
    // m_anterior. The lambda reads m_anterior only when a dialog is shown, after the member has
    // been set.
    explicit RespuestaDialogo(std::function<int(QDialog&)> responder)
        : m_anterior(widgets::DialogoRegistroEjecutor::Establecer([this, responder](QDialog& d) {
            // The signer dialog is passed to the previous answer and is not counted, so a document
            // that also asks for a signer still works.
            if (d.objectName() == QStringLiteral("frmFirmante"))
                return m_anterior(d);
            // Only the dialogs that are not the signer's are counted; the destructor requires
            // exactly one.
            ++m_abiertos;
            return responder(d);
        }))
    {
    }
    // The previous answer is put back before the object goes away, because the installed lambda
    // refers to this object through this.
    ~RespuestaDialogo()
    {
        widgets::DialogoRegistroEjecutor::Establecer(m_anterior);
        EXPECT_EQ(m_abiertos, 1);
    }

private:
    // The answer that was in place before this object, restored by the destructor.
    widgets::DialogoRegistroEjecutor::Funcion m_anterior;
    // Dialogs other than the signer's answered by responder.
    int m_abiertos = 0;
};

TEST_F(DocumentosPdfTest, NotificacionSinLibroConLoQueSeEscribio)
{
    RespuestaDialogo respuesta([](QDialog& d) {
        // dynamic_cast on a reference throws std::bad_cast if the dialog is not a DialogoRegistro,
        // which ends the test instead of filling the wrong form.
        auto& registro = dynamic_cast<widgets::DialogoRegistro&>(d);
        // The dialog is shown before its fields are filled in.
        registro.show();
        registro.Rellenar(QStringLiteral("InstitucionSolicitud"), QStringLiteral("Santa María"));
        registro.Rellenar(QStringLiteral("Nombre"), QStringLiteral("Marta"));
        registro.Rellenar(QStringLiteral("PrimerApellido"), QStringLiteral("Lasierra"));
        registro.Rellenar(QStringLiteral("SegundoApellido"), QStringLiteral("Bueno"));
        registro.Rellenar(QStringLiteral("NombrePadre"), QStringLiteral("José Lasierra"));
        registro.Rellenar(QStringLiteral("NombreMadre"), QStringLiteral("Rosa Bueno"));
        registro.Rellenar(QStringLiteral("FechaConfirmacion"), QStringLiteral("18/05/2025"));
        registro.Rellenar(QStringLiteral("Ministro"), QStringLiteral("Mons. Julián Ruiz"));
        registro.Rellenar(QStringLiteral("Parroquia"), QStringLiteral("San Pedro de Sabiñánigo"));
        registro.Rellenar(QStringLiteral("Libro"), QStringLiteral("12"));
        registro.Rellenar(QStringLiteral("Folio"), QStringLiteral("40"));
        registro.Rellenar(QStringLiteral("Numero"), QStringLiteral("118"));
        // Aceptar returns a bool, and it is turned into the dialog's result code so the caller
        // sees acceptance or cancellation.
        return registro.Aceptar() ? int(QDialog::Accepted) : int(QDialog::Rejected);
    });
    // The record typed into the dialog, with no book and no stored row, is what ends up in the
    // notification.
    cInformes(ContextoReal()).ImprimirPartidaSinLibro();
    const QString texto = Texto();
    // The parish is given by its Nombre "Santa María", and it must still head the notification
    // with its InstitucionNombre and sign with its priest.
    for (const char* esperado :
         {"NOTIFICACIÓN DE CONFIRMACIÓN", "Parroquia Santa María la Mayor", "Marta Lasierra Bueno",
          "cuyos padres son José Lasierra y Rosa Bueno", "Fecha de la confirmación: 18 de mayo de 2025",
          "Ministro: Mons. Julián Ruiz", "Recibió el bautismo en la parroquia de San Pedro de Sabiñánigo",
          "Partida de bautismo: libro 12, folio 40, número 118", "D. Tomás Ruiz Pardo", "Párroco",
          "Fecha del bautismo: ______________________"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n" << texto.toStdString();
    // No book: no book line; no sponsor was given, and the baptism's date,
    // not given either, is left to be written in beside the baptism.
    for (const char* ausente : {"Libro ·", "Padrino:"})
        EXPECT_FALSE(texto.contains(QString::fromUtf8(ausente))) << ausente;
    // Printing from typed data is expected to leave the count reported by FilasDocumentos at zero.
    EXPECT_EQ(FilasDocumentos(), 0);
}

TEST_F(DocumentosPdfTest, ExpedienteFormato3ConLasPartesElegidas)
{
    // Marriage 81 is a request with no book (CodLibro 0) from parish 3.
    Local({
        QStringLiteral("INSERT INTO Matrimonio_Novios (IDNovios, Nombre, PrimerApellido, SegundoApellido) "
                       "VALUES (1, 'Íñigo', 'Lahoz', 'Gil')"),
        QStringLiteral("INSERT INTO Matrimonio_Novias (IDNovias, Nombre, PrimerApellido, SegundoApellido) "
                       "VALUES (1, 'Nuria', 'Peña', 'Sanz')"),
        QStringLiteral("INSERT INTO Matrimonio (IDMatrimonio, CodLibro, InstitucionSolicitud, CodNovios, CodNovias) "
                       "VALUES (81, 0, 3, 1, 1)"),
    });
    RespuestaDialogo respuesta([](QDialog& d) {
        // Only the part for sending to the curia is ticked, so only that part's headings may
        // appear in the file.
        d.findChild<QCheckBox*>(QStringLiteral("chkEnviaCuria"))->setChecked(true);
        d.findChild<QPushButton*>(QStringLiteral("cmdAceptar"))->click();
        return d.result();
    });
    // The marriage is passed by its id as text, with an empty QString as the last argument.
    expedientes::ImprimirExpediente(ContextoReal(), expedientes::Documento::Formato3, QStringLiteral("81"),
                                    QString());
    const QString texto = Texto();
    for (const char* esperado : {"EXPEDIENTE MATRIMONIAL", "Parroquia Santa María la Mayor", "El contrayente: Íñigo Lahoz Gil",
                                 "La contrayente: Nuria Peña Sanz", "Envío a la curia", "Recibido en la curia el:",
                                 "D. Tomás Ruiz Pardo"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n" << texto.toStdString();
    // A request has no book yet, so no book line.
    for (const char* ausente : {"Tramitación en la parroquia", "Visto bueno de la curia", "Se envía", "Libro ·"})
        EXPECT_FALSE(texto.contains(QString::fromUtf8(ausente))) << ausente;
    EXPECT_EQ(FilasDocumentos(), 0);
    // The fixture's engine is also expected to report no entries for Formulas(0) after this file
    // is printed.
    EXPECT_TRUE(m_real.Formulas(0).isEmpty());
}

} // namespace
