#include "recordlist/PaginaLista.h"

#include "core/EstadoPrincipal.h"
#include "core/cNodo.h"
#include "core/denDuzediv.h"
#include "platform/db/Connection.h"
#include "platform/db/DbErrors.h"
#include "platform/pvapi/cInfoConfiguracion.h"
#include "platform/vb/Vb.h"
#include "platform/vb/VbError.h"
#include "platform/widgets/NvList.h"
#include "stores/ConsultaPaginada.h"
#include "recordlist/IVentanaLista.h"
#include "stores/LibroStore.h"
#include "stores/ReciboStore.h"
#include "core/cConfigContabilidad.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// The fields of row `r`, into `campos` (reused from row to row).
void Registro(const db::RowBlock& bloque, int r, QList<db::Value>& campos)
{
    campos.clear();
    for (int f = 0; f < bloque.FieldCount(); ++f)
        campos.append(bloque(f, r));
}

// The ids of the page's rows, its last field.
QList<qint32> Claves(const db::RowBlock& bloque)
{
    QList<qint32> claves;
    for (int r = 0; r < bloque.RecordCount(); ++r)
        claves.append(vb::CLng(bloque(bloque.FieldCount() - 1, r).toDouble()));
    return claves;
}

// The shown cells of a row of `campos` fields, field j given by campo(j),
// each one whole: a value holding a tab stays in its cell.
template <typename Campo>
QStringList CeldasFila(const Campo& campo, int campos, int columnas)
{
    if (columnas > campos)
        throw vb::VbError(9, QStringLiteral("Subíndice fuera del intervalo"));
    QStringList celdas;
    celdas.reserve(columnas);
    for (int j = 0; j < columnas; ++j)
        celdas.append(campo(j).toString());
    return celdas;
}

} // namespace

PaginaLista::PaginaLista(EstadoPrincipal& datos, IVentanaLista& ventana) : m_datos(datos), m_ventana(ventana) {}

void PaginaLista::configGridPrincipal(widgets::NvList& msgPrincipal, const cNodo& objNodo)
{
    msgPrincipal.ClearRows();
    const ColeccionCampos& campos = objNodo.colCampo();
    const int n = campos.Count();
    if (n == 0)
        return;
    msgPrincipal.SetColumnCount(n);
    for (int i = 0; i < n; ++i) {
        const cCampo& campo = *campos.Item(i + 1);
        msgPrincipal.SetColumnWidth(i, campo.Ancho());
        msgPrincipal.SetColumnCaption(i, campo.Nombre());
        msgPrincipal.SetColumnKey(i, QString::number(campo.IDCampo()));
    }
}

void PaginaLista::fillGrid(widgets::NvList& msgPrincipal, qint32 lngLimInferior, qint32 lngTamano,
                           ConsultaPaginada& recRecordset, const cNodo&)
{
    if (lngTamano == 0)
        lngTamano = kTamanoPorDefecto;
    if (lngLimInferior < 1)
        db::Raise(db::err::NoCurrentRecord);
    // One row past the limit is enough to know that the page overflows.
    const long pedidas = std::clamp<long>(lngTamano, 0, long(kMaxFilas) + 1);
    const db::RowBlock& bloque = recRecordset.LeerPagina(lngLimInferior, pedidas);
    if (bloque.RecordCount() == 0) {
        if (recRecordset.RecordCount() != 0)
            db::Raise(db::err::NoCurrentRecord);
        m_ventana.SetTextoPanel(2, QStringLiteral("No hay registros"));
        msgPrincipal.EndFill();
        return;
    }
    // Nothing a row does changes these: they are taken once for the page.
    const AjustesFormato ajustes = Ajustes();
    const FormatoCeldas::ContarPartidas contarPartidas = [this](const QString& tabla, const db::Value& id) {
        return ContarPartidas(tabla, id);
    };
    // Read once for the page, when the list shows receipt numbers.
    std::optional<QHash<qint32, NumerosAnteriores>> anteriores;
    const FormatoCeldas::AnterioresRecibo anterioresRecibo = [&](const db::Value& id) {
        if (!anteriores)
            anteriores = ReciboStore(m_datos.den->conLocal).Anteriores(Claves(bloque));
        return anteriores->value(vb::CLng(id.toDouble()));
    };
    const int columnas = msgPrincipal.ColumnCount();
    const QList<widgets::NvColumnKind> clases = FormatoCeldas::Clases(m_datos.gStrSelItem, ajustes, bloque, columnas);
    for (int j = 0; j < columnas; ++j)
        msgPrincipal.SetColumnKind(j, clases.at(j));
    // Most kinds show their fields as read: only the others are copied to
    // be formatted.
    const bool conFormato = FormatoCeldas::ConFormato(m_datos.gStrSelItem, ajustes);
    const int numCampos = bloque.FieldCount();
    QList<db::Value> campos;
    campos.reserve(numCampos);
    for (int r = 0; r < bloque.RecordCount(); ++r) {
        if (r >= kMaxFilas)
            vb::ThrowOverflow();
        if (conFormato) {
            Registro(bloque, r, campos);
            FormatoCeldas::Formatear(m_datos.gStrSelItem, campos, ajustes, contarPartidas, anterioresRecibo);
        }
        const auto campo = [&](int f) -> const db::Value& { return conFormato ? campos.at(f) : bloque(f, r); };
        const double id = campo(numCampos - 1).toDouble();
        msgPrincipal.AddRow(CeldasFila(campo, numCampos, columnas), vb::CLng(id), qint64(std::trunc(id)));
    }
    // A full page ends where it was asked to; a short one at the last row.
    const qint64 fin = bloque.RecordCount() < lngTamano ? qint64(lngLimInferior) + bloque.RecordCount() - 1
                                                        : qint64(lngLimInferior) + lngTamano - 1;
    m_ventana.SetTextoPanel(2, TextoRango(lngLimInferior, fin));
    msgPrincipal.EndFill();
}

QString PaginaLista::TextoRango(qint32 inicio, qint64 fin)
{
    return QStringLiteral("Registros desde: ") + QString::number(inicio) + QStringLiteral(" hasta: ")
        + QString::number(fin);
}

AjustesFormato PaginaLista::Ajustes() const
{
    return {m_datos.gobjInfoConfig->TrabajarConPesetas, m_datos.mobjConfigContab.TrabajarConPesetas(),
            m_datos.consolidacionVisible};
}

long PaginaLista::ContarPartidas(const QString& tabla, const db::Value& idLibro) const
{
    // A book without id holds no entries.
    const std::optional<LibroStore::Sacramento> sacramento = LibroStore::DeTablaPartidas(tabla);
    if (!sacramento || idLibro.isNull())
        return 0;
    return long(LibroStore(m_datos.den->conLocal).CuantasPartidas(*sacramento, idLibro.toInt64()));
}
