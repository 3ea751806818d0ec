/*
 * Builds the node model pass by pass, and each pass rereads what it needs through NodoStore. Every
 * statement is wrapped in IntentarPaso, so a failed read or conversion skips only that step and
 * leaves defaults in place. PuntoControl runs after each query and once per node, so the caller
 * can report the error at that point. Captions are turned into settings sections through RutaNodos
 * built from all Nodo rows. AjustesUsuario supplies the saved expansion, column widths and page
 * size.
 */
#include "navigation/CargaModeloNodos.h"

#include "core/IntentarPaso.h"
#include "navigation/BusquedaNodos.h"
#include "navigation/ClavesNodo.h"
#include "navigation/RutaNodos.h"
#include "platform/vb/Vb.h"
#include "platform/vb/VbError.h"
#include "stores/NodoStore.h"

#include <optional>

namespace {

const QString kExpandido = QStringLiteral("Expandido");
// What a missing expansion key reads as, to tell it from a stored value.
const QString kSinExpansion = QStringLiteral("1000");
// What a missing width key reads as.
const QString kSinAncho = QStringLiteral("-1");
// Rows per page when the NRegMax setting is missing, is not a number, or is below 1.
constexpr qint32 kNRegMaxPredeterminado = 24;

qint32 Entero(const db::Value& valor)
{
    // Both helpers read the value as a double and then narrow it; any error thrown while narrowing
    // is left to the caller's IntentarPaso.
    return vb::CLng(valor.toDouble());
}

qint16 Corto(const db::Value& valor)
{
    return vb::CInt(valor.toDouble());
}

// Rows per page from the root setting; one that is not a positive number
// would make an empty page, so the default stands in.
qint32 NRegMaxDeTexto(const QString& texto)
{
    try {
        const qint32 valor = vb::CLng(vb::CDblEs(texto));
        // Example: "12" gives 12, while "0" or "-3" gives 24, as does any text whose conversion
        // throws vb::VbError.
        return valor >= 1 ? valor : kNRegMaxPredeterminado;
    } catch (const vb::VbError&) {
        return kNRegMaxPredeterminado;
    }
}

} // namespace

CargaModeloNodos::CargaModeloNodos(db::Connection& conLocal, AjustesUsuario ajustes, bool consolidacionVisible,
                                   std::function<void()> puntoControl)
    : m_con(conLocal)
    , m_ajustes(std::move(ajustes))
    , m_consolidacionVisible(consolidacionVisible)
    , m_puntoControl(std::move(puntoControl))
{
}

QString CargaModeloNodos::ConsultaEmpresasSinGrupo()
{
    // The LEFT JOIN keeps companies that have no group; rows are ordered by year, then
    // abbreviation, then name.
    return QStringLiteral("SELECT Empresa.Abreviatura, Empresa.Nombre, Empresa.AñoEjercicio, "
                          "Empresa.EjercicioCerrado, IDEmpresa "
                          "FROM Empresa LEFT JOIN Grupo ON Empresa.CodGrupo = Grupo.IDGrupo "
                          "ORDER BY Empresa.AñoEjercicio, Empresa.Abreviatura, Empresa.Nombre");
}

void CargaModeloNodos::Cargar(ColeccionNodos& gcolNodo, ColeccionRegistros& gcolRegistroDB)
{
    // Expansion must be written to Nodo before LeerNodos reads its Expandido column back into the
    // model.
    PasarExpansion();
    LeerNodos(gcolNodo);
    PonerRutas(gcolNodo);
    if (!m_consolidacionVisible)
        QuitarConsolidacion(gcolNodo);
    CrearRegistros(gcolRegistroDB);
}

void CargaModeloNodos::PuntoControl()
{
    if (m_puntoControl)
        m_puntoControl();
}

QString CargaModeloNodos::SeccionNodo(const RutaNodos& rutas, qint32 idNodo) const
{
    return m_ajustes.SeccionNodo(rutas.Captions(idNodo));
}

