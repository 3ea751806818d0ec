#pragma once

#include <QString>
#include <QStringList>

namespace db {
class Connection;
}

// The sacramental books: for now their formats (`Libros_Formato`), how many
// entries a folio of a book holds.
class LibroStore {
public:
    static inline const QString kTablaFormatos = QStringLiteral("Libros_Formato");

    explicit LibroStore(db::Connection& conLocal) : m_con(conLocal) {}

    // Our book formats, in the order of their ids. The import wizard offers
    // them for the books it makes and proposes the second one.
    static QStringList Formatos();

    // Writes our formats into a parish database whose `Libros_Formato` is
    // empty, in one transaction, and answers how many it wrote; a table that
    // already holds formats (ours or the user's) is left as it is, so running
    // it again never duplicates a row. Throws vb::VbError on failure, leaving
    // the table as it was.
    int SembrarFormatos();

private:
    db::Connection& m_con;
};
