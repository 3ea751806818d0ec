#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <functional>
#include <initializer_list>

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
        // Against the last paper handed out: what this print states otherwise
        // (each a clause of its reissue box), and the box of that paper when
        // this print copies it.
        QStringList diferencias;
        QString reemisionCopiada;
    };
    // One paper handed out, as it stated: what a later print of its number
    // compares itself with. Papers recorded by earlier builds kept the
    // number, the day and (some) the total only.
    struct Papel {
        QString numero;
        qint64 donante = 0;
        qint64 institucion = 0;
        int ejercicio = 0;
        QString fecha;    // the day it was printed ("yyyymmdd")
        QString expedido; // the day of issue it states; a duplicate's is its original's
        double total = 0; // pesetas
        double totalEur = 0;
        bool conTotal = false;
        bool conContenido = false; // name, N.I.F., institution and receipts recorded
        QString nombre;            // the donor, as the certificate names him
        QString nif;               // "" when it left the line blank
        QString entidad;           // the institution, as its heading names it
        QString cif;
        QStringList recibos;       // Recibo() of each receipt it listed
        QString clase;             // "original", "duplicado" or "reemision"
        QString reemision;         // the reissue box it printed; "" when none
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
        // What it states beyond the total; a print of a paper that records
        // none (as tests write it) keeps number, day and total only.
        Papel papel;
    };
    // The papers one print hands out, kept from its fill until the print is
    // recorded: packed in one buffer, a few hundred bytes each, since a
    // year's certificates are tens of thousands and each paper unpacked
    // holds some thirty texts of its own.
    class Entregas {
    public:
        Entregas() = default;
        Entregas(std::initializer_list<Entrega> entregas);
        Entregas(const QList<Entrega>& entregas);
        void append(const Entrega& e);
        // Each paper, unpacked one at a time, in the order appended.
        void Recorrer(const std::function<void(const Entrega&)>& cada) const;
        qsizetype size() const { return m_cuantas; }
        bool isEmpty() const { return m_cuantas == 0; }
        void clear();

    private:
        QByteArray m_datos;
        qsizetype m_cuantas = 0;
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
    void AnotarEntregados(const Entregas& entregas);
    // Each certificate's events, in the order they happened, by Clave.
    QHash<QString, QList<Evento>> Leer() const;
    // The certificates (by Clave) whose print is recorded here: what
    // EmisionesStore::Entregados, the one answer to "handed out", reads.
    QSet<QString> Impresos() const;

    static Estado EstadoAl(const QList<Evento>& eventos, const QString& hoy);
    // What a print of certificate `ahora` says of its issue: a duplicate of
    // the last paper handed out under its number (`ultimo`) only when it
    // states the same; otherwise a reissue that names what changed. Without
    // a paper recorded whole, its history decides (EstadoAl).
    static Estado EstadoFrente(const QList<Evento>& eventos, const Papel* ultimo, const Papel& ahora,
                               const QString& hoy, bool pesetas);
    // What `ahora` states otherwise than `antes`, each as a clause of a
    // reissue box ("su total es 50,00 € (aquel declaraba 75,00 €)"); empty
    // when they state the same. `antes` recorded whole; `corregidos`, the
    // corrections recorded since it was printed: a donor's or an
    // institution's data then read as corrected, else only as other.
    static QStringList Diferencias(const Papel& antes, const Papel& ahora, bool pesetas,
                                   const QList<Motivo>& corregidos = {});
    // An amount as the documents write it: "1.234,56 €", "1.234 pts".
    static QString Importe(double importe, bool pesetas);
    // A receipt as a paper lists it: its number, or the day of an unnumbered one.
    static QString Recibo(const QString& numeroRecibo, const QString& fecha);
    // The last paper handed out of each certificate, by Clave.
    QHash<QString, Papel> Papeles() const;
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
