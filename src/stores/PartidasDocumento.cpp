/*
 * Builds and runs the statements that read sacramental entries for the printed documents. De
 * gives, for each sacrament, the entry table, its key, its book table and the columns and joins of
 * that sacrament's own data. Consulta assembles one statement from that reading, while marriages
 * use the fixed statement of ConsultaMatrimonios. Partidas runs the statement with a single id,
 * turns each row into a Fila through Filas, and then reorders the entries within each folio by
 * number using LibroStore::NumeroAntes. Contrayente reads one groom or bride with their
 * civil-register and baptism rows, and Parroquia resolves the parish of a single entry.
 */
#include "stores/PartidasDocumento.h"

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "stores/LibroStore.h"

#include <algorithm>

namespace {

// Turns a UTF-8 literal into a QString. Every piece of statement text in this file passes through
// it.
QString L(const char* texto)
{
    return QString::fromUtf8(texto);
}

// How the documents read the entries of one sacrament.
struct Lectura {
    // The entry table and its key column, then the book table and the book key that `P.CodLibro`
    // is matched against.
    QString tablaPartida;
    QString clave;
    QString tablaLibro;
    QString claveLibro;
    // Requests are rows of the entry table with `CodLibro` 0 whose parish
    // is `InstitucionSolicitud`; deaths have no requests.
    bool solicitudes;
    // Joins and columns of the person and the entry's own data; the
    // sacrament's date is read as `FechaSacramento`.
    QString columnas;
    QString uniones;
};

// Marriage readings carry no columns or joins. Partidas sends marriages to ConsultaMatrimonios,
// and Parroquia builds its own marriage statement, so they are never read through this.
Lectura De(PartidasDocumento::Sacramento s)
{
    using S = PartidasDocumento::Sacramento;
    switch (s) {
    case S::Bautismo:
        // The marriage row of a baptism is joined on the baptism's own id (`BM.IDMatrimonio =
        // P.IDBautismo`), not on a separate key.
        return {L("Bautismo"), L("IDBautismo"), L("Libro_Bautismo"), L("IDLibroBautismo"), true,
                L("P.FechaBautismo AS FechaSacramento, P.Padrino AS Padrino, P.Madrina AS Madrina, "
                  "P.Ministro AS Ministro, H.Nombre AS Nombre, "
                  "H.PrimerApellido AS PrimerApellido, H.SegundoApellido AS SegundoApellido, "
                  "PA.Nombre AS PadreNombre, PA.PrimerApellido AS PadrePrimerApellido, "
                  "PA.SegundoApellido AS PadreSegundoApellido, PA.Abuelo AS AbueloPaterno, "
                  "PA.Abuela AS AbuelaPaterna, MA.Nombre AS MadreNombre, MA.PrimerApellido AS MadrePrimerApellido, "
                  "MA.SegundoApellido AS MadreSegundoApellido, MA.Abuelo AS AbueloMaterno, "
                  "MA.Abuela AS AbuelaMaterna, BM.Parroquia AS ParroquiaMatrimonio"),
                L("LEFT JOIN Bautismo_Hijo AS H ON H.CodBautismo = P.IDBautismo "
                  "LEFT JOIN Bautismo_Padres AS PA ON PA.IDPadres = P.CodPadres "
                  "LEFT JOIN Bautismo_Madres AS MA ON MA.IDMadres = P.CodMadres "
                  "LEFT JOIN Bautismo_Matrimonio AS BM ON BM.IDMatrimonio = P.IDBautismo ")};
    case S::Confirmacion:
        return {L("Confirmacion"), L("IDConfirmacion"), L("Libro_Confirmacion"), L("IDLibroConfirmacion"), true,
                L("P.Nombre AS Nombre, P.PrimerApellido AS PrimerApellido, P.SegundoApellido AS SegundoApellido, "
                  "P.NombrePadre AS NombrePadre, P.NombreMadre AS NombreMadre, "
                  "CD.FechaConfirmacion AS FechaSacramento, CD.Ministro AS Ministro, CD.Padrino AS Padrino, "
                  "CB.Parroquia AS ParroquiaBautismo, CB.Libro AS LibroBautismo, CB.Folio AS FolioBautismo, "
                  "CB.Numero AS NumeroBautismo, CB.FechaBautismo AS FechaBautismo"),
                L("LEFT JOIN Confirmacion_Datos AS CD ON CD.CodConfirmacion = P.IDConfirmacion "
                  "LEFT JOIN Confirmacion_Bautismo AS CB ON CB.CodConfirmacion = P.IDConfirmacion ")};
    case S::Matrimonio:
        return {L("Matrimonio"), L("IDMatrimonio"), L("Libro_Matrimonio"), L("IDLibroMatrimonio"), true, {}, {}};
    // Death breaks out to the return after the switch. Any value the switch does not list also
    // gets the death reading.
    case S::Defuncion:
        break;
    }
    // `solicitudes` is false here, so a death entry with `CodLibro` 0 finds no book and is dropped
    // by the book check in Consulta.
    return {L("Defuncion"), L("IDDifunto"), L("Libro_Defuncion"), L("IDLibroDefuncion"), false,
            L("P.Nombre AS Nombre, P.PrimerApellido AS PrimerApellido, P.SegundoApellido AS SegundoApellido, "
              "P.NombrePadre AS NombrePadre, P.NombreMadre AS NombreMadre, P.Consorte AS Consorte, "
              "P.NombresHijos AS NombresHijos, P.Parroco AS Parroco, DD.FechaDefuncion AS FechaSacramento"),
            L("LEFT JOIN Defuncion_Datos AS DD ON DD.CodDifunto = P.IDDifunto ")};
}

// Alcance chooses the filter. Libro filters on `P.CodLibro = ?`, and Partida filters on the entry
// key, for example `P.IDConfirmacion = ?`. Rows come ordered by folio and then key, and Partidas
// refines that order afterwards.
QString Consulta(const Lectura& d, PartidasDocumento::Alcance alcance)
{
    // A request has no book: its parish is the one that made it. An entry
    // whose book row is gone gives no row, as the book query would.
    const QString parroquia =
        d.solicitudes ? L("IIf(P.CodLibro > 0, L.CodInstitucion, P.InstitucionSolicitud)") : L("L.CodInstitucion");
    // The book check sits in WHERE because a LEFT JOIN keeps entries that have no book row. For a
    // confirmation request with `CodLibro` 0, the `P.CodLibro = 0` branch lets the row through. An
    // entry pointing at book 12 with no row 12 fails `L.IDLibroConfirmacion IS NOT NULL` and is
    // dropped.
    const QString conLibro = d.solicitudes ? L(" AND (P.CodLibro = 0 OR L.") + d.claveLibro + L(" IS NOT NULL)")
                                           : L(" AND L.") + d.claveLibro + L(" IS NOT NULL");
    // Columns shared by every sacrament come first, then the sacrament's own `columnas` and
    // `uniones`. The parish block uses `Institucion_` aliases, unlike the marriage statement.
    return L("SELECT P.CodLibro AS CodLibro, L.Nombre AS Libro, L.Nuevo AS LibroNuevo, P.Folio AS Folio, "
             "P.Numero AS Numero, P.Anulada AS Anulada, P.NotasMarginales AS NotasMarginales, "
             "P.Observaciones AS Observaciones, I.InstitucionTipo AS InstitucionTipo, "
             "I.InstitucionNombre AS InstitucionNombre, I.Domicilio AS Institucion_Domicilio, "
             "I.CP AS Institucion_CP, M.Nombre AS Institucion_Poblacion, "
             "PR.Nombre AS Institucion_Provincia, I.Diocesis AS Institucion_Diocesis, "
             "I.Parroco AS Institucion_Parroco, I.EncargadoArchivo AS Institucion_Archivo, ") +
           d.columnas + L(" FROM ") + d.tablaPartida + L(" AS P LEFT JOIN ") + d.tablaLibro + L(" AS L ON L.") +
           d.claveLibro + L(" = P.CodLibro ") + d.uniones + L("LEFT JOIN Institucion AS I ON I.IDInstitucion = ") +
           parroquia +
           L(" LEFT JOIN Municipio AS M ON M.IDMunicipio = I.CodMunicipio "
             "LEFT JOIN Provincia AS PR ON PR.IDProvincia = M.CodProvincia WHERE ") +
           (alcance == PartidasDocumento::Alcance::Libro ? L("P.CodLibro = ?") : L("P.") + d.clave + L(" = ?")) +
           conLibro + L(" ORDER BY P.Folio, P.") + d.clave;
}

// The parish columns carry plain aliases (`Domicilio`, `CP`, …). The wedding data and the file's
// witnesses come from `Matrimonio_Compromiso` and `Matrimonio_Expediente`, each joined on the
// marriage id.
QString ConsultaMatrimonios(PartidasDocumento::Alcance alcance)
{
    return L("SELECT P.IDMatrimonio AS IDMatrimonio, P.CodNovios AS CodNovios, P.CodNovias AS CodNovias, "
             "L.Nombre AS Libro, L.Nuevo AS LibroNuevo, P.Folio AS Folio, P.Numero AS Numero, P.Anulada AS Anulada, "
             "P.NotasMarginales AS NotasMarginales, P.Observaciones AS Observaciones, "
             "I.InstitucionTipo AS InstitucionTipo, I.InstitucionNombre AS InstitucionNombre, "
             "I.Domicilio AS Domicilio, I.CP AS CP, M.Nombre AS Poblacion, PR.Nombre AS Provincia, "
             "I.Diocesis AS Diocesis, I.Parroco AS Parroco, "
             "I.EncargadoArchivo AS EncargadoArchivo, C.FechaMatrimonio AS FechaMatrimonio, "
             "C.HoraMatrimonio AS HoraMatrimonio, C.Celebrante AS Celebrante, C.Padrino AS Padrino, "
             "C.Madrina AS Madrina, E.NombreTestigo1 AS NombreTestigo1, "
             "E.PrimerApellidoTestigo1 AS PrimerApellidoTestigo1, "
             "E.SegundoApellidoTestigo1 AS SegundoApellidoTestigo1, "
             "E.NombreTestigo2 AS NombreTestigo2, E.PrimerApellidoTestigo2 AS PrimerApellidoTestigo2, "
             "E.SegundoApellidoTestigo2 AS SegundoApellidoTestigo2 FROM Matrimonio AS P "
             "LEFT JOIN Libro_Matrimonio AS L ON L.IDLibroMatrimonio = P.CodLibro "
             "LEFT JOIN Institucion AS I ON I.IDInstitucion = IIf(P.CodLibro > 0, L.CodInstitucion, "
             "P.InstitucionSolicitud) "
             "LEFT JOIN Municipio AS M ON M.IDMunicipio = I.CodMunicipio "
             "LEFT JOIN Provincia AS PR ON PR.IDProvincia = M.CodProvincia "
             "LEFT JOIN Matrimonio_Compromiso AS C ON C.CodMatrimonio = P.IDMatrimonio "
             "LEFT JOIN Matrimonio_Expediente AS E ON E.CodMatrimonio = P.IDMatrimonio WHERE ") +
           (alcance == PartidasDocumento::Alcance::Libro ? L("P.CodLibro = ?") : L("P.IDMatrimonio = ?")) +
           L(" ORDER BY P.Folio, P.IDMatrimonio");
}

// Every row of `rs`, its values by the names of its columns.
QList<PartidasDocumento::Fila> Filas(db::Recordset rs)
{
    // Rows are keyed by the column aliases of the statement. If a name appears twice, QMap insert
    // keeps the value of the later column.
    QList<PartidasDocumento::Fila> filas;
    // Reads the recordset forward until EOF, so it is consumed once.
    for (; !rs.isEOF(); rs.MoveNext()) {
        PartidasDocumento::Fila fila;
        for (int i = 0; i < rs.Fields().Count(); ++i)
            fila.insert(rs.Fields()[i].Name(), rs.value(i));
        filas << fila;
    }
    return filas;
}

} // namespace

