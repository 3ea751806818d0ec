#pragma once

#include "stores/ReciboStore.h"

#include <QHash>
#include <QPair>
#include <QSet>
#include <QString>
#include <QtGlobal>

#include <map>

namespace db {
class Connection;
}

// The receipt and certificate numbers of receipts brought from another
// database of the program (the previous version's transfer). A number this
// database has given, held by a receipt or handed out before and gone with
// its receipt, is never given again: a brought number this database never
// gave keeps its place; one it gave, or that a receipt brought earlier
// took, is renumbered in this database's series of the same year, above the
// highest number either database ever gave, so no number of either comes
// back. A certificate is renumbered whole: the brought receipts of one donor
// under one number all take the same new number.
class NumerosTraidos {
public:
    // Reads what both databases gave, before any receipt is brought.
    NumerosTraidos(db::Connection& conLocal, db::Connection& conOrigen);

    struct Asignados {
        QString numeroRecibo;
        QString numCertificado;
        // The numbers as the other database held them, where they changed;
        // empty where they stay.
        QString reciboAnterior;
        QString certificadoAnterior;
    };

    // The numbers a receipt brought with `numeroRecibo` and `numCertificado`
    // takes here; `donante` is its donor's id in the other database and
    // `fecha` its date ("yyyymmdd", the year of a number of another form).
    // Runs inside the caller's write: a number handed out counts as given
    // once that write commits.
    Asignados Asignar(const QString& numeroRecibo, const QString& numCertificado, qint64 donante,
                      const QString& fecha);

    // Makes each series of this database remember the highest number the
    // other one gave, so the next remittance or certificate here starts
    // above both. Inside the caller's write.
    void ReservarSeries();

private:
    bool Libre(ReciboStore::Numeracion numeracion, const QString& numero) const;
    QString Renumerar(ReciboStore::Numeracion numeracion, const QString& numero, const QString& fecha);
    QString Traer(ReciboStore::Numeracion numeracion, const QString& numero, const QString& fecha);

    ReciboStore m_recibos;
    std::map<ReciboStore::Serie, qint64> m_local; // before anything was brought
    std::map<ReciboStore::Serie, qint64> m_origen;
    QSet<QString> m_tomados[2];                           // brought numbers kept, by numeration
    QHash<QPair<QString, qint64>, QString> m_certificados; // (number there, donor there) -> number here
};
