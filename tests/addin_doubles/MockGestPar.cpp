/*
 * Defines the parish-management mocks' constructors and destructors and the packing overload of
 * MockImportacionLibros. It also instantiates the mocks and both DobleGestPar variants once. A
 * call through IImportacionLibros reaches the 29-argument override, which builds one
 * LlamadaImportarKaldexGP and hands it to the mocked one-argument ImportarKaldexGP, where
 * expectations and actions apply.
 */
#include "addin_doubles/MockGestPar.h"

namespace dobles {

MockRegistrosLibros::MockRegistrosLibros() = default;
MockRegistrosLibros::~MockRegistrosLibros() = default;

MockComandosLibros::MockComandosLibros() = default;
MockComandosLibros::~MockComandosLibros() = default;

MockRegistrosParroquia::MockRegistrosParroquia() = default;
MockRegistrosParroquia::~MockRegistrosParroquia() = default;

MockDocumentosParroquia::MockDocumentosParroquia() = default;
MockDocumentosParroquia::~MockDocumentosParroquia() = default;

MockInformesParroquia::MockInformesParroquia() = default;
MockInformesParroquia::~MockInformesParroquia() = default;

MockImportacionLibros::MockImportacionLibros() = default;
MockImportacionLibros::~MockImportacionLibros() = default;

// Adds no behaviour of its own. Whatever a test wants from the import, including effects on the
// label list, it states as an action on the one-argument mock.
void MockImportacionLibros::ImportarKaldexGP(
    QList<QLabel*>& colEtiquetas, const QString& strPathBautismo, const QString& strPathConfirmacion,
    const QString& strPathMatrimonio, const QString& strPathDefuncion, qint32 lngIDInstitucion,
    const QString& strSiglo, QProgressBar* prgProgreso,
    qint16 intDatosBautismo, const QString& strParroquiaBautismo, const QString& strDiocesisBautismo,
    qint32 lngMunicipioBautismo, qint16 intDatosConfirmacion, const QString& strParroquiaConfirmacion,
    const QString& strDiocesisConfirmacion, qint32 lngMunicipioConfirmacion, qint16 intDatosMatrimonio,
    const QString& strParroquiaMatrimonio, const QString& strDiocesisMatrimonio, qint32 lngMunicipioMatrimonio,
    qint16 intDatosDefuncion, const QString& strParroquiaDefuncion, const QString& strDiocesisDefuncion,
    qint32 lngMunicipioDefuncion, quint8 bytOrdenNombres, qint32 lngFormatoBautismo, qint32 lngFormatoConfirmacion,
    qint32 lngFormatoMatrimonio, qint32 lngFormatoDefuncion)
{
    // The struct lives only for this call. String and number arguments are copied into it, while
    // colEtiquetas is stored by address. An action can therefore fill the caller's own list
    // through llamada.colEtiquetas->append, but must not keep the pointer after the call returns.
    // Designated initializers must follow the struct's declaration order.
    ImportarKaldexGP(LlamadaImportarKaldexGP {
        .colEtiquetas = &colEtiquetas,
        .strPathBautismo = strPathBautismo,
        .strPathConfirmacion = strPathConfirmacion,
        .strPathMatrimonio = strPathMatrimonio,
        .strPathDefuncion = strPathDefuncion,
        .lngIDInstitucion = lngIDInstitucion,
        .strSiglo = strSiglo,
        .prgProgreso = prgProgreso,
        .intDatosBautismo = intDatosBautismo,
        .strParroquiaBautismo = strParroquiaBautismo,
        .strDiocesisBautismo = strDiocesisBautismo,
        .lngMunicipioBautismo = lngMunicipioBautismo,
        .intDatosConfirmacion = intDatosConfirmacion,
        .strParroquiaConfirmacion = strParroquiaConfirmacion,
        .strDiocesisConfirmacion = strDiocesisConfirmacion,
        .lngMunicipioConfirmacion = lngMunicipioConfirmacion,
        .intDatosMatrimonio = intDatosMatrimonio,
        .strParroquiaMatrimonio = strParroquiaMatrimonio,
        .strDiocesisMatrimonio = strDiocesisMatrimonio,
        .lngMunicipioMatrimonio = lngMunicipioMatrimonio,
        .intDatosDefuncion = intDatosDefuncion,
        .strParroquiaDefuncion = strParroquiaDefuncion,
        .strDiocesisDefuncion = strDiocesisDefuncion,
        .lngMunicipioDefuncion = lngMunicipioDefuncion,
        .bytOrdenNombres = bytOrdenNombres,
        .lngFormatoBautismo = lngFormatoBautismo,
        .lngFormatoConfirmacion = lngFormatoConfirmacion,
        .lngFormatoMatrimonio = lngFormatoMatrimonio,
        .lngFormatoDefuncion = lngFormatoDefuncion,
    });
}

} // namespace dobles

// The empty first argument gives the definitions behind the header's extern declarations.
// MockPreparacionDatos is instantiated in its own .cpp file, not here.
DUZ_INSTANCIAS_MOCK(, dobles::MockRegistrosLibros)
DUZ_INSTANCIAS_MOCK(, dobles::MockComandosLibros)
DUZ_INSTANCIAS_MOCK(, dobles::MockRegistrosParroquia)
DUZ_INSTANCIAS_MOCK(, dobles::MockDocumentosParroquia)
DUZ_INSTANCIAS_MOCK(, dobles::MockInformesParroquia)
DUZ_INSTANCIAS_MOCK(, dobles::MockImportacionLibros)
template class dobles::DobleGestPar<::testing::NiceMock>;
template class dobles::DobleGestPar<::testing::StrictMock>;
