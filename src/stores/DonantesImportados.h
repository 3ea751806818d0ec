#pragma once

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QtGlobal>

namespace db {
class Connection;
}

// The donors the older program's donations import brought into an
// institution, each by its code in that program. The import reads them
// first, so running it again over the same tables (or a later copy of them)
// brings only the donors it has not brought yet: the donors and their
// donations have no key the two programs share, so the code is what tells
// one that is already there. Kept in a table of the program's own
// bookkeeping ("__" keeps it out of the layouts the schema compares), made
// by the first import, written inside the import's transaction.
class DonantesImportados {
public:
    struct Previo {
        qint64 idPadron = 0;
        QDateTime fecha; // of the import that brought it (to the minute)
    };

    explicit DonantesImportados(db::Connection& conLocal) : m_con(conLocal) {}

    // Per code, the donor an earlier import brought into the institution,
    // while that person is still in the census.
    QHash<qint64, Previo> Leer(qint64 idInstitucion) const;
    // Records that each code (key) came in as that person (value) now, in
    // one write.
    void Anotar(qint64 idInstitucion, const QHash<qint64, qint64>& personas);

private:
    db::Connection& m_con;
};
