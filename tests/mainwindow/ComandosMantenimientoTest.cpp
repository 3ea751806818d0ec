// The Tools menu's maintenance commands on a window stand-in: which service
// they call with which descriptors and files, the compressor they hand over
// and keep, and which reloads follow.

#include "mainwindow/ComandosMantenimiento.h"

#include "core/RegistroComandos.h"
#include "core/denDuzediv.h"
#include "maintenance/IServicioMantenimiento.h"
#include "platform/compression/ZlibTool.h"
#include "platform/pvapi/cInfoConfiguracion.h"

#include <gtest/gtest.h>

namespace {

// Joins the connection IDs in collection order with commas, so descriptors 1 and 3 give "1,3"; an
// empty collection gives an empty string. This is the text inside the parentheses of each recorded
// call.
QString Ids(const ColeccionConexiones& col)
{
    QStringList ids;
    for (const auto& c : col)
        ids << QString::number(c->IDConexion);
    return ids.join(QLatin1Char(','));
}

// Fixed order: parish, accounting, reports, images. The expected lists in the file-name test
// follow this order.
QStringList Lista(const FicherosDatos& f)
{
    return {f.parroquia, f.contabilidad, f.informes, f.imagenes};
}

// Records every call with the descriptors it got; a restore says that it
// replaced the data when told to.
class ServicioGrabado : public IServicioMantenimiento {
public:
    // The file list is kept only here, so `ficheros` shows what the last copy was handed.
    void RealizarCopiaSeg(ColeccionConexiones& col, const FicherosDatos& lista,
                          std::shared_ptr<compression::ZlibTool>& compresor, PVAPI::cInfoConfiguracion&) override
    {
        Grabar(QStringLiteral("RealizarCopiaSeg"), col, compresor);
        ficheros = Lista(lista);
    }
    // A restore that changed the data has the window read it before it
    // tells the user, once.
    bool RestaurarCopiaSeg(ColeccionConexiones& col, std::shared_ptr<compression::ZlibTool>& compresor,
                           PVAPI::cInfoConfiguracion&, const std::function<void()>& recargar) override
    {
        Grabar(QStringLiteral("RestaurarCopiaSeg"), col, compresor);
        if (restaurar)
            recargar();
        return restaurar;
    }
    void CompactarRepararBD(ColeccionConexiones& col, PVAPI::cInfoConfiguracion&) override
    {
        llamadas << QStringLiteral("CompactarRepararBD(%1)").arg(Ids(col));
        Descriptores(col);
    }
    void CambiarMunicipios(db::Connection& con) override
    {
        llamadas << QStringLiteral("CambiarMunicipios");
        conexionMunicipios = &con;
    }

    // Logs the call, keeps the raw pointer of the compressor it was handed, and snapshots the
    // descriptors. When `sustituto` is set, it overwrites the caller's shared_ptr through the
    // reference. This is how the compressor test checks that the window keeps the one the service
    // hands back.
    void Grabar(const QString& nombre, ColeccionConexiones& col, std::shared_ptr<compression::ZlibTool>& compresor)
    {
        llamadas << QStringLiteral("%1(%2)").arg(nombre, Ids(col));
        compresores.push_back(compresor.get());
        Descriptores(col);
        if (sustituto)
            compresor = sustituto;
    }
    // Cleared first, so only the last call's descriptors remain. Each entry is
    // key|description|connection address. The key is found by looking up the position of the ID's
    // text and then the key at that position.
    void Descriptores(const ColeccionConexiones& col)
    {
        descriptores.clear();
        for (const auto& c : col)
            descriptores << QStringLiteral("%1|%2|%3")
                                .arg(col.Clave(col.Posicion(QString::number(c->IDConexion))), c->Descripcion)
                                .arg(quintptr(c->ConexionBD));
    }

