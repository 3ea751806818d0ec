/*
 * Upgrades a parish database, step by step, from the 2.0.0 layout to the current one using only
 * the SQLite C API, as the raw side of the upgrade bench. ActualizarCrudo registers two SQL
 * functions, `euros` and `es_cif`, that the steps call, and turns legacy_alter_table on. For each
 * of four steps it backs up the database under CopiasBD/<label>, runs the step's changes in one
 * immediate transaction and writes the new version into Informacion. Despues then adds columns,
 * the census counts with their triggers, indexes and counters in a transaction of its own, and
 * VACUUM ends the run. Most column changes go through Reconstruir, which splits the table's CREATE
 * TABLE text with Piezas and NombreDe, builds the new table, copies the rows and recreates the
 * indexes and triggers. Any failing statement ends the process through the bench helpers.
 */
#include "ActualizacionCruda.h"

#include "core/IdentificacionFiscal.h"
#include "core/cCurrency.h"
#include "seed/DatosSemilla.h"
#include "stores/NombreInstitucion.h"

#include "support/SqliteCrudo.h"

#include <QDir>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

using bench::Ejecutar;
using bench::Paso;
using bench::Preparar;

// A text column as the parish layout declares it: its width checked.
std::string Texto(const std::string& nombre, int ancho, const std::string& resto = {})
{
    // Texto("Nombre", 40) gives "[Nombre] NVARCHAR(40) COLLATE JET CHECK (length([Nombre]) <=
    // 40)". `resto`, such as " DEFAULT ''", goes between the type and COLLATE.
    return "[" + nombre + "] NVARCHAR(" + std::to_string(ancho) + ")" + resto + " COLLATE JET CHECK (length([" + nombre +
           "]) <= " + std::to_string(ancho) + ")";
}

// A memo column gets the same collation but no width check.
std::string Memo(const std::string& nombre) { return "[" + nombre + "] TEXT COLLATE JET"; }

// The pieces between the outer parentheses of a CREATE TABLE, split at the
// commas outside parentheses and quotes.
std::vector<std::string> Piezas(const std::string& sql)
{
    // Example: "CREATE TABLE [T] ([A] INT, [B] TEXT DEFAULT (','), CHECK (x > 0))" gives "[A]
    // INT", "[B] TEXT DEFAULT (',')" and "CHECK (x > 0)".
    std::vector<std::string> piezas;
    // The first '(' is taken to open the column list, so the table name must not hold one outside
    // brackets.
    const std::size_t inicio = sql.find('(');
    int nivel = 0;
    // The closing character being waited for: the same quote, or ']' for a bracketed name. While
    // it is set, commas and parentheses are plain text.
    char comilla = 0;
    std::string actual;
    for (std::size_t i = inicio + 1; i < sql.size(); ++i) {
        const char c = sql[i];
        if (comilla) {
            // A doubled '' inside a literal closes the quote and at once reopens it, so the text
            // after it stays quoted.
            if (c == comilla)
                comilla = 0;
        } else if (c == '\'' || c == '"') {
            comilla = c;
        } else if (c == '[') {
            comilla = ']';
        } else if (c == '(') {
            ++nivel;
        } else if (c == ')') {
            // The ')' at level zero closes the column list. Its last piece is kept, and anything
            // after it, such as table options, is ignored.
            if (nivel == 0) {
                piezas.push_back(actual);
                break;
            }
            --nivel;
        } else if (c == ',' && nivel == 0) {
            // The separating comma is not copied into any piece.
            piezas.push_back(actual);
            actual.clear();
            continue;
        }
        actual += c;
    }
    // Only leading blanks are trimmed. NombreDe relies on this, because it reads the first
    // character and the first word.
    for (std::string& p : piezas)
        p.erase(0, p.find_first_not_of(' '));
    return piezas;
}

// The column a piece declares ("" for a table constraint).
std::string NombreDe(const std::string& pieza)
{
    if (pieza.empty())
        return {};
    // A bracketed name is returned without its brackets, whatever words follow.
    if (pieza[0] == '[')
        return pieza.substr(1, pieza.find(']') - 1);
    const std::string palabra = pieza.substr(0, pieza.find(' '));
    // The comparison is exact, so only these upper-case spellings count as table constraints.
    for (const char* clave : {"PRIMARY", "UNIQUE", "CHECK", "CONSTRAINT", "FOREIGN"})
        if (palabra == clave)
            return {};
    return palabra;
}

// Returns the first column of each row as text. A non-empty `valor` is bound to ?1. When it is
// empty, nothing is bound.
std::vector<std::string> Filas(sqlite3* h, const std::string& sql, const std::string& valor = {})
{
    std::vector<std::string> filas;
    sqlite3_stmt* st = Preparar(h, sql);
    // SQLITE_TRANSIENT makes SQLite copy the text, so `valor` need not outlive the statement.
    if (!valor.empty())
        sqlite3_bind_text(st, 1, valor.c_str(), int(valor.size()), SQLITE_TRANSIENT);
    while (sqlite3_step(st) == SQLITE_ROW)
        filas.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    return filas;
}

// A column's new declaration and the value it takes from the old row.
struct Cambio {
    // A change with an empty definition removes the column from both the new table and the copy.
    std::string definicion; // "" drops the column
    // Anything else is an SQL expression over the old row, such as a substr or a call to euros.
    std::string valor;      // "" keeps the old value
};

