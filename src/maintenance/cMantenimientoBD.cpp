#include "maintenance/cMantenimientoBD.h"

#include "platform/locks/AccesoExclusivoBloqueos.h"
#include "maintenance/DialogosMantenimiento.h"
#include "maintenance/FicherosBD.h"
#include "maintenance/MantenimientoComun.h"
#include "maintenance/RecuperacionCopia.h"

#include "platform/db/Connection.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/DamagedDatabases.h"
#include "platform/db/DatabaseChecks.h"
#include "platform/db/DatabaseFiles.h"
#include "platform/db/DbErrors.h"
#include "platform/db/TemporaryFile.h"
#include "platform/locks/cProcesarBloqueos.h"
#include "platform/os/Paths.h"
#include "platform/pvapi/cCPassword.h"
#include "platform/pvapi/cDuzediv.h"
#include "platform/pvapi/cInfoConfiguracion.h"
#include "platform/ui/HourglassGuard.h"
#include "platform/ui/Ui.h"
#include "platform/vb/VbError.h"
#include "schema/ArchivosSinDatos.h"
#include "schema/Estructura.h"
#include "schema/upgrade/CopiaSeguridadBD.h"
#include "stores/MunicipioStore.h"

#include <QDir>
#include <QFileInfo>
#include <QtDebug>

#include <future>
#include <optional>

using namespace mantenimiento;

cMantenimientoBD::cMantenimientoBD(PVAPI::cDuzediv& servicio, OpcionesMantenimiento opciones)
    : m_servicio(servicio), m_opciones(std::move(opciones))
{
}

cMantenimientoBD::~cMantenimientoBD() = default;

QString cMantenimientoBD::ExtensionCopia()
{
    return QStringLiteral(".copiabd");
}

IDialogosMantenimiento& cMantenimientoBD::Dialogos()
{
    if (!m_opciones.dialogos)
        m_opciones.dialogos = std::make_shared<DialogosMantenimiento>();
    return *m_opciones.dialogos;
}

std::unique_ptr<IAccesoExclusivo> cMantenimientoBD::NuevoAcceso()
{
    if (m_opciones.accesoExclusivo)
        return m_opciones.accesoExclusivo();
    return std::make_unique<AccesoExclusivoBloqueos>();
}

// ---------------------------------------------------------------- backup

