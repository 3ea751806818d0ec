/*
 * Records every statement run on SQLite connections opened while a recording lasts, then replays
 * them on other files. Instalar runs as an auto-extension on each new connection, numbers it and
 * installs Traza. Traza stores each statement with its connection number, main file and bound
 * values, which it reads back from the expanded SQL. A close is stored as an entry with empty
 * `sql`. Reproducir walks the entries in order: it opens a connection per recorded number on first
 * use, reuses prepared statements and closes a connection at its close entry.
 */
#include "SentenciasGrabadas.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>
#include <unordered_map>

namespace {

// The recorder Instalar attaches to new connections; null outside Grabar..Parar, when Instalar
// hooks nothing, so only one recorder can be recording at a time.
SentenciasGrabadas* g_grabando = nullptr;

// The text of one SQL literal as sqlite3_expanded_sql writes a bound value.
SentenciasGrabadas::Valor LeerLiteral(const char*& e)
{
    if (std::strncmp(e, "NULL", 4) == 0) {
        e += 4;
        return {};
    }
    if (*e == '\'') {
        std::string texto;
        for (++e; *e; ++e) {
            if (*e == '\'') {
                if (e[1] != '\'') {
                    ++e;
                    break;
                }
                ++e;
            }
            texto += *e;
        }
        return texto;
    }
    if ((*e == 'x' || *e == 'X') && e[1] == '\'') {
        std::vector<char> bytes;
        for (e += 2; *e && *e != '\''; e += 2)
            bytes.push_back(char(std::strtol(std::string(e, 2).c_str(), nullptr, 16)));
        if (*e)
            ++e;
        return bytes;
    }
    if (std::strncmp(e, "zeroblob(", 9) == 0) {
        char* fin = nullptr;
        const long n = std::strtol(e + 9, &fin, 10);
        e = fin + 1;
        return std::vector<char>(std::size_t(n), 0);
    }
    const char* inicio = e;
    bool real = false;
    // Any '.', 'e', 'E' or "Inf" makes the number a double; on 'I' the pointer skips two more
    // characters so the loop's step lands past "Inf".
    for (; *e && (std::strchr("0123456789+-.eE", *e) || std::strncmp(e, "Inf", 3) == 0); ++e) {
        if (std::strchr(".eEI", *e))
            real = true;
        if (*e == 'I')
            e += 2;
    }
    const std::string numero(inicio, e);
    if (real)
        return std::strtod(numero.c_str(), nullptr);
    return std::int64_t(std::strtoll(numero.c_str(), nullptr, 10));
}

// Bytes with the high bit set count as name characters, so multi-byte UTF-8 letters stay inside a
// parameter name.
bool EsLetraDeNombre(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || (c & 0x80);
}

// The values bound to a statement: its text and its expanded text walked
// side by side, each parameter of the text (outside quotes) read as the
// literal that stands for it in the expanded one.
void LeerValores(sqlite3_stmt* st, const char* t, const char* e, SentenciasGrabadas::Sentencia& s)
{
    // Outside parameters both texts match character for character, so both pointers advance
    // together; `comilla` holds the closing character of the quoted or bracketed span being
    // skipped.
    char comilla = 0;
    // Highest parameter index seen so far; a bare `?` takes the next one, so "?, ?3, ?" gives
    // indices 1, 3 and 4.
    int mayor = 0;
    while (*t && *e) {
        if (comilla) {
            if (*t == comilla)
                comilla = 0;
            ++t;
            ++e;
            continue;
        }
        if (*t == '\'' || *t == '"' || *t == '`' || *t == '[') {
            comilla = *t == '[' ? ']' : *t;
            ++t;
            ++e;
            continue;
        }
        const bool nombrado = (*t == ':' || *t == '@' || *t == '$') && EsLetraDeNombre(t[1]);
        if (*t != '?' && !nombrado) {
            ++t;
            ++e;
            continue;
        }
        // The parameter token is consumed here while LeerLiteral consumes its literal in the
        // expanded text, which brings the two pointers back into step.
        const char* inicio = t++;
        while (*t && EsLetraDeNombre(*t))
            ++t;
        int indice = 0;
        if (nombrado)
            indice = sqlite3_bind_parameter_index(st, std::string(inicio, t).c_str());
        else if (t - inicio > 1)
            indice = std::atoi(inicio + 1);
        else
            indice = mayor + 1;
        mayor = std::max(mayor, indice);
        s.indices.push_back(indice);
        s.valores.push_back(LeerLiteral(e));
    }
}

// SQLITE_STATIC means SQLite uses the recorded buffers without copying them; they live in
// m_sentencias, and Reproducir clears the bindings after each run.
void Enlazar(sqlite3_stmt* st, int indice, const SentenciasGrabadas::Valor& v)
{
    if (const auto* n = std::get_if<std::int64_t>(&v))
        sqlite3_bind_int64(st, indice, *n);
    else if (const auto* d = std::get_if<double>(&v))
        sqlite3_bind_double(st, indice, *d);
    else if (const auto* texto = std::get_if<std::string>(&v))
        sqlite3_bind_text(st, indice, texto->data(), int(texto->size()), SQLITE_STATIC);
    else if (const auto* b = std::get_if<std::vector<char>>(&v))
        sqlite3_bind_blob(st, indice, b->data(), int(b->size()), SQLITE_STATIC);
    else
        sqlite3_bind_null(st, indice);
}

} // namespace

