#pragma once

#include "stores/FilasClave.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <optional>

namespace db {
class Connection;
}

// The towns of the parish database (`Municipio`, with their province), the
// provinces (`Provincia`), and the references to a town from every table
// with a "CodMunicipio" column. The rows of a list are (id, text shown), in
// the order the list offers them.
class MunicipioStore {
public:
    static inline const QString kTabla = QStringLiteral("Municipio");
    using Filas = FilasClave;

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
    // The same as the rows of a list.
    Filas MunicipiosConProvincia() const;
    // Every province, by name.
    Filas Provincias() const;
    // The towns of one province, by name.
    Filas MunicipiosDeProvincia(qint32 idProvincia) const;

    // Whether a province other than `excepto` (0: any) has that name, or a
    // town other than `excepto` of that province, the names compared as the
    // database compares texts (no case, no accents).
    bool OtraProvinciaLlamada(const QString& nombre, qint32 excepto) const;
    bool OtroMunicipioLlamado(const QString& nombre, qint32 idProvincia, qint32 excepto) const;

    // How many towns the province has.
    qint64 CuantosMunicipios(qint32 idProvincia) const;
    // How many institutions and how many persons have the town in their
    // address.
    qint64 CuantasInstituciones(qint32 idMunicipio) const;
    qint64 CuantasPersonas(qint32 idMunicipio) const;

    // The tables with a town reference, as the database itself lists them,
    // so that a table that an upgrade adds is never left out.
    QStringList TablasConMunicipio() const;

    // Merges town `origen` into town `destino` in one write: every reference
    // to `origen` points to `destino`, then the row of `origen` goes. Both
    // rows must exist and differ, read inside the write (error 5 otherwise,
    // nothing changed). Announces the town table and the tables whose rows
    // moved. Returns how many references changed.
    qint64 Fusionar(qint32 origen, qint32 destino);
    // The town of that name in the province of that name, for rows brought
    // in from another database; made when there is none (in the province of
    // that name, itself made when missing; in none when the name is empty),
    // each made row announced. 0 for a town without a name that has no row.
    qint64 MunicipioImportado(const QString& municipio, const QString& provincia);

private:
    bool Existe(qint32 id) const;

    db::Connection& m_con;
};
