/*
 * Supplies the restore routine with the start-up App's data, program folder and configuration, so
 * RestaurarCopiaDeSeguridad can run before the main window exists; the maintenance service is made
 * on first demand.
 */
#include "mainwindow/RecuperacionAlIniciar.h"

#include "core/App.h"
#include "maintenance/cMantenimientoBD.h"
#include "platform/compression/ZlibTool.h"
#include "platform/db/Connection.h"
#include "platform/db/DamagedDatabases.h"
#include "platform/pvapi/cDuzediv.h"
#include "schema/upgrade/CopiaSeguridadBD.h"

#include <algorithm>

RecuperacionAlIniciar::RecuperacionAlIniciar(App& app, std::shared_ptr<IServicioMantenimiento> servicio)
    : m_app(app), m_servicio(std::move(servicio))
{
}

bool RecuperacionAlIniciar::Ejecutar(const QStringList& apartadas)
{
    std::vector<const db::Connection*> danadas;
    denDuzediv& datos = m_app.den;
    // Only open connections whose file matches a set-aside file by DamagedDatabases::Key are
    // marked damaged; with no list passed, none is.
    for (const db::Connection* conexion : {&datos.conLocal, &datos.conContabilidad})
        if (conexion->isOpen()
            && std::any_of(apartadas.begin(), apartadas.end(), [conexion](const QString& archivo) {
                   return db::DamagedDatabases::Key(archivo) == db::DamagedDatabases::Key(FicheroDeConexion(*conexion));
               }))
            danadas.push_back(conexion);
    return RestaurarCopiaDeSeguridad(*this, {}, danadas);
}

denDuzediv& RecuperacionAlIniciar::Datos()
{
    return m_app.den;
}

QString RecuperacionAlIniciar::CarpetaPrograma() const
{
    return App::Path();
}

PVAPI::cInfoConfiguracion& RecuperacionAlIniciar::InfoConfig()
{
    return *m_app.gobjInfoConfig;
}

IServicioMantenimiento& RecuperacionAlIniciar::ServicioMantenimiento()
{
    // Made once and kept, on the program's shared object, unless a service was passed to the
    // constructor.
    if (!m_servicio)
        m_servicio = std::make_shared<cMantenimientoBD>(*m_app.gobjDuzediv);
    return *m_servicio;
}