// The saved value is read as "1" (expanded) or anything else (collapsed) and
// bound into the statement, never pasted into it. One transaction keeps the
// many small updates from syncing one by one.
void CargaModeloNodos::PasarExpansion()
{
    std::optional<QList<FilaNodo>> filas;
    IntentarPaso([&] { filas = NodoStore(m_con).Nodos(); });
    // The checkpoint runs whether the query succeeded or not, so a failure is reported at this
    // point.
    PuntoControl();
    if (!filas)
        return;
    const RutaNodos rutas(*filas);
    QList<QPair<qint32, bool>> expansion;
    for (const FilaNodo& fila : *filas) {
        IntentarPaso([&] {
            const qint32 id = Entero(fila.IDNodo);
            const QString seccion = SeccionNodo(rutas, id);
            // A key that is missing reads as the sentinel; "0" is then written and read back. A
            // stored "1000" is also taken as missing and overwritten.
            QString guardado = m_ajustes.Leer(seccion, kExpandido, kSinExpansion);
            if (guardado == kSinExpansion) {
                m_ajustes.Guardar(seccion, kExpandido, QStringLiteral("0"));
                guardado = m_ajustes.Leer(seccion, kExpandido);
            }
            // Only the text "1" counts as expanded. A node whose step throws is left out of the
            // list, so its column keeps its old value.
            expansion.append({id, guardado == QLatin1String("1")});
        });
    }
    IntentarPaso([&] { NodoStore(m_con).GuardarExpansion(expansion); });
}

void CargaModeloNodos::LeerNodos(ColeccionNodos& gcolNodo)
{
    const NodoStore nodos(m_con);
    std::optional<QList<FilaNodo>> filas;
    IntentarPaso([&] { filas = nodos.NodosEnArbol(); });
    PuntoControl();
    if (!filas)
        return;
    // Every node's columns in one query. Should it fail, each node's own
    // query is tried and its failure reported at its checkpoint.
    std::optional<QHash<qint64, QList<FilaCampo>>> todos;
    // Level-2 parents are worked out from the rows already in memory, keyed by node ID.
    const QHash<qint64, QString> padres = NodoStore::PadresDeNivel2(*filas);
    if (!IntentarPaso([&] { todos = nodos.CamposPorNodo(); }))
        vb::Err().Clear();
    for (const FilaNodo& fila : *filas) {
        std::optional<QList<FilaCampo>> campos;
        // A node without columns gets an empty list from value(), so it ends up with no columns
        // and makes no query of its own.
        if (todos)
            campos = todos->value(Entero(fila.IDNodo));
        else
            IntentarPaso([&] { campos = nodos.Campos(Entero(fila.IDNodo)); });
        PuntoControl();
        // The node is built and added even when its columns could not be read; it simply has none.
        std::shared_ptr<cNodo> nodo = LeerNodo(fila, padres);
        if (campos)
            LeerCampos(*nodo, *campos);
        IntentarPaso([&] { gcolNodo.Add(nodo, ClaveColeccion(nodo->IDNodo())); });
    }
}

std::shared_ptr<cNodo> CargaModeloNodos::LeerNodo(const FilaNodo& fila, const QHash<qint64, QString>& padres)
{
    auto nodo = std::make_shared<cNodo>();
    // Each field has its own step, so one bad value leaves only that field at its default.
    IntentarPaso([&] { nodo->SetCodImagen(Entero(fila.CodImagen)); });
    IntentarPaso([&] { nodo->SetCodPadre(Entero(fila.CodPadre)); });
    IntentarPaso([&] { nodo->SetIDNodo(Entero(fila.IDNodo)); });
    IntentarPaso([&] {
        const qint32 nivel = Entero(fila.Nivel);
        // Nivel must fit in a quint8: 300 throws, and that node keeps its default level.
        if (nivel < 0 || nivel > 255)
            vb::ThrowOverflow();
        nodo->SetNivel(quint8(nivel));
    });
    IntentarPaso([&] { nodo->SetNombre(fila.Nombre.toString()); });
    IntentarPaso([&] { nodo->SetDescripcion(fila.Descripcion.toString()); });
    IntentarPaso([&] { nodo->SetExpandido(fila.Expandido.toString()); });
    IntentarPaso([&] { nodo->SetPadreDeNivel2(padres.value(Corto(fila.IDNodo))); });
    IntentarPaso([&] {
        // A null query leaves the node's default in place; otherwise surrounding blanks are
        // trimmed.
        if (!fila.SQLSelect.isNull())
            nodo->SetSQLSelect(fila.SQLSelect.toString().trimmed());
    });
    return nodo;
}

