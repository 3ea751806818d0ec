#pragma once

#include <QString>

#include <utility>
#include <vector>

// A parish database file that is empty or damaged, set aside at start so
// that a backup can be restored in its place: its bytes keep a free name
// beside it ("Duzediv.apartada.mdb"), and its name holds an empty database
// of the program (with the program's password, the original's mode and
// group) that the connection opens and the restore writes the backup into.
// An empty database of the program is told at the next start as an empty
// file, so a program ended before the restore offers it again.
class BaseApartada {
public:
    // Sets `archivo` aside. The original's bytes are never out of reach: the
    // kept name is a second link made before the empty database takes the
    // name over in one rename. Throws vb::VbError, with nothing changed.
    static BaseApartada Apartar(const QString& archivo, const QString& password);

    // Puts the kept file back under its name, in place of the empty
    // database (whose connection must be closed): no backup was restored.
    // False, with both files left as they are, when it cannot.
    bool Devolver() const;

    // Devolver for each; the problem is logged (both files stay, and the
    // next start offers the restore again).
    static void DevolverTodas(const std::vector<BaseApartada>& apartadas);

    const QString& Archivo() const { return m_archivo; }
    const QString& Apartado() const { return m_apartado; }

private:
    BaseApartada(QString archivo, QString apartado) : m_archivo(std::move(archivo)), m_apartado(std::move(apartado)) {}

    QString m_archivo;
    QString m_apartado;
};
