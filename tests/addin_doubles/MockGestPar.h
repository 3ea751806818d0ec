/*
 * Declares gmock mocks for the parish-management add-in's interfaces, plus DobleGestPar, which
 * inherits addins::cGestPar, MockPreparacionDatos and each of them so a test passes one object
 * wherever the program expects the add-in. Because MockPreparacionDatos is among the bases,
 * DatosSetup answers true unless the test changes it. Most members are plain MOCK_METHODs. The
 * book import is the exception: it is split into a hand-written override that packs its arguments
 * and a mock taking the packed struct. Modo chooses NiceMock or StrictMock for every base at once.
 */
#pragma once

#include "addin_doubles/DobleComplemento.h"
#include "addin_doubles/MockPreparacionDatos.h"
#include "platform/addins/cGestPar.h"

#include <gmock/gmock.h>

namespace dobles {

// gmock mocks members of up to 15 arguments, so the 29 of ImportarKaldexGP
// reach its mock as one call; the label list, which the add-in may fill, as
// a pointer, so that a matcher can name it (Field).
struct LlamadaImportarKaldexGP {
    // Points at the caller's list, not a copy, and is valid only while the call runs.
    // Field(&LlamadaImportarKaldexGP::colEtiquetas, &lista) checks which list was passed.
    QList<QLabel*>* colEtiquetas;
    // Strings are held by value, so a matcher like Field(&LlamadaImportarKaldexGP::strSiglo,
    // Eq(siglo)) compares text, not identity.
    QString strPathBautismo;
    QString strPathConfirmacion;
    QString strPathMatrimonio;
    QString strPathDefuncion;
    qint32 lngIDInstitucion;
    QString strSiglo;
    // The struct only carries the caller's pointer, so a test can compare it with Eq.
    QProgressBar* prgProgreso;
    // From here each of the four books (Bautismo, Confirmacion, Matrimonio, Defuncion) repeats the
    // same four fields in the same order: intDatos, strParroquia, strDiocesis, lngMunicipio.
    qint16 intDatosBautismo;
    QString strParroquiaBautismo;
    QString strDiocesisBautismo;
    qint32 lngMunicipioBautismo;
    qint16 intDatosConfirmacion;
    QString strParroquiaConfirmacion;
    QString strDiocesisConfirmacion;
    qint32 lngMunicipioConfirmacion;
    qint16 intDatosMatrimonio;
    QString strParroquiaMatrimonio;
    QString strDiocesisMatrimonio;
    qint32 lngMunicipioMatrimonio;
    qint16 intDatosDefuncion;
    QString strParroquiaDefuncion;
    QString strDiocesisDefuncion;
    qint32 lngMunicipioDefuncion;
    quint8 bytOrdenNombres;
    // One format per book, in the same book order as above.
    qint32 lngFormatoBautismo;
    qint32 lngFormatoConfirmacion;
    qint32 lngFormatoMatrimonio;
    qint32 lngFormatoDefuncion;
};

// gmock mock of addins::IRegistrosLibros.
class MockRegistrosLibros : public addins::IRegistrosLibros {
public:
    MockRegistrosLibros();
    ~MockRegistrosLibros() override;

    // These names keep the interface's own spelling and case, and EXPECT_CALL must use them
    // exactly.
    MOCK_METHOD(void, nuevasolicitud, (const QString& strTextDescription), (override));
    MOCK_METHOD(void, nuevolibro, (const QString& strTextDescription), (override));
    MOCK_METHOD(void, nuevapartida, (const QString& strTextDescription), (override));
    MOCK_METHOD(void, PropiedadesSolicitudes, (qint32 lngID, const QString& strTextDescription), (override));
    MOCK_METHOD(void, PropiedadesPartida, (qint32 lngID, const QString& strTextDescription), (override));
    MOCK_METHOD(void, PropiedadesLibro, (qint32 lngID, const QString& strTextDescription), (override));
    MOCK_METHOD(void, EliminarSolicitud, (qint32 lngID, const QString& strTextDescription), (override));
    MOCK_METHOD(void, EliminarPartida, (qint32 lngID, const QString& strTextDescription), (override));
    MOCK_METHOD(void, EliminarLibro, (qint32 lngID, const QString& strTextDescription), (override));
};

// gmock mock of addins::IComandosLibros.
class MockComandosLibros : public addins::IComandosLibros {
public:
    MockComandosLibros();
    ~MockComandosLibros() override;

