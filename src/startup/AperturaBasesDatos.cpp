#include "startup/AperturaBasesDatos.h"

#include "schema/ArchivosSinDatos.h"

#include "platform/db/ConnectionString.h"
#include "platform/db/DatabaseFiles.h"
#include "platform/db/DbErrors.h"
#include "platform/os/Files.h"
#include "platform/os/Paths.h"
#include "platform/pvapi/cCPassword.h"
#include "platform/locks/LockErrors.h"
#include "platform/locks/cProcesarBloqueos.h"
#include "platform/ui/ErrorReporting.h"
#include "platform/ui/Ui.h"
#include "platform/vb/ErrObject.h"
#include "platform/vb/VbError.h"
#include "core/App.h"
#include "dialogs/EnlaceDatos.h"
#include "schema/Estructura.h"
#include "startup/ConversionBaseJet.h"
#include "startup/TerminacionInmediata.h"
#include "core/cConfiguracion.h"

#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QtDebug>

#include <algorithm>
#include <exception>
#include <utility>

#include <unistd.h>

namespace {

struct BaseDatos {
    const char* enlace;            // data-link file in the program folder
    const char* archivoRequerido;  // the data source's file name, upper case
    const char* mensajePassword;
    const char* textoEnlace;
    const char* nombre;            // as listed in the missing-databases message
};

const BaseDatos kBases[] = {
    {"duzediv.udl", "DUZEDIV.MDB", "¡La contraseña de la base de datos 'Duzediv.mdb' no es válida!",
     " del fichero duzediv.udl!", "Duzediv.mdb"},
    {"informes.udl", "INFORMES.MDB", "¡La contraseña de la base de datos 'Informes.mdb' no es válida!",
     " del fichero informes.udl!", "Informes.mdb"},
    {"Contabilidad.udl", "CONTABILIDAD.MDB", "¡La contraseña de la base de datos 'Contabilidad.mdb' no es válida!",
     " del fichero contabilidad.udl!", "Contabilidad.mdb"},
};

constexpr int kDuzediv = frmMensaje::kDuzediv;
constexpr int kInformes = frmMensaje::kInformes;
constexpr int kContabilidad = frmMensaje::kContabilidad;
constexpr int kAyudaBasesDatos = 25;

const EsquemaDef& Esquema(int indice)
{
    return indice == kDuzediv ? EsquemaDuzediv() : indice == kInformes ? EsquemaInformes() : EsquemaContabilidad();
}
constexpr long kErrObjetoNoEstablecido = 91;

QString Texto(const char* utf8) { return QString::fromUtf8(utf8); }

QString CarpetaConSeparador(const QString& ruta)
{
    const qsizetype separador = std::max(ruta.lastIndexOf(QLatin1Char('/')), ruta.lastIndexOf(QLatin1Char('\\')));
    return ruta.left(separador + 1);
}

// The file a resolved data source names, as it is on disk ("" when there is
// none).
QString ArchivoExistente(const QString& ruta)
{
    const QString encontrado = os::FindFileCaseInsensitive(os::FolderOf(ruta), os::FileNameOf(ruta));
    return QFileInfo(encontrado).isFile() ? encontrado : QString();
}

// What is wrong with a database file that cannot be a database of the
// program, and where the file is.
QString CausaArchivoNoValido(const BaseDatos& base, const QString& archivo, db::DatabaseFileProblem problema)
{
    const QString nombre = Texto(base.nombre);
    QString causa;
    switch (problema) {
    case db::DatabaseFileProblem::Empty:
        causa = QStringLiteral("¡El archivo de la base de datos '%1' está vacío!").arg(nombre);
        break;
    case db::DatabaseFileProblem::Foreign:
        causa = QStringLiteral("¡El archivo '%1' no es una base de datos de la aplicación!").arg(nombre);
        break;
    default:
        causa = QStringLiteral("¡El archivo de la base de datos '%1' está dañado!").arg(nombre);
        break;
    }
    return causa + QStringLiteral("\r\n\r\nArchivo: ") + archivo;
}

// The one message about such a file whose data no backup brings back here:
// the way out.
QString TextoArchivoNoValido(const BaseDatos& base, const QString& archivo, db::DatabaseFileProblem problema)
{
    return CausaArchivoNoValido(base, archivo, problema)
           + QStringLiteral("\r\n\r\nLa aplicación no podrá continuar. Restaure una copia de seguridad de la "
                            "base de datos en ese archivo y vuelva a iniciar la aplicación.");
}

// The file's password is not the program's, or it has none: it is no
// database of this installation, whatever its name.
QString TextoPasswordNoValido(const BaseDatos& base, const QString& archivo)
{
    return Texto(base.mensajePassword) + QStringLiteral("\r\n\r\nArchivo: ") + archivo
           + QStringLiteral("\r\n\r\nEse archivo está protegido con otra contraseña, o con ninguna: no es la base "
                            "de datos de esta instalación. Pulse \"Aceptar\" para enlazar la base de datos correcta, "
                            "o \"Cancelar\" para salir de la aplicación.");
}

bool SePuedeEscribir(const QString& ruta)
{
    return ::access(QFile::encodeName(ruta).constData(), W_OK) == 0;
}

// "" when the program may write the file and the folder that holds it (its
// journal and, beside the parish database, the locks shared with other
// workstations go there); otherwise the message that says which may not be
// written and what the user can do.
QString TextoSinEscritura(const BaseDatos& base, const QString& archivo)
{
    const QString carpeta = QFileInfo(archivo).absolutePath();
    const QString salida = QStringLiteral("La aplicación no podrá continuar. ");
    if (!SePuedeEscribir(carpeta))
        return QStringLiteral("¡La carpeta '%1' es de sólo lectura!").arg(carpeta)
               + QStringLiteral("\r\n\r\nLa base de datos '%1' está en esa carpeta, y la aplicación necesita "
                                "escribir en ella para guardar los cambios y para saber qué otros puestos de "
                                "trabajo usan los datos.")
                     .arg(Texto(base.nombre))
               + QStringLiteral("\r\n\r\n") + salida
               + QStringLiteral("Pida permiso de escritura en esa carpeta al administrador del equipo, o copie los "
                                "datos a una carpeta en la que pueda escribir, y vuelva a iniciar la aplicación.");
    if (!SePuedeEscribir(archivo))
        return QStringLiteral("¡El archivo de la base de datos '%1' es de sólo lectura!").arg(Texto(base.nombre))
               + QStringLiteral("\r\n\r\nArchivo: ") + archivo + QStringLiteral("\r\n\r\n") + salida
               + QStringLiteral("Quite el atributo de sólo lectura del archivo o pida permiso de escritura al "
                                "administrador del equipo, y vuelva a iniciar la aplicación.");
    return {};
}

// Reports the failure being handled as the splash window's load.
void VerErrorCarga()
{
    ui::ReportException(std::current_exception(), QStringLiteral("Form_Load"), QStringLiteral("frmSplash"),
                        QStringLiteral("NorviaParvanta2000"));
}

} // namespace

