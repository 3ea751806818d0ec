#include "actions/EmpresaSeleccionada.h"

#include "actions/IVentanaAcciones.h"
#include "core/EstadoPrincipal.h"
#include "navigation/ConsultasNodo.h"
#include "stores/EmpresaStore.h"

namespace {

bool EsSeleccionada(IVentanaAcciones& ventana, qint32 lngID)
{
    return lngID != 0 && lngID == ventana.Estado().mlngCodEmpresaSeleccionada;
}

// The company node: "<…>", or blank once its company lost its row.
bool EsNodoEmpresa(const QString& texto)
{
    return (texto.startsWith(QLatin1Char('<')) && texto.endsWith(QLatin1Char('>'))) || texto.trimmed().isEmpty();
}

void RotularNodoEmpresa(IVentanaAcciones& ventana, const QString& rotulo)
{
    const int nodos = ventana.ContarNodos();
    for (int indice = 1; indice <= nodos; ++indice) {
        if (EsNodoEmpresa(ventana.TextoNodo(indice))) {
            ventana.CambiarTextoNodo(indice, rotulo);
            return;
        }
    }
}

QString RotuloEmpresa(const FichaEmpresa& empresa)
{
    return QLatin1Char('<') + empresa.Abreviatura.toUpper() + QStringLiteral(" - ") + empresa.AnioEjercicio
           + QLatin1Char('>');
}

} // namespace

void EmpresaSeleccionada::Reetiquetar(IVentanaAcciones& ventana, db::Connection& conContabilidad, qint32 lngID)
{
    if (!EsSeleccionada(ventana, lngID))
        return;
    if (const std::optional<FichaEmpresa> empresa = EmpresaStore(conContabilidad).Ficha(lngID))
        RotularNodoEmpresa(ventana, RotuloEmpresa(*empresa));
}

void EmpresaSeleccionada::Quitar(IVentanaAcciones& ventana, db::Connection& conLocal, qint32 lngID)
{
    if (!EsSeleccionada(ventana, lngID))
        return;
    EstadoPrincipal& estado = ventana.Estado();
    RotularNodoEmpresa(ventana, QStringLiteral("<>"));
    estado.mlngCodEmpresaSeleccionada = 0;
    estado.mblnEjercicioCerrado = false;
    ventana.LiberarBloqueoEmpresa();
    ConsultasNodo::VaciarEmpresa(estado.gcolNodo, conLocal);
}

void EmpresaSeleccionada::ActualizarNodos(IVentanaAcciones& ventana, db::Connection& conLocal,
                                          db::Connection& conContabilidad)
{
    ventana.BloquearEmpresa();
    EstadoPrincipal& estado = ventana.Estado();
    const qint32 lngID = estado.mlngCodEmpresaSeleccionada;
    ConsultasNodo::ApuntarAEmpresa(estado.gcolNodo, conLocal, lngID, estado.mobjConfigContab.TrabajarConPesetas());

    QString rotulo;
    if (const std::optional<FichaEmpresa> empresa = EmpresaStore(conContabilidad).Ficha(lngID)) {
        rotulo = RotuloEmpresa(*empresa);
        estado.mblnEjercicioCerrado = empresa->EjercicioCerrado;
    }
    RotularNodoEmpresa(ventana, rotulo);
}
