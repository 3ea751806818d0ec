/*
 * Converts a Jet database that a data link names into the program's format, in place. Ejecutar
 * checks the file's tables and any SQLite journal beside it, then asks the user, then calls
 * Convertir. Convertir turns each failure into a Fallo, which Ejecutar reports as "nothing
 * changed". Convertir writes the converted file under a temporary name, copies the original into
 * CopiasBD, and writes a journal that names the three files. It then makes two renames: the
 * original to its kept name, and the converted file to the database's name. RecuperarInterrumpida
 * reads that journal at a later start. The test hook is a function-local static that
 * EstablecerPuntoPrueba replaces.
 */
#include "startup/ConversionBaseJet.h"

#include "core/App.h"
#include "platform/db/DatabaseFiles.h"
#include "platform/db/TemporaryFile.h"
#include "platform/jet/JetConversion.h"
#include "platform/jet/JetFile.h"
#include "platform/os/Files.h"
#include "platform/os/Paths.h"
#include "platform/ui/HourglassGuard.h"
#include "platform/ui/Ui.h"
#include "platform/vb/VbError.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

const QString kCarpetaCopias = QStringLiteral("CopiasBD");

// A conversion that could not be made, with why.
struct Fallo {
    QString descripcion;
};

// A function-local static, so the hook exists before its first use whatever the order in which
// globals are initialised.
ConversionBaseJet::PuntoPrueba& Punto()
{
    static ConversionBaseJet::PuntoPrueba punto;
    return punto;
}

// When no hook is set this does nothing, so the named steps cost nothing outside tests.
void Paso(const QString& paso)
{
    if (Punto())
        Punto()(paso);
}

void Avisar(const QString& texto)
{
    ui::Beep();
    ui::MsgBox(texto, ui::vbOKOnly + ui::vbExclamation, App::Title());
}

// The lock file Jet keeps beside a database while a program has it open.
QString ArchivoBloqueoJet(const QString& archivo)
{
    const QFileInfo info(archivo);
    // For "Duzediv.mdb" this looks for "Duzediv.ldb" in the same folder, ignoring case. The result
    // is empty when no such file exists.
    return os::FindFileCaseInsensitive(info.absolutePath(), info.completeBaseName() + QStringLiteral(".ldb"));
}

// The journal of a conversion under way: ".<name>.conversion" beside the
// database, naming the database, its kept original and the converted file.
QString NombreDiario(const QString& archivo) { return u'.' + QFileInfo(archivo).fileName() + QStringLiteral(".conversion"); }

struct Diario {
    QString archivo;
    QString conservado;
    QString convertida;
};

// QSaveFile writes to a temporary file and replaces the target only on commit, so a journal on
// disk is either whole or absent. Only the bare file names are stored, one per line, and recovery
// joins them to the journal's own folder.
void EscribirDiario(const QString& ruta, const Diario& diario)
{
    QSaveFile archivo(ruta);
    const QString carpeta = QFileInfo(ruta).absolutePath();
    auto nombre = [](const QString& r) { return QFileInfo(r).fileName(); };
    if (!archivo.open(QIODevice::WriteOnly)
        || archivo.write((nombre(diario.archivo) + u'\n' + nombre(diario.conservado) + u'\n' + nombre(diario.convertida)
                          + u'\n')
                             .toUtf8())
               < 0
        || !archivo.commit())
        throw Fallo{QStringLiteral("No se puede escribir en la carpeta '%1'.").arg(carpeta)};
}

// The converted file takes the original's mode, group and (as root) owner,
// so the other workstations of a shared folder can still write it.
void MismosAtributos(const QString& de, const QString& a)
{
    // A failure here is only logged. The conversion goes on with whatever attributes the file
    // could be given.
    QFile convertida(a);
    if (!convertida.open(QIODevice::ReadWrite) || os::KeepAttributes(convertida.handle(), de) != 0)
        qWarning().noquote() << "La base convertida conserva los permisos del original solo donde se permite:" << a;
}

// Files of different sizes never match, and neither do files that cannot be opened. Otherwise both
// files are compared in 1 MiB blocks until the first file ends.
bool MismoContenido(const QString& a, const QString& b)
{
    QFile fa(a), fb(b);
    if (fa.size() != fb.size() || !fa.open(QIODevice::ReadOnly) || !fb.open(QIODevice::ReadOnly))
        return false;
    while (!fa.atEnd())
        if (fa.read(1 << 20) != fb.read(1 << 20))
            return false;
    return true;
}

