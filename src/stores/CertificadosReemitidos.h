#pragma once

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace db {
class Connection;
}

// What happened to each numbered donation certificate: when it was handed
// out (printed, or saved as a file) and when it was issued again, and why.
// A donor holds one certificate per institution and year, so a receipt that
// comes in later joins the number the donor holds, and a donor's or an
// institution's data corrected make the same number say something else:
// either way the certificate changes, and once it was handed out its next
// print says that it replaces the one handed out before. A certificate
// never handed out simply prints as it now is. A reprint of a certificate
// already handed out keeps the day it was issued and says it is a
// duplicate. The rows of the prints are the register of the certificates
// handed out: number, donor, institution, exercise, total and day. Kept in
// a table of the program's own bookkeeping ("__" keeps it out of the
// layouts the schema compares), made on first use.
class CertificadosReemitidos {
public:
    // Why a certificate changed; `Impreso` marks a print (its handing out).
    enum class Motivo { Recibos, Donante, Entidad, Impreso };
    struct Evento {
        QString fecha; // "yyyymmdd"
        Motivo motivo = Motivo::Recibos;
    };
    // What a print of a certificate says of its issue, worked out from its
    // events and the day of the print.
    struct Estado {
        QString expedido;        // the day it was issued ("yyyymmdd"): its first print since its last change
        bool duplicado = false;  // it was printed before: this print is a copy of that issue
        QString reemitido;       // the day of its last change since it was handed out; "" when none
        QString anterior;        // the day the certificate it replaces was handed out; "" when none
        QList<Motivo> motivos;   // why it was issued again since that print, without repeats
        bool anotarImpresion = false; // this print is its issue: record it once it is handed out
        int cambios = 0;         // its changes so far, handed out or not: the version this print shows
    };
    // What one print of a certificate hands out, recorded once the print
    // really happened: the certificate (Clave), the version it shows
    // (Estado::cambios), the day it states, its exercise and its total in
    // pesetas and in euros.
    struct Entrega {
        QString clave;
        int cambios = 0;
        QString fecha; // "yyyymmdd"
        int ejercicio = 0;
        double total = 0;
        double totalEur = 0;
    };

    explicit CertificadosReemitidos(db::Connection& conLocal) : m_con(conLocal) {}

    // The key of a certificate: its number, donor and institution, as the
    // print tells one certificate from another.
    static QString Clave(const QString& numero, qint64 donante, qint64 institucion);
    // Records that the certificate changed today, and why.
    void Anotar(const QString& numero, qint64 donante, qint64 institucion, Motivo motivo = Motivo::Recibos);
    // The same for each certificate of `claves` (Clave).
    void AnotarCambios(const QStringList& claves, Motivo motivo = Motivo::Recibos);
    // Records these certificates as handed out on the day each states, in
    // one write: each version once (a second print of it, here or on
    // another workstation, adds nothing), and before any change made since
    // its print was prepared, so that the change's reprint says it replaces
    // it.
    void AnotarEntregados(const QList<Entrega>& entregas);
    // Each certificate's events, in the order they happened, by Clave.
    QHash<QString, QList<Evento>> Leer() const;
    // The certificates (by Clave) whose print is recorded here: what
    // EmisionesStore::Entregados, the one answer to "handed out", reads.
    QSet<QString> Impresos() const;

    static Estado EstadoAl(const QList<Evento>& eventos, const QString& hoy);
    // The box of a reissued certificate's print: what it replaces and why;
    // "" when it was never issued again. `numero` as printed.
    static QString TextoReemision(const Estado& estado, const QString& numero, int ejercicio);
    // The line of a print that copies an issue already printed; "" otherwise.
    static QString TextoDuplicado(const Estado& estado, const QString& hoy);

private:
    void Asegurar();
    void Insertar(const QString& clave, Motivo motivo);

    db::Connection& m_con;
};
