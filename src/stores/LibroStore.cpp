/*
 * Reads and writes the four sacrament registers. Each sacrament has a book table and an entry
 * table, picked by De, and every method builds its SQL from those names. Writes go through
 * Escritura, which groups the statements into one write transaction on the named table and is
 * committed only once the change is known to apply. NextNumber bookkeeping works like this:
 * NumerarPartida hands out `NumeroSiguiente` and advances it, SeguirNumero moves it after an
 * entry's number is set, and SubirNumeroSiguiente only ever raises it. Entry numbers are free
 * text; they are compared with NumeroComparable, read as values with ValorNumero, and tied to
 * people through PersonasDe and PersonaDeFila.
 */
#include "stores/LibroStore.h"

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/vb/Vb.h"
#include "stores/FilasClave.h"
#include "stores/Escritura.h"
#include "stores/ImportacionPartidas.h"
#include "stores/IdentidadPersona.h"
#include "stores/NombrePersona.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

// A book table, its key, and the table of its entries with their key.
struct Tablas {
    const char* libro;
    const char* idLibro;
    const char* partidas;
    const char* idPartida;
};

// Defuncion leaves the switch and reaches the final return, so any value not matched above also
// gets the death tables.
Tablas De(LibroStore::Sacramento sacramento)
{
    switch (sacramento) {
    case LibroStore::Sacramento::Bautismo:
        return {"Libro_Bautismo", "IDLibroBautismo", "Bautismo", "IDBautismo"};
    case LibroStore::Sacramento::Confirmacion:
        return {"Libro_Confirmacion", "IDLibroConfirmacion", "Confirmacion", "IDConfirmacion"};
    case LibroStore::Sacramento::Matrimonio:
        return {"Libro_Matrimonio", "IDLibroMatrimonio", "Matrimonio", "IDMatrimonio"};
    case LibroStore::Sacramento::Defuncion:
        break;
    }
    return {"Libro_Defuncion", "IDLibroDefuncion", "Defuncion", "IDDifunto"};
}

} // namespace

// The four default book layouts, in the order SembrarFormatos inserts them.
QStringList LibroStore::Formatos()
{
    return {QStringLiteral("Una partida por folio"), QStringLiteral("Dos partidas por folio"),
            QStringLiteral("Tres partidas por folio"), QStringLiteral("Cuatro partidas por folio")};
}

// Returns how many formats it inserted: 0 when the table already had rows, otherwise the size of
// Formatos (4).
int LibroStore::SembrarFormatos()
{
    // The count and the inserts share one write transaction, so two
    // workstations setting up at once cannot both find the table empty.
    Escritura escritura(m_con, {kTablaFormatos});
    if (m_con.Query(QStringLiteral("SELECT COUNT(*) FROM Libros_Formato"), {}).value(0).toInt64() > 0)
        return 0;
    const QStringList formatos = Formatos();
    for (const QString& descripcion : formatos)
        m_con.Exec(QStringLiteral("INSERT INTO Libros_Formato (Descripcion) VALUES (?)"), {descripcion});
    escritura.Commit();
    return int(formatos.size());
}

// Returns nothing when the query finds no row; a Null `Nuevo` reads as false.
std::optional<bool> LibroStore::LeerNuevo(const QString& sql, qint32 id) const
{
    const db::Recordset rs = m_con.Query(sql, {id});
    if (rs.isEOF())
        return std::nullopt;
    const db::Value nuevo = rs.value(0);
    return !nuevo.isNull() && nuevo.toBool();
}

std::optional<bool> LibroStore::Nuevo(Sacramento sacramento, qint32 idLibro) const
{
    const Tablas t = De(sacramento);
    return LeerNuevo(QStringLiteral("SELECT Nuevo FROM %1 WHERE %2 = ?")
                         .arg(QLatin1String(t.libro), QLatin1String(t.idLibro)),
                     idLibro);
}

// Joins the book table to the entry table through the entry's `CodLibro`, so the flag read belongs
// to the book that holds entry `idPartida`.
std::optional<bool> LibroStore::NuevoDePartida(Sacramento sacramento, qint32 idPartida) const
{
    const Tablas t = De(sacramento);
    return LeerNuevo(QStringLiteral("SELECT Nuevo FROM %1, %2 WHERE CodLibro = %3 AND %4 = ?")
                         .arg(QLatin1String(t.libro), QLatin1String(t.partidas), QLatin1String(t.idLibro),
                              QLatin1String(t.idPartida)),
                     idPartida);
}

