#pragma once

#include "addin_doubles/DobleComplemento.h"
#include "platform/addins/cMensajeria.h"

#include <gmock/gmock.h>

namespace dobles {

// gmock mock of addins::IRegistrosMensajes.
class MockRegistrosMensajes : public addins::IRegistrosMensajes {
public:
    MockRegistrosMensajes();
    ~MockRegistrosMensajes() override;

    MOCK_METHOD(void, NuevoMensaje, (), (override));
    MOCK_METHOD(void, PropiedadesMensaje, (qint32 lngID), (override));
    MOCK_METHOD(void, EliminarMensaje, (qint32 lngID), (override));
    MOCK_METHOD(void, ReenviarMensaje, (qint32 lngID), (override));
};

// gmock mock of addins::IIntercambioMensajes.
class MockIntercambioMensajes : public addins::IIntercambioMensajes {
public:
    MockIntercambioMensajes();
    ~MockIntercambioMensajes() override;

    MOCK_METHOD(void, EnviarRecibirMensajes, (quint8 bytOperacion), (override));
    MOCK_METHOD(void, ImportarMensaje, (qint16 intOperacion), (override));
    MOCK_METHOD(void, ExportarMensaje, (qint16 intOperacion, qint32 lngID), (override));
    MOCK_METHOD(void, ConexionServidor, (qint16 intOperacion, const QString& strIdentificacion), (override));
    MOCK_METHOD(void, AsistenteCuentasCorreo, (), (override));
};

// The messaging add-in as the program gets it, with every capability, each
// mock wrapped in Modo (NiceMock unless the test says otherwise).
template <template <class> class Modo = ::testing::NiceMock>
class DobleMensajeria : public addins::cMensajeria,
                        public Modo<MockRegistrosMensajes>,
                        public Modo<MockIntercambioMensajes> {
};

} // namespace dobles

// Instantiated once, in the doubles library: a test that uses the doubles
// compiles none of their mock members again.
DUZ_INSTANCIAS_MOCK(extern, dobles::MockRegistrosMensajes)
DUZ_INSTANCIAS_MOCK(extern, dobles::MockIntercambioMensajes)
extern template class dobles::DobleMensajeria<::testing::NiceMock>;
extern template class dobles::DobleMensajeria<::testing::StrictMock>;
