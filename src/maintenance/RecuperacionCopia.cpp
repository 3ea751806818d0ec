#include "maintenance/RecuperacionCopia.h"

#include "maintenance/FicherosBD.h"
#include "maintenance/NumeracionRecuperada.h"

#include "platform/db/Connection.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/Counters.h"
#include "platform/db/DatabaseChecks.h"
#include "platform/db/DatabaseFiles.h"
#include "platform/db/DamagedDatabases.h"
#include "platform/db/DbErrors.h"
#include "platform/db/TemporaryFile.h"
#include "platform/os/Paths.h"
#include "platform/pvapi/BaseApartada.h"
#include "platform/pvapi/cDuzediv.h"
#include "platform/ui/Ui.h"
#include "schema/Estructura.h"
#include "platform/vb/VbError.h"
#include "schema/upgrade/OpcionesActualizacion.h"
#include "schema/upgrade/cActBDContab.h"
#include "schema/upgrade/cActBDDuzediv.h"
#include "stores/EnlacesContables.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtDebug>

#include <algorithm>
#include <cerrno>

namespace mantenimiento {
namespace {

// Extracts one database into the restore's working folder and proves it:
// the archive's size and CRC-32 prove the bytes are those of the snapshot
// whose structure the backup proved with quick_check before the archive
// took its name (no second check of the same bytes); it must be a database
// of this program that opens with the live connection's password, of a
// version this program knows. Throws Aviso.
void ExtraerYComprobar(Recuperacion& r, PVAPI::RecuperacionConjunta& unidad, LectorArchivoCopia& lector,
                       const QString& archivo, const compression::ZlibTool::Progreso& progreso)
{
    r.extraida = unidad.Imagen(Nombre(r.base.ruta));
    lector.Extraer(r.fichero, r.extraida, progreso);
    const QString deLaCopia = QStringLiteral("¡La base de datos '%1' de la copia de seguridad '%2' ").arg(r.fichero.nombre, archivo);
    const Aviso ajena{deLaCopia + QStringLiteral("no es una base de datos de este programa!")};
    // A file the program could not open afterwards (another password) is
    // never put in place. One open proves the password, judges the file
    // and reads its version; a file that does not open is judged alone to
    // say why.
    db::Connection copia;
    try {
        copia = AbrirCopia(r.extraida, *r.base.conexion->ConexionBD);
    } catch (const vb::VbError& error) {
        if (db::ExamineDatabaseFile(r.extraida) != db::DatabaseFileProblem::None)
            throw ajena;
        throw Aviso{ConDescripcion(deLaCopia + QStringLiteral("no se puede abrir con la contraseña de este programa!"),
                                   error.description())};
    }
    if (db::ExamineOpenDatabase(copia) != db::DatabaseFileProblem::None)
        throw ajena;
    if (!ConVersion(r.base.rol))
        return;
    r.version = VersionDeConexion(copia);
    if (!r.version.isEmpty() && CompararVersiones(r.version, VersionActual(r.base.rol)) > 0)
        throw Aviso{deLaCopia
                    + QStringLiteral("está en la versión %1, más moderna que la %2 de este programa! Recupérela con "
                                     "una versión más moderna del programa.")
                          .arg(r.version, VersionActual(r.base.rol))};
}

// Brings restored databases of an older version to the current one through
// the upgrade, on the extracted copies. Returns the refusal, if any.
std::optional<Aviso> Actualizar(std::vector<Recuperacion>& plan, long edicion, PVAPI::cDuzediv& servicio,
                                const QString& archivo)
{
    Recuperacion* parroquia = nullptr;
    Recuperacion* contabilidad = nullptr;
    for (Recuperacion& r : plan) {
        if (r.base.rol == rol::Parroquia)
            parroquia = &r;
        else if (r.base.rol == rol::Contabilidad)
            contabilidad = &r;
    }
    const auto antigua = [](const Recuperacion* r) {
        return r && !r->version.isEmpty() && CompararVersiones(r->version, VersionActual(r->base.rol)) < 0;
    };
    if (!antigua(parroquia) && !antigua(contabilidad))
        return std::nullopt;

    bool fallo = false;
    OpcionesActualizacion opciones;
    opciones.edicion = edicion;
    opciones.servicio = &servicio;
    opciones.terminarPrograma = [&fallo] { fallo = true; };
    opciones.copiasAntes = false;
    {
        std::optional<db::Connection> conParroquia;
        std::optional<db::Connection> conContabilidad;
        if (parroquia)
            conParroquia.emplace(AbrirCopia(parroquia->extraida, *parroquia->base.conexion->ConexionBD));
        if (contabilidad)
            conContabilidad.emplace(AbrirCopia(contabilidad->extraida, *contabilidad->base.conexion->ConexionBD));
        if (antigua(parroquia))
            cActBDDuzediv(*conParroquia, conContabilidad ? &*conContabilidad : nullptr, opciones).ComprobarVersionBD();
        if (!fallo && conContabilidad)
            cActBDContab(*conContabilidad, opciones).ComprobarVersionBD();
    }
    for (Recuperacion* r : {parroquia, contabilidad}) {
        if (!r)
            continue;
        const QString antes = r->version;
        r->version = VersionAlmacenada(r->extraida, *r->base.conexion->ConexionBD);
        if (fallo || (!antes.isEmpty() && r->version != VersionActual(r->base.rol)))
            return Aviso{QStringLiteral("¡La base de datos '%1' de la copia de seguridad '%2' está en la versión %3 y "
                                        "este programa no ha podido actualizarla a la versión %4!")
                             .arg(r->fichero.nombre, archivo, antes, VersionActual(r->base.rol))};
    }
    return std::nullopt;
}

// What a restore that failed half-way left in each database, when the
// earlier ones could not all be given their data back.
QString TextoAMedias(const std::vector<Recuperacion*>& orden, const PVAPI::RecuperacionConjunta& unidad)
{
    QString texto = QStringLiteral("No se han podido dejar todas las bases de datos como estaban:");
    for (const Recuperacion* r : orden) {
        const QString cual = QStringLiteral("\n- %1 ('%2') ").arg(r->base.descripcion, r->base.ruta);
        if (r->estado == Recuperacion::Estado::SinDevolver)
            texto += cual
                     + QStringLiteral("tiene ya los datos de la copia de seguridad; sus datos anteriores se guardan en "
                                      "'%1'.")
                           .arg(unidad.Anterior(Nombre(r->base.ruta)));
        else
            texto += cual + QStringLiteral("conserva sus datos anteriores.");
    }
    return texto + QStringLiteral("\n\nCierre el programa sin hacer cambios: al iniciarlo de nuevo se terminará la "
                                  "recuperación o, si no se puede, se volverán a poner los datos anteriores, y se le dirá "
                                  "cuál de las dos cosas se ha hecho.");
}

// Writes each extracted database into its live file through the engine,
// the smaller first, as one unit: the previous data of every database is
// copied aside and the unit's record written before the first is touched,
// so a program that ends half-way is settled at the next start. When one
// fails here, the earlier ones get their data back (the failed one keeps its
// own: the engine rolls it back) and the unit goes. Throws the failure; when
// an earlier one cannot get its data back, an Aviso that says which database
// holds what, and the unit stays for the next start to settle.
void Sustituir(PlanRecuperacion& plan, const OpcionesMantenimiento& opciones, Progreso& progreso, quint64 base,
               const QString& paso)
{
    const FuncionSustitucion sustituir =
        opciones.sustituirBase ? opciones.sustituirBase : FuncionSustitucion(db::ReplaceDatabaseContents);
    PVAPI::RecuperacionConjunta& unidad = *plan.unidad;
    std::vector<Recuperacion*> orden;
    QList<PVAPI::BaseRecuperada> bases;
    for (Recuperacion& r : plan.recuperaciones)
        orden.push_back(&r);
    std::stable_sort(orden.begin(), orden.end(),
                     [](const Recuperacion* a, const Recuperacion* b) { return Tamano(a->base.ruta) < Tamano(b->base.ruta); });
    for (Recuperacion* r : orden) {
        // The current data, sound or not, is what goes back.
        db::SnapshotDatabase(r->base.ruta, unidad.Anterior(Nombre(r->base.ruta)), false);
        bases.append({r->base.descripcion, r->base.ruta, Nombre(r->base.ruta)});
    }
    unidad.Registrar(plan.archivo, bases, opciones.puntoRecuperacion);
    std::vector<Recuperacion*> hechas;
    try {
        quint64 hecho = base;
        for (Recuperacion* r : orden) {
            const quint64 tamano = r->fichero.tamano;
            sustituir(r->extraida, r->base.ruta, [&](double parte) { progreso.Hecho(hecho + quint64(parte * tamano)); });
            r->estado = Recuperacion::Estado::Sustituida;
            hechas.push_back(r);
            hecho += tamano;
            if (opciones.puntoRecuperacion)
                opciones.puntoRecuperacion(QStringLiteral("base%1").arg(hechas.size()));
        }
    } catch (...) {
        bool aMedias = false;
        for (auto it = hechas.rbegin(); it != hechas.rend(); ++it) {
            Recuperacion& r = **it;
            try {
                sustituir(unidad.Anterior(Nombre(r.base.ruta)), r.base.ruta, {});
                r.estado = Recuperacion::Estado::Devuelta;
            } catch (const std::exception& error) {
                qWarning().noquote() << "No se han podido devolver sus datos a" << r.base.ruta << ":" << error.what();
                r.estado = Recuperacion::Estado::SinDevolver;
                aMedias = true;
            }
        }
        if (!aMedias) {
            if (opciones.puntoRecuperacion)
                opciones.puntoRecuperacion(QStringLiteral("devueltas"));
            unidad.Terminar(PVAPI::RecuperacionConjunta::Desenlace::Deshecha);
            throw;
        }
        unidad.Conservar();
        QString causa;
        try {
            throw;
        } catch (const vb::VbError& error) {
            causa = error.description();
        } catch (const std::exception& error) {
            causa = QString::fromLocal8Bit(error.what());
        } catch (...) {
            causa = QStringLiteral("Error inesperado.");
        }
        throw Aviso{ConDescripcion(paso, causa) + QStringLiteral("\n\n") + TextoAMedias(orden, unidad), true};
    }
    unidad.Terminar(PVAPI::RecuperacionConjunta::Desenlace::Recuperada);
}

// The connections of the plan closed for the replacement and open again
// however it ends; the files that could not be opened again are listed.
class ConexionesCerradas {
public:
    explicit ConexionesCerradas(std::vector<Recuperacion>& plan) : m_plan(plan)
    {
        for (Recuperacion& r : m_plan) {
            r.cadena = r.base.conexion->ConexionBD->ConnectionString();
            r.base.conexion->ConexionBD->Close();
        }
    }
    ~ConexionesCerradas()
    {
        try {
            Abrir();
        } catch (const std::exception& error) {
            qWarning("No se han podido abrir de nuevo las bases de datos: %s", error.what());
        }
    }
    ConexionesCerradas(const ConexionesCerradas&) = delete;
    ConexionesCerradas& operator=(const ConexionesCerradas&) = delete;

