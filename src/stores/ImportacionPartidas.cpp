/*
 * Imports the entries of one sacrament into the parish books. The constructor builds the INSERT
 * texts for the entry table and its data table from ColumnasDe. Each Importar call first checks
 * the entry's place (book, folio, comparable number) in a per-book map that is filled from
 * LibroStore the first time that book is used. Only for a free place does it insert the side
 * person rows, the entry and its data row. Everything runs inside the one Escritura the
 * constructor opens, which gathers the tables touched, and nothing is kept until Commit is called.
 */
#include "stores/ImportacionPartidas.h"

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "stores/IdentidadPersona.h"
#include "stores/NombrePersona.h"

#include <array>

namespace {

using Sacramento = LibroStore::Sacramento;

// The entry's columns past the common ones, and its data row's table and
// columns (the entry's key first).
struct Columnas {
    const char* partida;
    const char* tablaDatos;
    const char* datos;
};

// Defuncion leaves the switch and reaches the final return, as does any value the switch has no
// case for.
Columnas ColumnasDe(Sacramento sacramento)
{
    switch (sacramento) {
    case Sacramento::Bautismo:
        return {"InstitucionSolicitud, FechaBautismo, CodPadres, CodMadres, Padrino, Madrina, Ministro",
                "Bautismo_Hijo", "CodBautismo, Nombre, PrimerApellido, SegundoApellido"};
    case Sacramento::Confirmacion:
        return {"InstitucionSolicitud, Nombre, PrimerApellido, SegundoApellido, NombrePadre, NombreMadre",
                "Confirmacion_Datos", "CodConfirmacion, FechaConfirmacion, Ministro, Padrino"};
    case Sacramento::Matrimonio:
        return {"InstitucionSolicitud, CodNovios, CodNovias", "Matrimonio_Compromiso",
                "CodMatrimonio, FechaMatrimonio, Padrino, Madrina, Celebrante"};
    case Sacramento::Defuncion:
        break;
    }
    return {"Nombre, PrimerApellido, SegundoApellido, Consorte, NombrePadre, NombreMadre, Parroco",
            "Defuncion_Datos", "CodDifunto, FechaDefuncion"};
}

// One marker per column, counted as commas plus one: "CodLibro, Folio, Numero" gives "?, ?, ?".
QString Marcas(const QString& columnas)
{
    QStringList marcas;
    for (qsizetype i = 0; i <= columnas.count(QLatin1Char(',')); ++i)
        marcas << QStringLiteral("?");
    return marcas.join(QStringLiteral(", "));
}

// The side tables of persons, and their inserts.
constexpr const char* kTablasPersona[4] = {"Bautismo_Padres", "Bautismo_Madres", "Matrimonio_Novios",
                                           "Matrimonio_Novias"};
// These are indices into kTablasPersona and m_cambiadas, so their order must match the table names
// above.
enum { kPadres, kMadres, kNovios, kNovias };

const QString& InsertarPersona(int tabla)
{
    // Made once per process: the connection keeps each prepared under its
    // text.
    static const std::array<QString, 4> sql = [] {
        std::array<QString, 4> textos;
        for (int i = 0; i < 4; ++i)
            textos[i] = QStringLiteral("INSERT INTO %1 (Nombre, PrimerApellido, SegundoApellido) VALUES (?, ?, ?)")
                            .arg(QLatin1String(kTablasPersona[i]));
        return textos;
    }();
    return sql[tabla];
}

} // namespace

ImportacionPartidas::ImportacionPartidas(db::Connection& conLocal, LibroStore::Sacramento sacramento)
    : m_con(conLocal), m_sacramento(sacramento), m_escritura(conLocal, {LibroStore::TablaPartidas(sacramento)})
{
    const Columnas c = ColumnasDe(sacramento);
    const QString partida = QStringLiteral("CodLibro, Folio, Numero, Anulada, NotasMarginales, Observaciones, ") +
                            QLatin1String(c.partida);
    m_sqlPartida = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                       .arg(LibroStore::TablaPartidas(sacramento), partida, Marcas(partida));
    m_tablaDatos = QLatin1String(c.tablaDatos);
    m_sqlDatos = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                     .arg(m_tablaDatos, QLatin1String(c.datos), Marcas(QLatin1String(c.datos)));
}

// Places collide only when they agree on whether a folio is present, on the folio, and on the
// comparable number. A Null folio sets conFolio to false, so it never equals folio 0.
ImportacionPartidas::Clave ImportacionPartidas::ClaveDe(const db::Value& folio, const QString& numero)
{
    const QString comparable = LibroStore::NumeroComparable(numero);
    return folio.isNull() ? Clave{false, 0, comparable} : Clave{true, folio.toInt64(), comparable};
}

QString ImportacionPartidas::Persona(Sacramento sacramento, const PartidaImportada& p)
{
    const auto natural = [](const PartidaImportada::Nombre& n) {
        return nombre_persona::Natural({n.nombre, n.primerApellido, n.segundoApellido});
    };
    // Empty names are dropped before the join, so a marriage with no bride's name gives the groom
    // alone, and an entry naming nobody gives "".
    QStringList personas{natural(p.persona)};
    if (sacramento == Sacramento::Matrimonio)
        personas << natural(p.novia);
    personas.removeAll(QString());
    return personas.join(QStringLiteral(" y "));
}

