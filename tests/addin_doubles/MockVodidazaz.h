/*
 * Declares gmock doubles for each donations capability interface and a DobleVodidazaz class that
 * joins them, together with the data-preparation mock, under the addins::cVodidazaz base. The
 * program can then be handed one object that answers every capability. DobleVodidazaz wraps each
 * mock base in the Modo template: NiceMock by default, or StrictMock when a test wants any
 * unexpected call to fail. ImportarDuzediv1 takes fifteen arguments, which are packed into one
 * LlamadaImportarDuzediv1 and passed to a one-argument mock, so expectations match on that struct.
 * The mocks and both modes of DobleVodidazaz are declared extern here, so each is instantiated
 * once in the doubles library rather than in every test.
 */
#pragma once

#include "addin_doubles/DobleComplemento.h"
#include "addin_doubles/MockPreparacionDatos.h"
#include "platform/addins/cVodidazaz.h"

#include <gmock/gmock.h>

namespace dobles {

// The 15 arguments of ImportarDuzediv1 reach its mock as one call, as those
// of ImportarKaldexGP do: by-reference arguments as pointers.
struct LlamadaImportarDuzediv1 {
    // Held by value, so the struct owns its copy of the path. The pointer members below point at
    // the caller's own objects and are only valid while the call runs.
    QString strPath;
    qint16 intModo;
    // The by-reference list of the real signature, taken by address so that a matcher or action
    // can read it or fill it.
    QList<QLabel*>* colEtiquetas;
    QProgressBar* prgProgreso;
    addins::ColeccionTrasvase* col1;
    addins::ColeccionTrasvase* col2;
    addins::ColeccionTrasvase* col3;
    addins::ColeccionTrasvase* col4;
    addins::ColeccionTrasvase* col5;
    addins::ColeccionTrasvase* col6;
    addins::ColeccionTrasvase* col7;
    addins::ColeccionTrasvase* col8;
    addins::ColeccionTrasvase* col9;
    // The tenth argument is the institutions collection. That is why the transfer collections jump
    // from col9 to col11.
    addins::ColeccionInstituciones* colInstituciones;
    addins::ColeccionTrasvase* col11;
};

// gmock mock of addins::IRegistrosDonativos.
class MockRegistrosDonativos : public addins::IRegistrosDonativos {
public:
    // Only declared here, with no body. The constructor and destructor, with the mock state they
    // set up, are not compiled into every test that includes this header.
    MockRegistrosDonativos();
    ~MockRegistrosDonativos() override;

    MOCK_METHOD(void, NuevoDonante, (quint8 bytOrigen), (override));
    MOCK_METHOD(void, NuevoPresentador, (), (override));
    MOCK_METHOD(void, NuevoTipoDonativo, (), (override));
    MOCK_METHOD(void, EditaDonante, (quint8 bytOrigen, qint32 lngID), (override));
    MOCK_METHOD(void, EditaPresentador, (qint32 lngID), (override));
    MOCK_METHOD(void, EditaTipoDonativo, (qint32 lngID), (override));
    MOCK_METHOD(void, EditaRecibosRemesa, (qint32 lngID), (override));
    MOCK_METHOD(void, EliminaDonante, (qint32 lngID), (override));
    MOCK_METHOD(void, EliminaPresentador, (qint32 lngID), (override));
    MOCK_METHOD(void, EliminaTipoDonativo, (qint32 lngID), (override));
    MOCK_METHOD(void, EliminaRemesa, (qint32 lngID), (override));
    MOCK_METHOD(void, EliminaRecibosCaja, (qint32 lngID), (override));
};

// gmock mock of addins::IDocumentosDonativos.
class MockDocumentosDonativos : public addins::IDocumentosDonativos {
public:
    MockDocumentosDonativos();
    ~MockDocumentosDonativos() override;

    MOCK_METHOD(void, GenerarRemesa, (), (override));
    MOCK_METHOD(addins::ColeccionRecibos, GenerarReciboCaja, (), (override));
    MOCK_METHOD(addins::ColeccionRecibos, ImprimirRecibosCaja, (qint32), (override));
    MOCK_METHOD(void, GenerarCertificado, (), (override));
    MOCK_METHOD(void, GenerarDisco, (qint32 lngIDRemesa), (override));
    MOCK_METHOD(void, ModeloHacienda, (PVAPI::IControlInforme& crptInformes), (override));
    MOCK_METHOD(void, CambiarDeduccionComAut, (), (override));
    MOCK_METHOD(void, ExportarTotales, (), (override));
};

// gmock mock of addins::ISeleccionInformesDonativos.
class MockSeleccionInformesDonativos : public addins::ISeleccionInformesDonativos {
public:
    MockSeleccionInformesDonativos();
    ~MockSeleccionInformesDonativos() override;

    // All three are non-const references. A test fills them through gmock actions such as
    // SetArgReferee.
    MOCK_METHOD(void, SelInfCertificadoRecibos, (bool& blnCancelar, QString& strPlantilla, bool& blnEtiquetas),
                (override));
    MOCK_METHOD(void, SelInfVodidazazPorDonante, (), (override));
    MOCK_METHOD(void, SelInfRemesas, (), (override));
    MOCK_METHOD(void, SelInfPersonas, (), (override));
    MOCK_METHOD(void, SelInfDonantes, (), (override));
    MOCK_METHOD(void, SelInfVodidazazConDonante, (), (override));
    MOCK_METHOD(void, SelInfEtiquetas, (), (override));
    MOCK_METHOD(void, SelInfImpagados, (), (override));
    MOCK_METHOD(void, SelInfTotalesVodidazaz, (PVAPI::IControlInforme& crptInformes), (override));
};

// gmock mock of addins::IInformesDonativos.
class MockInformesDonativos : public addins::IInformesDonativos {
public:
    MockInformesDonativos();
    ~MockInformesDonativos() override;