    // Opens them again (once); the files that would not open.
    QStringList Abrir()
    {
        if (m_abiertas)
            return m_sinAbrir;
        m_abiertas = true;
        for (Recuperacion& r : m_plan) {
            try {
                r.base.conexion->ConexionBD->Open(r.cadena);
            } catch (const vb::VbError& error) {
                m_sinAbrir << ConDescripcion(r.base.ruta, error.description());
            }
        }
        return m_sinAbrir;
    }

private:
    std::vector<Recuperacion>& m_plan;
    bool m_abiertas = false;
    QStringList m_sinAbrir;
};

// The user said No when told what the restored data will lack.
struct RecuperacionCancelada {};

// The parish databases the backups kept in "CopiasBD" hold, other than the
// one being restored: each archive's extracted beside the live file into a
// working file that `trabajo` keeps until the reading is done, and each
// upgrade's copy as it is.
QList<QPair<QString, QString>> CopiasGuardadas(const QString& parroquia, const QString& elegida,
                                               const compression::ZlibTool& compresor,
                                               std::vector<std::unique_ptr<db::TemporaryFile>>& trabajo)
{
    QList<QPair<QString, QString>> copias;
    const QDir carpeta(CarpetaCopias());
    const QString extension = cMantenimientoBD::ExtensionCopia();
    for (const QFileInfo& f : carpeta.entryInfoList(QDir::Files, QDir::Time)) {
        if (!f.fileName().endsWith(extension, Qt::CaseInsensitive) || f.fileName().startsWith(QLatin1Char('.'))
            || f.canonicalFilePath() == QFileInfo(elegida).canonicalFilePath())
            continue;
        try {
            LectorArchivoCopia lector(f.absoluteFilePath(), compresor);
            const FicheroCopia* fichero = lector.Manifiesto().Buscar(rol::Parroquia);
            if (!fichero)
                continue;
            trabajo.push_back(std::make_unique<db::TemporaryFile>(parroquia));
            lector.Extraer(*fichero, trabajo.back()->path());
            copias.append({trabajo.back()->path(), QStringLiteral("la copia de seguridad '%1'").arg(f.fileName())});
        } catch (const std::exception& error) {
            qWarning().noquote() << "No se puede leer la copia" << f.absoluteFilePath() << ":" << error.what();
        }
    }
    // The copies each upgrade made before it changed the file.
    for (const QFileInfo& sub : carpeta.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        const QString copia = os::FindFileCaseInsensitive(sub.absoluteFilePath(), Nombre(parroquia));
        if (!copia.isEmpty())
            copias.append({copia, QStringLiteral("la copia anterior a la actualización '%1'").arg(sub.fileName())});
    }
    return copias;
}

// The certificates and receipts handed out after the backup are not in it:
// the user is told which before anything is replaced (or what could not be
// read and what that means), and the backup's image goes in giving numbers
// and keys only past them, with the certificates handed out on record. Read
// under the restore's exclusive access, so the answer holds: from the live
// data, the files kept aside beside it (a start that found the file damaged
// left an empty database under its name), and, when none of them can be
// read, the backups kept.
void ConservarNumeros(PlanRecuperacion& plan)
{
    for (Recuperacion& r : plan.recuperaciones) {
        if (r.base.rol != rol::Parroquia)
            continue;
        db::Connection copia = AbrirCopia(r.extraida, *r.base.conexion->ConexionBD);
        std::vector<std::unique_ptr<db::TemporaryFile>> trabajo;
        FuentesNumeracion fuentes;
        fuentes.apartadas = ArchivosApartados(r.base.ruta);
        fuentes.copias = [&] {
            return CopiasGuardadas(r.base.ruta, plan.archivo, *plan.compresor, trabajo);
        };
        const NumeracionRecuperada numeracion = LeerNumeracion(*r.base.conexion->ConexionBD, copia, fuentes);
        if (const QString texto = TextoNumeracion(numeracion); !texto.isEmpty()
            && ui::MsgBox(texto + QStringLiteral("\n\n¿Desea recuperar la copia de seguridad de todos modos?"),
                          ui::vbYesNo + ui::vbExclamation + ui::vbDefaultButton2)
                   != ui::vbYes)
            throw RecuperacionCancelada{};
        ConservarNumeracion(numeracion, copia);
    }
}

// A restore of one of the two files alone may leave the parish links to
// the accounting companies and sub-accounts (an institution's company, its
// cash and income sub-accounts, a bank's and the census' sub-account)
// naming what the other file does not hold: the user is told which before
// anything is replaced, and the restored accounting file hands out no id a
// link or the live file already gave (a company made after the backup and
// linked keeps its number to itself). What cannot be read is left out.
void ConservarEnlaces(PlanRecuperacion& plan)
{
    Recuperacion* parroquia = nullptr;
    Recuperacion* contabilidad = nullptr;
    for (Recuperacion& r : plan.recuperaciones) {
        if (r.base.rol == rol::Parroquia)
            parroquia = &r;
        else if (r.base.rol == rol::Contabilidad)
            contabilidad = &r;
    }
    // The one of the two the restore leaves as it is.
    const QString sinRecuperar = parroquia && !contabilidad   ? rol::Contabilidad
                                 : contabilidad && !parroquia ? rol::Parroquia
                                                              : QString();
    const Base* otra = nullptr;
    for (const Base& b : plan.bases)
        if (!sinRecuperar.isEmpty() && b.rol == sinRecuperar)
            otra = &b;
    if (!otra)
        return;
    QList<EnlacesContables::SinDestino> faltan;
    try {
        if (parroquia) {
            db::Connection imagen = AbrirCopia(parroquia->extraida, *parroquia->base.conexion->ConexionBD);
            faltan = EnlacesContables(imagen).SinDestinoEn(*otra->conexion->ConexionBD);
        } else {
            db::Connection imagen = AbrirCopia(contabilidad->extraida, *contabilidad->base.conexion->ConexionBD);
            const EnlacesContables enlaces(*otra->conexion->ConexionBD);
            faltan = enlaces.SinDestinoEn(imagen);
            enlaces.ReservarIds(imagen);
            // What the live accounting file handed out since the backup.
            try {
                for (const QString& tabla : {QStringLiteral("Empresa"), QStringLiteral("Cuenta")})
                    db::KeepCounterAbove(imagen, tabla,
                                         db::StoredCounter(*contabilidad->base.conexion->ConexionBD, tabla));
            } catch (const vb::VbError& error) {
                qWarning().noquote() << "No se pueden leer los contadores de" << contabilidad->base.ruta << ":"
                                     << error.description();
            }
        }
    } catch (const vb::VbError& error) {
        qWarning().noquote() << "No se pueden leer los enlaces contables:" << error.description();
        return;
    }
    if (faltan.isEmpty())
        return;
    QString texto = QStringLiteral("¡Después de recuperar la copia de seguridad, los datos de la parroquia enlazarán "
                                   "con datos de contabilidad que no existen!\n");
    for (const EnlacesContables::SinDestino& f : faltan)
        texto += QStringLiteral("\n- La institución %1 con %2.").arg(f.institucion, f.que);
    texto += QStringLiteral("\n\nEsos enlaces quedarán sin destino: revise los enlaces contables de esas "
                            "instituciones después de recuperar la copia. Ninguna empresa ni subcuenta nueva tomará "
                            "esos números.\n\n¿Desea recuperar la copia de seguridad de todos modos?");
    if (ui::MsgBox(texto, ui::vbYesNo + ui::vbExclamation + ui::vbDefaultButton2) != ui::vbYes)
        throw RecuperacionCancelada{};
}

// A live file SQLite cannot read (a first page of garbage, a file cut
// short) that nobody has met yet: it is damaged, and noted so.
bool Ilegible(db::Connection& conexion, const QString& ruta)
{
    try {
        if (db::ExamineOpenDatabase(conexion) != db::DatabaseFileProblem::Damaged)
            return false;
    } catch (const vb::VbError& error) {
        if (error.number() != db::err::NotRecognizedFormat)
            return false;
    }
    db::DamagedDatabases::FoundIn(ruta);
    return true;
}

// The empty database a start put in place of a file it set aside: nothing
// in it to keep.
bool Vacia(db::Connection& conexion)
{
    try {
        return db::ExamineOpenDatabase(conexion) == db::DatabaseFileProblem::Empty;
    } catch (const vb::VbError&) {
        return false;
    }
}

// Puts the damaged files set aside back under their names (their
// connections closed) and removes the copies: the restore did not replace
// them.
void DevolverDanadas(std::vector<BaseApartada>& apartadas, QStringList& copiadas)
{
    const BaseApartada::Devolucion hecho = BaseApartada::DevolverTodas(apartadas);
    for (const BaseApartada& apartada : hecho.sinDevolver)
        qWarning().noquote() << "Sigue apartado" << apartada.Archivo() << "como" << apartada.Apartado();
    apartadas.clear();
    for (const QString& copia : copiadas)
        QFile::remove(copia);
    copiadas.clear();
}

// Whether the live file of a database of the plan is damaged. Known so
// (the start or the notice named it, this process met it or learnt it from
// its record, SQLite cannot read its schema) it is not read again; any
// other is called sound only once a check of every page found it so
// (db::CheckDatabaseDamage, which notes what it finds): a restore made for
// one damaged file must not call the other sound on its word alone.
bool ConocidaDanada(const Recuperacion& r)
{
    const QString clave = db::DamagedDatabases::Key(r.base.ruta);
    return r.base.conexion->Danada || db::DamagedDatabases::Contains(clave)
           || db::DamagedDatabases::TakeFromFolder(clave) || Ilegible(*r.base.conexion->ConexionBD, r.base.ruta);
}

// The menu's restore while a file is known damaged: the user chooses
// between bringing back that file only (the others hold what was done
// since the backup) and everything, with the sound files' data kept aside
// first. Nothing when the user cancels.
std::optional<bool> SoloLasDanadas(const PlanRecuperacion& plan)
{
    QStringList danadas;
    QStringList sanas;
    for (const Recuperacion& r : plan.recuperaciones)
        (plan.danadas.contains(r.base.ruta) ? danadas : sanas)
            << QStringLiteral("'%1' (%2)").arg(r.base.ruta, r.base.descripcion);
    const bool una = danadas.size() == 1;
    const int respuesta = ui::MsgBox(
        (una ? QStringLiteral("¡El archivo %1 está dañado!") : QStringLiteral("¡Los archivos %1 están dañados!"))
                .arg(danadas.join(QStringLiteral(", ")))
            + QStringLiteral("\n\n¿Desea recuperar de la copia de seguridad sólo %1? %2 no está dañado y se quedará "
                             "como está, con todo lo que se haya hecho en él después de la copia.\n\nSi responde "
                             "\"No\", se recuperarán todos los datos de la copia; antes se guardará aparte, sin "
                             "cambios, una copia de %2. Si responde \"Cancelar\", no se recuperará nada.")
                  .arg(una ? QStringLiteral("ese archivo") : QStringLiteral("esos archivos"),
                       sanas.join(QStringLiteral(", "))),
        ui::vbYesNoCancel + ui::vbQuestion);
    if (respuesta == ui::vbCancel)
        return std::nullopt;
    return respuesta == ui::vbYes;
}

enum class Eleccion { Hecha, SinLasDanadas, Cancelada };

// A restore made because a database is damaged brings back that one only:
// the others are sound, and hold what was done since the backup. They go
// back with it only when they must (an archive older than this program,
// which the upgrade brings to this version as a whole), or when the user
// of the menu's restore chooses everything; whenever a sound database is
// replaced because another is damaged, its data is first kept aside.
Eleccion ElegirLasDanadas(PlanRecuperacion& plan)
{
    bool marcadas = false;
    for (const Recuperacion& r : plan.recuperaciones) {
        marcadas = marcadas || r.base.conexion->Danada;
        if (ConocidaDanada(r))
            plan.danadas << r.base.ruta;
    }
    if (plan.danadas.isEmpty())
        return Eleccion::Hecha;
    for (const Recuperacion& r : plan.recuperaciones)
        if (!plan.danadas.contains(r.base.ruta)
            && db::CheckDatabaseDamage(r.base.ruta) == db::DatabaseCondition::Damaged)
            plan.danadas << r.base.ruta;
    for (const Recuperacion& r : plan.recuperaciones)
        plan.juntas = plan.juntas
                      || (ConVersion(r.base.rol) && !r.fichero.version.isEmpty()
                          && CompararVersiones(r.fichero.version, VersionActual(r.base.rol)) < 0);
    const bool todasDanadas = std::all_of(plan.recuperaciones.begin(), plan.recuperaciones.end(),
                                          [&plan](const Recuperacion& r) { return plan.danadas.contains(r.base.ruta); });
    if (!marcadas && !plan.juntas && !todasDanadas) {
        const std::optional<bool> solo = SoloLasDanadas(plan);
        if (!solo)
            return Eleccion::Cancelada;
        marcadas = *solo;
    }
    if (marcadas && !plan.juntas) {
        for (const Recuperacion& r : plan.recuperaciones)
            if (!plan.danadas.contains(r.base.ruta))
                plan.conservadas << QStringLiteral("'%1' (%2)").arg(r.base.ruta, r.base.descripcion);
        std::erase_if(plan.recuperaciones,
                      [&plan](const Recuperacion& r) { return !plan.danadas.contains(r.base.ruta); });
        if (plan.recuperaciones.empty())
            return Eleccion::SinLasDanadas;
    }
    for (Recuperacion& r : plan.recuperaciones) {
        if (!plan.danadas.contains(r.base.ruta))
            r.apartada = BaseApartada::NombreApartado(r.base.ruta);
        else if (!Vacia(*r.base.conexion->ConexionBD))
            r.apartadaDanada = BaseApartada::NombreApartado(r.base.ruta);
        else
            r.yaApartada = BaseApartada::ApartadoConDatos(r.base.ruta);
    }
    return Eleccion::Hecha;
}

// Keeps aside, unchanged, the damaged files the restore replaces: copied
// (SQLite's online copy reads its pages, none as a table), so the backup is
// written into the live file and every handle on it reads the restored
// data; a file SQLite cannot read at all (its first page garbage, cut to a
// few bytes) can be neither copied nor written into, and is set aside by a
// rename that keeps every byte, with an empty database of the program put in
// its place for the backup to go into (BaseApartada, as a start does; the
// restore holds exclusive access, so no other workstation has it open). The
// connections are closed. Throws vb::VbError, with what it kept undone.
void ApartarDanadas(std::vector<Recuperacion>& plan, PVAPI::RecuperacionConjunta& unidad,
                    std::vector<BaseApartada>& apartadas, QStringList& copiadas, const OpcionesMantenimiento& opciones)
{
    try {
        for (Recuperacion& r : plan) {
            if (r.apartadaDanada.isEmpty())
                continue;
            try {
                unidad.GuardarAparte(r.base.ruta, r.apartadaDanada);
                copiadas << r.apartadaDanada;
                continue;
            } catch (const vb::VbError& error) {
                if (error.number() != db::err::NotRecognizedFormat)
                    throw;
            }
            unidad.AnotarApartada(r.apartadaDanada, r.base.ruta);
            apartadas.push_back(BaseApartada::Apartar(
                r.base.ruta, db::ConnectionString::parse(r.cadena).value(db::ConnectionString::kPassword),
                opciones.puntoRecuperacion));
            r.apartadaDanada = apartadas.back().Apartado();
        }
    } catch (...) {
        DevolverDanadas(apartadas, copiadas);
        throw;
    }
}

// Keeps aside, unchanged, the sound files the restore is about to replace.
// Throws vb::VbError, removing what it kept.
void ApartarSanas(std::vector<Recuperacion>& plan, PVAPI::RecuperacionConjunta& unidad,
                  const OpcionesMantenimiento& opciones)
{
    QStringList hechas;
    try {
        for (const Recuperacion& r : plan) {
            if (r.apartada.isEmpty())
                continue;
            if (opciones.puntoRecuperacion)
                opciones.puntoRecuperacion(QStringLiteral("apartar"));
            unidad.GuardarAparte(r.base.ruta, r.apartada);
            hechas << r.apartada;
            if (opciones.puntoRecuperacion)
                opciones.puntoRecuperacion(QStringLiteral("apartada"));
        }
    } catch (...) {
        for (const QString& hecha : hechas)
            QFile::remove(hecha);
        throw;
    }
}

void QuitarApartadas(const std::vector<Recuperacion>& plan)
{
    for (const Recuperacion& r : plan)
        if (!r.apartada.isEmpty())
            QFile::remove(r.apartada);
}

// What the user is told of the files kept aside: the damaged ones set
// aside (only those, `soloDanadas`) and the sound ones copied.
QString TextoApartadas(const std::vector<Recuperacion>& plan, bool soloDanadas = false)
{
    QString texto;
    for (const Recuperacion& r : plan)
        if (!r.apartadaDanada.isEmpty() && QFileInfo::exists(r.apartadaDanada))
            texto += QStringLiteral("\n\nEl archivo dañado '%1' (%2) se ha guardado aparte, sin cambios, como '%3'.")
                         .arg(r.base.ruta, r.base.descripcion, r.apartadaDanada);
    for (const Recuperacion& r : plan)
        if (!r.yaApartada.isEmpty())
            texto += QStringLiteral("\n\nLos datos que tenía '%1' (%2) están guardados aparte, sin cambios, en '%3'.")
                         .arg(r.base.ruta, r.base.descripcion, r.yaApartada);
    if (soloDanadas)
        return texto;
    for (const Recuperacion& r : plan)
        if (!r.apartada.isEmpty())
            texto += QStringLiteral("\n\nLos datos que tenía '%1' (%2) se han guardado aparte, sin cambios, en '%3'.")
                         .arg(r.base.ruta, r.base.descripcion, r.apartada);
    return texto;
}

} // namespace

QString RutaParroquia(const PlanRecuperacion& plan)
{
    for (const Recuperacion& r : plan.recuperaciones)
        if (r.base.rol == rol::Parroquia)
            return r.base.ruta;
    return plan.recuperaciones.front().base.ruta;
}

std::optional<PlanRecuperacion> PlanificarRecuperacion(const QList<Base>& bases, const QString& archivo,
                                                       const compression::ZlibTool& compresor)
{
    PlanRecuperacion plan;
    plan.archivo = archivo;
    plan.bases = bases;
    plan.compresor = &compresor;
    try {
        plan.lector = std::make_unique<LectorArchivoCopia>(archivo, compresor);
    } catch (const ErrorArchivoCopia& error) {
        Avisar(TextoArchivo(error, archivo) + QStringLiteral("\n\n") + kNoModificados);
        return std::nullopt;
    }
    const ManifiestoCopia& manifiesto = plan.lector->Manifiesto();
    if (!manifiesto.Buscar(rol::Parroquia)) {
        Avisar(QStringLiteral("¡La copia de seguridad '%1' no contiene los datos de DUZEDIV!\n\n").arg(archivo)
               + kNoModificados);
        return std::nullopt;
    }
    for (const Base& b : bases) {
        if (const FicheroCopia* f = manifiesto.Buscar(b.rol)) {
            Recuperacion r;
            r.base = b;
            r.fichero = *f;
            plan.recuperaciones.push_back(std::move(r));
        }
    }
    switch (ElegirLasDanadas(plan)) {
    case Eleccion::Hecha: break;
    case Eleccion::Cancelada: return std::nullopt;
    case Eleccion::SinLasDanadas:
        Avisar(QStringLiteral("¡La copia de seguridad '%1' no contiene los datos del archivo dañado!\n\n").arg(archivo)
               + kNoModificados);
        return std::nullopt;
    }
    QList<Base> sustituidas;
    for (const Recuperacion& r : plan.recuperaciones) {
        plan.descripciones << r.base.descripcion;
        sustituidas << r.base;
    }
    const QString soloLectura = SinPermisoDeEscritura(sustituidas);
    if (!soloLectura.isEmpty()) {
        Avisar(ConDescripcion(QStringLiteral("¡No se puede recuperar la copia de seguridad!"), soloLectura)
               + QStringLiteral("\n\n") + kNoModificados);
        return std::nullopt;
    }
    return plan;
}

bool ConfirmarRecuperacion(const PlanRecuperacion& plan)
{
    const ManifiestoCopia& manifiesto = plan.lector->Manifiesto();
    const QString fecha = manifiesto.fecha.isValid() ? manifiesto.fecha.toString(QStringLiteral("dd/MM/yyyy HH:mm"))
                                                     : QStringLiteral("(sin fecha)");
    QString texto = QStringLiteral("¿Desea recuperar la copia de seguridad del %1?\n\n").arg(fecha);
    if (plan.danadas.isEmpty()) {
        texto += QStringLiteral("Se sustituirán los datos actuales (%1) por los de la copia.")
                     .arg(plan.descripciones.join(QStringLiteral(", ")));
    } else {
        QStringList danadas;
        for (const Recuperacion& r : plan.recuperaciones)
            if (r.apartada.isEmpty())
                danadas << QStringLiteral("'%1' (%2)").arg(r.base.ruta, r.base.descripcion);
        texto += (danadas.size() == 1 ? QStringLiteral("Se sustituirán los datos del archivo dañado %1 por los de la copia.")
                                      : QStringLiteral("Se sustituirán los datos de los archivos dañados %1 por los de la "
                                                       "copia."))
                     .arg(danadas.join(QStringLiteral(", ")));
        for (const Recuperacion& r : plan.recuperaciones)
            if (!r.apartadaDanada.isEmpty())
                texto += QStringLiteral(" El archivo dañado '%1' se guardará aparte, sin cambios, como '%2'.")
                             .arg(QFileInfo(r.base.ruta).fileName(), QFileInfo(r.apartadaDanada).fileName());
        for (const Recuperacion& r : plan.recuperaciones) {
            if (r.apartada.isEmpty())
                continue;
            texto += QStringLiteral("\n\nTambién se sustituirán los datos de '%1' (%2), que no está dañado%3: se "
                                    "perderá en él todo lo que se haya hecho después de la copia. Antes se guardará una "
                                    "copia de ese archivo, sin cambios, en '%4'.")
                         .arg(r.base.ruta, r.base.descripcion,
                              plan.juntas ? QStringLiteral(", porque la copia es de una versión anterior del programa y "
                                                           "sus bases de datos tienen que recuperarse juntas")
                                          : QString(),
                              r.apartada);
        }
        if (!plan.conservadas.isEmpty())
            texto += QStringLiteral(" Los datos de %1 no están dañados y se quedan como están.")
                         .arg(plan.conservadas.join(QStringLiteral(", ")));
    }
    return ui::MsgBox(texto, ui::vbYesNo + ui::vbQuestion + ui::vbDefaultButton2) == ui::vbYes;
}

SalidaRecuperacion Recuperar(PlanRecuperacion& plan, const QString& paso, PVAPI::cDuzediv& servicio,
                             const OpcionesMantenimiento& opciones)
{
    quint64 total = 0;
    for (const Recuperacion& r : plan.recuperaciones)
        total += r.fichero.tamano;
    Progreso progreso(servicio, kTituloRestaurar, total * 2);
    SalidaRecuperacion salida;
    // A full disk means another thing once the images are all out.
    bool extraidas = false;
    try {
        // What an interrupted restore or compaction left beside these files.
        for (const Recuperacion& r : plan.recuperaciones)
            db::TemporaryFile::RemoveStale(CarpetaDe(r.base.ruta));
        // One working folder for the unit, beside the parish database (the
        // one every restore brings back), where every start looks.
        plan.unidad = std::make_unique<PVAPI::RecuperacionConjunta>(CarpetaDe(RutaParroquia(plan)));
        if (!plan.unidad->isValid()) {
            // Said of the parish folder, where the user can act: the working
            // folder is hidden.
            const QString parroquia = RutaParroquia(plan);
            if (plan.unidad->Error() == ENOSPC || plan.unidad->Error() == EDQUOT)
                db::RaiseDiskFull(parroquia);
            db::Raise(db::err::NoWriteAccess, Nombre(parroquia), CarpetaDe(parroquia));
        }
        quint64 hecho = 0;
        for (Recuperacion& r : plan.recuperaciones) {
            ExtraerYComprobar(r, *plan.unidad, *plan.lector, plan.archivo, progreso.Tramo(hecho));
            hecho += r.fichero.tamano;
        }
        if (std::optional<Aviso> rechazo = Actualizar(plan.recuperaciones, opciones.edicion, servicio, plan.archivo))
            throw *rechazo;
        ConservarNumeros(plan);
        ConservarEnlaces(plan);
        extraidas = true;
        ApartarSanas(plan.recuperaciones, *plan.unidad, opciones);
        try {
            ConexionesCerradas cerradas(plan.recuperaciones);
            std::vector<BaseApartada> danadas;
            QStringList copiadas;
            try {
                ApartarDanadas(plan.recuperaciones, *plan.unidad, danadas, copiadas, opciones);
                Sustituir(plan, opciones, progreso, total, paso);
            } catch (const Aviso& aviso) {
                // Part of the data is the backup's: the damaged files stay
                // aside, and the message says where.
                throw Aviso{aviso.texto + TextoApartadas(plan.recuperaciones, true), aviso.datosModificados};
            } catch (...) {
                // The connections still closed: the damaged files go back
                // under their names before they open again.
                DevolverDanadas(danadas, copiadas);
                throw;
            }
            salida.sustituidas = true;
            salida.sinAbrir = cerradas.Abrir();
        } catch (const Aviso&) {
            // Part of the data is the backup's: what was kept aside stays.
            throw;
        } catch (...) {
            // Every database still holds its own data.
            QuitarApartadas(plan.recuperaciones);
            throw;
        }
        salida.apartadas = TextoApartadas(plan.recuperaciones);
    } catch (const RecuperacionCancelada&) {
        salida.cancelada = true;
    } catch (const Aviso& rechazo) {
        salida.aviso = rechazo;
        // Its connections now read restored data: the window must read it
        // again.
        salida.sustituidas = rechazo.datosModificados;
    } catch (const ErrorArchivoCopia& error) {
        salida.aviso = Aviso{TextoArchivo(error, plan.archivo)};
    } catch (const vb::VbError& error) {
        if (error.number() != db::err::DiskFull)
            salida.aviso = Aviso{ConDescripcion(paso, error.description())};
        else if (!extraidas)
            salida.aviso = Aviso{QStringLiteral("¡No queda espacio en el disco para extraer la copia de seguridad!")};
        else
            salida.aviso = Aviso{QStringLiteral("¡No queda espacio en el disco para sustituir los datos actuales por los "
                                                "de la copia de seguridad! Libere espacio en el disco y vuelva a "
                                                "intentarlo.")};
    }
    return salida;
}

} // namespace mantenimiento