void CargaModeloNodos::LeerCampos(cNodo& nodo, const QList<FilaCampo>& campos)
{
    const QString seccion = m_ajustes.SeccionGrids();
    for (const FilaCampo& campo : campos) {
        auto columna = std::make_shared<cCampo>();
        IntentarPaso([&] { columna->SetIDCampo(Corto(campo.IDCampo)); });
        IntentarPaso([&] { columna->SetIDNodo(Corto(campo.CodNodo)); });
        IntentarPaso([&] { columna->SetNombre(campo.Nombre.toString()); });
        IntentarPaso([&] { columna->SetOrden(Corto(campo.Orden)); });
        IntentarPaso([&] {
            const QString clave = QString::number(columna->IDCampo());
            // Widths are keyed by field ID, for example "37". A missing key, and also a stored
            // "-1", is seeded from Campo.Ancho and read back.
            QString ancho = m_ajustes.Leer(seccion, clave, kSinAncho);
            if (ancho == kSinAncho) {
                m_ajustes.Guardar(seccion, clave, campo.Ancho.toString());
                ancho = m_ajustes.Leer(seccion, clave);
            }
            columna->SetAncho(vb::CInt(vb::CDblEs(ancho)));
        });
        IntentarPaso([&] { columna->SetDescripcion(campo.Descripcion.toString()); });
        IntentarPaso([&] { nodo.colCampo().Add(columna, ClaveColeccion(columna->IDCampo())); });
    }
}

void CargaModeloNodos::PonerRutas(ColeccionNodos& gcolNodo)
{
    std::optional<RutaNodos> rutas;
    IntentarPaso([&] { rutas = RutaNodos(NodoStore(m_con).Nodos()); });
    PuntoControl();
    if (!rutas)
        return;
    for (const auto& nodo : gcolNodo) {
        // Only a node with a list has a section of its own.
        if (nodo->colCampo().Count() > 0)
            nodo->SetPath(SeccionNodo(*rutas, nodo->IDNodo()));
        PuntoControl();
    }
}

void CargaModeloNodos::QuitarConsolidacion(ColeccionNodos& gcolNodo)
{
    // Captions are matched regardless of case; a failure in any of these steps skips only that
    // step.
    IntentarPaso([&] { gcolNodo.Remove(BuscarNodo(gcolNodo, QStringLiteral("Grupos"))); });
    const qint32 empresas = BuscarNodo(gcolNodo, QStringLiteral("Empresas"));
    IntentarPaso([&] {
        gcolNodo.Item(empresas)->colCampo().Remove(BuscarCampo(gcolNodo, empresas, QStringLiteral("Grupo")));
    });
    // The replacement query selects no group field, in line with the removed column.
    IntentarPaso([&] { gcolNodo.Item(empresas)->SetSQLSelect(ConsultaEmpresasSinGrupo()); });
}

void CargaModeloNodos::CrearRegistros(ColeccionRegistros& gcolRegistroDB)
{
    std::optional<QList<FilaNodo>> filas;
    IntentarPaso([&] { filas = NodoStore(m_con).Nodos(); });
    PuntoControl();
    // If the rows cannot be read, rutas stays default-built and the pass ends after the second
    // checkpoint.
    RutaNodos rutas;
    if (filas)
        rutas = RutaNodos(*filas);
    PuntoControl();
    if (!filas)
        return;
    // One page size, read once from the root section, is shared by every record.
    const qint32 nRegMax = NRegMaxDeTexto(m_ajustes.Leer(QStringLiteral("PRINCIPAL"), QStringLiteral("NRegMax"),
                                                         QString::number(kNRegMaxPredeterminado)));
    for (const FilaNodo& fila : *filas) {
        IntentarPaso([&] {
            const QString seccion = SeccionNodo(rutas, Entero(fila.IDNodo));
            // Two nodes with one caption chain share a section: the first keeps it.
            if (gcolRegistroDB.Contiene(seccion))
                return;
            auto registro = std::make_shared<cPropiedadesNodo>();
            registro->SetPath(seccion);
            registro->SetNRegMax(nRegMax);
            gcolRegistroDB.Add(registro, seccion);
        });
    }
}
