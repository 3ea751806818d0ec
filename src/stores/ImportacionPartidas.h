#pragma once

#include "stores/Escritura.h"
#include "stores/LibroStore.h"

#include <QHash>
#include <QList>
#include <QString>

#include <unordered_map>

// The entries of one sacrament brought in from the older program, written
// in one write: its savepoint is opened once, not per entry, and the
// statements are the same texts for every entry, so the connection prepares
// each once. Commit announces the tables written, once.
//
// An entry is known by its book, folio and number (the number as
// `LibroStore::NumeroComparable` reads it): no book ever lists two entries
// at one place. An entry of the same person that the book already held
// before the import is not written again (running an import twice adds
// nothing); one that repeats an entry of the same person written earlier by
// the same import is refused; one whose place another person's entry holds
// is not written either, and the caller is told whose it is, so that it is
// never taken for one already there.
class ImportacionPartidas {
public:
    enum class Resultado { Escrita, YaEstaba, Repetida, Ocupada };

    ImportacionPartidas(db::Connection& conLocal, LibroStore::Sacramento sacramento);

    // Writes the entry with its side rows, unless its place is taken.
    Resultado Importar(const PartidaImportada& partida);
    // The id of the last entry written.
    qint64 UltimoId() const { return m_ultimoId; }
    // For `Ocupada`: whom the entry at that place is written for ("" when
    // it names nobody) and whether this import wrote it.
    const QString& Ocupante() const { return m_ocupante; }
    bool OcupadaPorImportada() const { return m_ocupadaPorImportada; }
    // Whom an imported entry is written for, as the books name it ("Luis
    // Gil Rey y Ana Sanz Ruiz" for a marriage).
    static QString Persona(LibroStore::Sacramento sacramento, const PartidaImportada& partida);
    void Commit();

private:
    // What identifies an entry inside its book: folio (none when Null) and
    // number.
    struct Clave {
        bool conFolio = false;
        qint64 folio = 0;
        QString numero;
        bool operator==(const Clave&) const = default;
    };
    struct HashClave {
        size_t operator()(const Clave& c) const noexcept { return qHash(c.numero, size_t(c.folio)); }
    };
    // Whether the book held the entry before the import or the import wrote
    // it, and whom it is written for.
    enum class Origen { Previa, Escrita };
    struct Ocupacion {
        Origen origen;
        QString persona;
    };
    using Partidas = std::unordered_map<Clave, Ocupacion, HashClave>;

    static Clave ClaveDe(const db::Value& folio, const QString& numero);
    Partidas& DelLibro(qint64 idLibro);
    qint64 Persona(int tabla, const PartidaImportada::Nombre& n);
    void Cambia(int tabla);

    db::Connection& m_con;
    LibroStore::Sacramento m_sacramento;
    Escritura m_escritura;
    QString m_sqlPartida;
    QString m_sqlDatos;
    QString m_tablaDatos;
    // Per book, its entries known so far; a map, so that the book of the
    // last entry stays at hand (its entries come one after another).
    std::unordered_map<qint64, Partidas> m_libros;
    qint64 m_idLibroActual = 0;
    Partidas* m_libroActual = nullptr;
    // Values of the statements, kept from entry to entry so that their
    // lists are not made again for each.
    QList<db::Value> m_valores;
    QList<db::Value> m_datos;
    QList<db::Value> m_persona;
    // The side tables of persons already announced as changed.
    bool m_cambiadas[4] = {};
    qint64 m_ultimoId = 0;
    QString m_ocupante;
    bool m_ocupadaPorImportada = false;
};