// Called by SQLite for each connection opened; numbers connections 1, 2, … in opening order and
// returns SQLITE_OK so the open goes on.
int SentenciasGrabadas::Instalar(sqlite3* db, const char**, const void*)
{
    if (g_grabando) {
        g_grabando->m_abiertas[db] = ++g_grabando->m_conexiones;
        sqlite3_trace_v2(db, SQLITE_TRACE_STMT | SQLITE_TRACE_CLOSE, &SentenciasGrabadas::Traza, g_grabando);
    }
    return SQLITE_OK;
}

int SentenciasGrabadas::Traza(unsigned tipo, void* contexto, void* p, void* x)
{
    auto* yo = static_cast<SentenciasGrabadas*>(contexto);
    Sentencia s;
    // The close entry carries only the connection number; erasing the handle lets a later
    // connection reusing the same pointer get its own number.
    if (tipo == SQLITE_TRACE_CLOSE) {
        auto* db = static_cast<sqlite3*>(p);
        s.conexion = yo->m_abiertas[db];
        yo->m_abiertas.erase(db);
        yo->m_sentencias.push_back(std::move(s));
        return 0;
    }
    const char* texto = static_cast<const char*>(x);
    if (std::strncmp(texto, "--", 2) == 0)
        return 0; // a trigger's program, part of its statement
    auto* st = static_cast<sqlite3_stmt*>(p);
    sqlite3* db = sqlite3_db_handle(st);
    s.conexion = yo->m_abiertas[db];
    s.archivo = sqlite3_db_filename(db, "main");
    s.sql = sqlite3_sql(st);
    // Values are parsed only when the statement has parameters, since only then does the expanded
    // text differ.
    if (sqlite3_bind_parameter_count(st) > 0) {
        char* expandida = sqlite3_expanded_sql(st);
        LeerValores(st, s.sql.c_str(), expandida, s);
        sqlite3_free(expandida);
    }
    yo->m_sentencias.push_back(std::move(s));
    return 0;
}

void SentenciasGrabadas::Grabar()
{
    // Set before registering, so Instalar already sees the recorder on the first connection
    // opened.
    g_grabando = this;
    sqlite3_auto_extension(reinterpret_cast<void (*)()>(&SentenciasGrabadas::Instalar));
}

void SentenciasGrabadas::Parar()
{
    // Only connections opened afterwards are affected; already traced ones keep reporting to this
    // object through their trace context.
    sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(&SentenciasGrabadas::Instalar));
    g_grabando = nullptr;
}

