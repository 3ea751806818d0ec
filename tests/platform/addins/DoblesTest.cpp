/*
 * Checks the mock doubles of the add-ins that tests put in place of the real libraries. An
 * unconfigured double must answer like a working add-in at start-up and with empty values
 * everywhere else. A double built from chosen capability mocks must find exactly those
 * capabilities and raise a VB error for any other. The two import members take more arguments than
 * gmock can mock, so the double packs them into one call record that the test's EXPECT_CALL
 * receives. These tests trace each argument from the interface call to its field in that record.
 */
#include "addin_doubles/MockContabilidad.h"
#include "addin_doubles/MockGestPar.h"
#include "addin_doubles/MockVodidazaz.h"
#include "core/cConfigContabilidad.h"
#include "platform/addins/ContabilidadPassword.h"
#include "platform/vb/VbError.h"
#include "support/QtPrinters.h"

#include <QProgressBar>

namespace addinstest {
namespace {

using ::testing::_;
using ::testing::NiceMock;

// Holds the accounting configuration only because CerrarEjercicio takes one; its default state is
// all the test needs.
class DoblesTest : public ::testing::Test {
protected:
    cConfigContabilidad configContab;
};

TEST_F(DoblesTest, UnconfiguredAnswersAreThoseOfAWorkingAddinAtStartUpAndEmptyOtherwise)
{
    dobles::DobleVodidazaz<> vodidazaz;
    dobles::DobleGestPar<> gestPar;
    dobles::DobleContabilidad<> contabilidad;
    qint32 empresa = 1;
    QList<QLabel*> etiquetas;
    // Ten collections fill the ten collection parameters of ImportarDuzediv1; only the returned
    // string is checked.
    addins::ColeccionTrasvase c[10];
    addins::ColeccionInstituciones instituciones;

    EXPECT_TRUE(vodidazaz.Capacidad<addins::IPreparacionDatos>().DatosSetup());
    EXPECT_TRUE(gestPar.Capacidad<addins::IPreparacionDatos>().DatosSetup());
    // Without configuration, the password answer equals the program's own PasswordContabilidad(),
    // and closing the year reports false.
    EXPECT_EQ(contabilidad.Capacidad<addins::IClaveContabilidad>().ObtenerPasswordContabilidad("TUREL"),
              PasswordContabilidad());
    EXPECT_FALSE(contabilidad.Capacidad<addins::IHerramientasContabilidad>().CerrarEjercicio(configContab, empresa));
    EXPECT_TRUE(vodidazaz.Capacidad<addins::IDocumentosDonativos>().ImprimirRecibosCaja(0).isEmpty());
    // Called through the interface, so the full-argument member runs and reaches the mock. A null
    // progress bar is accepted, and the unconfigured answer is an empty QString.
    addins::IImportacionDonativos& importacion = vodidazaz;
    EXPECT_EQ(importacion.ImportarDuzediv1("/tmp", 0, etiquetas, nullptr, c[0], c[1], c[2], c[3], c[4], c[5], c[6],
                                           c[7], c[8], instituciones, c[9]),
              QString());
}

// A double has the capabilities it is made of, and only those: the program's
// call of another raises VB error 438, as with an add-in that has not got it.
TEST_F(DoblesTest, ADoubleHasOnlyTheCapabilitiesItIsMadeOf)
{
    // A double of cGestPar made of a single capability mock; NiceMock keeps uninteresting calls
    // from warning.
    dobles::DobleComplemento<addins::cGestPar, NiceMock<dobles::MockDocumentosParroquia>> gestPar;
    addins::Complemento& complemento = gestPar;

    // The found interface is the double itself, so the double inherits the capability it is made
    // of. Buscar gives nullptr for a capability it lacks, while Capacidad throws instead.
    EXPECT_EQ(complemento.Buscar<addins::IDocumentosParroquia>(), &gestPar);
    EXPECT_EQ(complemento.Buscar<addins::IRegistrosLibros>(), nullptr);
    EXPECT_THROW(complemento.Capacidad<addins::IRegistrosLibros>(), vb::VbError);
}

// The two import members have more arguments than gmock mocks, so each
// reaches its mock through one call holding them all: every argument must
// arrive in its own field, and what the mock writes must reach the caller.
TEST_F(DoblesTest, ImportOfTheDonationsKeepsEveryArgumentInItsPlace)
{
    dobles::DobleVodidazaz<> vodidazaz;
    QList<QLabel*> etiquetas;
    QProgressBar progreso;
    addins::ColeccionTrasvase c[10];
    addins::ColeccionInstituciones instituciones;
    // The lambda receives the packed call record; each field must hold what was passed at its
    // position in the interface call below.
    EXPECT_CALL(vodidazaz, ImportarDuzediv1(_)).WillOnce([&](const dobles::LlamadaImportarDuzediv1& l) {
        EXPECT_EQ(l.strPath, QStringLiteral("/datos/Duzediv1"));
        EXPECT_EQ(l.intModo, 1);
        EXPECT_EQ(l.colEtiquetas, &etiquetas);
        EXPECT_EQ(l.prgProgreso, &progreso);
        // The tenth collection, c[9], is expected in col11, so the record's collection fields are
        // read as col1 to col9 and then col11.
        const addins::ColeccionTrasvase* recibidas[] = {l.col1, l.col2, l.col3, l.col4, l.col5,
                                                        l.col6, l.col7, l.col8, l.col9, l.col11};
        for (int i = 0; i < 10; ++i)
            EXPECT_EQ(recibidas[i], &c[i]) << "collection " << i;
        EXPECT_EQ(l.colInstituciones, &instituciones);
        // Writing through col11 must change the caller's c[9]. This shows the record points at the
        // caller's collections, which the size check after the call confirms.
        l.col11->append(nullptr);
        return QStringLiteral("Trasvase.log");
    });

    addins::IImportacionDonativos& importacion = vodidazaz;
    EXPECT_EQ(importacion.ImportarDuzediv1(QStringLiteral("/datos/Duzediv1"), 1, etiquetas, &progreso, c[0], c[1],
                                           c[2], c[3], c[4], c[5], c[6], c[7], c[8], instituciones, c[9]),
              QStringLiteral("Trasvase.log"));
    EXPECT_EQ(c[9].size(), 1);
}

TEST_F(DoblesTest, ImportOfTheParishBooksKeepsEveryArgumentInItsPlace)
{
    dobles::DobleGestPar<> gestPar;
    QList<QLabel*> etiquetas;
    QProgressBar progreso;
    QString rutas[4] = {"/b", "/c", "/m", "/d"};
    qint32 institucion = 7;
    QString siglo = QStringLiteral("XX");
    qint32 municipios[4] = {11, 12, 13, 14};
    quint8 orden = 1;
    // Every argument differs from its neighbours of the same type (paths, parish and diocese
    // codes, municipalities 11 to 14, formats 21 to 24), so a swap between two books shows up as a
    // mismatch.
    EXPECT_CALL(gestPar, ImportarKaldexGP(_)).WillOnce([&](const dobles::LlamadaImportarKaldexGP& l) {
        EXPECT_EQ(l.colEtiquetas, &etiquetas);
        EXPECT_EQ((QStringList{l.strPathBautismo, l.strPathConfirmacion, l.strPathMatrimonio, l.strPathDefuncion}),
                  (QStringList{"/b", "/c", "/m", "/d"}));
        EXPECT_EQ(l.lngIDInstitucion, 7);
        EXPECT_EQ(l.strSiglo, QStringLiteral("XX"));
        EXPECT_EQ(l.prgProgreso, &progreso);
        // The four data flags are passed as 1, 0, 1, 0 for baptism, confirmation, marriage and
        // death.
        EXPECT_EQ((QList<int>{l.intDatosBautismo, l.intDatosConfirmacion, l.intDatosMatrimonio, l.intDatosDefuncion}),
                  (QList<int>{1, 0, 1, 0}));
        EXPECT_EQ((QStringList{l.strParroquiaBautismo, l.strParroquiaConfirmacion, l.strParroquiaMatrimonio,
                               l.strParroquiaDefuncion}),
                  (QStringList{"PB", "PC", "PM", "PD"}));
        EXPECT_EQ((QStringList{l.strDiocesisBautismo, l.strDiocesisConfirmacion, l.strDiocesisMatrimonio,
                               l.strDiocesisDefuncion}),
                  (QStringList{"DB", "DC", "DM", "DD"}));
        EXPECT_EQ((QList<qint32>{l.lngMunicipioBautismo, l.lngMunicipioConfirmacion, l.lngMunicipioMatrimonio,
                                 l.lngMunicipioDefuncion}),
                  (QList<qint32>{11, 12, 13, 14}));
        EXPECT_EQ(l.bytOrdenNombres, 1);
        EXPECT_EQ((QList<qint32>{l.lngFormatoBautismo, l.lngFormatoConfirmacion, l.lngFormatoMatrimonio,
                                 l.lngFormatoDefuncion}),
                  (QList<qint32>{21, 22, 23, 24}));
    });

    addins::IImportacionLibros& importacion = gestPar;
    // The interface takes, in order: the labels, the four paths, the institution, the century and
    // the progress bar. Then comes each book's data flag, parish, diocese and municipality, and
    // last the name order and the four formats.
    importacion.ImportarKaldexGP(etiquetas, rutas[0], rutas[1], rutas[2], rutas[3], institucion, siglo, &progreso, 1,
                                 "PB", "DB", municipios[0], 0, "PC", "DC", municipios[1], 1, "PM", "DM", municipios[2],
                                 0, "PD", "DD", municipios[3], orden, 21, 22, 23, 24);
}

} // namespace
} // namespace addinstest
