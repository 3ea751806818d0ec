#pragma once

#include "platform/addins/TiposComplemento.h"
#include "platform/db/Value.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <optional>

namespace db {
class Connection;
}

// An entry brought in from the older parish program, with what its side rows
// take: the persons' rows (a baptism's parents only when named, a marriage's
// groom and bride) and the sacrament's data row.
struct PartidaImportada {
    struct Nombre {
        QString nombre;
        QString primerApellido;
        QString segundoApellido;
    };
    qint64 idLibro = 0;
    db::Value folio;
    QString numero;
    QString fecha; // "yyyymmdd" or empty
    QString notas;
    QString observaciones;
    Nombre persona; // the baptised, confirmed or deceased; the groom
    Nombre novia;
    std::optional<Nombre> padre; // a baptism's parents
    std::optional<Nombre> madre;
    QString nombrePadre; // a confirmation's or death's parents, as written
    QString nombreMadre;
    QString padrino;
    QString madrina;
    QString ministro; // baptism, confirmation
    QString celebrante;
    QString consorte;
    QString parroco;
};

// The sacramental books (`Libro_Bautismo`, `Libro_Confirmacion`,
// `Libro_Matrimonio`, `Libro_Defuncion`) with their entries, and their
// formats (`Libros_Formato`), how many entries a folio of a book holds.
class LibroStore {
public:
    // The program's one sacrament type.
    using Sacramento = addins::Sacramento;

    static inline const QString kTablaFormatos = QStringLiteral("Libros_Formato");
    // The highest next number a book takes.
    static constexpr qint64 kNumeroSiguienteMaximo = 9'999'999;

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
    // What an entry that enters its book now gets: the next number of the
    // book, or why the book takes none.
    struct NumeroPartida {
        enum class Negativa { Ninguna, SinLibro, Cerrado };
        Negativa negativa = Negativa::Ninguna;
        QString libro; // the book's name, for a refusal
        qint64 numero = 0;
    };
    // Inside the write of the entry: takes the book's next number as it
    // stands, what the user set or the entries led to (a book without one,
    // or below 1, starts at 1), and advances it; a book that is gone or
    // closed is refused and nothing is written. Announces the book. A number
    // the book's folio already holds is refused by the entry's own check.
    NumeroPartida NumerarPartida(Sacramento sacramento, qint64 idLibro);
    // Books of the sacrament that still take entries.
    qint64 LibrosAbiertos(Sacramento sacramento) const;
    // The one book of the sacrament that still takes entries; nothing when
    // none or several do.
    std::optional<qint64> UnicoAbierto(Sacramento sacramento) const;
    // Whether the book has entries.
    bool TienePartidas(Sacramento sacramento, qint64 idLibro) const;