ImportacionPartidas::Partidas& ImportacionPartidas::DelLibro(qint64 idLibro)
{
    // A book's entries arrive one after another, so the cached pointer skips the map lookup. The
    // pointer stays valid because unordered_map does not move its elements when it grows.
    if (m_libroActual && m_idLibroActual == idLibro)
        return *m_libroActual;
    const auto [it, nuevo] = m_libros.try_emplace(idLibro);
    // A book's existing entries are read only the first time the book is seen; if two of them
    // share a place, try_emplace keeps the first.
    if (nuevo) {
        for (const LibroStore::PartidaEnLibro& partida : LibroStore(m_con).PartidasDelLibro(m_sacramento, idLibro))
            it->second.try_emplace(ClaveDe(partida.folio, partida.numero), Ocupacion{Origen::Previa, partida.persona});
    }
    m_idLibroActual = idLibro;
    m_libroActual = &it->second;
    return it->second;
}

void ImportacionPartidas::Cambia(int tabla)
{
    // Each person table joins the write's tables once, the first time a row goes into it.
    if (m_cambiadas[tabla])
        return;
    m_cambiadas[tabla] = true;
    m_escritura.Cambia(QLatin1String(kTablasPersona[tabla]));
}

qint64 ImportacionPartidas::Persona(int tabla, const PartidaImportada::Nombre& n)
{
    Cambia(tabla);
    m_persona.clear();
    m_persona << n.nombre << n.primerApellido << n.segundoApellido;
    m_con.Exec(InsertarPersona(tabla), m_persona);
    // This is the new person's id, which the entry row stores in its CodPadres, CodMadres,
    // CodNovios or CodNovias column.
    return m_con.LastInsertId();
}

ImportacionPartidas::Resultado ImportacionPartidas::Importar(const PartidaImportada& p)
{
    // Reset first, so UltimoId is 0 and Ocupante is empty for every result except the ones that
    // set them.
    m_ultimoId = 0;
    m_ocupante.clear();
    m_ocupadaPorImportada = false;
    // One look-up tells both whether the book held the place and whether
    // this import took it already.
    QString persona = Persona(m_sacramento, p);
    const auto [it, nueva] =
        DelLibro(p.idLibro).try_emplace(ClaveDe(p.folio, p.numero), Ocupacion{Origen::Escrita, persona});
    if (!nueva) {
        const Ocupacion& ocupacion = it->second;
        // Persons compare through identidad_persona::Nombre, so accents, case and punctuation do
        // not matter, but word order does.
        const bool mismaPersona = identidad_persona::Nombre(ocupacion.persona) == identidad_persona::Nombre(persona);
        // For the same person, an entry the book held before the import gives YaEstaba, and one
        // written earlier by this import gives Repetida; neither case writes anything.
        if (mismaPersona)
            return ocupacion.origen == Origen::Previa ? Resultado::YaEstaba : Resultado::Repetida;
        m_ocupante = ocupacion.persona;
        m_ocupadaPorImportada = ocupacion.origen == Origen::Escrita;
        return Resultado::Ocupada;
    }

    m_valores.clear();
    m_datos.clear();
    // The common columns go in the order of m_sqlPartida: book, folio, number, Anulada as false,
    // notes and remarks. The sacrament's values follow in ColumnasDe's order.
    m_valores << p.idLibro << p.folio << p.numero << false << p.notas << p.observaciones;
    switch (m_sacramento) {
    case Sacramento::Bautismo:
        // The leading 0 fills InstitucionSolicitud. A missing father or mother stores 0 and writes
        // no person row.
        m_valores << 0 << p.fecha << (p.padre ? Persona(kPadres, *p.padre) : 0)
                  << (p.madre ? Persona(kMadres, *p.madre) : 0) << p.padrino << p.madrina << p.ministro;
        m_datos << p.persona.nombre << p.persona.primerApellido << p.persona.segundoApellido;
        break;
    case Sacramento::Confirmacion:
        m_valores << 0 << p.persona.nombre << p.persona.primerApellido << p.persona.segundoApellido
                  << p.nombrePadre << p.nombreMadre;
        m_datos << p.fecha << p.ministro << p.padrino;
        break;
    case Sacramento::Matrimonio:
        // The groom and the bride always get person rows, even when their names are empty.
        m_valores << 0 << Persona(kNovios, p.persona) << Persona(kNovias, p.novia);
        m_datos << p.fecha << p.padrino << p.madrina << p.celebrante;
        break;
    case Sacramento::Defuncion:
        m_valores << p.persona.nombre << p.persona.primerApellido << p.persona.segundoApellido << p.consorte
                  << p.nombrePadre << p.nombreMadre << p.parroco;
        m_datos << p.fecha;
        break;
    }
    m_con.Exec(m_sqlPartida, m_valores);
    m_ultimoId = m_con.LastInsertId();
    // The data row's key column comes first in ColumnasDe, so the new entry id goes at the front.
    m_datos.prepend(m_ultimoId);
    m_con.Exec(m_sqlDatos, m_datos);
    // Escritura::Cambia skips a table it already lists, so calling it for every entry adds the
    // data table only once.
    m_escritura.Cambia(m_tablaDatos);
    return Resultado::Escrita;
}

void ImportacionPartidas::Commit()
{
    // Announces and commits the entry table, the data table and whichever person tables were
    // written, provided some row changed.
    m_escritura.Commit();
}
