#include "platform/pvapi/RecuperacionConjunta.h"

#include "platform/db/DatabaseFiles.h"
#include "platform/db/DbErrors.h"
#include "platform/vb/VbError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtDebug>

#include <cstdio>
#include <optional>
#include <fcntl.h>
#include <unistd.h>

namespace PVAPI {
namespace {

const QString kNombreCarpeta = QStringLiteral("restauracion");
const QString kSufijoAnterior = QStringLiteral(".anterior");
const QString kTerminada = QStringLiteral("terminada");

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

struct Registro {
    QString carpeta;
    QString archivo;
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
    for (const QJsonValue& v : raiz.value(QStringLiteral("bases")).toArray()) {
        const QJsonObject o = v.toObject();
        registro.bases.append({o.value(QStringLiteral("descripcion")).toString(),
                               o.value(QStringLiteral("viva")).toString(), o.value(QStringLiteral("nombre")).toString()});
    }
    legible = !registro.bases.isEmpty();
    return registro;
}

QString Descripciones(const Registro& r)
{
    QStringList lista;
    for (const BaseRecuperada& b : r.bases)
        lista << b.descripcion;
    return lista.join(QStringLiteral(", "));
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

// A settled unit: its record becomes the mark of a finished one (so a
// program ended while the folder goes leaves nothing to tell), then the
// folder goes.
void Retirar(const QString& carpeta)
{
    const QDir dir(carpeta);
    QFile::remove(dir.filePath(kTerminada));
    QFile::rename(dir.filePath(db::TemporaryFolder::PendingRecord()), dir.filePath(kTerminada));
    try {
        Sincronizar(carpeta);
    } catch (const vb::VbError& error) {
        qWarning().noquote() << error.description();
    }
    QDir(carpeta).removeRecursively();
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
        Retirar(r.carpeta);
        texto = interrumpida
                + QStringLiteral("\n\nSe ha terminado ahora: todas las bases de datos (%1) tienen los datos de la "
                                 "copia de seguridad.")
                      .arg(Descripciones(r));
        return true;
    } catch (const std::runtime_error& error) {
        causa = Causa(error);
        qWarning().noquote() << "No se ha podido terminar la recuperación interrumpida:" << causa;
    }
    try {
        Escribir(r, [](const BaseRecuperada& b) { return b.nombre + kSufijoAnterior; }, false);
        Retirar(r.carpeta);
        texto = interrumpida
                + QStringLiteral("\n\nNo se ha podido terminar ahora (%1), así que se han vuelto a poner los datos "
                                 "anteriores: todas las bases de datos (%2) tienen los datos que tenían antes de la "
                                 "recuperación.")
                      .arg(causa, Descripciones(r));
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

} // namespace

RecuperacionConjunta::RecuperacionConjunta(const QString& carpeta)
    : m_carpeta(std::make_unique<db::TemporaryFolder>(carpeta, kNombreCarpeta))
{
}

RecuperacionConjunta::~RecuperacionConjunta() = default;

bool RecuperacionConjunta::isValid() const
{
    return m_carpeta->isValid();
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

void RecuperacionConjunta::Registrar(const QString& archivo, const QList<BaseRecuperada>& bases,
                                     const std::function<void(const QString&)>& punto)
{
    QJsonArray lista;
    for (const BaseRecuperada& b : bases) {
        Sincronizar(Imagen(b.nombre));
        Sincronizar(Anterior(b.nombre));
        lista.append(QJsonObject{{QStringLiteral("descripcion"), b.descripcion},
                                 {QStringLiteral("viva"), b.viva},
                                 {QStringLiteral("nombre"), b.nombre}});
    }
    const QByteArray texto =
        QJsonDocument(QJsonObject{{QStringLiteral("archivo"), archivo}, {QStringLiteral("bases"), lista}}).toJson();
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

void RecuperacionConjunta::Terminar()
{
    Retirar(m_carpeta->path());
}

void RecuperacionConjunta::Conservar()
{
    m_carpeta->keep();
}

SaldoRecuperaciones SaldarRecuperacionesInterrumpidas(const QString& carpeta, bool accesoExclusivo)
{
    SaldoRecuperaciones saldo;
    QStringList textos;
    bool sinRegistro = false;
    const QFileInfoList entradas = QDir(carpeta).entryInfoList(
        {QStringLiteral(".") + kNombreCarpeta + QStringLiteral(".tmp*")}, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QFileInfo& entrada : entradas) {
        if (entrada.isSymLink() || !db::TemporaryFile::OwnerEnded(entrada.filePath(), accesoExclusivo))
            continue;
        bool legible = true;
        const std::optional<Registro> registro = LeerRegistro(entrada.filePath(), legible);
        if (!registro) {
            // Without the mark, a restore ended before it changed anything.
            sinRegistro = sinRegistro || !QFileInfo::exists(QDir(entrada.filePath()).filePath(kTerminada));
            QDir(entrada.filePath()).removeRecursively();
            continue;
        }
        QString texto;
        if (!legible) {
            texto = QStringLiteral("¡Una recuperación de copia de seguridad no llegó a terminar, y no se puede leer qué "
                                   "bases de datos sustituía!\n\nLos datos anteriores se conservan en la carpeta '%1'. "
                                   "Pida ayuda al administrador del equipo antes de seguir trabajando con estos datos.")
                        .arg(entrada.filePath());
            saldo.resuelto = false;
        } else if (!Saldar(*registro, texto)) {
            saldo.resuelto = false;
        }
        textos << texto;
    }
    if (sinRegistro && textos.isEmpty())
        textos << QStringLiteral("Una recuperación de copia de seguridad no llegó a terminar: el programa se cerró antes "
                                 "de sustituir ningún dato.\n\nLas bases de datos conservan sus datos anteriores. Si lo "
                                 "desea, recupere de nuevo la copia de seguridad.");
    saldo.texto = textos.join(QStringLiteral("\n\n"));
    return saldo;
}

} // namespace PVAPI