// A copy of the original that an interrupted conversion already left in
// "CopiasBD" ("Duzediv.jet.mdb", "Duzediv.jet (2).mdb"...), so that it is
// not copied again.
QString CopiaExistente(const QString& carpeta, const QString& archivo)
{
    const QFileInfo info(archivo);
    // For "Duzediv.mdb" the pattern is "Duzediv.jet*.mdb". For a file without an extension it is
    // "Duzediv.jet*".
    const QString patron = info.completeBaseName() + QStringLiteral(".jet*")
                           + (info.suffix().isEmpty() ? QString() : u'.' + info.suffix());
    // The candidates are taken in name order, ignoring case, and the first one with the same bytes
    // is reused. A copy whose name matches but whose contents differ is passed over.
    for (const QFileInfo& copia : QDir(carpeta).entryInfoList({patron}, QDir::Files, QDir::Name | QDir::IgnoreCase))
        if (MismoContenido(copia.absoluteFilePath(), archivo))
            return copia.absoluteFilePath();
    return {};
}

QString CopiarEnCopias(const QString& archivo, const QString& carpetaPrograma)
{
    const QString carpeta = os::JoinPath(carpetaPrograma, kCarpetaCopias);
    if (!QDir().mkpath(carpeta))
        throw Fallo{QStringLiteral("No se puede crear la carpeta '%1'.").arg(carpeta)};
    // Temporary files left in CopiasBD by an earlier run are removed first, so they never count as
    // copies.
    db::TemporaryFile::RemoveStale(carpeta);
    const QString existente = CopiaExistente(carpeta, archivo);
    if (!existente.isEmpty())
        return existente;
    // A new copy goes under a free name, such as "Duzediv.jet.mdb" or "Duzediv.jet (2).mdb".
    const QString copia = ConversionBaseJet::NombreLibre(carpeta, archivo);
    db::TemporaryFile temporal(copia);
    // The copy is made under a temporary name and renamed only after its size matches the
    // original. A cut-short copy therefore never takes the name that CopiaExistente would later
    // trust.
    if (!QFile::copy(archivo, temporal.path()) || QFileInfo(temporal.path()).size() != QFileInfo(archivo).size()
        || !QFile::rename(temporal.path(), copia))
        throw Fallo{QStringLiteral("No se ha podido copiar el archivo original en '%1'.").arg(copia)};
    temporal.keep();
    return copia;
}

// Converts the file in place, keeping the original; returns what the
// conversion noted of each table ("En la tabla 'Padron', la columna ...").
QStringList Convertir(const QString& archivo, const QString& carpetaPrograma)
{
    // While Jet's lock file exists, the original may be in use elsewhere, so the conversion does
    // not start and nothing is written.
    const QString bloqueo = ArchivoBloqueoJet(archivo);
    if (!bloqueo.isEmpty())
        throw Fallo{QStringLiteral("Parece que otro equipo tiene la base de datos abierta con una versión anterior de "
                                   "la aplicación o con Microsoft Access: existe el archivo '%1'. Ciérrela en todos los "
                                   "equipos y vuelva a intentarlo; si no está abierta en ninguno, borre ese archivo.")
                        .arg(bloqueo)};
    const ui::HourglassGuard reloj;
    const QString carpeta = QFileInfo(archivo).absolutePath();
    // What an interrupted conversion left beside the database goes first.
    db::TemporaryFile::RemoveStale(carpeta);
    // The converted file is built under this temporary name. keep() is called only after it has
    // taken the database's name.
    db::TemporaryFile convertida(archivo);
    QStringList notas;
    try {
        jet::ConversionOptions opciones;
        // Notes about the whole file are capitalised and end with a period. A note such as "la
        // tabla ..." becomes "La tabla ...".
        opciones.fileNote = [&](const QString& nota) { notas << nota.left(1).toUpper() + nota.mid(1) + u'.'; };
        for (const jet::TableCopied& tabla : jet::ConvertToDatabase(archivo, convertida.path(), opciones))
            for (const QString& nota : tabla.notes)
                notas << QStringLiteral("En la tabla '%1', %2.").arg(tabla.table, nota);
    } catch (const vb::VbError& error) {
        // Reading or conversion errors become a Fallo, so Ejecutar tells them with its "nothing
        // changed" message. At this point the original has not been touched.
        throw Fallo{error.description()};
    }
    // The attributes are set while the file still has its temporary name, so they are in place
    // before the database's name points at it.
    MismosAtributos(archivo, convertida.path());

    // The copy in CopiasBD exists before any rename, so the original's bytes stay reachable
    // whatever happens next.
    const QString copia = CopiarEnCopias(archivo, carpetaPrograma);
    Paso(QStringLiteral("copiada"));
    const QString conservado = ConversionBaseJet::NombreLibre(carpeta, archivo);
    const QString diario = os::JoinPath(carpeta, NombreDiario(archivo));
    // The journal is written before the first rename, so a later start can always tell which names
    // belong to this conversion.
    EscribirDiario(diario, {archivo, conservado, convertida.path()});
    // If the first rename fails, nothing has moved yet. Removing the journal leaves the folder as
    // it was apart from the copy and the temporary file.
    if (!QFile::rename(archivo, conservado)) {
        QFile::remove(diario);
        throw Fallo{QStringLiteral("No se ha podido cambiar el nombre del archivo original a '%1'.").arg(conservado)};
    }
    Paso(QStringLiteral("entre renombres"));
    if (!QFile::rename(convertida.path(), archivo)) {
        // The second rename failed, so the original goes back to its name before the failure is
        // reported.
        QFile::rename(conservado, archivo);
        QFile::remove(diario);
        throw Fallo{QStringLiteral("No se ha podido dar a la base de datos convertida el nombre '%1'.").arg(archivo)};
    }
    // The journal is removed last, once the database's name holds the converted file.
    convertida.keep();
    QFile::remove(diario);
    return notas;
}