int SentenciasGrabadas::Reproducir(const Destino& destino) const
{
    struct Conexion {
        sqlite3* db = nullptr;
        std::unordered_map<std::string, sqlite3_stmt*> preparadas;
    };
    // Replay connections by recorded connection number, each with its statements prepared once per
    // SQL text.
    std::map<int, Conexion> conexiones;
    std::map<std::string, QString> copias; // a recorded file: its replay's
    // The open replay connection to the recorded main file that backups are copied from; cleared
    // when it closes.
    sqlite3* principal = nullptr;
    int fallos = 0;
    // Statements are finalized before the handle goes to `destino.cerrar`.
    const auto cerrar = [&](Conexion& c) {
        for (auto& [sql, st] : c.preparadas)
            sqlite3_finalize(st);
        if (c.db == principal)
            principal = nullptr;
        destino.cerrar(c.db);
    };
    for (const Sentencia& s : m_sentencias) {
        auto it = conexiones.find(s.conexion);
        // An empty `sql` is a recorded close.
        if (s.sql.empty()) {
            if (it != conexiones.end()) {
                cerrar(it->second);
                conexiones.erase(it);
            }
            continue;
        }
        if (it == conexiones.end()) {
            QString ruta = destino.rutaPrincipal;
            if (s.archivo != destino.principal) {
                // A file besides the main one: a backup copy, made here
                // the raw way at the point the program opened it.
                QString& copia = copias[s.archivo];
                // operator[] has already inserted the entry, so the first extra file becomes
                // copia1.db, the second copia2.db.
                if (copia.isEmpty())
                    copia = QDir(destino.carpeta).filePath(QStringLiteral("copia%1.db").arg(copias.size()));
                ruta = copia;
                // The copy is made once, and only while a main connection is open to copy from.
                if (principal && !QFile::exists(ruta)) {
                    sqlite3* nueva = nullptr;
                    sqlite3_open(QFile::encodeName(ruta).constData(), &nueva);
                    // The copy keeps no journal and does no syncs of its own; a single fsync of
                    // the finished file follows.
                    sqlite3_exec(nueva, "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF", nullptr, nullptr, nullptr);
                    sqlite3_backup* b = sqlite3_backup_init(nueva, "main", principal, "main");
                    sqlite3_backup_step(b, -1);
                    sqlite3_backup_finish(b);
                    sqlite3_close(nueva);
                    // A backup is worth keeping only once it is on the disk.
                    const int fd = ::open(QFile::encodeName(ruta).constData(), O_RDONLY | O_CLOEXEC);
                    ::fsync(fd);
                    ::close(fd);
                }
            }
            it = conexiones.emplace(s.conexion, Conexion{destino.abrir(ruta), {}}).first;
            if (!principal && s.archivo == destino.principal)
                principal = it->second.db;
        }
        Conexion& c = it->second;
        // A reference into the cache, so a successful prepare fills it; on failure SQLite leaves
        // it null and the text is prepared again next time.
        sqlite3_stmt*& st = c.preparadas[s.sql];
        if (!st && sqlite3_prepare_v2(c.db, s.sql.c_str(), int(s.sql.size()), &st, nullptr) != SQLITE_OK) {
            ++fallos;
            continue;
        }
        for (std::size_t i = 0; i < s.valores.size(); ++i)
            Enlazar(st, s.indices[i], s.valores[i]);
        // Every row is stepped through and each column fetched as text, so the replay also pays
        // for producing results.
        int rc = SQLITE_ROW;
        while (rc == SQLITE_ROW) {
            rc = sqlite3_step(st);
            if (rc == SQLITE_ROW)
                for (int col = 0; col < sqlite3_column_count(st); ++col)
                    sqlite3_column_text(st, col);
        }
        if (rc != SQLITE_DONE)
            ++fallos;
        // Resetting and clearing bindings leaves the statement reusable, with no binding pointing
        // into a recorded value.
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
    }
    // Connections the recording never closed are closed here.
    for (auto& [n, c] : conexiones)
        cerrar(c);
    return fallos;
}