// The table rebuilt once into its new columns: the changed ones as `cambios`
// give them, `nuevas` after the rest ({definition, value}); its rows copied
// by one INSERT ... SELECT, its indexes and triggers made again.
void Reconstruir(sqlite3* h, const std::string& tabla, const std::map<std::string, Cambio>& cambios,
                 const std::vector<std::pair<std::string, std::string>>& nuevas = {})
{
    // sql.at(0) throws std::out_of_range when the table does not exist.
    const std::vector<std::string> sql =
        Filas(h, "SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ?1", tabla);
    // Saved before DROP TABLE, which deletes them. Automatic indexes have no SQL and are left out;
    // the table's constraints make them again.
    const std::vector<std::string> otros = Filas(
        h, "SELECT sql FROM sqlite_master WHERE tbl_name = ?1 AND type IN ('index', 'trigger') AND sql IS NOT NULL",
        tabla);
    // Built in step: the new table's declarations, the target columns and the matching value
    // expressions of the INSERT ... SELECT.
    std::string definiciones, columnas, valores;
    const auto anadir = [&](const std::string& definicion, const std::string& columna, const std::string& valor) {
        definiciones += (definiciones.empty() ? "" : ", ") + definicion;
        // A table constraint has no column. It is declared but adds nothing to the copy.
        if (columna.empty())
            return;
        columnas += (columnas.empty() ? "[" : ", [") + columna + "]";
        valores += (valores.empty() ? "" : ", ") + valor;
    };
    // Each old piece keeps its place. Unchanged columns copy themselves, and a cambio key that
    // names no existing column is simply never used.
    for (const std::string& pieza : Piezas(sql.at(0))) {
        const std::string columna = NombreDe(pieza);
        const auto cambio = cambios.find(columna);
        if (cambio == cambios.end())
            anadir(pieza, columna, "[" + columna + "]");
        else if (!cambio->second.definicion.empty())
            anadir(cambio->second.definicion, columna,
                   cambio->second.valor.empty() ? "[" + columna + "]" : cambio->second.valor);
    }
    // New columns come last. Their value is an expression over the old row, such as "0" or
    // "euros([Importe])".
    for (const auto& [definicion, valor] : nuevas)
        anadir(definicion, NombreDe(definicion), valor);
    Ejecutar(h, "CREATE TABLE [__nueva] (" + definiciones + ")");
    // Columns missing from the list take their declared default. A copied value that breaks a new
    // CHECK fails the statement and ends the run.
    Ejecutar(h, "INSERT INTO [__nueva] (" + columnas + ") SELECT " + valores + " FROM [" + tabla + "]");
    Ejecutar(h, "DROP TABLE [" + tabla + "]");
    // The rename runs under the legacy_alter_table setting that ActualizarCrudo turns on for the
    // whole upgrade.
    Ejecutar(h, "ALTER TABLE [__nueva] RENAME TO [" + tabla + "]");
    // Recreated with their saved text after the rename, since they name the table. An index or
    // trigger naming a dropped column fails here and ends the run.
    for (const std::string& s : otros)
        Ejecutar(h, s);
}

// The triggers that keep a table's Yes/No columns at 0 or -1, made again
// for the columns it has now.
void SiNo(sqlite3* h, const std::string& tabla)
{
    // Only columns declared exactly as BIT are found, in declaration order.
    const std::vector<std::string> columnas =
        Filas(h, "SELECT name FROM pragma_table_info(?1) WHERE type = 'BIT' ORDER BY cid", tabla);
    std::string nombres, cuando, valores;
    for (const std::string& c : columnas) {
        nombres += (nombres.empty() ? "[" : ", [") + c + "]";
        // For [A] and [B] this builds "NEW.[A] NOT IN (0, -1) OR NEW.[B] NOT IN (0, -1)". A NULL
        // makes its test NULL, so a NULL alone does not fire the trigger.
        cuando += (cuando.empty() ? "NEW.[" : " OR NEW.[") + c + "] NOT IN (0, -1)";
        // Any other non-NULL value becomes -1: 1 and 5 become -1, 0 stays 0 and NULL stays NULL.
        valores += (valores.empty() ? "[" : ", [") + c + "] = CASE WHEN [" + c + "] IS NULL THEN NULL WHEN [" + c +
                   "] = 0 THEN 0 ELSE -1 END";
    }
    // The old triggers are dropped first, so a second call after new BIT columns are added
    // replaces them instead of failing on the name. Each caller has just added a BIT column, so
    // the lists are never empty.
    Ejecutar(h, "DROP TRIGGER IF EXISTS [__duz_sino_ins_" + tabla + "]");
    Ejecutar(h, "DROP TRIGGER IF EXISTS [__duz_sino_upd_" + tabla + "]");
    const std::string cuerpo =
        " WHEN " + cuando + " BEGIN UPDATE [" + tabla + "] SET " + valores + " WHERE rowid = NEW.rowid; END";
    // After the UPDATE that the trigger runs, every listed column holds 0, -1 or NULL, so its WHEN
    // no longer holds.
    Ejecutar(h, "CREATE TRIGGER [__duz_sino_ins_" + tabla + "] AFTER INSERT ON [" + tabla + "]" + cuerpo);
    Ejecutar(h, "CREATE TRIGGER [__duz_sino_upd_" + tabla + "] AFTER UPDATE OF " + nombres + " ON [" + tabla + "]" +
                    cuerpo);
}

