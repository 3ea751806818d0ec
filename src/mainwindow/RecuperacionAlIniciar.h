#pragma once

#include "mainwindow/ComandosMantenimiento.h"

#include <QStringList>

#include <memory>

class App;

// The Tools menu's restore of a backup, run by a start before the main
// window exists: the databases of the start-up's data environment, the
// program folder, the shared service object's maintenance. A start runs it
// when the user chose to restore a backup in place of an unusable database;
// nothing is loaded yet, so nothing is read again afterwards.
class RecuperacionAlIniciar : public IVentanaMantenimiento {
public:
    // `servicio`, when given, replaces cMantenimientoBD (tests).
    explicit RecuperacionAlIniciar(App& app, std::shared_ptr<IServicioMantenimiento> servicio = {});

    // True when the databases now hold the backup's data. `apartadas`: the
    // files of the databases set aside, the only ones it brings back.
    bool Ejecutar(const QStringList& apartadas = {});

    denDuzediv& Datos() override;
    QString CarpetaPrograma() const override;
    PVAPI::cInfoConfiguracion& InfoConfig() override;
    std::shared_ptr<compression::ZlibTool>& zltCompresor() override { return m_compresor; }
    IServicioMantenimiento& ServicioMantenimiento() override;
    void RecargarTrasRestaurar() override {}

private:
    App& m_app;
    std::shared_ptr<IServicioMantenimiento> m_servicio;
    std::shared_ptr<compression::ZlibTool> m_compresor;
};
