#pragma once

#include "addin_doubles/DobleComplemento.h"
#include "platform/addins/IPreparacionDatos.h"

#include <gmock/gmock.h>

namespace dobles {

// gmock mock of addins::IPreparacionDatos. Unless a test says otherwise, DatosSetup
// answers true, as a working add-in does at start-up.
class MockPreparacionDatos : public addins::IPreparacionDatos {
public:
    MockPreparacionDatos();
    ~MockPreparacionDatos() override;

    MOCK_METHOD(bool, DatosSetup, (), (override));
};

} // namespace dobles

DUZ_INSTANCIAS_MOCK(extern, dobles::MockPreparacionDatos)
