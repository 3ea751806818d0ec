#include "maintenance/MantenimientoComun.h"


#include "platform/db/Connection.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/DbErrors.h"
#include "platform/os/Paths.h"
#include "platform/pvapi/RecuperacionConjunta.h"
#include "platform/pvapi/cDuzediv.h"
#include "platform/ui/Ui.h"
#include "platform/vb/VbError.h"
#include "schema/Estructura.h"
#include "schema/upgrade/CopiaSeguridadBD.h"

#include <QFileInfo>
#include <QtDebug>

namespace mantenimiento {
namespace {

// The progress bar runs from 0 to this.
constexpr int kPasosProgreso = 100;

QString RolDeConexion(qint16 id)
{
    switch (id) {
    case conexion::Parroquia: return rol::Parroquia;
    case conexion::Informes: return rol::Informes;
    case conexion::Contabilidad: return rol::Contabilidad;
    default: return {};
    }
}

// What the user calls the data of a role in the messages: the connection
// descriptors carry the program's internal names ("Datos de DUZEDIV").
QString NombreParaUsuario(const QString& r)
{
    if (r == rol::Parroquia)
        return QStringLiteral("datos de la parroquia");
    if (r == rol::Contabilidad)
        return QStringLiteral("datos de contabilidad");
    return QStringLiteral("informes y listados");
}

// The databases of the connection list, with the files their connections
// use (the upgrade's lookup: a bare name lives in the program folder).
QList<Base> BasesDeConexiones(ColeccionConexiones& col)
{
    QList<Base> bases;
    for (const auto& c : col) {
        const QString r = RolDeConexion(c->IDConexion);
        if (r.isEmpty() || !c->ConexionBD)
            vb::ThrowInvalidCall(QStringLiteral("cMantenimientoBD"));
        const QString ruta = FicheroDeConexion(*c->ConexionBD);
        if (!QFileInfo(ruta).isFile())
            db::Raise(db::err::FileNotFound, ruta);
        bases.append({r, ruta, c.get(), NombreParaUsuario(r)});
    }
    return bases;
}

} // namespace

const QString kNoModificados = QStringLiteral("Los datos actuales no se han modificado.");
const QString kTituloCopia = QStringLiteral("Copia de seguridad");
const QString kTituloRestaurar = QStringLiteral("Recuperar copia de seguridad");
const QString kTituloReparar = QStringLiteral("Reparar base de datos");

void Avisar(const QString& texto)
{
    ui::Beep();
    ui::MsgBox(texto, ui::vbOKOnly + ui::vbExclamation);
}

// What failed, a line break, "Descripción: " and why.
QString ConDescripcion(const QString& paso, const QString& descripcion)
{
    return paso + QStringLiteral("\nDescripción: ") + descripcion;
}

// A path of the data-file list as it exists ("\" or "/", any letter case,
// a bare name in the program folder); "" when there is no such file.
QString FicheroExistente(const QString& ruta)
{
    const QString normal = os::NormalizeSeparators(ruta);
    QString carpeta = os::FolderOf(normal);
    if (carpeta.trimmed().isEmpty())
        carpeta = os::AppPath();
    const QString encontrado = os::FindFileCaseInsensitive(carpeta, os::FileNameOf(normal));
    return QFileInfo(encontrado).isFile() ? encontrado : QString();
}

bool ConVersion(const QString& r)
{
    return r == rol::Parroquia || r == rol::Contabilidad;
}

QString VersionActual(const QString& r)
{
    return r == rol::Parroquia ? VERSION_DUZEDIV : VERSION_CONTABILIDAD;
}

quint64 Tamano(const QString& ruta)
{
    return quint64(qMax<qint64>(QFileInfo(ruta).size(), 0));
}

QString Nombre(const QString& ruta)
{
    return os::FileNameOf(ruta);
}

// The user's text for what an archive failure means.
QString TextoArchivo(const ErrorArchivoCopia& e, const QString& archivo)
{
    using T = ErrorArchivoCopia::Tipo;
    switch (e.tipo()) {
    case T::NoEsCopia:
        return QStringLiteral("¡El archivo '%1' no es una copia de seguridad de este programa!").arg(archivo);
    case T::FormatoPosterior:
        return QStringLiteral("¡La copia de seguridad '%1' se hizo con una versión más moderna del programa y esta "
                              "versión no puede recuperarla!")
            .arg(archivo);
    case T::Incompleta:
        return QStringLiteral("¡La copia de seguridad '%1' está incompleta: el archivo se cortó al guardarlo o al "
                              "copiarlo!")
            .arg(archivo);
    case T::Danada:
        return QStringLiteral("¡La copia de seguridad '%1' está dañada: %2 no coincide con lo que se guardó!")
            .arg(archivo, e.detalle() == QLatin1String("manifiesto") ? QStringLiteral("su índice")
                                                                     : QStringLiteral("'%1'").arg(e.detalle()));
    case T::DiscoLleno:
        return QStringLiteral("¡No queda espacio en el disco para escribir '%1'! Libere espacio o elija otra carpeta.")
            .arg(e.ruta());
    case T::Escritura:
        return ConDescripcion(QStringLiteral("¡No se ha podido escribir el archivo '%1'!").arg(e.ruta()), e.detalle());
    case T::Lectura:
        return ConDescripcion(QStringLiteral("¡No se ha podido leer el archivo '%1'!").arg(e.ruta()), e.detalle());
    }
    return {};
}

// Opens a copy of a database with the password of the live one.
db::Connection AbrirCopia(const QString& ruta, const db::Connection& viva)
{
    const QString clave = db::ConnectionString::parse(viva.ConnectionString()).value(db::ConnectionString::kPassword);
    db::Connection con;
    con.Open(db::ConnectionString::forFile(ruta, clave));
    return con;
}

QString CarpetaDe(const QString& ruta)
{
    return os::FolderOf(ruta);
}

// Takes the entry lock and tests exclusive access on the folder of every
// database of the command (one lock object per folder). False when another
// workstation uses one of them.
bool AccesoExclusivo(const QList<Base>& bases, Liberacion& liberacion,
                     const std::function<std::unique_ptr<IAccesoExclusivo>()>& nuevoAcceso)
{
    QStringList carpetas;
    for (const Base& b : bases) {
        const QString carpeta = CarpetaDe(b.ruta);
        if (carpetas.contains(carpeta))
            continue;
        carpetas << carpeta;
        std::unique_ptr<IAccesoExclusivo> acceso = nuevoAcceso();
        IAccesoExclusivo& a = *acceso;
        liberacion.Anadir(std::move(acceso));
        a.Inicializar(carpeta + QLatin1Char('/'));
        // The entry lock first, so no workstation can start between the test
        // and the work.
        a.EstablecerBloqueoEntradaAplicacion();
        if (!a.blnComprobarAccesoExclusivo(b.ruta, *b.conexion->ConexionBD))
            return false;
    }
    return true;
}

const QString kSinAccesoExclusivo =
    QStringLiteral("¡Para realizar esta operación necesita acceso exclusivo a la base de datos! "
                   "La base de datos es utilizada en estos momentos por otros usuarios. Inténtelo más tarde.");

// The databases of a command's connection list; nothing once the user has
// been told why (`paso` says what failed).
std::optional<QList<Base>> BasesDelMandato(ColeccionConexiones& col, const QString& paso)
{
    try {
        return BasesDeConexiones(col);
    } catch (const vb::VbError& error) {
        Avisar(ConDescripcion(paso, error.description()));
        return std::nullopt;
    }
}

// What backup and restore do first: the compressor the caller keeps (made
// on first use) and the databases of the list.
std::optional<QList<Base>> PrepararCopia(ColeccionConexiones& col, std::shared_ptr<compression::ZlibTool>& compresor,
                                         const QString& paso)
{
    if (!compresor)
        compresor = std::make_shared<compression::ZlibTool>();
    return BasesDelMandato(col, paso);
}

QString CarpetaCopias()
{
    return os::JoinPath(os::AppPath(), QStringLiteral("CopiasBD"));
}

Saldo SaldarInterrumpidas(const QList<Base>& bases)
{
    Saldo saldo;
    for (const Base& b : bases) {
        if (b.rol != rol::Parroquia)
            continue;
        const PVAPI::SaldoRecuperaciones hecho = PVAPI::SaldarRecuperacionesInterrumpidas(CarpetaDe(b.ruta));
        if (hecho.texto.isEmpty())
            continue;
        saldo.resuelto = hecho.resuelto;
        saldo.sustituidas = true;
        if (hecho.resuelto) {
            ui::MsgBox(hecho.texto, ui::vbOKOnly + ui::vbInformation);
        } else {
            Avisar(hecho.texto);
        }
    }
    return saldo;
}

// The read-only message of the first database whose file or folder may not
// be written, "" when all may: their data is written in place.
QString SinPermisoDeEscritura(const QList<Base>& bases)
{
    for (const Base& b : bases) {
        try {
            db::RequireWritable(b.ruta);
        } catch (const vb::VbError& error) {
            return error.description();
        }
    }
    return {};
}

Progreso::Progreso(PVAPI::cDuzediv& servicio, const QString& titulo, quint64 total)
    : m_servicio(servicio), m_total(total)
{
    m_servicio.ProgresoLoad(kPasosProgreso, titulo, 0);
}

Progreso::~Progreso()
{
    m_servicio.ProgresoUnload();
}

void Progreso::Hecho(quint64 hecho)
{
    const int valor = m_total == 0 ? kPasosProgreso : int(qMin<quint64>(hecho, m_total) * kPasosProgreso / m_total);
    if (valor == m_valor)
        return;
    m_valor = valor;
    m_servicio.ProgresoRefresh(valor);
    ui::DoEvents();
}

compression::ZlibTool::Progreso Progreso::Tramo(quint64 base)
{
    return [this, base](quint64 consumidos) { Hecho(base + consumidos); };
}

Liberacion::~Liberacion() { Liberar(); }

void Liberacion::Liberar()
{
    for (auto& acceso : m_accesos) {
        try {
            acceso->LiberarBloqueos();
        } catch (const std::exception& error) {
            qWarning("No se han podido liberar los bloqueos del mantenimiento: %s", error.what());
        }
    }
    m_accesos.clear();
}

} // namespace mantenimiento
