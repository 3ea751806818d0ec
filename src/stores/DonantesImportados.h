#pragma once

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QtGlobal>

namespace db {
class Connection;
}

// The donors the older program's donations import brought into an
// institution, each by its code in that program and the name it had there.
// The import reads them first, so running it again over the same tables (or
// a later copy of them) brings only the donors it has not brought yet: the
// donors and their donations have no key the two programs share, so the
// code, with the name or the N.I.F., is what tells one that is already
// there (another folder may give the same code to another person). Kept in
// a table of the program's own bookkeeping ("__" keeps it out of the
// layouts the schema compares), made by the first import, written inside
// the import's transaction.
class DonantesImportados {
public:
    struct Previo {
        qint64 idPadron = 0;
        QDateTime fecha;      // of the import that brought it (to the minute)
        QString nombreTraido; // as the older program named it; "" when an earlier build did not keep it
        QString nombre;       // the person's name in the census now, in reading order
        QString nif;          // the person's N.I.F. in the census now
    };
    struct Anotacion {
        qint64 codigo = 0;
        qint64 idPadron = 0;
        QString nombre; // as the older program names it
    };

    explicit DonantesImportados(db::Connection& conLocal) : m_con(conLocal) {}

    // Per code, the donors earlier imports brought into the institution under
    // it, while those persons are still in the census.
    QHash<qint64, QList<Previo>> Leer(qint64 idInstitucion) const;
    // Records that each code came in as that person now, in one write.
    void Anotar(qint64 idInstitucion, const QList<Anotacion>& personas);

private:
    db::Connection& m_con;
};
