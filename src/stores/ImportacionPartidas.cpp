#include "stores/ImportacionPartidas.h"

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

namespace {

using Sacramento = LibroStore::Sacramento;

// The entry's columns past the common ones, and its data row's table and
// columns (the entry's key first).
struct Columnas {
    const char* partida;
    const char* tablaDatos;
    const char* datos;
};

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

QString Marcas(const QString& columnas)
{
    QStringList marcas;
    for (qsizetype i = 0; i <= columnas.count(QLatin1Char(',')); ++i)
        marcas << QStringLiteral("?");
    return marcas.join(QStringLiteral(", "));
}

QString InsertarPersona(const char* tabla)
{
    return QStringLiteral("INSERT INTO %1 (Nombre, PrimerApellido, SegundoApellido) VALUES (?, ?, ?)")
        .arg(QLatin1String(tabla));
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

QString ImportacionPartidas::Clave(const db::Value& folio, const QString& numero)
{
    return (folio.isNull() ? QString() : QString::number(folio.toInt64())) + QLatin1Char('|') + numero;
}

const QSet<QString>& ImportacionPartidas::Previas(qint64 idLibro)
{
    if (const auto it = m_previas.constFind(idLibro); it != m_previas.cend())
        return it.value();
    QSet<QString>& previas = m_previas[idLibro];
    for (db::Recordset rs = m_con.Query(QStringLiteral("SELECT Folio, Numero FROM %1 WHERE CodLibro = ?")
                                            .arg(LibroStore::TablaPartidas(m_sacramento)),
                                        {idLibro});
         !rs.isEOF(); rs.MoveNext())
        previas.insert(Clave(rs.value(0), rs.value(1).isNull() ? QString() : rs.value(1).toString()));
    return previas;
}

qint64 ImportacionPartidas::Persona(const QString& tabla, const QString& sql, const PartidaImportada::Nombre& n)
{
    m_escritura.Cambia(tabla);
    m_con.Exec(sql, {n.nombre, n.primerApellido, n.segundoApellido});
    return m_con.LastInsertId();
}

ImportacionPartidas::Resultado ImportacionPartidas::Importar(const PartidaImportada& p)
{
    m_ultimoId = 0;
    const QString clave = Clave(p.folio, p.numero);
    if (Previas(p.idLibro).contains(clave))
        return Resultado::YaEstaba;
    QSet<QString>& escritas = m_escritas[p.idLibro];
    if (escritas.contains(clave))
        return Resultado::Repetida;
    escritas.insert(clave);

    // Statement texts made once per process: the connection keeps each
    // prepared under its text.
    static const QString padres = InsertarPersona("Bautismo_Padres");
    static const QString madres = InsertarPersona("Bautismo_Madres");
    static const QString novios = InsertarPersona("Matrimonio_Novios");
    static const QString novias = InsertarPersona("Matrimonio_Novias");
    QList<db::Value> valores = {p.idLibro, p.folio, p.numero, false, p.notas, p.observaciones};
    QList<db::Value> datos;
    switch (m_sacramento) {
    case Sacramento::Bautismo:
        valores << 0 << p.fecha
                << (p.padre ? Persona(QStringLiteral("Bautismo_Padres"), padres, *p.padre) : 0)
                << (p.madre ? Persona(QStringLiteral("Bautismo_Madres"), madres, *p.madre) : 0) << p.padrino
                << p.madrina << p.ministro;
        datos = {p.persona.nombre, p.persona.primerApellido, p.persona.segundoApellido};
        break;
    case Sacramento::Confirmacion:
        valores << 0 << p.persona.nombre << p.persona.primerApellido << p.persona.segundoApellido << p.nombrePadre
                << p.nombreMadre;
        datos = {p.fecha, p.ministro, p.padrino};
        break;
    case Sacramento::Matrimonio:
        valores << 0 << Persona(QStringLiteral("Matrimonio_Novios"), novios, p.persona)
                << Persona(QStringLiteral("Matrimonio_Novias"), novias, p.novia);
        datos = {p.fecha, p.padrino, p.madrina, p.celebrante};
        break;
    case Sacramento::Defuncion:
        valores << p.persona.nombre << p.persona.primerApellido << p.persona.segundoApellido << p.consorte
                << p.nombrePadre << p.nombreMadre << p.parroco;
        datos = {p.fecha};
        break;
    }
    m_con.Exec(m_sqlPartida, valores);
    m_ultimoId = m_con.LastInsertId();
    datos.prepend(m_ultimoId);
    m_con.Exec(m_sqlDatos, datos);
    m_escritura.Cambia(m_tablaDatos);
    return Resultado::Escrita;
}

void ImportacionPartidas::Commit()
{
    m_escritura.Commit();
}
