/*
 * Fills a QTreeWidget with the account headings of one company and nature, each heading holding
 * its accounts, and nests headings under the heading whose code is the longest prefix of theirs.
 * Cargar stores the nature and the two icons as dynamic properties on the widget, so Recargar can
 * rebuild later from the widget alone. Each item carries a key under Qt::UserRole: "e" plus the
 * heading id, or "c" plus the account code. Clave, IdEpigrafe and Seleccionado read that key and
 * the selection back.
 */
#include "comun/ArbolContabilidad.h"

#include "stores/CuentaStore.h"

#include <QHash>
#include <QIcon>
#include <QTreeWidget>
#include <QVariant>

#include <vector>

namespace addins {

namespace {

// What the tree remembers between loads, as dynamic properties of the widget.
constexpr const char* kNaturaleza = "duzNaturalezaEstructura";
constexpr const char* kIconoEpigrafe = "duzIconoEpigrafe";
constexpr const char* kIconoCuenta = "duzIconoCuenta";

// Looks for the picture whose key matches regardless of case, else takes the one at `posicion` in
// iteration order. With no "Cuenta" key, position 1 is the second entry; a one-entry list gives a
// null icon, and Nodo then sets no icon.
QIcon Imagen(const ListaImagenes& imagenes, const QString& clave, int posicion)
{
    for (auto it = imagenes.cbegin(); it != imagenes.cend(); ++it) {
        if (it.key().compare(clave, Qt::CaseInsensitive) == 0)
            return it.value();
    }
    // Without the named pictures, the order of the list decides.
    for (auto it = imagenes.cbegin(); it != imagenes.cend(); ++it) {
        if (posicion-- == 0)
            return it.value();
    }
    return {};
}

// The key lives in column 0 under Qt::UserRole, where Clave reads it back. The item has no parent
// until Llenar places it.
QTreeWidgetItem* Nodo(const QString& clave, const QString& texto, const QIcon& icono)
{
    auto* nodo = new QTreeWidgetItem(QStringList{texto});
    nodo->setData(0, Qt::UserRole, clave);
    if (!icono.isNull())
        nodo->setIcon(0, icono);
    return nodo;
}

QTreeWidgetItem* BuscarClave(QTreeWidget& arbol, const QString& clave)
{
    for (QTreeWidgetItemIterator it(&arbol); *it; ++it) {
        if (ArbolContabilidad::Clave(*it) == clave)
            return *it;
    }
    return nullptr;
}

void Llenar(db::Connection& con, QTreeWidget& arbol, qint16 naturaleza, qint32 empresa, const QString& seleccion)
{
    const QIcon iconoEpigrafe = arbol.property(kIconoEpigrafe).value<QIcon>();
    const QIcon iconoCuenta = arbol.property(kIconoCuenta).value<QIcon>();

    // Everything is read before the tree changes, so a failed read leaves it
    // as it was.
    struct Epigrafe {
        qint64 id;
        QString codigo;
        QTreeWidgetItem* nodo;
    };
    std::vector<Epigrafe> epigrafes;
    QHash<qint64, QList<QTreeWidgetItem*>> cuentas;
    try {
        const CuentaStore plan(con);
        for (const NodoEstructura& e : plan.Epigrafes(empresa, naturaleza))
            epigrafes.push_back({e.IDEstructura, e.Codigo,
                                 Nodo(ArbolContabilidad::ClaveEpigrafe(e.IDEstructura), e.Descripcion, iconoEpigrafe)});
        for (const NodoEstructura& c : plan.CuentasDeEpigrafes(empresa, naturaleza))
            cuentas[c.IDEstructura].append(Nodo(ArbolContabilidad::ClaveCuenta(c.Codigo),
                                                c.Codigo + QStringLiteral(" - ") + c.Descripcion, iconoCuenta));
    } catch (...) {
        // These items have no parent or tree yet, so nothing else would free them before the error
        // goes on.
        for (const Epigrafe& e : epigrafes)
            delete e.nodo;
        for (const QList<QTreeWidgetItem*>& lista : std::as_const(cuentas))
            qDeleteAll(lista);
        throw;
    }

    arbol.clear();
    QHash<QString, QTreeWidgetItem*> porCodigo;
    for (const Epigrafe& e : epigrafes) {
        // take removes a heading's accounts from the hash, so any left after this loop belong to
        // no listed heading.
        for (QTreeWidgetItem* c : cuentas.take(e.id))
            e.nodo->addChild(c);
        QTreeWidgetItem* padre = nullptr;
        // Tries the longest proper prefix first: for "4321" it tries "432", then "43", then "4".
        // Only headings placed earlier in the list are found, and the empty prefix is never tried.
        for (qsizetype n = e.codigo.size() - 1; n > 0 && !padre; --n)
            padre = porCodigo.value(e.codigo.left(n));
        if (padre)
            padre->addChild(e.nodo);
        else
            arbol.addTopLevelItem(e.nodo);
        // When two headings share a code, the first one stays the parent for later headings.
        if (!porCodigo.contains(e.codigo))
            porCodigo.insert(e.codigo, e.nodo);
    }
    for (const QList<QTreeWidgetItem*>& lista : std::as_const(cuentas))
        qDeleteAll(lista); // accounts of headings of another company or nature: none by the query
    arbol.expandAll();

    // The chosen key survives the rebuild. When it is empty or gone, the first top-level item is
    // chosen; an empty tree gets no selection.
    QTreeWidgetItem* elegido = seleccion.isEmpty() ? nullptr : BuscarClave(arbol, seleccion);
    if (!elegido)
        elegido = arbol.topLevelItem(0);
    if (elegido) {
        arbol.setCurrentItem(elegido);
        elegido->setSelected(true);
    }
}

} // namespace

void ArbolContabilidad::Cargar(db::Connection& con, QTreeWidget& arbol, const ListaImagenes& imagenes,
                               qint16 naturaleza, qint32 empresa)
{
    // These properties are what Recargar rebuilds from. Positions 0 and 1 are the fallbacks when
    // the named pictures are missing.
    arbol.setProperty(kNaturaleza, int(naturaleza));
    arbol.setProperty(kIconoEpigrafe, QVariant::fromValue(Imagen(imagenes, QStringLiteral("Epigrafe"), 0)));
    arbol.setProperty(kIconoCuenta, QVariant::fromValue(Imagen(imagenes, QStringLiteral("Cuenta"), 1)));
    Llenar(con, arbol, naturaleza, empresa, {});
}

void ArbolContabilidad::Recargar(db::Connection& con, QTreeWidget& arbol, qint32 empresa,
                                 const QString& claveSeleccionada)
{
    const qint16 naturaleza = Naturaleza(arbol);
    // A stored nature of 0, as on a tree Cargar never filled, leaves the tree as it is.
    if (naturaleza == 0)
        return;
    QString seleccion = claveSeleccionada;
    // Without a key given, the current selection is kept across the reload.
    if (seleccion.isEmpty())
        seleccion = Clave(Seleccionado(arbol));
    Llenar(con, arbol, naturaleza, empresa, seleccion);
}

qint16 ArbolContabilidad::Naturaleza(const QTreeWidget& arbol)
{
    return qint16(arbol.property(kNaturaleza).toInt());
}

QString ArbolContabilidad::Clave(const QTreeWidgetItem* nodo)
{
    return nodo ? nodo->data(0, Qt::UserRole).toString() : QString();
}

QString ArbolContabilidad::ClaveEpigrafe(qint64 idEstructura)
{
    return QStringLiteral("e") + QString::number(idEstructura);
}

QString ArbolContabilidad::ClaveCuenta(const QString& codigo)
{
    return QStringLiteral("c") + codigo;
}

qint64 ArbolContabilidad::IdEpigrafe(const QTreeWidgetItem* nodo)
{
    const QString clave = Clave(nodo);
    // Account keys ("c…"), empty keys and tails that are not numbers, such as "eX", all give 0.
    if (!clave.startsWith(QLatin1Char('e')))
        return 0;
    bool ok = false;
    const qint64 id = clave.mid(1).toLongLong(&ok);
    return ok ? id : 0;
}

QTreeWidgetItem* ArbolContabilidad::Seleccionado(const QTreeWidget& arbol)
{
    const QList<QTreeWidgetItem*> seleccion = arbol.selectedItems();
    return seleccion.isEmpty() ? nullptr : seleccion.first();
}

} // namespace addins
