#pragma once

#include "platform/db/Recordset.h"
#include "platform/db/Value.h"
#include "stores/OrdenConsulta.h"

#include <QHash>
#include <QList>
#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace db {
class Connection;
}

// The census order read institution by institution. A plain query over
// Institucion, Padron and Padron_TipoPersona that joins a person to the
// institution of its census (`Institucion.IDInstitucion =
// Padron.CodInstitucionEmpadronado`) and is ordered by the institution's
// name and then by columns of Padron, going up, is the concatenation, over
// the institutions grouped by equal name in name order, of each group's rows
// in the order of Padron's columns and row id. With an index of Padron on
// the institution and those columns, each group's rows come in order from
// the index, so a page costs the rows it shows, not a sort of the whole
// census. Institutions that share a name are one group, read together:
// SQLite sorts that group's rows, which an index of one institution cannot
// give.
//
// Only a query of that shape on a database with that index is read so;
// every other query keeps the general reading.
class CensoPorInstitucion {
public:
    // `params` are bound to the query's "?" in order.
    static std::optional<CensoPorInstitucion> Reconocer(db::Connection& con, const OrdenConsulta& orden,
                                                        const QList<db::Value>& params);

    // Where the order values stand in the rows Leer gives: the
    // institution's id, the Padron columns of the order, the row id. Those
    // that are no field follow the fields.
    const QList<int>& PosicionesClave() const { return m_claves.posiciones; }
    int CamposExtra() const { return int(m_claves.columnas.size()); }

    // Up to `limite` rows after skipping `desplazamiento`, in the query's
    // order or, when `inversa`, the opposite one, starting after the row
    // whose order values (as Leer gives them) are `claves`, or from the
    // start (the end when `inversa`) when empty. Each row is the query's
    // fields then the order values no field gives. Nothing when the row of
    // `claves` names an institution no longer there: the caller reads by
    // position.
    std::optional<db::RowBlock> Leer(const QList<db::Value>& claves, long limite, long desplazamiento,
                                     bool inversa);

    // The query's row count from the census count the database keeps
    // (stores/RecuentoCenso.h), when its condition is exactly the two joins
    // and one person type, a number or its one bound value, and the
    // database has the count whole; nothing otherwise, when the caller
    // counts the query itself.
    std::optional<long> RecuentoGuardado();

    // Forgets what it read of the data that may have changed since the
    // last call, `estado` being the connection's ChangeStamp now: the
    // institutions when Institucion may have, the counts when their tables
    // may have. A change of persons' other columns keeps both.
    void Renovar(const std::array<qint64, 3>& estado);

private:
    CensoPorInstitucion(db::Connection& con, OrdenConsulta orden, QList<db::Value> params,
                        QList<OrdenConsulta::Termino> terminos, const QString& origen, const QString& condicion);

    // Whether the counts the database keeps give the query's rows.
    bool UsaRecuentoGuardado();
    void CargarGrupos();
    // The condition that keeps a group of `instituciones` institutions, and
    // the values it takes.
    static QString CondicionGrupo(qsizetype instituciones);
    static void ValoresGrupo(const QList<qint64>& grupo, QList<db::Value>& params);
    long ContarGrupo(const QList<qint64>& grupo);
    // Up to `limite` rows from the start (the end when `inversa`), when
    // every group is one institution.
    db::RowBlock LeerDesdeExtremo(long limite, bool inversa);
    // Up to `limite` rows of `grupo` next to its row of order values
    // `desde`, going back when `inversa`.
    db::RowBlock LeerJunto(const QList<qint64>& grupo, const QList<db::Value>& desde, long limite, bool inversa);
    // A statement of the reading and, for each of its index ranges, which
    // order values its "?" take: made once for each shape `forma` (what it
    // reads, its direction, the group's size, which order values are Null),
    // as every page of the list asks for one of a few shapes and the text
    // of one is long to make and to hash.
    struct Forma {
        QString sentencia;
        QList<QList<int>> claves;
    };
    const Forma& FormaDe(const QByteArray& forma, const std::function<Forma()>& hacer);

    db::Connection* m_con;
    OrdenConsulta m_consulta;
    QList<db::Value> m_params;
    // The order within a group: Padron's columns, then its row id.
    QList<OrdenConsulta::Termino> m_orden;
    OrdenConsulta::Claves m_claves;
    // The institutions' ids by group, the groups in name order.
    std::optional<std::vector<QList<qint64>>> m_grupos;
    // Whether no two institutions share a name: each group is one.
    bool m_unaPorGrupo = false;
    // Whether Institucion has the index on its name alone, which gives the
    // institutions in name order and then by id.
    bool m_indiceNombres = false;
    // The rows of each institution, taken all at once the first time a
    // reading skips rows: from the counts the database keeps when they give
    // the query's rows (one row per institution, so a page in the middle
    // costs the institutions, not the census), else counted in one pass over
    // the census in the order SQLite chooses, instead of each institution's
    // persons looked up in turn.
    QString m_recuentoPorInstitucion;
    QString m_recuentoGuardadoPorInstitucion;
    // The sum of the kept counts for the query (Jet SQL, the query's
    // values bound), or empty.
    QString m_sumaRecuento;
    // Whether the database keeps the count whole: asked once.
    std::optional<bool> m_hayRecuento;
    std::optional<QHash<qint64, long>> m_filasPorInstitucion;
    std::optional<long> m_suma;
    // What the groups and the counts were read under (Renovar).
    std::array<qint64, 3> m_marcaGrupos{};
    std::array<qint64, 3> m_marcaRecuentos{};
    QHash<QByteArray, Forma> m_formas;
};