const QString AperturaBasesDatos::kAvisoBloqueoEntrada = QStringLiteral(
    "¡No es posible iniciar la aplicación en este momento!\r\n\r\n"
    "Desde otro equipo se está realizando una operación que necesita el uso exclusivo "
    "de la base de datos. Inténtelo más tarde.");

AperturaBasesDatos::AperturaBasesDatos(App& app, frmMensaje::EjecutarDialogo ejecutarDialogo)
    : m_app(app),
      m_ejecutarDialogo(std::move(ejecutarDialogo))
{
}

QString AperturaBasesDatos::CadenaApertura(const QString& cadenaConexion, const QString& password)
{
    QString cadena = cadenaConexion.trimmed();
    if (!cadena.isEmpty() && !cadena.endsWith(QLatin1Char(';')))
        cadena += QLatin1Char(';');
    return cadena + db::ConnectionString::kPassword + QLatin1Char('=') + db::ConnectionString::quoted(password);
}

bool AperturaBasesDatos::Interviene(int indice) const
{
    return indice != kContabilidad || m_app.gobjInfoConfig->ContabilidadDLL;
}

db::Connection& AperturaBasesDatos::Conexion(int indice)
{
    switch (indice) {
    case kDuzediv:
        return m_app.den.conLocal;
    case kInformes:
        return m_app.den.conInformes;
    default:
        return m_app.den.conContabilidad;
    }
}