// The tables of `tablas` that the file lacks.
QStringList TablasQueFaltan(const QStringList& tablasArchivo, const QStringList& tablas)
{
    QStringList faltan;
    for (const QString& t : tablas)
        if (!tablasArchivo.contains(t, Qt::CaseInsensitive))
            faltan << t;
    return faltan;
}

QString ListaTablas(const QStringList& tablas)
{
    // At most three tables are named. For five missing tables the list reads "'A', 'B', 'C' y 2
    // más".
    constexpr int kNombradas = 3;
    QStringList nombradas;
    for (const QString& t : tablas.mid(0, kNombradas))
        nombradas << u'\'' + t + u'\'';
    QString lista = nombradas.join(QLatin1String(", "));
    if (tablas.size() > kNombradas)
        lista += QStringLiteral(" y %1 más").arg(tablas.size() - kNombradas);
    return lista;
}

} // namespace

void ConversionBaseJet::EstablecerPuntoPrueba(PuntoPrueba punto) { Punto() = std::move(punto); }

QString ConversionBaseJet::NombreLibre(const QString& carpeta, const QString& archivo, const QString& marca)
{
    return os::FreeName(carpeta, archivo, marca);
}

// Without a journal this returns at once, so it is cheap on every start.
void ConversionBaseJet::RecuperarInterrumpida(const QString& archivo)
{
    const QString carpeta = QFileInfo(archivo).absolutePath();
    const QString diario = os::FindFileCaseInsensitive(carpeta, NombreDiario(archivo));
    if (diario.isEmpty())
        return;
    QFile texto(diario);
    const QStringList nombres = texto.open(QIODevice::ReadOnly) ? QString::fromUtf8(texto.readAll()).split(u'\n')
                                                                : QStringList();
    texto.close();
    // The journal must hold three non-empty names without '/'. Because of this, recovery only ever
    // renames or removes files inside the database's own folder.
    if (nombres.size() < 3 || nombres[0].isEmpty() || nombres[1].isEmpty() || nombres[2].isEmpty()
        || nombres[0].contains(u'/') || nombres[1].contains(u'/') || nombres[2].contains(u'/')) {
        qWarning().noquote() << "Diario de conversión ilegible, sin usar:" << diario;
        return;
    }
    const QString base = os::JoinPath(carpeta, nombres[0]);
    const QString conservado = os::JoinPath(carpeta, nombres[1]);
    const QString convertida = os::JoinPath(carpeta, nombres[2]);
    bool hecho = true;
    // If the database's name is free, the run stopped between the renames. The converted file
    // takes the name, or, when it has gone, the kept original does. If both names exist, the first
    // rename never happened, so only the converted file is removed.
    if (!QFileInfo::exists(base)) {
        // Stopped between the renames: the converted file was complete.
        if (QFileInfo::exists(convertida))
            hecho = QFile::rename(convertida, base);
        else if (QFileInfo::exists(conservado))
            hecho = QFile::rename(conservado, base);
    } else if (QFileInfo::exists(convertida)) {
        // Stopped before the first rename: the original is still in place.
        hecho = QFile::remove(convertida);
    }
    // The journal stays when a step failed, so the next start tries again.
    if (hecho)
        QFile::remove(diario);
    else
        qWarning().noquote() << "No se ha podido terminar la conversión interrumpida de" << base;
}

