#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QtGlobal>

namespace db {
class Connection;
}

// What happened to each issued donation certificate after its number was
// given: when it was printed, and when it was issued again, and why. A
// donor holds one certificate per institution and year, so a receipt that
// comes in later joins the number the donor holds, and a donor's or an
// institution's data corrected after the certificate was printed make the
// same number say something else: either way the certificate is issued
// again and its reprint says that it replaces the one handed out before. A
// reprint of a certificate already printed keeps the day it was issued and
// says it is a duplicate. Kept in a table of the program's own bookkeeping
// ("__" keeps it out of the layouts the schema compares), made on first use.
class CertificadosReemitidos {
public:
    // Why a certificate was issued again; `Impreso` marks a print.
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
        QString reemitido;       // the day of its last change; "" when never issued again
        QString anterior;        // the day the certificate it replaces was printed; "" when unknown
        QList<Motivo> motivos;   // why it was issued again since that print, without repeats
        bool anotarImpresion = false; // this print is its issue: record it
    };

    explicit CertificadosReemitidos(db::Connection& conLocal) : m_con(conLocal) {}

    // The key of a certificate: its number, donor and institution, as the
    // print tells one certificate from another.
    static QString Clave(const QString& numero, qint64 donante, qint64 institucion);
    // Records that the certificate was issued again today, and why.
    void Anotar(const QString& numero, qint64 donante, qint64 institucion, Motivo motivo = Motivo::Recibos);
    // Records that these certificates (by Clave) were printed today.
    void AnotarImpresos(const QList<QString>& claves);
    // Each certificate's events, in the order they happened, by Clave.
    QHash<QString, QList<Evento>> Leer() const;

    static Estado EstadoAl(const QList<Evento>& eventos, const QString& hoy);
    // The box of a reissued certificate's print: what it replaces and why;
    // "" when it was never issued again. `numero` as printed.
    static QString TextoReemision(const Estado& estado, const QString& numero, int ejercicio);
    // The line of a print that copies an issue already printed; "" otherwise.
    static QString TextoDuplicado(const Estado& estado, const QString& hoy);

private:
    void Insertar(const QString& clave, Motivo motivo);

    db::Connection& m_con;
};
