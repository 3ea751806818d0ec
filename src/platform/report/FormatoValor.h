#pragma once

#include "platform/db/Value.h"
#include "platform/report/Plantilla.h"

#include <QHash>
#include <QString>

namespace report {

// Writes a field value as a template asks: Null as "", texts with their own
// line breaks, "yyyymmdd" as dd/mm/yyyy or as "5 de marzo de 2007" (a text
// that is not such a date is written as stored), numbers with thousands
// and `decimales` decimals (a text that is not a number as stored).
QString FormatearValor(const db::Value& valor, Formato::Tipo tipo, int decimales);

// FormatearValor's texts kept by format and value, for a print that meets
// the same dates and amounts row after row (a year's certificates: twelve
// dates, a few amounts): formatting a date through its calendar or an
// amount with its separators costs a hundred times a look-up. Texts,
// whole numbers and reals (bit for bit) are kept, at most kMaximo texts,
// then all are forgotten; other values are formatted each time.
class FormatosRecordados {
public:
    QString Formatear(const db::Value& valor, Formato::Tipo tipo, int decimales);

    static constexpr qsizetype kMaximo = 4096;

private:
    struct Clave {
        Formato::Tipo tipo;
        int decimales;
        db::Value::Kind clase;
        quint64 numero; // a whole number, or a real's bits
        QString texto;
        bool operator==(const Clave&) const = default;
    };
    friend size_t qHash(const Clave& c, size_t semilla)
    {
        return qHashMulti(semilla, int(c.tipo), c.decimales, int(c.clase), c.numero, c.texto);
    }
    QHash<Clave, QString> m_textos;
};

// A number with thousands and a fixed number of decimals: "1.234,50".
QString FormatearNumero(double numero, int decimales);

// An amount as Spanish currency: euros with two decimals ("1.234,56 €") or,
// `pesetas`, whole pesetas ("1.234 pts"); the unit after a no-break space so
// that it never starts a line of its own.
QString FormatearImporte(double importe, bool pesetas);

// A bank account or IBAN in groups of four letters or digits, as it is
// read aloud and copied: "ES63 2085 2144 4012 3456 7890"; blanks and
// dashes of the stored text are dropped first.
QString FormatearCuenta(const QString& cuenta);

// A time stored as "hhmm" ("930" too) as "09:30"; any other text as it is.
QString FormatearHora(const QString& hora);

// A time ("18:30", "1830", "9:30") with the article it takes after "a":
// "la 01:30", "las 18:30" (one o'clock alone is singular, "a la una");
// any other text as it is.
QString HoraConArticulo(const QString& hora);

// Whether a book's name brings a noun of its own other than "libro", in any
// of Spain's languages, letter case and accents aside: first ("Tomo XII",
// "Volumen 3", "Registro 1950", "Llibre de Baptismes 4", "Volum 2", "Tom
// III", "Livro 5") or, the Basque "liburua", anywhere ("Liburua 3",
// "Bataio liburua 3").
bool LibroConNombrePropio(const QString& libro);

// A book as it follows "en el": "libro 12" for a bare name, the name
// alone when it brings its own noun ("Tomo XII", "Llibre de Baptismes 4");
// "Libro 12" typed whole reads "libro 12".
QString ConLibro(const QString& libro);

// The long Spanish date of a "yyyymmdd" text, or the text as it is.
QString FechaLargaDeTexto(const QString& fechaTexto);

// The value as a number when it is one (numbers, and texts that read as a
// Spanish number); nullopt otherwise.
std::optional<double> NumeroDe(const db::Value& valor);

} // namespace report
