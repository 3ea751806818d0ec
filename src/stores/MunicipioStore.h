#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <optional>

namespace db {
class Connection;
}

// The towns of the parish database (`Municipio`, with their province) and
// the references to them from every table with a "CodMunicipio" column.
class MunicipioStore {
public:
    static inline const QString kTabla = QStringLiteral("Municipio");

    explicit MunicipioStore(db::Connection& conLocal) : m_con(conLocal) {}

    // A town as the user chooses it: "Nombre (Provincia)", or the name alone
    // without a province.
    struct MunicipioConProvincia {
        qint32 id = 0;
        QString texto;
    };

    qint64 Contar() const;
    // Nothing when the town has no row.
    std::optional<QString> NombreConProvincia(qint32 id) const;
    // Every town, by name and then province.
    QList<MunicipioConProvincia> Lista() const;

    // The tables with a town reference, as the database itself lists them,
    // so that a table that an upgrade adds is never left out.
    QStringList TablasConMunicipio() const;

    // Merges town `origen` into town `destino` in one write: every reference
    // to `origen` points to `destino`, then the row of `origen` goes. Both
    // rows must exist and differ, read inside the write (error 5 otherwise,
    // nothing changed). Announces the town table and the tables whose rows
    // moved. Returns how many references changed.
    qint64 Fusionar(qint32 origen, qint32 destino);

private:
    bool Existe(qint32 id) const;

    db::Connection& m_con;
};
