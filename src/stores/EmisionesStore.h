#pragma once

#include "platform/db/Value.h"
#include "stores/CertificadosReemitidos.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <optional>

namespace db {
class Connection;
}

// A donation certificate as the parish handed it out: its number, the donor
// and institution it is of, the year it declares, the total it declared and
// the day it was last printed.
struct CertificadoDado {
    QString numero; // as stored ("202400000001")
    qint64 donante = 0;
    qint64 institucion = 0;
    int ejercicio = 0;
    double importe = 0;    // pesetas
    double importeEur = 0; // euros
    QString fecha;         // "yyyymmdd"; "" when it was never printed
    // The total is known (the receipts or the register said it).
    bool conTotal = true;

    // A print of it completed: the day it was printed is kept. What a
    // restore reads of a file's certificates asks this, as Entregados does
    // of one file's register.
    bool Impreso() const { return !fecha.isEmpty(); }
};

// What a parish database has handed out beyond the rows a backup holds, so
// that a restore can carry it into the backup's data: the certificates
// (those its receipts hold, and the register of those handed out that its
// receipts no longer hold), the records of their prints and issues, and the
// keys its AutoNumber counters have given. The register
// (`__duz_certificado_emitido`, the program's own bookkeeping, made on first
// use) lets a donor get again, for the same institution and year, the number
// printed on the certificate he holds. Every read throws vb::VbError on a
// file it cannot read; the caller reads each part alone.
class EmisionesStore {
public:
    explicit EmisionesStore(db::Connection& con) : m_con(con) {}

    // The certificates the receipts hold, one per number, donor and
    // institution, with their totals and the day of their last print
    // (taken from `papeles`, the last papers handed out read whole, when
    // given: the records of prints are then not read again).
    QList<CertificadoDado> DeRecibos(const QHash<QString, CertificadosReemitidos::Papel>* papeles = nullptr) const;
    // The register's certificates.
    QList<CertificadoDado> Registrados() const;
    // The receipts without a certificate number of the donors `donantes`,
    // as one certificate of each donor, institution and year would declare
    // them (no number, no day).
    QList<CertificadoDado> SinNumero(const QList<qint64>& donantes) const;
    // The certificates the records of prints name, as their last paper
    // stated them (the total unknown where an earlier build did not record
    // it): what is left of them when the receipts cannot be read.
    QList<CertificadoDado> DeImpresiones() const;
    // DeRecibos, each with the total of its last paper handed out where one
    // is recorded, and the register's for the donors, institutions and
    // years the receipts hold none of.
    QList<CertificadoDado> Certificados() const;
    // The same with the last papers already read (CertificadosReemitidos::
    // Papeles; null when they could not be read).
    QList<CertificadoDado> Certificados(const QHash<QString, CertificadosReemitidos::Papel>* papeles) const;
    // The certificates handed out (CertificadosReemitidos::Clave): those a
    // print of which completed, here or in a file a restore carried (its
    // records of prints, the register's day of the last print). A number
    // given and never printed was never in anybody's hands: its receipts
    // still take corrections. Every path that must know whether a paper
    // went out asks this: the corrections and removals of receipts,
    // donations and donors, the generation of numbers, the prints and the
    // restores.
    QSet<QString> Entregados() const;
    static CertificadoDado Dado(const CertificadosReemitidos::Papel& papel);
    // The register's certificate of that donor, institution and year.
    std::optional<CertificadoDado> Registrado(qint64 donante, qint64 institucion, int ejercicio) const;
    // Keeps `dados` in the register, one per donor, institution and year
    // (the one given replaces the one kept).
    void Registrar(const QList<CertificadoDado>& dados);

    // The program's records of what happened to each certificate (prints,
    // issues again), whatever tables hold them, whole.
    struct Apuntes {
        QString tabla;
        QString definicion; // the table's SQL as the file keeps it
        QStringList columnas;
        QList<QList<db::Value>> filas;
        QList<qint64> ids; // each row's rowid in the file read
    };
    QList<Apuntes> LeerApuntes() const;
    // Adds to this database the rows of `apuntes` it does not have yet,
    // each as often as `apuntes` holds it (making a table it lacks). Of
    // several files' records of one table, pass each once: rows alike in
    // two of them are added as often as the one with more holds them.
    void AnadirApuntes(const QList<Apuntes>& apuntes);

    // The highest key each table's AutoNumber counter has given.
    QHash<QString, qint64> Contadores() const;
    // Makes this database's counters give only keys above `contadores`, for
    // the tables it has: a person, donation or remittance made after the
    // backup kept its key, and no new one takes it.
    void MantenerContadores(const QHash<QString, qint64>& contadores);

    // Whether two totals differ, to the cent or the peseta; an unknown one
    // differs.
    static bool OtroTotal(const CertificadoDado& a, const CertificadoDado& b);

private:
    db::Connection& m_con;
};
