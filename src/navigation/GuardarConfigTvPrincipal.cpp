/*
 * Saves the main tree's expansion in two places inside one IntentarPaso. Each tree node's state
 * goes into the Expandido column of Nodo, then every Nodo row's column goes into the user settings
 * under its section. Any failure stops the remaining work and is reported once.
 */
#include "navigation/GuardarConfigTvPrincipal.h"

#include "core/AjustesUsuario.h"
#include "core/IntentarPaso.h"
#include "navigation/ArbolNodos.h"
#include "navigation/ClavesNodo.h"
#include "navigation/RutaNodos.h"
#include "platform/ui/ErrorReporting.h"
#include "stores/NodoStore.h"

namespace {

void GuardarEnNodo(const ArbolNodos& arbol, NodoStore& nodos)
{
    QList<QPair<qint32, bool>> expansion;
    for (int i = 1; i <= arbol.Count(); ++i) {
        const QTreeWidgetItem* nodo = arbol.Nodo(i);
        // The tree key is mapped back to the node ID; Expandido gives the requested flag for
        // childless nodes.
        expansion.append({IdDeClaveArbol(ArbolNodos::Clave(nodo)), arbol.Expandido(nodo)});
    }
    nodos.GuardarExpansion(expansion);
}

// Every row, in or out of the tree, gets its column value under its section.
void GuardarEnAjustes(const NodoStore& nodos, const AjustesUsuario& ajustes)
{
    // Rows are read after the write, so the settings match the column as just stored, including
    // rows that are not in the tree.
    const QList<FilaNodo> filas = nodos.Nodos();
    const RutaNodos rutas(filas);
    for (const FilaNodo& fila : filas) {
        // Only the text "Verdadero" counts as expanded; any other value, null included, writes
        // "0".
        const bool expandido = fila.Expandido.toString() == QLatin1String("Verdadero");
        ajustes.Guardar(ajustes.SeccionNodo(rutas.Captions(qint32(fila.IDNodo.toInt64()))), QStringLiteral("Expandido"),
                        expandido ? QStringLiteral("1") : QStringLiteral("0"));
    }
}

} // namespace

void GuardarConfigTvPrincipal(const ArbolNodos& tvTreeView, db::Connection& conLocal, const AjustesUsuario& ajustes)
{
    const bool hecho = IntentarPaso([&] {
        NodoStore nodos(conLocal);
        GuardarEnNodo(tvTreeView, nodos);
        GuardarEnAjustes(nodos, ajustes);
    });
    if (!hecho)
        ui::ReportError(QStringLiteral("GuardarConfigTvPrincipal()"), QStringLiteral("frmPrincipal "),
                        QStringLiteral("NorviaParvanta2000.vbp"));
}
