#pragma once

#include "stores/Escritura.h"
#include "stores/LibroStore.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

// The entries of one sacrament brought in from the older program, written
// in one write: its savepoint is opened once, not per entry, and the
// statements are the same texts for every entry, so the connection prepares
// each once. Commit announces the tables written, once.
//
// An entry is known by its book, folio and number: one that the book already
// held before the import is not written again (running an import twice adds
// nothing), and one that repeats an entry written earlier by the same import
// is refused, so no book ever lists an entry twice.
class ImportacionPartidas {
public:
    enum class Resultado { Escrita, YaEstaba, Repetida };

    ImportacionPartidas(db::Connection& conLocal, LibroStore::Sacramento sacramento);

    // Writes the entry with its side rows, unless its book holds it already.
    Resultado Importar(const PartidaImportada& partida);
    // The id of the last entry written.
    qint64 UltimoId() const { return m_ultimoId; }
    void Commit();

private:
    // What identifies an entry inside its book.
    static QString Clave(const db::Value& folio, const QString& numero);
    const QSet<QString>& Previas(qint64 idLibro);
    qint64 Persona(const QString& tabla, const QString& sql, const PartidaImportada::Nombre& n);

    db::Connection& m_con;
    LibroStore::Sacramento m_sacramento;
    Escritura m_escritura;
    QString m_sqlPartida;
    QString m_sqlDatos;
    QString m_tablaDatos;
    QHash<qint64, QSet<QString>> m_previas; // per book: the entries it held before
    QHash<qint64, QSet<QString>> m_escritas; // per book: the entries written now
    qint64 m_ultimoId = 0;
};