    QStringList llamadas;
    QStringList ficheros;
    QStringList descriptores;
    std::vector<compression::ZlibTool*> compresores;
    std::shared_ptr<compression::ZlibTool> sustituto;
    db::Connection* conexionMunicipios = nullptr;
    // Defaults to a restore that replaced the data, so `recargar` runs unless a case sets this to
    // false.
    bool restaurar = true;
};

class VentanaMantenimientoFalsa : public IVentanaMantenimiento {
public:
    VentanaMantenimientoFalsa()
    {
        // The reports source is a full path while the other two are bare names. The file-name test
        // expects the reports path to come back unchanged.
        datos.conLocal.setConnectionString(QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=Duzediv.mdb"));
        datos.conInformes.setConnectionString(QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=/datos/Informes.mdb"));
        datos.conContabilidad.setConnectionString(QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=Contabilidad.mdb"));
    }
    denDuzediv& Datos() override { return datos; }
    QString CarpetaPrograma() const override { return QStringLiteral("/opt/parroquia"); }
    PVAPI::cInfoConfiguracion& InfoConfig() override { return info; }
    std::shared_ptr<compression::ZlibTool>& zltCompresor() override { return compresor; }
    IServicioMantenimiento& ServicioMantenimiento() override { return servicio; }
    void RecargarTrasRestaurar() override { ++recargasDatos; }

    denDuzediv datos;
    PVAPI::cInfoConfiguracion info;
    std::shared_ptr<compression::ZlibTool> compresor;
    ServicioGrabado servicio;
    int recargasDatos = 0;
};

// `control` is the command name, `contabilidad` sets ContabilidadDLL, `llamada` is the single call
// the service must record, and `recargasDatos` is the expected reload count.
struct CasoMantenimiento {
    const char* control;
    bool contabilidad;
    bool restaura; // what the restore answers
    const char* llamada;
    int recargasDatos;
};

// Without the accounting add-in, copy and restore get only descriptor 1 and compact gets 1 and 2.
// With the add-in, descriptor 3 is added to each, so "RealizarCopiaSeg(1)" becomes
// "RealizarCopiaSeg(1,3)".
const CasoMantenimiento kCasosMantenimiento[] = {
    {"mnuHerramientasSeguridadCopia", false, false, "RealizarCopiaSeg(1)", 0},
    {"mnuHerramientasSeguridadCopia", true, false, "RealizarCopiaSeg(1,3)", 0},
    {"mnuHerramientasSeguridadRecuperar", false, true, "RestaurarCopiaSeg(1)", 1},
    {"mnuHerramientasSeguridadRecuperar", true, true, "RestaurarCopiaSeg(1,3)", 1},
    // Cancelled or refused: the data is the same, nothing is read again.
    {"mnuHerramientasSeguridadRecuperar", true, false, "RestaurarCopiaSeg(1,3)", 0},
    {"mnuHerramientasCompactar", false, false, "CompactarRepararBD(1,2)", 0},
    {"mnuHerramientasCompactar", true, false, "CompactarRepararBD(1,2,3)", 0},
    {"mnuHerramientasCambiarMunicipios", true, false, "CambiarMunicipios", 0},
};

class ComandosMantenimientoTest : public ::testing::TestWithParam<CasoMantenimiento> {
protected:
    // Commands are registered before the test body sets ContabilidadDLL. The cases therefore only
    // pass if each command reads that flag when it runs, not when it is registered.
    ComandosMantenimientoTest() { RegistrarComandosMantenimiento(comandos, ventana); }

    RegistroComandos comandos;
    VentanaMantenimientoFalsa ventana;
};

TEST_P(ComandosMantenimientoTest, LlamaAlServicioYRecargaLoQueToca)
{
    const CasoMantenimiento& caso = GetParam();
    ventana.info.ContabilidadDLL = caso.contabilidad;
    ventana.servicio.restaurar = caso.restaura;

    comandos.Ejecutar(QString::fromUtf8(caso.control));

    // Exactly one call: no command reaches a second service method.
    EXPECT_EQ(ventana.servicio.llamadas, QStringList{QString::fromUtf8(caso.llamada)});
    EXPECT_EQ(ventana.recargasDatos, caso.recargasDatos);
}

INSTANTIATE_TEST_SUITE_P(Herramientas, ComandosMantenimientoTest, ::testing::ValuesIn(kCasosMantenimiento));

// ContabilidadDLL is set before registering, so all three descriptors are built. Each one must
// point at the window's own connection object, as the address comparison shows.
TEST(ComandosMantenimiento, DescriptoresConClaveDescripcionYConexionDeLaVentana)
{
    RegistroComandos comandos;
    VentanaMantenimientoFalsa ventana;
    ventana.info.ContabilidadDLL = true;
    RegistrarComandosMantenimiento(comandos, ventana);

    comandos.Ejecutar(QStringLiteral("mnuHerramientasCompactar"));

    // Turns a connection's address into the same number `Descriptores` writes, so identity is
    // compared, not contents.
    const auto conexion = [](const db::Connection& c) { return QString::number(quintptr(&c)); };
    EXPECT_EQ(ventana.servicio.descriptores,
              (QStringList{QStringLiteral("1|Datos de DUZEDIV|") + conexion(ventana.datos.conLocal),
                           QStringLiteral("2|Datos de INFORMES Y LISTADOS|") + conexion(ventana.datos.conInformes),
                           QStringLiteral("3|Datos de CONTABILIDAD|") + conexion(ventana.datos.conContabilidad)}));

    // Runs after the compact on the same window; the municipalities change must get the parish
    // connection itself.
    comandos.Ejecutar(QStringLiteral("mnuHerramientasCambiarMunicipios"));
    EXPECT_EQ(ventana.servicio.conexionMunicipios, &ventana.datos.conLocal);
}

TEST(ComandosMantenimiento, FicherosDeDatosConElNombreSueltoEnLaCarpetaDelPrograma)
{
    struct CasoFichero {
        const char* origenParroquia;
        const char* esperado;
    };
    // A bare DUZEDIV.MDB in any letter case is placed in the program folder as
    // "/opt/parroquia\\duzediv.mdb". A path is kept as written, and a different bare name such as
    // "Parroquia.mdb" is kept unchanged.
    const CasoFichero casos[] = {
        {"DUZEDIV.MDB", "/opt/parroquia\\duzediv.mdb"},
        {"duzediv.mdb", "/opt/parroquia\\duzediv.mdb"},
        {"/datos/Duzediv.mdb", "/datos/Duzediv.mdb"},
        {"Parroquia.mdb", "Parroquia.mdb"},
    };
    for (const CasoFichero& caso : casos) {
        VentanaMantenimientoFalsa ventana;
        // Without the accounting add-in its file is still listed.
        ventana.info.ContabilidadDLL = false;
        ventana.datos.conLocal.setConnectionString(QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=")
                                                   + QString::fromUtf8(caso.origenParroquia));
        // The accounting entry is expected under the program folder even though the flag is false
        // for every case.
        EXPECT_EQ(Lista(ObtenerFicherosDatos(ventana)),
                  (QStringList{QString::fromUtf8(caso.esperado), QStringLiteral("/opt/parroquia\\contabilidad.mdb"),
                               QStringLiteral("/datos/Informes.mdb"), QStringLiteral("/opt/parroquia\\Imagenes.img")}))
            << caso.origenParroquia;
    }
}

TEST(ComandosMantenimiento, LaCopiaEntregaLosCuatroFicheros)
{
    RegistroComandos comandos;
    VentanaMantenimientoFalsa ventana;
    RegistrarComandosMantenimiento(comandos, ventana);
    comandos.Ejecutar(QStringLiteral("mnuHerramientasSeguridadCopia"));
    // Four entries means every member of the file list reached the service.
    EXPECT_EQ(ventana.servicio.ficheros.size(), 4);
}

// The window's compressor starts empty. The first copy creates it and the second copy hands over
// the same object. After a restore whose service swaps in `sustituto`, the window holds that
// object and passes it to the next copy.
TEST(ComandosMantenimiento, ElCompresorSeCreaUnaVezYSeGuardaElQueDevuelveElServicio)
{
    RegistroComandos comandos;
    VentanaMantenimientoFalsa ventana;
    RegistrarComandosMantenimiento(comandos, ventana);

    comandos.Ejecutar(QStringLiteral("mnuHerramientasSeguridadCopia"));
    // The first copy must have left a compressor behind in the window.
    ASSERT_TRUE(ventana.compresor);
    compression::ZlibTool* primero = ventana.compresor.get();
    comandos.Ejecutar(QStringLiteral("mnuHerramientasSeguridadCopia"));
    // Same pointer twice: the second copy reused the compressor rather than creating a new one.
    EXPECT_EQ(ventana.servicio.compresores, (std::vector<compression::ZlibTool*>{primero, primero}));

    ventana.servicio.sustituto = std::make_shared<compression::ZlibTool>();
    comandos.Ejecutar(QStringLiteral("mnuHerramientasSeguridadRecuperar"));
    EXPECT_EQ(ventana.compresor, ventana.servicio.sustituto);
    comandos.Ejecutar(QStringLiteral("mnuHerramientasSeguridadCopia"));
    EXPECT_EQ(ventana.servicio.compresores.back(), ventana.servicio.sustituto.get());
}

} // namespace
