#include "EmitidosAMano.h"

#include "core/IdentificacionFiscal.h"
#include "platform/db/JetCollation.h"
#include "platform/db/Value.h"
#include "stores/NombreInstitucion.h"
#include "stores/NombrePersona.h"
#include "support/SqliteCrudo.h"

#include <QElapsedTimer>
#include <QString>

#include <cctype>
#include <cstdio>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace bench {
namespace {

int CompararJet(void*, int largoA, const void* a, int largoB, const void* b)
{
    return db::JetCollation::compare(std::string_view(static_cast<const char*>(a), std::size_t(largoA)),
                                     std::string_view(static_cast<const char*>(b), std::size_t(largoB)));
}

QString Texto(sqlite3_value* v)
{
    if (sqlite3_value_type(v) == SQLITE_NULL)
        return {};
    const auto* texto = reinterpret_cast<const char*>(sqlite3_value_text(v));
    return QString::fromUtf8(texto, sqlite3_value_bytes(v));
}

void Devolver(sqlite3_context* c, const QString& texto)
{
    const QByteArray utf8 = texto.toUtf8();
    sqlite3_result_text(c, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

// nombre_papel(Nombre, PrimerApellido, SegundoApellido, codTipoPersonaModelo182):
// the donor as a certificate names him.
void NombrePapel(sqlite3_context* c, int, sqlite3_value** v)
{
    const bool entidad = sqlite3_value_type(v[3]) != SQLITE_NULL
                         && nombre_persona::EsEntidad(db::Value(qint64(sqlite3_value_int64(v[3]))));
    const nombre_persona::Partes p = nombre_persona::ComoLasLeeSql({Texto(v[0]), Texto(v[1]), Texto(v[2]), entidad});
    Devolver(c, nombre_persona::Natural({p.nombre, p.primerApellido, p.segundoApellido}));
}

// nif_papel(DNI): the N.I.F. a certificate states, "" when it is none.
void NifPapel(sqlite3_context* c, int, sqlite3_value** v)
{
    const QString nif = Texto(v[0]);
    Devolver(c, identificacion_fiscal::EsNumeroFiscal(nif) ? nif : QString());
}

// entidad_papel(InstitucionTipo, InstitucionNombre): the institution as a
// certificate's heading names it.
void EntidadPapel(sqlite3_context* c, int, sqlite3_value** v)
{
    Devolver(c, nombre_institucion::ConArticulo(Texto(v[0]), Texto(v[1])));
}

// simplificado(texto): blanks at either end gone, runs of them one blank.
void Simplificado(sqlite3_context* c, int, sqlite3_value** v)
{
    Devolver(c, Texto(v[0]).simplified());
}

// Runs the carrying's statements, each prepared once and stepped to its
// end, with its plan printed first when asked.
class Pasos {
public:
    Pasos(sqlite3* h, bool planes) : m_h(h), m_planes(planes) {}

    void Hacer(const std::string& sql) const
    {
        Plan(sql);
        QElapsedTimer reloj;
        reloj.start();
        sqlite3_stmt* st = Preparar(m_h, sql);
        int rc = SQLITE_ROW;
        while (rc == SQLITE_ROW)
            rc = sqlite3_step(st);
        if (rc != SQLITE_DONE) {
            std::fprintf(stderr, "%s: %s\n", sql.c_str(), sqlite3_errmsg(m_h));
            std::exit(1);
        }
        sqlite3_finalize(st);
        if (m_planes)
            std::printf("  (%.2f ms)\n", double(reloj.nsecsElapsed()) / 1e6);
    }

    long long Contar(const std::string& sql, const std::string& a = {}, const std::string& b = {}) const
    {
        sqlite3_stmt* st = Preparar(m_h, sql);
        if (!a.empty())
            sqlite3_bind_text(st, 1, a.data(), int(a.size()), SQLITE_TRANSIENT);
        if (!b.empty())
            sqlite3_bind_text(st, 2, b.data(), int(b.size()), SQLITE_TRANSIENT);
        const long long n = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int64(st, 0) : 0;
        sqlite3_finalize(st);
        return n;
    }

    bool HayTabla(const char* esquema, const std::string& tabla) const
    {
        return Contar(std::string("SELECT count(*) FROM ") + esquema
                          + ".sqlite_master WHERE type = 'table' AND name = ?1 COLLATE NOCASE",
                      tabla)
               > 0;
    }

    std::vector<std::string> Columnas(const char* esquema, const std::string& tabla) const
    {
        std::vector<std::string> columnas;
        sqlite3_stmt* st = Preparar(m_h, "SELECT name FROM pragma_table_info(?1, ?2) ORDER BY cid");
        sqlite3_bind_text(st, 1, tabla.data(), int(tabla.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, esquema, -1, SQLITE_STATIC);
        while (sqlite3_step(st) == SQLITE_ROW)
            columnas.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
        return columnas;
    }

    bool TieneColumna(const char* esquema, const std::string& tabla, const std::string& columna) const
    {
        return Contar(std::string("SELECT count(*) FROM pragma_table_info(?1, '") + esquema
                          + "') WHERE name = ?2 COLLATE NOCASE",
                      tabla, columna)
               > 0;
    }

private:
    void Plan(const std::string& sql) const
    {
        if (!m_planes)
            return;
        std::printf("\n%s\n", sql.c_str());
        sqlite3_stmt* st = Preparar(m_h, "EXPLAIN QUERY PLAN " + sql);
        while (sqlite3_step(st) == SQLITE_ROW)
            std::printf("  %3d %3d  %s\n", sqlite3_column_int(st, 0), sqlite3_column_int(st, 1),
                        reinterpret_cast<const char*>(sqlite3_column_text(st, 3)));
        sqlite3_finalize(st);
    }

    sqlite3* m_h;
    bool m_planes;
};

constexpr const char* kDoceCifras = "'[0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9]'";

// The tables as the program makes them on first use.
constexpr const char* kRegistro =
    "CREATE TABLE main.[__duz_certificado_emitido] ([NumCertificado] TEXT(12) COLLATE JET CHECK "
    "(length([NumCertificado]) <= 12), [CodPersonaDonativo] LONG, [CodInstitucion] LONG, [Ejercicio] LONG, "
    "[Importe] DOUBLE, [ImporteEur] DOUBLE, [Fecha] TEXT(8) COLLATE JET CHECK (length([Fecha]) <= 8))";
constexpr const char* kReemitidos =
    "CREATE TABLE main.[__duz_certificado_reemitido] ([NumCertificado] TEXT(12) COLLATE JET CHECK "
    "(length([NumCertificado]) <= 12), [CodPersonaDonativo] LONG, [CodInstitucion] LONG, [Fecha] TEXT(8) COLLATE "
    "JET CHECK (length([Fecha]) <= 8), [Motivo] TEXT(10) COLLATE JET CHECK (length([Motivo]) <= 10), [Ejercicio] "
    "LONG, [ImporteTotal] DOUBLE, [ImporteTotalEur] DOUBLE, [Expedido] TEXT(8) COLLATE JET CHECK "
    "(length([Expedido]) <= 8), [Nombre] TEXT(255) COLLATE JET CHECK (length([Nombre]) <= 255), [NIF] TEXT(30) "
    "COLLATE JET CHECK (length([NIF]) <= 30), [Entidad] TEXT(255) COLLATE JET CHECK (length([Entidad]) <= 255), "
    "[CIF] TEXT(30) COLLATE JET CHECK (length([CIF]) <= 30), [Recibos] LONGTEXT COLLATE JET, [Clase] TEXT(10) "
    "COLLATE JET CHECK (length([Clase]) <= 10), [TextoReemision] LONGTEXT COLLATE JET)";

// The highest number of each series in `esquema`: what its receipts hold
// (twelve digits, the year's four first) and what its series remember.
// Receipt numbers are read on their index, one year at a time from the
// highest down: a step to the next lower first four characters, then the
// year's highest valid number (the index's order, the text columns'
// collation, compares character by character, so a prefix's numbers lie
// together). Certificate numbers have no index: the live file's come from
// the one pass over its receipts that reads its certificates (cr), the
// image's from a pass of their own (Series).
std::string Marcas(const Pasos& p, const char* esquema)
{
    const std::string e = esquema;
    std::string sql = "SELECT '" + e + "' AS esquema, 'NumeroRecibo' AS col, CAST(substr(m, 1, 4) AS INTEGER) AS "
                      "anio, ultimo FROM (WITH RECURSIVE prefijos(m) AS (SELECT max(NumeroRecibo) FROM " + e
                      + ".Recibo UNION ALL SELECT (SELECT max(NumeroRecibo) FROM " + e
                      + ".Recibo WHERE NumeroRecibo < substr(prefijos.m, 1, 4)) FROM prefijos WHERE prefijos.m IS NOT "
                      "NULL) SELECT m, (SELECT CAST(substr(NumeroRecibo, 5) AS INTEGER) FROM " + e
                      + ".Recibo WHERE NumeroRecibo BETWEEN substr(m, 1, 4) || '00000000' AND substr(m, 1, 4) || "
                      "'99999999' AND NumeroRecibo GLOB " + kDoceCifras + " ORDER BY NumeroRecibo DESC LIMIT 1) AS "
                      "ultimo FROM prefijos WHERE m GLOB '[0-9][0-9][0-9][0-9]*') WHERE ultimo IS NOT NULL";
    if (e == "viva")
        sql += " UNION ALL SELECT 'viva', 'NumCertificado', CAST(substr(bruto, 1, 4) AS INTEGER), "
               "CAST(substr(max(bruto), 5) AS INTEGER) FROM cr WHERE bruto GLOB " + std::string(kDoceCifras)
               + " GROUP BY substr(bruto, 1, 4)";
    if (!p.HayTabla(esquema, "__duz_serie"))
        return sql;
    for (const char* columna : {"NumeroRecibo", "NumCertificado"}) {
        const std::string prefijo = std::string("recibo.") + columna + ".";
        std::string minusculas = prefijo;
        for (char& ch : minusculas)
            ch = char(std::tolower(static_cast<unsigned char>(ch)));
        const std::string desde = std::to_string(prefijo.size() + 1);
        sql += " UNION ALL SELECT '" + e + "', '" + columna + "', CAST(substr(nombre, " + desde
               + ") AS INTEGER), ultimo FROM " + e + ".__duz_serie WHERE lower(substr(nombre, 1, "
               + std::to_string(prefijo.size()) + ")) = '" + minusculas + "' AND substr(nombre, " + desde
               + ") GLOB '[0-9][0-9][0-9][0-9]' AND CAST(substr(nombre, " + desde + ") AS INTEGER) > 0";
    }
    return sql;
}

// A column of the live records of prints, or Null where an earlier build's
// table lacks it.
std::string Columna(const Pasos& p, const char* nombre)
{
    return p.TieneColumna("viva", "__duz_certificado_reemitido", nombre) ? std::string("[") + nombre + "]"
                                                                           : std::string("NULL");
}

void Series(const Pasos& p)
{
    p.Hacer("CREATE TEMP TABLE marcas AS " + Marcas(p, "viva") + " UNION ALL " + Marcas(p, "main"));
    // The image's receipts are read for the certificates of the years only
    // where the live data went past what the image's series remember: in
    // any other year nothing is written, whatever its receipts hold.
    p.Hacer("INSERT INTO marcas SELECT 'main', 'NumCertificado', CAST(substr(NumCertificado, 1, 4) AS INTEGER), "
            "CAST(substr(max(NumCertificado COLLATE BINARY), 5) AS INTEGER) FROM main.Recibo WHERE NumCertificado "
            "GLOB " + std::string(kDoceCifras) + " AND substr(NumCertificado, 1, 4) IN (SELECT printf('%04d', v.anio) "
            "FROM marcas AS v WHERE v.esquema = 'viva' AND v.col = 'NumCertificado' AND v.ultimo > coalesce((SELECT "
            "max(m.ultimo) FROM marcas AS m WHERE m.esquema = 'main' AND m.col = 'NumCertificado' AND m.anio = "
            "v.anio), 0)) GROUP BY substr(NumCertificado, 1, 4)");
    p.Hacer("CREATE TEMP TABLE subir AS SELECT 'Recibo.' || v.col || '.' || printf('%04d', v.anio) AS nombre, "
            "v.ultimo AS ultimo, v.col = 'NumCertificado' AS certificado, v.anio AS anio FROM (SELECT col, anio, "
            "max(ultimo) AS ultimo FROM marcas WHERE esquema = 'viva' GROUP BY col, anio) AS v WHERE v.ultimo > "
            "coalesce((SELECT max(m.ultimo) FROM marcas AS m WHERE m.esquema = 'main' AND m.col = v.col AND m.anio = "
            "v.anio), 0)");
    if (p.Contar("SELECT count(*) FROM subir") == 0)
        return;
    p.Hacer("CREATE TABLE IF NOT EXISTS main.__duz_serie (nombre TEXT PRIMARY KEY COLLATE NOCASE, ultimo INTEGER NOT "
            "NULL)");
    p.Hacer("INSERT INTO main.__duz_serie (nombre, ultimo) SELECT nombre, ultimo FROM subir WHERE true ORDER BY "
            "certificado, anio ON CONFLICT (nombre) DO UPDATE SET ultimo = excluded.ultimo WHERE excluded.ultimo > "
            "ultimo");
}

void Contadores(const Pasos& p)
{
    if (!p.HayTabla("viva", "sqlite_sequence") || !p.HayTabla("main", "sqlite_sequence"))
        return;
    p.Hacer("CREATE TEMP TABLE contadores AS SELECT c.name AS name, c.seq AS seq FROM (SELECT name, max(seq) AS seq "
            "FROM viva.sqlite_sequence GROUP BY name) AS c WHERE EXISTS (SELECT 1 FROM main.sqlite_master AS t "
            "WHERE t.type = 'table' AND upper(t.name) = upper(c.name)) AND coalesce(c.seq, 0) > coalesce((SELECT "
            "max(s.seq) FROM main.sqlite_sequence AS s WHERE upper(s.name) = upper(c.name)), 0)");
    p.Hacer("UPDATE main.sqlite_sequence AS s SET seq = c.seq FROM contadores AS c WHERE upper(s.name) = "
            "upper(c.name)");
    p.Hacer("INSERT INTO main.sqlite_sequence (name, seq) SELECT name, seq FROM contadores AS c WHERE NOT EXISTS "
            "(SELECT 1 FROM main.sqlite_sequence AS s WHERE upper(s.name) = upper(c.name))");
}

// Every live table of records of what happened to the certificates (all
// but the register): made in the image as the live file made it, and each
// of its rows added as often as the live table holds more like it than the
// image, in the live table's order.
void Apuntes(const Pasos& p, sqlite3* h)
{
    std::vector<std::pair<std::string, std::string>> tablas;
    sqlite3_stmt* st = Preparar(h, "SELECT name, sql FROM viva.sqlite_master WHERE type = 'table' AND "
                                   "lower(substr(name, 1, 17)) = '__duz_certificado' AND lower(name) <> "
                                   "'__duz_certificado_emitido' ORDER BY name");
    while (sqlite3_step(st) == SQLITE_ROW)
        tablas.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)),
                            reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
    sqlite3_finalize(st);
    for (const auto& [tabla, definicion] : tablas) {
        if (!p.HayTabla("main", tabla))
            p.Hacer(definicion);
        std::string lista, clave, iguales;
        for (const std::string& c : p.Columnas("viva", tabla)) {
            if (!p.TieneColumna("main", tabla, c))
                continue;
            const std::string col = "[" + c + "]";
            lista += std::string(lista.empty() ? "" : ", ") + col;
            clave += std::string(clave.empty() ? "" : " || ',' || ") + "quote(" + col + ")";
            iguales += std::string(iguales.empty() ? "" : " AND ") + "m." + col + " IS v." + col + " COLLATE BINARY";
        }
        if (lista.empty())
            continue;
        const std::string t = "[" + tabla + "]";
        // The rows the image holds at the same rowid, alike, are the same
        // papers: the image is the live file as it was, and these tables
        // only grow. What is left is compared by content, each row as one
        // text with every value quoted (a Null apart from ""): a live row
        // goes in when it is new, or a later one of its kind than the image
        // holds. Either way a row goes in as often as the live file holds
        // more like it than the image.
        p.Hacer("CREATE TEMP TABLE pareadas (fila INTEGER PRIMARY KEY)");
        p.Hacer("INSERT INTO pareadas SELECT v.rowid FROM viva." + t + " AS v JOIN main." + t
                + " AS m ON m.rowid = v.rowid WHERE " + iguales);
        p.Hacer("CREATE TEMP TABLE apunteVivo AS SELECT " + clave + " AS k, rowid AS fila FROM viva." + t
                + " WHERE rowid NOT IN (SELECT fila FROM pareadas)");
        p.Hacer("CREATE INDEX temp.apunteVivo_k ON apunteVivo (k, fila)");
        p.Hacer("CREATE TEMP TABLE apunteImagen AS SELECT " + clave + " AS k, count(*) AS n FROM main." + t
                + " WHERE rowid NOT IN (SELECT fila FROM pareadas) GROUP BY 1");
        p.Hacer("CREATE UNIQUE INDEX temp.apunteImagen_k ON apunteImagen (k)");
        p.Hacer("INSERT INTO main." + t + " (" + lista + ") SELECT " + lista + " FROM viva." + t
                + " WHERE rowid IN (SELECT a.fila FROM apunteVivo AS a LEFT JOIN apunteImagen AS b ON b.k = a.k WHERE "
                  "b.n IS NULL OR (SELECT count(*) FROM apunteVivo AS c WHERE c.k = a.k AND c.fila <= a.fila) > b.n) "
                  "ORDER BY rowid");
        p.Hacer("DROP TABLE pareadas");
        p.Hacer("DROP TABLE apunteVivo");
        p.Hacer("DROP TABLE apunteImagen");
    }
}

// The live data's certificates: those its receipts hold (cr), the last
// paper handed out of each (pv), and both read together with the
// register's certificates the receipts hold none of (cl), in that order.
void CertificadosVivos(const Pasos& p)
{
    // One pass over the live receipts with a certificate number: each
    // number, donor and institution once (receipts without a donation count
    // only for the series' highest numbers).
    p.Hacer("CREATE TEMP TABLE cr (bruto TEXT, numero TEXT, donante INTEGER, institucion INTEGER, ejercicio INTEGER, "
            "importe, importeEur, conDonativo INTEGER)");
    p.Hacer("INSERT INTO cr SELECT R.NumCertificado COLLATE BINARY, trim(R.NumCertificado), "
            "coalesce(D.CodPersonaDonativo, 0), coalesce(D.CodInstitucion, 0), "
            "coalesce(CAST(min(substr(R.Fecha, 1, 4)) AS INTEGER), 0), sum(coalesce(R.Importe, 0)), "
            "sum(coalesce(R.ImporteEur, 0)), D.IDDonativo IS NOT NULL "
            "FROM viva.Recibo AS R LEFT JOIN viva.Donativo AS D ON D.IDDonativo = R.CodDonativo WHERE "
            "R.NumCertificado IS NOT NULL AND trim(R.NumCertificado) NOT IN ('', '0') GROUP BY R.NumCertificado "
            "COLLATE BINARY, D.CodPersonaDonativo, coalesce(D.CodInstitucion, 0), D.IDDonativo IS NOT NULL");
    p.Hacer("CREATE INDEX temp.cr_anio ON cr (donante, institucion, ejercicio)");
    p.Hacer("CREATE TEMP TABLE pv (numero TEXT, donante INTEGER, institucion INTEGER, fecha TEXT, ejercicio INTEGER, "
            "conTotal INTEGER, total, totalEur, conContenido INTEGER, nombre TEXT, nif TEXT, entidad TEXT, cif TEXT)");
    if (p.HayTabla("viva", "__duz_certificado_reemitido")
        && p.TieneColumna("viva", "__duz_certificado_reemitido", "Motivo")) {
        const std::string total = Columna(p, "ImporteTotal");
        const std::string totalEur = Columna(p, "ImporteTotalEur");
        p.Hacer("INSERT INTO pv SELECT numero, donante, institucion, fecha, ejercicio, conTotal, total, "
                "totalEur, conContenido, nombre, nif, entidad, cif FROM (SELECT trim(NumCertificado) AS numero, "
                "coalesce(CodPersonaDonativo, 0) AS donante, coalesce(CodInstitucion, 0) AS institucion, "
                "coalesce(Fecha, '') AS fecha, coalesce(" + Columna(p, "Ejercicio")
                + ", CAST(substr(trim(NumCertificado), 1, 4) AS INTEGER)) AS ejercicio, " + total + " IS NOT NULL AND "
                + totalEur + " IS NOT NULL AS conTotal, coalesce(" + total + ", 0) AS total, coalesce(" + totalEur
                + ", 0) AS totalEur, " + Columna(p, "Recibos") + " IS NOT NULL AND " + total + " IS NOT NULL AND "
                + totalEur + " IS NOT NULL AS conContenido, coalesce(" + Columna(p, "Nombre") + ", '') AS nombre, "
                "coalesce(" + Columna(p, "NIF") + ", '') AS nif, coalesce(" + Columna(p, "Entidad")
                + ", '') AS entidad, coalesce(" + Columna(p, "CIF")
                + ", '') AS cif, max(coalesce(CAST(Fecha AS INTEGER), -1) * 10000000000 + rowid) AS ultima_ FROM "
                "viva.__duz_certificado_reemitido WHERE Motivo = "
                "'impreso' GROUP BY trim(NumCertificado), coalesce(CodPersonaDonativo, 0), coalesce(CodInstitucion, "
                "0))");
    }
    p.Hacer("CREATE UNIQUE INDEX temp.pv_clave ON pv (numero, donante, institucion)");
    p.Hacer("CREATE TEMP TABLE cl (numero TEXT, donante INTEGER, institucion INTEGER, ejercicio INTEGER, importe, "
            "importeEur, fecha TEXT, conTotal INTEGER)");
    p.Hacer("INSERT INTO cl SELECT c.numero, c.donante, c.institucion, c.ejercicio, CASE WHEN p.conTotal THEN p.total "
            "ELSE c.importe END, CASE WHEN p.conTotal THEN p.totalEur ELSE c.importeEur END, coalesce(p.fecha, ''), 1 "
            "FROM cr AS c LEFT JOIN pv AS p ON p.numero = c.numero AND p.donante = c.donante AND p.institucion = "
            "c.institucion WHERE c.conDonativo ORDER BY c.rowid");
    if (p.HayTabla("viva", "__duz_certificado_emitido"))
        p.Hacer("INSERT INTO cl SELECT coalesce(g.NumCertificado, ''), coalesce(g.CodPersonaDonativo, 0), "
                "coalesce(g.CodInstitucion, 0), coalesce(g.Ejercicio, 0), coalesce(g.Importe, 0), "
                "coalesce(g.ImporteEur, 0), coalesce(g.Fecha, ''), g.ImporteEur IS NOT NULL FROM "
                "viva.__duz_certificado_emitido AS g WHERE NOT EXISTS (SELECT 1 FROM cr WHERE cr.donante = "
                "coalesce(g.CodPersonaDonativo, 0) AND cr.institucion = coalesce(g.CodInstitucion, 0) AND "
                "cr.ejercicio = coalesce(g.Ejercicio, 0) AND cr.conDonativo) ORDER BY g.rowid");
}

// The certificates handed out (the last printed of each, or its last paper)
// that the image's data states otherwise: its total (of the certificate's
// receipts, or of the year's receipts without a number when it holds none),
// or the donor's name or N.I.F., the institution or its C.I.F. as the last
// paper stated them.
void Distintos(const Pasos& p)
{
    p.Hacer("CREATE TEMP TABLE impresos AS SELECT trim(numero) AS numero, donante, institucion, ejercicio, importe, "
            "importeEur, conTotal, max(rowid) AS ultima_ FROM cl WHERE fecha <> '' GROUP BY trim(numero), donante, "
            "institucion");
    p.Hacer("CREATE UNIQUE INDEX temp.impresos_clave ON impresos (numero, donante, institucion)");
    p.Hacer("CREATE TEMP TABLE dados (numero TEXT, donante INTEGER, institucion INTEGER, ejercicio INTEGER, importe, "
            "importeEur, conTotal INTEGER)");
    p.Hacer("INSERT INTO dados SELECT numero, donante, institucion, CASE WHEN delPapel THEN pe ELSE ie END AS "
            "ejercicio, CASE WHEN delPapel THEN pt ELSE it END AS importe, CASE WHEN delPapel THEN pte ELSE ite END "
            "AS importeEur, CASE WHEN delPapel THEN pc ELSE ic END AS conTotal FROM (SELECT i.numero AS numero, "
            "i.donante AS donante, i.institucion AS institucion, p.numero IS NOT NULL AND (p.conTotal OR NOT "
            "i.conTotal OR i.numero = '') AS delPapel, p.ejercicio AS pe, p.total AS pt, p.totalEur AS pte, "
            "p.conTotal AS pc, i.ejercicio AS ie, i.importe AS it, i.importeEur AS ite, i.conTotal AS ic FROM "
            "impresos AS i LEFT JOIN pv AS p ON p.numero = i.numero AND p.donante = i.donante AND p.institucion = "
            "i.institucion UNION ALL SELECT p.numero, p.donante, p.institucion, 1, p.ejercicio, p.total, "
            "p.totalEur, p.conTotal, NULL, NULL, NULL, NULL FROM pv AS p WHERE NOT EXISTS (SELECT 1 FROM impresos AS "
            "i WHERE i.numero = p.numero AND i.donante = p.donante AND i.institucion = p.institucion))");
    // What the image states of each: its receipts under that number, read
    // through the donor's donations.
    // The institutions, a handful, are named once each.
    p.Hacer("CREATE TEMP TABLE entidades AS SELECT IDInstitucion AS id, entidad_papel(InstitucionTipo, "
            "InstitucionNombre) AS entidad, trim(coalesce(CIF, '')) AS cif FROM main.Institucion");
    p.Hacer("CREATE UNIQUE INDEX temp.entidades_id ON entidades (id)");
    // One pass over the donor's donations and their receipts for each
    // certificate handed out, in its order (no sort): the certificate's
    // receipts and the year's without a number, summed apart (none: Null),
    // and the verdict at once; the donor named only where the paper's name
    // is compared. A certificate handed out has a number: a receipt that
    // holds it, once trimmed, holds one.
    const std::string deNumero = "trim(R.NumCertificado) = k.numero AND k.numero NOT IN ('', '0')";
    const std::string delAnio = "R.IDRecibo IS NOT NULL AND (R.NumCertificado IS NULL OR trim(R.NumCertificado) IN "
                                "('', '0')) AND coalesce(CAST(substr(R.Fecha, 1, 4) AS INTEGER), 0) = k.ejercicio";
    // A text compared as the paper reads: the same, or the same once its
    // blanks are simplified.
    const auto otro = [](const std::string& papel, const std::string& ahora) {
        return "(" + papel + " <> " + ahora + " AND simplificado(" + papel + ") <> simplificado(" + ahora + "))";
    };
    p.Hacer("CREATE TEMP TABLE distintos AS SELECT numero, donante, institucion FROM (SELECT g.numero AS numero, "
            "g.donante AS donante, g.institucion AS institucion, g.importe AS importe, g.importeEur AS importeEur, "
            "g.conTotal AS conTotal, g.total IS NOT NULL AND P.IDPadron IS NOT NULL AS recuperado, g.total AS total, "
            "g.totalEur AS totalEur, g.totalAnio IS NOT NULL AS sinNumero, g.totalAnio AS totalAnio, g.totalAnioEur "
            "AS totalAnioEur, P.Nombre AS nombre, P.PrimerApellido AS apellido1, P.SegundoApellido AS apellido2, "
            "P.codTipoPersonaModelo182 AS tipo, P.DNI AS dni, coalesce(I.entidad, entidad_papel('', '')) AS entidad, "
            "coalesce(I.cif, '') AS cif, pv.conContenido AS conContenido, pv.nombre AS pNombre, pv.nif AS pNif, "
            "pv.entidad AS pEntidad, pv.cif AS pCif FROM (SELECT k.numero AS numero, k.donante AS donante, "
            "k.institucion AS institucion, k.importe AS importe, k.importeEur AS importeEur, k.conTotal AS conTotal, "
            "sum(CASE WHEN " + deNumero + " THEN coalesce(R.Importe, 0) END) AS total, sum(CASE WHEN " + deNumero
            + " THEN coalesce(R.ImporteEur, 0) END) AS totalEur, sum(CASE WHEN " + delAnio
            + " THEN coalesce(R.Importe, 0) END) AS totalAnio, sum(CASE WHEN " + delAnio
            + " THEN coalesce(R.ImporteEur, 0) END) AS totalAnioEur FROM dados AS k LEFT JOIN main.Donativo AS D ON "
              "D.CodPersonaDonativo = k.donante AND coalesce(D.CodInstitucion, 0) = k.institucion LEFT JOIN "
              "main.Recibo AS R ON R.CodDonativo = D.IDDonativo GROUP BY k.rowid) AS g LEFT JOIN main.Padron AS P ON "
              "P.IDPadron = g.donante LEFT JOIN entidades AS I ON I.id = g.institucion LEFT JOIN pv ON pv.numero = "
              "g.numero AND pv.donante = g.donante AND pv.institucion = g.institucion) AS a WHERE NOT "
              "coalesce(a.recuperado OR a.sinNumero, 0) OR NOT a.conTotal OR round(a.importeEur * 100) <> round(CASE "
              "WHEN a.recuperado THEN a.totalEur ELSE a.totalAnioEur END * 100) OR round(a.importe) <> round(CASE WHEN "
              "a.recuperado THEN a.total ELSE a.totalAnio END) OR (a.conContenido AND a.recuperado AND ("
            + otro("a.pNombre", "nombre_papel(a.nombre, a.apellido1, a.apellido2, a.tipo)") + " OR "
            + otro("a.pNif", "nif_papel(a.dni)") + " OR " + otro("a.pEntidad", "a.entidad") + " OR "
            + otro("a.pCif", "a.cif") + "))");
}

// The register of certificates handed out, rewritten whole: the image's,
// each donor, institution and year the live data holds replaced by its.
void Registro(const Pasos& p)
{
    if (p.Contar("SELECT count(*) FROM cl") == 0)
        return;
    if (!p.HayTabla("main", "__duz_certificado_emitido"))
        p.Hacer(kRegistro);
    // The live data's last certificate of each donor, institution and
    // year, in that order.
    const std::string vivos = "SELECT numero, donante, institucion, ejercicio, CASE WHEN conTotal THEN importe END AS "
                              "importe, CASE WHEN conTotal THEN importeEur END AS importeEur, nullif(fecha, '') AS "
                              "fecha, max(rowid) FROM cl GROUP BY donante, institucion, ejercicio";
    const std::string insertar = "INSERT INTO main.__duz_certificado_emitido (NumCertificado, CodPersonaDonativo, "
                                 "CodInstitucion, Ejercicio, Importe, ImporteEur, Fecha) SELECT numero, donante, "
                                 "institucion, ejercicio, importe, importeEur, fecha FROM ";
    if (p.Contar("SELECT count(*) FROM main.__duz_certificado_emitido") == 0) {
        // An image without a register (a backup made before one was kept)
        // takes the live data's as it is.
        p.Hacer(insertar + "(" + vivos + ")");
        return;
    }
    p.Hacer("CREATE TEMP TABLE nuevos AS SELECT numero, donante, institucion, ejercicio, importe, importeEur, fecha "
            "FROM (" + vivos + ")");
    p.Hacer("CREATE UNIQUE INDEX temp.nuevos_clave ON nuevos (donante, institucion, ejercicio)");
    p.Hacer("CREATE TEMP TABLE registro AS SELECT * FROM nuevos UNION ALL SELECT numero, donante, institucion, "
            "ejercicio, importe, importeEur, fecha FROM (SELECT NumCertificado AS numero, coalesce(CodPersonaDonativo, "
            "0) AS donante, coalesce(CodInstitucion, 0) AS institucion, coalesce(Ejercicio, 0) AS ejercicio, CASE WHEN "
            "ImporteEur IS NOT NULL THEN coalesce(Importe, 0) END AS importe, ImporteEur AS importeEur, nullif(Fecha, "
            "'') AS fecha, max(rowid) FROM main.__duz_certificado_emitido GROUP BY coalesce(CodPersonaDonativo, 0), "
            "coalesce(CodInstitucion, 0), coalesce(Ejercicio, 0)) AS v WHERE NOT EXISTS (SELECT 1 FROM nuevos AS c "
            "WHERE c.donante = v.donante AND c.institucion = v.institucion AND c.ejercicio = v.ejercicio)");
    p.Hacer("DELETE FROM main.__duz_certificado_emitido");
    p.Hacer(insertar + "registro ORDER BY donante, institucion, ejercicio");
}

// Each certificate the image's data states otherwise than it was handed
// out, recorded as changed today: its next print says it replaces it.
void Reemitidos(const Pasos& p)
{
    if (p.Contar("SELECT count(*) FROM distintos") == 0)
        return;
    if (!p.HayTabla("main", "__duz_certificado_reemitido"))
        p.Hacer(kReemitidos);
    p.Hacer("INSERT INTO main.__duz_certificado_reemitido (NumCertificado, CodPersonaDonativo, CodInstitucion, Fecha, "
            "Motivo) SELECT numero, donante, institucion, strftime('%Y%m%d', 'now', 'localtime'), NULL FROM distintos "
            "ORDER BY numero || '|' || donante || '|' || institucion");
}

} // namespace

void PrepararImagen(sqlite3* h)
{
    sqlite3_create_collation_v2(h, db::kJetCollation, SQLITE_UTF8, nullptr, CompararJet, nullptr);
    const int fija = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    sqlite3_create_function(h, "nombre_papel", 4, fija, nullptr, NombrePapel, nullptr, nullptr);
    sqlite3_create_function(h, "nif_papel", 1, fija, nullptr, NifPapel, nullptr, nullptr);
    sqlite3_create_function(h, "entidad_papel", 2, fija, nullptr, EntidadPapel, nullptr, nullptr);
    sqlite3_create_function(h, "simplificado", 1, fija, nullptr, Simplificado, nullptr, nullptr);
}

void LlevarEmitidos(sqlite3* h, const QByteArray& viva, bool planes)
{
    const Pasos p(h, planes);
    sqlite3_stmt* adjuntar = Preparar(h, "ATTACH ?1 AS viva");
    sqlite3_bind_text(adjuntar, 1, viva.constData(), int(viva.size()), SQLITE_TRANSIENT);
    Paso(h, adjuntar);
    sqlite3_finalize(adjuntar);
    Ejecutar(h, "PRAGMA temp_store = MEMORY; BEGIN");
    // Read before anything is written: what the image's receipts state.
    CertificadosVivos(p);
    Distintos(p);
    Series(p);
    Contadores(p);
    Apuntes(p, h);
    Registro(p);
    Reemitidos(p);
    Ejecutar(h, "COMMIT; DETACH viva");
}

} // namespace bench