namespace {

// The report and picture databases go too when they are there: the archive
// is the whole data folder, though a restore brings back only the databases
// of its list.
void AnadirFicherosDeDatos(QList<Base>& bases, const FicherosDatos& ficheros)
{
    const std::pair<QString, QString> otros[] = {{rol::Informes, ficheros.informes}, {rol::Imagenes, ficheros.imagenes}};
    for (const auto& [rolFichero, fichero] : otros) {
        const QString ruta = FicheroExistente(fichero);
        if (!ruta.isEmpty())
            bases.append({rolFichero, ruta, nullptr, {}});
    }
}

// The archive takes its name by a rename: over a database it would replace
// the data it copies, or another of the program's data files.
bool DestinoEsUnaBase(const QString& destino, const QList<Base>& bases, const FicherosDatos& ficheros)
{
    QStringList datos;
    for (const Base& b : bases)
        datos << b.ruta;
    for (const QString& fichero : {ficheros.parroquia, ficheros.contabilidad, ficheros.informes, ficheros.imagenes})
        datos << FicheroExistente(fichero);
    for (const QString& ruta : datos)
        if (!ruta.isEmpty() && QFileInfo(destino).canonicalFilePath() == QFileInfo(ruta).canonicalFilePath())
            return true;
    return false;
}

// A failure over a database found damaged whose notice, which offers the
// restore, is still to come, or came since `avisosAntes` was read (the
// progress window lets events in).
bool DanoYaAvisado(const vb::VbError& error, int avisosAntes)
{
    return error.number() == db::err::NotRecognizedFormat
           && (db::DamagedDatabases::NoticePending() || db::DamagedDatabases::Notices() != avisosAntes);
}

// The pictures and the report database hold no parish data, and the
// program makes them anew: damaged, they are left out of the archive rather
// than keep the data from being saved, and made again.
bool SeOmiteSiEstaDanada(const Base& b) { return b.rol == rol::Imagenes || b.rol == rol::Informes; }

// True when the copy of a file that may be left out is sound; false, with
// the file noted damaged, when it is not.
bool CopiaSana(const Base& b, const QString& instantanea)
{
    if (db::QuickCheckProblem(instantanea).isEmpty())
        return true;
    db::DamagedDatabases::FoundIn(b.ruta);
    return false;
}

// Writes the archive: one snapshot at a time, removed once compressed, so
// the destination's disk needs room for the archive and one file. Returns
// the files left out because they are damaged.
QStringList EscribirCopia(const QList<Base>& bases, const QString& destino, const compression::ZlibTool& compresor,
                          const FuncionEscritura& escribir, const PVAPI::cInfoConfiguracion& info, Progreso& progreso)
{
    EscritorArchivoCopia escritor(destino, compresor, escribir);
    ManifiestoCopia manifiesto;
    manifiesto.formato = kFormatoArchivoCopia;
    manifiesto.programa = VERSION_DUZEDIV;
    manifiesto.fecha = QDateTime::currentDateTime();
    manifiesto.edicion = info.Aplicacion;
    manifiesto.usuario = info.Usuario;
    QStringList omitidas;
    quint64 hecho = 0;
    for (const Base& b : bases) {
        const db::TemporaryFile instantanea(destino);
        try {
            db::SnapshotDatabase(b.ruta, instantanea.path(), false);
        } catch (const vb::VbError& error) {
            if (error.number() != db::err::NotRecognizedFormat)
                throw;
            // A file SQLite cannot read at all (its first page garbage) is
            // damage the check of the file notes, so that its notice tells it.
            db::CheckDatabaseDamage(b.ruta);
            if (!SeOmiteSiEstaDanada(b))
                throw;
            omitidas << b.ruta;
            continue;
        }
        // Checked before it goes into the archive: a small file.
        if (SeOmiteSiEstaDanada(b) && !CopiaSana(b, instantanea.path())) {
            omitidas << b.ruta;
            hecho += Tamano(b.ruta);
            continue;
        }
        // The snapshot's quick_check reads the file while it is compressed:
        // on a large database it costs about what the copy itself does. The
        // archive takes its name only once every check has passed; the
        // check ends before its snapshot goes, on every path.
        std::future<QString> revision =
            std::async(std::launch::async, [ruta = instantanea.path()] { return db::QuickCheckProblem(ruta); });
        struct Espera {
            std::future<QString>& f;
            ~Espera()
            {
                if (f.valid())
                    f.wait();
            }
        } espera{revision};
        FicheroCopia f;
        f.rol = b.rol;
        f.nombre = Nombre(b.ruta);
        // Read on the live connection: the snapshot, a copy of the file's
        // pages, needs the file's password, which the connection string
        // need not hold; only an upgrade changes the version, at a start.
        if (ConVersion(b.rol))
            f.version = VersionDeConexion(*b.conexion->ConexionBD);
        escritor.Anadir(f, instantanea.path(), progreso.Tramo(hecho));
        // A copy of the file's pages is damaged where the file is.
        if (!revision.get().isEmpty())
            db::RaiseFoundDamaged(b.ruta);
        hecho += f.tamano;
        manifiesto.ficheros.append(f);
    }
    escritor.Terminar(manifiesto);
    return omitidas;
}

// A file left out of the archive made again (written into the live file:
// the window keeps its connections), and what the user is told of it. One
// whose first page SQLite cannot write is left to the notice of its damage
// when one is still to come (`alAviso`): it may close the window's
// connection on the file to make it again, and says so itself.
QString RehacerOmitidas(const QStringList& omitidas, QStringList& alAviso)
{
    QString texto;
    for (const QString& ruta : omitidas) {
        ArchivosSinDatos::Clase clase = ArchivosSinDatos::Clase::Imagenes;
        ArchivosSinDatos::EsArchivoSinDatos(ruta, &clase);
        texto += QStringLiteral("\n\n¡El archivo '%1' está dañado y no se ha incluido en la copia! No contiene "
                                "datos de la parroquia, sólo %2.")
                     .arg(ruta, clase == ArchivosSinDatos::Clase::Imagenes
                                    ? QStringLiteral("las imágenes de la aplicación")
                                    : QStringLiteral("la forma de las tablas de los informes"));
        try {
            ArchivosSinDatos::Reconstruir(ruta, clase,
                                          clase == ArchivosSinDatos::Clase::Informes
                                              ? PVAPI::cCPassword::PASSWORD_INFORMES()
                                              : QString());
            texto += QStringLiteral(" Se ha vuelto a crear.");
        } catch (const vb::VbError& error) {
            qInfo().noquote() << "No se rehace ahora" << ruta << error.description();
            if (db::DamagedDatabases::NoticePending()
                && db::DamagedDatabases::Contains(db::DamagedDatabases::Key(ruta)))
                alAviso << ruta;
            texto += QStringLiteral(" Se volverá a crear en cuanto sea posible.");
        }
    }
    return texto;
}

} // namespace

