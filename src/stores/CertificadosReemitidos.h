#pragma once

#include <QHash>
#include <QString>
#include <QtGlobal>

namespace db {
class Connection;
}

// The donation certificates issued again with receipts that came in after
// their first issue: a donor holds one certificate per institution and year,
// so a later receipt joins the number the donor already holds, and the
// certificate, reprinted, says that it replaces the one issued before. Kept
// in a table of the program's own bookkeeping ("__" keeps it out of the
// layouts the schema compares), made by the first reissue and written inside
// the generation's write.
class CertificadosReemitidos {
public:
    explicit CertificadosReemitidos(db::Connection& conLocal) : m_con(conLocal) {}

    // The key of a certificate: its number, donor and institution, as the
    // print tells one certificate from another.
    static QString Clave(const QString& numero, qint64 donante, qint64 institucion);
    // Records that the certificate was issued again today.
    void Anotar(const QString& numero, qint64 donante, qint64 institucion);
    // The day ("yyyymmdd") each reissued certificate was last issued again,
    // by Clave.
    QHash<QString, QString> Leer() const;

private:
    db::Connection& m_con;
};
