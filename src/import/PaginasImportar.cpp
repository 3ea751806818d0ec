/*
 * Helpers that add labels and multi-selection lists to the wizard's pages, naming each after the
 * control it stands for so it can be found by name.
 */
#include "import/PaginasImportar.h"

#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

QLabel* NuevaEtiqueta(const QString& nombre, QWidget* padre)
{
    auto* etiqueta = new QLabel(padre);
    etiqueta->setObjectName(nombre);
    etiqueta->setWordWrap(true);
    return etiqueta;
}

void PaginasImportar::Etiqueta(int pagina, int indice)
{
    // The label is kept in lblImportar[indice] so the form can later set its text. indice must be
    // below 27.
    lblImportar[std::size_t(indice)] = NuevaEtiqueta(QStringLiteral("lblImportar(%1)").arg(indice), paginas[std::size_t(pagina)]);
    capas[std::size_t(pagina)]->addWidget(lblImportar[std::size_t(indice)]);
}

QListWidget* PaginasImportar::Lista(int pagina, int indice)
{
    auto* lista = new QListWidget(paginas[std::size_t(pagina)]);
    lista->setObjectName(QStringLiteral("lstImportar(%1)").arg(indice));
    // With MultiSelection, each click toggles one item and leaves the others' marks as they are.
    lista->setSelectionMode(QAbstractItemView::MultiSelection);
    capas[std::size_t(pagina)]->addWidget(lista);
    return lista;
}