// Reading the book and advancing its next number happen in one write, as in SembrarFormatos, so
// two callers cannot be given the same number.
LibroStore::NumeroPartida LibroStore::NumerarPartida(Sacramento sacramento, qint64 idLibro)
{
    const Tablas t = De(sacramento);
    const QString libro = QLatin1String(t.libro);
    const QString clave = QLatin1String(t.idLibro);
    Escritura escritura(m_con, {libro});
    db::Recordset rs = m_con.Query(
        QStringLiteral("SELECT Nombre, Cerrado, NumeroSiguiente FROM %1 WHERE %2 = ?").arg(libro, clave), {idLibro});
    NumeroPartida n;
    // With no book row, `SinLibro` is returned and nothing is written.
    if (rs.isEOF()) {
        n.negativa = NumeroPartida::Negativa::SinLibro;
        return n;
    }
    n.libro = rs.value(0).isNull() ? QString() : rs.value(0).toString();
    // A closed book gets no number. A Null `Cerrado` counts as open.
    if (!rs.value(1).isNull() && rs.value(1).toBool()) {
        n.negativa = NumeroPartida::Negativa::Cerrado;
        return n;
    }
    // A Null or non-positive next number starts at 1. For example, a stored 0 hands out 1 and
    // stores 2; a stored 7 hands out 7 and stores 8.
    n.numero = rs.value(2).isNull() || rs.value(2).toInt64() < 1 ? 1 : rs.value(2).toInt64();
    m_con.Exec(QStringLiteral("UPDATE %1 SET NumeroSiguiente = ? WHERE %2 = ?").arg(libro, clave), {n.numero + 1, idLibro});
    escritura.Commit();
    return n;
}

