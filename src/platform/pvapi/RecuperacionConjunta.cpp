#include "platform/pvapi/RecuperacionConjunta.h"

#include "platform/db/DamagedDatabases.h"
#include "platform/db/DatabaseChecks.h"
#include "platform/db/DatabaseFiles.h"
#include "platform/db/DbErrors.h"
#include "platform/locks/IAccesoExclusivo.h"
#include "platform/os/SystemErrors.h"
#include "platform/vb/VbError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSysInfo>
#include <QtDebug>

#include <cerrno>
#include <cstdio>
#include <optional>
#include <vector>
#include <fcntl.h>
#include <unistd.h>

namespace PVAPI {

// The lock that says who owns a unit: an open-file-description write lock
// on the unit's lock file. The system drops it when the descriptor closes,
// and so when the process ends in any way; a child process does not inherit
// it.
class CerrojoRecuperacion {
public:
    enum class Estado { Tomado, Ocupado, Fallo };

    // Takes, without waiting, the lock of the unit whose folder is
    // `carpeta`, making its file when it is missing and `crear` (a folder
    // made before its lock, or by an older version); `error` is the errno of
    // a failure.
    static std::unique_ptr<CerrojoRecuperacion> Tomar(const QString& carpeta, bool crear, Estado& estado, int& error)
    {
        const QString ruta = QDir(carpeta).filePath(db::TemporaryFolder::LockFile());
        const int fd = ::open(QFile::encodeName(ruta).constData(), O_RDWR | O_CLOEXEC | (crear ? O_CREAT : 0), 0600);
        if (fd < 0) {
            error = errno;
            estado = Estado::Fallo;
            return nullptr;
        }
        struct flock cerrojo {};
        cerrojo.l_type = F_WRLCK;
        cerrojo.l_whence = SEEK_SET;
        if (::fcntl(fd, F_OFD_SETLK, &cerrojo) != 0) {
            error = errno;
            ::close(fd);
            estado = (error == EAGAIN || error == EACCES) ? Estado::Ocupado : Estado::Fallo;
            return nullptr;
        }
        estado = Estado::Tomado;
        return std::unique_ptr<CerrojoRecuperacion>(new CerrojoRecuperacion(fd));
    }

