/*
 * Serves a list query page by page, keeping in the caller's BordesPagina whatever lets a later
 * command skip work. The constructor reuses or builds the parsed order and the census reader.
 * RecordCount tries the saved count, then the census's stored counts, then a COUNT query.
 * LeerPagina answers from the page in memory or calls Leer, which picks the kind of read and hands
 * plain ones to LeerPorOrden; that method records the new page's edge rows. Every saved item is
 * checked against EstadoBase, a stamp taken once per reader.
 */
#include "stores/ConsultaPaginada.h"

#include "platform/db/Connection.h"

#include <algorithm>
#include <vector>

ConsultaPaginada::ConsultaPaginada(db::Connection& con, QString jetSql, QList<db::Value> params, BordesPagina* bordes)
    : m_con(con), m_lectura(con), m_sql(std::move(jetSql)), m_params(std::move(params)), m_bordes(bordes),
      m_forma(m_bordes && m_bordes->orden && m_bordes->sqlOrden == m_sql ? m_bordes->orden
                                                                        : std::make_shared<const OrdenConsulta>(m_sql)),
      m_orden(*m_forma)
{
    // Only a list read page by page gains from it: a whole result read at
    // once (the filter) costs no more sorted.
    if (!m_bordes)
        return;
    m_bordes->sqlOrden = m_sql;
    m_bordes->orden = m_forma;
    BordesPagina::Censo& censo = m_bordes->censo;
    // Whether the query is read by institution depends on the schema only;
    // a change of the data renews what the reading read of it.
    const bool mismaForma = censo.sql == m_sql && censo.params == m_params && censo.con == m_con.handle()
        && censo.estado[2] == EstadoBase()[2];
    // Same query and schema but other data: the kept reader is renewed with the new stamp. Another
    // query or schema recognises the census again from scratch. With nothing changed, neither
    // branch runs and the kept reader serves as it is.
    if (mismaForma && censo.estado != EstadoBase()) {
        if (censo.lector)
            censo.lector->Renovar(EstadoBase());
        censo.estado = EstadoBase();
    } else if (!mismaForma) {
        // Reconocer gives nothing when the query is not read by institution; the census then
        // stores a null reader and pages are read by SQL.
        std::optional<CensoPorInstitucion> lector = CensoPorInstitucion::Reconocer(m_con, m_orden, m_params);
        censo = {m_sql, m_params, m_con.handle(), EstadoBase(),
                 lector ? std::make_shared<CensoPorInstitucion>(std::move(*lector)) : nullptr};
        if (censo.lector)
            censo.lector->Renovar(EstadoBase());
    }
    m_censo = censo.lector;
}

const std::array<qint64, 3>& ConsultaPaginada::EstadoBase()
{
    if (!m_estado)
        m_estado = m_con.ChangeStamp();
    return *m_estado;
}

void ConsultaPaginada::GuardarRecuento()
{
    if (m_bordes && m_total)
        m_bordes->recuento = {m_sql, m_params, *m_total, EstadoBase()};
}

long ConsultaPaginada::RecordCount()
{
    if (!m_total && m_bordes && m_bordes->recuento.total >= 0 && m_bordes->recuento.sql == m_sql
        && m_bordes->recuento.params == m_params && m_bordes->recuento.estado == EstadoBase())
        m_total = m_bordes->recuento.total;
    if (!m_total && m_censo) {
        // The census of one person type is summed from the counts the
        // database keeps, instead of counted row by row.
        if (const std::optional<long> guardado = m_censo->RecuentoGuardado()) {
            m_total = *guardado;
            GuardarRecuento();
        }
    }
    if (!m_total) {
        // The order changes no count, but SQLite would still sort for it;
        // with TOP it decides which rows there are.
        const QString& base = m_orden.TieneTop() ? m_orden.Sentencia() : m_orden.SinOrden();
        m_total = long(m_con.Query(QStringLiteral("SELECT COUNT(*) FROM (") + base + QStringLiteral(")"), m_params)
                           .value(0)
                           .toInt64());
        GuardarRecuento();
    }
    return *m_total;
}

const db::RowBlock& ConsultaPaginada::LeerPagina(long inicio, long filas)
{
    filas = std::max(0L, filas);
    if (!EnCache(inicio, filas)) {
        Leer(inicio, filas);
        m_leida = true;
        m_inicio = inicio;
        m_pedidas = filas;
        // A short read reached the end: the row count is known.
        const long leidas = m_pagina.RecordCount();
        // Worked: inicio 41, filas 20, 7 rows back gives a total of 40 + 7 = 47. An empty read
        // proves the end only at the first position: empty at 41 could mean the list ends anywhere
        // before it.
        if (!m_total && leidas < filas && (leidas > 0 || inicio == 1)) {
            m_total = std::max(1L, inicio) - 1 + leidas;
            GuardarRecuento();
        }
    }
    // A page in memory may hold more rows than are now asked for; in that case the first `filas`
    // rows are copied into m_recorte, for example 20 of a cached 50.
    const long n = std::min(filas, long(m_pagina.RecordCount()));
    if (n == m_pagina.RecordCount())
        return m_pagina;
    const int campos = m_pagina.FieldCount();
    std::vector<db::Value> valores;
    valores.reserve(std::size_t(n) * campos);
    for (long r = 0; r < n; ++r)
        for (int f = 0; f < campos; ++f)
            valores.push_back(m_pagina(f, int(r)));
    m_recorte = n > 0 ? db::RowBlock(campos, std::move(valores)) : db::RowBlock();
    return m_recorte;
}

