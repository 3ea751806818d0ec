/*
 * Builds the company node's label, then relabels the first tree node whose text has a label's
 * shape, whatever company that node showed before.
 */
#include "core/NodoEmpresa.h"

QString NodoEmpresa::Rotulo(const FichaEmpresa& empresa)
{
    return QLatin1Char('<') + empresa.Abreviatura.toUpper() + QStringLiteral(" - ") + empresa.AnioEjercicio
           + QLatin1Char('>');
}

bool NodoEmpresa::Es(const QString& texto)
{
    return (texto.startsWith(QLatin1Char('<')) && texto.endsWith(QLatin1Char('>'))) || texto.trimmed().isEmpty();
}

void NodoEmpresa::Rotular(INodosPrincipal& nodos, const QString& rotulo)
{
    const int cuantos = nodos.ContarNodos();
    // Indices run from 1 to the count inclusive, since the tree's nodes are 1-based.
    for (int indice = 1; indice <= cuantos; ++indice) {
        if (Es(nodos.TextoNodo(indice))) {
            nodos.CambiarTextoNodo(indice, rotulo);
            return;
        }
    }
}
