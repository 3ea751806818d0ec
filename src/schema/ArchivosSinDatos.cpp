#include "schema/ArchivosSinDatos.h"

#include "platform/db/Connection.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/DamagedDatabases.h"
#include "platform/db/DatabaseFiles.h"
#include "platform/db/DbErrors.h"
#include "platform/db/TemporaryFile.h"
#include "platform/locks/LockSession.h"
#include "platform/os/Files.h"
#include "platform/vb/VbError.h"
#include "schema/BaseImagenes.h"
#include "schema/Estructura.h"

#include <QFile>
#include <QFileInfo>
#include <QtDebug>

#include <cstdio>

namespace ArchivosSinDatos {

namespace {

QString Nombre(const QString& archivo) { return QFileInfo(archivo).fileName(); }

void Construir(const QString& ruta, Clase clase, const QString& clave)
{
    if (clase == Clase::Imagenes) {
        CrearBaseImagenes(ruta);
        return;
    }
    db::CreateDatabase(ruta, clave);
    db::Connection con;
    con.Open(db::ConnectionString::forFile(ruta, clave));
    CrearEstructuraInformes(con);
    con.Close();
}

QString CarpetaDe(const QString& archivo) { return QFileInfo(archivo).absolutePath() + QLatin1Char('/'); }

// This program's session on the folder, opened before it makes a working
// file beside `archivo`: another workstation's start then never takes that
// file for one an ended program left (QuitarPropiosAbandonados).
void AnunciarseEnLaCarpeta(const QString& archivo)
{
    try {
        PVAPI::LockSession::ForFolder(CarpetaDe(archivo));
    } catch (const vb::VbError& error) {
        qInfo().noquote() << "Sin sesión en la carpeta de" << archivo << error.description();
    }
}

// The new file put in place by a rename: only with nobody else on the
// folder and this program's own connection closed, so no handle is left
// writing into the file that goes.
void Sustituir(const QString& archivo, db::TemporaryFile& nuevo, const std::function<void()>& cerrar,
               const std::function<void()>& abrir)
{
    if (PVAPI::LockSession::ForFolder(CarpetaDe(archivo))->otherLiveSessions() > 0)
        throw vb::VbError(db::err::Busy,
                          QStringLiteral("la aplicación está abierta en otro equipo que trabaja con ese archivo"));
    cerrar();
    {
        QFile f(nuevo.path());
        if (!f.open(QIODevice::ReadWrite) || os::KeepAttributes(f.handle(), archivo) != 0)
            qWarning().noquote() << "No se han podido dar al archivo nuevo los permisos de" << archivo;
    }
    // A journal beside the damaged file would be played into the new one;
    // what it holds belongs to the file that goes.
    QFile::remove(db::JournalOf(archivo));
    if (std::rename(QFile::encodeName(nuevo.path()).constData(), QFile::encodeName(archivo).constData()) != 0) {
        abrir();
        db::Raise(db::err::NoWriteAccess, Nombre(archivo), QFileInfo(archivo).absolutePath());
    }
    nuevo.keep();
    db::DamagedDatabases::Forget(db::DamagedDatabases::Key(archivo));
    abrir();
}

} // namespace

bool EsArchivoSinDatos(const QString& archivo, Clase* clase)
{
    const QString nombre = Nombre(archivo);
    Clase c;
    if (nombre.compare(QStringLiteral("Informes.mdb"), Qt::CaseInsensitive) == 0)
        c = Clase::Informes;
    else if (nombre.compare(QStringLiteral("Imagenes.img"), Qt::CaseInsensitive) == 0)
        c = Clase::Imagenes;
    else
        return false;
    if (clase)
        *clase = c;
    return true;
}

void Reconstruir(const QString& archivo, Clase clase, const QString& clave, const std::function<void()>& cerrar,
                 const std::function<void()>& abrir)
{
    db::RequireWritable(archivo);
    AnunciarseEnLaCarpeta(archivo);
    db::TemporaryFile nuevo(archivo);
    Construir(nuevo.path(), clase, clave);
    bool escrito = false;
    try {
        db::ReplaceDatabaseContents(nuevo.path(), archivo);
        escrito = true;
    } catch (const vb::VbError& error) {
        // Busy (another program's write) or refused: said as it is.
        if (error.number() != db::err::NotRecognizedFormat || !cerrar || !abrir)
            throw;
        qInfo().noquote() << "No se puede escribir en" << archivo << "(" << error.description()
                          << "); se sustituye el archivo.";
    }
    if (!escrito) {
        Sustituir(archivo, nuevo, cerrar, abrir);
        return;
    }
    // The handle that met the damage was made to write nothing more: this
    // program's connection is opened anew on the sound file.
    if (cerrar && abrir) {
        cerrar();
        abrir();
    }
}

QString CrearPropio(const QString& archivo, Clase clase, const QString& clave)
{
    AnunciarseEnLaCarpeta(archivo);
    db::TemporaryFile propio(archivo);
    Construir(propio.path(), clase, clave);
    {
        QFile f(propio.path());
        if (!f.open(QIODevice::ReadWrite) || os::KeepAttributes(f.handle(), archivo) != 0)
            qWarning().noquote() << "No se han podido dar al archivo nuevo los permisos de" << archivo;
    }
    // Left for a later start to remove once this process has ended: the
    // program works with it for the whole run.
    propio.keep();
    return propio.path();
}

void QuitarPropiosAbandonados(const QString& archivo)
{
    QList<QPair<QString, qint64>> vivos;
    bool conocidos = false;
    try {
        for (const auto& [equipo, proceso] : PVAPI::LockSession::ForFolder(CarpetaDe(archivo))->liveProcesses())
            vivos.append({db::TemporaryFile::HostTag(equipo), proceso});
        conocidos = true;
    } catch (const vb::VbError& error) {
        // Who works on the folder is not known: only this computer's are
        // judged, by their process.
        qInfo().noquote() << "No se sabe quién trabaja en la carpeta de" << archivo << error.description();
    }
    db::TemporaryFile::RemoveEndedBeside(archivo, [&](const QString& equipo, qint64 proceso) {
        return conocidos && !vivos.contains(QPair<QString, qint64>{equipo, proceso});
    });
}

QString TextoReconstruido(const QString& archivo)
{
    const bool imagenes = Nombre(archivo).compare(QStringLiteral("Imagenes.img"), Qt::CaseInsensitive) == 0;
    return QStringLiteral("¡El archivo '%1' estaba dañado y se ha vuelto a crear!\r\n\r\nArchivo: %2\r\n\r\n%3 No "
                          "contiene datos de la parroquia, así que no se ha perdido nada.")
        .arg(Nombre(archivo), archivo,
             imagenes ? QStringLiteral("Guarda sólo las imágenes de la aplicación, que se han dibujado de nuevo.")
                      : QStringLiteral("Guarda sólo la forma de las tablas de los informes, que se han creado de "
                                       "nuevo vacías."));
}

QString TextoNoReconstruido(const QString& archivo, const QString& motivo)
{
    return QStringLiteral("¡El archivo '%1' está dañado y no se ha podido volver a crear ahora!\r\n\r\nArchivo: "
                          "%2\r\nDescripción: %3\r\n\r\nNo contiene datos de la parroquia. Se volverá a crear al "
                          "iniciar la aplicación cuando esté cerrada en los demás equipos.")
        .arg(Nombre(archivo), archivo, motivo);
}

QString TextoPropio(const QString& archivo, const QString& motivo)
{
    return QStringLiteral("¡El archivo '%1' está dañado y no se puede volver a crear ahora!\r\n\r\nArchivo: "
                          "%2\r\nDescripción: %3\r\n\r\nNo contiene datos de la parroquia, sólo la forma de las "
                          "tablas de los informes. Este equipo trabajará con un archivo nuevo propio, y podrá imprimir "
                          "como siempre; el archivo dañado se volverá a crear al iniciar la aplicación cuando esté "
                          "cerrada en los demás equipos.")
        .arg(Nombre(archivo), archivo, motivo);
}

} // namespace ArchivosSinDatos
