/*
 * Turns one filter cell into a parameterised SQL condition chosen by the column's type group.
 * Yes/No columns compare against the words listed for their source. Text columns become a date
 * LIKE, a budget equality or a contains pattern, and numeric columns an equality with a currency
 * value. Bad input yields a Rechazo carrying the message and icon. An empty cell, an unlisted
 * Yes/No source or any other type yields Clase::Ninguna, which adds nothing.
 */
#include "recordlist/FiltroLista.h"

#include "platform/ui/UiConstants.h"
#include "platform/vb/Currency.h"
#include "platform/vb/Fechas.h"
#include "platform/vb/Texto.h"
#include "platform/vb/Vb.h"
#include "platform/vb/VbError.h"

namespace {

enum class Grupo { Booleano, Texto, Numero, Otro };

// Any type code not listed falls into Otro, and its cells filter nothing.
Grupo GrupoDeTipo(qint16 tipo)
{
    switch (tipo) {
    case 11: return Grupo::Booleano;
    case 202:
    case 203: return Grupo::Texto;
    case 2: case 3: case 4: case 5: case 6: case 14: case 16: case 17:
    case 18: case 19: case 20: case 21: case 131: return Grupo::Numero;
    default: return Grupo::Otro;
    }
}

struct PalabrasBooleanas {
    const char* fuente;
    const char* verdadero;
    const char* falso;
};

// Only these sources can be filtered by word; each entry gives the true and false words the user
// types.
const PalabrasBooleanas kBooleanos[] = {
    {"Libro_Bautismo.Nuevo", "nuevo", "antiguo"},
    {"Libro_Confirmacion.Nuevo", "nuevo", "antiguo"},
    {"Libro_Matrimonio.Nuevo", "nuevo", "antiguo"},
    {"Libro_Defuncion.Nuevo", "nuevo", "antiguo"},
    {"Libro_Bautismo.Cerrado", "cerrado", "abierto"},
    {"Libro_Confirmacion.Cerrado", "cerrado", "abierto"},
    {"Libro_Matrimonio.Cerrado", "cerrado", "abierto"},
    {"Libro_Defuncion.Cerrado", "cerrado", "abierto"},
    {"Empresa.EjercicioCerrado", "cerrado", "abierto"},
    {"Bautismo.Anulada", "si", "no"},
    {"Confirmacion.Anulada", "si", "no"},
    {"Matrimonio.Anulada", "si", "no"},
    {"Defuncion.Anulada", "si", "no"},
};

// Only these three sources have twins; any other source is returned as given.
QString GemeloEuros(const QString& fuente)
{
    if (fuente == u"Recibo.Importe")
        return QStringLiteral("Recibo.ImporteEur");
    if (fuente == u"Remesa.ImporteTotal")
        return QStringLiteral("Remesa.ImporteTotalEur");
    if (fuente == u"Cuenta.PresupuestoTotal")
        return QStringLiteral("Cuenta.PresupuestoTotalEuros");
    return fuente;
}

bool EsPresupuesto(const QString& fuente)
{
    return fuente == u"Cuenta.PresupuestoTotal" || fuente == u"Cuenta.PresupuestoTotalEuros";
}

// The database's LIKE already ignores letter case and accents, but keeps
// "ñ" a letter of its own; a search typed without it ("nunez") must still
// find "Núñez", and "muñoz" find "Munoz".
bool EsEne(QChar c)
{
    return c == u'n' || c == u'N' || c == u'ñ' || c == u'Ñ';
}

FiltroLista::Condicion Rechazo(const QString& mensaje, int estilo)
{
    FiltroLista::Condicion c;
    c.clase = FiltroLista::Condicion::Clase::Rechazo;
    c.mensaje = mensaje;
    c.estilo = estilo;
    return c;
}

FiltroLista::Condicion Con(const QString& texto, QList<db::Value> params = {})
{
    FiltroLista::Condicion c;
    c.clase = FiltroLista::Condicion::Clase::Condicion;
    c.texto = texto;
    c.params = std::move(params);
    return c;
}

FiltroLista::Condicion RechazoNumerico(const QString& caption)
{
    return Rechazo(QStringLiteral("¡Debe introducir un valor numérico para el campo '") + caption + QStringLiteral("'!"),
                   ui::vbExclamation);
}

// The typed number as the currency value it is searched as (four decimals).
db::Value ValorNumerico(const QString& texto)
{
    return db::Value(vb::Currency::fromDouble(vb::CDblEs(texto)));
}

FiltroLista::Condicion CondicionTexto(const FiltroLista::Columna& c, const QString& fuente)
{
    // Any source whose name contains "Fecha", in any case, is a date stored as text. The typed
    // date must parse, and its text form is then matched anywhere in the stored value.
    if (fuente.contains(u"Fecha", Qt::CaseInsensitive)) {
        const QDate fecha = vb::FechaADate(c.texto);
        if (!fecha.isValid())
            return Rechazo(QStringLiteral("¡Debe introducir una fecha válida para el campo '") + c.caption
                               + QStringLiteral("'!"),
                           ui::vbExclamation);
        return Con(QStringLiteral("AND ") + fuente + QStringLiteral(" LIKE ? "),
                   {db::Value(u'%' + vb::DateAFechaTexto(fecha) + u'%')});
    }
    // Budget totals are compared as currency through CCur on the column, so a typed whole number
    // matches a stored amount with four zero decimals.
    if (EsPresupuesto(fuente)) {
        if (!vb::IsNumeric(c.texto))
            return RechazoNumerico(c.caption);
        return Con(QStringLiteral("AND CCur(") + fuente + QStringLiteral(") = ? "), {ValorNumerico(c.texto)});
    }
    return Con(QStringLiteral("AND ") + fuente + QStringLiteral(" LIKE ? "),
               {db::Value(FiltroLista::PatronContiene(c.texto))});
}

} // namespace

