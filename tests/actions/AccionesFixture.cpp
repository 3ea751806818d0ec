/*
 * Builds the shared fixture for the action tests. It opens three databases in a temporary program
 * folder, sets up a configuration for the administrator user, and gives the service object strict
 * mock record dialogs. Each add-in is then created through the App the way start-up creates it,
 * and the test keeps a raw pointer to the double that app owns.
 */
#include "AccionesFixture.h"

#include "addin_doubles/RegistroMock.h"
#include "platform/addins/HostComplementos.h"
#include "support/TestEnvironment.h"

#include <QFile>

namespace {

// The shared add-in object as the start-up makes it, by class name and given
// the program's context; the double behind it for the test.
template <class Doble, class Clase>
Doble* CrearPorNombre(App& app, std::unique_ptr<Clase>& objeto)
{
    // The registration lasts only for this call, long enough for CrearComplemento to make the
    // double. The returned pointer is null if the object made is not of type Doble.
    dobles::RegistroMock<Doble> registro;
    objeto = app.CrearComplemento<Clase>();
    return dynamic_cast<Doble*>(objeto.get());
}

} // namespace

AccionesTest::AccionesTest()
{
    app.den.conLocal = carpeta.abrir(BaseDatosPrograma::Duzediv);
    app.den.conInformes = carpeta.abrir(BaseDatosPrograma::Informes);
    app.den.conContabilidad = carpeta.abrir(BaseDatosPrograma::Contabilidad);
    app.gobjInfoConfig = std::make_unique<PVAPI::cInfoConfiguracion>();
    app.gobjInfoConfig->Usuario = QStringLiteral("Administrador");
    app.gobjDuzediv = std::make_unique<PVAPI::cDuzediv>();
    auto dialogos = std::make_unique<::testing::StrictMock<MockRegistrosDuzediv>>();
    // The raw pointer is taken before ownership moves into the service object.
    registros = dialogos.get();
    app.gobjDuzediv->EstablecerRegistros(std::move(dialogos));
    gestPar = CrearPorNombre<dobles::DobleGestPar<::testing::StrictMock>>(app, app.gobjGestPar);
    vodidazaz = CrearPorNombre<dobles::DobleVodidazaz<::testing::StrictMock>>(app, app.gobjVodidazaz);
    bancos = CrearPorNombre<dobles::DobleBancos<::testing::StrictMock>>(app, app.gobjBancos);
    mensajeria = CrearPorNombre<dobles::DobleMensajeria<::testing::StrictMock>>(app, app.gobjMensajeria);
    contabilidad = CrearPorNombre<dobles::DobleContabilidad<::testing::StrictMock>>(app, app.gobjContabilidad);
    // This is the selected company that the chart tests expect the add-in to receive.
    ventana.estado.mlngCodEmpresaSeleccionada = kEmpresaSeleccionada;
}

AccionesTest::~AccionesTest() = default;

testsupport::ScriptedUi& AccionesTest::pantalla()
{
    return testsupport::scriptedUi();
}

bool AccionesTest::HayArchivoBloqueos() const
{
    return QFile::exists(carpeta.file(QStringLiteral("Bloqueos.ldb")));
}