QList<PartidasDocumento::Fila> PartidasDocumento::Partidas(Sacramento s, Alcance alcance, qint64 id) const
{
    // Marriages take their own statement. Every other sacrament gets one built from its De
    // reading.
    const QString sql = s == Sacramento::Matrimonio ? ConsultaMatrimonios(alcance) : Consulta(De(s), alcance);
    // The single parameter is a book id or an entry id, depending on `alcance`.
    QList<Fila> filas = Filas(m_con.Query(sql, {id}));
    // Numbers are texts: the statement gives each folio's entries in the
    // order of their ids, and they are put in the order of their numbers
    // here, as the lists show them; entries of one number (or none) stay
    // in the order of their ids, as in the lists.
    const auto folio = [](const Fila& f) {
        const db::Value v = f.value(QStringLiteral("Folio"));
        // A Null folio becomes an empty optional, which sorts before any folio number.
        return v.isNull() ? std::optional<qint64>() : std::optional<qint64>(v.toInt64());
    };
    const auto numero = [](const Fila& f) {
        const db::Value v = f.value(QStringLiteral("Numero"));
        // A Null number reaches NumeroAntes as an empty text.
        return v.isNull() ? QString() : v.toString();
    };
    // A stable sort keeps the statement's id order for ties. For example, ids 5 and 7 on folio 3
    // with equal numbers stay in that order, 5 then 7.
    std::stable_sort(filas.begin(), filas.end(), [&](const Fila& a, const Fila& b) {
        const std::optional<qint64> fa = folio(a);
        const std::optional<qint64> fb = folio(b);
        if (fa != fb)
            return fa < fb; // no folio first, as the statement orders it
        return LibroStore::NumeroAntes(numero(a), numero(b));
    });
    return filas;
}