AperturaBasesDatos::Resultado AperturaBasesDatos::Ejecutar()
{
    Resultado resultado = Pasadas();
    if (resultado.ok) {
        resultado.apartadas = std::move(m_apartadas);
        return resultado;
    }
    // No backup will be restored: the files set aside go back as they
    // were, and the user is told so before the start ends.
    if (!m_apartadas.empty()) {
        for (int i = 0; i < 3; ++i)
            if (Conexion(i).isOpen())
                Conexion(i).Close();
        const BaseApartada::Devolucion hecho = BaseApartada::DevolverTodas(m_apartadas);
        ui::Beep();
        ui::MsgBox(hecho.TextoSinRecuperar() + QStringLiteral("\r\n\r\nLa aplicación no podrá continuar."),
                   ui::vbOKOnly + ui::vbExclamation, App::Title());
    }
    return resultado;
}

AperturaBasesDatos::Resultado AperturaBasesDatos::Pasadas()
{
    Resultado resultado{true, false, {}};
    for (;;) {
        if (resultado.salir) {
            resultado.ok = false;
            return resultado;
        }
        std::array<bool, 3> rechazada{};
        for (int i = 0; i < 3; ++i) {
            if (!Interviene(i) || m_abierta[i])
                continue;
            const Apertura apertura = AbrirBase(i);
            if (apertura == Apertura::FinCarga) {
                resultado.ok = false;
                return resultado;
            }
            m_abierta[i] = apertura == Apertura::Abierta;
            rechazada[i] = apertura == Apertura::Rechazada;
        }

        std::array<bool, 3> falta{};
        bool alguna = false;
        QString lista;
        for (int i = 0; i < 3; ++i) {
            falta[i] = Interviene(i) && !m_abierta[i];
            alguna = alguna || falta[i];
            // A database refused for its password was found: the user has
            // been told so, and it is never called missing.
            if (falta[i] && !rechazada[i])
                lista += QLatin1Char('\r') + Texto(kBases[i].nombre);
        }
        if (!alguna)
            return resultado;

        int respuesta = ui::vbOK;
        if (!lista.isEmpty()) {
            ui::Beep();
            respuesta =
                ui::MsgBox(QStringLiteral("No se pudieron encontrar las bases de datos corporativas de:") + lista,
                           ui::vbOKCancel + ui::vbExclamation + ui::vbMsgBoxHelpButton, App::Title(),
                           os::AppFile(QStringLiteral("Duzediv.html")), kAyudaBasesDatos);
        }
        if (respuesta == ui::vbCancel) {
            resultado.ok = false;
            return resultado;
        }
        if (respuesta == ui::vbOK) {
            frmMensaje mensaje(*m_app.gobjInfoConfig, m_ejecutarDialogo);
            for (int i = 0; i < 3; ++i)
                mensaje.cmdMensaje(i)->setEnabled(falta[i]);
            // Otherwise a missing reports database could never be re-linked.
            mensaje.MostrarMarcoInformes(falta[kInformes]);
            m_ejecutarDialogo(mensaje);
            resultado.salir = mensaje.mblnSalir;
        }
    }
}

