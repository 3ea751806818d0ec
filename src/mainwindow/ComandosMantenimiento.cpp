/*
 * Wires the Tools menu's maintenance commands (backup, restore, compact, change municipalities) to
 * the main window through IVentanaMantenimiento. Each command builds a collection of connection
 * descriptors from the window's data environment and hands it to the maintenance service. Backup
 * and restore both go through ConexionesDeCopia, so they cover the same databases and always get a
 * compressor that is already made. RestaurarYRecargar makes sure the window's data is read again
 * exactly once after a successful restore.
 */
#include "mainwindow/ComandosMantenimiento.h"

#include "core/RegistroComandos.h"
#include "core/denDuzediv.h"
#include "maintenance/IServicioMantenimiento.h"
#include "platform/compression/ZlibTool.h"
#include "platform/db/Connection.h"
#include "platform/pvapi/cInfoConfiguracion.h"

#include <algorithm>

namespace {

using V = IVentanaMantenimiento;

void Anadir(ColeccionConexiones& col, qint16 id, db::Connection& con, const QString& descripcion)
{
    // The descriptor points at the window's own connection, not a copy, so the service works on
    // the live connection. The key is the id as text: for example, id 2 is keyed "2".
    auto descriptor = std::make_shared<cConexion>();
    descriptor->IDConexion = id;
    descriptor->ConexionBD = &con;
    descriptor->Descripcion = descripcion;
    col.Add(descriptor, QString::number(id));
}

// The connection's data source; its usual bare name means the program folder.
QString Fichero(V& v, const db::Connection& con, const QString& nombre)
{
    // Example: a data source of "DUZEDIV.MDB" matches "duzediv.mdb" and becomes the program folder
    // plus "\duzediv.mdb". A data source of "D:\datos\duzediv.mdb" is returned unchanged.
    const QString origen = con.Property(QStringLiteral("Data Source"));
    if (origen.compare(nombre, Qt::CaseInsensitive) == 0)
        return v.CarpetaPrograma() + QLatin1Char('\\') + nombre;
    return origen;
}

// The backup and the restore work on the parish and accounting databases,
// with the window's compressor (made on first use).
ColeccionConexiones ConexionesDeCopia(V& v)
{
    ColeccionConexiones colConexiones;
    // The flags select the parish and accounting databases but not the reports. Accounting is
    // still added only when the add-in is present.
    ObtenerConexionesDatos(v, colConexiones, true, false, true);
    // The compressor is made here, before any service call, so the service never receives an empty
    // one. Once made it is reused for the rest of the run.
    if (!v.zltCompresor())
        v.zltCompresor() = std::make_shared<compression::ZlibTool>();
    return colConexiones;
}

void mnuHerramientasSeguridadCopia_Click(V& v)
{
    ColeccionConexiones colConexiones = ConexionesDeCopia(v);
    v.ServicioMantenimiento().RealizarCopiaSeg(colConexiones, ObtenerFicherosDatos(v), v.zltCompresor(), v.InfoConfig());
}

void mnuHerramientasSeguridadRecuperar_Click(V& v) { RestaurarYRecargar(v); }

void mnuHerramientasCompactar_Click(V& v)
{
    ColeccionConexiones colConexiones;
    // Unlike backup and restore, compacting also covers the reports database.
    ObtenerConexionesDatos(v, colConexiones, true, true, true);
    v.ServicioMantenimiento().CompactarRepararBD(colConexiones, v.InfoConfig());
}

void mnuHerramientasCambiarMunicipios_Click(V& v)
{
    v.ServicioMantenimiento().CambiarMunicipios(v.Datos().conLocal);
}

} // namespace

bool RestaurarYRecargar(IVentanaMantenimiento& ventana, const std::vector<const db::Connection*>& danadas)
{
    // The restored data is read again from the tree down, before the
    // service tells the user; a refused restore changed nothing.
    bool recargada = false;
    // The flag records that the service already reloaded through the callback, so the fallback
    // below does not reload a second time.
    const auto recargar = [&ventana, &recargada] {
        recargada = true;
        ventana.RecargarTrasRestaurar();
    };
    const bool restaurada = RestaurarCopiaDeSeguridad(ventana, recargar, danadas);
    // A restore that succeeded without calling the callback still gets its reload here. A failed
    // restore changed nothing and is not reloaded.
    if (restaurada && !recargada)
        ventana.RecargarTrasRestaurar();
    return restaurada;
}

bool RestaurarCopiaDeSeguridad(IVentanaMantenimiento& ventana, const std::function<void()>& recargar,
                               const std::vector<const db::Connection*>& danadas)
{
    ColeccionConexiones colConexiones = ConexionesDeCopia(ventana);
    // Damage is matched by pointer identity against the window's connections. With an empty list,
    // no descriptor is marked damaged.
    for (const auto& descriptor : colConexiones)
        descriptor->Danada = std::find(danadas.begin(), danadas.end(), descriptor->ConexionBD) != danadas.end();
    return ventana.ServicioMantenimiento().RestaurarCopiaSeg(colConexiones, ventana.zltCompresor(), ventana.InfoConfig(),
                                                             recargar);
}

void ObtenerConexionesDatos(IVentanaMantenimiento& ventana, ColeccionConexiones& colConexiones, bool blnLocal,
                            bool blnInformes, bool blnContabilidad)
{
    denDuzediv& datos = ventana.Datos();
    if (blnLocal)
        Anadir(colConexiones, conexion::Parroquia, datos.conLocal, QStringLiteral("Datos de DUZEDIV"));
    if (blnInformes)
        Anadir(colConexiones, conexion::Informes, datos.conInformes, QStringLiteral("Datos de INFORMES Y LISTADOS"));
    if (blnContabilidad && ventana.InfoConfig().ContabilidadDLL)
        Anadir(colConexiones, conexion::Contabilidad, datos.conContabilidad, QStringLiteral("Datos de CONTABILIDAD"));
}

FicherosDatos ObtenerFicherosDatos(IVentanaMantenimiento& ventana)
{
    denDuzediv& datos = ventana.Datos();
    FicherosDatos ficheros;
    ficheros.parroquia = Fichero(ventana, datos.conLocal, QStringLiteral("duzediv.mdb"));
    ficheros.contabilidad = Fichero(ventana, datos.conContabilidad, QStringLiteral("contabilidad.mdb"));
    ficheros.informes = Fichero(ventana, datos.conInformes, QStringLiteral("informes.mdb"));
    // The pictures file has no connection, so its path is always built in the program folder.
    ficheros.imagenes = ventana.CarpetaPrograma() + QStringLiteral("\\Imagenes.img");
    return ficheros;
}

void RegistrarComandosMantenimiento(RegistroComandos& comandos, IVentanaMantenimiento& ventana)
{
    // The lambdas keep a raw pointer to the window, so the window must stay alive for as long as
    // the registry can run these commands.
    IVentanaMantenimiento* v = &ventana;
    comandos.Registrar(QStringLiteral("mnuHerramientasSeguridadCopia"), [v] { mnuHerramientasSeguridadCopia_Click(*v); });
    comandos.Registrar(QStringLiteral("mnuHerramientasSeguridadRecuperar"),
                       [v] { mnuHerramientasSeguridadRecuperar_Click(*v); });
    comandos.Registrar(QStringLiteral("mnuHerramientasCompactar"), [v] { mnuHerramientasCompactar_Click(*v); });
    comandos.Registrar(QStringLiteral("mnuHerramientasCambiarMunicipios"),
                       [v] { mnuHerramientasCambiarMunicipios_Click(*v); });
}