bool ConversionBaseJet::Ejecutar(const QString& nombre, const QString& archivo, const QString& carpetaPrograma,
                                 const QStringList& tablas)
{
    // Ends the start after one message that says the file was left as it was.
    auto noConvertida = [&](const QString& descripcion) {
        Avisar(QStringLiteral("¡No se ha podido convertir la base de datos '%1'!\r\n\r\nDescripción: %2\r\n\r\nNo se "
                              "ha cambiado nada: el archivo '%3' sigue como estaba. La aplicación no podrá continuar.")
                   .arg(nombre, descripcion, archivo));
        return false;
    };
    QStringList faltan;
    try {
        // The file is opened as Jet and its tables are read before the user is asked anything. A
        // file that cannot be read is reported through noConvertida.
        faltan = TablasQueFaltan(jet::JetFile(archivo).tableNames(), tablas);
    } catch (const vb::VbError& error) {
        return noConvertida(error.description());
    }
    if (!faltan.isEmpty()) {
        Avisar(QStringLiteral("¡El archivo '%1' no es la base de datos '%2' de esta aplicación!\r\n\r\nEs una base de "
                              "datos de Microsoft Access, pero no tiene las tablas %3. Compruebe a qué archivo apunta el "
                              "enlace de datos. No se ha cambiado nada; la aplicación no podrá continuar.")
                   .arg(archivo, nombre, ListaTablas(faltan)));
        return false;
    }
    // SQLite would play a journal under the database's name back into the
    // converted file: it belongs to a database of this application that is
    // no longer there, never to the Access file.
    const QString diario = db::JournalOf(archivo);
    // The check runs before the question. If a journal under the database's name holds a commit,
    // the start ends with nothing converted.
    if (db::JournalHoldsCommit(archivo)) {
        Avisar(QStringLiteral("¡Junto a la base de datos '%1' hay un archivo '%2' que no es suyo!\r\n\r\nEs el diario "
                              "de transacciones de una base de datos de esta aplicación que ya no está en ese archivo, "
                              "y se aplicaría a la base de datos convertida. Quítelo de la carpeta (o muévalo a otra) y "
                              "vuelva a iniciar la aplicación. No se ha cambiado nada; la aplicación no podrá "
                              "continuar.")
                   .arg(archivo, diario));
        return false;
    }
    // Only the file name is shown in the question. It is the name the original would keep if the
    // folder does not change before the conversion.
    const QString conservado = QFileInfo(NombreLibre(QFileInfo(archivo).absolutePath(), archivo)).fileName();
    ui::Beep();
    const int respuesta = ui::MsgBox(
        QStringLiteral("¡La base de datos '%1' está guardada en el formato de Microsoft Access (Jet) de una versión "
                       "anterior de la aplicación!\r\n\r\nArchivo: %2\r\n\r\n¿Desea convertirla al formato de esta "
                       "versión? El archivo original se conservará sin cambios con el nombre '%3', y se guardará "
                       "una copia en la carpeta '%4'. Si responde No, no se cambiará nada y la aplicación no podrá "
                       "continuar.")
            .arg(nombre, archivo, conservado, kCarpetaCopias),
        ui::vbYesNo + ui::vbQuestion, App::Title());
    // Any answer other than "Sí" ends the start without writing anything.
    if (respuesta != ui::vbYes)
        return false;
    QStringList notas;
    try {
        notas = Convertir(archivo, carpetaPrograma);
    } catch (const Fallo& fallo) {
        return noConvertida(fallo.descripcion);
    }
    // Rules of the Access tables that their own rows break, which the
    // converted database no longer keeps.
    if (!notas.isEmpty())
        ui::MsgBox(QStringLiteral("La base de datos '%1' se ha convertido con todos sus datos, con estas diferencias "
                                  "respecto al archivo de Microsoft Access:\r\n\r\n%2")
                       .arg(nombre, notas.join(QLatin1String("\r\n"))),
                   ui::vbOKOnly + ui::vbInformation, App::Title());
    return true;
}