// `%1` becomes `Novias` or `Novios`. For a bride this gives `Matrimonio_Novias`,
// `Matrimonio_Novias_RegCivil` joined on `R.CodNovias = C.IDNovias`, and likewise for the baptism
// table.
std::optional<PartidasDocumento::Fila> PartidasDocumento::Contrayente(bool novia, qint64 id) const
{
    const QList<Fila> filas = Filas(m_con.Query(
        L("SELECT C.Nombre AS Nombre, C.PrimerApellido AS PrimerApellido, C.SegundoApellido AS SegundoApellido, "
          "C.Nacionalidad AS Nacionalidad, R.NombrePadre AS NombrePadre, R.NombreMadre AS NombreMadre, "
          "R.EstadoCivil AS EstadoCivil, R.Pagina AS PaginaRegistroCivil, B.Parroquia AS ParroquiaBautismo, "
          "B.Libro AS LibroBautismo, B.Folio AS FolioBautismo, B.Numero AS NumeroBautismo, "
          "B.FechaBautismo AS FechaBautismo FROM Matrimonio_%1 AS C "
          "LEFT JOIN Matrimonio_%1_RegCivil AS R ON R.Cod%1 = C.ID%1 "
          "LEFT JOIN Matrimonio_%1_Bautismo AS B ON B.Cod%1 = C.ID%1 WHERE C.ID%1 = ?")
            .arg(novia ? L("Novias") : L("Novios")),
        {id}));
    // If the person's id matches no row, there is no Fila to give.
    if (filas.isEmpty())
        return std::nullopt;
    // Only the first row is returned. The statement has no ORDER BY, so which row that is among
    // several side rows is not fixed.
    return filas.first();
}

qint64 PartidasDocumento::Parroquia(Sacramento s, qint64 id) const
{
    // The reading supplies table names only for the sacraments other than marriage.
    const Lectura d = De(s);
    // Only a marriage request names its parish here; other requests have none.
    const db::Recordset rs =
        s == Sacramento::Matrimonio
            ? m_con.Query(L("SELECT IIf(P.CodLibro > 0, L.CodInstitucion, P.InstitucionSolicitud) "
                            "FROM Matrimonio AS P LEFT JOIN Libro_Matrimonio AS L "
                            "ON L.IDLibroMatrimonio = P.CodLibro WHERE P.IDMatrimonio = ?"),
                          {id})
            : m_con.Query(L("SELECT L.CodInstitucion FROM ") + d.tablaPartida + L(" AS P INNER JOIN ") +
                              d.tablaLibro + L(" AS L ON L.") + d.claveLibro + L(" = P.CodLibro WHERE P.") + d.clave +
                              L(" = ?"),
                          {id});
    // Returns 0 when no row is found, or when the parish is Null, as for a marriage request with
    // no `InstitucionSolicitud`.
    return rs.isEOF() || rs.value(0).isNull() ? 0 : rs.value(0).toInt64();
}
