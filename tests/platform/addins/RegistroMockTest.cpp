/*
 * Tests the registration helper that turns the program's creation of an add-in class by name into
 * a fresh mock double. Each double is prepared by the test's callback before creation returns,
 * counted, and given the context the host was called with. Once the registration ends, creation
 * fails again because no library is installed. Expectations set during preparation are checked
 * when the program destroys the double. A double asked for its context before being connected
 * raises VB error 91.
 */
#include "CarpetaProgramaPrueba.h"

#include "addin_doubles/MockBancos.h"
#include "addin_doubles/MockContabilidad.h"
#include "addin_doubles/MockGestPar.h"
#include "addin_doubles/MockInformesContabilidad.h"
#include "addin_doubles/MockMensajeria.h"
#include "addin_doubles/MockVodidazaz.h"
#include "addin_doubles/RegistroMock.h"
#include "platform/addins/HostComplementos.h"
#include "platform/db/Connection.h"
#include "platform/pvapi/cInfoConfiguracion.h"
#include "platform/vb/VbError.h"
#include "support/QtPrinters.h"

#include <gtest/gtest-spi.h>

namespace addinstest {
namespace {

using ::testing::Return;

// Registration by class name: the program's "create a new object" gets a new
// double each time, prepared by the test before the program sees it, and
// given the program's context.
template <class Doble>
class RegistroMockTest : public CarpetaProgramaPrueba {};

using TodosLosDobles = ::testing::Types<dobles::DobleVodidazaz<>, dobles::DobleGestPar<>, dobles::DobleMensajeria<>,
                                        dobles::DobleBancos<>, dobles::DobleContabilidad<>,
                                        dobles::DobleInformesContabilidad<>>;
// Runs the typed test once for each of the six add-in doubles.
TYPED_TEST_SUITE(RegistroMockTest, TodosLosDobles);

TYPED_TEST(RegistroMockTest, ClassNameMakesANewPreparedDoubleWhileRegistered)
{
    const QString clase = QString::fromLatin1(TypeParam::NombreClase);
    db::Connection conLocal, conInformes, conContabilidad;
    PVAPI::cInfoConfiguracion config;
    // The context holds references, which the checks below confirm by address.
    const addins::ContextoComplemento contexto{conLocal, conInformes, conContabilidad, config};
    QList<addins::Complemento*> preparados;
    {
        // The callback records each double's address in creation order.
        dobles::RegistroMock<TypeParam> registro([&](TypeParam& doble) { preparados << &doble; });
        // The first object comes through the host with a context. The second comes through the
        // free function under an upper-case name and without a context, so it stays unconnected.
        auto primero = addins::HostComplementos::Instancia().CrearObjeto<addins::Complemento>(clase, contexto);
        auto segundo = addins::CrearObjeto<addins::Complemento>(clase.toUpper());

        ASSERT_NE(dynamic_cast<TypeParam*>(primero.get()), nullptr);
        EXPECT_NE(primero.get(), segundo.get());
        EXPECT_EQ(preparados, (QList<addins::Complemento*>{primero.get(), segundo.get()}));
        EXPECT_EQ(registro.ObjetosCreados(), 2);
        EXPECT_EQ(&primero->Contexto().conContabilidad, &conContabilidad);
        EXPECT_EQ(&primero->Contexto().objInfoConfig, &config);
        EXPECT_FALSE(segundo->Conectado());
    }
    // Outside the registration nothing supplies the class, so creation throws.
    EXPECT_THROW(addins::CrearObjeto<addins::Complemento>(clase), vb::VbError) << "no library installed";
}

TEST(DobleRegistradoTest, ExpectationsOnADoubleTheProgramMadeAreCheckedWhenTheProgramReleasesIt)
{
    dobles::RegistroMock<dobles::DobleVodidazaz<>> registro([](auto& doble) {
        EXPECT_CALL(doble, DatosSetup).WillOnce(Return(false));
    });
    const QString clase = QString::fromLatin1(addins::cVodidazaz::NombreClase);

    // DatosSetup returns the prepared WillOnce(false). The temporary object is destroyed at the
    // end of the statement with its expectation met.
    EXPECT_FALSE(addins::CrearObjeto<addins::cVodidazaz>(clase)->Capacidad<addins::IPreparacionDatos>().DatosSetup());
    // This double is destroyed without the expected call, so gmock's check on destruction reports
    // a non-fatal failure containing "never called".
    EXPECT_NONFATAL_FAILURE(addins::CrearObjeto<addins::cVodidazaz>(clase).reset(), "never called");
}

// What an object is given stays with it; before it is given anything, a
// member that needs its connections raises VB error 91.
TEST(ContextoComplementoTest, AnObjectKeepsTheContextItIsGiven)
{
    db::Connection conLocal, conInformes, conContabilidad;
    PVAPI::cInfoConfiguracion config;
    dobles::DobleBancos<> bancos;
    try {
        // Before Conectar, Contexto must throw VB error 91; ADD_FAILURE catches a call that
        // returns instead.
        bancos.Contexto();
        ADD_FAILURE() << "no context given yet";
    } catch (const vb::VbError& error) {
        EXPECT_EQ(error.number(), 91);
    }

    bancos.Conectar({conLocal, conInformes, conContabilidad, config});

    EXPECT_TRUE(bancos.Conectado());
    EXPECT_EQ(&bancos.Contexto().conLocal, &conLocal);
    EXPECT_EQ(&bancos.Contexto().conInformes, &conInformes);
    EXPECT_EQ(&bancos.Contexto().conContabilidad, &conContabilidad);
    EXPECT_EQ(&bancos.Contexto().objInfoConfig, &config);
}

} // namespace
} // namespace addinstest