    ~CerrojoRecuperacion() { ::close(m_fd); }
    CerrojoRecuperacion(const CerrojoRecuperacion&) = delete;
    CerrojoRecuperacion& operator=(const CerrojoRecuperacion&) = delete;

private:
    explicit CerrojoRecuperacion(int fd) : m_fd(fd) {}
    int m_fd;
};

namespace {

const QString kNombreCarpeta = QStringLiteral("restauracion");
const QString kSufijoAnterior = QStringLiteral(".anterior");
// What a finished unit's folder is renamed to, after its own name.
const QString kSufijoRecuperada = QStringLiteral(".recuperada");
const QString kSufijoDeshecha = QStringLiteral(".deshecha");
// The copies kept aside beside the data, one a line, relative to the folder
// that holds the working folder.
const QString kApartadas = QStringLiteral("apartadas");

using Punto = std::function<void(const QString&)>;

// fsync of a file or a folder: what was written is on the disk before the
// next step relies on it.
void Sincronizar(const QString& ruta)
{
    const int fd = ::open(QFile::encodeName(ruta).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        db::Raise(db::err::DiskError, ruta);
    const int rc = ::fsync(fd);
    ::close(fd);
    if (rc != 0)
        db::Raise(db::err::DiskError, ruta);
}

// A sync whose failure cannot undo what is already done: it is logged.
void SincronizarSiSePuede(const QString& ruta)
{
    try {
        Sincronizar(ruta);
    } catch (const vb::VbError& error) {
        qWarning().noquote() << error.description();
    }
}

struct Registro {
    QString carpeta;
    QString archivo;
    QString equipo;
    QList<BaseRecuperada> bases;
};

// The record of a working folder; nothing when it has none or it cannot be
// read (then `legible` is false).
std::optional<Registro> LeerRegistro(const QString& carpeta, bool& legible)
{
    legible = true;
    QFile fichero(QDir(carpeta).filePath(db::TemporaryFolder::PendingRecord()));
    if (!fichero.exists())
        return std::nullopt;
    Registro registro;
    registro.carpeta = carpeta;
    const QJsonDocument doc = fichero.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(fichero.readAll())
                                                                 : QJsonDocument();
    const QJsonObject raiz = doc.object();
    registro.archivo = raiz.value(QStringLiteral("archivo")).toString();
    registro.equipo = raiz.value(QStringLiteral("equipo")).toString();
    for (const QJsonValue& v : raiz.value(QStringLiteral("bases")).toArray()) {
        const QJsonObject o = v.toObject();
        registro.bases.append({o.value(QStringLiteral("descripcion")).toString(),
                               o.value(QStringLiteral("viva")).toString(), o.value(QStringLiteral("nombre")).toString()});
    }
    legible = !registro.bases.isEmpty();
    return registro;
}

// The live files of a record, found beside the folder that holds its working
// folder: a relative name is taken from there, an absolute one (older
// records) must name a file there. False, with the names that are not
// there, when the working folder is not beside the databases it replaced
// (moved or copied without them): writing elsewhere would mix other data.
bool UbicarBases(Registro& r, QStringList& ausentes)
{
    const QDir junto(QFileInfo(r.carpeta).absolutePath());
    for (BaseRecuperada& b : r.bases) {
        const QString ruta = QDir::cleanPath(junto.absoluteFilePath(b.viva));
        const bool aqui = !QDir::isAbsolutePath(b.viva)
                          || QFileInfo(QFileInfo(ruta).absolutePath()).canonicalFilePath() == junto.canonicalPath();
        if (!aqui || !QFileInfo(ruta).isFile())
            ausentes << b.viva;
        b.viva = ruta;
    }
    return ausentes.isEmpty();
}

QString Descripciones(const Registro& r)
{
    QStringList lista;
    for (const BaseRecuperada& b : r.bases)
        lista << b.descripcion;
    return lista.join(QStringLiteral(", "));
}

// "todas las bases de datos (…)", or "la base de datos (…)" when the unit
// restored one alone; `plural`/`singular`, the verb that follows.
QString LasBases(const Registro& r, const QString& plural, const QString& singular)
{
    return r.bases.size() == 1 ? QStringLiteral("la base de datos (%1) %2").arg(r.bases.first().descripcion, singular)
                               : QStringLiteral("todas las bases de datos (%1) %2").arg(Descripciones(r), plural);
}

// The computer the restore ran on: the record says it; before the record,
// the folder's name does (".<name>.tmp<hex>.<pid>@<host>").
QString Equipo(const QString& carpeta, const std::optional<Registro>& registro)
{
    if (registro && !registro->equipo.isEmpty())
        return registro->equipo;
    static const QRegularExpression re(QStringLiteral(R"(\.\d+@([A-Za-z0-9]+)(?:\.[a-z]+)?$)"));
    const QRegularExpressionMatch m = re.match(QFileInfo(carpeta).fileName());
    return m.hasMatch() ? m.captured(1) : QStringLiteral("(desconocido)");
}

QString Causa(const std::exception& error)
{
    if (const auto* vb = dynamic_cast<const vb::VbError*>(&error))
        return vb->description();
    return QString::fromLocal8Bit(error.what());
}

// Writes into every live database the file `fichero(base)` of the unit's
// folder; a missing file, or an image that is no sound database, stops it
// before anything is written. A previous copy goes back as it was, sound or
// not.
void Escribir(const Registro& r, const std::function<QString(const BaseRecuperada&)>& fichero, bool imagenes)
{
    for (const BaseRecuperada& b : r.bases) {
        const QString ruta = QDir(r.carpeta).filePath(fichero(b));
        if (!QFileInfo(ruta).isFile())
            db::Raise(db::err::FileNotFound, ruta);
        if (imagenes && db::ExamineDatabaseFile(ruta) != db::DatabaseFileProblem::None)
            db::Raise(db::err::NotRecognizedFormat, ruta);
    }
    for (const BaseRecuperada& b : r.bases)
        db::ReplaceDatabaseContents(QDir(r.carpeta).filePath(fichero(b)), b.viva);
}

// Empties a working folder and removes it; the record and the lock file go
// last, so a finished unit cut short here still names its restore.
void Quitar(const QString& carpeta, const Punto& punto)
{
    const QDir dir(carpeta);
    const QStringList ultimos = {db::TemporaryFolder::PendingRecord(), db::TemporaryFolder::LockFile()};
    for (const QFileInfo& f : dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        if (!ultimos.contains(f.fileName()))
            QFile::remove(f.filePath());
    if (punto)
        punto(QStringLiteral("vaciada"));
    for (const QString& nombre : ultimos)
        QFile::remove(dir.filePath(nombre));
    QDir(carpeta).removeRecursively();
}

// A settled unit, whose databases all hold what `desenlace` says: one
// rename marks it finished (so whoever finds it later tells the truth and
// writes nothing), then it goes. When the rename fails the unit stays whole:
// settling it again writes the same data.
void Retirar(const QString& carpeta, RecuperacionConjunta::Desenlace desenlace, const Punto& punto)
{
    const QString terminada =
        carpeta + (desenlace == RecuperacionConjunta::Desenlace::Recuperada ? kSufijoRecuperada : kSufijoDeshecha);
    if (std::rename(QFile::encodeName(carpeta).constData(), QFile::encodeName(terminada).constData()) != 0) {
        qWarning().noquote() << "No se ha podido marcar como terminada la recuperación" << carpeta << ":"
                             << os::ErrorText(errno);
        return;
    }
    SincronizarSiSePuede(QFileInfo(carpeta).absolutePath());
    if (punto)
        punto(QStringLiteral("marcada"));
    Quitar(terminada, punto);
}

const QString kInterrumpida = QStringLiteral("La recuperación de la copia de seguridad '%1' no llegó a terminar: el "
                                             "programa se cerró mientras sustituía los datos.");

// Finishes one recorded restore, or puts the previous data back; the
// user's text, and false when neither worked.
bool Saldar(const Registro& r, QString& texto)
{
    const QString interrumpida = kInterrumpida.arg(r.archivo);
    QString causa;
    try {
        Escribir(r, [](const BaseRecuperada& b) { return b.nombre; }, true);
        Retirar(r.carpeta, RecuperacionConjunta::Desenlace::Recuperada, {});
        texto = interrumpida
                + QStringLiteral("\n\nSe ha terminado ahora: %1.")
                      .arg(LasBases(r, QStringLiteral("tienen los datos de la copia de seguridad"),
                                    QStringLiteral("tiene los datos de la copia de seguridad")));
        return true;
    } catch (const std::runtime_error& error) {
        causa = Causa(error);
        qWarning().noquote() << "No se ha podido terminar la recuperación interrumpida:" << causa;
    }
    try {
        Escribir(r, [](const BaseRecuperada& b) { return b.nombre + kSufijoAnterior; }, false);
        Retirar(r.carpeta, RecuperacionConjunta::Desenlace::Deshecha, {});
        texto = interrumpida
                + QStringLiteral("\n\nNo se ha podido terminar ahora (%1), así que se han vuelto a poner los datos "
                                 "anteriores: %2.")
                      .arg(causa, LasBases(r, QStringLiteral("tienen los datos que tenían antes de la recuperación"),
                                           QStringLiteral("tiene los datos que tenía antes de la recuperación")));
        return true;
    } catch (const std::runtime_error& error) {
        causa = Causa(error);
    }
    texto = QStringLiteral("¡La recuperación de la copia de seguridad '%1' no llegó a terminar, y ahora no se ha podido "
                           "terminar ni deshacer!\nDescripción: %2\n\nLas bases de datos (%3) pueden tener unas los "
                           "datos de la copia y otras los anteriores. Los datos anteriores de cada una se conservan en "
                           "la carpeta '%4'. Resuelva el problema (espacio en el disco, permisos) y vuelva a iniciar la "
                           "aplicación: entonces se terminará la recuperación.")
                .arg(r.archivo, causa, Descripciones(r), r.carpeta);
    return false;
}

// One working folder found beside the parish database, as far as its lock
// lets this process know it.
struct Pendiente {
    QString carpeta;
    // Renamed when finished: the data it says is in every database.
    std::optional<RecuperacionConjunta::Desenlace> terminada;
    // Held while this process settles it; empty when someone else holds it
    // (`estado` Ocupado) or it could not be examined (Fallo, `error`).
    std::unique_ptr<CerrojoRecuperacion> cerrojo;
    CerrojoRecuperacion::Estado estado = CerrojoRecuperacion::Estado::Fallo;
    int error = 0;
    std::optional<Registro> registro;
    bool legible = true;

    // A dead unit whose databases may disagree: settling it writes them.
    bool CambiaDatos() const { return cerrojo && !terminada && registro; }
};

// The working folders of restores in `carpeta`, each with its lock taken
// when nobody holds it.
std::vector<Pendiente> Examinar(const QString& carpeta)
{
    std::vector<Pendiente> pendientes;
    const QFileInfoList entradas = QDir(carpeta).entryInfoList(
        {QStringLiteral(".") + kNombreCarpeta + QStringLiteral(".tmp*")}, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QFileInfo& entrada : entradas) {
        if (entrada.isSymLink())
            continue;
        Pendiente p;
        p.carpeta = entrada.filePath();
        if (p.carpeta.endsWith(kSufijoRecuperada))
            p.terminada = RecuperacionConjunta::Desenlace::Recuperada;
        else if (p.carpeta.endsWith(kSufijoDeshecha))
            p.terminada = RecuperacionConjunta::Desenlace::Deshecha;
        // A finished unit's lock file goes in the last step of its removal:
        // without it, its owner is removing it or died doing so, and it
        // holds nothing more to tell.
        p.cerrojo = CerrojoRecuperacion::Tomar(p.carpeta, !p.terminada, p.estado, p.error);
        if (p.terminada && p.estado == CerrojoRecuperacion::Estado::Fallo && p.error == ENOENT) {
            QDir(p.carpeta).removeRecursively();
            continue;
        }
        p.registro = LeerRegistro(p.carpeta, p.legible);
        pendientes.push_back(std::move(p));
    }
    return pendientes;
}

// Who is restoring, in the words of the messages: "la copia de seguridad
// 'x' en el equipo 'y'".
QString QueRecuperacion(const Pendiente& p)
{
    const QString equipo = Equipo(p.carpeta, p.registro);
    if (p.registro && !p.registro->archivo.isEmpty())
        return QStringLiteral("la copia de seguridad '%1' en el equipo '%2'").arg(p.registro->archivo, equipo);
    return QStringLiteral("una copia de seguridad en el equipo '%1'").arg(equipo);
}

// The text for a unit this process could not take, empty when it needs
// none (a finished one being removed, a leftover that changed nothing).
QString TextoNoTomada(const Pendiente& p)
{
    if (p.terminada)
        return {};
    if (p.estado == CerrojoRecuperacion::Estado::Ocupado)
        return QStringLiteral("¡Otro programa está recuperando %1! Espere a que termine y vuelva a intentarlo.")
            .arg(QueRecuperacion(p));
    // Gone meanwhile: another process settled it. A folder this user may
    // not examine may hold a record: it is never taken for a leftover.
    if (p.error == ENOENT)
        return {};
    return QStringLiteral("¡Una recuperación de %1 pudo quedar sin terminar, y no se puede examinar su carpeta de "
                          "trabajo '%2'!\nDescripción: %3\n\nPida ayuda al administrador del equipo antes de seguir "
                          "trabajando con estos datos.")
        .arg(QueRecuperacion(p), p.carpeta, os::ErrorText(p.error));
}

// What a finished unit that was not removed says: the truth its name holds.
QString TextoTerminada(const Pendiente& p)
{
    const bool recuperada = *p.terminada == RecuperacionConjunta::Desenlace::Recuperada;
    const QString datos = recuperada ? QStringLiteral("tienen los datos de la copia de seguridad")
                                     : QStringLiteral("conservan los datos que tenían antes de la recuperación");
    const QString cual = p.registro && p.legible ? QStringLiteral("La recuperación de la copia de seguridad '%1'")
                                                       .arg(p.registro->archivo)
                                                 : QStringLiteral("Una recuperación de copia de seguridad");
    const QString datoUna = recuperada ? QStringLiteral("tiene los datos de la copia de seguridad")
                                       : QStringLiteral("conserva los datos que tenía antes de la recuperación");
    const QString bases = p.registro && p.legible ? LasBases(*p.registro, datos, datoUna)
                                                  : QStringLiteral("todas las bases de datos ") + datos;
    return QStringLiteral("%1 %2, pero el programa se cerró antes de retirar su carpeta de trabajo: %3.")
        .arg(cual, recuperada ? QStringLiteral("había terminado") : QStringLiteral("se había deshecho"), bases);
}

// Whether two names of one folder are links of one file.
bool MismoArchivo(const QString& a, const QString& b)
{
    const QString identidad = db::DamagedDatabases::Identity(a);
    return !identidad.isEmpty() && identidad == db::DamagedDatabases::Identity(b);
}

// The files the unit kept aside that are still there, for the user;
// `vaciadas` counts the live files set aside whose name holds the empty
// database put in their place (`sinRegistro`: the unit ended before it
// wrote anything into them). A kept name that is only a second link of the
// live file (set aside by a rename killed before it) goes.
QString TextoApartadas(const QString& carpeta, bool sinRegistro, int& vaciadas)
{
    QFile nota(QDir(carpeta).filePath(kApartadas));
    if (!nota.open(QIODevice::ReadOnly))
        return {};
    const QDir junto(QFileInfo(carpeta).absolutePath());
    QString texto;
    for (const QByteArray& linea : nota.readAll().split('\n')) {
        const QStringList partes = QString::fromUtf8(linea).split(u'\t');
        const QString ruta = QDir::cleanPath(junto.absoluteFilePath(partes.value(0)));
        if (linea.isEmpty() || !QFileInfo(ruta).isFile())
            continue;
        const QString viva = partes.size() > 1 ? QDir::cleanPath(junto.absoluteFilePath(partes.value(1))) : QString();
        if (!viva.isEmpty() && MismoArchivo(ruta, viva)) {
            if (::unlink(QFile::encodeName(ruta).constData()) == 0)
                continue;
        } else if (!viva.isEmpty() && sinRegistro && QFileInfo(viva).isFile()) {
            ++vaciadas;
            texto += QStringLiteral("\n\nEl archivo dañado '%1' se guardó aparte, sin cambios, como '%2', que sigue "
                                    "allí; en su lugar ha quedado una base de datos vacía.")
                         .arg(viva, ruta);
            continue;
        }
        texto += QStringLiteral("\n\nAntes de sustituir los datos se guardó aparte, sin cambios, una copia en "
                                "'%1', que sigue allí.")
                     .arg(ruta);
    }
    return texto;
}

// Settles what Examinar found and this process holds; the others are told.
SaldoRecuperaciones Saldar(std::vector<Pendiente>& pendientes)
{
    SaldoRecuperaciones saldo;
    QStringList textos;
    bool sinRegistro = false;
    QString apartadas;
    int vaciadas = 0;
    for (Pendiente& p : pendientes) {
        QString texto;
        if (p.cerrojo)
            apartadas += TextoApartadas(p.carpeta, !p.registro, vaciadas);
        if (!p.cerrojo) {
            texto = TextoNoTomada(p);
            saldo.resuelto = saldo.resuelto && texto.isEmpty();
        } else if (p.terminada) {
            texto = TextoTerminada(p);
            Quitar(p.carpeta, {});
        } else if (!p.registro) {
            // A restore ended before it changed anything.
            sinRegistro = true;
            Quitar(p.carpeta, {});
        } else if (QStringList ausentes; !p.legible || !UbicarBases(*p.registro, ausentes)) {
            texto = !p.legible
                        ? QStringLiteral("¡Una recuperación de copia de seguridad no llegó a terminar, y no se puede "
                                         "leer qué bases de datos sustituía!\n\nLos datos anteriores se conservan en la "
                                         "carpeta '%1'. Pida ayuda al administrador del equipo antes de seguir "
                                         "trabajando con estos datos.")
                              .arg(p.carpeta)
                        : QStringLiteral("¡La recuperación de la copia de seguridad '%1' no llegó a terminar, pero su "
                                         "carpeta de trabajo '%2' no está junto a las bases de datos que sustituía (%3)!"
                                         "\n\nNo se ha cambiado nada. Si la carpeta del programa se copió o se movió, la "
                                         "recuperación se terminará al iniciar el programa en la carpeta de la que "
                                         "procede; si no, pida ayuda al administrador del equipo antes de seguir "
                                         "trabajando con estos datos.")
                              .arg(p.registro->archivo, p.carpeta, ausentes.join(QStringLiteral(", ")));
            saldo.resuelto = false;
        } else if (!Saldar(*p.registro, texto)) {
            saldo.resuelto = false;
        }
        if (!texto.isEmpty())
            textos << texto;
    }
    if (sinRegistro && textos.isEmpty())
        textos << QStringLiteral("Una recuperación de copia de seguridad no llegó a terminar: el programa se cerró antes "
                                 "de sustituir ningún dato.\n\n%1Si lo desea, recupere de nuevo la copia de seguridad.")
                      .arg(vaciadas == 0 ? QStringLiteral("Las bases de datos conservan sus datos anteriores. ")
                                         : QString());
    saldo.texto = textos.join(QStringLiteral("\n\n"));
    if (!saldo.texto.isEmpty())
        saldo.texto += apartadas;
    return saldo;
}

} // namespace

RecuperacionConjunta::RecuperacionConjunta(const QString& carpeta)
    : m_carpeta(std::make_unique<db::TemporaryFolder>(carpeta, kNombreCarpeta))
{
    if (!m_carpeta->isValid())
        return;
    CerrojoRecuperacion::Estado estado;
    int error = 0;
    m_cerrojo = CerrojoRecuperacion::Tomar(m_carpeta->path(), true, estado, error);
}

RecuperacionConjunta::~RecuperacionConjunta()
{
    // The folder goes while its lock is held: nobody takes it for a dead
    // unit half-removed.
    m_carpeta.reset();
    m_cerrojo.reset();
}

bool RecuperacionConjunta::isValid() const
{
    return m_carpeta->isValid() && m_cerrojo;
}

int RecuperacionConjunta::Error() const
{
    return m_carpeta->error();
}

QString RecuperacionConjunta::Carpeta() const
{
    return m_carpeta->path();
}

QString RecuperacionConjunta::Imagen(const QString& nombre) const
{
    return m_carpeta->filePath(nombre);
}

QString RecuperacionConjunta::Anterior(const QString& nombre) const
{
    return m_carpeta->filePath(nombre + kSufijoAnterior);
}

void RecuperacionConjunta::Registrar(const QString& archivo, const QList<BaseRecuperada>& bases, const Punto& punto)
{
    m_punto = punto;
    const QDir junto(QFileInfo(m_carpeta->path()).absolutePath());
    QJsonArray lista;
    for (const BaseRecuperada& b : bases) {
        Sincronizar(Imagen(b.nombre));
        Sincronizar(Anterior(b.nombre));
        lista.append(QJsonObject{{QStringLiteral("descripcion"), b.descripcion},
                                 {QStringLiteral("viva"), junto.relativeFilePath(b.viva)},
                                 {QStringLiteral("nombre"), b.nombre}});
    }
    const QByteArray texto = QJsonDocument(QJsonObject{{QStringLiteral("archivo"), archivo},
                                                       {QStringLiteral("equipo"), QSysInfo::machineHostName()},
                                                       {QStringLiteral("bases"), lista}})
                                 .toJson();
    const QString registro = m_carpeta->filePath(db::TemporaryFolder::PendingRecord());
    db::TemporaryFile temporal(registro);
    {
        QFile f(temporal.path());
        if (!f.open(QIODevice::WriteOnly) || f.write(texto) != texto.size() || !f.flush())
            db::Raise(db::err::DiskError, temporal.path());
    }
    Sincronizar(temporal.path());
    if (punto)
        punto(QStringLiteral("registro"));
    if (std::rename(QFile::encodeName(temporal.path()).constData(), QFile::encodeName(registro).constData()) != 0)
        db::Raise(db::err::DiskError, registro);
    temporal.keep();
    Sincronizar(m_carpeta->path());
    // The folder itself, made moments ago, is an entry of its parent.
    Sincronizar(QFileInfo(m_carpeta->path()).path());
}

void RecuperacionConjunta::GuardarAparte(const QString& viva, const QString& destino)
{
    db::TemporaryFile trabajo(destino);
    try {
        db::SnapshotDatabase(viva, trabajo.path(), false);
    } catch (const vb::VbError& error) {
        if (error.number() == db::err::DiskFull)
            db::RaiseDiskFull(destino);
        throw;
    }
    Sincronizar(trabajo.path());
    AnotarApartada(destino);
    if (::link(QFile::encodeName(trabajo.path()).constData(), QFile::encodeName(destino).constData()) != 0)
        db::Raise(errno == EEXIST ? db::err::AlreadyExists : db::err::DiskError, destino);
    Sincronizar(QFileInfo(destino).absolutePath());
}

void RecuperacionConjunta::AnotarApartada(const QString& apartada, const QString& enLugarDe)
{
    const QDir junto(QFileInfo(m_carpeta->path()).absolutePath());
    const QString ruta = m_carpeta->filePath(kApartadas);
    {
        QFile nota(ruta);
        QString texto = junto.relativeFilePath(apartada);
        if (!enLugarDe.isEmpty())
            texto += u'\t' + junto.relativeFilePath(enLugarDe);
        const QByteArray linea = (texto + u'\n').toUtf8();
        if (!nota.open(QIODevice::Append) || nota.write(linea) != linea.size() || !nota.flush()) {
            if (nota.error() == QFileDevice::ResourceError)
                db::RaiseDiskFull(apartada);
            db::Raise(db::err::DiskError, ruta);
        }
    }
    Sincronizar(ruta);
}

void RecuperacionConjunta::Terminar(Desenlace desenlace)
{
    m_carpeta->keep();
    Retirar(m_carpeta->path(), desenlace, m_punto);
}

void RecuperacionConjunta::Conservar()
{
    m_carpeta->keep();
}

SaldoRecuperaciones SaldarRecuperacionesInterrumpidas(const QString& carpeta)
{
    std::vector<Pendiente> pendientes = Examinar(carpeta);
    return Saldar(pendientes);
}

SaldoRecuperaciones SaldarRecuperacionesAlIniciar(const QString& parroquia, db::Connection& conexion,
                                                  IAccesoExclusivo& acceso)
{
    const QString carpeta = QFileInfo(parroquia).absolutePath();
    std::vector<Pendiente> pendientes = Examinar(carpeta);
    bool cambiaDatos = false;
    for (const Pendiente& p : pendientes)
        cambiaDatos = cambiaDatos || p.CambiaDatos();
    if (!cambiaDatos)
        return Saldar(pendientes);

    struct Liberar {
        IAccesoExclusivo& acceso;
        ~Liberar()
        {
            try {
                acceso.LiberarBloqueos();
            } catch (const std::exception& error) {
                qWarning("No se han podido liberar los bloqueos: %s", error.what());
            }
        }
    };
    acceso.Inicializar(carpeta + QLatin1Char('/'));
    const Liberar liberar{acceso};
    acceso.EstablecerBloqueoEntradaAplicacion();
    if (acceso.blnComprobarAccesoExclusivo(parroquia, conexion))
        return Saldar(pendientes);

    SaldoRecuperaciones saldo;
    saldo.resuelto = false;
    QStringList textos;
    for (const Pendiente& p : pendientes)
        if (p.CambiaDatos())
            textos << QStringLiteral("¡La recuperación de %1 no llegó a terminar! Las bases de datos%2 pueden tener "
                                     "unas los datos de la copia y otras los anteriores.\n\nPara terminarla, el "
                                     "programa tiene que estar cerrado en los demás equipos: ciérrelo en todos ellos y "
                                     "vuelva a iniciarlo en este.")
                          .arg(QueRecuperacion(p), p.legible ? QStringLiteral(" (%1)").arg(Descripciones(*p.registro))
                                                             : QString());
    saldo.texto = textos.join(QStringLiteral("\n\n"));
    return saldo;
}

} // namespace PVAPI
