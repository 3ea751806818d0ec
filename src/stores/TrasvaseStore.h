#pragma once

#include "platform/db/Value.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <functional>
#include <optional>

namespace db {
class Connection;
class Recordset;
}

// One row of the earlier version's database as it is read, valid while
// the row is handed over.
class FilaAnterior {
public:
    explicit FilaAnterior(const db::Recordset& rs) : m_rs(rs) {}

    // The id in `campo`; 0 for a Null.
    qint64 Id(const char* campo) const;
    // The text in `campo`, trimmed.
    QString Texto(const char* campo) const;
    db::Value Valor(const QString& campo) const;

private:
    friend class TrasvaseStore;
    const db::Recordset& m_rs;
};

// The transfer of the donations of the previous version's database (one
// of this program's own files at the same or an older layout) into the
// parish database: the reads of the old file, by its tables and their keys,
// and the copies of its rows as new rows of the same tables. A copy takes
// the columns both databases have, so it follows the old file's layout;
// names of tables and columns come from the transfer's own lists and only
// plain identifiers are taken. Each copy is one write that announces its
// table; the transfer runs them inside its parts' transactions.
class TrasvaseStore {
public:
    // Hears the rows read and the rows of the table: at the start, every
    // 256 rows and at the end.
    using Avance = std::function<void(qint64 leidas, qint64 total)>;
    using PorFila = std::function<void(const FilaAnterior&)>;
    using Cambios = QList<QPair<QString, db::Value>>;

    TrasvaseStore(db::Connection& conAnterior, db::Connection& conLocal)
        : m_anterior(conAnterior), m_local(conLocal)
    {
    }

    // The columns of a table of the connection's database; throws
    // vb::VbError when it has no such table.
    static QStringList Columnas(db::Connection& con, const QString& tabla);
    // Whether the connection's database has that table (the program's own
    // bookkeeping tables are made when first written).
    static bool HayTabla(db::Connection& con, const QString& tabla);

    // Every row of an old table, by its key (`clave`).
    void Recorrer(const QString& tabla, const QString& clave, const PorFila& porFila, const Avance& avance) const;
    // The ids of the old file's donors (persons holding the donor role), by
    // id.
    void RecorrerDonantes(const PorFila& porFila, const Avance& avance) const;
    // The old row of that key, when there is one.
    bool Leer(const QString& tabla, const QString& clave, qint64 id, const PorFila& porFila) const;
    // An old town's name and its province's (empty when it has none);
    // nothing when the town is gone.
    std::optional<QPair<QString, QString>> MunicipioAnterior(qint64 idMunicipio) const;
    // An old donation type's description; empty when it is gone.
    QString TipoDonativoAnterior(qint64 idTipo) const;

    // Copies the old row as a new row of the same table of the parish
    // database: the columns both have but the key, with `cambios` replacing
    // or adding values. Answers the new key.
    qint64 Copiar(const QString& tabla, const QString& clave, const FilaAnterior& fila, const Cambios& cambios);

    // What the parish database already has of an old institution: the
    // institution a transfer made of it (when and from which file), while
    // that institution is still there; otherwise one of the same name, made
    // here (no date). Nothing when a transfer would not repeat it.
    struct InstitucionPrevia {
        qint64 idInstitucion = 0;
        QString nombre;  // its name now
        QString fecha;   // "dd/mm/yyyy hh:mm" of the transfer; empty: not transferred
        QString archivo; // the transferred file
    };
    std::optional<InstitucionPrevia> InstitucionYaEnLaParroquia(const QString& nombreAnterior) const;
    // Records, inside the transfer's transaction, that the old institution
    // came over as `idInstitucion` now; the record is kept in a table of the
    // program's own bookkeeping, made by the first transfer.
    void AnotarTrasvase(const QString& nombreAnterior, qint64 idInstitucion, const QString& archivo);

private:
    struct Plan {
        QString sql;
        QList<int> indices;
    };

    db::Connection& m_anterior;
    db::Connection& m_local;
    QHash<QString, Plan> m_planes;
};