// Copies the whole database, as it stands before a step, to
// carpeta/CopiasBD/<etiqueta>/Duzediv.mdb.
void Copia(sqlite3* h, const QString& carpeta, const char* etiqueta)
{
    const QString dir = carpeta + QStringLiteral("/CopiasBD/") + QString::fromLatin1(etiqueta);
    QDir().mkpath(dir);
    const QString ruta = dir + QStringLiteral("/Duzediv.mdb");
    // Any copy from an earlier run is removed, so the backup is written into a new file.
    QFile::remove(ruta);
    sqlite3* destino = nullptr;
    // The result of the open is not checked. A failed open shows up as a failed backup below.
    sqlite3_open_v2(QFile::encodeName(ruta).constData(), &destino, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // A step of -1 copies every page at once. SQLITE_DONE means the copy is complete.
    sqlite3_backup* b = sqlite3_backup_init(destino, "main", h, "main");
    if (b == nullptr || sqlite3_backup_step(b, -1) != SQLITE_DONE) {
        std::fprintf(stderr, "sqlite3_backup: %s\n", sqlite3_errmsg(destino));
        std::exit(1);
    }
    sqlite3_backup_finish(b);
    sqlite3_close(destino);
}

void Version(sqlite3* h, const char* version)
{
    // The version is pasted into the SQL as a literal. Only the constant version strings of
    // ActualizarCrudo reach it.
    Ejecutar(h, std::string("UPDATE Informacion SET Version = '") + version + "'");
}

// SQLITE_STATIC lets SQLite use the text without copying it, so the string must stay valid until
// the step that uses it. -1 means the text runs to its terminating nul.
void Enlazar(sqlite3_stmt* st, int i, const char* texto) { sqlite3_bind_text(st, i, texto, -1, SQLITE_STATIC); }

// ---- The rules, as SQL functions ---------------------------------------------------------------

void Euros(sqlite3_context* ctx, int, sqlite3_value** v)
{
    vb::Currency pesetas;
    switch (sqlite3_value_type(v[0])) {
    // A NULL amount stays NULL in the euro column.
    case SQLITE_NULL: sqlite3_result_null(ctx); return;
    // An integer goes in through fromRaw scaled by 10000, without passing through a double. Reals,
    // and text or blobs read as numbers, go through fromDouble.
    case SQLITE_INTEGER: pesetas = vb::Currency::fromRaw(sqlite3_value_int64(v[0]) * 10000); break;
    default: pesetas = vb::Currency::fromDouble(sqlite3_value_double(v[0])); break;
    }
    // The conversion is done in Currency, and only its result is handed back to SQLite as a
    // double.
    sqlite3_result_double(ctx, cCurrency::EurosDePesetas(pesetas).toDouble());
}

void EsCif(sqlite3_context* ctx, int, sqlite3_value** v)
{
    // sqlite3_value_text converts a number to its text. A NULL gives a null pointer, which counts
    // as not a CIF and yields 0.
    const auto* t = reinterpret_cast<const char*>(sqlite3_value_text(v[0]));
    sqlite3_result_int(ctx, t != nullptr && identificacion_fiscal::EsCif(QString::fromUtf8(t)) ? 1 : 0);
}

// ---- The steps ----------------------------------------------------------------------------------

// 2.0.0 -> 2.0.1: new widths and types; the long remarks cut first.
void Paso201(sqlite3* h)
{
    // A new text width, with the old value kept as it is.
    const auto t = [](const char* c, int ancho) { return Cambio{Texto(c, ancho), {}}; };
    const auto m = [](const char* c) { return Cambio{Memo(c), {}}; };
    // Old values are cut to the new width. Otherwise a longer value would break the new CHECK
    // during the copy and end the run.
    const auto corte = [](const char* c, int ancho) {
        return Cambio{Texto(c, ancho), "substr([" + std::string(c) + "], 1, " + std::to_string(ancho) + ")"};
    };
    // Each call rebuilds the table once, however many of its columns change.
    Reconstruir(h, "Bautismo", {{"Padrino", t("Padrino", 120)}, {"Madrina", t("Madrina", 120)},
                                {"Ministro", t("Ministro", 120)}, {"NotasMarginales", m("NotasMarginales")},
                                {"Observaciones", corte("Observaciones", 255)}});
    for (const char* tabla : {"Bautismo_Hijo", "Matrimonio_Novias", "Matrimonio_Novios", "Presentador"})
        Reconstruir(h, tabla, {{"Nombre", t("Nombre", 40)}, {"PrimerApellido", t("PrimerApellido", 40)},
                               {"SegundoApellido", t("SegundoApellido", 40)}});
    for (const char* tabla : {"Bautismo_Madres", "Bautismo_Padres"})
        Reconstruir(h, tabla, {{"Nombre", t("Nombre", 40)}, {"PrimerApellido", t("PrimerApellido", 40)},
                               {"SegundoApellido", t("SegundoApellido", 40)}, {"Abuelo", t("Abuelo", 120)},
                               {"Abuela", t("Abuela", 120)}});
    Reconstruir(h, "Confirmacion",
                {{"Nombre", t("Nombre", 40)}, {"PrimerApellido", t("PrimerApellido", 40)},
                 {"SegundoApellido", t("SegundoApellido", 40)}, {"NombrePadre", t("NombrePadre", 120)},
                 {"NombreMadre", t("NombreMadre", 120)}, {"NotasMarginales", m("NotasMarginales")},
                 {"Observaciones", corte("Observaciones", 255)}});
    Reconstruir(h, "Confirmacion_Datos", {{"Ministro", t("Ministro", 120)}, {"Padrino", t("Padrino", 120)}});
    Reconstruir(h, "Defuncion",
                {{"Nombre", t("Nombre", 40)}, {"PrimerApellido", t("PrimerApellido", 40)},
                 {"SegundoApellido", t("SegundoApellido", 40)}, {"Consorte", t("Consorte", 120)},
                 {"NombresHijos", corte("NombresHijos", 240)}, {"NombrePadre", t("NombrePadre", 120)},
                 {"NombreMadre", t("NombreMadre", 120)}, {"NotasMarginales", m("NotasMarginales")},
                 {"Observaciones", corte("Observaciones", 255)}});
    Reconstruir(h, "Institucion",
                {{"ResponsableNombre", t("ResponsableNombre", 40)},
                 {"ResponsablePrimerApellido", t("ResponsablePrimerApellido", 40)},
                 {"ResponsableSegundoApellido", t("ResponsableSegundoApellido", 40)},
                 {"Parroco", t("Parroco", 120)}, {"EncargadoArchivo", t("EncargadoArchivo", 120)}});
    Reconstruir(h, "Institucion_Encargado", {{"Nombre", t("Nombre", 120)}});
    Reconstruir(h, "Matrimonio", {{"NotasMarginales", m("NotasMarginales")}, {"Observaciones", corte("Observaciones", 255)}});
    Reconstruir(h, "Matrimonio_Compromiso",
                {{"Padrino", t("Padrino", 120)}, {"Madrina", t("Madrina", 120)}, {"Celebrante", t("Celebrante", 120)}});
    Reconstruir(h, "Matrimonio_Expediente",
                {{"NombreTestigo1", t("NombreTestigo1", 40)}, {"PrimerApellidoTestigo1", t("PrimerApellidoTestigo1", 40)},
                 {"SegundoApellidoTestigo1", t("SegundoApellidoTestigo1", 40)}, {"NombreTestigo2", t("NombreTestigo2", 40)},
                 {"PrimerApellidoTestigo2", t("PrimerApellidoTestigo2", 40)},
                 {"SegundoApellidoTestigo2", t("SegundoApellidoTestigo2", 40)}});
    for (const char* tabla : {"Matrimonio_Novias_RegCivil", "Matrimonio_Novios_RegCivil"})
        Reconstruir(h, tabla, {{"NombrePadre", t("NombrePadre", 120)}, {"NombreMadre", t("NombreMadre", 120)},
                               {"EstadoCivil", t("EstadoCivil", 100)}, {"Pagina", t("Pagina", 10)}});
    Reconstruir(h, "Padron", {{"Nombre", t("Nombre", 40)}, {"PrimerApellido", t("PrimerApellido", 40)},
                              {"SegundoApellido", t("SegundoApellido", 40)}, {"Comentarios", m("Comentarios")}});
    Reconstruir(h, "Padron_Nacimiento", {{"NombreMadre", t("NombreMadre", 120)}, {"NombrePadre", t("NombrePadre", 120)}});
    // FLOAT gives the column REAL affinity, so stored integers come back as reals. The comparison
    // fingerprint counts numbers by value either way.
    Reconstruir(h, "Remesa", {{"ImporteTotal", {"[ImporteTotal] FLOAT", {}}}});
    Reconstruir(h, "Ultimos", {{"Encargado", t("Encargado", 120)}});
}

// The seed rows the step writes into its emptied tables, keys given by the
// counters set back (or written, where the rows carry them).
void Semillas(sqlite3* h, std::span<const FilaNodo> nodos, std::span<const FilaCampo> campos, bool conClave)
{
    // With keys, the key is bound as ?10 so that ?1 to ?9 mean the same in both statements.
    // Without them, AUTOINCREMENT hands out the keys from the counter the caller reset.
    sqlite3_stmt* nodo = Preparar(h, conClave ? "INSERT INTO Nodo (IDNodo, Nombre, Descripcion, Nivel, CodPadre, Orden, "
                                                "NombreInterno, CodImagen, SQLSelect, Expandido) VALUES "
                                                "(?10, ?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)"
                                              : "INSERT INTO Nodo (Nombre, Descripcion, Nivel, CodPadre, Orden, "
                                                "NombreInterno, CodImagen, SQLSelect, Expandido) VALUES "
                                                "(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)");
    sqlite3_stmt* campo = Preparar(h, conClave ? "INSERT INTO Campo (IDCampo, CodNodo, Nombre, Descripcion, Tipo, Orden, "
                                                 "Ancho) VALUES (?7, ?1, ?2, ?3, ?4, ?5, ?6)"
                                               : "INSERT INTO Campo (CodNodo, Nombre, Descripcion, Tipo, Orden, Ancho) "
                                                 "VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
    const auto nodosFn = [&] {
        for (const FilaNodo& f : nodos) {
            Enlazar(nodo, 1, f.Nombre);
            Enlazar(nodo, 2, f.Descripcion);
            sqlite3_bind_int(nodo, 3, f.Nivel);
            sqlite3_bind_int(nodo, 4, f.CodPadre);
            sqlite3_bind_int(nodo, 5, f.Orden);
            Enlazar(nodo, 6, f.NombreInterno);
            sqlite3_bind_int(nodo, 7, f.CodImagen);
            Enlazar(nodo, 8, f.SQLSelect);
            sqlite3_bind_int(nodo, 9, f.Expandido);
            // ?10 exists only in the statement with keys, so it is bound only then.
            if (conClave)
                sqlite3_bind_int(nodo, 10, f.IDNodo);
            // Paso resets the statement after each row. Every parameter is bound again for the
            // next row, so nothing is left over from the last one.
            Paso(h, nodo);
        }
    };
    const auto camposFn = [&] {
        for (const FilaCampo& f : campos) {
            sqlite3_bind_int(campo, 1, f.CodNodo);
            Enlazar(campo, 2, f.Nombre);
            Enlazar(campo, 3, f.Descripcion);
            sqlite3_bind_int(campo, 4, f.Tipo);
            sqlite3_bind_int(campo, 5, f.Orden);
            sqlite3_bind_int(campo, 6, f.Ancho);
            if (conClave)
                sqlite3_bind_int(campo, 7, f.IDCampo);
            Paso(h, campo);
        }
    };
    // 2.1.0 writes the tree first, 2.1.2 the columns first.
    if (conClave) {
        camposFn();
        nodosFn();
    } else {
        nodosFn();
        camposFn();
    }
    // Both statements are finalized only after both loops, whichever ran first.
    sqlite3_finalize(nodo);
    sqlite3_finalize(campo);
}

void Comunidades(sqlite3* h, std::span<const FilaComunidadAutonoma> filas)
{
    // Codigo is bound as text through Enlazar. The new rows take the next AUTOINCREMENT keys.
    sqlite3_stmt* st = Preparar(h, "INSERT INTO ComunidadAutonoma (Nombre, Codigo) VALUES (?1, ?2)");
    for (const FilaComunidadAutonoma& f : filas) {
        Enlazar(st, 1, f.Nombre);
        Enlazar(st, 2, f.Codigo);
        Paso(h, st);
    }
    sqlite3_finalize(st);
}

// 2.0.1 -> 2.1.0: the retired tables dropped, the seed tables emptied with
// their counters; new tables and columns; Recibo rebuilt once with its new
// numbers, its new columns and its euros; the other amounts in euros; the
// institutions' names split; the seed rows.
void Paso210(sqlite3* h)
{
    // IF EXISTS lets a database that lacks some retired table pass this step.
    for (const char* tabla : {"Misa", "Misa_Contacto1", "Misa_Contacto2", "Visita", "Visitas_Historico"})
        Ejecutar(h, std::string("DROP TABLE IF EXISTS [") + tabla + "]");
    for (const char* tabla : {"ComunidadAutonoma", "Deduccion", "Nodo", "Campo", "Informe", "Tipo_Via"})
        Ejecutar(h, std::string("DELETE FROM [") + tabla + "]");
    // With their counters deleted, the emptied tables hand out keys from 1 again to the seed rows
    // written at the end of the step.
    Ejecutar(h, "DELETE FROM sqlite_sequence WHERE name IN ('ComunidadAutonoma', 'Deduccion', 'Nodo', 'Campo', "
                "'Informe', 'Tipo_Via')");

    Reconstruir(h, "Bautismo_Matrimonio", {{"Parroquia", {Texto("Parroquia", 50, " DEFAULT ''"), {}}}});
    // CodDeduccion is dropped: a Cambio with no definition.
    Reconstruir(h, "ComunidadAutonoma", {{"CodDeduccion", {}}});
    Ejecutar(h, "CREATE TABLE [Contab_Enlace_Bancos] ([CodBanco] INT, [CodInstitucion] INT, [CodSubcuenta] INT)");
    Ejecutar(h, "CREATE TABLE [Contab_Enlace_Institucion] ([CodInstitucion] INT, [CodEmpresa] INT, "
                "[CodSubcuentaCaja] INT, [CodSubcuentaGrupo7Caja] INT, [CodSubcuentaGrupo7Banco] INT)");
    Ejecutar(h, "CREATE TABLE [Contab_Enlace_Padron] ([CodPadron] INT, [CodInstitucion] INT, [CodSubcuenta] INT)");
    Ejecutar(h, "ALTER TABLE [Deduccion] ADD COLUMN [codComunidad] INT DEFAULT 0");
    Ejecutar(h, "ALTER TABLE [Defuncion] ADD COLUMN " + Texto("Parroco", 60));
    // ADD COLUMN without a default leaves NULL in the existing rows, so they are set to '' here.
    Ejecutar(h, "UPDATE [Defuncion] SET [Parroco] = ''");
    Ejecutar(h, "CREATE TABLE [Destinatarios] ([IDDestinatario] INT PRIMARY KEY NOT NULL, " +
                    Texto("Cuenta", 50, " DEFAULT ''") + ", " + Texto("NombreAdvocacion", 50, " DEFAULT ''") +
                    ", [CodigoAdvocacion] INT DEFAULT 0)");
    Ejecutar(h, "ALTER TABLE [Donativo] ADD COLUMN [ImporteEur] FLOAT");
    // Each donation's Importe is converted by the euros function registered in ActualizarCrudo. A
    // NULL Importe gives a NULL ImporteEur.
    Ejecutar(h, "UPDATE [Donativo] SET [ImporteEur] = euros([Importe])");
    Ejecutar(h, "ALTER TABLE [Informacion] ADD COLUMN " + Texto("FechaDestinatarios", 14, " DEFAULT ''"));
    Ejecutar(h, "ALTER TABLE [Informacion] ADD COLUMN [Contabilidad] BIT DEFAULT 0");
    Ejecutar(h, "ALTER TABLE [Informacion] ADD COLUMN [GestionContable] BIT DEFAULT 0");
    Ejecutar(h, "ALTER TABLE [Informacion] ADD COLUMN " + Texto("TipoAplicacion", 100, " DEFAULT ''"));
    // Called after the BIT columns are added, so the triggers cover them.
    SiNo(h, "Informacion");
    Ejecutar(h, "ALTER TABLE [Institucion] ADD COLUMN [CodAdvocacion] SMALLINT DEFAULT 0");
    Ejecutar(h, "ALTER TABLE [Institucion] ADD COLUMN " + Texto("CodigoIdentificativo", 15, " DEFAULT ''"));
    Ejecutar(h, "ALTER TABLE [Institucion] ADD COLUMN " + Texto("OperacionCorreo", 15, " DEFAULT ''"));
    Ejecutar(h, "ALTER TABLE [Institucion] ADD COLUMN [CommError] BIT DEFAULT 0");
    Ejecutar(h, "ALTER TABLE [Institucion] ADD COLUMN " + Texto("Sufijo", 3, " DEFAULT '000'"));
    Ejecutar(h, "ALTER TABLE [Institucion] ADD COLUMN " + Texto("InstitucionTipo", 16, " DEFAULT ''"));
    Ejecutar(h, "ALTER TABLE [Institucion] ADD COLUMN " + Texto("InstitucionNombre", 33, " DEFAULT ''"));
    SiNo(h, "Institucion");
    {
        // Each institution's name in its two parts, where it splits.
        sqlite3_stmt* leer = Preparar(h, "SELECT IDInstitucion, Nombre, InstitucionTipo, InstitucionNombre FROM Institucion");
        // Rows are updated while `leer` is still stepping over the same table. Only the two
        // name-part columns change.
        sqlite3_stmt* escribir =
            Preparar(h, "UPDATE Institucion SET InstitucionTipo = ?1, InstitucionNombre = ?2 WHERE IDInstitucion = ?3");
        const auto texto = [](sqlite3_stmt* st, int c) {
            const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, c));
            return t ? QString::fromUtf8(t) : QString();
        };
        while (sqlite3_step(leer) == SQLITE_ROW) {
            // A NULL name is passed as an empty optional, which is different from an empty text.
            std::optional<QString> nombre;
            if (sqlite3_column_type(leer, 1) != SQLITE_NULL)
                nombre = texto(leer, 1);
            const std::optional<NombreInstitucion> partes =
                DividirNombreInstitucion(nombre, texto(leer, 2), texto(leer, 3));
            // Rows whose name does not split keep the defaults the ALTERs gave them.
            if (!partes)
                continue;
            // The UTF-8 bytes stay alive through Paso. SQLITE_TRANSIENT copies them in any case.
            const QByteArray tipo = partes->tipo.toUtf8();
            const QByteArray resto = partes->nombre.toUtf8();
            sqlite3_bind_text(escribir, 1, tipo.constData(), int(tipo.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(escribir, 2, resto.constData(), int(resto.size()), SQLITE_TRANSIENT);
            sqlite3_bind_int64(escribir, 3, sqlite3_column_int64(leer, 0));
            Paso(h, escribir);
        }
        sqlite3_finalize(leer);
        sqlite3_finalize(escribir);
    }
    Ejecutar(h, "ALTER TABLE [Matrimonio_Compromiso] ADD COLUMN " + Texto("HoraMatrimonio", 5, " DEFAULT ''"));
    Ejecutar(h, "ALTER TABLE [Matrimonio_Novias] ADD COLUMN " + Texto("Nacionalidad", 30, " DEFAULT ''"));
    Ejecutar(h, "ALTER TABLE [Matrimonio_Novios] ADD COLUMN " + Texto("Nacionalidad", 30, " DEFAULT ''"));
    Ejecutar(h, "ALTER TABLE [Padron_Defuncion] ADD COLUMN [ImporteEur] FLOAT");
    Ejecutar(h, "UPDATE [Padron_Defuncion] SET [ImporteEur] = euros([Importe])");
    Ejecutar(h, "ALTER TABLE [Presentador] ADD COLUMN " + Texto("Sufijo", 3, " DEFAULT '000'"));
    // The old ten-character numbers take the year first and "00" inside.
    Reconstruir(h, "Recibo",
                {{"NumCertificado",
                  {Texto("NumCertificado", 12, " DEFAULT ''"),
                   "CASE WHEN [NumCertificado] <> '0' THEN substr([NumCertificado], 7, 4) || "
                   "substr([NumCertificado], 5, 2) || '00' || substr([NumCertificado], 1, 4) ELSE [NumCertificado] END"}},
                 {"NumeroRecibo",
                  {Texto("NumeroRecibo", 12, " DEFAULT ''"),
                   "ifnull(substr([NumeroRecibo], 1, 6), '') || '00' || ifnull(substr([NumeroRecibo], 7, 4), '')"}}},
                {{"[GestionContable] BIT DEFAULT 0", "0"}, {"[ImporteEur] FLOAT", "euros([Importe])"}});
    // In the rebuild above, a NumCertificado of "1234567890" becomes "7890" "56" "00" "1234", that
    // is "789056001234"; "0" and NULL are kept. A NumeroRecibo of "1234567890" becomes
    // "123456007890", and a NULL one becomes "00". SiNo then replaces whatever Yes/No triggers the
    // rebuild restored with ones that also cover GestionContable.
    SiNo(h, "Recibo");
    Ejecutar(h, "ALTER TABLE [Remesa] ADD COLUMN [ImporteTotalEur] FLOAT");
    Ejecutar(h, "UPDATE [Remesa] SET [ImporteTotalEur] = euros([ImporteTotal])");

    // The seed rows go into the tables emptied at the start of the step, so their keys start at 1.
    Comunidades(h, DatosSemilla::ComunidadesAutonomas());
    {
        sqlite3_stmt* st = Preparar(h, "INSERT INTO Deduccion (codComunidad, Deduccion) VALUES (?1, ?2)");
        for (const FilaDeduccion& f : DatosSemilla::Deducciones()) {
            sqlite3_bind_int(st, 1, f.codComunidad);
            sqlite3_bind_int(st, 2, f.Deduccion);
            Paso(h, st);
        }
        sqlite3_finalize(st);
    }
    // No keys are given: the tree rows are written before the list columns, and both take their
    // keys from the reset counters.
    Semillas(h, DatosSemilla::NodosV210(), DatosSemilla::CamposV210(), false);
    {
        sqlite3_stmt* st = Preparar(h, "INSERT INTO Informe (Nombre, Nivel, CodPadre, CodImagen, Expandido) VALUES "
                                       "(?1, ?2, ?3, ?4, ?5)");
        for (const FilaInforme& f : DatosSemilla::InformesValdena()) {
            Enlazar(st, 1, f.Nombre);
            sqlite3_bind_int(st, 2, f.Nivel);
            sqlite3_bind_int(st, 3, f.CodPadre);
            sqlite3_bind_int(st, 4, f.CodImagen);
            sqlite3_bind_int(st, 5, f.Expandido);
            Paso(h, st);
        }
        sqlite3_finalize(st);
    }
    {
        sqlite3_stmt* st = Preparar(h, "INSERT INTO Tipo_Via (Descripcion) VALUES (?1)");
        // Each street type gets the next AUTOINCREMENT key, in the order the seed list gives them.
        for (const char* via : DatosSemilla::TiposVia()) {
            Enlazar(st, 1, via);
            Paso(h, st);
        }
        sqlite3_finalize(st);
    }
}

// 2.1.0 -> 2.1.2: the list columns and the tree again, with their keys.
void Paso212(sqlite3* h)
{
    Ejecutar(h, "DELETE FROM Campo");
    Ejecutar(h, "DELETE FROM Nodo");
    // The counters are reset as well. The keys written here are the rows' own, so the counters are
    // set to the highest of them.
    Ejecutar(h, "DELETE FROM sqlite_sequence WHERE name IN ('Campo', 'Nodo')");
    // With keys, the list columns are written before the tree.
    Semillas(h, DatosSemilla::NodosV212(), DatosSemilla::CamposV212(), true);
}

// 2.1.2 -> 2.2.0: form 182's person types and each person's, its row, the
// new communities, and every deduction percentage each community lacks.
void Paso220(sqlite3* h)
{
    Ejecutar(h, "CREATE TABLE [TipoPersonaModelo182] ([IdTipoPersonaModelo182] INTEGER PRIMARY KEY AUTOINCREMENT, "
                "[TipoPersonaModelo182] VARCHAR(50) COLLATE JET CHECK (length([TipoPersonaModelo182]) <= 50))");
    // In a new AUTOINCREMENT table these three rows get keys 1, 2 and 3, in this order.
    Ejecutar(h, "INSERT INTO TipoPersonaModelo182 (TipoPersonaModelo182) VALUES ('Persona física'), "
                "('Persona jurídica'), ('Entidad en régimen de atribución de rentas')");
    Ejecutar(h, "ALTER TABLE [Padron] ADD COLUMN [codTipoPersonaModelo182] INT");
    // Using those keys, a DNI that es_cif accepts gives type 2 and any other DNI, NULL included,
    // gives type 1.
    Ejecutar(h, "UPDATE Padron SET codTipoPersonaModelo182 = CASE WHEN es_cif(DNI) THEN 2 ELSE 1 END");
    Ejecutar(h, "CREATE TABLE [Modelo182] ([IdModelo182] INTEGER PRIMARY KEY AUTOINCREMENT, [TipoA] BYTE, [TipoB] BYTE, "
                "[DeduccionRegFiscal2] BYTE)");
    // The single row of form 182 settings.
    Ejecutar(h, "INSERT INTO Modelo182 (TipoA, TipoB, DeduccionRegFiscal2) VALUES (25, 30, 10)");
    Ejecutar(h, "ALTER TABLE [ComunidadAutonoma] ADD COLUMN [DeduccionDefecto] BYTE");
    // The new communities are appended after the ones written by 2.1.0, with the next keys.
    Comunidades(h, DatosSemilla::ComunidadesAutonomasV220());
    // Every community, old and new, starts with a default of 0.
    Ejecutar(h, "UPDATE ComunidadAutonoma SET DeduccionDefecto = 0");
    // n runs from 0 through 100, 101 values. A community that already has 0 and 15 gets the other
    // 99. ORDER BY fixes the order of insertion, so the new keys follow Codigo and then n.
    Ejecutar(h, "WITH RECURSIVE p(n) AS (SELECT 0 UNION ALL SELECT n + 1 FROM p WHERE n < 100) "
                "INSERT INTO Deduccion (Deduccion, codComunidad) SELECT p.n, C.IdComunidad FROM ComunidadAutonoma C, p "
                "WHERE NOT EXISTS (SELECT 1 FROM Deduccion D WHERE D.codComunidad = C.IdComunidad AND D.Deduccion = p.n) "
                "ORDER BY C.Codigo, p.n");
}

// What follows the steps: the indexes of the current layout, the census
// count kept by triggers, the columns added since 2.2.0, the counters at
// each table's highest key.
void Despues(sqlite3* h)
{
    // Without a default, existing receipts get NULL in both columns.
    Ejecutar(h, "ALTER TABLE [Recibo] ADD COLUMN " + Texto("NumeroReciboAnterior", 12));
    Ejecutar(h, "ALTER TABLE [Recibo] ADD COLUMN " + Texto("NumCertificadoAnterior", 12));
    Ejecutar(h, "CREATE TABLE [Recuento_Institucion_TipoPersona] ([CodInstitucion] INT NOT NULL, [CodTipoPersona] INT "
                "NOT NULL, [Recuento] INT NOT NULL, PRIMARY KEY ([CodInstitucion], [CodTipoPersona]))");
    // The starting counts. A person with no institution, or a type row with no type, is not
    // counted.
    Ejecutar(h, "INSERT INTO Recuento_Institucion_TipoPersona SELECT P.CodInstitucionEmpadronado, T.CodTipoPersona, "
                "COUNT(*) FROM Padron P JOIN Padron_TipoPersona T ON T.CodPadron = P.IDPadron WHERE "
                "P.CodInstitucionEmpadronado IS NOT NULL AND T.CodTipoPersona IS NOT NULL GROUP BY 1, 2");
    // The count follows every change of a person's institution or type.
    const auto porPersona = [](const std::string& fila, const char* signo) {
        // For one Padron row, its count per type is added, or subtracted when `signo` is "-",
        // through the upsert. A count that reaches zero keeps its row with Recuento 0.
        return "INSERT INTO Recuento_Institucion_TipoPersona (CodInstitucion, CodTipoPersona, Recuento) SELECT " + fila +
               ".CodInstitucionEmpadronado, T.CodTipoPersona, " + signo + "COUNT(*) FROM Padron_TipoPersona T WHERE "
               "T.CodPadron = " + fila + ".IDPadron AND T.CodTipoPersona IS NOT NULL AND " + fila +
               ".CodInstitucionEmpadronado IS NOT NULL GROUP BY T.CodTipoPersona ON CONFLICT (CodInstitucion, "
               "CodTipoPersona) DO UPDATE SET Recuento = Recuento + excluded.Recuento; ";
    };
    // The same count from the side of one Padron_TipoPersona row: one person's institution,
    // counted for this row's type.
    const auto porTipo = [](const std::string& fila, const char* signo) {
        return "INSERT INTO Recuento_Institucion_TipoPersona (CodInstitucion, CodTipoPersona, Recuento) SELECT "
               "P.CodInstitucionEmpadronado, " + fila + ".CodTipoPersona, " + signo + "COUNT(*) FROM Padron P WHERE "
               "P.IDPadron = " + fila + ".CodPadron AND P.CodInstitucionEmpadronado IS NOT NULL AND " + fila +
               ".CodTipoPersona IS NOT NULL GROUP BY P.CodInstitucionEmpadronado ON CONFLICT (CodInstitucion, "
               "CodTipoPersona) DO UPDATE SET Recuento = Recuento + excluded.Recuento; ";
    };
    // Each generated statement ends in "; ", so the trigger body is the list followed by END.
    Ejecutar(h, "CREATE TRIGGER Recuento_Padron_Alta AFTER INSERT ON Padron BEGIN " + porPersona("NEW", "") + "END");
    Ejecutar(h, "CREATE TRIGGER Recuento_Padron_Baja AFTER DELETE ON Padron BEGIN " + porPersona("OLD", "-") + "END");
    // Only a change of key or institution moves the count. It is subtracted under the old values
    // and added under the new ones. IS NOT treats NULLs as values, and the NULL filters make the
    // NULL side add nothing.
    Ejecutar(h, "CREATE TRIGGER Recuento_Padron_Cambio AFTER UPDATE ON Padron WHEN OLD.IDPadron IS NOT NEW.IDPadron OR "
                "OLD.CodInstitucionEmpadronado IS NOT NEW.CodInstitucionEmpadronado BEGIN " +
                    porPersona("OLD", "-") + porPersona("NEW", "") + "END");
    Ejecutar(h, "CREATE TRIGGER Recuento_Padron_TipoPersona_Alta AFTER INSERT ON Padron_TipoPersona BEGIN " +
                    porTipo("NEW", "") + "END");
    Ejecutar(h, "CREATE TRIGGER Recuento_Padron_TipoPersona_Baja AFTER DELETE ON Padron_TipoPersona BEGIN " +
                    porTipo("OLD", "-") + "END");
    // A change of person or type moves one unit from the old pair to the new one, so the count
    // stays equal to a fresh GROUP BY.
    Ejecutar(h, "CREATE TRIGGER Recuento_Padron_TipoPersona_Cambio AFTER UPDATE ON Padron_TipoPersona WHEN "
                "OLD.CodPadron IS NOT NEW.CodPadron OR OLD.CodTipoPersona IS NOT NEW.CodTipoPersona BEGIN " +
                    porTipo("OLD", "-") + porTipo("NEW", "") + "END");
    // The indexes of the current layout on the tables and columns 2.1.0 added.
    Ejecutar(h, "CREATE INDEX Contab_Enlace_Bancos_IX_CodBanco ON Contab_Enlace_Bancos (CodBanco)");
    Ejecutar(h, "CREATE INDEX Contab_Enlace_Bancos_IX_CodInstitucion ON Contab_Enlace_Bancos (CodInstitucion)");
    Ejecutar(h, "CREATE INDEX Contab_Enlace_Institucion_IX_CodInstitucion ON Contab_Enlace_Institucion (CodInstitucion)");
    Ejecutar(h, "CREATE INDEX Contab_Enlace_Padron_IX_CodInstitucion ON Contab_Enlace_Padron (CodInstitucion)");
    Ejecutar(h, "CREATE INDEX Contab_Enlace_Padron_IX_CodPadron ON Contab_Enlace_Padron (CodPadron)");
    Ejecutar(h, "CREATE INDEX Deduccion_IX_codComunidad_Deduccion ON Deduccion (codComunidad, Deduccion)");
    // Removes the counters of tables that no longer exist, such as the ones 2.1.0 dropped.
    Ejecutar(h, "DELETE FROM sqlite_sequence WHERE name NOT IN (SELECT name FROM sqlite_master WHERE type = 'table')");
    // Each remaining counter is set to its table's highest rowid, or 0 when the table is empty. A
    // table with rows up to 57 and a counter at 60 goes to 57, so its next key is 58.
    for (const std::string& tabla : Filas(h, "SELECT name FROM sqlite_sequence"))
        Ejecutar(h, "UPDATE sqlite_sequence SET seq = coalesce((SELECT max(rowid) FROM [" + tabla +
                        "]), 0) WHERE name = '" + tabla + "'");
}

} // namespace

void ActualizarCrudo(sqlite3* h, const QString& carpeta)
{
    // The functions must be registered before the steps that call them. Their return codes are not
    // checked, so a failed registration shows up as an unknown-function error in a step.
    sqlite3_create_function(h, "euros", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, Euros, nullptr, nullptr);
    sqlite3_create_function(h, "es_cif", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, EsCif, nullptr, nullptr);
    // Stays on for every step, Despues included, and is turned off only after the last COMMIT.
    Ejecutar(h, "PRAGMA legacy_alter_table = ON");
    const auto paso = [&](const char* etiqueta, const char* version, void (*cambios)(sqlite3*)) {
        // The copy is taken outside the transaction and holds the database as the previous step
        // left it. Its label names the version being copied.
        Copia(h, carpeta, etiqueta);
        // IMMEDIATE takes the write lock at the start. A failing statement exits before COMMIT, so
        // nothing of the step is committed.
        Ejecutar(h, "BEGIN IMMEDIATE");
        cambios(h);
        Version(h, version);
        Ejecutar(h, "COMMIT");
    };
    paso("V200", "2.0.1", Paso201);
    paso("V201", "2.1.0", Paso210);
    paso("V210", "2.1.2", Paso212);
    paso("V212", "2.2.0", Paso220);
    // Despues gets no copy and does not change the version written by 2.2.0.
    Ejecutar(h, "BEGIN IMMEDIATE");
    Despues(h);
    Ejecutar(h, "COMMIT");
    Ejecutar(h, "PRAGMA legacy_alter_table = OFF");
    // VACUUM cannot run inside a transaction, so it comes after the last COMMIT. It rewrites the
    // file without the pages freed by the dropped and rebuilt tables.
    Ejecutar(h, "VACUUM");
}
