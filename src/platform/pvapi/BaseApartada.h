#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <utility>
#include <vector>

// A parish database file that is empty or damaged, set aside at start so
// that a backup can be restored in its place: its bytes keep a free name
// beside it ("Duzediv.apartada.mdb"), and its name holds an empty database
// of the program (with the program's password, the original's mode and
// group) that the connection opens and the restore writes the backup into.
// An empty database of the program is told at the next start as an empty
// file, so a program ended before the restore offers it again.
//
// SQLite plays a journal back into whatever file has the name beside it,
// so no journal is ever left beside a file it does not belong to: what an
// interrupted commit left is undone before a file is set aside or put back
// (db::SettleInterruptedCommit), and a journal still there then (another
// workstation's commit under way) stops both.
class BaseApartada {
public:
    // Sets `archivo` aside. The original's bytes are never out of reach: the
    // kept name is a second link made before the empty database takes the
    // name over in one rename. Throws vb::VbError, with nothing changed
    // (3045 while another workstation runs the program on the file's folder,
    // TextoAbiertoEnOtroEquipo, or while another workstation's commit keeps
    // a journal beside it).
    // `punto`, when given, is called once the kept name is linked
    // ("enlazada") and once the empty database has the name ("renombrada"):
    // a test ends the program there.
    static BaseApartada Apartar(const QString& archivo, const QString& password,
                                const std::function<void(const QString&)>& punto = {});

    // Puts the kept file back under its name, in place of the empty
    // database (whose connection must be closed): no backup was restored.
    // What a restore killed while writing the empty database left is undone
    // first, so its journal never lies beside the file put back. False,
    // with both files left as they are, when it cannot.
    bool Devolver() const;

    // What DevolverTodas did.
    struct Devolucion {
        QStringList devueltos;                 // the files back under their names
        std::vector<BaseApartada> sinDevolver; // still kept aside (logged)
        // "el archivo '…' se ha dejado como estaba" ("los archivos '…', '…'
        // se han dejado como estaban"); "" when none went back.
        QString Dejados() const;
        // For each still kept aside, a paragraph saying so and under which
        // name; "" when there is none.
        QString TextoSinDevolver() const;
        // "¡No se ha recuperado ninguna copia de seguridad: " and what became
        // of the files.
        QString TextoSinRecuperar() const;
    };
    // Devolver for each.
    static Devolucion DevolverTodas(const std::vector<BaseApartada>& apartadas);

    // The name `archivo` would be kept under now ("Duzediv.apartada.mdb",
    // else "Duzediv.apartada (2).mdb"...).
    static QString NombreApartado(const QString& archivo);
    // The files kept aside beside `archivo` ("Duzediv.apartada*.mdb"), by
    // name.
    static QStringList Apartados(const QString& archivo);
    // The newest of them that holds data (not the empty database a start
    // put in place of a file it set aside); "" when none does. What a start
    // killed before its restore kept of an empty file's data.
    static QString ApartadoConDatos(const QString& archivo);
    // The question that offers to restore a backup in place of a file the
    // application cannot work with (`causa` says why), which is kept aside
    // as NombreApartado; `alternativa`, when given, says what else the user
    // can do after answering "No".
    static QString Pregunta(const QString& causa, const QString& archivo, const QString& alternativa = {});

    // Why a file another workstation has open is not set aside.
    static QString TextoAbiertoEnOtroEquipo(const QString& archivo);

    // What the user is told when Apartar failed for `descripcion`.
    static QString TextoNoApartado(const QString& archivo, const QString& descripcion);

    const QString& Archivo() const { return m_archivo; }
    const QString& Apartado() const { return m_apartado; }

private:
    BaseApartada(QString archivo, QString apartado) : m_archivo(std::move(archivo)), m_apartado(std::move(apartado)) {}

    QString m_archivo;
    QString m_apartado;
};
