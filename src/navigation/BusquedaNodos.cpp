/*
 * Finds nodes and their columns by caption regardless of case, returning 1-based positions or 0
 * when nothing matches, and fetches a node's level-2 parent with error reporting.
 */
#include "navigation/BusquedaNodos.h"

#include "core/IntentarPaso.h"
#include "platform/ui/ErrorReporting.h"
#include "stores/NodoStore.h"

qint32 BuscarNodo(const ColeccionNodos& nodos, const QString& caption)
{
    const QString buscado = caption.toLower();
    // The first match wins, so with two equal captions the lower position is returned.
    for (int i = 1; i <= nodos.Count(); ++i) {
        if (nodos.Item(i)->Nombre().toLower() == buscado)
            return i;
    }
    return 0;
}

qint32 BuscarCampo(const ColeccionNodos& nodos, qint32 posicionNodo, const QString& caption)
{
    const ColeccionCampos& campos = nodos.Item(posicionNodo)->colCampo();
    const QString buscado = caption.toLower();
    for (int i = 1; i <= campos.Count(); ++i) {
        if (campos.Item(i)->Nombre().toLower() == buscado)
            return i;
    }
    return 0;
}

QString ComprobarPadreDeNivel2(db::Connection& conLocal, qint16 idNodo, const QString& proyecto)
{
    QString padre;
    // On failure the error is reported and an empty string is returned.
    if (!IntentarPaso([&] { padre = NodoStore(conLocal).PadreDeNivel2(idNodo); }))
        ui::ReportError(QStringLiteral("ComprobarPadreDeNivel2()"), QStringLiteral("frmPrincipal"), proyecto);
    return padre;
}