    MOCK_METHOD(void, ImportarSolicitudes, (const QString& strTextDescription, qint32 lngIDSolicitud), (override));
    MOCK_METHOD(void, AntiguaPartida, (const QString& strTextDescription), (override));
    // The only command here that takes an addins::Sacramento instead of a description.
    MOCK_METHOD(void, CerrarLibro, (addins::Sacramento sacramento, qint32 lngID), (override));
    MOCK_METHOD(void, AnularPartidas, (qint32 lngID, const QString& strTextDescription), (override));
};

// gmock mock of addins::IRegistrosParroquia.
class MockRegistrosParroquia : public addins::IRegistrosParroquia {
public:
    MockRegistrosParroquia();
    ~MockRegistrosParroquia() override;

    // Creation takes no arguments, so a test can only check whether and how often it was called,
    // e.g. with Times(1).
    MOCK_METHOD(void, NuevoEmpadronado, (), (override));
    MOCK_METHOD(void, NuevoColaborador, (), (override));
    MOCK_METHOD(void, NuevoCargo, (), (override));
    MOCK_METHOD(void, NuevaActividad, (), (override));
    MOCK_METHOD(void, EditaEmpadronado, (qint32 lngID), (override));
    MOCK_METHOD(void, EditaColaborador, (qint32 lngID), (override));
    MOCK_METHOD(void, EditaCargo, (qint32 lngID), (override));
    MOCK_METHOD(void, EditaActividad, (qint32 lngID), (override));
    MOCK_METHOD(void, EliminaEmpadronado, (qint32 lngID), (override));
    MOCK_METHOD(void, EliminaColaborador, (qint32 lngID), (override));
    MOCK_METHOD(void, EliminaCargo, (qint32 lngID), (override));
    MOCK_METHOD(void, EliminaActividad, (qint32 lngID), (override));
};

// gmock mock of addins::IDocumentosParroquia.
class MockDocumentosParroquia : public addins::IDocumentosParroquia {
public:
    MockDocumentosParroquia();
    ~MockDocumentosParroquia() override;

    MOCK_METHOD(void, Informe,
                (addins::DocumentoParroquia documento, addins::Sacramento sacramento, qint32 lngID,
                 const QString& strFirmante, const QString& strCargo),
                (override));
    // Without an action it returns an empty QString and leaves strCargo as passed. A test sets
    // both with DoAll(SetArgReferee<2>(cargo), Return(nombre)).
    MOCK_METHOD(QString, selecencargado, (addins::Sacramento sacramento, qint32 lngID, QString& strCargo), (override));
    MOCK_METHOD(void, ImprimirPartidaSinLibro, (), (override));
    MOCK_METHOD(void, InformeExpedienteFormato1, (const QString& strClave), (override));
    MOCK_METHOD(void, InformeExpedienteFormato2, (const QString& strClave), (override));
    // The three bool& flags, indices 1 to 3, stay as the caller set them unless an action writes
    // them.
    MOCK_METHOD(void, InformeExpedienteFormato3,
                (const QString& strClave, bool& TramitaParroquia, bool& EnviaCuria, bool& EnviaCuriaAntes), (override));
    MOCK_METHOD(void, InformeResumenMatrimonio, (const QString& strClave), (override));
    MOCK_METHOD(void, InformeResumenMatrimonio2, (const QString& strClave), (override));
    MOCK_METHOD(void, InformeExpedienteFormato3Plantilla,
                (bool& TramitaParroquia, bool& EnviaCuria, bool& EnviaCuriaAntes), (override));
};

// gmock mock of addins::IInformesParroquia.
class MockInformesParroquia : public addins::IInformesParroquia {
public:
    MockInformesParroquia();
    ~MockInformesParroquia() override;

