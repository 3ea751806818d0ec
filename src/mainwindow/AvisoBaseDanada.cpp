#include "mainwindow/AvisoBaseDanada.h"

#include "core/denDuzediv.h"
#include "mainwindow/ComandosMantenimiento.h"
#include "platform/db/Connection.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/DatabaseChecks.h"
#include "platform/db/DbErrors.h"
#include "platform/os/Paths.h"
#include "platform/ui/Ui.h"
#include "platform/vb/VbError.h"
#include "schema/ArchivosSinDatos.h"
#include "schema/upgrade/CopiaSeguridadBD.h"
#include "platform/pvapi/BaseApartada.h"
#include "platform/pvapi/VentanaProgreso.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <QWidget>

#include <algorithm>

#include <unistd.h>

namespace {

struct BaseDeLaVentana {
    db::Connection* conexion = nullptr;
    // A backup holds its data (the report database's is not restored).
    bool enLasCopias = false;
};

// Damage another workstation (or an earlier run) found, as its record says.
QString QuienLoEncontro(const QString& file)
{
    const QString quien = db::DamagedDatabases::RecordedBy(file);
    return quien.isEmpty() ? QString() : QStringLiteral(" El daño lo encontró %1.").arg(quien);
}

// True while a command shows its progress window.
bool ProgresoAbierto()
{
    const QWidgetList ventanas = QApplication::topLevelWidgets();
    return std::any_of(ventanas.begin(), ventanas.end(),
                       [](const QWidget* w) { return qobject_cast<const PVAPI::VentanaProgreso*>(w) && w->isVisible(); });
}

} // namespace

AvisoBaseDanada::AvisoBaseDanada(IVentanaMantenimiento& ventana, QObject* contexto, std::function<bool()> ocupada)
    : m_ventana(ventana), m_contexto(contexto), m_ocupada(std::move(ocupada))
{
    db::DamagedDatabases::SetListener(this);
}

AvisoBaseDanada::~AvisoBaseDanada() { db::DamagedDatabases::RemoveListener(this); }

void AvisoBaseDanada::DatabaseDamaged(const QString& file)
{
    // Inside the failing statement: the message waits for the event loop.
    if (!m_contexto) {
        db::DamagedDatabases::Acknowledge();
        return;
    }
    Diferir(file, 0);
}

void AvisoBaseDanada::Diferir(const QString& file, int ms)
{
    QTimer::singleShot(ms, m_contexto, [this, file] {
        if (QApplication::activeModalWidget() || (m_ocupada && m_ocupada()))
            Diferir(file, 200);
        // A command at work with its progress window up (a backup, which
        // lets events in while it copies) finishes first: what it met is
        // then told with what it did, in this one message, at the first turn
        // of the event loop after it.
        else if (ProgresoAbierto())
            Diferir(file, 0);
        else
            Avisar(file);
    });
}

void AvisoBaseDanada::Avisar(const QString& file)
{
    // Mended before its turn came (a backup made a file without data
    // again, a restore wrote into it): nothing to tell.
    if (!db::DamagedDatabases::Contains(file)) {
        db::DamagedDatabases::Acknowledge();
        return;
    }
    denDuzediv& datos = m_ventana.Datos();
    BaseDeLaVentana base;
    for (const BaseDeLaVentana& b : {BaseDeLaVentana{&datos.conLocal, true}, BaseDeLaVentana{&datos.conContabilidad, true},
                                     BaseDeLaVentana{&datos.conInformes, false}})
        if (b.conexion->isOpen() && db::DamagedDatabases::Key(FicheroDeConexion(*b.conexion)) == file)
            base = b;
    if (!base.conexion) {
        // The pictures, read by the window's load, hold no data: drawn
        // again. No other database of the window (a copy, a file of a
        // command): its own command says what failed.
        if (file == db::DamagedDatabases::Key(os::AppFile(QStringLiteral("Imagenes.img"))))
            Rehacer(file, ArchivosSinDatos::Clase::Imagenes, nullptr);
        else
            db::DamagedDatabases::Acknowledge();
        return;
    }
    const QString archivo = FicheroDeConexion(*base.conexion);
    QString causa = QStringLiteral("¡El archivo de la base de datos '%1' está dañado!\r\n\r\nArchivo: %2\r\n\r\n"
                                         "Una parte del archivo no se puede leer. Para no estropearlo más, no se "
                                         "guardará en él ningún cambio.")
                              .arg(QFileInfo(archivo).fileName(), archivo)
                          + QuienLoEncontro(file);
    // The report database holds no data either: made again.
    if (!base.enLasCopias) {
        Rehacer(archivo, ArchivosSinDatos::Clase::Informes, base.conexion);
        return;
    }
    causa += db::DamagedDatabases::TakeNoticeText();
    ui::Beep();
    const int respuesta =
        ui::MsgBox(causa
                       + QStringLiteral("\r\n\r\n¿Desea recuperar ahora una copia de seguridad de la base de datos? El "
                                        "archivo actual se guardará aparte, sin cambios, como '%1'.\r\n\r\nSi "
                                        "responde \"No\", podrá seguir consultando lo que se pueda leer, pero no "
                                        "guardar cambios en esa base de datos.")
                             .arg(QFileInfo(BaseApartada::NombreApartado(archivo)).fileName()),
                   ui::vbYesNo + ui::vbExclamation, ui::AppTitle());
    db::DamagedDatabases::Acknowledge();
    if (respuesta == ui::vbYes)
        Recuperar(*base.conexion);
}

void AvisoBaseDanada::Recuperar(const db::Connection& conexion)
{
    // Only the damaged file goes back: the others hold what was done since.
    // The restore sets the damaged file aside, unchanged, once the user has
    // chosen the backup and confirmed it (a file SQLite cannot read at all
    // could not even be copied).
    RestaurarYRecargar(m_ventana, {&conexion});
}

void AvisoBaseDanada::Rehacer(const QString& archivo, ArchivosSinDatos::Clase clase, db::Connection* conexion)
{
    // What the command that met the damage says of its own work (a backup
    // made without the file), told in this one message instead of a print's
    // advice.
    const QString anadido = db::DamagedDatabases::TakeNoticeText();
    QString texto;
    try {
        if (conexion) {
            const QString cadena = conexion->ConnectionString();
            ArchivosSinDatos::Reconstruir(archivo, clase,
                                          db::ConnectionString::parse(cadena).value(db::ConnectionString::kPassword),
                                          [&] { conexion->Close(); }, [&] { conexion->Open(cadena); });
        } else {
            // The window reads the pictures once, at its load: nothing of it
            // keeps the file open.
            ArchivosSinDatos::Reconstruir(archivo, clase, {}, [] {}, [] {});
        }
        texto = ArchivosSinDatos::TextoReconstruido(archivo);
        if (clase == ArchivosSinDatos::Clase::Imagenes)
            texto += QStringLiteral(" Las imágenes se verán la próxima vez que inicie la aplicación.");
        else if (anadido.isEmpty())
            texto += QStringLiteral(" Si estaba imprimiendo, vuelva a intentarlo.");
    } catch (const vb::VbError& error) {
        texto = ArchivosSinDatos::TextoNoReconstruido(archivo, error.description());
    }
    texto += anadido;
    ui::Beep();
    ui::MsgBox(texto, ui::vbOKOnly + ui::vbExclamation, ui::AppTitle());
    db::DamagedDatabases::Acknowledge();
}
