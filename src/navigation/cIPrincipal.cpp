/*
 * Loads the main window's picture lists and navigation tree from the picture database and the node
 * collection. Imagenes opens the connection on first use and keeps it. TodasLasImagenes caches
 * every picture row until CerrarImagenes drops the cache and closes the connection. The two list
 * fillers run inside IntentarPaso and report a failure, which ends the fill. fillTvPrincipal
 * instead clears each node's error and goes on; it reads title pictures through ImagenesNodos,
 * which indexes the cached rows by id.
 */
#include "navigation/cIPrincipal.h"

#include "navigation/ArbolNodos.h"
#include "navigation/BarraBotones.h"
#include "navigation/ClavesNodo.h"
#include "navigation/ErroresControles.h"
#include "core/IntentarPaso.h"
#include "navigation/ListaImagenes.h"

#include "platform/db/Connection.h"
#include "platform/os/Paths.h"
#include "platform/ui/ErrorReporting.h"
#include "platform/vb/ErrObject.h"
#include "platform/vb/VbError.h"
#include "stores/ImagenStore.h"

#include <QHash>
#include <QPixmap>

namespace {

constexpr long ErrImagenNoValida = 481;
const QString kProyecto = QStringLiteral("NorviaParvanta2000.vbp");
const QString kModulo = QStringLiteral("cIPrincipal");

// Toolbar button positions and the picture list positions they take.
struct ImagenBoton {
    int posicion;
    int imagen;
};

// Pictures 11, 25..32 load in that order; 29 (position 6) goes to no button.
const ImagenBoton kImagenesBotones[] = {
    {1, 7}, {3, 1}, {4, 8}, {6, 2}, {7, 3}, {8, 4}, {9, 5}, {11, 9},
};

// The pictures the tree's nodes name, from the one read of them all
// instead of a query per node. When that read fails each node reads its
// own, so a failure is told at each node as before.
class ImagenesNodos {
public:
    explicit ImagenesNodos(const cIPrincipal& principal) : m_imagenes(principal.Imagenes())
    {
        try {
            // The pointers point into principal's cached list, so they stay valid only until
            // CerrarImagenes resets it; the object lives only inside fillTvPrincipal.
            QHash<qint32, const FilaImagen*> todas;
            for (const FilaImagen& fila : principal.TodasLasImagenes())
                todas.insert(fila.IDImagen, &fila);
            // The index is set only after the whole read succeeded, so a partial one is never
            // used.
            m_todas = std::move(todas);
        } catch (const vb::VbError&) {
            // The error is cleared so it does not linger; m_todas stays empty and Leer falls back
            // to one query per id.
            vb::Err().Clear();
        }
    }

    std::optional<FilaImagen> Leer(qint32 id) const
    {
        if (!m_todas)
            return m_imagenes.Leer(id);
        const FilaImagen* fila = m_todas->value(id);
        // Returns a copy, or nullopt for an id with no row.
        return fila ? std::optional<FilaImagen>(*fila) : std::nullopt;
    }

private:
    const ImagenStore m_imagenes;
    std::optional<QHash<qint32, const FilaImagen*>> m_todas;
};

} // namespace

cIPrincipal::cIPrincipal(const ColeccionNodos* gcolNodo, QString rutaImagenes)
    : m_nodos(gcolNodo)
    , m_rutaImagenes(std::move(rutaImagenes))
{
}

QString cIPrincipal::RutaImagenes() const
{
    // An empty path given to the constructor means the program folder's default file.
    return m_rutaImagenes.isEmpty() ? os::AppFile(QStringLiteral("Imagenes.img")) : m_rutaImagenes;
}

db::Connection& cIPrincipal::Imagenes() const
{
    // Opened only while closed, so repeated calls share one connection.
    if (!m_imagenes.isOpen())
        m_imagenes.Open(QStringLiteral("Data Source=%1").arg(RutaImagenes()), true);
    return m_imagenes;
}

const QList<FilaImagen>& cIPrincipal::TodasLasImagenes() const
{
    // Read on the first call and cached until CerrarImagenes resets it.
    if (!m_todasLasImagenes)
        m_todasLasImagenes = ImagenStore(Imagenes()).Todas();
    return *m_todasLasImagenes;
}

void cIPrincipal::CerrarImagenes()
{
    // The cache is dropped first, so the next read reopens the database and reads it again.
    m_todasLasImagenes.reset();
    if (m_imagenes.isOpen())
        m_imagenes.Close();
}

void cIPrincipal::LeerIml(const QByteArray& fldCampoBinary, ListaImagenes& objImageList, const QString& strClave,
                          const QString& strDescripcion)
{
    QPixmap imagen;
    // Empty or undecodable bytes fail here, so the exception leaves the list unchanged.
    if (!imagen.loadFromData(fldCampoBinary))
        throw vb::VbError(ErrImagenNoValida, QStringLiteral("Imagen no válida"));
    objImageList.Add(imagen, strClave, strDescripcion);
}

