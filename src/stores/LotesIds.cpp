/*
 * Turns queries over id lists into sorted, duplicate-free id lists and runs statements over ids in
 * fixed-size lots. Every reader collects first-column values through AnadirFilas and then passes
 * them through Ordenados. PorLotes puts the placeholder list into the statement text once, and
 * then calls its callback once for each lot of kTamanoLote values. Leer, LeerEnLotes and Ejecutar
 * only differ in what that callback does with each query or statement.
 */
#include "stores/LotesIds.h"

#include "platform/db/Connection.h"

#include <algorithm>
#include <functional>

namespace LotesIds {

namespace {

QList<qint64> Ordenados(QList<qint64> ids)
{
    std::sort(ids.begin(), ids.end());
    // std::unique only drops neighbouring duplicates, so this step relies on the sort above to
    // bring equal ids together.
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    return ids;
}

void AnadirFilas(db::Recordset rs, QList<qint64>& ids)
{
    for (; !rs.isEOF(); rs.MoveNext()) {
        const db::Value valor = rs.value(0);
        if (!valor.isNull())
            ids << valor.toInt64();
    }
}

void PorLotes(const QString& sql, const QList<qint64>& ids, const std::function<void(const QString&, const QList<db::Value>&)>& hacer)
{
    if (ids.isEmpty())
        return;
    QStringList marcas(kTamanoLote, QStringLiteral("?"));
    QString texto = sql;
    // The placeholders are put in once, outside the loop, because every lot binds exactly
    // kTamanoLote values and so uses the same text.
    texto.replace(kMarcas, marcas.join(QStringLiteral(", ")));
    for (qsizetype inicio = 0; inicio < ids.size(); inicio += kTamanoLote) {
        QList<db::Value> lote;
        lote.reserve(kTamanoLote);
        const qsizetype fin = std::min<qsizetype>(inicio + kTamanoLote, ids.size());
        for (qsizetype i = inicio; i < fin; ++i)
            lote << db::Value(ids.at(i));
        // Pads the last lot by repeating its final id. For example, 1203 ids give lots of 500, 500
        // and 203 ids, and the third lot gets 297 copies of the last id.
        while (lote.size() < kTamanoLote)
            lote << db::Value(ids.at(fin - 1));
        hacer(texto, lote);
    }
}

} // namespace

QList<qint64> Leer(db::Connection& con, const QString& sql, const QList<db::Value>& parametros)
{
    QList<qint64> ids;
    AnadirFilas(con.Query(sql, parametros), ids);
    return Ordenados(std::move(ids));
}

QList<qint64> LeerEnLotes(db::Connection& con, const QString& sql, const QList<qint64>& ids)
{
    QList<qint64> leidos;
    PorLotes(sql, ids, [&](const QString& texto, const QList<db::Value>& lote) {
        AnadirFilas(con.Query(texto, lote), leidos);
    });
    return Ordenados(std::move(leidos));
}

long long Ejecutar(db::Connection& con, const QString& sql, const QList<qint64>& ids)
{
    long long filas = 0;
    // The changed-row counts of the lots are added together.
    PorLotes(sql, ids, [&](const QString& texto, const QList<db::Value>& lote) { filas += con.Exec(texto, lote); });
    return filas;
}

QList<qint64> Unir(std::initializer_list<QList<qint64>> listas)
{
    QList<qint64> ids;
    for (const QList<qint64>& lista : listas)
        ids << lista;
    return Ordenados(std::move(ids));
}

} // namespace LotesIds