FiltroLista::Condicion FiltroLista::CondicionColumna(const Columna& c, bool euros)
{
    if (c.texto.isEmpty())
        return {};
    // The euro swap comes first, so every later check looks at the twin's name.
    const QString fuente = euros ? GemeloEuros(c.fuente) : c.fuente;
    // Formula columns are refused whatever their type.
    if (fuente.compare(u"[Formula]", Qt::CaseInsensitive) == 0)
        return Rechazo(QStringLiteral("¡El campo '") + c.caption + QStringLiteral("' no está habilitado para hacer búsquedas!"),
                       ui::vbInformation);
    switch (GrupoDeTipo(c.tipo)) {
    case Grupo::Booleano:
        // The source must match an entry exactly, letter case included; a Yes/No source not in the
        // table gives no condition.
        for (const PalabrasBooleanas& b : kBooleanos)
            if (fuente == QLatin1String(b.fuente))
                return Con(CondicionBooleana(fuente, c.texto, QString::fromUtf8(b.verdadero), QString::fromUtf8(b.falso)));
        return {};
    case Grupo::Texto: return CondicionTexto(c, fuente);
    case Grupo::Numero:
        if (!vb::IsNumeric(c.texto))
            return RechazoNumerico(c.caption);
        // The typed text is read by CDblEs and bound as a currency value, compared with "=".
        return Con(QStringLiteral("AND ") + fuente + QStringLiteral(" = ? "), {ValorNumerico(c.texto)});
    case Grupo::Otro: break;
    }
    return {};
}

QString FiltroLista::CondicionBooleana(const QString& fuente, const QString& texto, const QString& verdadero,
                                       const QString& falso)
{
    // With the words "cerrado" and "abierto", typed "Cerrado" gives "AND x = True ". A word
    // matching neither gives a condition no true or false value meets, so the list shows nothing
    // rather than everything.
    const QString t = texto.toLower();
    if (t == verdadero.toLower())
        return QStringLiteral("AND ") + fuente + QStringLiteral(" = True ");
    if (t == falso.toLower())
        return QStringLiteral("AND ") + fuente + QStringLiteral(" = False ");
    return QStringLiteral("AND ") + fuente + QStringLiteral(" <> True AND ") + fuente + QStringLiteral(" <> False ");
}

QString FiltroLista::PatronContiene(const QString& texto)
{
    static const QString kComodines = QStringLiteral("*%?_#[");
    // Escaped as the database receives it: text that UTF-8 cannot hold (a
    // lone surrogate) turns into "?" there, which must stay literal.
    const QString enviado = QString::fromUtf8(texto.toUtf8());
    // An empty text gives "%%", which matches any value.
    QString patron = QStringLiteral("%");
    // Characters are taken after the UTF-8 round trip. For example, "a_ñ" gives "%a[_][nñ]%": each
    // wildcard is bracketed, and every n or ñ in either case becomes [nñ].
    for (const QChar c : enviado) {
        if (kComodines.contains(c))
            patron += u'[' + QString(c) + u']';
        else if (EsEne(c))
            patron += QStringLiteral("[nñ]");
        else
            patron += c;
    }
    return patron + u'%';
}