    MOCK_METHOD(void, INFORMECERTIFICADORECIBOS, (QProgressBar* nvbpInformes), (override));
    MOCK_METHOD(void, InformeVodidazazPorDonante, (QProgressBar* nvbpInformes), (override));
    MOCK_METHOD(void, InformeRemesas, (QProgressBar* nvbpInformes), (override));
    MOCK_METHOD(void, InformePersonas, (QProgressBar* nvbpInformes), (override));
    MOCK_METHOD(void, InformeDonantesConDonativo, (QProgressBar* nvbpInformes), (override));
    MOCK_METHOD(void, InformeVodidazazConDonante, (QProgressBar* nvbpInformes), (override));
    MOCK_METHOD(void, InformeEtiquetas, (QProgressBar* nvbpInformes), (override));
    MOCK_METHOD(void, InformeVodidazazImpagados, (QProgressBar* nvbpInformes), (override));
    MOCK_METHOD(void, INFORMETOTALESVODIDAZAZ, (QProgressBar* nvbpInformes, PVAPI::IControlInforme& crptInformes),
                (override));
    MOCK_METHOD(void, EliminaCertificadoRecibos, (), (override));
    MOCK_METHOD(void, EliminaVodidazazPorDonante, (), (override));
    MOCK_METHOD(void, EliminaRemesas, (), (override));
    MOCK_METHOD(void, EliminaPersona, (), (override));
    MOCK_METHOD(void, EliminaDonanteDonativo, (), (override));
    MOCK_METHOD(void, EliminaEtiqueta, (), (override));
    MOCK_METHOD(void, EliminaImpagados, (), (override));
    // With no action set, gmock's default returns a default-constructed std::function, which is
    // empty.
    MOCK_METHOD(std::function<void()>, EntregaCertificados, (), (override));
};

// gmock mock of addins::IEnlaceContable.
class MockEnlaceContable : public addins::IEnlaceContable {
public:
    MockEnlaceContable();
    ~MockEnlaceContable() override;

    MOCK_METHOD(void, EnlaceContabilidad, (), (override));
    MOCK_METHOD(void, EnlaceContabManual, (), (override));
    MOCK_METHOD(void, TraspasaEnlace, (qint32 lngEmpresaOrigen, qint32 lngEmpresaDestino, quint8 bytOrigen),
                (override));
};

// gmock mock of addins::IImportacionDonativos.
class MockImportacionDonativos : public addins::IImportacionDonativos {
public:
    MockImportacionDonativos();
    ~MockImportacionDonativos() override;

    // The interface override is not a MOCK_METHOD, so no expectation can be set on it directly.
    // Calls reach the one-argument overload below, with each by-reference argument passed as its
    // address.
    QString ImportarDuzediv1(const QString& strPath, qint16 intModo, QList<QLabel*>& colEtiquetas,
                             QProgressBar* prgProgreso, addins::ColeccionTrasvase& col1,
                             addins::ColeccionTrasvase& col2, addins::ColeccionTrasvase& col3,
                             addins::ColeccionTrasvase& col4, addins::ColeccionTrasvase& col5,
                             addins::ColeccionTrasvase& col6, addins::ColeccionTrasvase& col7,
                             addins::ColeccionTrasvase& col8, addins::ColeccionTrasvase& col9,
                             addins::ColeccionInstituciones& colInstituciones,
                             addins::ColeccionTrasvase& col11) override;
    // Has no override specifier: it belongs to the mock only. Tests put EXPECT_CALL on this
    // overload and match its LlamadaImportarDuzediv1 with field matchers.
    MOCK_METHOD(QString, ImportarDuzediv1, (const LlamadaImportarDuzediv1& llamada));
    MOCK_METHOD(void, ImportarKaldex,
                (qint32 lngIDInstitucion, const QString& strPath, QProgressBar* prgProgreso, QLabel* lblBancos,
                 QLabel* lblDonantes, quint8 bytOrdenNombres),
                (override));
};

// The donations add-in as the program gets it, with every capability, each
// mock wrapped in Modo (NiceMock unless the test says otherwise).
template <template <class> class Modo = ::testing::NiceMock>
class DobleVodidazaz : public addins::cVodidazaz,
                       public Modo<MockPreparacionDatos>,
                       public Modo<MockRegistrosDonativos>,
                       public Modo<MockDocumentosDonativos>,
                       public Modo<MockSeleccionInformesDonativos>,
                       public Modo<MockInformesDonativos>,
                       public Modo<MockEnlaceContable>,
                       public Modo<MockImportacionDonativos> {
};

} // namespace dobles

// Instantiated once, in the doubles library: a test that uses the doubles
// compiles none of their mock members again.
DUZ_INSTANCIAS_MOCK(extern, dobles::MockRegistrosDonativos)
DUZ_INSTANCIAS_MOCK(extern, dobles::MockDocumentosDonativos)
DUZ_INSTANCIAS_MOCK(extern, dobles::MockSeleccionInformesDonativos)
DUZ_INSTANCIAS_MOCK(extern, dobles::MockInformesDonativos)
DUZ_INSTANCIAS_MOCK(extern, dobles::MockEnlaceContable)
DUZ_INSTANCIAS_MOCK(extern, dobles::MockImportacionDonativos)
extern template class dobles::DobleVodidazaz<::testing::NiceMock>;
// Under StrictMock a call with no expectation fails the test; under NiceMock it passes silently. A
// DobleVodidazaz with any other Modo is instantiated in the test that names it.
extern template class dobles::DobleVodidazaz<::testing::StrictMock>;