qint64 LibroStore::LibrosAbiertos(Sacramento sacramento) const
{
    return m_con.Execute(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Cerrado = False").arg(QLatin1String(De(sacramento).libro)))
        .value(0)
        .toInt64();
}

std::optional<qint64> LibroStore::UnicoAbierto(Sacramento sacramento) const
{
    const Tablas t = De(sacramento);
    // Two rows are enough to tell one open book from several.
    db::Recordset rs = m_con.Execute(QStringLiteral("SELECT TOP 2 %1 FROM %2 WHERE Cerrado = False")
                                         .arg(QLatin1String(t.idLibro), QLatin1String(t.libro)));
    if (rs.isEOF())
        return std::nullopt;
    const qint64 id = rs.value(0).toInt64();
    rs.MoveNext();
    // A second row means more than one book is open, so there is no single one to return; no rows
    // also returns nothing.
    return rs.isEOF() ? std::optional<qint64>(id) : std::nullopt;
}

bool LibroStore::TienePartidas(Sacramento sacramento, qint64 idLibro) const
{
    return !m_con
                .Query(QStringLiteral("SELECT TOP 1 CodLibro FROM %1 WHERE CodLibro = ?").arg(QLatin1String(De(sacramento).partidas)),
                       {idLibro})
                .isEOF();
}

QString LibroStore::ConsultaLibros(Sacramento sacramento)
{
    const Tablas t = De(sacramento);
    // Each book shows as "institution - book", with " (cerrado)" added when it is closed. The
    // comma join drops books whose institution row is missing.
    return QStringLiteral("SELECT %1.%2, Institucion.Nombre & ' - ' & %1.Nombre & IIf(%1.Cerrado, ' (cerrado)', '') "
                          "FROM %1, Institucion WHERE %1.CodInstitucion = Institucion.IDInstitucion "
                          "ORDER BY Institucion.Nombre, %1.Nombre")
        .arg(QLatin1String(t.libro), QLatin1String(t.idLibro));
}

QHash<qint64, QString> LibroStore::NombresLibros(Sacramento sacramento) const
{
    const Tablas t = De(sacramento);
    QHash<qint64, QString> nombres;
    for (db::Recordset rs = m_con.Execute(QStringLiteral("SELECT %1, Nombre FROM %2")
                                              .arg(QLatin1String(t.idLibro), QLatin1String(t.libro)));
         !rs.isEOF(); rs.MoveNext())
        nombres.insert(rs.value(0).toInt64(), rs.value(1).isNull() ? QString() : rs.value(1).toString());
    return nombres;
}

// Selects the entries whose `CodLibro` is 0, each with the person's name by surnames and sorted by
// that name. A marriage shows "groom y bride". Defuncion has no such query and returns an empty
// string.
QString LibroStore::ConsultaSolicitudes(Sacramento sacramento)
{
    const auto nombre = [](const char* tabla) {
        return nombre_persona::PorApellidosSql(QString::fromLatin1(tabla), false);
    };
    switch (sacramento) {
    case Sacramento::Bautismo:
        return QStringLiteral("SELECT Bautismo.IDBautismo, %1 FROM Bautismo, Bautismo_Hijo WHERE Bautismo.IDBautismo = "
                              "Bautismo_Hijo.CodBautismo AND Bautismo.CodLibro = 0 ORDER BY 2")
            .arg(nombre("Bautismo_Hijo"));
    case Sacramento::Confirmacion:
        return QStringLiteral("SELECT IDConfirmacion, %1 FROM Confirmacion WHERE CodLibro = 0 ORDER BY 2")
            .arg(nombre("Confirmacion"));
    case Sacramento::Matrimonio:
        return QStringLiteral(
                   "SELECT Matrimonio.IDMatrimonio, %1 & ' y ' & %2 FROM Matrimonio, Matrimonio_Novios, Matrimonio_Novias "
                   "WHERE Matrimonio.CodNovios = Matrimonio_Novios.IDNovios AND Matrimonio.CodNovias = "
                   "Matrimonio_Novias.IDNovias AND Matrimonio.CodLibro = 0 ORDER BY 2")
            .arg(nombre("Matrimonio_Novios"), nombre("Matrimonio_Novias"));
    case Sacramento::Defuncion: break;
    }
    return {};
}

std::optional<LibroStore::EstadoLibro> LibroStore::Estado(Sacramento sacramento, qint64 idLibro) const
{
    const Tablas t = De(sacramento);
    db::Recordset rs = m_con.Query(QStringLiteral("SELECT Nombre, Cerrado FROM %1 WHERE %2 = ?")
                                       .arg(QLatin1String(t.libro), QLatin1String(t.idLibro)),
                                   {idLibro});
    if (rs.isEOF())
        return std::nullopt;
    return EstadoLibro{rs.value(0).toString(), !rs.value(1).isNull() && rs.value(1).toBool()};
}

// The `Cerrado = False` condition means only an open book changes. The result is true only when a
// row was updated; a missing or already closed book returns false and the write is not committed.
bool LibroStore::Cerrar(Sacramento sacramento, qint64 idLibro)
{
    const Tablas t = De(sacramento);
    Escritura escritura(m_con, {QLatin1String(t.libro)});
    const bool cerrado = m_con.Exec(QStringLiteral("UPDATE %1 SET Cerrado = True WHERE %2 = ? AND Cerrado = False")
                                        .arg(QLatin1String(t.libro), QLatin1String(t.idLibro)),
                                    {idLibro})
                         > 0;
    if (cerrado)
        escritura.Commit();
    return cerrado;
}

std::optional<bool> LibroStore::Anulada(Sacramento sacramento, qint64 idPartida) const
{
    const Tablas t = De(sacramento);
    db::Recordset rs = m_con.Query(QStringLiteral("SELECT Anulada FROM %1 WHERE %2 = ?")
                                       .arg(QLatin1String(t.partidas), QLatin1String(t.idPartida)),
                                   {idPartida});
    if (rs.isEOF())
        return std::nullopt;
    // A Null `Anulada` counts as not annulled.
    return !rs.value(0).isNull() && rs.value(0).toBool();
}

// Annulled is stored as -1 and not annulled as 0. The WHERE matches only the opposite state, so
// the call reports a change only when it actually flips the flag. For example, anular=true runs
// SET -1 WHERE Anulada=0. A Null flag matches neither state and returns false.
bool LibroStore::CambiarAnulada(Sacramento sacramento, qint64 idPartida, bool anular)
{
    const Tablas t = De(sacramento);
    Escritura escritura(m_con, {QLatin1String(t.partidas)});
    const bool cambiada = m_con.Exec(QStringLiteral("UPDATE %1 SET Anulada = ? WHERE %2 = ? AND Anulada = ?")
                                         .arg(QLatin1String(t.partidas), QLatin1String(t.idPartida)),
                                     {qint64(anular ? -1 : 0), idPartida, qint64(anular ? 0 : -1)})
                          > 0;
    if (cambiada)
        escritura.Commit();
    return cambiada;
}

// The date is not in the entry table: baptism keeps it in `Bautismo`, and the other sacraments
// keep it in their `_Datos` or `_Compromiso` table, keyed by the entry id.
QString LibroStore::FechaPartida(Sacramento sacramento, qint64 idPartida) const
{
    QString sql;
    switch (sacramento) {
    case Sacramento::Bautismo: sql = QStringLiteral("SELECT FechaBautismo FROM Bautismo WHERE IDBautismo = ?"); break;
    case Sacramento::Confirmacion:
        sql = QStringLiteral("SELECT FechaConfirmacion FROM Confirmacion_Datos WHERE CodConfirmacion = ?");
        break;
    case Sacramento::Matrimonio:
        sql = QStringLiteral("SELECT FechaMatrimonio FROM Matrimonio_Compromiso WHERE CodMatrimonio = ?");
        break;
    case Sacramento::Defuncion:
        sql = QStringLiteral("SELECT FechaDefuncion FROM Defuncion_Datos WHERE CodDifunto = ?");
        break;
    }
    db::Recordset rs = m_con.Query(sql, {idPartida});
    // An empty string covers both a missing row and a Null date.
    return rs.isEOF() || rs.value(0).isNull() ? QString() : rs.value(0).toString();
}

namespace {

// The entries of a sacrament joined to whom they are written for, as
// `Consulta` selects them (the entry as P): the baptised, the confirmed
// and the deceased, or a marriage's groom and bride.
struct PersonasPartida {
    QString nombres; // three columns, or six for a marriage
    QString desde;
};

PersonasPartida PersonasDe(LibroStore::Sacramento sacramento)
{
    using Sacramento = LibroStore::Sacramento;
    // Column names start with the `N.` alias and are rewritten below for sacraments that keep the
    // names in the entry row itself.
    PersonasPartida p{QStringLiteral("N.Nombre, N.PrimerApellido, N.SegundoApellido"), {}};
    switch (sacramento) {
    case Sacramento::Bautismo:
        p.desde = QStringLiteral("Bautismo AS P LEFT JOIN Bautismo_Hijo AS N ON N.CodBautismo = P.IDBautismo");
        break;
    case Sacramento::Matrimonio:
        // A marriage joins both partners and appends the bride's three columns under `M.`, giving
        // six name columns in all.
        p.desde = QStringLiteral("(Matrimonio AS P LEFT JOIN Matrimonio_Novios AS N ON N.IDNovios = P.CodNovios) "
                                 "LEFT JOIN Matrimonio_Novias AS M ON M.IDNovias = P.CodNovias");
        p.nombres += QStringLiteral(", M.Nombre, M.PrimerApellido, M.SegundoApellido");
        break;
    case Sacramento::Confirmacion:
    case Sacramento::Defuncion:
        p.desde = QStringLiteral("%1 AS P").arg(LibroStore::TablaPartidas(sacramento));
        // Confirmation and death entries hold the person's name in the entry table, so the `N.`
        // prefixes become `P.`.
        p.nombres.replace(QStringLiteral("N."), QStringLiteral("P."));
        break;
    }
    return p;
}

QString Texto(const db::Recordset& rs, int i)
{
    return rs.value(i).isNull() ? QString() : rs.value(i).toString();
}

// Whom the row's entry is written for, from column `desde` on.
QString PersonaDeFila(LibroStore::Sacramento sacramento, const db::Recordset& rs, int desde)
{
    // Reads three consecutive columns (name and two surnames) starting at `i`.
    const auto persona = [&rs](int i) {
        return nombre_persona::Natural({Texto(rs, i), Texto(rs, i + 1), Texto(rs, i + 2)});
    };
    QStringList personas{persona(desde)};
    if (sacramento == LibroStore::Sacramento::Matrimonio)
        personas << persona(desde + 3);
    // Names that come out empty are dropped, so a marriage with one partner missing shows just the
    // other, without a dangling " y ".
    personas.removeAll(QString());
    return personas.join(QStringLiteral(" y "));
}

} // namespace

QString LibroStore::NumeroComparable(const QString& numero)
{
    // The lookahead keeps the last digit, so "000" becomes "0", not "".
    static const QRegularExpression kCerosDelante(QStringLiteral("^0+(?=[0-9])"));
    // Blanks are collapsed, leading zeros dropped and case folded. For example, " 007  B " becomes
    // "7 b".
    return numero.simplified().remove(kCerosDelante).toCaseFolded();
}

std::optional<qint64> LibroStore::ValorNumero(const QString& numero)
{
    const QString texto = numero.trimmed();
    qsizetype fin = 0;
    // Only the leading run of digits is read, so "12bis" gives 12 and "bis" gives nothing.
    while (fin < texto.size() && texto[fin] >= u'0' && texto[fin] <= u'9')
        ++fin;
    if (fin == 0)
        return std::nullopt;
    qsizetype inicio = 0;
    // Leading zeros are skipped, but at least one digit is always kept, so "0000" reads as 0 and
    // "0012" as 12.
    while (inicio + 1 < fin && texto[inicio] == u'0')
        ++inicio;
    // A book numbers below its highest next number; more figures count as none.
    if (fin - inicio > 7)
        return std::nullopt;
    // The result must stay below `kNumeroSiguienteMaximo`; anything at or above it counts as no
    // number.
    const qint64 valor = texto.mid(inicio, fin - inicio).toLongLong();
    return valor < kNumeroSiguienteMaximo ? std::optional<qint64>(valor) : std::nullopt;
}

bool LibroStore::NumeroAntes(const QString& a, const QString& b)
{
    // Orders the two numbers by their `vb::Val` values and not as text.
    return vb::Val(a) < vb::Val(b);
}

namespace {

// An entry's number as its book's next number reads it.
struct NumeroEnLibro {
    qint64 id = 0;
    QString numero;
};

std::optional<qint64> FolioDe(const db::Value& folio)
{
    // A Null folio becomes an empty optional, which sorts before every folio in PartidasDesde.
    return folio.isNull() ? std::nullopt : std::optional<qint64>(folio.toInt64());
}

// What a book's entries lead its next number to: one past their highest
// number.
qint64 NumeroQueSigue(const QList<NumeroEnLibro>& numeros)
{
    // A number that ValorNumero cannot read counts as 0, and an empty list gives 1. For example,
    // "3", "12a" and "x" give 12 + 1 = 13.
    qint64 alto = 0;
    for (const NumeroEnLibro& l : numeros)
        alto = qMax(alto, LibroStore::ValorNumero(l.numero).value_or(0));
    return alto + 1;
}

} // namespace

// Reads the next number and every entry number of the book inside one write, and updates only when
// the change is justified. A missing book, or no change, returns before the write is committed.
void LibroStore::SeguirNumero(Sacramento sacramento, qint64 idLibro, qint64 idPartida, const QString& numero)
{
    const Tablas t = De(sacramento);
    const QString libro = QLatin1String(t.libro);
    const QString clave = QLatin1String(t.idLibro);
    Escritura escritura(m_con, {libro});
    const db::Recordset rs =
        m_con.Query(QStringLiteral("SELECT NumeroSiguiente FROM %1 WHERE %2 = ?").arg(libro, clave), {idLibro});
    if (rs.isEOF())
        return;
    const qint64 siguiente = rs.value(0).isNull() || rs.value(0).toInt64() < 1 ? 1 : rs.value(0).toInt64();
    QList<NumeroEnLibro> antes;
    for (db::Recordset p = m_con.Query(QStringLiteral("SELECT %1, Numero FROM %2 WHERE CodLibro = ?")
                                           .arg(QLatin1String(t.idPartida), QLatin1String(t.partidas)),
                                       {idLibro});
         !p.isEOF(); p.MoveNext())
        antes.append({p.value(0).toInt64(), Texto(p, 1)});
    QList<NumeroEnLibro> despues = antes;
    // The entry's old number is replaced with the new one. When `idPartida` is 0 no row is
    // removed, and the number is added as a new entry.
    despues.removeIf([idPartida](const NumeroEnLibro& l) { return idPartida != 0 && l.id == idPartida; });
    despues.append({idPartida, numero});
    // `seguia` is where the numbering stood before the change and `sigue` is where it stands after
    // it.
    const qint64 seguia = NumeroQueSigue(antes);
    const qint64 sigue = NumeroQueSigue(despues);
    // A next number the user set below the entries' is a numbering begun
    // again, and stays.
    const bool seguiaLasPartidas = siguiente == seguia;
    // A next number already ahead of the entries moves only if the new number passes it.
    const bool adelantado = siguiente > seguia && sigue > siguiente;
    // Examples with entries 1 to 5: a next number of 6 and a new 9 moves it to 10; renumbering
    // entry 5 to 2 lowers 6 to 5; a next number of 8 and a new 6 leaves 8; a next number of 3
    // stays.
    if (!(seguiaLasPartidas || adelantado) || sigue == siguiente)
        return;
    m_con.Exec(QStringLiteral("UPDATE %1 SET NumeroSiguiente = ? WHERE %2 = ?").arg(libro, clave), {sigue, idLibro});
    escritura.Commit();
}

QList<LibroStore::PartidaEnLibro> LibroStore::PartidasDelLibro(Sacramento sacramento, qint64 idLibro) const
{
    const PersonasPartida p = PersonasDe(sacramento);
    QList<PartidaEnLibro> partidas;
    for (db::Recordset rs = m_con.Query(QStringLiteral("SELECT P.Folio, P.Numero, %1 FROM %2 WHERE P.CodLibro = ?")
                                            .arg(p.nombres, p.desde),
                                        {idLibro});
         !rs.isEOF(); rs.MoveNext())
        partidas.append({rs.value(0), Texto(rs, 1), PersonaDeFila(sacramento, rs, 2)});
    return partidas;
}

QList<LibroStore::PartidaEnLibro> LibroStore::PartidasDesde(Sacramento sacramento, qint64 idLibro, qint64 desde) const
{
    QList<PartidaEnLibro> partidas = PartidasDelLibro(sacramento, idLibro);
    // Entries numbered below `desde` are dropped. An unreadable number counts as 0, so it is kept
    // only when `desde` is 0 or less.
    partidas.removeIf([desde](const PartidaEnLibro& p) { return ValorNumero(p.numero).value_or(0) < desde; });
    // The stable sort orders by number value and then by folio, with Null folios first; ties keep
    // the query's order.
    std::stable_sort(partidas.begin(), partidas.end(), [](const PartidaEnLibro& a, const PartidaEnLibro& b) {
        const qint64 na = ValorNumero(a.numero).value_or(0);
        const qint64 nb = ValorNumero(b.numero).value_or(0);
        if (na != nb)
            return na < nb;
        return FolioDe(a.folio) < FolioDe(b.folio);
    });
    return partidas;
}

std::optional<QString> LibroStore::OtraPartidaConNumero(Sacramento sacramento, qint64 idLibro, const db::Value& folio,
                                                       const QString& numero, qint64 excepto) const
{
    const Tablas t = De(sacramento);
    const PersonasPartida p = PersonasDe(sacramento);
    // The values must follow the placeholder order: book, excluded entry, then the folio only when
    // one is given.
    QList<db::Value> valores{idLibro, excepto};
    // A Null folio can only match other entries without a folio, since `= ?` never matches Null.
    QString condicionFolio = QStringLiteral("P.Folio IS NULL");
    if (!folio.isNull()) {
        condicionFolio = QStringLiteral("P.Folio = ?");
        valores << folio;
    }
    // A folio holds a few entries: their numbers are compared here, as
    // written apart from zeros before them, blanks and letter case.
    const QString buscado = NumeroComparable(numero);
    // Rows come in entry-id order, so the first entry with an equal number is the one reported.
    for (db::Recordset rs = m_con.Query(QStringLiteral("SELECT P.Numero, %1 FROM %2 WHERE P.CodLibro = ? AND "
                                                       "P.%3 <> ? AND %4 ORDER BY P.%3")
                                            .arg(p.nombres, p.desde, QLatin1String(t.idPartida), condicionFolio),
                                        valores);
         !rs.isEOF(); rs.MoveNext()) {
        if (NumeroComparable(Texto(rs, 0)) == buscado)
            return PersonaDeFila(sacramento, rs, 1);
    }
    return std::nullopt;
}

// Fills seven fields in this order: name, first surname, second surname, spouse, date, father,
// mother. Each sacrament fills with '' the fields it does not have, and every value is simplified.
std::optional<LibroStore::DatosSacramento> LibroStore::DatosDe(Sacramento sacramento, qint64 idPartida) const
{
    QString sql;
    switch (sacramento) {
    case Sacramento::Bautismo:
        sql = QStringLiteral(
            "SELECT N.Nombre, N.PrimerApellido, N.SegundoApellido, '', P.FechaBautismo, "
            "PA.Nombre & ' ' & PA.PrimerApellido & ' ' & PA.SegundoApellido, "
            "MA.Nombre & ' ' & MA.PrimerApellido & ' ' & MA.SegundoApellido "
            "FROM ((Bautismo AS P LEFT JOIN Bautismo_Hijo AS N ON N.CodBautismo = P.IDBautismo) "
            "LEFT JOIN Bautismo_Padres AS PA ON PA.IDPadres = P.CodPadres) "
            "LEFT JOIN Bautismo_Madres AS MA ON MA.IDMadres = P.CodMadres WHERE P.IDBautismo = ?");
        break;
    case Sacramento::Confirmacion:
        sql = QStringLiteral(
            "SELECT P.Nombre, P.PrimerApellido, P.SegundoApellido, '', D.FechaConfirmacion, P.NombrePadre, "
            "P.NombreMadre FROM Confirmacion AS P LEFT JOIN Confirmacion_Datos AS D "
            "ON D.CodConfirmacion = P.IDConfirmacion WHERE P.IDConfirmacion = ?");
        break;
    case Sacramento::Matrimonio:
        sql = QStringLiteral(
            "SELECT N.Nombre, N.PrimerApellido, N.SegundoApellido, "
            "M.Nombre & ' ' & M.PrimerApellido & ' ' & M.SegundoApellido, D.FechaMatrimonio, '', '' "
            "FROM ((Matrimonio AS P LEFT JOIN Matrimonio_Novios AS N ON N.IDNovios = P.CodNovios) "
            "LEFT JOIN Matrimonio_Novias AS M ON M.IDNovias = P.CodNovias) "
            "LEFT JOIN Matrimonio_Compromiso AS D ON D.CodMatrimonio = P.IDMatrimonio WHERE P.IDMatrimonio = ?");
        break;
    case Sacramento::Defuncion:
        sql = QStringLiteral(
            "SELECT P.Nombre, P.PrimerApellido, P.SegundoApellido, '', D.FechaDefuncion, P.NombrePadre, "
            "P.NombreMadre FROM Defuncion AS P LEFT JOIN Defuncion_Datos AS D ON D.CodDifunto = P.IDDifunto "
            "WHERE P.IDDifunto = ?");
        break;
    }
    const db::Recordset rs = m_con.Query(sql, {idPartida});
    if (rs.isEOF())
        return std::nullopt;
    const auto texto = [&rs](int i) { return Texto(rs, i).simplified(); };
    return DatosSacramento{texto(0), texto(1), texto(2), texto(3), texto(4), texto(5), texto(6)};
}

// Looks in the books for an entry of the same sacrament that seems to record the same person,
// other than entry `excepto`. The INNER JOIN to the book table leaves out entries whose `CodLibro`
// matches no book.
std::optional<LibroStore::PartidaRepetida> LibroStore::MismoSacramento(Sacramento sacramento,
                                                                      const DatosSacramento& datos,
                                                                      qint64 excepto) const
{
    // The person's name and, to tell two namesakes apart, the parents or
    // the date; a marriage is the same couple.
    QString sql;
    switch (sacramento) {
    case Sacramento::Bautismo:
        sql = QStringLiteral(
            "SELECT L.Nombre, P.Folio, P.Numero, P.FechaBautismo, N.SegundoApellido, "
            "PA.Nombre & ' ' & PA.PrimerApellido & ' ' & PA.SegundoApellido, "
            "MA.Nombre & ' ' & MA.PrimerApellido & ' ' & MA.SegundoApellido, '' "
            "FROM (((Bautismo AS P INNER JOIN Bautismo_Hijo AS N ON N.CodBautismo = P.IDBautismo) "
            "INNER JOIN Libro_Bautismo AS L ON L.IDLibroBautismo = P.CodLibro) "
            "LEFT JOIN Bautismo_Padres AS PA ON PA.IDPadres = P.CodPadres) "
            "LEFT JOIN Bautismo_Madres AS MA ON MA.IDMadres = P.CodMadres "
            "WHERE N.Nombre = ? AND N.PrimerApellido = ? AND P.IDBautismo <> ? ORDER BY P.IDBautismo");
        break;
    case Sacramento::Confirmacion:
        sql = QStringLiteral(
            "SELECT L.Nombre, P.Folio, P.Numero, D.FechaConfirmacion, P.SegundoApellido, P.NombrePadre, "
            "P.NombreMadre, '' FROM (Confirmacion AS P INNER JOIN Libro_Confirmacion AS L "
            "ON L.IDLibroConfirmacion = P.CodLibro) LEFT JOIN Confirmacion_Datos AS D ON D.CodConfirmacion = P.IDConfirmacion "
            "WHERE P.Nombre = ? AND P.PrimerApellido = ? AND P.IDConfirmacion <> ? ORDER BY P.IDConfirmacion");
        break;
    case Sacramento::Matrimonio:
        sql = QStringLiteral(
            "SELECT L.Nombre, P.Folio, P.Numero, D.FechaMatrimonio, N.SegundoApellido, '', '', "
            "M.Nombre & ' ' & M.PrimerApellido & ' ' & M.SegundoApellido "
            "FROM (((Matrimonio AS P INNER JOIN Matrimonio_Novios AS N ON N.IDNovios = P.CodNovios) "
            "INNER JOIN Libro_Matrimonio AS L ON L.IDLibroMatrimonio = P.CodLibro) "
            "LEFT JOIN Matrimonio_Novias AS M ON M.IDNovias = P.CodNovias) "
            "LEFT JOIN Matrimonio_Compromiso AS D ON D.CodMatrimonio = P.IDMatrimonio "
            "WHERE N.Nombre = ? AND N.PrimerApellido = ? AND P.IDMatrimonio <> ? ORDER BY P.IDMatrimonio");
        break;
    case Sacramento::Defuncion:
        sql = QStringLiteral(
            "SELECT L.Nombre, P.Folio, P.Numero, D.FechaDefuncion, P.SegundoApellido, P.NombrePadre, "
            "P.NombreMadre, '' FROM (Defuncion AS P INNER JOIN Libro_Defuncion AS L ON L.IDLibroDefuncion = P.CodLibro) "
            "LEFT JOIN Defuncion_Datos AS D ON D.CodDifunto = P.IDDifunto "
            "WHERE P.Nombre = ? AND P.PrimerApellido = ? AND P.IDDifunto <> ? ORDER BY P.IDDifunto");
        break;
    }
    const auto mismo = [](const QString& a, const QString& b) {
        return identidad_persona::Nombre(a) == identidad_persona::Nombre(b);
    };
    const auto dado = [](const QString& a) { return !identidad_persona::Nombre(a).isEmpty(); };
    // SQL filters on exact name and first surname; the looser comparisons follow in code.
    for (db::Recordset rs = m_con.Query(sql, {datos.nombre.trimmed(), datos.primerApellido.trimmed(), excepto});
         !rs.isEOF(); rs.MoveNext()) {
        // Second surnames, and for a marriage the spouse, must match under
        // `identidad_persona::Nombre`; otherwise the row is skipped.
        if (!mismo(Texto(rs, 4), datos.segundoApellido))
            continue;
        if (sacramento == Sacramento::Matrimonio && !mismo(Texto(rs, 7), datos.conyuge))
            continue;
        const QString fecha = Texto(rs, 3);
        // The date counts only when both dates are present and equal as stored text.
        const bool mismaFecha = !fecha.isEmpty() && fecha == datos.fecha;
        // A parent counts only when the searched data gives one, so two entries with no parents
        // are never matched on parents alone.
        const bool mismoPadre = dado(datos.padre) && mismo(Texto(rs, 5), datos.padre);
        const bool mismaMadre = dado(datos.madre) && mismo(Texto(rs, 6), datos.madre);
        // At least one of date, father or mother must match. A namesake with none of them matching
        // is treated as a different person.
        if (!(mismaFecha || mismoPadre || mismaMadre))
            continue;
        // Returns the first match by entry id: the book name, folio, number and date, and whether
        // the match was on the date.
        return PartidaRepetida{Texto(rs, 0), rs.value(1), Texto(rs, 2), fecha, mismaFecha};
    }
    return std::nullopt;
}

qint64 LibroStore::Libros(Sacramento sacramento) const
{
    return m_con.Execute(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(De(sacramento).libro)).value(0).toInt64();
}

QString LibroStore::ConsultaLibrosInforme(Sacramento sacramento)
{
    const Tablas t = De(sacramento);
    // The LEFT JOIN keeps books without an institution; they show no parenthesis and sort by the
    // Null institution name.
    return QStringLiteral("SELECT L.%1, L.Nombre & IIf(I.Nombre Is Null, '', ' (' & I.Nombre & ')') FROM %2 AS L "
                          "LEFT JOIN Institucion AS I ON I.IDInstitucion = L.CodInstitucion "
                          "ORDER BY I.Nombre, L.Nombre, L.%1")
        .arg(QLatin1String(t.idLibro), QLatin1String(t.libro));
}

QList<QPair<qint64, QString>> LibroStore::FormatosGuardados() const
{
    return LeerFilasClave(m_con.Execute(QStringLiteral("SELECT IDFormato, Descripcion FROM Libros_Formato ORDER BY IDFormato")));
}

std::optional<LibroStore::Sacramento> LibroStore::DeTablaPartidas(const QString& tabla)
{
    for (Sacramento s : {Sacramento::Bautismo, Sacramento::Confirmacion, Sacramento::Matrimonio, Sacramento::Defuncion}) {
        // Matches the entry table name without regard to case, so "bautismo" gives Bautismo; any
        // other name gives nothing.
        if (tabla.compare(QLatin1String(De(s).partidas), Qt::CaseInsensitive) == 0)
            return s;
    }
    return std::nullopt;
}

qint64 LibroStore::CuantasPartidas(Sacramento sacramento, qint64 idLibro) const
{
    return m_con.Query(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE CodLibro = ?").arg(QLatin1String(De(sacramento).partidas)),
                       {db::Value(idLibro)})
        .value(0)
        .toInt64();
}

qint64 LibroStore::LibroImportado(Sacramento sacramento, const QString& nombre, qint32 idInstitucion)
{
    const Tablas t = De(sacramento);
    const QString tabla = QLatin1String(t.libro);
    // The book is looked up before the write opens, so an existing book returns its id without
    // writing anything.
    db::Recordset rs = m_con.Query(QStringLiteral("SELECT %1 FROM %2 WHERE Nombre = ? AND CodInstitucion = ?")
                                       .arg(QLatin1String(t.idLibro), tabla),
                                   {nombre, idInstitucion});
    if (!rs.isEOF())
        return rs.value(0).toInt64();
    Escritura escritura(m_con, {tabla});
    // A new book is created open, not marked new, with an empty creation date and numbering from
    // 1.
    m_con.Exec(QStringLiteral("INSERT INTO %1 (CodInstitucion, Nombre, Nuevo, Cerrado, FechaCreacion, "
                              "NumeroSiguiente) VALUES (?, ?, False, False, '', 1)")
                   .arg(tabla),
               {idInstitucion, nombre});
    // The id is read before commit, while the insert is still the last statement on this
    // connection.
    const qint64 id = m_con.LastInsertId();
    escritura.Commit();
    return id;
}

void LibroStore::SubirNumeroSiguiente(Sacramento sacramento, qint64 idLibro, qint64 siguiente)
{
    const Tablas t = De(sacramento);
    Escritura escritura(m_con, {QLatin1String(t.libro)});
    // Only raises the number: a Null value, or one below `siguiente`, is replaced. For example, a
    // stored 5 with `siguiente` 3 stays 5.
    m_con.Exec(QStringLiteral("UPDATE %1 SET NumeroSiguiente = ? WHERE %2 = ? AND "
                              "(NumeroSiguiente IS NULL OR NumeroSiguiente < ?)")
                   .arg(QLatin1String(t.libro), QLatin1String(t.idLibro)),
               {siguiente, idLibro, siguiente});
    escritura.Commit();
}

qint64 LibroStore::ImportarPartida(Sacramento sacramento, const PartidaImportada& partida)
{
    ImportacionPartidas importacion(m_con, sacramento);
    importacion.Importar(partida);
    // The import is committed before its last id is returned to the caller.
    importacion.Commit();
    return importacion.UltimoId();
}

QString LibroStore::TablaPartidas(Sacramento sacramento)
{
    return QLatin1String(De(sacramento).partidas);
}
