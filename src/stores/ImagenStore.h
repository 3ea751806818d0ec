#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>

#include <optional>

namespace db {
class Connection;
}

// One picture of the picture database, at the tree's size (16 pixels) and
// the title's (32 pixels), as stored.
struct FilaImagen {
    qint32 IDImagen = 0;
    QByteArray TrvImagen;
    QByteArray LblImagen;
};

// The pictures of the program (`Imagen` of "Imagenes.img"): made once by
// the program-folder tool, then only read.
class ImagenStore {
public:
    static inline const QString kTabla = QStringLiteral("Imagen");

    explicit ImagenStore(db::Connection& conImagenes) : m_con(conImagenes) {}

    // Makes the table on an empty database and writes the pictures, in one
    // transaction.
    void Crear(const QList<FilaImagen>& imagenes);

    // Every picture, in the table's order.
    QList<FilaImagen> Todas() const;
    // The toolbar's: picture 11 and 25 to 32, by id.
    QList<FilaImagen> DeBotonera() const;
    // Nothing when no picture has the id.
    std::optional<FilaImagen> Leer(qint32 id) const;

private:
    QList<FilaImagen> Filas(const QString& sql, const QList<qint32>& ids = {}) const;

    db::Connection& m_con;
};
