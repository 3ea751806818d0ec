#pragma once

#include <QDate>
#include <QString>

namespace db {
class Connection;
}

namespace addins {

// The donation certificates of a year: every donor with receipts of that
// year not yet certified gets one certificate number per institution,
// written on those receipts, or the number it already holds there for the
// year (the certificate is then issued again, and the message names it).
class CertificadosDonativo {
public:
    // The command: asks the year (the last one by default), generates the
    // certificates in one transaction and tells how many, naming those
    // issued again.
    static void Generar(db::Connection& con);
    // The question asked before certifying a year that `hoy` has not seen
    // end (its donations are not all in yet); "" for a year gone by.
    static QString AvisoAnioSinTerminar(int anio, const QDate& hoy);
};

} // namespace addins
