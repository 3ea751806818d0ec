#include "comun/EmpresasContabilidad.h"

#include "comun/MonedaComplemento.h"
#include "platform/pvapi/cInfoConfiguracion.h"

namespace addins {

bool EmpresasContabilidad::Leer(db::Connection& con, qint64 id, Empresa& empresa)
{
    return EmpresaStore(con).Leer(id, empresa);
}

QString EmpresasContabilidad::Nombre(const Empresa& empresa)
{
    return EmpresaStore::NombreEjercicio(empresa);
}

void EmpresasContabilidad::CopiarPlanPredeterminado(db::Connection& con, qint64 empresa)
{
    EmpresaStore(con).CopiarPlanPredeterminado(empresa);
}

void EmpresasContabilidad::CopiarPlan(db::Connection& con, qint64 origen, qint64 destino)
{
    EmpresaStore(con).CopiarPlan(origen, destino);
}

void EmpresasContabilidad::EliminarDependientes(db::Connection& con, qint64 empresa)
{
    EmpresaStore(con).EliminarDependientes(empresa);
}

qint64 EmpresasContabilidad::RenumerarAsientos(db::Connection& con, qint64 id)
{
    return EmpresaStore(con).RenumerarAsientos(id);
}

qint64 EmpresasContabilidad::MoverApuntes(db::Connection& con, qint64 id, qint64 origen, qint64 destino)
{
    return EmpresaStore(con).MoverApuntes(id, origen, destino);
}

bool EmpresasContabilidad::RecalcularTotales(db::Connection& con, qint64 id, bool pesetas)
{
    return EmpresaStore(con).RecalcularTotales(id, pesetas, &Convertir);
}

double EmpresasContabilidad::Convertir(double importe, bool aEuros)
{
    PVAPI::cInfoConfiguracion config;
    return MonedaComplemento(config).convertir(importe, aEuros);
}

QString EmpresasContabilidad::TextoPresupuesto(double importe)
{
    return EmpresaStore::TextoPresupuesto(importe);
}

} // namespace addins