bool ConsultaPaginada::HayFila(long posicion, long filas)
{
    if (posicion < 1)
        return true;
    if (m_total)
        return posicion <= *m_total;
    return LeerPagina(posicion, std::max(1L, filas)).RecordCount() > 0;
}

bool ConsultaPaginada::EnCache(long inicio, long filas) const
{
    // Reusable when the start matches and either no more rows are asked than were read, or the
    // earlier read came back short: asked 20, got 12, so a request for 50 from there can get no
    // more.
    return m_leida && inicio == m_inicio && (filas <= m_pedidas || m_pagina.RecordCount() < m_pedidas);
}

bool ConsultaPaginada::BordesDeEstaConsulta()
{
    return m_bordes && m_bordes->leidas > 0 && m_bordes->sql == m_sql && m_bordes->params == m_params
        && m_bordes->porInstitucion == (m_censo != nullptr) && m_bordes->estado == EstadoBase();
}

void ConsultaPaginada::Leer(long inicio, long filas)
{
    const long desde = std::max(0L, inicio - 1);
    // Orders OrdenConsulta does not call simple get no edges, no census and no reading from the
    // end: always LIMIT and OFFSET.
    if (!m_orden.Simple()) {
        // TOP becomes a LIMIT of its own, which a second LIMIT cannot follow.
        const QString sentencia = m_orden.TieneTop()
            ? QStringLiteral("SELECT * FROM (") + m_orden.Sentencia() + QStringLiteral(") LIMIT ? OFFSET ?")
            : m_orden.Sentencia() + QStringLiteral(" LIMIT ? OFFSET ?");
        QList<db::Value> params = m_params;
        params << db::Value(qint64(filas)) << db::Value(qint64(desde));
        m_pagina = m_con.QueryRows(sentencia, params);
        return;
    }
    if (desde > 0 && BordesDeEstaConsulta()) {
        // Next page: with edges at 21 and 20 rows read, a request from 41 reads the rows after the
        // last edge row.
        if (inicio == m_bordes->inicio + m_bordes->leidas) {
            LeerPorOrden(m_bordes->ultima, filas, 0, false, inicio);
            return;
        }
        // Previous page: with edges at 21, a request for 10 rows from 11 reads the 10 rows before
        // the first edge row, in reverse.
        if (inicio + filas == m_bordes->inicio) {
            LeerPorOrden(m_bordes->primera, filas, 0, true, inicio);
            return;
        }
    }
    if (desde > 0 && m_total) {
        // Nearer the end than the start: counted from the end.
        const long fin = std::min<long>(*m_total, desde + filas);
        const long desdeElFinal = *m_total - fin;
        // Worked: total 100, request 20 from 91: desde 90, fin 100, desdeElFinal 0 < 90, so 10
        // rows are read backward from the end. From 101, fin 100 ≤ desde 100 and the page is
        // empty.
        if (fin <= desde) {
            m_pagina = {};
            return;
        }
        if (desdeElFinal < desde) {
            LeerPorOrden({}, fin - desde, desdeElFinal, true, inicio);
            return;
        }
    }
    LeerPorOrden({}, filas, desde, false, inicio);
}

void ConsultaPaginada::LeerPorOrden(const QList<db::Value>& desde, long limite, long desplazamiento,
                                    bool inversa, long inicio)
{
    db::RowBlock todo;
    const QList<int>* posiciones = nullptr;
    int extra = 0;
    if (m_censo) {
        std::optional<db::RowBlock> bloque = m_censo->Leer(desde, limite, desplazamiento, inversa);
        if (!bloque) {
            // The edge row's institution is gone: the page by its position.
            inversa = false;
            // Here the offset comes from `inicio`, not `desplazamiento`, since the retry reads
            // forward from the start whatever the first call asked.
            bloque = m_censo->Leer({}, limite, std::max(0L, inicio - 1), false);
        }
        todo = std::move(*bloque);
        posiciones = &m_censo->PosicionesClave();
        extra = m_censo->CamposExtra();
    } else {
        QList<db::Value> params = m_params;
        QString condicion;
        if (!desde.isEmpty())
            condicion = m_orden.Siguientes(desde, inversa, params);
        params << db::Value(qint64(limite)) << db::Value(qint64(desplazamiento));
        // With `bordes`, the statement carries the order values as extra trailing columns
        // (ClavesDelOrden); they are read for the edges and cut off below.
        todo = m_con.QueryRows(m_orden.Pagina(m_bordes != nullptr, condicion, inversa), params);
        if (m_bordes) {
            posiciones = &m_orden.ClavesDelOrden().posiciones;
            extra = int(m_orden.ClavesDelOrden().columnas.size());
        }
    }
    const int n = todo.RecordCount();
    if (n == 0) {
        m_pagina = {};
        return;
    }
    // A reverse read comes back last row first; turning it round before the edges are taken keeps
    // `primera` as the page's first row.
    if (inversa)
        todo.ReverseRecords();
    if (m_bordes) {
        const auto clavesDe = [&](int r) {
            QList<db::Value> k;
            k.reserve(posiciones->size());
            for (int f : *posiciones)
                k << todo(f, r);
            return k;
        };
        m_bordes->sql = m_sql;
        m_bordes->params = m_params;
        m_bordes->inicio = inicio;
        m_bordes->leidas = n;
        m_bordes->primera = clavesDe(0);
        m_bordes->ultima = clavesDe(n - 1);
        m_bordes->porInstitucion = (m_censo != nullptr);
        m_bordes->estado = EstadoBase();
    }
    // The trailing order columns, from the query or from the census reader, are dropped so callers
    // see only the query's own fields.
    const int campos = todo.FieldCount() - extra;
    m_pagina = std::move(todo).FirstFields(campos);
}
