#include "mainwindow/RecuperacionAlIniciar.h"

#include "core/App.h"
#include "maintenance/cMantenimientoBD.h"
#include "platform/compression/ZlibTool.h"
#include "platform/pvapi/cDuzediv.h"

RecuperacionAlIniciar::RecuperacionAlIniciar(App& app, std::shared_ptr<IServicioMantenimiento> servicio)
    : m_app(app), m_servicio(std::move(servicio))
{
}

bool RecuperacionAlIniciar::Ejecutar()
{
    return RestaurarCopiaDeSeguridad(*this);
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
    if (!m_servicio)
        m_servicio = std::make_shared<cMantenimientoBD>(*m_app.gobjDuzediv);
    return *m_servicio;
}