AperturaBasesDatos::Apertura AperturaBasesDatos::AbrirBase(int indice)
{
    const BaseDatos& base = kBases[indice];
    vb::Err().Clear();

    const QString cadena = cConfiguracion::getConnectionString(os::JoinPath(App::Path(), Texto(base.enlace)));
    const QString origen = cConfiguracion::ObtenerOrigenDatos(cadena);
    if (cadena.isEmpty() || origen.isEmpty())
        return Apertura::NoAbierta;
    const QString ruta = cConfiguracion::RutaOrigenDatos(origen, App::Path());
    ConversionBaseJet::RecuperarInterrumpida(ruta);
    QString archivo = ArchivoExistente(ruta);
    if (archivo.isEmpty() || os::FileNameOf(archivo).toUpper() != Texto(base.archivoRequerido))
        return Apertura::NoAbierta;
    // What programs killed while they worked with a report database of
    // their own left beside the shared one.
    if (indice == kInformes)
        ArchivosSinDatos::QuitarPropiosAbandonados(archivo);

    bool jet = false;
    std::optional<bool> conPassword;
    // The handle the file was judged sound on opens the connection below.
    db::ExaminedDatabase examinada;
    if (!ComprobarArchivo(indice, archivo, jet, conPassword, examinada))
        return Apertura::FinCarga;
    // A damaged report database that could not be made again: this
    // program's own new one instead.
    if (indice == kInformes && !m_informesPropio.isEmpty()) {
        archivo = m_informesPropio;
        conPassword.reset();
    }
    if (!ComprobarEscritura(indice, archivo))
        return Apertura::FinCarga;
    // A Jet file of an earlier version, once the folder is known writable:
    // converted (on "Sí") and then opened as any database of the program.
    if (jet && !ConversionBaseJet::Ejecutar(Texto(base.nombre), archivo, App::Path(), TablasDeTodaVersion(Esquema(indice))))
        return Apertura::FinCarga;
    if (!ComprobarPasswordBD(archivo, conPassword))
        return AvisarPasswordNoValido(indice, archivo) ? Apertura::Rechazada : Apertura::FinCarga;

    if (indice == kDuzediv)
        os::SetDataFileReference(archivo);
    db::Connection& conexion = Conexion(indice);
    // The link's string with its data source resolved, so the connection
    // (and the upgrade's backups, the locks) name the file itself.
    const Apertura apertura = AbrirConexion(
        indice, archivo, CadenaApertura(EnlaceDatos::ConOrigenDatos(cadena, archivo), Password(indice)), std::move(examinada));
    if (apertura != Apertura::Abierta)
        return apertura;
    if (!TieneOrigenDatos(conexion)) {
        ui::Beep();
        ui::MsgBox(QStringLiteral("¡No se encontró la propiedad source") + Texto(base.textoEnlace) + QLatin1Char('\t')
                       + QStringLiteral("Tipo: ") + vb::Err().Description,
                   ui::vbOKOnly + ui::vbExclamation, App::Title());
        return Apertura::FinCarga;
    }
    return Apertura::Abierta;
}

AperturaBasesDatos::Apertura AperturaBasesDatos::AbrirConexion(int indice, const QString& archivo,
                                                               const QString& cadena, db::ExaminedDatabase examinada,
                                                               bool ofrecerRecuperacion)
{
    try {
        Conexion(indice).Open(cadena, std::move(examinada));
        return Apertura::Abierta;
    } catch (const vb::VbError& fallo) {
        if (fallo.number() == db::err::InvalidPassword)
            return AvisarPasswordNoValido(indice, archivo) ? Apertura::Rechazada : Apertura::FinCarga;
        // SQLite finds the file damaged on opening it (it was sound when
        // examined): told and offered as the examination does.
        if (fallo.number() == db::err::NotRecognizedFormat && ofrecerRecuperacion) {
            vb::Err().Clear();
            if (!ArchivoNoValido(indice, archivo, db::DatabaseFileProblem::Damaged))
                return Apertura::FinCarga;
            return AbrirConexion(indice, archivo, cadena, {}, false);
        }
        VerErrorCarga();
        // The file is there, so it is never listed as missing: another
        // workstation the user chose not to wait for, a full disk, a folder
        // that may not be written, a file that may not be read; the warning
        // just shown said which.
        return Apertura::FinCarga;
    }
}

bool AperturaBasesDatos::AvisarPasswordNoValido(int indice, const QString& archivo)
{
    vb::Err().Clear();
    ui::Beep();
    const int respuesta = ui::MsgBox(TextoPasswordNoValido(kBases[indice], archivo),
                                     ui::vbOKCancel + ui::vbExclamation, App::Title());
    return respuesta != ui::vbCancel;
}

bool AperturaBasesDatos::ComprobarEscritura(int indice, const QString& archivo)
{
    const QString texto = TextoSinEscritura(kBases[indice], archivo);
    if (texto.isEmpty())
        return true;
    ui::Beep();
    ui::MsgBox(texto, ui::vbOKOnly + ui::vbExclamation, App::Title());
    return false;
}

