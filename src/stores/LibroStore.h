#pragma once

#include "platform/addins/TiposComplemento.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <optional>

namespace db {
class Connection;
}

// The sacramental books (`Libro_Bautismo`, `Libro_Confirmacion`,
// `Libro_Matrimonio`, `Libro_Defuncion`) with their entries, and their
// formats (`Libros_Formato`), how many entries a folio of a book holds.
class LibroStore {
public:
    // The program's one sacrament type.
    using Sacramento = addins::Sacramento;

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

    // Whether the book was made by this program (`Nuevo`) rather than carried
    // over from the older one; a Null reads as not. Nothing when the book
    // has no row, or, for an entry, when the entry or its book has none.
    std::optional<bool> Nuevo(Sacramento sacramento, qint32 idLibro) const;
    std::optional<bool> NuevoDePartida(Sacramento sacramento, qint32 idPartida) const;

private:
    std::optional<bool> LeerNuevo(const QString& sql, qint32 id) const;

    db::Connection& m_con;
};
