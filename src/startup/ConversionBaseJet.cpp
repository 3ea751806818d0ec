#include "startup/ConversionBaseJet.h"

#include "core/App.h"
#include "platform/db/TemporaryFile.h"
#include "platform/jet/JetConversion.h"
#include "platform/os/Files.h"
#include "platform/os/Paths.h"
#include "platform/ui/HourglassGuard.h"
#include "platform/ui/Ui.h"
#include "platform/vb/VbError.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>


namespace {

const QString kCarpetaCopias = QStringLiteral("CopiasBD");

// A conversion that could not be made, with why.
struct Fallo {
    QString descripcion;
};

void Avisar(const QString& texto)
{
    ui::Beep();
    ui::MsgBox(texto, ui::vbOKOnly + ui::vbExclamation, App::Title());
}

// The lock file Jet keeps beside a database while a program has it open.
QString ArchivoBloqueoJet(const QString& archivo)
{
    const QFileInfo info(archivo);
    return os::FindFileCaseInsensitive(info.absolutePath(), info.completeBaseName() + QStringLiteral(".ldb"));
}

// The converted file takes the original's mode, group and (as root) owner,
// so the other workstations of a shared folder can still write it.
void MismosAtributos(const QString& de, const QString& a)
{
    QFile convertida(a);
    if (!convertida.open(QIODevice::ReadWrite) || os::KeepAttributes(convertida.handle(), de) != 0)
        qWarning().noquote() << "La base convertida conserva los permisos del original solo donde se permite:" << a;
}

QString CopiarEnCopias(const QString& archivo, const QString& carpetaPrograma)
{
    const QString carpeta = os::JoinPath(carpetaPrograma, kCarpetaCopias);
    if (!QDir().mkpath(carpeta))
        throw Fallo{QStringLiteral("No se puede crear la carpeta '%1'.").arg(carpeta)};
    const QString copia = ConversionBaseJet::NombreLibre(carpeta, archivo);
    db::TemporaryFile temporal(copia);
    if (!QFile::copy(archivo, temporal.path()) || QFileInfo(temporal.path()).size() != QFileInfo(archivo).size()
        || !QFile::rename(temporal.path(), copia))
        throw Fallo{QStringLiteral("No se ha podido copiar el archivo original en '%1'.").arg(copia)};
    temporal.keep();
    return copia;
}

void Convertir(const QString& archivo, const QString& carpetaPrograma)
{
    const QString bloqueo = ArchivoBloqueoJet(archivo);
    if (!bloqueo.isEmpty())
        throw Fallo{QStringLiteral("Parece que otro equipo tiene la base de datos abierta con una versión anterior de "
                                   "la aplicación o con Microsoft Access: existe el archivo '%1'. Ciérrela en todos los "
                                   "equipos y vuelva a intentarlo; si no está abierta en ninguno, borre ese archivo.")
                        .arg(bloqueo)};
    const ui::HourglassGuard reloj;
    db::TemporaryFile convertida(archivo);
    try {
        jet::ConvertToDatabase(archivo, convertida.path());
    } catch (const vb::VbError& error) {
        throw Fallo{error.description()};
    }
    MismosAtributos(archivo, convertida.path());

    const QString copia = CopiarEnCopias(archivo, carpetaPrograma);
    const QString conservado = ConversionBaseJet::NombreLibre(QFileInfo(archivo).absolutePath(), archivo);
    if (!QFile::rename(archivo, conservado)) {
        QFile::remove(copia);
        throw Fallo{QStringLiteral("No se ha podido cambiar el nombre del archivo original a '%1'.").arg(conservado)};
    }
    if (!QFile::rename(convertida.path(), archivo)) {
        QFile::rename(conservado, archivo);
        QFile::remove(copia);
        throw Fallo{QStringLiteral("No se ha podido dar a la base de datos convertida el nombre '%1'.").arg(archivo)};
    }
    convertida.keep();
}

} // namespace

QString ConversionBaseJet::NombreLibre(const QString& carpeta, const QString& archivo)
{
    const QFileInfo info(archivo);
    const QString base = info.completeBaseName();
    const QString extension = info.suffix().isEmpty() ? QString() : u'.' + info.suffix();
    QString nombre = base + QStringLiteral(".jet") + extension;
    for (int n = 2; !os::FindFileCaseInsensitive(carpeta, nombre).isEmpty(); ++n)
        nombre = base + QStringLiteral(".jet (%1)").arg(n) + extension;
    return os::JoinPath(carpeta, nombre);
}

bool ConversionBaseJet::Ejecutar(const QString& nombre, const QString& archivo, const QString& carpetaPrograma)
{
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
    if (respuesta != ui::vbYes)
        return false;
    try {
        Convertir(archivo, carpetaPrograma);
    } catch (const Fallo& fallo) {
        Avisar(QStringLiteral("¡No se ha podido convertir la base de datos '%1'!\r\n\r\nDescripción: %2\r\n\r\nNo se "
                              "ha cambiado nada: el archivo '%3' sigue como estaba. La aplicación no podrá continuar.")
                   .arg(nombre, fallo.descripcion, archivo));
        return false;
    }
    return true;
}