void cIPrincipal::fillImlTreeView(ListaImagenes& imlTreeView) const
{
    const bool hecho = IntentarPaso([&] {
        for (const FilaImagen& imagen : TodasLasImagenes())
            LeerIml(imagen.TrvImagen, imlTreeView, ClaveArbol(imagen.IDImagen), QString());
    });
    // A failing row stops the loop, and the rows before it stay in the list.
    if (!hecho)
        ui::ReportError(QStringLiteral("fillImlTreeView()"), kModulo, kProyecto);
}

void cIPrincipal::FillImlBotonera(ListaImagenes& objIml, BarraBotones& objTlb) const
{
    const bool hecho = IntentarPaso([&] {
        db::Connection& con = Imagenes();
        // The list positions follow DeBotonera's order, and kImagenesBotones refers to those
        // 1-based positions.
        for (const FilaImagen& imagen : ImagenStore(con).DeBotonera())
            LeerIml(imagen.TrvImagen, objIml, QString(), QString());
        // The list is attached before SetImagen so the picture numbers refer to it.
        objTlb.SetImageList(&objIml);
        for (const ImagenBoton& boton : kImagenesBotones)
            objTlb.SetImagen(boton.posicion, boton.imagen);
    });
    if (!hecho)
        ui::ReportError(QStringLiteral("FillImlBotonera"), kModulo, kProyecto);
}

void cIPrincipal::fillTvPrincipal(ArbolNodos& tvPrincipal, ListaImagenes& imlTitle) const
{
    // A missing picture database raises before any node is added.
    Imagenes();
    // Without a model, nothing is added, but the database has still been opened.
    if (!m_nodos)
        return;
    const ImagenesNodos imagenes(*this);
    const ListaImagenes* imagenesArbol = tvPrincipal.ImageList();
    for (const auto& nodo : *m_nodos) {
        const QString clave = ClaveArbol(nodo->IDNodo());
        const bool raiz = nodo->Nivel() == 1;
        QTreeWidgetItem* item = nullptr;
        const bool anadido = IntentarPaso([&] {
            // Top-level nodes name their picture by key, the others by
            // position: both give the same picture with ids 1..n in order.
            int imagen = 0;
            if (nodo->CodImagen() != 0) {
                // A top-level node with CodImagen 4 looks up key ClaveArbol(4) in the tree's list.
                // No list or no such key gives 0, which raises. Other nodes use 4 directly as the
                // position.
                imagen = raiz ? (imagenesArbol ? imagenesArbol->Indice(ClaveArbol(nodo->CodImagen())) : 0)
                              : int(nodo->CodImagen());
                if (imagen == 0)
                    LanzarElementoNoEncontrado();
            }
            item = tvPrincipal.Anadir(raiz ? QString() : ClaveArbol(nodo->CodPadre()), clave, nodo->Nombre(), imagen);
        });
        if (!anadido) {
            // The node is skipped, with no title picture and no expansion or selection, and the
            // error is cleared.
            vb::Err().Clear();
            continue;
        }
        if (nodo->CodImagen() != 0) {
            const bool leido = IntentarPaso([&] {
                const std::optional<FilaImagen> imagen = imagenes.Leer(nodo->CodImagen());
                const QString tag = raiz ? QString() : nodo->Nombre();
                // No row, or empty LblImagen, passes empty bytes to LeerIml, which raises and adds
                // nothing. The error is cleared below, so the node gets no title picture.
                if (!imagen || imagen->LblImagen.isEmpty())
                    LeerIml(QByteArray(), imlTitle, clave, tag);
                else
                    imlTitle.AddDiferida(imagen->LblImagen, clave, tag);
            });
            if (!leido)
                vb::Err().Clear();
        }
        // Only the exact text "Verdadero" expands the node; any other value leaves it collapsed.
        tvPrincipal.SetExpandido(item, nodo->Expandido() == QLatin1String("Verdadero"));
        if (raiz)
            tvPrincipal.Seleccionar(item);
    }
    // White becomes transparent in every picture Picture returns afterwards.
    imlTitle.SetMaskColor(QColor(255, 255, 255));
    imlTitle.SetUseMaskColor(true);
}

void cIPrincipal::EstablecerFabricaAcciones(FabricaAcciones fabrica)
{
    m_fabricaAcciones = std::move(fabrica);
}

cIActionMenus& cIPrincipal::objActionMenus()
{
    // The factory runs only while nothing is held, so a null result is retried on the next call.
    if (!m_objActionMenus && m_fabricaAcciones)
        m_objActionMenus = m_fabricaAcciones();
    if (!m_objActionMenus)
        throw vb::VbError(91, QStringLiteral("Variable de objeto o bloque With no establecido"));
    return *m_objActionMenus;
}

void cIPrincipal::EliminarNodo(ArbolNodos& tvTreeView, const QString& strNodo)
{
    // Tree positions run from 1 to Count.
    for (int i = 1; i <= tvTreeView.Count(); ++i) {
        QTreeWidgetItem* nodo = tvTreeView.Nodo(i);
        if (ArbolNodos::Texto(nodo) == strNodo) {
            tvTreeView.Eliminar(nodo);
            return;
        }
    }
}