bool AperturaBasesDatos::ComprobarArchivo(int indice, const QString& archivo, bool& jet,
                                          std::optional<bool>& conPassword, db::ExaminedDatabase& examinada)
{
    db::DatabaseFileProblem problema = db::DatabaseFileProblem::None;
    try {
        problema = db::ExamineDatabaseFile(archivo, &conPassword, &examinada);
    } catch (const vb::VbError&) {
        // Another workstation kept the file locked and the user gave up
        // waiting: the warning says so.
        VerErrorCarga();
        return false;
    }
    jet = problema == db::DatabaseFileProblem::Jet;
    return problema == db::DatabaseFileProblem::None || jet || ArchivoNoValido(indice, archivo, problema);
}

bool AperturaBasesDatos::ArchivoNoValido(int indice, const QString& archivo, db::DatabaseFileProblem problema)
{
    // The report database holds no data: made again, and the start goes on.
    if (indice == kInformes
        && (problema == db::DatabaseFileProblem::Empty || problema == db::DatabaseFileProblem::Damaged))
        return RehacerInformes(archivo);
    // The backups hold the parish and the accounting databases.
    if (indice != kInformes
        && (problema == db::DatabaseFileProblem::Empty || problema == db::DatabaseFileProblem::Damaged)) {
        QString causa = CausaArchivoNoValido(kBases[indice], archivo, problema);
        QString alNo;
        // An empty file beside a kept-aside one that holds data: a start
        // or the menu's restore set the file aside for a restore and ended
        // before it (a start killed while its file dialog was open, a
        // restore killed just after the rename). The user is told where the
        // data is, not only that the file is empty.
        const QString conDatos =
            problema == db::DatabaseFileProblem::Empty ? BaseApartada::ApartadoConDatos(archivo) : QString();
        if (!conDatos.isEmpty()) {
            causa += QStringLiteral("\r\n\r\nPara recuperar una copia de seguridad, la aplicación guardó aparte este "
                                    "archivo y se cerró antes de terminar la recuperación: los datos que tenía están "
                                    "a salvo, sin cambios, en '%1'.")
                         .arg(conDatos);
            alNo = QStringLiteral("No se ha cambiado nada. Los datos que tenía '%1' siguen a salvo, sin cambios, en "
                                  "'%2'.\r\n\r\nPara volver a trabajar con ellos, inicie de nuevo la aplicación "
                                  "y recupere una copia de seguridad, o ponga ese archivo en lugar de '%3' con la "
                                  "aplicación cerrada en todos los equipos.")
                       .arg(Texto(kBases[indice].nombre), conDatos, archivo);
        }
        return ApartarParaRecuperar(indice, archivo, causa, alNo);
    }
    ui::Beep();
    ui::MsgBox(TextoArchivoNoValido(kBases[indice], archivo, problema), ui::vbOKOnly + ui::vbExclamation,
               App::Title());
    return false;
}

bool AperturaBasesDatos::RehacerInformes(const QString& archivo)
{
    // Nothing of this program has the file open yet: nothing to close for
    // the rename.
    return RehacerInformesAvisando(archivo, Password(kInformes), [] {}, [] {},
                                   [this](const QString& propio) { m_informesPropio = propio; });
}

bool AperturaBasesDatos::RehacerInformesAvisando(const QString& archivo, const QString& clave,
                                                 const std::function<void()>& cerrar,
                                                 const std::function<void()>& abrir,
                                                 const std::function<void(const QString&)>& abrirPropio)
{
    QString texto;
    bool hecho = false;
    try {
        ArchivosSinDatos::Reconstruir(archivo, ArchivosSinDatos::Clase::Informes, clave, cerrar, abrir);
        texto = ArchivosSinDatos::TextoReconstruido(archivo);
        hecho = true;
    } catch (const vb::VbError& error) {
        // Another workstation works with the file (or it may not be
        // replaced now): it holds no data, so this program goes on with a
        // new one of its own, and the damaged one is made again at a start
        // with the program closed elsewhere.
        try {
            abrirPropio(ArchivosSinDatos::CrearPropio(archivo, ArchivosSinDatos::Clase::Informes, clave));
            texto = ArchivosSinDatos::TextoPropio(archivo, error.description());
            hecho = true;
        } catch (const vb::VbError& propio) {
            qWarning().noquote() << "No se ha podido crear un archivo de informes propio:" << propio.description();
            texto = ArchivosSinDatos::TextoNoReconstruido(archivo, error.description())
                    + QStringLiteral("\r\n\r\nLa aplicación no podrá continuar.");
        }
    }
    ui::Beep();
    ui::MsgBox(texto, ui::vbOKOnly + ui::vbExclamation, App::Title());
    return hecho;
}