    // strOrden is a non-const reference at index 1 and is untouched by default.
    MOCK_METHOD(void, imprimirduplicadas, (const QString& strInforme, QString& strOrden), (override));
    MOCK_METHOD(void, SelInfTareasAgenda, (), (override));
    MOCK_METHOD(void, SelInfActividad, (), (override));
    MOCK_METHOD(void, SelInfColaborador, (), (override));
    MOCK_METHOD(void, SelInfColaboradorExt, (), (override));
    // The progress bar arrives as a pointer; a test can match the caller's bar with Eq, or any bar
    // with _.
    MOCK_METHOD(void, InformeAgenda, (QProgressBar* nvbpInformes), (override));
    MOCK_METHOD(void, InformeActividad, (QProgressBar* nvbpInformes), (override));
    MOCK_METHOD(void, InformeColaborador, (QProgressBar* nvbpInformes), (override));
    MOCK_METHOD(void, InformeColaboradorExt, (QProgressBar* nvbpInformes), (override));
};

// gmock mock of addins::IImportacionLibros.
class MockImportacionLibros : public addins::IImportacionLibros {
public:
    MockImportacionLibros();
    ~MockImportacionLibros() override;

    // The interface's 29-argument method is overridden by hand, not mocked. The .cpp file forwards
    // it to the mock below, so expectations are set on ImportarKaldexGP with one matcher.
    void ImportarKaldexGP(QList<QLabel*>& colEtiquetas, const QString& strPathBautismo,
                          const QString& strPathConfirmacion, const QString& strPathMatrimonio,
                          const QString& strPathDefuncion, qint32 lngIDInstitucion,
                          const QString& strSiglo, QProgressBar* prgProgreso, qint16 intDatosBautismo,
                          const QString& strParroquiaBautismo, const QString& strDiocesisBautismo,
                          qint32 lngMunicipioBautismo, qint16 intDatosConfirmacion,
                          const QString& strParroquiaConfirmacion, const QString& strDiocesisConfirmacion,
                          qint32 lngMunicipioConfirmacion, qint16 intDatosMatrimonio,
                          const QString& strParroquiaMatrimonio, const QString& strDiocesisMatrimonio,
                          qint32 lngMunicipioMatrimonio, qint16 intDatosDefuncion,
                          const QString& strParroquiaDefuncion, const QString& strDiocesisDefuncion,
                          qint32 lngMunicipioDefuncion, quint8 bytOrdenNombres, qint32 lngFormatoBautismo,
                          qint32 lngFormatoConfirmacion, qint32 lngFormatoMatrimonio,
                          qint32 lngFormatoDefuncion) override;
    // No override: this overload exists only in the mock. Only it is a gmock method, so
    // EXPECT_CALL(m, ImportarKaldexGP(_)) resolves to it without ambiguity.
    MOCK_METHOD(void, ImportarKaldexGP, (const LlamadaImportarKaldexGP& llamada));
};

// The parish-management add-in as the program gets it, with every capability, each
// mock wrapped in Modo (NiceMock unless the test says otherwise).
template <template <class> class Modo = ::testing::NiceMock>
class DobleGestPar : public addins::cGestPar,
                     public Modo<MockPreparacionDatos>,
                     public Modo<MockRegistrosLibros>,
                     public Modo<MockComandosLibros>,
                     public Modo<MockRegistrosParroquia>,
                     public Modo<MockDocumentosParroquia>,
                     public Modo<MockInformesParroquia>,
                     public Modo<MockImportacionLibros> {
};

} // namespace dobles

// Instantiated once, in the doubles library: a test that uses the doubles
// compiles none of their mock members again.
DUZ_INSTANCIAS_MOCK(extern, dobles::MockRegistrosLibros)
DUZ_INSTANCIAS_MOCK(extern, dobles::MockComandosLibros)
DUZ_INSTANCIAS_MOCK(extern, dobles::MockRegistrosParroquia)
DUZ_INSTANCIAS_MOCK(extern, dobles::MockDocumentosParroquia)
DUZ_INSTANCIAS_MOCK(extern, dobles::MockInformesParroquia)
DUZ_INSTANCIAS_MOCK(extern, dobles::MockImportacionLibros)
extern template class dobles::DobleGestPar<::testing::NiceMock>;
// Other wrappers, such as NaggyMock, are not covered here and are instantiated in the test that
// uses them.
extern template class dobles::DobleGestPar<::testing::StrictMock>;
