#pragma once

#include "platform/addins/TiposComplemento.h"
#include "platform/db/Value.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QtGlobal>

#include <optional>

namespace db {
class Connection;
}

// What the documents of the sacramental books print of their entries, read
// from the parish database: each entry with its book, the block of its
// parish (a request's is the parish that made it), its own text and side
// rows. The books and entries themselves are LibroStore's.
class PartidasDocumento {
public:
    using Sacramento = addins::Sacramento;
    // One entry: its values by the names below; a Null stays Null.
    using Fila = QMap<QString, db::Value>;
    // Which rows: every entry of book `id`, or the one entry `id`.
    enum class Alcance { Libro, Partida };

    explicit PartidasDocumento(db::Connection& conLocal) : m_con(conLocal) {}

    // The entries in print order (folio, number, id). An entry whose book
    // row is gone gives none; a request (`CodLibro` 0, no deaths) gives its
    // own row. Every sacrament but marriage gives `CodLibro`, `Libro`,
    // `LibroNuevo`, `Folio`, `Numero`, `Anulada`, `NotasMarginales`,
    // `Observaciones`, `InstitucionTipo`, `InstitucionNombre`,
    // `Institucion_Domicilio`, `_CP`, `_Poblacion`, `_Provincia`,
    // `_Diocesis`, `_Parroco`, `_Archivo`, `Nombre`, `PrimerApellido`,
    // `SegundoApellido`, the sacrament's date as `FechaSacramento`, and its
    // own: baptism `Padrino`, `Madrina`, `Ministro`, the parents as
    // `Padre…`/`Madre…` with the grandparents (`AbueloPaterno`…) and
    // `ParroquiaMatrimonio`; confirmation the parents, `Ministro`,
    // `Padrino` and the baptism (`ParroquiaBautismo`, `LibroBautismo`,
    // `FolioBautismo`, `NumeroBautismo`, `FechaBautismo`); death the
    // parents, `Consorte`, `NombresHijos`, `Parroco`. A marriage gives
    // `IDMatrimonio`, `CodNovios`, `CodNovias`, the book and parish
    // (`Domicilio`, `CP`, `Poblacion`, `Provincia`, `Diocesis`, `Parroco`,
    // `EncargadoArchivo`), the wedding (`FechaMatrimonio`, `HoraMatrimonio`,
    // `Celebrante`, `Padrino`, `Madrina`) and the witnesses of the file
    // (`NombreTestigo1`, `PrimerApellidoTestigo1`... `2`).
    QList<Fila> Partidas(Sacramento s, Alcance alcance, qint64 id) const;

    // A groom (`novia` false) or bride of a marriage: `Nombre`,
    // `PrimerApellido`, `SegundoApellido`, `Nacionalidad`, the civil
    // register's `NombrePadre`, `NombreMadre`, `EstadoCivil`,
    // `PaginaRegistroCivil`, and the baptism (`ParroquiaBautismo`,
    // `LibroBautismo`, `FolioBautismo`, `NumeroBautismo`, `FechaBautismo`);
    // nothing when the row is gone.
    std::optional<Fila> Contrayente(bool novia, qint64 id) const;

    // The parish of an entry: its book's; for a marriage also the parish
    // that made the request. 0 when there is none.
    qint64 Parroquia(Sacramento s, qint64 id) const;

private:
    db::Connection& m_con;
};
