#pragma once

#include "addin_doubles/DobleComplemento.h"
#include "platform/addins/cBancos.h"

#include <gmock/gmock.h>

namespace dobles {

// gmock mock of addins::IRegistrosBancos.
class MockRegistrosBancos : public addins::IRegistrosBancos {
public:
    MockRegistrosBancos();
    ~MockRegistrosBancos() override;

    MOCK_METHOD(void, NuevoBanco, (const QString& strTitulo), (override));
    MOCK_METHOD(void, EditaBanco,
                (qint32 lngID, const QString& strTitulo, db::Recordset& rsSucursalesNoEliminables, bool& blnCambiado),
                (override));
    MOCK_METHOD(void, EliminaBanco, (qint32 lngID, const QString& strTitulo), (override));
};

// The banks add-in as the program gets it, with every capability, each
// mock wrapped in Modo (NiceMock unless the test says otherwise).
template <template <class> class Modo = ::testing::NiceMock>
class DobleBancos : public addins::cBancos, public Modo<MockRegistrosBancos> {};

} // namespace dobles

// Instantiated once, in the doubles library: a test that uses the doubles
// compiles none of their mock members again.
DUZ_INSTANCIAS_MOCK(extern, dobles::MockRegistrosBancos)
extern template class dobles::DobleBancos<::testing::NiceMock>;
extern template class dobles::DobleBancos<::testing::StrictMock>;
