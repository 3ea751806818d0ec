#pragma once

#include <QList>
#include <QPair>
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
    enum class Sacramento { Bautismo, Confirmacion, Matrimonio, Defuncion };

    static inline const QString kTablaFormatos = QStringLiteral("Libros_Formato");

    explicit LibroStore(db::Connection& conLocal) : m_con(conLocal) {}

    // Our book formats, in the order of their ids. The import wizard offers
    // them for the books it makes and proposes the second one.
    static QStringList Formatos();
    // The formats the database holds (id, description), by id.
    QList<QPair<qint64, QString>> FormatosGuardados() const;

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

    // The sacrament whose entries a table holds ("Bautismo", "Confirmacion",
    // "Matrimonio", "Defuncion"); nothing for any other name.
    static std::optional<Sacramento> DeTablaPartidas(const QString& tabla);
    // How many entries the book holds.
    qint64 CuantasPartidas(Sacramento sacramento, qint64 idLibro) const;
    // Whether the entry is void; nothing when it has no row.
    std::optional<bool> Anulada(Sacramento sacramento, qint64 idPartida) const;

private:
    std::optional<bool> LeerNuevo(const QString& sql, qint32 id) const;

    db::Connection& m_con;
};
