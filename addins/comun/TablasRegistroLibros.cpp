/*
 * Builds the record-dialog definitions for sacrament books, their entries and requests, and for
 * cargos, grupos and actividades. Each public accessor builds its definition once and caches it in
 * a function-local map or static, keyed by sacrament (and by request or not). An entry has three
 * modes: a new one numbered by its book, a request with no book yet, and an old one with its
 * number typed by hand. The write hooks ask LibroStore to number the entry, refuse a second entry
 * under the same book, folio and number, and move the book's next number. The question hooks ask
 * before a sacrament already recorded for the same person is saved again.
 */
#include "comun/TablasRegistroLibros.h"

#include "comun/TablasRegistroPersonas.h"
#include "platform/db/Connection.h"
#include "platform/vb/Fechas.h"
#include "platform/vb/Texto.h"
#include "recorddialogs/DialogoRegistroDatos.h"
#include "recorddialogs/DialogoRegistroError.h"
#include "stores/LibroStore.h"
#include "stores/NombrePersona.h"
#include "stores/RegistroStore.h"

#include <QDate>
#include <map>

namespace addins {

using namespace widgets;

namespace {

// Every label, table and column here goes through this helper, so accented literals such as
// «Institución» are read as UTF-8 into the QString.
QString L(const char* texto)
{
    return QString::fromUtf8(texto);
}

// Per-sacrament table and key names, plus the phrase the titles and questions put after a noun.
struct NombresSacramento {
    const char* libro;      // "Libro_Bautismo"
    const char* claveLibro; // "IDLibroBautismo"
    const char* partida;    // "Bautismo"
    const char* clave;      // "IDBautismo"
    const char* de;         // "de bautismo"
};

// The row is chosen by int(s), so the rows must stay in the order of Sacramento's values. A new
// sacrament needs its row at the same position.
const NombresSacramento& Nombres(Sacramento s)
{
    static const NombresSacramento nombres[] = {
        {"Libro_Bautismo", "IDLibroBautismo", "Bautismo", "IDBautismo", "de bautismo"},
        {"Libro_Confirmacion", "IDLibroConfirmacion", "Confirmacion", "IDConfirmacion",
         "de confirmación"},
        {"Libro_Matrimonio", "IDLibroMatrimonio", "Matrimonio", "IDMatrimonio", "de matrimonio"},
        {"Libro_Defuncion", "IDLibroDefuncion", "Defuncion", "IDDifunto", "de defunción"},
    };
    return nombres[int(s)];
}

// A new entry proposes the parish's only book of the sacrament, or else the
// book chosen last: the entries of a year go into one book. An entry that
// enters its book now (`abierto`) fits only an open book: the only open one
// is proposed, the closed ones beside it notwithstanding.
ReferenciaCampo Libros(Sacramento s, bool abierto)
{
    // The reference lists the sacrament's book table through its key column, filled by the store's
    // query of that sacrament's books.
    ReferenciaCampo libros{L(Nombres(s).libro), L(Nombres(s).claveLibro), LibroStore::ConsultaLibros(s)};
    libros.recordada = true;
    // Only a mode that enters its book now gets the single-open-book proposal; old entries are
    // left free to pick a closed book.
    if (abierto)
        libros.unicaQueSirve = [s](db::Connection& con) { return LibroStore(con).UnicoAbierto(s); };
    // A row reads "Parish - Book": the book's name typed alone is the book,
    // whatever " - " it holds ("1958 - 1960").
    libros.nombres = [s](db::Connection& con) { return LibroStore(con).NombresLibros(s); };
    return libros;
}

// Nueva is numbered by its book on write. Solicitud has an institution and no book. Antigua
// carries a number typed by hand.
enum class ModoPartida { Nueva, Solicitud, Antigua };

// Inside the write of an entry that enters its book now: the book must still
// take entries, and the entry takes its next number.
void NumerarEnLibro(db::Connection& con, DialogoRegistroDatos& datos, Sacramento s)
{
    using Negativa = LibroStore::NumeroPartida::Negativa;
    // The book id comes from the dialog's CodLibro; the store answers with the next number or with
    // the reason it refuses.
    const LibroStore::NumeroPartida n = LibroStore(con).NumerarPartida(s, datos.Valor(L("CodLibro")).toInt64());
    // Both refusals name CodLibro, so the dialog returns the user to the book's choice rather than
    // to the number.
    if (n.negativa == Negativa::SinLibro)
        throw DialogoRegistroError(L("¡Lo elegido en «Libro» ya no existe: otro puesto lo ha eliminado! Elija otro."),
                                   L("CodLibro"));
    if (n.negativa == Negativa::Cerrado)
        throw DialogoRegistroError(QStringLiteral("¡El libro «%1» está cerrado y no admite partidas nuevas!").arg(n.libro),
                                   L("CodLibro"));
    // Numero is a text column (10 characters), so the assigned number is written as its decimal
    // text.
    datos.EstablecerValor(L("Numero"), QString::number(n.numero));
}

// Inside the write: an entry is known by its book, folio and number, which
// its certificates cite, so a second entry under the same three is refused,
// naming the one that has them. Entries stored so and left so are not
// looked at again; a number the book repeats is told apart as the book
// tells it ("34 bis").
void ComprobarNumeroLibre(db::Connection& con, const DialogoRegistroDatos& datos, Sacramento s)
{
    // The number is trimmed first, so a number of spaces counts as no number and is not checked.
    const QString numero = vb::Trim(datos.Valor(L("Numero")).toString());
    const qint64 libro = datos.Valor(L("CodLibro")).toInt64();
    // No check is made without a number or a book (an id of 0 or less, as in a request). It is
    // also skipped when none of book, folio or number changed.
    if (numero.isEmpty() || libro <= 0
        || !(datos.Cambiado(L("CodLibro")) || datos.Cambiado(L("Folio")) || datos.Cambiado(L("Numero"))))
        return;
    LibroStore libros(con);
    const db::Value folio = datos.Valor(L("Folio"));
    // The entry's own id is passed so that, when it is edited, it does not meet itself.
    const std::optional<QString> otra = libros.OtraPartidaConNumero(s, libro, folio, numero, datos.Id());
    if (!otra)
        return;
    // The book's name comes from its state. A book the store no longer finds leaves the name empty
    // rather than stopping the message.
    const std::optional<LibroStore::EstadoLibro> estado = libros.Estado(s, libro);
    // A null folio reads «sin número». An empty answer from the store reads «otra partida»;
    // otherwise the text names whose entry holds the three, as «la partida de …».
    QString texto = QStringLiteral("¡El libro «%1», folio %2, número %3 ya es %4!")
                        .arg(estado ? estado->nombre : QString(), folio.isNull() ? L("sin número") : folio.toString(),
                             numero, otra->isEmpty() ? L("otra partida") : L("la partida de %1").arg(*otra));
    const int campoNumero = datos.Definicion().IndiceCampo(L("Numero"));
    // The number counts as typed only when the definition shows Numero and leaves it editable.
    // That is so in the old-entry mode; new entries and requests passed to a book have it
    // read-only.
    const bool numeroEscrito = campoNumero >= 0 && !datos.Definicion().campos[campoNumero].soloLectura;
    // A number the book hands out is above every number it holds: only a
    // number typed, or a folio changed, meets another entry.
    if (numeroEscrito)
        texto += L(" Compruebe el folio y el número; si el libro repite ese número, escríbalo como el libro lo "
                   "distingue, por ejemplo «%1 bis».")
                     .arg(numero);
    else
        texto += L(" Compruebe el folio.");
    // The error points to the field the user can change: the number when it was typed, else the
    // folio.
    throw DialogoRegistroError(texto, numeroEscrito ? L("Numero") : L("Folio"));
}

// A number typed in a book (an old entry, a correction) moves the book's
// next number as the entries then lead it: past a number typed at the end,
// back again when the number is taken back.
void SeguirNumeroDelLibro(db::Connection& con, const DialogoRegistroDatos& datos, Sacramento s)
{
    // Without a book (0 or below) nothing moves.
    const qint64 libro = datos.Valor(L("CodLibro")).toInt64();
    const db::Value numero = datos.Valor(L("Numero"));
    // A new entry has no id yet, so 0 stands for it. A null number is passed as an empty string.
    if (libro > 0)
        LibroStore(con).SeguirNumero(s, libro, datos.EsNuevo() ? 0 : datos.Id(),
                                     numero.isNull() ? QString() : numero.toString());
}

// Where a sacrament's dialog keeps its person, date and parents: the
// section of the person's name (a marriage's groom; the bride's next), of the
// date, and of the parents' rows (-1: the parents are texts of the entry).
struct LugaresSacramento {
    int persona;
    int conyuge;
    int fecha;
    const char* columnaFecha;
    int padre;
    int madre;
};

// These section numbers must follow the order in which Bautismo, Confirmacion, Matrimonio and
// Defuncion below append their sections after the main one (section 0). For example, a marriage's
// groom is section 1, the bride section 3 and the celebration with its date section 5.
LugaresSacramento Lugares(Sacramento s)
{
    switch (s) {
    case Sacramento::Bautismo: return {1, -1, 0, "FechaBautismo", 2, 3};
    case Sacramento::Confirmacion: return {0, -1, 1, "FechaConfirmacion", -1, -1};
    case Sacramento::Matrimonio: return {1, 3, 5, "FechaMatrimonio", -1, -1};
    // Defuncion, and any other value, falls through to the last return.
    case Sacramento::Defuncion: break;
    }
    return {0, -1, 1, "FechaDefuncion", -1, -1};
}

// A null value and a blank one both give an empty string; other values come back trimmed.
QString TextoDe(const DialogoRegistroDatos& datos, const char* columna, int seccion)
{
    const db::Value v = datos.Valor(L(columna), seccion);
    return v.isNull() ? QString() : vb::Trim(v.toString());
}

// Joins the name and both surnames of one section in the order nombre_persona::Natural writes a
// person's name.
QString NombreEn(const DialogoRegistroDatos& datos, int seccion)
{
    return nombre_persona::Natural({TextoDe(datos, "Nombre", seccion), TextoDe(datos, "PrimerApellido", seccion),
                                    TextoDe(datos, "SegundoApellido", seccion)});
}

// The question about an entry of the same sacrament of the same person
// (same name and the same date or a parent) that some entry other than
// `excepto` already records: most often the same entry typed twice, which
// would then be cited under two numbers. None when there is no such entry.
QList<PreguntaRegistro> PreguntaRepetida(db::Connection& con, const LibroStore::DatosSacramento& sacramento,
                                         Sacramento s, qint64 excepto, const QString& siNo, const QString& columna,
                                         int seccion)
{
    // With neither a name nor a first surname there is nothing to match, so no question is asked.
    if (sacramento.nombre.isEmpty() && sacramento.primerApellido.isEmpty())
        return {};
    // The store looks for another entry of the same sacrament for this person, leaving out
    // `excepto`.
    const std::optional<LibroStore::PartidaRepetida> otra = LibroStore(con).MismoSacramento(s, sacramento, excepto);
    if (!otra)
        return {};
    QString persona =
        nombre_persona::Natural({sacramento.nombre, sacramento.primerApellido, sacramento.segundoApellido});
    // A marriage names both spouses, as «… y …».
    if (!sacramento.conyuge.isEmpty())
        persona += L(" y ") + sacramento.conyuge;
    QString donde = L("el libro «%1», folio %2, número %3")
                        .arg(otra->libro, otra->folio.isNull() ? L("sin número") : otra->folio.toString(), otra->numero);
    // The stored date text is turned into the form vb::FechaTextoAFecha gives before it joins the
    // place.
    if (!otra->fecha.isEmpty())
        donde += L(", del ") + vb::FechaTextoAFecha(otra->fecha);
    // The text says what matched: the same date, or else the same parents. The column and section
    // go with the question so that «No» returns the focus there.
    return {PreguntaRegistro{
        L("¿Desea guardar otra partida %1 de %2? Ya la tiene %3%4.\r\n\r\n"
          "Si es la misma partida, no la guarde dos veces: se citaría con dos números.\r\n\r\n%5")
            .arg(L(Nombres(s).de), persona, donde, otra->mismaFecha ? QString() : L(", con los mismos padres"), siNo),
        columna, seccion}};
}

// A new entry of a sacrament some entry already records for the same
// person. Asked, naming the entry; "No" goes back to the person's name.
QList<PreguntaRegistro> PreguntaSacramentoRepetido(db::Connection& con, const DialogoRegistroDatos& datos, Sacramento s)
{
    // Only a new entry is asked; an entry already saved was asked when it was made.
    if (!datos.EsNuevo())
        return {};
    const LugaresSacramento l = Lugares(s);
    // The person's name comes from its section and the spouse's from its own. Parents come from
    // their sections where they are rows; otherwise from the entry's NombrePadre and NombreMadre
    // texts in section 0.
    LibroStore::DatosSacramento sacramento{TextoDe(datos, "Nombre", l.persona),
                                           TextoDe(datos, "PrimerApellido", l.persona),
                                           TextoDe(datos, "SegundoApellido", l.persona),
                                           l.conyuge >= 0 ? NombreEn(datos, l.conyuge) : QString(),
                                           TextoDe(datos, l.columnaFecha, l.fecha),
                                           l.padre >= 0 ? NombreEn(datos, l.padre) : TextoDe(datos, "NombrePadre", 0),
                                           l.madre >= 0 ? NombreEn(datos, l.madre) : TextoDe(datos, "NombreMadre", 0)};
    // «No» returns to the person's first name in the person's section.
    return PreguntaRepetida(con, sacramento, s, datos.Id(), L("«No» vuelve a la partida para corregirla."),
                            L("Nombre"), l.persona);
}

// A request passed into a book becomes an entry: asked about as a new entry
// is, from what the request records. "No" goes back to the book's choice,
// from where "Cancelar" leaves the request as it is.
QList<PreguntaRegistro> PreguntaSolicitudRepetida(db::Connection& con, const DialogoRegistroDatos& datos, Sacramento s)
{
    // The request's stored data are read by its id, since this dialog shows only the book, folio
    // and number. A request the store no longer finds is not asked about.
    const std::optional<LibroStore::DatosSacramento> sacramento = LibroStore(con).DatosDe(s, datos.Id());
    if (!sacramento)
        return {};
    // «No» returns to the book's choice in section 0.
    return PreguntaRepetida(con, *sacramento, s, datos.Id(),
                            L("«No» vuelve a elegir el libro y el folio; «Cancelar» allí deja la solicitud sin pasar "
                              "al libro."),
                            L("CodLibro"), 0);
}

// The fields that head each entry dialog. A request records only the institution it came from.
QList<CampoRegistro> CamposCabecera(Sacramento s, ModoPartida modo)
{
    if (modo == ModoPartida::Solicitud)
        return {CampoReferencia(L("Institución"), L("InstitucionSolicitud"), TablasRegistroPersonas::Instituciones())
                    .Obligatorio()};
    // Built once and shaped per mode below: typed and required in an old entry, read-only where
    // the book assigns it on write.
    const CampoRegistro numero = CampoTexto(L("Número"), L("Numero"), 10);
    return {
        CampoReferencia(L("Libro"), L("CodLibro"), Libros(s, modo != ModoPartida::Antigua)).Obligatorio().SoloAlCrear(),
        CampoEntero(L("Folio"), L("Folio"), 1, 99999).Obligatorio().SalvoSiFaltaba(),
        modo == ModoPartida::Antigua ? numero.Obligatorio().SalvoSiFaltaba() : numero.SoloLectura(),
    };
}

// Appended after the sacrament's fields in every entry and request dialog.
QList<CampoRegistro> CamposNotas()
{
    return {
        CampoMemo(L("Notas marginales"), L("NotasMarginales")),
        CampoTexto(L("Observaciones"), L("Observaciones"), 255),
    };
}

// Each name part is 40 characters. The subject's name and first surname are required; parents'
// names are optional.
QList<CampoRegistro> CamposNombre(int seccion, bool obligatorio)
{
    CampoRegistro nombre = CampoTexto(L("Nombre"), L("Nombre"), 40).EnSeccion(seccion);
    CampoRegistro primero = CampoTexto(L("Primer apellido"), L("PrimerApellido"), 40).EnSeccion(seccion);
    if (obligatorio) {
        nombre = nombre.Obligatorio().SalvoSiFaltaba();
        primero = primero.Obligatorio().SalvoSiFaltaba();
    }
    return {nombre, primero, CampoTexto(L("Segundo apellido"), L("SegundoApellido"), 40).EnSeccion(seccion)};
}

// A date the entry must have, which has come; a request may not know it
// yet, and is made before the sacrament. An old entry brought without one
// keeps being edited without one: a made-up date would print on its
// certificates.
CampoRegistro Fecha(const char* etiqueta, const char* columna, bool solicitud, int seccion = 0)
{
    // A request may leave the date empty. An entry requires it and keeps it in the past, unless
    // the stored record lacked it already.
    CampoRegistro c = CampoFecha(L(etiqueta), L(columna)).EnSeccion(seccion);
    return solicitud ? c : c.Obligatorio().SalvoSiFaltaba().Pasada();
}

// Baptism sections 1 to 4 follow the main one: the baptized, the father's and the mother's
// referred rows, and the marriage note. The parents' sections are marked shared.
void Bautismo(DefinicionRegistro& d, bool solicitud)
{
    d.secciones << SeccionUnoAUno(L("Bautismo_Hijo"), L("CodBautismo"), 0, L("Bautizado"), L("los datos del bautizado"))
                       .AnchoCompleto()
                << SeccionReferida(L("Bautismo_Padres"), L("IDPadres"), 0, L("CodPadres"), L("Padre"),
                                   L("los datos del padre"))
                       .Compartida()
                << SeccionReferida(L("Bautismo_Madres"), L("IDMadres"), 0, L("CodMadres"), L("Madre"),
                                   L("los datos de la madre"))
                       .Compartida()
                << SeccionUnoAUno(L("Bautismo_Matrimonio"), L("IDMatrimonio"), 0, L("Matrimonio del bautizado"),
                                  L("la nota de matrimonio"));
    // The grandparents use the same columns Abuelo and Abuela in sections 2 and 3. The section
    // tells paternal from maternal, and Parroquia here belongs to the marriage note (section 4).
    d.campos << Fecha("Fecha de bautismo", "FechaBautismo", solicitud) << CamposNombre(1, true) << CamposNombre(2, false)
             << CampoTexto(L("Abuelo paterno"), L("Abuelo"), 120).EnSeccion(2)
             << CampoTexto(L("Abuela paterna"), L("Abuela"), 120).EnSeccion(2) << CamposNombre(3, false)
             << CampoTexto(L("Abuelo materno"), L("Abuelo"), 120).EnSeccion(3)
             << CampoTexto(L("Abuela materna"), L("Abuela"), 120).EnSeccion(3)
             << CampoTexto(L("Padrino"), L("Padrino"), 120) << CampoTexto(L("Madrina"), L("Madrina"), 120)
             << CampoTexto(L("Ministro"), L("Ministro"), 120)
             << CampoTexto(L("Parroquia"), L("Parroquia"), 50).EnSeccion(4);
}

// In a confirmation, the parents are plain texts of the main section. Section 2 holds the baptism
// the entry cites, through the same fields CamposBautismo gives other records.
void Confirmacion(DefinicionRegistro& d, bool solicitud)
{
    d.secciones << SeccionUnoAUno(L("Confirmacion_Datos"), L("CodConfirmacion"), 0, L("Confirmación"),
                                  L("los datos de la confirmación"))
                << SeccionUnoAUno(L("Confirmacion_Bautismo"), L("CodConfirmacion"), 0, L("Partida de bautismo"),
                                  L("los datos del bautismo"));
    d.campos << CamposNombre(0, true) << CampoTexto(L("Padre"), L("NombrePadre"), 120)
             << CampoTexto(L("Madre"), L("NombreMadre"), 120)
             << Fecha("Fecha de confirmación", "FechaConfirmacion", solicitud, 1)
             << CampoTexto(L("Ministro"), L("Ministro"), 120).EnSeccion(1)
             << CampoTexto(L("Padrino"), L("Padrino"), 120).EnSeccion(1)
             << TablasRegistroLibros::CamposBautismo(2);
}

// The civil-register fields of one spouse, each in the given section.
QList<CampoRegistro> CamposRegistroCivil(int seccion)
{
    return {
        CampoTexto(L("Padre"), L("NombrePadre"), 120).EnSeccion(seccion),
        CampoTexto(L("Madre"), L("NombreMadre"), 120).EnSeccion(seccion),
        CampoTexto(L("Estado civil"), L("EstadoCivil"), 100).EnSeccion(seccion),
        CampoTexto(L("Página"), L("Pagina"), 10).EnSeccion(seccion),
    };
}

// Sections 1 to 8, in order: groom, groom's civil register, bride, bride's civil register,
// celebration, witnesses, groom's baptism and bride's baptism. Lugares and the field sections
// below rely on this order.
void Matrimonio(DefinicionRegistro& d, bool solicitud)
{
    d.secciones << SeccionReferida(L("Matrimonio_Novios"), L("IDNovios"), 0, L("CodNovios"), L("Novio"),
                                   L("los datos del novio"))
                << SeccionUnoAUno(L("Matrimonio_Novios_RegCivil"), L("CodNovios"), 1, L("Novio: registro civil"),
                                  L("el registro civil del novio"))
                << SeccionReferida(L("Matrimonio_Novias"), L("IDNovias"), 0, L("CodNovias"), L("Novia"),
                                   L("los datos de la novia"))
                << SeccionUnoAUno(L("Matrimonio_Novias_RegCivil"), L("CodNovias"), 3, L("Novia: registro civil"),
                                  L("el registro civil de la novia"))
                << SeccionUnoAUno(L("Matrimonio_Compromiso"), L("CodMatrimonio"), 0, L("Celebración"),
                                  L("los datos de la celebración"))
                << SeccionUnoAUno(L("Matrimonio_Expediente"), L("CodMatrimonio"), 0, L("Testigos"), L("los testigos"))
                << SeccionUnoAUno(L("Matrimonio_Novios_Bautismo"), L("CodNovios"), 1, L("Novio: bautismo"),
                                  L("el bautismo del novio"))
                << SeccionUnoAUno(L("Matrimonio_Novias_Bautismo"), L("CodNovias"), 3, L("Novia: bautismo"),
                                  L("el bautismo de la novia"));
    d.campos << CamposNombre(1, true) << CampoTexto(L("Nacionalidad"), L("Nacionalidad"), 30).EnSeccion(1)
             << CamposNombre(3, true) << CampoTexto(L("Nacionalidad"), L("Nacionalidad"), 30).EnSeccion(3)
             << CamposRegistroCivil(2) << CamposRegistroCivil(4)
             << TablasRegistroLibros::CamposBautismo(7) << TablasRegistroLibros::CamposBautismo(8)
             << Fecha("Fecha", "FechaMatrimonio", solicitud, 5)
             << CampoHora(L("Hora"), L("HoraMatrimonio")).EnSeccion(5)
             << CampoTexto(L("Padrino"), L("Padrino"), 120).EnSeccion(5)
             << CampoTexto(L("Madrina"), L("Madrina"), 120).EnSeccion(5)
             << CampoTexto(L("Celebrante"), L("Celebrante"), 120).EnSeccion(5);
    // Two witnesses, each in section 6, with columns ending in their number: NombreTestigo1 and
    // NombreTestigo2, and so on.
    for (const char* n : {"1", "2"}) {
        const QString testigo = L("Testigo %1: ").arg(L(n));
        d.campos << CampoTexto(testigo + L("nombre"), L("NombreTestigo") + L(n), 40).EnSeccion(6)
                 << CampoTexto(testigo + L("primer apellido"), L("PrimerApellidoTestigo") + L(n), 40).EnSeccion(6)
                 << CampoTexto(testigo + L("segundo apellido"), L("SegundoApellidoTestigo") + L(n), 40).EnSeccion(6);
    }
}

// The death date is always built as an entry's date (required and past), whatever the mode.
void Defuncion(DefinicionRegistro& d)
{
    d.secciones << SeccionUnoAUno(L("Defuncion_Datos"), L("CodDifunto"), 0, L("Defunción"), L("los datos de la defunción"));
    d.campos << CamposNombre(0, true) << Fecha("Fecha de defunción", "FechaDefuncion", false, 1)
             << CampoTexto(L("Cónyuge"), L("Consorte"), 120) << CampoTexto(L("Hijos"), L("NombresHijos"), 240)
             << CampoTexto(L("Padre"), L("NombrePadre"), 120) << CampoTexto(L("Madre"), L("NombreMadre"), 120)
             << CampoTexto(L("Párroco"), L("Parroco"), 60);
}

// Assembles one sacrament's entry dialog for a mode: the main section and header fields, the
// sacrament's own sections and fields, then the notes and the hooks.
std::shared_ptr<const DefinicionRegistro> ConstruirPartida(Sacramento s, ModoPartida modo)
{
    const bool solicitud = modo == ModoPartida::Solicitud;
    const NombresSacramento& n = Nombres(s);
    auto d = std::make_shared<DefinicionRegistro>();
    const QString que = solicitud ? L("solicitud") : L("partida");
    // For baptism the titles give «Partida antigua de bautismo», «Nueva partida de bautismo» or
    // «Nueva solicitud de bautismo».
    d->tituloNuevo = modo == ModoPartida::Antigua ? QStringLiteral("Partida antigua %1").arg(L(n.de))
                                                  : QStringLiteral("Nueva %1 %2").arg(que, L(n.de));
    d->titulo = QStringLiteral("%1 %2").arg(solicitud ? L("Solicitud") : L("Partida"), L(n.de));
    d->nombre = QStringLiteral("la %1").arg(que);
    // The main section comes first, so section 0 is the sacrament's own table that the other
    // sections hang from.
    d->secciones = {SeccionPrincipal(L(n.partida), L(n.clave))};
    d->campos = CamposCabecera(s, modo);
    switch (s) {
    case Sacramento::Bautismo: Bautismo(*d, solicitud); break;
    case Sacramento::Confirmacion: Confirmacion(*d, solicitud); break;
    case Sacramento::Matrimonio: Matrimonio(*d, solicitud); break;
    case Sacramento::Defuncion: Defuncion(*d); break;
    }
    d->campos << CamposNotas();
    // Every new record starts not annulled. A request starts with CodLibro 0, meaning no book.
    d->ganchos.alCrear = [solicitud](DialogoRegistroDatos& datos) {
        datos.EstablecerValor(L("Anulada"), qint64(0));
        if (solicitud)
            datos.EstablecerValor(L("CodLibro"), qint64(0));
    };
    if (modo == ModoPartida::Nueva) {
        // Only a new record is numbered; an edited one keeps its number. Numbering comes before
        // the check, so the check sees the number the book just gave.
        d->ganchos.antesDeEscribir = [s](db::Connection& con, DialogoRegistroDatos& datos) {
            if (datos.EsNuevo())
                NumerarEnLibro(con, datos, s);
            ComprobarNumeroLibre(con, datos, s);
        };
    } else if (modo == ModoPartida::Antigua) {
        // The check comes first. A refused number throws before the book's next number is moved.
        d->ganchos.antesDeEscribir = [s](db::Connection& con, DialogoRegistroDatos& datos) {
            ComprobarNumeroLibre(con, datos, s);
            SeguirNumeroDelLibro(con, datos, s);
        };
    }
    // Requests get no repetition question here; they are asked when they are passed into a book.
    if (!solicitud) {
        d->ganchos.preguntas = [s](db::Connection& con, const DialogoRegistroDatos& datos) {
            return PreguntaSacramentoRepetido(con, datos, s);
        };
    }
    return d;
}

// Edits an existing request in the sacrament's own table, showing only what entering a book needs.
std::shared_ptr<const DefinicionRegistro> ConstruirSolicitudALibro(Sacramento s)
{
    const NombresSacramento& n = Nombres(s);
    auto d = std::make_shared<DefinicionRegistro>();
    d->tituloNuevo = d->titulo = L("Pasar la solicitud al libro");
    d->nombre = L("la solicitud");
    d->secciones = {SeccionPrincipal(L(n.partida), L(n.clave))};
    // The request has no book yet: the only book, or the one chosen last,
    // is proposed as for a new entry.
    ReferenciaCampo libros = Libros(s, true);
    // The remembered book is proposed even though this dialog edits a stored record, not a new
    // one.
    libros.recordadaAlEditar = true;
    d->campos = {
        CampoReferencia(L("Libro"), L("CodLibro"), libros).Obligatorio(),
        CampoEntero(L("Folio"), L("Folio"), 1, 99999).Obligatorio(),
        CampoTexto(L("Número"), L("Numero"), 10).SoloLectura(),
    };
    // The request was read with no book (`CodLibro` 0): a book set by
    // another workstation meanwhile is caught by the check of that column.
    d->ganchos.antesDeEscribir = [s](db::Connection& con, DialogoRegistroDatos& datos) {
        // Always numbered, since this dialog only edits requests already saved. The check then
        // runs on the number just assigned.
        NumerarEnLibro(con, datos, s);
        ComprobarNumeroLibre(con, datos, s);
    };
    d->ganchos.preguntas = [s](db::Connection& con, const DialogoRegistroDatos& datos) {
        return PreguntaSolicitudRepetida(con, datos, s);
    };
    return d;
}

// The question about a next number the book's entries already hold; none
// for a new book, or a number above them all.
QList<PreguntaRegistro> PreguntaNumeroSiguiente(db::Connection& con, const DialogoRegistroDatos& datos, Sacramento s)
{
    // Only an existing book whose next number was changed is asked about.
    if (datos.EsNuevo() || !datos.Cambiado(L("NumeroSiguiente")))
        return {};
    const qint64 siguiente = datos.Valor(L("NumeroSiguiente")).toInt64();
    // The store returns the book's entries numbered at or above the new next number, excluding
    // none.
    const QList<LibroStore::PartidaEnLibro> partidas = LibroStore(con).PartidasDesde(s, datos.Id(), siguiente);
    if (partidas.isEmpty())
        return {};
    const auto partida = [](const LibroStore::PartidaEnLibro& p) {
        QString texto = L("la del folio %1, número %2")
                            .arg(p.folio.isNull() ? L("sin número") : p.folio.toString(), p.numero.trimmed());
        return p.persona.isEmpty() ? texto : texto + L(" (") + p.persona + L(")");
    };
    const QString libro = datos.Valor(L("Nombre")).toString();
    // One entry is named alone. Several are counted and named from the first to the last the store
    // returned, such as «3 partidas con el número 5 o mayor: desde … hasta …».
    QString tiene = partidas.size() == 1
        ? L("una partida con el número %1 o mayor: %2").arg(siguiente).arg(partida(partidas.first()))
        : L("%1 partidas con el número %2 o mayor: desde %3 hasta %4")
              .arg(partidas.size())
              .arg(siguiente)
              .arg(partida(partidas.first()), partida(partidas.last()));
    // «No» returns to the NumeroSiguiente field in section 0.
    return {PreguntaRegistro{
        L("El libro «%1» ya tiene %2.\r\n\r\nLas partidas nuevas volverán a tomar esos números, como en un libro que "
          "numera cada año desde el 1; no se guardará ninguna que repita el número de otra en el mismo folio.\r\n\r\n"
          "¿Desea que la próxima partida tome el número %3? «No» vuelve al «Número siguiente».")
            .arg(libro, tiene)
            .arg(siguiente),
        L("NumeroSiguiente"), 0}};
}

// The dialog of a sacrament's book. The next number ranges from 1 to the store's maximum.
std::shared_ptr<const DefinicionRegistro> ConstruirLibro(Sacramento s)
{
    const NombresSacramento& n = Nombres(s);
    auto d = std::make_shared<DefinicionRegistro>();
    d->tituloNuevo = QStringLiteral("Nuevo libro %1").arg(L(n.de));
    d->titulo = QStringLiteral("Libro %1").arg(L(n.de));
    d->nombre = L("el libro");
    d->secciones = {SeccionPrincipal(L(n.libro), L(n.claveLibro))};
    d->campos = {
        CampoReferencia(L("Institución"), L("CodInstitucion"), TablasRegistroPersonas::Instituciones()).Obligatorio(),
        CampoTexto(L("Nombre"), L("Nombre"), 50).Obligatorio(),
        CampoSiNo(L("Libro nuevo"), L("Nuevo")),
        CampoSiNo(L("Cerrado"), L("Cerrado")),
        CampoFecha(L("Fecha de apertura"), L("FechaCreacion")),
        CampoEntero(L("Número siguiente"), L("NumeroSiguiente"), 1, LibroStore::kNumeroSiguienteMaximo).Obligatorio(),
    };
    // A next number below the numbers the book holds begins its numbering
    // again (a book numbered from 1 each year): asked, naming the entries
    // the new numbers may meet.
    d->ganchos.preguntas = [s](db::Connection& con, const DialogoRegistroDatos& datos) {
        return PreguntaNumeroSiguiente(con, datos, s);
    };
    // A new book starts marked new (-1), opened today as date text, and numbering from 1.
    d->ganchos.alCrear = [](DialogoRegistroDatos& datos) {
        datos.EstablecerValor(L("Nuevo"), qint64(-1));
        datos.EstablecerValor(L("FechaCreacion"), vb::DateAFechaTexto(QDate::currentDate()));
        datos.EstablecerValor(L("NumeroSiguiente"), qint64(1));
    };
    // A book that holds entries is not deleted; its entries must go first.
    d->ganchos.antesDeEliminar = [s](db::Connection& con, DialogoRegistroDatos& datos) {
        if (LibroStore(con).TienePartidas(s, datos.Id()))
            throw DialogoRegistroError(L("¡El libro tiene partidas y no se puede eliminar! Elimine antes sus partidas."));
    };
    return d;
}

// A cargo cited by any Padron_Actividad row cannot be deleted.
std::shared_ptr<const DefinicionRegistro> ConstruirCargo()
{
    auto d = std::make_shared<DefinicionRegistro>();
    d->tituloNuevo = L("Nuevo cargo");
    d->titulo = L("Cargo");
    d->nombre = L("el cargo");
    d->secciones = {SeccionPrincipal(L("Cargo"), L("IDCargo"))};
    d->campos = {CampoTexto(L("Nombre"), L("Nombre"), 50).Obligatorio()};
    d->ganchos.antesDeEliminar = [](db::Connection& con, DialogoRegistroDatos& datos) {
        if (RegistroStore(con).Contar(L("Padron_Actividad"), L("CodCargo"), datos.Id()) > 0)
            throw DialogoRegistroError(L("¡El cargo no se puede eliminar: lo tienen colaboradores en sus grupos!"));
    };
    return d;
}

// A group with any Padron_Actividad row cannot be deleted; the refusal names the group.
std::shared_ptr<const DefinicionRegistro> ConstruirGrupo()
{
    auto d = std::make_shared<DefinicionRegistro>();
    d->tituloNuevo = L("Nuevo grupo");
    d->titulo = L("Grupo");
    d->nombre = L("el grupo");
    d->secciones = {SeccionPrincipal(L("Grupo"), L("IDGrupo"))};
    d->campos = {CampoTexto(L("Nombre"), L("Nombre"), 50).Obligatorio()};
    d->ganchos.antesDeEliminar = [](db::Connection& con, DialogoRegistroDatos& datos) {
        if (RegistroStore(con).Contar(L("Padron_Actividad"), L("CodGrupo"), datos.Id()) > 0)
            throw DialogoRegistroError(QStringLiteral("¡El grupo «%1» no se puede eliminar: tiene colaboradores!")
                                           .arg(datos.Valor(L("Nombre")).toString()));
    };
    return d;
}

// Groups are edited as detail rows of the activity, joined by CodActividad and listed by Nombre.
std::shared_ptr<const DefinicionRegistro> ConstruirActividad()
{
    auto d = std::make_shared<DefinicionRegistro>();
    d->tituloNuevo = L("Nueva actividad");
    d->titulo = L("Actividad");
    d->nombre = L("la actividad");
    d->secciones = {SeccionPrincipal(L("Actividad"), L("IDActividad"))};
    d->campos = {
        CampoTexto(L("Nombre"), L("Nombre"), 50).Obligatorio(),
        CampoReferencia(L("Institución"), L("CodInstitucion"), TablasRegistroPersonas::Instituciones()).Obligatorio(),
    };
    d->detalles = {Detalle(L("Grupos"), TablasRegistroLibros::Grupo(), L("CodActividad"), {L("Nombre")})};
    return d;
}

// The first call for a key inserts an empty pointer, then fills it by calling construir; later
// calls return the same shared definition.
template <class Construir>
std::shared_ptr<const DefinicionRegistro> Una(std::map<int, std::shared_ptr<const DefinicionRegistro>>& hechas, int clave,
                                              Construir construir)
{
    auto& definicion = hechas[clave];
    if (!definicion)
        definicion = construir();
    return definicion;
}

} // namespace

std::shared_ptr<const DefinicionRegistro> TablasRegistroLibros::Libro(Sacramento sacramento)
{
    static std::map<int, std::shared_ptr<const DefinicionRegistro>> hechas;
    return Una(hechas, int(sacramento), [sacramento] { return ConstruirLibro(sacramento); });
}

std::shared_ptr<const DefinicionRegistro> TablasRegistroLibros::Partida(Sacramento sacramento, bool solicitud)
{
    static std::map<int, std::shared_ptr<const DefinicionRegistro>> hechas;
    const ModoPartida modo = solicitud ? ModoPartida::Solicitud : ModoPartida::Nueva;
    // Each sacrament has two slots, twice its value plus one for requests: a value of 2 gives key
    // 4 for entries and 5 for requests.
    return Una(hechas, int(sacramento) * 2 + (solicitud ? 1 : 0),
               [sacramento, modo] { return ConstruirPartida(sacramento, modo); });
}

std::shared_ptr<const DefinicionRegistro> TablasRegistroLibros::PartidaAntigua(Sacramento sacramento)
{
    static std::map<int, std::shared_ptr<const DefinicionRegistro>> hechas;
    return Una(hechas, int(sacramento), [sacramento] { return ConstruirPartida(sacramento, ModoPartida::Antigua); });
}

std::shared_ptr<const DefinicionRegistro> TablasRegistroLibros::PartidaGuardada(Sacramento sacramento)
{
    // An entry in its book, however it came there, is edited as an old one
    // is typed: its number is written by hand, checked against the other
    // entries of its folio.
    return PartidaAntigua(sacramento);
}

std::shared_ptr<const DefinicionRegistro> TablasRegistroLibros::SolicitudALibro(Sacramento sacramento)
{
    static std::map<int, std::shared_ptr<const DefinicionRegistro>> hechas;
    return Una(hechas, int(sacramento), [sacramento] { return ConstruirSolicitudALibro(sacramento); });
}

QString TablasRegistroLibros::ConsultaSolicitudes(Sacramento sacramento)
{
    return LibroStore::ConsultaSolicitudes(sacramento);
}

// The baptism an entry cites, kept as texts in the given section. The folio here is free text of
// 10 characters, not the integer folio of a book.
QList<CampoRegistro> TablasRegistroLibros::CamposBautismo(int seccion)
{
    return {
        CampoTexto(L("Parroquia"), L("Parroquia"), 50).EnSeccion(seccion),
        CampoTexto(L("Libro"), L("Libro"), 50).EnSeccion(seccion),
        CampoTexto(L("Folio"), L("Folio"), 10).EnSeccion(seccion),
        CampoTexto(L("Número"), L("Numero"), 10).EnSeccion(seccion),
        CampoFecha(L("Fecha de bautismo"), L("FechaBautismo")).EnSeccion(seccion).Pasada(),
    };
}

std::shared_ptr<const DefinicionRegistro> TablasRegistroLibros::Cargo()
{
    // Built on the first call and shared by every later one.
    static const auto definicion = ConstruirCargo();
    return definicion;
}

std::shared_ptr<const DefinicionRegistro> TablasRegistroLibros::Grupo()
{
    static const auto definicion = ConstruirGrupo();
    return definicion;
}

std::shared_ptr<const DefinicionRegistro> TablasRegistroLibros::Actividad()
{
    static const auto definicion = ConstruirActividad();
    return definicion;
}

void TablasRegistroLibros::RegistrarAltas()
{
    // A cargo is added through its own dialog and chosen by its Nombre.
    RegistrarAlta(L("Cargo"), AltaPorDialogo(&TablasRegistroLibros::Cargo, L("Nombre"), L("cargos"), L("un cargo")));
    // A group cannot be added alone: an activity dialog opens instead, with the notice below.
    AltaReferencia grupo = AltaPorDialogo(&TablasRegistroLibros::Actividad, {}, L("grupos"), L("un grupo"));
    grupo.aviso = L("Los grupos se añaden dentro de su actividad: se abrirá una actividad nueva.");
    // The key handed back is the first group stored under the new activity. With none,
    // QList::value(0) gives 0.
    grupo.claveElegida = [](db::Connection& con, qint64 actividad) {
        return RegistroStore(con).Claves(L("Grupo"), L("IDGrupo"), L("CodActividad"), actividad).value(0);
    };
    RegistrarAlta(L("Grupo"), grupo);
}

// The table and key names come from the same per-sacrament rows the dialogs use.
QString TablasRegistroLibros::TablaLibro(Sacramento sacramento)
{
    return L(Nombres(sacramento).libro);
}

QString TablasRegistroLibros::ClaveLibro(Sacramento sacramento)
{
    return L(Nombres(sacramento).claveLibro);
}

QString TablasRegistroLibros::TablaPartida(Sacramento sacramento)
{
    return L(Nombres(sacramento).partida);
}

QString TablasRegistroLibros::ClavePartida(Sacramento sacramento)
{
    return L(Nombres(sacramento).clave);
}

} // namespace addins
