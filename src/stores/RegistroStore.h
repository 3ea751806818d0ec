#pragma once

#include "platform/db/Value.h"
#include "stores/CambioRechazado.h"
#include "stores/CertificadoEmitido.h"

#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <functional>
#include <optional>

namespace db {
class Connection;
}

// The rows of the shared record dialogs: any table, named by the record's
// definition (its tables, keys and columns are written by hand, never typed
// by a user). Names are written as bracketed identifiers and every value is
// bound. The dialogs read, compare and write their rows through it and keep
// the record's rules (which row comes first, what a change means) themselves.
//
// The record is written in one transaction (EnTransaccion): the owner's hooks
// run inside it. Each row written here announces its table, and what the
// hooks write through other stores is announced by those stores; the
// screens hear of it all once the record's transaction has committed.
class RegistroStore {
public:
    // Values by column name, as read.
    using Fila = QMap<QString, db::Value>;

    explicit RegistroStore(db::Connection& con) : m_con(con) {}

    // Row `id` of `tabla` (key column `clave`) with the values of `columnas`
    // (the key alone when none); nothing when there is no such row.
    std::optional<Fila> Leer(const QString& tabla, const QString& clave, qint64 id, const QStringList& columnas) const;

    // Row `id` read again and compared with the values it had (`originales`,
    // by column): gone, changed in a column (the first that differs, in the
    // order of the map), or as it was.
    struct Comparacion {
        bool existe = false;
        QString columnaCambiada; // empty: none
    };
    Comparacion Comparar(const QString& tabla, const QString& clave, qint64 id, const Fila& originales) const;

    // Rows of `tabla` whose `columna` holds `valor`.
    qint64 Contar(const QString& tabla, const QString& columna, qint64 valor) const;
    // The same, leaving out the row whose key (`clave`) is `excepto`.
    qint64 ContarOtras(const QString& tabla, const QString& columna, qint64 valor, const QString& clave,
                       qint64 excepto) const;
    // The keys of the rows of `tabla` whose `columna` holds `valor`, in key order.
    QList<qint64> Claves(const QString& tabla, const QString& clave, const QString& columna, qint64 valor) const;

    // A new row with these values (none: the table's defaults); the key the
    // engine gave it.
    qint64 Insertar(const QString& tabla, const QStringList& columnas, const QList<db::Value>& valores);
    // Why the data's own rules refuse these values for row `id` of `tabla`
    // (what an issued donation certificate states, CertificadoEmitido): the
    // message and the column; nothing when they may be written. Reads only.
    std::optional<CambioRechazado> PorQueNoActualizar(const QString& tabla, qint64 id, const QStringList& columnas,
                                                      const QList<db::Value>& valores) const;
    // The issued certificates these values would have issued again (a
    // donor's or an institution's identity they state, CertificadoEmitido),
    // for the question asked before; nothing when none. Reads only.
    std::optional<CertificadoEmitido::Reemision> PorReemitir(const QString& tabla, qint64 id,
                                                            const QStringList& columnas,
                                                            const QList<db::Value>& valores) const;
    // Sets these columns of row `id`. Throws CambioRechazado, writing
    // nothing, where PorQueNoActualizar refuses them: no caller gets past it.
    // Where they change what issued certificates state of their donor or
    // institution, those certificates are recorded as issued again in the
    // same write, when the user agreed to each (`reemisionAceptada`, as
    // printed); one the user was not asked about (issued meanwhile on
    // another workstation) refuses the write the same way.
    void Actualizar(const QString& tabla, const QString& clave, qint64 id, const QStringList& columnas,
                    const QList<db::Value>& valores, const QStringList& reemisionAceptada = {});
    void Eliminar(const QString& tabla, const QString& clave, qint64 id);

    // The rows a reference offers, as its query (a Jet SELECT of the key and
    // the text, from the definition) gives them, in its order.
    QList<QPair<qint64, QString>> FilasReferencia(const QString& consulta) const;
    // Whether that query gives any row.
    bool HayFilasReferencia(const QString& consulta) const;

    // Runs `escritura` in one transaction (a savepoint inside the caller's):
    // committed when it returns, rolled back when it throws.
    void EnTransaccion(const std::function<void()>& escritura);

private:
    void Escribir(const QString& tabla, const QString& sql, const QList<db::Value>& valores);

    db::Connection& m_con;
};