    // A book's name and whether it is closed; nothing when it is gone.
    struct EstadoLibro {
        QString nombre;
        bool cerrado = false;
    };
    std::optional<EstadoLibro> Estado(Sacramento sacramento, qint64 idLibro) const;
    // Closes an open book; false when it was not open (closed or gone meanwhile).
    bool Cerrar(Sacramento sacramento, qint64 idLibro);
    // Whether an entry is annulled; nothing when it is gone.
    std::optional<bool> Anulada(Sacramento sacramento, qint64 idPartida) const;
    // Annuls a valid entry or makes an annulled one valid again (`anular`);
    // false when it was not as expected (changed or gone meanwhile).
    bool CambiarAnulada(Sacramento sacramento, qint64 idPartida, bool anular);
    // The date of the sacrament of an entry or request, "yyyymmdd" as
    // stored ("" when it has none, or when the entry is gone).
    QString FechaPartida(Sacramento sacramento, qint64 idPartida) const;
    // An entry's number as its place is compared: one number however it is
    // written ("01" is "1", "34 BIS" is "34 bis"), and another when the book
    // tells it apart ("34 bis" is not "34").
    static QString NumeroComparable(const QString& numero);
    // The number an entry's number counts as for the book's next number:
    // the figures it begins with ("12" of "12 bis", "1" of "01"); nothing
    // when it begins with none ("XII", "") or is beyond what the book's
    // next number can hold.
    static std::optional<qint64> ValorNumero(const QString& numero);
    // The order of two numbers within a folio, the one the entries' lists
    // give (their queries order by `Val(Numero)`): by the number a text
    // begins with, as `vb::Val` reads it ("9" before "10", "99" before
    // "100"; none counts as 0, so "" and "A-3" are equal). Numbers of one
    // value are equal: their entries keep the order of their ids, as the
    // lists keep them.
    static bool NumeroAntes(const QString& a, const QString& b);
    // Before an entry whose number is typed (an old entry, a correction) is
    // written with `numero` (`idPartida` 0: a new one): the
    // book's next number follows the entries when it followed them, one
    // past their highest number as `ValorNumero` reads them (a number
    // corrected past it moves it past, one taken back takes it back again),
    // rises when the entries pass a number set ahead of them, and stays
    // when the user set it below them (a book numbered from 1 each year).
    // Announces the book when it changes it.
    void SeguirNumero(Sacramento sacramento, qint64 idLibro, qint64 idPartida, const QString& numero);
    // Who the entry of a book, folio and number other than `excepto` is
    // written for ("José María Núñez Peña"; a marriage's "Luis Gil Rey y Ana
    // Sanz Ruiz"; "" when it names nobody); nothing when the book has no
    // such other entry. A Null folio matches a Null one; the numbers are
    // compared as `NumeroComparable` gives them.
    std::optional<QString> OtraPartidaConNumero(Sacramento sacramento, qint64 idLibro, const db::Value& folio,
                                                const QString& numero, qint64 excepto) const;
    // Every entry of a book: its place and whom it is written for, as
    // `OtraPartidaConNumero` names them.
    struct PartidaEnLibro {
        db::Value folio;
        QString numero;
        QString persona;
    };
    QList<PartidaEnLibro> PartidasDelLibro(Sacramento sacramento, qint64 idLibro) const;
    // The entries a next number `desde` may meet: those of the book numbered
    // `desde` or higher (as `ValorNumero` reads them), by number and folio.
    QList<PartidaEnLibro> PartidasDesde(Sacramento sacramento, qint64 idLibro, qint64 desde) const;
    // The sacrament as a new entry records it: the person (a marriage's
    // groom, with the bride as `conyuge`), the date "yyyymmdd" and the
    // parents' full names, as written.
    struct DatosSacramento {
        QString nombre;
        QString primerApellido;
        QString segundoApellido;
        QString conyuge;
        QString fecha;
        QString padre;
        QString madre;
    };
    // The sacrament as the entry or request `idPartida` records it; nothing
    // when it is gone.
    std::optional<DatosSacramento> DatosDe(Sacramento sacramento, qint64 idPartida) const;
    // An entry other than `excepto`, in any book, that records the same
    // sacrament of the same person: the same full name (a marriage: the
    // same couple) and the same date or a parent of the same name; names
    // compared as `identidad_persona::Nombre` reads them. Nothing when none.
    struct PartidaRepetida {
        QString libro;
        db::Value folio;
        QString numero;
        QString fecha;
        bool mismaFecha = false;
    };
    std::optional<PartidaRepetida> MismoSacramento(Sacramento sacramento, const DatosSacramento& datos,
                                                   qint64 excepto) const;
    // How many books of the sacrament there are.
    qint64 Libros(Sacramento sacramento) const;

    // The import of the older program's books. The institution's book of
    // that name; a new one (carried over: not `Nuevo`, open, numbering from
    // 1) when it has none. Announces the book table when it makes one.
    qint64 LibroImportado(Sacramento sacramento, const QString& nombre, qint32 idInstitucion);
    // Raises the book's next number to `siguiente` when it is lower.
    void SubirNumeroSiguiente(Sacramento sacramento, qint64 idLibro, qint64 siguiente);
    // Writes an entry with its side rows in one write and answers its id;
    // 0 when its book already holds an entry of that folio and number. A
    // whole import writes through one `ImportacionPartidas`.
    qint64 ImportarPartida(Sacramento sacramento, const PartidaImportada& partida);
    // The table of the sacrament's entries ("Bautismo"...).
    static QString TablaPartidas(Sacramento sacramento);

    // The pick lists the record dialogs run: every book of the sacrament
    // ("Institución - Libro", closed ones marked), and the requests of the
    // sacrament not yet in a book (none for deaths: empty).
    static QString ConsultaLibros(Sacramento sacramento);
    // Each book's own name, by its id, for those pick lists.
    QHash<qint64, QString> NombresLibros(Sacramento sacramento) const;
    static QString ConsultaSolicitudes(Sacramento sacramento);
    // Every book of the sacrament for a report's choice: "Libro
    // (Institución)", by institution and name.
    static QString ConsultaLibrosInforme(Sacramento sacramento);

private:
    std::optional<bool> LeerNuevo(const QString& sql, qint32 id) const;

    db::Connection& m_con;
};
