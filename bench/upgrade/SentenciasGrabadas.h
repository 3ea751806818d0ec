#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <variant>
#include <vector>

struct sqlite3;

// Every statement the program runs on any SQLite connection while a
// recording lasts, in order, with the values bound to it; then run again
// raw through the C API on other files: each text prepared once per
// connection and its values bound, as the best hand-written program would.
// The online backups the program makes between connections are not
// statements: the replay makes each file that a connection opens besides
// the `principal` one as a backup of the replay's main file at that point.
class SentenciasGrabadas {
public:
    using Valor = std::variant<std::monostate, std::int64_t, double, std::string, std::vector<char>>;

    struct Sentencia {
        int conexion = 0;        // one number per connection opened
        std::string archivo;     // the main file of that connection
        std::string sql;         // "" once the connection closed
        std::vector<Valor> valores;
        std::vector<int> indices; // the parameter of each value
    };

    // Starts recording the statements of the connections opened from now
    // on (sqlite3_auto_extension); stops at Parar.
    void Grabar();
    void Parar();

    const std::vector<Sentencia>& Sentencias() const { return m_sentencias; }

    // Runs the recording again: the statements of the connections to the
    // recorded file `principal` on connections to `rutaPrincipal`; every
    // other file recorded is made in `carpeta` as a backup of
    // the replay's first connection to it when first used. `abrir` opens a
    // handle as the program would (its collations and functions), `cerrar`
    // closes it.
    struct Destino {
        std::string principal;
        QString rutaPrincipal;
        QString carpeta;
        std::function<sqlite3*(const QString&)> abrir;
        std::function<void(sqlite3*)> cerrar;
    };
    // Answers how many statements failed (as some failed when recorded).
    int Reproducir(const Destino& destino) const;

private:
    static int Traza(unsigned tipo, void* contexto, void* p, void* x);
    static int Instalar(sqlite3* db, const char**, const void*);

    std::vector<Sentencia> m_sentencias;
    std::map<sqlite3*, int> m_abiertas;
    int m_conexiones = 0;
};