void cMantenimientoBD::RealizarCopiaSeg(ColeccionConexiones& colConexiones, const FicherosDatos& ficheros,
                                        std::shared_ptr<compression::ZlibTool>& zltCompresor,
                                        PVAPI::cInfoConfiguracion& objInfoConfig)
{
    const QString paso = QStringLiteral("¡No se ha podido realizar la copia de seguridad!");
    std::optional<QList<Base>> bases = PrepararCopia(colConexiones, zltCompresor, paso);
    if (!bases)
        return;
    AnadirFicherosDeDatos(*bases, ficheros);
    if (bases->isEmpty()) {
        Avisar(QStringLiteral("¡No hay ninguna base de datos de la que hacer una copia de seguridad!"));
        return;
    }

    const QString sugerido = os::JoinPath(
        CarpetaCopias(),
        QStringLiteral("Copia de seguridad %1%2")
            .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH.mm")), ExtensionCopia()));
    QDir().mkpath(os::FolderOf(sugerido));
    const QString destino = Dialogos().ArchivoCopiaNuevo(sugerido);
    if (destino.isEmpty())
        return;
    if (DestinoEsUnaBase(destino, *bases, ficheros)) {
        Avisar(QStringLiteral("¡No se puede guardar la copia de seguridad en '%1', que es una de las bases de datos "
                              "que se copian! Elija otro nombre.")
                   .arg(destino));
        return;
    }
    // What backups that were cut short left where this one writes.
    db::TemporaryFile::RemoveStale(CarpetaCopias());
    db::TemporaryFile::RemoveStale(os::FolderOf(destino));
    // The folder chosen may be any: noted where a start looks, so that what
    // a backup killed there leaves is cleaned at the next start.
    const std::unique_ptr<db::TemporaryFile> nota = db::TemporaryFile::NoteWorkIn(CarpetaCopias(), os::FolderOf(destino));

    std::optional<Aviso> aviso;
    QStringList omitidas;
    const int avisosAntes = db::DamagedDatabases::Notices();
    {
        ui::HourglassGuard reloj;
        quint64 total = 0;
        for (const Base& b : *bases)
            total += Tamano(b.ruta);
        Progreso progreso(m_servicio, kTituloCopia, total);
        const QString ninguna = QStringLiteral("\n\nNo se ha guardado ninguna copia.");
        try {
            omitidas =
                EscribirCopia(*bases, destino, *zltCompresor, m_opciones.escribirArchivo, objInfoConfig, progreso);
        } catch (const ErrorArchivoCopia& error) {
            aviso = Aviso{TextoArchivo(error, destino) + ninguna};
        } catch (const compression::ErrorCompresion& error) {
            aviso = Aviso{ConDescripcion(paso, error.descripcion()) + ninguna};
        } catch (const vb::VbError& error) {
            // A database found damaged just now is told, with the way out, by
            // the one notice of the damage, which says that no copy was made;
            // one already told while the progress window let events in is
            // followed by the backup's own word of it.
            if (DanoYaAvisado(error, avisosAntes)) {
                if (db::DamagedDatabases::NoticePending()) {
                    db::DamagedDatabases::AddToNotice(QStringLiteral("\r\n\r\nNo se ha guardado ninguna copia de "
                                                                     "seguridad."));
                    return;
                }
                aviso = Aviso{ConDescripcion(paso, error.description()) + ninguna};
            } else {
                aviso = Aviso{error.number() == db::err::DiskFull
                                  ? QStringLiteral("¡No queda espacio en el disco para la copia de seguridad '%1'! "
                                                   "Libere espacio o elija otra carpeta.")
                                            .arg(destino)
                                        + ninguna
                                  : ConDescripcion(paso, error.description()) + ninguna};
            }
        }
    }
    if (aviso) {
        Avisar(aviso->texto);
        return;
    }
    if (!omitidas.isEmpty()) {
        QStringList alAviso;
        const QString texto = RehacerOmitidas(omitidas, alAviso);
        // Every file left out is made again by its notice, which closes the
        // window's connection on it: that one message tells the backup too.
        if (alAviso.size() == omitidas.size()) {
            QStringList nombres;
            for (const QString& ruta : alAviso)
                nombres << QStringLiteral("'%1'").arg(QFileInfo(ruta).fileName());
            db::DamagedDatabases::AddToNotice(
                QStringLiteral("\r\n\r\nLa copia de seguridad se ha guardado en '%1', sin incluir %2.")
                    .arg(destino, nombres.join(QStringLiteral(" ni "))));
            return;
        }
        Avisar(QStringLiteral("La copia de seguridad se ha guardado en '%1'.").arg(destino) + texto);
        return;
    }
    ui::MsgBox(QStringLiteral("La copia de seguridad se ha guardado en '%1'.").arg(destino),
               ui::vbOKOnly + ui::vbInformation);
}

// ---------------------------------------------------------------- restore

bool cMantenimientoBD::RestaurarCopiaSeg(ColeccionConexiones& colConexiones,
                                         std::shared_ptr<compression::ZlibTool>& zltCompresor,
                                         PVAPI::cInfoConfiguracion& objInfoConfig,
                                         const std::function<void()>& recargar)
{
    Q_UNUSED(objInfoConfig);
    const QString paso = QStringLiteral("¡No se ha podido recuperar la copia de seguridad!");
    std::optional<QList<Base>> bases = PrepararCopia(colConexiones, zltCompresor, paso);
    if (!bases)
        return false;
    // Another workstation at work is told before the user chooses anything;
    // the access is then held until the restore is over, so the answer holds.
    Liberacion liberacion;
    if (!AccesoExclusivo(*bases, liberacion, [this] { return NuevoAcceso(); })) {
        liberacion.Liberar();
        Avisar(kSinAccesoExclusivo + QStringLiteral("\n\n") + kNoModificados);
        return false;
    }
    const QString archivo = Dialogos().ArchivoCopiaExistente(CarpetaCopias());
    if (archivo.isEmpty())
        return false;
    std::optional<PlanRecuperacion> plan = PlanificarRecuperacion(*bases, archivo, *zltCompresor);
    if (!plan || !ConfirmarRecuperacion(*plan))
        return false;

    const Saldo saldo = SaldarInterrumpidas(*bases);
    if (!saldo.resuelto)
        return saldo.sustituidas;
    SalidaRecuperacion salida;
    {
        ui::HourglassGuard reloj;
        salida = Recuperar(*plan, paso, m_servicio, m_opciones);
    }
    // The work is over: other workstations may start while the user reads.
    liberacion.Liberar();
    if (salida.cancelada)
        return saldo.sustituidas;
    // What changed is shown before it is told, also when a failure left
    // part of it changed; databases that did not open again cannot be read.
    if (salida.sustituidas && salida.sinAbrir.isEmpty() && recargar)
        recargar();
    if (salida.aviso) {
        Avisar(salida.aviso->texto
               + (salida.aviso->datosModificados ? QString() : QStringLiteral("\n\n") + kNoModificados));
        return salida.sustituidas || saldo.sustituidas;
    }
    if (!salida.sinAbrir.isEmpty()) {
        Avisar(QStringLiteral("¡La copia de seguridad se ha recuperado, pero no se ha podido abrir de nuevo la base de "
                              "datos! Cierre el programa y vuelva a abrirlo.\n")
               + salida.sinAbrir.join(QLatin1Char('\n')));
        return true;
    }
    ui::MsgBox(QStringLiteral("La copia de seguridad se ha recuperado correctamente.") + salida.apartadas,
               ui::vbOKOnly + ui::vbInformation);
    return true;
}

// ---------------------------------------------------------------- repair

namespace {

// The first database the integrity check finds damaged, as the user's
// message; nothing when all are sound. Every database is checked before any
// is touched, so the files stay as they were together.
std::optional<Aviso> BaseDanada(const QList<Base>& bases, Progreso& progreso, quint64& hecho, QString& rehechas)
{
    for (const Base& b : bases) {
        db::Connection& con = *b.conexion->ConexionBD;
        QString problema;
        try {
            problema = db::ConnectionIntegrityProblem(con);
        } catch (const vb::VbError& error) {
            // A first page SQLite cannot read fails the check itself.
            if (b.rol != rol::Informes || error.number() != db::err::NotRecognizedFormat)
                throw;
            problema = error.description();
        }
        // Found sound: a damage recorded for it (by this or another
        // workstation) is no longer there to tell.
        if (problema.isEmpty())
            db::DamagedDatabases::CheckedSound(db::DamagedDatabases::Key(b.ruta));
        // The report database holds no data: made again instead of refusing
        // the repair (exclusive access is held, so even a file SQLite cannot
        // write into may be replaced).
        if (!problema.isEmpty() && b.rol == rol::Informes) {
            const QString cadena = con.ConnectionString();
            ArchivosSinDatos::Reconstruir(b.ruta, ArchivosSinDatos::Clase::Informes,
                                          db::ConnectionString::parse(cadena).value(db::ConnectionString::kPassword),
                                          [&] { con.Close(); }, [&] { con.Open(cadena); });
            rehechas += QStringLiteral("\n\n") + ArchivosSinDatos::TextoReconstruido(b.ruta);
        }
        // Events are let in only now: the notice of a damage mended above
        // finds nothing left to tell.
        progreso.Hecho(++hecho);
        if (!problema.isEmpty() && b.rol != rol::Informes)
            return Aviso{ConDescripcion(QStringLiteral("¡La base de datos '%1' (%2) está dañada y no se puede "
                                                       "reparar compactándola!")
                                            .arg(b.ruta, b.descripcion),
                                        problema)
                         + QStringLiteral("\n\n") + kNoModificados + QStringLiteral(" Recupere una copia de seguridad.")};
    }
    return std::nullopt;
}

// Compacts one database in place on its connection (SQLite's VACUUM,
// under the write lock: another program's commit comes before or after it).
std::optional<Aviso> Compactar(const Base& b)
{
    try {
        db::CompactInPlace(*b.conexion->ConexionBD);
    } catch (const vb::VbError& error) {
        return Aviso{ConDescripcion(QStringLiteral("¡No se ha podido compactar la base de datos '%1' (%2)!")
                                        .arg(b.ruta, b.descripcion),
                                    error.description())
                     + QStringLiteral("\n\nEsta base de datos no se ha modificado.")};
    }
    return std::nullopt;
}

} // namespace

void cMantenimientoBD::CompactarRepararBD(ColeccionConexiones& colConexiones, PVAPI::cInfoConfiguracion& objInfoConfig)
{
    Q_UNUSED(objInfoConfig);
    const QString paso = QStringLiteral("¡No se ha podido reparar la base de datos!");
    std::optional<QList<Base>> bases = BasesDelMandato(colConexiones, paso);
    if (!bases || bases->isEmpty())
        return;
    const QString soloLectura = SinPermisoDeEscritura(*bases);
    if (!soloLectura.isEmpty()) {
        Avisar(ConDescripcion(paso, soloLectura) + QStringLiteral("\n\n") + kNoModificados);
        return;
    }

    Liberacion liberacion;
    if (!AccesoExclusivo(*bases, liberacion, [this] { return NuevoAcceso(); })) {
        liberacion.Liberar();
        Avisar(kSinAccesoExclusivo + QStringLiteral("\n\n") + kNoModificados);
        return;
    }
    // An interrupted restore is settled before anything is compacted: its
    // databases may disagree until then.
    if (!SaldarInterrumpidas(*bases).resuelto)
        return;

    std::optional<Aviso> aviso;
    QString rehechas;
    const int avisosAntes = db::DamagedDatabases::Notices();
    {
        ui::HourglassGuard reloj;
        // Two rounds per database: the check, then the compaction.
        Progreso progreso(m_servicio, kTituloReparar, quint64(bases->size()) * 2);
        quint64 hecho = 0;
        try {
            aviso = BaseDanada(*bases, progreso, hecho, rehechas);
        } catch (const vb::VbError& error) {
            aviso = Aviso{ConDescripcion(paso, error.description()) + QStringLiteral("\n\n") + kNoModificados};
        }
        for (qsizetype i = 0; !aviso && i < bases->size(); ++i) {
            aviso = Compactar(bases->at(i));
            progreso.Hecho(++hecho);
        }
    }
    liberacion.Liberar();
    // A database the check found damaged is told, with the way out, by the
    // one notice of the damage, whether it is still to come or came while
    // the progress window let events in.
    if (aviso && (db::DamagedDatabases::NoticePending() || db::DamagedDatabases::Notices() != avisosAntes))
        return;
    if (aviso) {
        Avisar(aviso->texto + rehechas);
        return;
    }
    ui::MsgBox(QStringLiteral("Las bases de datos se han reparado y compactado correctamente.") + rehechas,
               ui::vbOKOnly + ui::vbInformation);
}

// ---------------------------------------------------------------- towns

void cMantenimientoBD::CambiarMunicipios(db::Connection& conLocal)
{
    MunicipioStore municipios(conLocal);
    if (municipios.Contar() < 2) {
        Avisar(QStringLiteral("¡Hacen falta al menos dos municipios para sustituir uno por otro!"));
        return;
    }
    const std::optional<IDialogosMantenimiento::EleccionMunicipios> eleccion = Dialogos().ElegirMunicipios(conLocal);
    if (!eleccion)
        return;
    if (eleccion->origen == eleccion->destino) {
        Avisar(QStringLiteral("¡Debe elegir dos municipios distintos!"));
        return;
    }
    const QString origen = municipios.NombreConProvincia(eleccion->origen).value_or(QString());
    const QString destino = municipios.NombreConProvincia(eleccion->destino).value_or(QString());
    const QString noExiste = QStringLiteral("¡Uno de los municipios elegidos ya no existe! Otro usuario lo ha "
                                            "eliminado. No se ha cambiado nada.");
    if (origen.isEmpty() || destino.isEmpty()) {
        Avisar(noExiste);
        return;
    }
    if (ui::MsgBox(QStringLiteral("¿Desea sustituir el municipio '%1' por '%2' en todos los datos?\n\nEl municipio "
                                  "'%1' se eliminará.")
                       .arg(origen, destino),
                   ui::vbYesNo + ui::vbQuestion + ui::vbDefaultButton2)
        != ui::vbYes)
        return;

    // Every table that refers to a town, whole: nobody may write a reference
    // to the town that goes while it goes.
    PVAPI::cProcesarBloqueos bloqueos;
    bloqueos.Inicializar(CarpetaDe(FicheroDeConexion(conLocal)) + QLatin1Char('/'));
    QStringList tablas = municipios.TablasConMunicipio();
    tablas << QStringLiteral("Municipio");
    for (const QString& tabla : tablas)
        bloqueos.DefinirBloqueo(tabla, true);
    if (bloqueos.lngEfectuarBloqueos() != PVAPI::cProcesarBloqueos::BloqueoConcedido) {
        Avisar(QStringLiteral("¡Otro usuario está modificando datos con municipios! Inténtelo más tarde."));
        return;
    }
    qint64 cambiadas = 0;
    bool existian = true;
    {
        ui::HourglassGuard reloj;
        try {
            cambiadas = municipios.Fusionar(eleccion->origen, eleccion->destino);
        } catch (const vb::VbError& error) {
            if (error.number() != vb::ErrInvalidCall)
                throw;
            existian = false;
        }
    }
    bloqueos.LiberarBloqueos();
    if (!existian) {
        Avisar(noExiste);
        return;
    }
    ui::MsgBox(QStringLiteral("Se ha sustituido el municipio '%1' por '%2' en %3 registros y se ha eliminado '%1'.")
                   .arg(origen, destino)
                   .arg(cambiadas),
               ui::vbOKOnly + ui::vbInformation);
}
