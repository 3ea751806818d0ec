#pragma once

#include "platform/db/Value.h"
#include "stores/CambioRechazado.h"
#include "stores/CertificadosReemitidos.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <optional>

namespace db {
class Connection;
}

// What a donation certificate handed out states stays as it was handed out
// (EmisionesStore::Entregados): the date, amount, donation and numbers of
// each receipt it covers, and the institution and donor of the donations
// those receipts are of. The donor holds the certificate and the parish
// declared it; a change here would reprint it saying something else. The
// rest of those rows (a donation's description, type, amount to collect,
// way of payment) stays editable. A certificate only numbered was never in
// anybody's hands: its receipts take every correction, and one that goes
// to another year, donor or institution leaves it.
class CertificadoEmitido {
public:
    explicit CertificadoEmitido(db::Connection& con) : m_con(con) {}

    // Why `valores` may not be written to `columnas` of row `id` of `tabla`:
    // the first of those columns that a certificate states and that they
    // change, with the message that names the certificates and says what
    // the user can do instead; nothing when they may. Reads only.
    std::optional<CambioRechazado> PorQueNoCambiar(const QString& tabla, qint64 id, const QStringList& columnas,
                                                   const QList<db::Value>& valores) const;

    // Why a receipt a certificate handed out states (`numero`, as stored)
    // is not changed, or not deleted (`eliminar`), and what to do instead.
    static QString TextoRecibo(const QString& numero, bool eliminar);

    // The certificates that state a donor's name, surnames, N.I.F. and
    // person type, or an institution's type, name and C.I.F., when a write
    // changes them: a typo must stay correctable, so the change is not
    // refused but issues the certificates already handed out again, once
    // the user has agreed to it, and their reprints say so. Those numbered
    // but never handed out just print with the new data: nobody is asked,
    // but the change is recorded, so that a print prepared before it is
    // told from one made after.
    struct Reemision {
        CertificadosReemitidos::Motivo motivo = CertificadosReemitidos::Motivo::Donante;
        QString columna;         // the first of those columns changed
        QStringList columnas;    // every one of them changed, in their order
        QStringList claves;      // CertificadosReemitidos::Clave of each certificate handed out
        QStringList numeros;     // those, as printed, each once, in order; none: nothing to ask
        QStringList sinEntregar; // Clave of each certificate numbered but never handed out
    };
    // The certificates issued again if `valores` are written to `columnas`
    // of row `id` of `tabla`; nothing when none. Reads only.
    std::optional<Reemision> QueReemitir(const QString& tabla, qint64 id, const QStringList& columnas,
                                         const QList<db::Value>& valores) const;
    // The question asked before such a change is written: which of those
    // data changed, and which certificates handed out are issued again.
    static QString TextoPregunta(const Reemision& reemision);
    // The refusal of a write that would issue again certificates the user
    // was not asked about (`pendientes`, as printed: issued on another
    // workstation while the record was edited).
    static CambioRechazado SinConfirmar(const Reemision& reemision, const QStringList& pendientes);

    // What writing `valores` to `columnas` of row `id` of `tabla` (a receipt
    // or a donation) does to the certificates only numbered that hold its
    // receipts: nothing when it changes none of what they state. Reads
    // only; read before the write, applied after it (Corregir).
    struct Correccion {
        QList<qint64> salen;  // receipts that go to another year, donor or institution
        QStringList cambian;  // CertificadosReemitidos::Clave of each certificate changed
    };
    std::optional<Correccion> QueCorregir(const QString& tabla, qint64 id, const QStringList& columnas,
                                          const QList<db::Value>& valores) const;
    // Takes those receipts out of their certificates (the next generation
    // of their year numbers them where they now belong; the numbers stay
    // given) and records each certificate changed, so that a print prepared
    // before the write is told from one made after it.
    void Corregir(const Correccion& correccion);

private:
    std::optional<CambioRechazado> Recibo(qint64 id, const QStringList& columnas, const QList<db::Value>& valores) const;
    std::optional<CambioRechazado> Donativo(qint64 id, const QStringList& columnas,
                                            const QList<db::Value>& valores) const;

    db::Connection& m_con;
};
