/*
 * A single-column tree widget that keeps two views of its nodes: Qt's own item tree and a flat
 * list, m_orden, of every node in the order it was added. Nodo reads 1-based positions from that
 * list, and PorClave scans it for a key. Each item keeps its key, its picture index and the
 * expansion asked for it in user roles of column 0. The expand and collapse signals keep that flag
 * in step, so Anadir can open a parent when its first child arrives. Removal must go through
 * Eliminar or Vaciar so the flat list never holds deleted items.
 */
#include "navigation/ArbolNodos.h"

#include "navigation/ErroresControles.h"
#include "navigation/ListaImagenes.h"

#include <QHeaderView>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <algorithm>

namespace {

// These roles start at Qt::UserRole so they cannot overlap the display, icon or other standard
// roles that the view itself reads.
constexpr int kRolClave = Qt::UserRole;
constexpr int kRolImagen = Qt::UserRole + 1;
constexpr int kRolExpandido = Qt::UserRole + 2;

} // namespace

ArbolNodos::ArbolNodos(QWidget* parent)
    : QTreeWidget(parent)
{
    setColumnCount(1);
    header()->hide();
    // Long captions scroll sideways, as the old tree did, instead of being cut.
    header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Without stretching, the section is exactly as wide as its contents, and ElideNone stops the
    // delegate from shortening captions with an ellipsis.
    header()->setStretchLastSection(false);
    setTextElideMode(Qt::ElideNone);
    setRootIsDecorated(true);
    setUniformRowHeights(true);
    setIconSize(QSize(16, 16));
    // Both signals copy the view's own expansion into kRolExpandido, so the flag follows the
    // user's clicks as well as SetExpandido.
    connect(this, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* nodo) { RecordarExpansion(nodo, true); });
    connect(this, &QTreeWidget::itemCollapsed, this,
            [this](QTreeWidgetItem* nodo) { RecordarExpansion(nodo, false); });
}

QTreeWidgetItem* ArbolNodos::Anadir(const QString& claveRelativo, const QString& clave, const QString& texto,
                                    int imagen)
{
    QTreeWidgetItem* padre = nullptr;
    // An empty relative key means top level; a non-empty one must name an existing node, and the
    // error is raised before anything is created.
    if (!claveRelativo.isEmpty()) {
        padre = PorClave(claveRelativo);
        if (!padre)
            LanzarElementoNoEncontrado();
    }
    // Empty keys are not checked, so several nodes may share the empty key, and PorClave with an
    // empty key returns the first of them.
    if (!clave.isEmpty() && PorClave(clave))
        LanzarClaveNoUnica();
    QIcon icono;
    if (imagen != 0) {
        // Valid pictures run from 1 to Count(): with 5 pictures, 5 passes and 6 raises, and any
        // nonzero index raises while no list is set.
        if (!m_imagenes || imagen < 0 || imagen > m_imagenes->Count())
            LanzarIndiceFueraDeLimites();
        icono = m_imagenes->Icono(imagen);
    }

    // The node is created only after every check has passed, so a failed call leaves both the tree
    // and m_orden unchanged.
    auto* nodo = new QTreeWidgetItem(QStringList {texto});
    nodo->setData(0, kRolClave, clave);
    nodo->setData(0, kRolImagen, imagen);
    nodo->setIcon(0, icono);
    if (padre)
        padre->addChild(nodo);
    else
        addTopLevelItem(nodo);
    m_orden.append(nodo);
    // A parent asked to be expanded before it had children opens now.
    if (padre && padre->data(0, kRolExpandido).toBool() && !padre->isExpanded())
        padre->setExpanded(true);
    return nodo;
}

int ArbolNodos::AnchoHastaNivel(int nivel) const
{
    QStyleOptionViewItem opcion;
    // The option takes the view's font, decoration size and style, so the delegate measures each
    // caption as it is painted.
    initViewItemOption(&opcion);
    int ancho = 0;
    for (int i = 0; i < topLevelItemCount(); ++i)
        ancho = std::max(ancho, AnchoRama(topLevelItem(i), 0, nivel, opcion));
    // Example: widest node 180, frame 1 and scroll bar extent 16 give 180 + 2 + 16 = 198; the
    // bar's room is added even when no bar shows.
    return ancho + 2 * frameWidth() + style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
}

int ArbolNodos::AnchoRama(const QTreeWidgetItem* nodo, int nivel, int hasta,
                          const QStyleOptionViewItem& opcion) const
{
    int ancho = AnchoNodo(nodo, nivel, opcion);
    // The walk follows childCount, not expansion, so collapsed branches are measured too.
    if (nivel < hasta) {
        for (int i = 0; i < nodo->childCount(); ++i)
            ancho = std::max(ancho, AnchoRama(nodo->child(i), nivel + 1, hasta, opcion));
    }
    return ancho;
}

// The branch lines and the expand arrow take one indentation per level.
int ArbolNodos::AnchoNodo(const QTreeWidgetItem* nodo, int nivel, const QStyleOptionViewItem& opcion) const
{
    // With indentation 20 and decorated roots, level 0 is indented 20 and level 2 is indented 60.
    const int sangria = indentation() * (nivel + (rootIsDecorated() ? 1 : 0));
    return sangria + itemDelegate()->sizeHint(opcion, indexFromItem(nodo)).width();
}

void ArbolNodos::Eliminar(QTreeWidgetItem* nodo)
{
    if (!nodo)
        return;
    // Deleting an item also deletes its children, so the whole subtree leaves m_orden first;
    // otherwise Nodo and PorClave would return dangling pointers.
    QuitarDelOrden(nodo);
    delete nodo;
}

void ArbolNodos::Vaciar()
{
    // clear() deletes every item, so the list is emptied alongside it.
    m_orden.clear();
    clear();
}

void ArbolNodos::QuitarDelOrden(QTreeWidgetItem* nodo)
{
    m_orden.removeOne(nodo);
    for (int i = 0; i < nodo->childCount(); ++i)
        QuitarDelOrden(nodo->child(i));
}

QTreeWidgetItem* ArbolNodos::Nodo(int indice) const
{
    // Position 0 and Count() + 1 both raise; position 1 is the first node added.
    if (indice < 1 || indice > m_orden.size())
        LanzarIndiceFueraDeLimites();
    return m_orden.at(indice - 1);
}

QTreeWidgetItem* ArbolNodos::PorClave(const QString& clave) const
{
    for (QTreeWidgetItem* nodo : m_orden) {
        if (Clave(nodo) == clave)
            return nodo;
    }
    return nullptr;
}

QString ArbolNodos::Clave(const QTreeWidgetItem* nodo)
{
    return nodo->data(0, kRolClave).toString();
}

int ArbolNodos::Imagen(const QTreeWidgetItem* nodo)
{
    return nodo->data(0, kRolImagen).toInt();
}

bool ArbolNodos::Expandido(const QTreeWidgetItem* nodo) const
{
    // A node with children reports the view's real state; a childless node reports the flag last
    // asked for or recorded.
    return nodo->childCount() > 0 ? nodo->isExpanded() : nodo->data(0, kRolExpandido).toBool();
}

void ArbolNodos::SetExpandido(QTreeWidgetItem* nodo, bool expandido)
{
    // The flag is stored before setExpanded so that Anadir can still open the node once children
    // are added.
    nodo->setData(0, kRolExpandido, expandido);
    nodo->setExpanded(expandido);
}

void ArbolNodos::RecordarExpansion(QTreeWidgetItem* nodo, bool expandido)
{
    nodo->setData(0, kRolExpandido, expandido);
}