bool AperturaBasesDatos::ApartarParaRecuperar(int indice, const QString& archivo, const QString& causa,
                                               const QString& alNo)
{
    ui::Beep();
    if (ui::MsgBox(BaseApartada::Pregunta(causa, archivo), ui::vbYesNo + ui::vbExclamation, App::Title())
        != ui::vbYes) {
        if (!alNo.isEmpty())
            ui::MsgBox(alNo, ui::vbOKOnly + ui::vbInformation, App::Title());
        return false;
    }
    try {
        m_apartadas.push_back(BaseApartada::Apartar(archivo, Password(indice)));
    } catch (const vb::VbError& error) {
        ui::Beep();
        ui::MsgBox(BaseApartada::TextoNoApartado(archivo, error.description()), ui::vbOKOnly + ui::vbExclamation,
                   App::Title());
        return false;
    }
    return true;
}

QString AperturaBasesDatos::Password(int indice)
{
    switch (indice) {
    case kDuzediv:
        return PVAPI::cCPassword::PASSWORD_NORVIAPARVANTA();
    case kInformes:
        return PVAPI::cCPassword::PASSWORD_INFORMES();
    default:
        if (!m_app.gobjContabilidad)
            throw vb::VbError(kErrObjetoNoEstablecido,
                              QStringLiteral("Variable de objeto o bloque With no establecido"));
        return m_app.gobjContabilidad->Capacidad<addins::IClaveContabilidad>().ObtenerPasswordContabilidad(
            cConstante().Aplicacion());
    }
}

bool AperturaBasesDatos::TieneOrigenDatos(const db::Connection& conexion) const
{
    return conexion.PropertyNames().contains(QStringLiteral("Data Source"));
}

bool AperturaBasesDatos::ComprobarPasswordBD(const QString& ruta, std::optional<bool> conPassword)
{
    vb::Err().Clear();
    ComprobarBloqueoEntrada(ruta);
    // Known from the examination: a file that holds a password refuses the
    // empty one, unless what it holds is the empty password's, which then
    // refuses the link's at the opening, told by the same message.
    if (conPassword)
        return *conPassword;

    db::Connection prueba;
    prueba.setProperty(QStringLiteral("Provider"), QStringLiteral("Microsoft.Jet.OLEDB.4.0"));
    prueba.setProperty(QStringLiteral("Mode"), QStringLiteral("1"));
    prueba.setProperty(QStringLiteral("Data Source"), ruta);
    prueba.setProperty(QStringLiteral("Jet OLEDB:Database Password"), QString());
    bool rechaza = false;
    try {
        prueba.Open();
    } catch (const vb::VbError&) {
        rechaza = true;
    }
    vb::Err().Clear();
    if (prueba.isOpen())
        prueba.Close();
    return rechaza;
}

void AperturaBasesDatos::ComprobarBloqueoEntrada(const QString& ruta)
{
    if (ruta.right(11).toUpper() != QStringLiteral("DUZEDIV.MDB"))
        return;
    bool ocupada = false;
    try {
        PVAPI::cProcesarBloqueos bloqueos;
        bloqueos.Inicializar(CarpetaConSeparador(ruta));
        ocupada = bloqueos.blnComprobarBloqueoEntradaAplicacion();
    } catch (const vb::VbError& error) {
        // A folder that does not exist has nobody inside; any other failure of
        // the lock service leaves it unknown, which is never "free": an
        // exclusive operation may be under way elsewhere.
        if (error.number() != PVAPI::ErrLockFolderNotFound) {
            ui::Beep();
            ui::MsgBox(error.description(), ui::vbOKOnly + ui::vbExclamation, App::Title());
            throw TerminacionInmediata(0);
        }
    }
    if (!ocupada)
        return;
    ui::Beep();
    ui::MsgBox(kAvisoBloqueoEntrada, ui::vbOKOnly + ui::vbExclamation, App::Title());
    throw TerminacionInmediata(0);
}
