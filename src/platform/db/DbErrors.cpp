/*
 * Turns SQLite failures and file conditions into numbered, Jet-style errors with Spanish texts,
 * always thrown as vb::VbError. RaiseSqlite tries four things in order: a VB number carried in the
 * message, the extended constraint codes, the primary result code, and finally patterns in
 * SQLite's message. Disk and open failures in a print's temporary working folder are reported as
 * failures of the temporary folder, not of the data. One thread-local handle remembers where
 * damage was last raised, and DamageFoundOn reads it and clears it.
 */
#include "platform/db/DbErrors.h"

#include "platform/db/DamagedDatabases.h"

#include "platform/os/Files.h"
#include "platform/os/SystemErrors.h"
#include "platform/vb/VbError.h"

#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <sqlite3.h>

#include <cerrno>

namespace db {
namespace {

// Built once, on first use, as a function-local static. The keys are err:: constants or plain
// numbers. A text's %1 and %2 are filled by fill.
const QHash<long, QString>& descriptions()
{
    static const QHash<long, QString> texts = {
        {3001, QStringLiteral("Argumento no válido.")},
        {3283, QStringLiteral("Ya existe una clave principal.")},
        {err::InvalidUseOfNull, QStringLiteral("Uso no válido de Null")},
        {err::NoCurrentRecord, QStringLiteral("BOF o EOF es True, o el actual registro se eliminó; la operación solicitada requiere un registro actual.")},
        {err::DuplicateKey, QStringLiteral("Los cambios solicitados en la tabla no se realizaron correctamente porque crearían valores duplicados en el índice, clave principal o relación. Cambie los datos en el campo o los campos que contienen datos duplicados, quite el índice o vuelva a definirlo para permitir entradas duplicadas e inténtelo de nuevo.")},
        {err::FileNotFound, QStringLiteral("No se pudo encontrar el archivo '%1'.")},
        {err::ReadOnly, QStringLiteral("No se puede actualizar. La base de datos o el objeto es de sólo lectura.")},
        {err::InvalidPassword, QStringLiteral("No es una contraseña válida.")},
        {err::DiskFull, QStringLiteral("¡No queda espacio en el disco para guardar los cambios en '%1', y no se han "
                                       "guardado! Libere espacio en el disco de la carpeta '%2' (borre los archivos "
                                       "que ya no necesite, por ejemplo copias de seguridad antiguas) y vuelva a "
                                       "intentarlo.")},
        {err::NoWriteAccess, QStringLiteral("No se pueden guardar los cambios en '%1' porque la carpeta '%2' es de "
                                            "sólo lectura. Pida permiso de escritura en esa carpeta al administrador "
                                            "del equipo, o copie los datos a una carpeta en la que pueda escribir, y "
                                            "vuelva a intentarlo.")},
        {err::NoTransaction, QStringLiteral("Intentó confirmar o deshacer una transacción sin antes iniciar una.")},
        {err::DiskError, QStringLiteral("Error de disco o de red.")},
        {err::Busy, QStringLiteral("Otro puesto de trabajo está usando los datos. Inténtelo de nuevo más tarde.")},
        {err::CannotOpen, QStringLiteral("El motor de base de datos no puede abrir el archivo '%1'. Ya está abierto en modo exclusivo por otro usuario o necesita permiso para ver sus datos.")},
        {err::TooFewParameters, QStringLiteral("Pocos parámetros. Se esperaba 1.")},
        {err::SyntaxError, QStringLiteral("Error de sintaxis en la expresión de consulta '%1'.")},
        {err::TableNotFound, QStringLiteral("El motor de base de datos no puede encontrar la tabla o consulta de entrada '%1'. Asegúrese de que existe y que su nombre está escrito correctamente.")},
        {3079, QStringLiteral("El campo especificado '%1' podría hacer referencia a más de una tabla de las enumeradas en la cláusula FROM de la instrucción SQL.")},
        {3085, QStringLiteral("Función '%1' no definida en la expresión.")},
        {err::SyntaxErrorFrom, QStringLiteral("Error de sintaxis en la cláusula FROM.")},
        {err::CharactersAfterEnd, QStringLiteral("Se encontraron caracteres después del final de la instrucción SQL.")},
        {err::FieldTooSmall, QStringLiteral("El campo es demasiado pequeño para aceptar la cantidad de datos que intentó agregar. Intente insertar o pegar menos datos.")},
        {err::AlreadyExists, QStringLiteral("La base de datos ya existe.")},
        {err::Locked, QStringLiteral("No se pudo actualizar; bloqueado actualmente.")},
        {err::ItemNotFound, QStringLiteral("No se encontró el elemento en la colección correspondiente al nombre o al ordinal solicitado.")},
        {err::FieldInIndex, QStringLiteral("No se puede eliminar un campo que forma parte de un índice o que necesitan las relaciones del sistema.")},
        {err::DdlSyntaxError, QStringLiteral("Error de sintaxis en la instrucción CREATE TABLE.")},
        {err::AlterSyntaxError, QStringLiteral("Error de sintaxis en la instrucción ALTER TABLE.")},
        {3314, QStringLiteral("El campo '%1' no puede contener un valor nulo porque la propiedad Requerido para este campo está establecida como True. Escriba un valor en este campo.")},
        {err::NotRecognizedFormat, QStringLiteral("Formato de base de datos '%1' no reconocido.")},
        {err::TableDoesNotExist, QStringLiteral("La tabla '%1' no existe.")},
        {err::FieldAlreadyExists, QStringLiteral("Ya existe un campo llamado '%1' en la tabla '%2'.")},
        {err::TableAlreadyExists, QStringLiteral("La tabla '%1' ya existe.")},
        {err::ConversionError, QStringLiteral("Error de conversión de tipo de datos.")},
        {err::TypeMismatchInCriteria, QStringLiteral("No coinciden los tipos de datos en la expresión de criterios.")},
        {err::ObjectClosed, QStringLiteral("La operación no está permitida si el objeto está cerrado.")},
        {err::ObjectOpen, QStringLiteral("La operación no está permitida si el objeto está abierto.")},
        {err::ConnectionClosed, QStringLiteral("No se puede usar la conexión para realizar esta operación. Está cerrada o no es válida en este contexto.")},
        {err::Unexpected, QStringLiteral("Error del motor de base de datos: %1")},
        {5, QStringLiteral("Llamada a procedimiento o argumento no válido")},
        {6, QStringLiteral("Desbordamiento")},
        {13, QStringLiteral("No coinciden los tipos")},
    };
    return texts;
}

// Plain text replacement of every "%1" and then every "%2". A placeholder whose argument is not
// given becomes empty. For example, FileNotFound with arg1 "datos.db" gives "No se pudo encontrar
// el archivo 'datos.db'."
QString fill(QString text, const QString& arg1, const QString& arg2)
{
    text.replace(QLatin1String("%1"), arg1);
    text.replace(QLatin1String("%2"), arg2);
    return text;
}

// The path of the "main" database. It is empty for a null handle or when SQLite gives no name.
QString databaseFile(sqlite3* db)
{
    const char* name = db ? sqlite3_db_filename(db, "main") : nullptr;
    return name ? QString::fromUtf8(name) : QString();
}

// The file or folder cannot be written: the error that names it and says
// what the user can do.
[[noreturn]] void raiseNotWritable(const QFileInfo& info, bool folder)
{
    // The table's NoWriteAccess text speaks of the folder. A read-only file gets its own text,
    // naming the full path of the file.
    if (folder)
        Raise(err::NoWriteAccess, info.fileName(), info.absolutePath());
    throw vb::VbError(err::NoWriteAccess,
                      QStringLiteral("No se pueden guardar los cambios porque el archivo '%1' es de sólo "
                                     "lectura. Quite el atributo de sólo lectura del archivo o pida permiso "
                                     "de escritura al administrador del equipo, y vuelva a intentarlo.")
                          .arg(info.absoluteFilePath()),
                      QString::fromUtf16(kEngineSource));
}

} // namespace

void RaiseCannotUndo(const QString& file)
{
    const QFileInfo info(file);
    // The folder is named when the folder cannot be written, since the journal has to be removed
    // from it. Otherwise the message names the file.
    const bool folder = !os::MayWrite(info.absolutePath());
    throw vb::VbError(err::NoWriteAccess,
                      QStringLiteral("Los datos de '%1' tienen a medias un cambio que no se terminó de guardar (el "
                                     "programa o el equipo se pararon mientras lo guardaba), y hay que deshacerlo "
                                     "antes de leerlos, pero %2 es de sólo lectura. Pida permiso de escritura al "
                                     "administrador del equipo y vuelva a intentarlo: al abrir los datos se "
                                     "deshará ese cambio y quedarán como estaban antes de él.")
                          .arg(info.absoluteFilePath(),
                               folder ? QStringLiteral("la carpeta '%1'").arg(info.absolutePath())
                                      : QStringLiteral("el archivo")),
                      QString::fromUtf16(kEngineSource));
}

bool IsTemporaryWorkingFile(const QString& file)
{
    // A connection with no file name, such as one on an in-memory database, is never a working
    // file.
    if (file.isEmpty())
        return false;
    // The working folders' names (TemporaryFile): ".<name>.tmp<8 hex>.<pid>@<host>".
    static const QRegularExpression carpetaDeTrabajo(QStringLiteral(R"(^\..+\.tmp[0-9a-f]{8}\.\d+@[A-Za-z0-9]+$)"));
    // For example, "/tmp/.informe.tmp0a1b2c3d.4321@equipo/datos.db" is a working file when /tmp is
    // the system temporary folder: its folder's name matches the pattern, and that folder's parent
    // resolves to the same canonical path as QDir::tempPath().
    const QFileInfo carpeta(QFileInfo(file).absolutePath());
    return carpetaDeTrabajo.match(carpeta.fileName()).hasMatch()
           && QFileInfo(carpeta.absolutePath()).canonicalFilePath() == QFileInfo(QDir::tempPath()).canonicalFilePath();
}

// `error` is an errno value. ENOSPC or EDQUOT becomes DiskFull, EACCES, EPERM or EROFS becomes
// NoWriteAccess, and any other value becomes DiskError. Each text says that no data was changed.
void RaiseTemporaryFolderFailure(int error)
{
    const QString carpeta = QDir::toNativeSeparators(QDir::tempPath());
    const QString donde = QStringLiteral(" La aplicación prepara en esa carpeta los datos de cada impresión; no se "
                                         "ha modificado ningún dato.");
    const QString origen = QString::fromUtf16(kEngineSource);
    if (error == ENOSPC || error == EDQUOT)
        throw vb::VbError(err::DiskFull,
                          QStringLiteral("¡No se ha podido preparar la impresión porque no queda espacio en el disco "
                                         "de la carpeta temporal '%1'!")
                                  .arg(carpeta)
                              + donde
                              + QStringLiteral(" Libere espacio en ese disco (borre los archivos que ya no necesite) "
                                               "y vuelva a intentarlo."),
                          origen);
    if (error == EACCES || error == EPERM || error == EROFS)
        throw vb::VbError(err::NoWriteAccess,
                          QStringLiteral("¡No se ha podido preparar la impresión porque no se puede escribir en la "
                                         "carpeta temporal '%1'!")
                                  .arg(carpeta)
                              + donde
                              + QStringLiteral(" Pida permiso de escritura en esa carpeta al administrador del equipo "
                                               "y vuelva a intentarlo."),
                          origen);
    // An error of 0 or below, as raiseDiskError passes for a null handle, adds no system
    // description.
    throw vb::VbError(err::DiskError,
                      QStringLiteral("¡No se ha podido preparar la impresión porque ha fallado la escritura en la "
                                     "carpeta temporal '%1'!")
                              .arg(carpeta)
                          + donde
                          + (error > 0 ? QStringLiteral("\nDescripción: ") + os::ErrorText(error) : QString()),
                      origen);
}

// Other files get the DiskFull text, filled with the file name and its folder.
void RaiseDiskFull(const QString& file)
{
    // Nothing of the data folder was being saved, and the disk to free is
    // the temporary folder's.
    if (IsTemporaryWorkingFile(file))
        RaiseTemporaryFolderFailure(ENOSPC);
    const QFileInfo info(file);
    Raise(err::DiskFull, info.fileName(), info.absolutePath());
}

namespace {

// SQLite could not write to a connection that was opened for writing: the
// file or its folder (where the journal goes) may not be written on disk. A
// connection opened read-only on purpose keeps Jet's plain read-only error.
[[noreturn]] void raiseReadOnly(sqlite3* db, int extended)
{
    const QString file = databaseFile(db);
    // A journal that must be played back but cannot be, because the file or folder is read-only,
    // is reported before any plain write check.
    if (extended == SQLITE_READONLY_ROLLBACK && !file.isEmpty())
        RaiseCannotUndo(file);
    if (!file.isEmpty()) {
        const QFileInfo info(file);
        // The folder is checked before the file, because SQLite writes the journal in the folder
        // even when the file itself may be written.
        if (extended == SQLITE_READONLY_DIRECTORY || !os::MayWrite(info.absolutePath()))
            raiseNotWritable(info, true);
        if (!os::MayWrite(file))
            raiseNotWritable(info, false);
    }
    // Nothing on disk forbids writing, for example a connection opened read-only or a null handle:
    // this gives Jet's generic read-only error.
    Raise(err::ReadOnly);
}

[[noreturn]] void raiseDiskFull(sqlite3* db) { RaiseDiskFull(databaseFile(db)); }

// A disk or open failure: in a print's own database, what it means for the
// print; elsewhere Jet's error.
[[noreturn]] void raiseDiskError(sqlite3* db, long number, const QString& context)
{
    // sqlite3_system_errno gives the operating system's error behind the handle's last failure,
    // and that chooses the text of the temporary-folder message.
    if (IsTemporaryWorkingFile(databaseFile(db)))
        RaiseTemporaryFolderFailure(db ? sqlite3_system_errno(db) : 0);
    Raise(number, context);
}

// The handle whose last failure RaiseSqlite found to be damage, until its
// owner asks (DamageFoundOn).
thread_local sqlite3* damagedHandle = nullptr;

// Returns the first capture group of `pattern` in `message`, or empty when there is no match. The
// expression is compiled on every call.
QString captured(const QString& message, const char* pattern)
{
    const QRegularExpression re(QString::fromLatin1(pattern));
    const auto m = re.match(message);
    return m.hasMatch() ? m.captured(1) : QString();
}

} // namespace

bool err::IsConditionOfTheComputer(long number)
{
    // These four numbers are the ones that come from the machine's state (locks, disk space,
    // permissions, damaged files) rather than from the program's own use of the data.
    return number == Busy || number == DiskFull || number == NoWriteAccess || number == NotRecognizedFormat;
}

bool DamageFoundOn(sqlite3* db)
{
    // Only the handle this thread last raised damage on is answered, and asking clears the record,
    // so a second ask returns false.
    if (!db || damagedHandle != db)
        return false;
    damagedHandle = nullptr;
    // Still the handle's last failure: nothing else failed on it since.
    const int code = sqlite3_errcode(db) & 0xFF;
    return code == SQLITE_CORRUPT || code == SQLITE_NOTADB;
}

void RaiseDamaged(const QString& file)
{
    // Damage another workstation found is named with who found it and
    // when, as its record says: this user did nothing to the file.
    const QString quien = DamagedDatabases::RecordedBy(DamagedDatabases::Key(file));
    // A single multi-argument arg fills %1, %2 and %3 in one pass, so a '%' in the file name is
    // never substituted again.
    throw vb::VbError(err::NotRecognizedFormat,
                      QStringLiteral("¡El archivo de datos '%1' está dañado! Una parte de él no se puede leer, y "
                                     "para no estropearlo más no se guardará en él ningún cambio.%2%3")
                          .arg(file, quien.isEmpty() ? QString() : QStringLiteral(" El daño lo encontró %1.").arg(quien),
                               RestoreAdvice()),
                      QString::fromUtf16(kEngineSource));
}

QString RestoreAdvice()
{
    return QStringLiteral(" Recupere una copia de seguridad (menú Herramientas, Copia de seguridad, Recuperar copia de "
                          "seguridad).");
}

QString Description(long number, const QString& arg1, const QString& arg2)
{
    // An unknown number falls back to the Unexpected text with the number filled in. For example,
    // 9999 gives "Error del motor de base de datos: 9999".
    const auto it = descriptions().constFind(number);
    if (it == descriptions().constEnd())
        return fill(descriptions().value(err::Unexpected), QString::number(number), {});
    return fill(*it, arg1, arg2);
}

void RequireWritable(const QString& file)
{
    const QFileInfo info(file);
    // The folder is checked first, since it has to take the journal. A file that is writable by
    // permission but has the read-only attribute is refused as well.
    if (!os::MayWrite(info.absolutePath()))
        raiseNotWritable(info, true);
    if (!os::MayWrite(file) || os::IsReadOnly(file))
        raiseNotWritable(info, false);
}

void Raise(long number, const QString& arg1, const QString& arg2, const QString& source)
{
    // It always throws. That is why the switch cases in RaiseSqlite need no break after a Raise.
    throw vb::VbError(number, Description(number, arg1, arg2), source);
}

void RaiseConnection(long number) { Raise(number, {}, {}, QString::fromUtf16(kConnectionSource)); }

void RaiseRecordset(long number) { Raise(number, {}, {}, QString::fromUtf16(kRecordsetSource)); }

void RaiseSqlite(sqlite3* db, int rc, const QString& context)
{
    // Without a handle, only `rc` is known: its generic text stands in for the message and `rc`
    // stands in for the extended code.
    const QString message = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
    const int extended = db ? sqlite3_extended_errcode(db) : rc;
    // It is cleared on every call, so only a failure raised as damage sets it again below.
    damagedHandle = nullptr;

    // Failures raised by our own SQL functions carry their VB number: "jet:<n>:<text>".
    if (message.startsWith(QLatin1String("jet:"))) {
        const qsizetype colon = message.indexOf(u':', 4);
        const long number = message.mid(4, colon - 4).toLong();
        throw vb::VbError(number, message.mid(colon + 1), QString::fromUtf16(kEngineSource));
    }

    // The extended constraint codes are tried first. Under the primary-code switch below, every
    // constraint failure would become DuplicateKey.
    switch (extended) {
    case SQLITE_CONSTRAINT_PRIMARYKEY:
    case SQLITE_CONSTRAINT_UNIQUE:
    case SQLITE_CONSTRAINT_ROWID:
        Raise(err::DuplicateKey);
    case SQLITE_CONSTRAINT_CHECK:
        Raise(err::FieldTooSmall);
    case SQLITE_CONSTRAINT_NOTNULL:
        // For example, "NOT NULL constraint failed: Clientes.Nombre" names the field "Nombre".
        Raise(3314, captured(message, R"(NOT NULL constraint failed: (?:[^.]*\.)?(.*))"));
    default: break;
    }

    // The primary code is taken from `rc` as passed, not from the handle.
    switch (rc & 0xFF) {
    case SQLITE_BUSY: Raise(err::Busy);
    case SQLITE_LOCKED: Raise(err::Locked);
    case SQLITE_READONLY: raiseReadOnly(db, extended);
    case SQLITE_FULL: raiseDiskFull(db);
    case SQLITE_IOERR: raiseDiskError(db, err::DiskError, {});
    case SQLITE_CANTOPEN: raiseDiskError(db, err::CannotOpen, context);
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT: {
        // Jet names the file here; the statement that met the damage says
        // nothing to the user.
        damagedHandle = db;
        const QString file = databaseFile(db);
        // When the handle has no file name, `context` is named instead.
        Raise(err::NotRecognizedFormat, file.isEmpty() ? context : file);
    }
    case SQLITE_MISMATCH: Raise(err::TypeMismatchInCriteria);
    case SQLITE_CONSTRAINT: Raise(err::DuplicateKey);
    default: break;
    }

    // Anything left is matched on SQLite's message text. For example, "no such table:
    // main.Pedidos" names the table "Pedidos".
    if (QString t = captured(message, R"(^no such table: (?:main\.)?(.*)$)"); !t.isEmpty())
        Raise(err::TableNotFound, t);
    // An unknown column name is reported the way Jet treats an unknown name: as a missing
    // parameter.
    if (message.startsWith(QLatin1String("no such column")))
        Raise(err::TooFewParameters);
    if (QString t = captured(message, R"(^ambiguous column name: (.*)$)"); !t.isEmpty())
        Raise(3079, t);
    if (QString t = captured(message, R"(^no such function: (.*)$)"); !t.isEmpty())
        Raise(3085, t);
    if (QString t = captured(message, R"(^table (.*) already exists$)"); !t.isEmpty())
        Raise(err::TableAlreadyExists, t);
    // The caller's `context`, usually the statement, is shown when it is given; otherwise SQLite's
    // own message is shown.
    if (message.contains(QLatin1String("syntax error")) || message.startsWith(QLatin1String("near ")))
        Raise(err::SyntaxError, context.isEmpty() ? message : context);
    // Any other failure keeps SQLite's message inside the Unexpected text.
    Raise(err::Unexpected, message);
}

} // namespace db
