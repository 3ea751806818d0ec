/*
 * Builds the report tree from the rows of `Informe` and the user's per-node settings, and writes
 * the expansion state back to both. Cargar reads the rows through LeerFilas, resolves each row's
 * state from the settings, sends only the states that differ to the table through EscribirColumna,
 * and then fills the picture list and the tree. GuardaConfigTvInformes later takes the states from
 * the tree and writes them to the column and the settings. Both paths compare against `m_columna`,
 * the mirror of the column, and GuardaConfigTvInformes works on the `m_filas` that an earlier
 * Cargar read.
 */
#include "reports/ArbolInformes.h"

#include "navigation/ArbolNodos.h"
#include "navigation/ListaImagenes.h"
#include "navigation/RutaNodos.h"
#include "platform/db/Connection.h"
#include "platform/os/Paths.h"
#include "platform/vb/VbError.h"
#include "stores/ImagenStore.h"
#include "stores/InformeStore.h"

#include <QHash>
#include <QPixmap>

#include <algorithm>

namespace {

// The settings key, under each node's section, that holds "1" or "0".
const QString kExpandido = QStringLiteral("Expandido");

// Every picture of the picture database by id, read once.
QHash<qint32, QPixmap> LeerImagenes(const QString& ruta)
{
    // Opens a connection of its own to the picture file. A picture whose bytes do not decode is
    // left out of the hash, so `pictures.value` later gives an empty QPixmap for it.
    db::Connection con;
    con.Open(QStringLiteral("Data Source=%1").arg(ruta), true);
    QHash<qint32, QPixmap> imagenes;
    for (const FilaImagen& fila : ImagenStore(con).Todas()) {
        QPixmap imagen;
        if (imagen.loadFromData(fila.TrvImagen))
            imagenes.insert(fila.IDImagen, imagen);
    }
    return imagenes;
}

} // namespace

ArbolInformes::ArbolInformes(db::Connection& conLocal, AjustesUsuario ajustes, QString rutaImagenes)
    : m_con(conLocal), m_ajustes(std::move(ajustes)), m_rutaImagenes(std::move(rutaImagenes))
{
    // An empty path falls back to Imagenes.img in the application folder.
    if (m_rutaImagenes.isEmpty())
        m_rutaImagenes = os::AppFile(QStringLiteral("Imagenes.img"));
}

void ArbolInformes::LeerFilas()
{
    // Both are cleared so that a repeated Cargar keeps no rows from an earlier load; `m_columna`
    // starts from the state each row holds in the table.
    m_filas.clear();
    m_columna.clear();
    RutaNodos rutas;
    for (const InformeArbol& fila : InformeStore(m_con).EnArbol()) {
        const Fila f{fila, {}};
        m_columna.insert(f.IDInforme, f.Expandido);
        rutas.Anadir(f.IDInforme, f.Nombre, f.CodPadre);
        m_filas << f;
    }
    // Paths are resolved in a second pass, after RutaNodos knows every row, so a row may name a
    // parent that is read after it.
    for (Fila& f : m_filas)
        f.ruta = rutas.Captions(f.IDInforme);
}

void ArbolInformes::EscribirColumna(const QList<QPair<qint32, bool>>& cambios)
{
    // The table is written first; if that write raises, `m_columna` keeps its old values, and the
    // same rows count as changed next time.
    InformeStore(m_con).GuardarExpansion(cambios);
    for (const auto& [id, expandido] : cambios)
        m_columna.insert(id, expandido);
}

void ArbolInformes::Cargar(ArbolNodos& arbol, ListaImagenes& imagenes)
{
    LeerFilas();

    QList<QPair<qint32, bool>> cambios;
    {
        const LoteAjustes lote;
        for (Fila& f : m_filas) {
            const QString seccion = m_ajustes.SeccionNodo(f.ruta);
            const QString valor = m_ajustes.Leer(seccion, kExpandido);
            // Only "1" expands; a missing or unreadable value is stored as
            // "0", so the settings always hold one of the two.
            f.Expandido = valor == QLatin1String("1");
            if (!f.Expandido && valor != QLatin1String("0"))
                m_ajustes.Guardar(seccion, kExpandido, QStringLiteral("0"));
            // For example, column true and setting missing: Expandido becomes false, "0" is
            // stored, and (id, false) joins the changes.
            if (m_columna.value(f.IDInforme) != f.Expandido)
                cambios.append({f.IDInforme, f.Expandido});
        }
    }
    EscribirColumna(cambios);

    const QHash<qint32, QPixmap> pictures = LeerImagenes(m_rutaImagenes);
    imagenes.Clear();
    arbol.clear();
    arbol.SetImageList(&imagenes);
    QHash<qint32, QString> claves;
    for (const Fila& f : std::as_const(m_filas)) {
        // The picture is added before the parent check, so a row left out still takes a slot; the
        // third row always gets picture 3.
        imagenes.Add(pictures.value(f.CodImagen));
        const int imagen = imagenes.Count();
        QString padre;
        // Only rows that were added enter `claves`, so a descendant of a row left out finds no
        // parent and is dropped too; this relies on each parent being listed before its children.
        if (f.Nivel != 1) {
            padre = claves.value(f.CodPadre);
            if (padre.isEmpty())
                continue;  // its parent is not in the tree: left out
        }
        try {
            // The caption serves as both key and text, so a repeated caption raises; that row
            // stays out of `claves`, and its children are then left out as well.
            QTreeWidgetItem* nodo = arbol.Anadir(padre, f.Nombre, f.Nombre, imagen);
            arbol.SetExpandido(nodo, f.Expandido);
            claves.insert(f.IDInforme, f.Nombre);
        } catch (const vb::VbError&) {
            // A caption already in the tree: the row is left out.
        }
    }
}

void ArbolInformes::GuardaConfigTvInformes(const ArbolNodos& arbol)
{
    QHash<QString, bool> enArbol;
    // Nodes are indexed from 1 to Count and matched to rows by caption, as Cargar keyed them.
    for (int i = 1; i <= arbol.Count(); ++i) {
        const QTreeWidgetItem* nodo = arbol.Nodo(i);
        enArbol.insert(ArbolNodos::Texto(nodo), arbol.Expandido(nodo));
    }
    QList<QPair<qint32, bool>> cambios;
    for (Fila& f : m_filas) {
        const auto it = enArbol.constFind(f.Nombre);
        if (it != enArbol.constEnd())
            f.Expandido = *it;
        if (m_columna.value(f.IDInforme) != f.Expandido)
            cambios.append({f.IDInforme, f.Expandido});
    }
    EscribirColumna(cambios);

    // The settings get every row, changed or not, in one batch.
    const LoteAjustes lote;
    for (const Fila& f : std::as_const(m_filas))
        m_ajustes.Guardar(m_ajustes.SeccionNodo(f.ruta), kExpandido,
                          f.Expandido ? QStringLiteral("1") : QStringLiteral("0"));
}
