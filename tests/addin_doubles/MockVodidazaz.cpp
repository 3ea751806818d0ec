/*
 * Defines the constructors and destructors of the donations add-in's mocks and instantiates them
 * and both DobleVodidazaz variants once. The data import is the one member with code. Its
 * interface override packs the fifteen arguments into LlamadaImportarDuzediv1 and returns what the
 * one-argument mock answers.
 */
#include "addin_doubles/MockVodidazaz.h"

namespace dobles {

MockRegistrosDonativos::MockRegistrosDonativos() = default;
MockRegistrosDonativos::~MockRegistrosDonativos() = default;

MockDocumentosDonativos::MockDocumentosDonativos() = default;
MockDocumentosDonativos::~MockDocumentosDonativos() = default;

MockSeleccionInformesDonativos::MockSeleccionInformesDonativos() = default;
MockSeleccionInformesDonativos::~MockSeleccionInformesDonativos() = default;

MockInformesDonativos::MockInformesDonativos() = default;
MockInformesDonativos::~MockInformesDonativos() = default;

MockEnlaceContable::MockEnlaceContable() = default;
MockEnlaceContable::~MockEnlaceContable() = default;

MockImportacionDonativos::MockImportacionDonativos() = default;
MockImportacionDonativos::~MockImportacionDonativos() = default;

// Without an action the mock returns an empty QString, so this override does too; a test supplies
// the result with Return.
QString MockImportacionDonativos::ImportarDuzediv1(
    const QString& strPath, qint16 intModo, QList<QLabel*>& colEtiquetas, QProgressBar* prgProgreso,
    addins::ColeccionTrasvase& col1, addins::ColeccionTrasvase& col2, addins::ColeccionTrasvase& col3,
    addins::ColeccionTrasvase& col4, addins::ColeccionTrasvase& col5, addins::ColeccionTrasvase& col6,
    addins::ColeccionTrasvase& col7, addins::ColeccionTrasvase& col8, addins::ColeccionTrasvase& col9,
    addins::ColeccionInstituciones& colInstituciones, addins::ColeccionTrasvase& col11)
{
    // Every collection and the label list go in by address. An action can therefore fill the
    // caller's collections through llamada.col1 and the rest, and matchers can check their
    // identity. The pointers are valid only during this call.
    return ImportarDuzediv1(LlamadaImportarDuzediv1 {
        .strPath = strPath,
        .intModo = intModo,
        .colEtiquetas = &colEtiquetas,
        .prgProgreso = prgProgreso,
        .col1 = &col1,
        .col2 = &col2,
        .col3 = &col3,
        .col4 = &col4,
        .col5 = &col5,
        .col6 = &col6,
        .col7 = &col7,
        .col8 = &col8,
        .col9 = &col9,
        .colInstituciones = &colInstituciones,
        .col11 = &col11,
    });
}

} // namespace dobles

DUZ_INSTANCIAS_MOCK(, dobles::MockRegistrosDonativos)
DUZ_INSTANCIAS_MOCK(, dobles::MockDocumentosDonativos)
DUZ_INSTANCIAS_MOCK(, dobles::MockSeleccionInformesDonativos)
DUZ_INSTANCIAS_MOCK(, dobles::MockInformesDonativos)
DUZ_INSTANCIAS_MOCK(, dobles::MockEnlaceContable)
DUZ_INSTANCIAS_MOCK(, dobles::MockImportacionDonativos)
template class dobles::DobleVodidazaz<::testing::NiceMock>;
template class dobles::DobleVodidazaz<::testing::StrictMock>;
