/*
 * Imports the previous version's database in two runs chosen by ImportarVersionAnterior. The check
 * opens and validates the old file, walks its tables in dependency order and stores the accepted
 * ids of each table in the wizard's collections, logging every rejected row. The transfer reopens
 * the same file and reads those selections back. It copies the selected rows into the parish
 * database under new ids, remapping each foreign key through old-to-new maps. The whole transfer
 * is one transaction with a savepoint per row, and its log is written before the commit.
 */
#include "comun/TrasvaseVersionAnterior.h"

#include "comun/BaseVersionAnterior.h"
#include "comun/ProgresoImportacion.h"
#include "comun/RegistroTrasvase.h"
#include "core/IdentificacionFiscal.h"
#include "platform/db/Connection.h"
#include "platform/db/DatabaseFiles.h"
#include "platform/db/DbErrors.h"
#include "platform/db/Transaction.h"
#include "platform/jet/JetConversion.h"
#include "platform/os/Paths.h"
#include "platform/pvapi/cInstitucion.h"
#include "platform/ui/HourglassGuard.h"
#include "platform/ui/Ui.h"
#include "platform/ui/UiConstants.h"
#include "platform/vb/Fechas.h"
#include "platform/vb/Texto.h"
#include "platform/vb/VbError.h"
#include "recorddialogs/DialogoRegistroEjecutor.h"
#include "stores/BancoStore.h"
#include "stores/InformacionStore.h"
#include "stores/IdentidadPersona.h"
#include "stores/MunicipioStore.h"
#include "stores/NombreInstitucion.h"
#include "stores/NombrePersona.h"
#include "stores/NumerosTraidos.h"
#include "stores/PadronStore.h"
#include "stores/ReciboStore.h"
#include "stores/TrasvaseStore.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

namespace addins::trasvase_version_anterior {

namespace {

using Mapa = QHash<qint64, qint64>;

// Heading of every refusal shown by the check; the refusal's own text follows it after a blank
// line.
const char* const kNoSePuede = "¡No se puede importar la base de datos de Norvia Parvanta 2000 v1!";

// Collections 1 to 9, in the order of the check's steps.
const char* const kTablasColeccion[9] = {"Institucion_TipoDonativo_Cuenta", "Banco", "Sucursal", "Cuenta",
                                         "Presentador", "Padron", "Donativo", "Recibo", "Remesa"};
// These values index both `sel` and `kTablasColeccion`, so their order must match the table names
// one for one: Bancos is 1 and names "Banco", Remesas is 8 and names "Remesa".
enum Coleccion { EnlacesInstitucion, Bancos, Sucursales, Cuentas, Presentadores, Donantes, Donativos, Recibos,
                 Remesas };

// A refusal of the old file, told to the user as the folder holding no
// usable database.
struct Rechazo {
    // The user-facing reason; Comprobar answers "ERRORBD" for a refusal, and Trasvasar answers
    // "ERROR".
    QString texto;
};

// ---------------------------------------------------------------------------
// The selections of the collections. Only selections this module made are
// read back, so a collection filled by anything else is never taken for one.

QSet<const void*>& SeleccionesVivas()
{
    // Every live selection object, by address; NuevaSeleccion's deleter removes each one before
    // freeing it, so an address found here always points to a SeleccionTrasvase.
    static QSet<const void*> vivas;
    return vivas;
}

// Returns a type-erased pointer so it fits a ColeccionTrasvase; the object is registered when made
// and unregistered when the last copy of the pointer goes.
std::shared_ptr<void> NuevaSeleccion(SeleccionTrasvase seleccion)
{
    auto* objeto = new SeleccionTrasvase(std::move(seleccion));
    SeleccionesVivas().insert(objeto);
    return std::shared_ptr<void>(objeto, [](void* p) {
        SeleccionesVivas().remove(p);
        delete static_cast<SeleccionTrasvase*>(p);
    });
}

// A null collection, or one without a selection for `tabla`, answers null; callers then treat the
// id set as empty and copy nothing of that table.
const SeleccionTrasvase* Seleccion(const ColeccionTrasvase* coleccion, const QString& tabla)
{
    if (!coleccion)
        return nullptr;
    for (const std::shared_ptr<void>& elemento : *coleccion) {
        // An element is cast back only when its address is registered; anything else in the
        // collection is skipped, and the first selection with the table name wins.
        if (elemento && SeleccionesVivas().contains(elemento.get())) {
            const auto* seleccion = static_cast<const SeleccionTrasvase*>(elemento.get());
            if (seleccion->tabla == tabla)
                return seleccion;
        }
    }
    return nullptr;
}

// ---------------------------------------------------------------------------
// The old file

int Mensaje(const QString& texto, int estilo)
{
    // Every message of this module beeps before it is shown.
    ui::Beep();
    return widgets::DialogoRegistroEjecutor::Mensaje(texto, estilo);
}

QString Descripcion(const std::exception& error)
{
    // A VbError gives its own description; any other exception gives its what() text decoded in
    // the local 8-bit encoding.
    if (const auto* vb = dynamic_cast<const vb::VbError*>(&error))
        return vb->description();
    return QString::fromLocal8Bit(error.what());
}

// The tables the transfer reads and the columns it relies on; any other
// column is copied when both databases have it.
QList<QPair<QString, QStringList>> TablasRequeridas()
{
    // Each pair is a table and the columns Abrir requires of it; a table that cannot be read, or
    // that lacks a listed column (compared ignoring case), refuses the file.
    return {
        {"Informacion", {"Version"}},
        {"Institucion", {"IDInstitucion", "Nombre"}},
        {"Banco", {"IDBanco", "Codigo"}},
        {"Sucursal", {"IDSucursal", "CodBanco", "Codigo"}},
        {"Cuenta", {"IDCuenta", "CodSucursal", "NumCuenta", "DC"}},
        {"Presentador", {"IDPresentador", "CodSucursal"}},
        {"Presentador_Institucion", {"IDPresentadorInstitucion", "CodPresentador", "CodInstitucion"}},
        {"Padron", {"IDPadron"}},
        {"Padron_TipoPersona", {"CodPadron", "CodTipoPersona"}},
        {"Tipo_Donativo", {"IDTipo_Donativo", "Descripcion"}},
        {"Donativo", {"IDDonativo", "CodPersonaDonativo", "CodInstitucion", "CodTipoDonativo"}},
        {"Recibo", {"IDRecibo", "CodDonativo", "CodRemesa"}},
        {"Remesa", {"IDRemesa", "CodPresentador"}},
        {"Institucion_TipoDonativo_Cuenta", {"IDITC", "CodInstitucion", "CodTipoDonativo", "CodCuenta"}},
        {"PersonaDonativo_TipoDonativo_Cuenta", {"IDPTC", "CodPersonaDonativo", "CodTipoDonativo", "CodCuenta"}},
    };
}

QString Version(db::Connection& con)
{
    // A missing version becomes empty text, which Abrir refuses for the old file.
    return InformacionStore(con).Version().value_or(QString()).trimmed();
}

// Compares dotted version numbers ("2.1.2" < "2.2.0"); a missing part is 0.
int CompararVersiones(const QString& a, const QString& b)
{
    // Parts are compared as numbers: "2.10" against "2.9" gives 10 > 9 and answers 1, unlike a
    // text comparison; "2.1" against "2.1.0" compares 0 with 0 at the third part and answers 0. A
    // part that is not a number reads as 0.
    const QStringList pa = a.split(QLatin1Char('.'));
    const QStringList pb = b.split(QLatin1Char('.'));
    for (qsizetype i = 0; i < qMax(pa.size(), pb.size()); ++i) {
        const int x = i < pa.size() ? pa[i].trimmed().toInt() : 0;
        const int y = i < pb.size() ? pb[i].trimmed().toInt() : 0;
        if (x != y)
            return x < y ? -1 : 1;
    }
    return 0;
}

QString ArchivoAbierto(db::Connection& conLocal)
{
    // The parish connection's file, resolved against the application folder when relative, so that
    // the old file can be compared with it by canonical path.
    QString fuente = conLocal.Property(QStringLiteral("Data Source"));
    if (QFileInfo(fuente).isRelative())
        fuente = os::JoinPath(os::AppPath(), fuente);
    // If no existing file is found the name is kept as given; its canonical path is then empty
    // when the file does not exist, and it matches no folder file.
    try {
        fuente = db::ExistingDatabaseFile(fuente);
    } catch (const vb::VbError&) {
        // Compared as named.
    }
    return QFileInfo(fuente).canonicalFilePath();
}

// An empty answer means the file is sound; Abrir refuses any other text, naming the damage.
QString Integridad(db::Connection& con)
{
    // The layer runs Jet SQL only; the engine's own check needs its handle.
    return db::IntegrityProblem(con.handle());
}

// The previous version's database, open read-only and checked: sound, not
// the database the program has open, of this program's layout at a version
// not newer than the parish database's, with every table the transfer reads.
// A Jet file is read through a copy in the layer's format, made in a
// temporary folder of its own (the source's folder may be read-only), so
// both runs read it exactly as they read one of our own files.
struct BaseAnterior {
    std::unique_ptr<QTemporaryDir> copia; // declared first: goes after the connection
    db::Connection con;
    QString ruta; // the file of the folder, as the user knows it
    QString version;
    bool municipios = false; // it has the towns and provinces to match

    // Steps in order: classify the folder, refuse the open database, prepare a readable copy when
    // needed, open and check integrity, check the required tables, compare versions, then probe
    // the town columns. Each failure throws a Rechazo with the text shown to the user.
    void Abrir(db::Connection& conLocal, const QString& carpeta)
    {
        const BaseVersionAnterior base = ExaminarBaseVersionAnterior(carpeta);
        if (base.tipo != TipoBaseAnterior::Propia && base.tipo != TipoBaseAnterior::Jet)
            throw Rechazo{base.Explicacion()};
        ruta = base.ruta;
        // Compared by canonical path, so a relative name or a link to the same file is caught as
        // well.
        if (QFileInfo(ruta).canonicalFilePath() == ArchivoAbierto(conLocal))
            throw Rechazo{QStringLiteral("La base de datos '%1' es la que el programa tiene abierta: no se puede "
                                         "trasvasar sobre sí misma.")
                              .arg(ruta)};
        QString leida = ruta;
        // The parish connection's password is used for the old file too.
        QString clave = conLocal.Property(QStringLiteral("Jet OLEDB:Database Password"));
        if (base.tipo == TipoBaseAnterior::Propia && QFileInfo::exists(db::JournalOf(ruta))) {
            // A commit the previous version left cut short: it is undone on a
            // copy of the file with its journal (opening it does so), never
            // on the file itself.
            copia = std::make_unique<QTemporaryDir>();
            leida = copia->filePath(QStringLiteral("Duzediv.mdb"));
            if (!QFile::copy(ruta, leida) || !QFile::copy(db::JournalOf(ruta), db::JournalOf(leida)))
                throw Rechazo{QStringLiteral("No se ha podido leer la base de datos '%1': no se ha podido copiar "
                                             "a la carpeta temporal.")
                                  .arg(ruta)};
        } else if (base.tipo == TipoBaseAnterior::Jet) {
            copia = std::make_unique<QTemporaryDir>();
            leida = copia->filePath(QStringLiteral("Duzediv.mdb"));
            clave.clear();
            try {
                jet::ConversionOptions opciones;
                opciones.password = clave;
                jet::ConvertToDatabase(ruta, leida, opciones);
            } catch (const vb::VbError& error) {
                throw Rechazo{QStringLiteral("No se ha podido leer la base de datos '%1': %2").arg(ruta, error.description())};
            }
        }
        // `leida` is the original file or its temporary copy; `ruta` keeps the name the user knows
        // for messages and the logs.
        con.setProperty(QStringLiteral("Data Source"), leida);
        con.setProperty(QStringLiteral("Jet OLEDB:Database Password"), clave);
        QString dano;
        // An open error and an integrity problem both refuse the file, naming it, so the user sees
        // one kind of answer.
        try {
            con.Open({}, true);
            dano = Integridad(con);
        } catch (const vb::VbError& error) {
            throw Rechazo{QStringLiteral("No se ha podido abrir la base de datos '%1': %2").arg(ruta,
                                                                                              error.description())};
        }
        if (!dano.isEmpty())
            throw Rechazo{QStringLiteral("La base de datos '%1' está dañada: %2").arg(ruta, dano)};

        QStringList faltan;
        // Gathers every missing table or column before refusing, so the user sees them all at
        // once, for example "Recibo (CodRemesa)".
        for (const auto& [tabla, requeridas] : TablasRequeridas()) {
            QStringList columnas;
            try {
                columnas = TrasvaseStore::Columnas(con, tabla);
            } catch (const vb::VbError&) {
                faltan << tabla;
                continue;
            }
            QStringList sin;
            for (const QString& columna : requeridas) {
                if (!columnas.contains(columna, Qt::CaseInsensitive))
                    sin << columna;
            }
            if (!sin.isEmpty())
                faltan << QStringLiteral("%1 (%2)").arg(tabla, sin.join(QStringLiteral(", ")));
        }
        if (!faltan.isEmpty())
            throw Rechazo{QStringLiteral("A la base de datos '%1' le faltan tablas o columnas de Norvia Parvanta "
                                         "2000: %2.")
                              .arg(ruta, faltan.join(QStringLiteral(", ")))};
        // Read only after the table check, which has confirmed that `Informacion` has its
        // `Version` column.
        version = Version(con);
        const QString actual = Version(conLocal);
        if (version.isEmpty())
            throw Rechazo{QStringLiteral("La base de datos '%1' no indica su versión.").arg(ruta)};
        // A file newer than the parish database is refused; an equal or older one passes, for
        // example "2.1.2" against a parish "2.2.0".
        if (CompararVersiones(version, actual) > 0)
            throw Rechazo{QStringLiteral("La base de datos '%1' es de la versión %2, posterior a la de la base de "
                                         "datos actual (%3).")
                              .arg(ruta, version, actual)};
        // Town matching needs `Municipio.CodProvincia` and `Provincia.Nombre`; when either is
        // missing or cannot be read it is just turned off, and Municipio() then answers 0 for
        // every town.
        try {
            const auto tiene = [&](const char* tabla, const char* columna) {
                return TrasvaseStore::Columnas(con, QString::fromLatin1(tabla))
                    .contains(QString::fromLatin1(columna), Qt::CaseInsensitive);
            };
            municipios = tiene("Municipio", "CodProvincia") && tiene("Provincia", "Nombre");
        } catch (const vb::VbError&) {
            municipios = false;
        }
    }
};

// Refuses a file whose institutions the parish database already has: the
// transfer makes every row anew, so a second one would double the
// institution with its donors and donations.
void RechazarSiYaEsta(db::Connection& conLocal, BaseAnterior& base, const QStringList& nombres)
{
    const TrasvaseStore store(base.con, conLocal);
    for (const QString& nombre : nombres) {
        // A non-empty date marks an institution an earlier transfer recorded, so the message names
        // when and from which file it came.
        const auto previa = store.InstitucionYaEnLaParroquia(nombre);
        if (!previa)
            continue;
        if (!previa->fecha.isEmpty())
            throw Rechazo{QStringLiteral("Sus datos ya se trasvasaron el %1 desde '%2': la institución «%3» está en "
                                         "la base de datos actual como «%4». Un segundo trasvase duplicaría sus "
                                         "donantes y sus donativos.")
                              .arg(previa->fecha, previa->archivo, nombre, previa->nombre)};
        // Any other match is an institution already named so with no transfer recorded; renaming
        // it first lets the transfer go ahead.
        throw Rechazo{QStringLiteral("La base de datos actual ya tiene una institución «%1». El trasvase la "
                                     "duplicaría, con sus donantes y sus donativos; si es otra institución, "
                                     "cámbiele antes el nombre.")
                          .arg(previa->nombre)};
    }
}

// The names read straight from the old file, used by the check; the transfer uses the names stored
// in the wizard's collection instead. Progress is not reported here.
QStringList NombresInstituciones(db::Connection& conLocal, BaseAnterior& base)
{
    QStringList nombres;
    TrasvaseStore(base.con, conLocal)
        .Recorrer(QStringLiteral("Institucion"), QStringLiteral("IDInstitucion"),
                  [&](const FilaAnterior& fila) { nombres << fila.Texto("Nombre"); }, [](qint64, qint64) {});
    return nombres;
}

// The institutions the check stored and the wizard completed; null entries are skipped.
QStringList NombresInstituciones(const ColeccionesTrasvase& colecciones)
{
    QStringList nombres;
    if (colecciones.instituciones) {
        for (const auto& institucion : *colecciones.instituciones) {
            if (institucion)
                nombres << institucion->Nombre;
        }
    }
    return nombres;
}

// Exactly `largo` characters, all digits: "0049" passes for 4, while "49" and "00A9" fail.
bool Digitos(const QString& texto, int largo)
{
    static const QRegularExpression digitos(QStringLiteral("^\\d+$"));
    return texto.size() == largo && digitos.match(texto).hasMatch();
}

// The progress of step `paso` as a store reads a table.
TrasvaseStore::Avance AvanceDe(ProgresoImportacion& progreso, int paso)
{
    // Holds the progress by reference, so it is valid only while that progress lives, as it does
    // during each store call made inside Comprobar or Trasvasar.
    return [&progreso, paso](qint64 leidas, qint64 total) { progreso.Avanzar(paso, leidas, total); };
}

// ---------------------------------------------------------------------------
// The check

class Comprobacion {
public:
    // The old `Institucion` columns are read once, so the optional ones can be tested per row
    // without asking the file again.
    Comprobacion(db::Connection& conLocal, BaseAnterior& base, ProgresoImportacion& progreso)
        : b(base), p(progreso), m_store(base.con, conLocal),
          m_columnasInstitucion(TrasvaseStore::Columnas(base.con, QStringLiteral("Institucion")))
    {
    }

    // The order matters: each step filters on the ids the previous ones accepted (branches of
    // accepted banks, accounts of accepted branches, donations of accepted donors), so reordering
    // would reject sound rows.
    void Ejecutar(const ColeccionInstituciones& anteriores)
    {
        Instituciones(anteriores);
        BancosYSucursales();
        CuentasBancarias();
        PresentadoresYSusInstituciones();
        DonantesYSusCuentas();
        DonativosYRecibos();
    }

    // Replaces the contents of each collection the caller provided; a null slot is skipped, so the
    // transfer later finds no selection for it and copies nothing of that table.
    void Guardar(const ColeccionesTrasvase& c) const
    {
        // Each of the nine slots gets exactly one selection, named after its table and holding the
        // ids accepted for it.
        for (int i = 0; i < 9; ++i) {
            if (c.tablas[i])
                *c.tablas[i] = {NuevaSeleccion({QString::fromLatin1(kTablasColeccion[i]), sel[i], {}})};
        }
        if (c.instituciones)
            *c.instituciones = instituciones;
        // The extra collection keeps first a selection with no table and the file's path, which
        // Trasvasar compares to refuse another file, then the three id sets that have no slot of
        // their own.
        if (c.once)
            *c.once = {NuevaSeleccion({QString(), {}, b.ruta}), NuevaSeleccion({QStringLiteral("Tipo_Donativo"), tipos, {}}),
                       NuevaSeleccion({QStringLiteral("PersonaDonativo_TipoDonativo_Cuenta"), enlacesDonantes, {}}),
                       NuevaSeleccion({QStringLiteral("Presentador_Institucion"), presentadorInstitucion, {}})};
    }

    // One line per rejected row, read by Comprobar into the log.
    QStringList incidencias;

private:
    void Incidencia(const char* tabla, qint64 id, const QString& texto)
    {
        // For example "Banco 7: el código '49' no tiene cuatro cifras".
        incidencias << QStringLiteral("%1 %2: %3").arg(QString::fromLatin1(tabla)).arg(id).arg(texto);
    }

    void Recorrer(int paso, const char* tabla, const char* clave, const TrasvaseStore::PorFila& porFila)
    {
        m_store.Recorrer(QString::fromLatin1(tabla), QString::fromLatin1(clave), porFila, AvanceDe(p, paso));
    }

    // Step 0: the institutions, for the wizard to complete (values typed in
    // an earlier run of the wizard are kept), and their bank links.
    void Instituciones(const ColeccionInstituciones& anteriores)
    {
        // Institutions from an earlier run of the wizard, by id, so values the user typed then are
        // not replaced by the old file's.
        QHash<qint32, std::shared_ptr<PVAPI::cInstitucion>> previas;
        for (const auto& institucion : anteriores) {
            if (institucion)
                previas.insert(institucion->IDInstitucion, institucion);
        }
        Recorrer(0, "Institucion", "IDInstitucion", [&](const FilaAnterior& fila) {
            auto institucion = std::make_shared<PVAPI::cInstitucion>();
            institucion->IDInstitucion = qint32(fila.Id("IDInstitucion"));
            institucion->Nombre = fila.Texto("Nombre");
            const QStringList columnas = {"Parroco", "EncargadoArchivo", "Diocesis", "Vicaria"};
            QString* valores[4] = {&institucion->Parroco, &institucion->EncargadoArchivo, &institucion->Diocesis,
                                   &institucion->Vicaria};
            // For each of the four texts, a non-empty earlier value wins; otherwise the old column
            // is used when this layout has it; otherwise the field stays as made. The tax regime
            // comes only from the earlier run.
            const auto previa = previas.value(institucion->IDInstitucion);
            const QString* escritos[4] = {};
            if (previa) {
                escritos[0] = &previa->Parroco;
                escritos[1] = &previa->EncargadoArchivo;
                escritos[2] = &previa->Diocesis;
                escritos[3] = &previa->Vicaria;
                institucion->RegimenFiscal = previa->RegimenFiscal;
            }
            for (int i = 0; i < 4; ++i) {
                if (escritos[i] && !escritos[i]->isEmpty())
                    *valores[i] = *escritos[i];
                else if (m_columnasInstitucion.contains(columnas[i], Qt::CaseInsensitive))
                    *valores[i] = fila.Valor(columnas[i]).toString().trimmed();
            }
            // Every institution is accepted; `m_instituciones` is the id set the later steps check
            // references against.
            m_instituciones.insert(institucion->IDInstitucion);
            instituciones.append(institucion);
        });
        Recorrer(0, "Tipo_Donativo", "IDTipo_Donativo", [&](const FilaAnterior& fila) {
            tipos.insert(fila.Id("IDTipo_Donativo"));
        });
        // A link needs an existing institution and type; its account is known only after step 3,
        // so the link is kept in `m_enlacesInstitucion` until then.
        Recorrer(0, "Institucion_TipoDonativo_Cuenta", "IDITC", [&](const FilaAnterior& fila) {
            const qint64 id = fila.Id("IDITC");
            if (!m_instituciones.contains(fila.Id("CodInstitucion")))
                Incidencia("Institucion_TipoDonativo_Cuenta", id,
                           QStringLiteral("la institución %1 no existe").arg(fila.Id("CodInstitucion")));
            else if (!tipos.contains(fila.Id("CodTipoDonativo")))
                Incidencia("Institucion_TipoDonativo_Cuenta", id,
                           QStringLiteral("el tipo de donativo %1 no existe").arg(fila.Id("CodTipoDonativo")));
            else
                m_enlacesInstitucion.insert(id, fila.Id("CodCuenta"));
        });
    }

    // Steps 1 and 2: banks with a code of four digits, branches of those
    // banks with a code of four digits.
    void BancosYSucursales()
    {
        Recorrer(1, "Banco", "IDBanco", [&](const FilaAnterior& fila) {
            // For example code "0049" is selected, while "49" becomes an incidence and takes its
            // branches with it.
            if (Digitos(fila.Texto("Codigo"), 4))
                sel[Bancos].insert(fila.Id("IDBanco"));
            else
                Incidencia("Banco", fila.Id("IDBanco"),
                           QStringLiteral("el código '%1' no tiene cuatro cifras").arg(fila.Texto("Codigo")));
        });
        Recorrer(2, "Sucursal", "IDSucursal",
                 [&](const FilaAnterior& fila) {
                     const qint64 id = fila.Id("IDSucursal");
                     // A branch must hang from an accepted bank; the bank is tested first, so a
                     // branch of a refused bank is reported for its bank even if its own code is
                     // bad.
                     if (!sel[Bancos].contains(fila.Id("CodBanco")))
                         Incidencia("Sucursal", id,
                                    QStringLiteral("el banco %1 no existe o no se trasvasa").arg(fila.Id("CodBanco")));
                     else if (!Digitos(fila.Texto("Codigo"), 4))
                         Incidencia("Sucursal", id,
                                    QStringLiteral("el código '%1' no tiene cuatro cifras").arg(fila.Texto("Codigo")));
                     else
                         sel[Sucursales].insert(id);
                 });
    }

    // Step 3: accounts on a branch transferred, with their digits whole;
    // the institutions' links to accounts left out lose their link.
    void CuentasBancarias()
    {
        Recorrer(3, "Cuenta", "IDCuenta",
                 [&](const FilaAnterior& fila) {
                     const qint64 id = fila.Id("IDCuenta");
                     if (!sel[Sucursales].contains(fila.Id("CodSucursal")))
                         Incidencia("Cuenta", id,
                                    QStringLiteral("la sucursal %1 no existe o no se trasvasa")
                                        .arg(fila.Id("CodSucursal")));
                     else if (!Digitos(fila.Texto("NumCuenta"), 10) || !Digitos(fila.Texto("DC"), 2))
                         Incidencia("Cuenta", id,
                                    QStringLiteral("el número de cuenta '%1-%2' no es válido")
                                        .arg(fila.Texto("DC"), fila.Texto("NumCuenta")));
                     else
                         sel[Cuentas].insert(id);
                 });
        // With the accounts now known, a kept institution link is accepted only when its account
        // was accepted.
        for (auto it = m_enlacesInstitucion.cbegin(); it != m_enlacesInstitucion.cend(); ++it) {
            if (sel[Cuentas].contains(it.value()))
                sel[EnlacesInstitucion].insert(it.key());
            else
                Incidencia("Institucion_TipoDonativo_Cuenta", it.key(),
                           QStringLiteral("la cuenta %1 no existe o no se trasvasa").arg(it.value()));
        }
    }

    // Step 4: presenters on no branch or a branch transferred, and their
    // institutions.
    void PresentadoresYSusInstituciones()
    {
        Recorrer(4, "Presentador", "IDPresentador",
                 [&](const FilaAnterior& fila) {
                     const qint64 sucursal = fila.Id("CodSucursal");
                     // A branch of 0 means the presenter has none, which is allowed.
                     if (sucursal == 0 || sel[Sucursales].contains(sucursal))
                         sel[Presentadores].insert(fila.Id("IDPresentador"));
                     else
                         Incidencia("Presentador", fila.Id("IDPresentador"),
                                    QStringLiteral("la sucursal %1 no existe o no se trasvasa").arg(sucursal));
                 });
        // A presenter's institution needs both its presenter and its institution accepted; it goes
        // to its own set, stored in the extra collection.
        Recorrer(4, "Presentador_Institucion", "IDPresentadorInstitucion",
                 [&](const FilaAnterior& fila) {
                     if (sel[Presentadores].contains(fila.Id("CodPresentador")) &&
                         m_instituciones.contains(fila.Id("CodInstitucion")))
                         presentadorInstitucion.insert(fila.Id("IDPresentadorInstitucion"));
                     else
                         Incidencia("Presentador_Institucion", fila.Id("IDPresentadorInstitucion"),
                                    QStringLiteral("el presentador %1 o la institución %2 no se trasvasan")
                                        .arg(fila.Id("CodPresentador"))
                                        .arg(fila.Id("CodInstitucion")));
                 });
    }

    // Step 5: the persons of the donor type and their bank links.
    void DonantesYSusCuentas()
    {
        // The store decides which persons are donors; each one it hands over is accepted with no
        // further test.
        m_store.RecorrerDonantes([&](const FilaAnterior& f) { sel[Donantes].insert(f.Id("IDPadron")); },
                                 AvanceDe(p, 5));
        // A donor's link needs an accepted donor, an existing type and an accepted account, tested
        // in that order.
        Recorrer(5, "PersonaDonativo_TipoDonativo_Cuenta", "IDPTC", [&](const FilaAnterior& fila) {
            const qint64 id = fila.Id("IDPTC");
            if (!sel[Donantes].contains(fila.Id("CodPersonaDonativo")))
                Incidencia("PersonaDonativo_TipoDonativo_Cuenta", id,
                           QStringLiteral("el donante %1 no existe").arg(fila.Id("CodPersonaDonativo")));
            else if (!tipos.contains(fila.Id("CodTipoDonativo")))
                Incidencia("PersonaDonativo_TipoDonativo_Cuenta", id,
                           QStringLiteral("el tipo de donativo %1 no existe").arg(fila.Id("CodTipoDonativo")));
            else if (!sel[Cuentas].contains(fila.Id("CodCuenta")))
                Incidencia("PersonaDonativo_TipoDonativo_Cuenta", id,
                           QStringLiteral("la cuenta %1 no existe o no se trasvasa").arg(fila.Id("CodCuenta")));
            else
                enlacesDonantes.insert(id);
        });
    }

    // Steps 6 to 8: donations of a donor, institution and type that exist;
    // their receipts; remittances of a presenter transferred, and the
    // receipts of a remittance left out with it.
    void DonativosYRecibos()
    {
        Recorrer(6,
                 "Donativo", "IDDonativo",
                 [&](const FilaAnterior& fila) {
                     const qint64 id = fila.Id("IDDonativo");
                     if (!sel[Donantes].contains(fila.Id("CodPersonaDonativo")))
                         Incidencia("Donativo", id,
                                    QStringLiteral("el donante %1 no existe").arg(fila.Id("CodPersonaDonativo")));
                     else if (!m_instituciones.contains(fila.Id("CodInstitucion")))
                         Incidencia("Donativo", id,
                                    QStringLiteral("la institución %1 no existe").arg(fila.Id("CodInstitucion")));
                     else if (!tipos.contains(fila.Id("CodTipoDonativo")))
                         Incidencia("Donativo", id,
                                    QStringLiteral("el tipo de donativo %1 no existe").arg(fila.Id("CodTipoDonativo")));
                     else
                         sel[Donativos].insert(id);
                 });
        // Receipts are first collected with their remittance, because remittances are read only
        // afterwards; the choice is made below.
        QHash<qint64, qint64> recibos; // receipt -> remittance (0 none)
        Recorrer(7, "Recibo", "IDRecibo",
                 [&](const FilaAnterior& fila) {
                     if (sel[Donativos].contains(fila.Id("CodDonativo")))
                         recibos.insert(fila.Id("IDRecibo"), fila.Id("CodRemesa"));
                     else
                         Incidencia("Recibo", fila.Id("IDRecibo"),
                                    QStringLiteral("el donativo %1 no existe o no se trasvasa")
                                        .arg(fila.Id("CodDonativo")));
                 });
        Recorrer(8, "Remesa", "IDRemesa", [&](const FilaAnterior& fila) {
            if (sel[Presentadores].contains(fila.Id("CodPresentador")))
                sel[Remesas].insert(fila.Id("IDRemesa"));
            else
                Incidencia("Remesa", fila.Id("IDRemesa"),
                           QStringLiteral("el presentador %1 no existe o no se trasvasa").arg(fila.Id("CodPresentador")));
        });
        // Sorted so the incidences come out in id order rather than hash order, which keeps the
        // log the same between runs.
        QList<qint64> ids = recibos.keys();
        std::sort(ids.begin(), ids.end());
        for (const qint64 id : ids) {
            const qint64 remesa = recibos.value(id);
            // A remittance of 0 means none; any other must have been accepted.
            if (remesa == 0 || sel[Remesas].contains(remesa))
                sel[Recibos].insert(id);
            else
                Incidencia("Recibo", id, QStringLiteral("la remesa %1 no existe o no se trasvasa").arg(remesa));
        }
    }

public:
    // The accepted ids of each collection, indexed by Coleccion; Guardar stores them in the
    // caller's slots.
    QSet<qint64> sel[9];
    QSet<qint64> tipos;
    QSet<qint64> enlacesDonantes;
    QSet<qint64> presentadorInstitucion;
    // Filled by step 0 and handed to the wizard, which completes them before the transfer.
    ColeccionInstituciones instituciones;

private:
    BaseAnterior& b;
    ProgresoImportacion& p;
    TrasvaseStore m_store;
    QSet<qint64> m_instituciones;
    QHash<qint64, qint64> m_enlacesInstitucion; // link -> account
    QStringList m_columnasInstitucion;
};

// The check: answers empty text when nothing was rejected, the log's path when something was,
// "ERRORBD" for a refused file, and "ERROR" for any other failure or a log that could not be
// saved.
QString Comprobar(db::Connection& conLocal, const QString& carpeta, const QList<QLabel*>& etiquetas,
                  QProgressBar* barra, const ColeccionesTrasvase& colecciones)
{
    ProgresoImportacion progreso(barra, etiquetas);
    BaseAnterior base;
    QStringList incidencias;
    try {
        // The hourglass ends when the try block is left, before any message is shown.
        ui::HourglassGuard reloj;
        base.Abrir(conLocal, carpeta);
        // Tested before the walk, so a file already transferred is refused without the cost of the
        // check.
        RechazarSiYaEsta(conLocal, base, NombresInstituciones(conLocal, base));
        Comprobacion comprobacion(conLocal, base, progreso);
        // Without an institution collection no earlier values are kept.
        comprobacion.Ejecutar(colecciones.instituciones ? *colecciones.instituciones : ColeccionInstituciones{});
        comprobacion.Guardar(colecciones);
        incidencias = comprobacion.incidencias;
    } catch (const Rechazo& rechazo) {
        // The progress is ended before each message, so the bar does not stay half-way behind it.
        progreso.Terminar();
        Mensaje(QString::fromUtf8(kNoSePuede) + QStringLiteral("\r\n\r\n") + rechazo.texto,
                ui::vbOKOnly + ui::vbExclamation);
        return QStringLiteral("ERRORBD");
    } catch (const std::exception& error) {
        progreso.Terminar();
        Mensaje(QStringLiteral("¡No se ha podido comprobar la base de datos de Norvia Parvanta 2000 v1!\r\n\r\n"
                               "Descripción: ") +
                    Descripcion(error),
                ui::vbOKOnly + ui::vbExclamation);
        return QStringLiteral("ERROR");
    }
    progreso.Terminar();
    if (incidencias.isEmpty())
        return {};

    // The summary goes last, marked with "*", so the wizard shows it however
    // long the list is.
    QStringList lineas{QStringLiteral("Comprobación de la base de datos de Norvia Parvanta 2000 v1"),
                       QStringLiteral("Fecha: ") +
                           QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")),
                       QStringLiteral("Base de datos: %1 (versión %2)").arg(base.ruta, base.version), QString()};
    // The count is of incidence lines: three rejected rows give "* Incidencias: 3.".
    lineas << incidencias << QString()
           << QStringLiteral("* Incidencias: %1. Los datos que las tienen no se trasvasarán.").arg(incidencias.size());
    const RegistroTrasvase registro = GuardarRegistroTrasvase(QStringLiteral("NPV2000v1_Incidencias"), lineas);
    // The selections are already stored in the collections at this point, yet the check still
    // answers "ERROR" when its log cannot be saved.
    if (!registro.Guardado()) {
        Mensaje(QStringLiteral("¡No se ha podido comprobar la base de datos de Norvia Parvanta 2000 v1!\r\n\r\n"
                               "Descripción: ") +
                    registro.error,
                ui::vbOKOnly + ui::vbExclamation);
        return QStringLiteral("ERROR");
    }
    return registro.ruta;
}

// ---------------------------------------------------------------------------
// The transfer

// A row that breaks a rule of the parish database (a text too long for its
// column, a value of the wrong kind) is left out as an incidence; any other
// failure fails its part.
bool FalloDeFila(const vb::VbError& error)
{
    // Only these codes mark a row fault; anything else, such as a lost connection, leaves Fila and
    // fails the whole part.
    const long n = error.number();
    return n == db::err::FieldTooSmall || n == db::err::DuplicateKey || n == db::err::ConversionError ||
           n == db::err::InvalidUseOfNull || n == db::err::TypeMismatchInCriteria;
}

// Old ids and the new ids their rows got.
struct Claves {
    // One map per referenced table, from old id to new id; an id absent, or mapped to 0, did not
    // come over. Fila saves and restores the whole struct around each row.
    Mapa bancos, sucursales, presentadores, donantes, instituciones, donativos, remesas, tipos, municipios,
        provincias;
};

// The copy: parts run in order, each filling maps in `k` that later parts rely on, from banks and
// branches through presenters, donors and institutions to receipts and remittances; the ids to
// copy are the selections the check stored.
class Trasvase {
public:
    Trasvase(db::Connection& conLocal, BaseAnterior& base, ProgresoImportacion& progreso,
             const ColeccionesTrasvase& colecciones)
        : local(conLocal), b(base), p(progreso), c(colecciones)
    {
    }

    // The parts run inside the caller's one transaction: a part that fails
    // ends the transfer, and the caller undoes it whole. The stores
    // announce each table they write; the parish lists hear of them when the
    // transfer commits.
    void Parte(int paso, const QString& nombre, const std::function<QString()>& cuerpo)
    {
        // After the first failing part every later one is skipped, since it would remap through
        // incomplete maps.
        if (Fallo())
            return;
        try {
            // A part answers its one-line count for the summary; any exception becomes a failure
            // line naming the part.
            resumen << nombre + QStringLiteral(": ") + cuerpo();
        } catch (const std::exception& error) {
            fallos << nombre + QStringLiteral(": ") + Descripcion(error);
        }
        // The step is shown finished even when the part failed.
        p.Avanzar(paso, 1, 1);
    }

    void Ejecutar()
    {
        Parte(1, QStringLiteral("Bancos y sucursales bancarias"), [&] { return BancosYSucursales(); });
        Parte(2, QStringLiteral("Presentadores"), [&] { return PresentadoresNuevos(); });
        Parte(3, QStringLiteral("Donantes y datos bancarios"), [&] { return DonantesNuevos(); });
        Parte(4, QStringLiteral("Instituciones, datos bancarios y donativos"), [&] { return InstitucionesNuevas(); });
        Parte(5, QStringLiteral("Recibos y remesas"), [&] { return RecibosYRemesas(); });
    }

    bool Fallo() const { return !fallos.isEmpty(); }

    // Records each institution that came over, with the file, so that the
    // same file is recognised if it is transferred again.
    void AnotarInstituciones(const QString& archivo)
    {
        if (!c.instituciones)
            return;
        for (const auto& institucion : *c.instituciones) {
            // Only institutions that got a new id are recorded; one the wizard listed whose row
            // was refused is not. RechazarSiYaEsta finds these records in a later run.
            const qint64 nueva = institucion ? k.instituciones.value(institucion->IDInstitucion, 0) : 0;
            if (nueva != 0)
                m_store.AnotarTrasvase(institucion->Nombre, nueva, archivo);
        }
    }

    QStringList resumen;
    QStringList fallos;
    QStringList incidencias;
    // The receipt and certificate numbers that changed, as they were and as
    // they are now.
    QStringList renumerados;
    // The old donors a person of the parish database already was.
    QStringList donantesQueEstaban;

private:
    const QSet<qint64>& Ids(int coleccion) const
    {
        // A missing selection answers this shared empty set, so a slot the wizard did not provide
        // copies nothing.
        static const QSet<qint64> ninguno;
        const SeleccionTrasvase* s =
            Seleccion(c.tablas[coleccion], QString::fromLatin1(kTablasColeccion[coleccion]));
        return s ? s->ids : ninguno;
    }
    const QSet<qint64>& IdsOnce(const char* tabla) const
    {
        static const QSet<qint64> ninguno;
        const SeleccionTrasvase* s = Seleccion(c.once, QString::fromLatin1(tabla));
        return s ? s->ids : ninguno;
    }

    void Incidencia(const char* tabla, qint64 id, const QString& texto)
    {
        incidencias << QStringLiteral("%1 %2: %3").arg(QString::fromLatin1(tabla)).arg(id).arg(texto);
    }

    void Recorrer(int paso, const QString& tabla, const QString& clave, const TrasvaseStore::PorFila& porFila)
    {
        m_store.Recorrer(tabla, clave, porFila, AvanceDe(p, paso));
    }

    // The links of a donor or an institution (`duenos`: old id -> new id) to
    // a donation type and a bank account, each remapped; answers how many
    // were copied. A link whose owner or account did not come over is an
    // incidence.
    int EnlacesCuenta(int paso, const char* tabla, const char* columnaId, const char* columnaDueno, const Mapa& duenos,
                      const QSet<qint64>& seleccion, const QString& sinDueno, const QSet<qint64>& yaEstaban = {})
    {
        int copiados = 0;
        const QString nombre = QString::fromLatin1(tabla);
        const QString clave = QString::fromLatin1(columnaId);
        Recorrer(paso, nombre, clave, [&](const FilaAnterior& fila) {
            const qint64 id = fila.Id(columnaId);
            // Rows the check rejected are skipped without a word; they are already in its log.
            if (!seleccion.contains(id))
                return;
            // An owner whose row did not come over maps to 0.
            const qint64 dueno = duenos.value(fila.Id(columnaDueno), 0);
            if (dueno == 0) {
                Incidencia(tabla, id, sinDueno);
                return;
            }
            // A donor the parish database already had keeps its own account
            // for a kind of donation it has one for; so does one an earlier
            // row of this file brought.
            if (yaEstaban.contains(fila.Id(columnaDueno))
                && BancoStore(local).TieneCuentaDonante(dueno, Tipo(fila.Id("CodTipoDonativo")))) {
                // Only donors reach this test, since institutions pass no `yaEstaban`; the text
                // tells apart a donor matched to an earlier row of this file from one the parish
                // database had.
                Incidencia(tabla, id,
                           m_donantesRepetidos.contains(fila.Id(columnaDueno))
                               ? QStringLiteral("el donante ya tiene cuenta para ese tipo de donativo, traída con otra "
                                                "fila del mismo N.I.F.: se conserva esa")
                               : QStringLiteral("el donante ya tenía cuenta para ese tipo de donativo en la base "
                                                "de datos actual: se conserva la suya"));
                return;
            }
            // The account is copied inside the row's savepoint, so a refused link drops its copy
            // of the account too.
            Fila(tabla, id, [&] {
                const qint64 cuenta = CuentaNueva(fila.Id("CodCuenta"));
                // Raised as a row fault, so the link becomes an incidence instead of failing the
                // part.
                if (cuenta == 0)
                    throw vb::VbError(db::err::InvalidUseOfNull, QStringLiteral("su cuenta no se ha trasvasado"));
                // Owner, type and account are replaced by their new ids; a donation type Tipo
                // makes here is undone with the row if the row is refused.
                m_store.Copiar(nombre, clave, fila,
                               {{QString::fromLatin1(columnaDueno), dueno},
                                {QStringLiteral("CodTipoDonativo"), Tipo(fila.Id("CodTipoDonativo"))},
                                {QStringLiteral("CodCuenta"), cuenta}});
                ++copiados;
            });
        });
        return copiados;
    }

    // Runs one row's writes in a savepoint: a row the parish database
    // refuses is an incidence, and nothing of it stays, not even the town or
    // donation type it made (whose new id is forgotten with it).
    bool Fila(const char* tabla, qint64 id, const std::function<void()>& escribir)
    {
        // The maps are copied first: when the savepoint is rolled back, the ids made inside it no
        // longer exist, so the maps go back to this copy. Other errors are rethrown, failing the
        // part and the whole transaction.
        const Claves antes = k;
        db::Transaction fila(local);
        try {
            escribir();
        } catch (const vb::VbError& error) {
            if (!FalloDeFila(error))
                throw;
            fila.Rollback();
            k = antes;
            Incidencia(tabla, id, QStringLiteral("no se ha trasvasado: ") + error.description());
            return false;
        }
        fila.Commit();
        return true;
    }

    // The town of the parish database with the old town's name in a province
    // of the same name, made when there is none; 0 for none.
    qint64 Municipio(qint64 viejo)
    {
        // Ids of 0 or below mean no town, and so does a file without town matching.
        if (viejo <= 0 || !b.municipios)
            return 0;
        // Answers are cached, 0 included, so an unmatched town is looked up once.
        if (const auto it = k.municipios.constFind(viejo); it != k.municipios.cend())
            return it.value();
        const auto anterior = m_store.MunicipioAnterior(viejo);
        // An old town that cannot be read gives 0.
        const qint64 nuevo = anterior ? MunicipioStore(local).MunicipioImportado(anterior->first, anterior->second) : 0;
        k.municipios.insert(viejo, nuevo);
        return nuevo;
    }

    // A donation type of the parish database with the old one's description,
    // made when there is none.
    qint64 Tipo(qint64 viejo)
    {
        if (const auto it = k.tipos.constFind(viejo); it != k.tipos.cend())
            return it.value();
        // Cached per old id, so each old type is looked up or made once.
        const qint64 nuevo = ReciboStore(local).TipoDonativoImportado(m_store.TipoDonativoAnterior(viejo));
        k.tipos.insert(viejo, nuevo);
        return nuevo;
    }

    // A new copy of an old account on its branch's new id; 0 when the
    // account or its branch did not come over.
    qint64 CuentaNueva(qint64 vieja)
    {
        // An account the check rejected gives 0; otherwise each call copies a new row, so two
        // links to the same old account make two new accounts.
        if (!Ids(Cuentas).contains(vieja))
            return 0;
        qint64 nueva = 0;
        m_store.Leer(QStringLiteral("Cuenta"), QStringLiteral("IDCuenta"), vieja, [&](const FilaAnterior& fila) {
            // When the branch did not come over, `nueva` stays 0.
            const qint64 sucursal = k.sucursales.value(fila.Id("CodSucursal"), 0);
            if (sucursal != 0)
                nueva = m_store.Copiar(QStringLiteral("Cuenta"), QStringLiteral("IDCuenta"), fila,
                                       {{QStringLiteral("CodSucursal"), sucursal}});
        });
        return nueva;
    }

    QString BancosYSucursales()
    {
        int bancos = 0;
        int sucursales = 0;
        Recorrer(1, QStringLiteral("Banco"), QStringLiteral("IDBanco"), [&](const FilaAnterior& fila) {
            const qint64 id = fila.Id("IDBanco");
            if (!Ids(Bancos).contains(id))
                return;
            // A bank is one per code: the parish database's own is kept.
            qint64 nuevo = BancoStore(local).IdBanco(fila.Texto("Codigo")).value_or(0);
            // Only a bank not yet in the parish database is copied and counted; both kinds enter
            // `k.bancos`, so their branches can map to either.
            if (nuevo == 0 && Fila("Banco", id, [&] {
                    nuevo = m_store.Copiar(QStringLiteral("Banco"), QStringLiteral("IDBanco"), fila, {});
                }))
                ++bancos;
            if (nuevo != 0)
                k.bancos.insert(id, nuevo);
        });
        Recorrer(1, QStringLiteral("Sucursal"), QStringLiteral("IDSucursal"), [&](const FilaAnterior& fila) {
            const qint64 id = fila.Id("IDSucursal");
            if (!Ids(Sucursales).contains(id))
                return;
            const qint64 banco = k.bancos.value(fila.Id("CodBanco"), 0);
            if (banco == 0) {
                Incidencia("Sucursal", id, QStringLiteral("su banco no se ha trasvasado"));
                return;
            }
            // A branch is matched by its new bank and its code, so an existing one is reused the
            // same way.
            qint64 nueva = BancoStore(local).IdSucursal(banco, fila.Texto("Codigo")).value_or(0);
            if (nueva == 0 && Fila("Sucursal", id, [&] {
                    nueva = m_store.Copiar(QStringLiteral("Sucursal"), QStringLiteral("IDSucursal"), fila,
                                           {{QStringLiteral("CodBanco"), banco}});
                }))
                ++sucursales;
            if (nueva != 0)
                k.sucursales.insert(id, nueva);
        });
        // Those mapped but not copied already existed: 5 banks mapped with 2 copied give "2 bancos
        // ... nuevos" and "3 bancos ... ya estaban".
        return QStringLiteral("%1 bancos y %2 sucursales nuevos; %3 bancos y %4 sucursales ya estaban")
            .arg(bancos)
            .arg(sucursales)
            .arg(k.bancos.size() - bancos)
            .arg(k.sucursales.size() - sucursales);
    }

    QString PresentadoresNuevos()
    {
        Recorrer(2, QStringLiteral("Presentador"), QStringLiteral("IDPresentador"), [&](const FilaAnterior& fila) {
            const qint64 id = fila.Id("IDPresentador");
            if (!Ids(Presentadores).contains(id))
                return;
            const qint64 vieja = fila.Id("CodSucursal");
            // An old branch of 0 stays 0, a presenter without a branch.
            const qint64 sucursal = vieja == 0 ? 0 : k.sucursales.value(vieja, 0);
            if (vieja != 0 && sucursal == 0) {
                Incidencia("Presentador", id, QStringLiteral("su sucursal no se ha trasvasado"));
                return;
            }
            // The count below is the size of the map; a refused row leaves no entry, since Fila
            // restores the maps.
            Fila("Presentador", id, [&] {
                k.presentadores.insert(id, m_store.Copiar(QStringLiteral("Presentador"),
                                                          QStringLiteral("IDPresentador"), fila,
                                                          {{QStringLiteral("CodSucursal"), sucursal}}));
            });
        });
        return QStringLiteral("%1 presentadores").arg(k.presentadores.size());
    }

    // A column of an old row, "" when the old layout has no such column.
    QString TextoSiHay(const FilaAnterior& fila, const QStringList& columnas, const char* columna) const
    {
        return columnas.contains(QString::fromLatin1(columna), Qt::CaseInsensitive) ? fila.Texto(columna) : QString();
    }

    // A donor whose N.I.F. a person of the parish database has is that
    // person: it gets the donor role and the donations, not a second row.
    QString DonantesNuevos()
    {
        // The columns are read once; older layouts may lack some of the optional `Padron` columns.
        const QStringList columnas = TrasvaseStore::Columnas(b.con, QStringLiteral("Padron"));
        // Keyed by the person's N.I.F. key; it grows as rows are copied, so later rows find
        // persons made earlier.
        QHash<QString, PersonaConNif> porNif = PadronStore(local).PorNif();
        QSet<qint64> traidos; // the persons this transfer made
        Recorrer(3, QStringLiteral("Padron"), QStringLiteral("IDPadron"), [&](const FilaAnterior& fila) {
            const qint64 id = fila.Id("IDPadron");
            if (!Ids(Donantes).contains(id))
                return;
            const QString nif = TextoSiHay(fila, columnas, "DNI");
            const QString nombre = nombre_persona::Natural({TextoSiHay(fila, columnas, "Nombre"),
                                                            TextoSiHay(fila, columnas, "PrimerApellido"),
                                                            TextoSiHay(fila, columnas, "SegundoApellido")});
            if (const auto it = porNif.constFind(identidad_persona::Nif(nif)); it != porNif.cend()) {
                const QString suyo = nombre_persona::Natural({it->Nombre, it->PrimerApellido, it->SegundoApellido});
                // A person an earlier row of this same file brought was not
                // in the parish database before: one donor under two rows.
                if (traidos.contains(it->IDPadron)) {
                    k.donantes.insert(id, it->IDPadron);
                    m_donantesRepetidos.insert(id);
                    Incidencia("Padron", id,
                               QStringLiteral("%1 tiene el N.I.F. %2, como %3, trasvasado de este mismo archivo: es "
                                              "la misma persona y sus donativos se le han asociado")
                                   .arg(nombre, nif, suyo));
                    return;
                }
                // A person already here just gets the donor role; if that is refused the donor
                // stays unmapped, and its donations and links become incidences later.
                if (!Fila("Padron", id, [&] {
                        PadronStore(local).AnadirRol(it->IDPadron, PadronStore::kDonante);
                        k.donantes.insert(id, it->IDPadron);
                    }))
                    return;
                // Recorded so that EnlacesCuenta keeps this person's own account for each type it
                // has one for.
                m_donantesQueEstaban.insert(id);
                // A matching name is listed in the log's section of donors already here; another
                // name is an incidence asking the user to check both N.I.F.s.
                if (identidad_persona::MismoNombre(nombre, suyo))
                    donantesQueEstaban << QStringLiteral("%1, N.I.F. %2").arg(nombre, nif);
                else
                    Incidencia("Padron", id,
                               QStringLiteral("%1 tiene el N.I.F. %2, que en la base de datos actual es de %3: sus "
                                              "donativos se han asociado a esa persona; compruebe el N.I.F. de cada "
                                              "una")
                                   .arg(nombre, nif, suyo));
                return;
            }
            Fila("Padron", id, [&] {
                // The census institution is not among the rows transferred.
                TrasvaseStore::Cambios cambios{
                    {QStringLiteral("CodMunicipio"), Municipio(fila.Id("CodMunicipio"))},
                    {QStringLiteral("CodInstitucionEmpadronado"), 0}};
                // A person of no kind (a layout older than the kinds): a
                // valid C.I.F. makes a legal person, anybody else a natural one.
                const QString tipo = QStringLiteral("codTipoPersonaModelo182");
                // The kind is set only when the layout has no such column or the row's value is
                // null.
                if (!columnas.contains(tipo, Qt::CaseInsensitive) || fila.Valor(tipo).isNull())
                    cambios.append({QStringLiteral("codTipoPersonaModelo182"),
                                    identificacion_fiscal::EsCif(nif) ? nombre_persona::kPersonaJuridica
                                                                      : nombre_persona::kPersonaFisica});
                const qint64 nuevo =
                    m_store.Copiar(QStringLiteral("Padron"), QStringLiteral("IDPadron"), fila, cambios);
                PadronStore(local).AnadirRol(nuevo, PadronStore::kDonante);
                k.donantes.insert(id, nuevo);
                traidos.insert(nuevo);
                // A second old row with that N.I.F. is this same person.
                if (const QString clave = identidad_persona::Nif(nif); !clave.isEmpty())
                    porNif.insert(clave, {nuevo, TextoSiHay(fila, columnas, "Nombre"),
                                          TextoSiHay(fila, columnas, "PrimerApellido"),
                                          TextoSiHay(fila, columnas, "SegundoApellido"), nif});
            });
        });
        // Account links run after every donor is mapped; the last set joins the donors already
        // here with those repeated in this file.
        const int cuentas = EnlacesCuenta(3, "PersonaDonativo_TipoDonativo_Cuenta", "IDPTC", "CodPersonaDonativo",
                                          k.donantes, IdsOnce("PersonaDonativo_TipoDonativo_Cuenta"),
                                          QStringLiteral("su donante no se ha trasvasado"),
                                          m_donantesQueEstaban + m_donantesRepetidos);
        const qsizetype estaban = m_donantesQueEstaban.size();
        // Counts persons made: 10 selected donors with 2 matched to persons already here give "8
        // donantes" and "; 2 donantes estaban ya".
        return QStringLiteral("%1 donantes, %2 cuentas bancarias").arg(traidos.size()).arg(cuentas)
               + (estaban == 0 ? QString()
                               : QStringLiteral("; %1 %2 ya en la base de datos actual (mismo N.I.F.)")
                                     .arg(estaban)
                                     .arg(estaban == 1 ? QStringLiteral("donante estaba")
                                                       : QStringLiteral("donantes estaban")));
    }

    // The type and the name the documents head with, taken apart from the
    // full name as the 2.1.0 layout does when the old row has no parts of
    // its own. False when they do not fit their columns (nothing added).
    bool NombreEnPartes(const FilaAnterior& fila, const QStringList& columnas, TrasvaseStore::Cambios& cambios) const
    {
        // True when the row already has a name part, when it has no full name, or when the parts
        // were added; false only when the split fails and the existing parts do not already spell
        // the full name.
        const QString tipo = TextoSiHay(fila, columnas, "InstitucionTipo");
        const QString nombre = TextoSiHay(fila, columnas, "InstitucionNombre");
        if (!vb::Trim(nombre).isEmpty())
            return true;
        const db::Value completo = fila.Valor(QStringLiteral("Nombre"));
        if (completo.isNull() || vb::Trim(completo.toString()).isEmpty())
            return true;
        const std::optional<NombreInstitucion> partes =
            DividirNombreInstitucion(completo.toString(), tipo, nombre);
        if (!partes) // parts that already make the name, or that would not fit
            return vb::Trim(completo.toString()) == vb::Trim(tipo + QLatin1Char(' ') + nombre);
        cambios.append({QStringLiteral("InstitucionTipo"), partes->tipo});
        cambios.append({QStringLiteral("InstitucionNombre"), partes->nombre});
        return true;
    }

    QString InstitucionesNuevas()
    {
        const QStringList columnas = TrasvaseStore::Columnas(b.con, QStringLiteral("Institucion"));
        // The institutions the wizard completed, by id; an old institution not among them is
        // skipped.
        QHash<qint64, std::shared_ptr<PVAPI::cInstitucion>> completadas;
        if (c.instituciones) {
            for (const auto& institucion : *c.instituciones) {
                if (institucion)
                    completadas.insert(institucion->IDInstitucion, institucion);
            }
        }
        Recorrer(4, QStringLiteral("Institucion"), QStringLiteral("IDInstitucion"), [&](const FilaAnterior& fila) {
            const qint64 id = fila.Id("IDInstitucion");
            const auto datos = completadas.value(qint32(id));
            if (!datos)
                return;
            TrasvaseStore::Cambios cambios{{QStringLiteral("CodMunicipio"), Municipio(fila.Id("CodMunicipio"))},
                                           {QStringLiteral("Parroco"), datos->Parroco},
                                           {QStringLiteral("EncargadoArchivo"), datos->EncargadoArchivo},
                                           {QStringLiteral("Diocesis"), datos->Diocesis},
                                           {QStringLiteral("Vicaria"), datos->Vicaria}};
            // A name that cannot be split is still copied, with an incidence asking the user to
            // fill the parts by hand.
            if (!NombreEnPartes(fila, columnas, cambios))
                Incidencia("Institucion", id,
                           QStringLiteral("el nombre «%1» no cabe en «Tipo» (%2 caracteres) y «Nombre» (%3): "
                                          "escríbalos en la ficha de la institución, que los documentos ponen en "
                                          "su encabezado")
                               .arg(fila.Texto("Nombre"))
                               .arg(kAnchoInstitucionTipo)
                               .arg(kAnchoInstitucionNombre));
            Fila("Institucion", id, [&] {
                k.instituciones.insert(
                    id, m_store.Copiar(QStringLiteral("Institucion"), QStringLiteral("IDInstitucion"), fila, cambios));
            });
        });
        // Institution links use the slot's selection and no set of owners already here, since
        // every institution is made anew.
        const int cuentas =
            EnlacesCuenta(4, "Institucion_TipoDonativo_Cuenta", "IDITC", "CodInstitucion", k.instituciones,
                          Ids(EnlacesInstitucion), QStringLiteral("su institución no se ha trasvasado"));
        const QSet<qint64>& presentadores = IdsOnce("Presentador_Institucion");
        Recorrer(4, QStringLiteral("Presentador_Institucion"), QStringLiteral("IDPresentadorInstitucion"),
                 [&](const FilaAnterior& fila) {
                     const qint64 id = fila.Id("IDPresentadorInstitucion");
                     if (!presentadores.contains(id))
                         return;
                     const qint64 presentador = k.presentadores.value(fila.Id("CodPresentador"), 0);
                     const qint64 institucion = k.instituciones.value(fila.Id("CodInstitucion"), 0);
                     if (presentador == 0 || institucion == 0) {
                         Incidencia("Presentador_Institucion", id,
                                    QStringLiteral("su presentador o su institución no se han trasvasado"));
                         return;
                     }
                     Fila("Presentador_Institucion", id, [&] {
                         m_store.Copiar(QStringLiteral("Presentador_Institucion"),
                                        QStringLiteral("IDPresentadorInstitucion"), fila,
                                        {{QStringLiteral("CodPresentador"), presentador},
                                         {QStringLiteral("CodInstitucion"), institucion}});
                     });
                 });
        // Donations need both the donor and the institution maps, which is why they come after the
        // institutions and after the donors' part.
        Recorrer(4, QStringLiteral("Donativo"), QStringLiteral("IDDonativo"), [&](const FilaAnterior& fila) {
            const qint64 id = fila.Id("IDDonativo");
            if (!Ids(Donativos).contains(id))
                return;
            const qint64 donante = k.donantes.value(fila.Id("CodPersonaDonativo"), 0);
            const qint64 institucion = k.instituciones.value(fila.Id("CodInstitucion"), 0);
            if (donante == 0 || institucion == 0) {
                Incidencia("Donativo", id, QStringLiteral("su donante o su institución no se han trasvasado"));
                return;
            }
            // The old donor of each donation is kept for numbering its receipts; it is recorded
            // before Fila, but a refused donation's receipts are unmapped and become incidences
            // anyway.
            m_donanteDeDonativo.insert(id, fila.Id("CodPersonaDonativo"));
            Fila("Donativo", id, [&] {
                k.donativos.insert(
                    id, m_store.Copiar(QStringLiteral("Donativo"), QStringLiteral("IDDonativo"), fila,
                                       {{QStringLiteral("CodPersonaDonativo"), donante},
                                        {QStringLiteral("CodInstitucion"), institucion},
                                        {QStringLiteral("CodTipoDonativo"), Tipo(fila.Id("CodTipoDonativo"))}}));
            });
        });
        return QStringLiteral("%1 instituciones, %2 cuentas bancarias, %3 donativos")
            .arg(k.instituciones.size())
            .arg(cuentas)
            .arg(k.donativos.size());
    }

    // Receipt and certificate numbers this database has given already are
    // given new ones (NumerosTraidos): the old ones stay on the receipt and
    // in the log.
    QString RecibosYRemesas()
    {
        // Remittances go before receipts, since a receipt points to its remittance's new id.
        Recorrer(5, QStringLiteral("Remesa"), QStringLiteral("IDRemesa"), [&](const FilaAnterior& fila) {
            const qint64 id = fila.Id("IDRemesa");
            if (!Ids(Remesas).contains(id))
                return;
            const qint64 presentador = k.presentadores.value(fila.Id("CodPresentador"), 0);
            if (presentador == 0) {
                Incidencia("Remesa", id, QStringLiteral("su presentador no se ha trasvasado"));
                return;
            }
            Fila("Remesa", id, [&] {
                k.remesas.insert(id, m_store.Copiar(QStringLiteral("Remesa"), QStringLiteral("IDRemesa"), fila,
                                                    {{QStringLiteral("CodPresentador"), presentador}}));
            });
        });
        const QStringList columnas = TrasvaseStore::Columnas(b.con, QStringLiteral("Recibo"));
        // Reads numbers from both databases, to tell which old numbers this database has given
        // already.
        NumerosTraidos numeros(local, b.con);
        QSet<QString> certificadosCambiados;
        int recibos = 0;
        int recibosCambiados = 0;
        Recorrer(5, QStringLiteral("Recibo"), QStringLiteral("IDRecibo"), [&](const FilaAnterior& fila) {
            const qint64 id = fila.Id("IDRecibo");
            if (!Ids(Recibos).contains(id))
                return;
            const qint64 donativo = k.donativos.value(fila.Id("CodDonativo"), 0);
            const qint64 vieja = fila.Id("CodRemesa");
            const qint64 remesa = vieja == 0 ? 0 : k.remesas.value(vieja, 0);
            // A remittance of 0 is allowed; any other must have been mapped.
            if (donativo == 0 || (vieja != 0 && remesa == 0)) {
                Incidencia("Recibo", id, QStringLiteral("su donativo o su remesa no se han trasvasado"));
                return;
            }
            // Given outside the row's savepoint: a number handed out to a
            // row then refused is never handed out again.
            const QString fecha = TextoSiHay(fila, columnas, "Fecha");
            // An empty earlier number in the answer means that number was kept unchanged.
            const NumerosTraidos::Asignados n = numeros.Asignar(
                TextoSiHay(fila, columnas, "NumeroRecibo"), TextoSiHay(fila, columnas, "NumCertificado"),
                m_donanteDeDonativo.value(fila.Id("CodDonativo")), fecha);
            // When a number changed, its old value goes to the earlier-number column; otherwise
            // the old row's own earlier number, if its layout has one, is copied through.
            const auto anterior = [&](const QString& cambiado, const char* columna) {
                return cambiado.isEmpty() ? TextoSiHay(fila, columnas, columna) : cambiado;
            };
            if (Fila("Recibo", id, [&] {
                    m_store.Copiar(QStringLiteral("Recibo"), QStringLiteral("IDRecibo"), fila,
                                   {{QStringLiteral("CodDonativo"), donativo},
                                    {QStringLiteral("CodRemesa"), remesa},
                                    {QStringLiteral("NumeroRecibo"), n.numeroRecibo},
                                    {QStringLiteral("NumCertificado"), n.numCertificado},
                                    {QStringLiteral("NumeroReciboAnterior"),
                                     anterior(n.reciboAnterior, "NumeroReciboAnterior")},
                                    {QStringLiteral("NumCertificadoAnterior"),
                                     anterior(n.certificadoAnterior, "NumCertificadoAnterior")}});
                })) {
                ++recibos;
                if (!n.reciboAnterior.isEmpty()) {
                    ++recibosCambiados;
                    // A date of exactly eight characters is shown after the number; any other
                    // length is left out.
                    const QString del =
                        fecha.size() == 8 ? QStringLiteral(" del ") + vb::FechaTextoAFecha(fecha) : QString();
                    renumerados << QStringLiteral("Recibo %1%2: ahora es el %3")
                                       .arg(ReciboStore::NumeroImpreso(n.reciboAnterior), del,
                                            ReciboStore::NumeroImpreso(n.numeroRecibo));
                }
                // Many receipts share one certificate, so each old and new pair is logged and
                // counted once: three receipts on one renumbered certificate give one line.
                if (!n.certificadoAnterior.isEmpty()
                    && !certificadosCambiados.contains(n.certificadoAnterior + QLatin1Char('|') + n.numCertificado)) {
                    certificadosCambiados.insert(n.certificadoAnterior + QLatin1Char('|') + n.numCertificado);
                    renumerados << QStringLiteral("Certificado %1: ahora es el %2")
                                       .arg(ReciboStore::NumeroImpreso(n.certificadoAnterior),
                                            ReciboStore::NumeroImpreso(n.numCertificado));
                }
            }
        });
        // Called once, after every receipt has been numbered.
        numeros.ReservarSeries();
        QString texto = QStringLiteral("%1 remesas, %2 recibos").arg(k.remesas.size()).arg(recibos);
        if (recibosCambiados > 0 || !certificadosCambiados.isEmpty())
            texto += QStringLiteral("; números ya dados en la base de datos actual, cambiados: %1 de recibo y %2 de "
                                    "certificado")
                         .arg(recibosCambiados)
                         .arg(certificadosCambiados.size());
        return texto;
    }

    db::Connection& local;
    BaseAnterior& b;
    ProgresoImportacion& p;
    const ColeccionesTrasvase& c;
    Claves k;
    // Built from `b` and `local`, which are declared above it and so are ready when it is made.
    TrasvaseStore m_store{b.con, local};
    QSet<qint64> m_donantesQueEstaban;    // old donors matched to a person here by N.I.F.
    QSet<qint64> m_donantesRepetidos;     // old donors matched by N.I.F. to one an earlier row brought
    QHash<qint64, qint64> m_donanteDeDonativo; // old donation -> its old donor
};

// Code 0 and any unknown value read "ninguno".
QString RegimenFiscal(qint16 regimen)
{
    switch (regimen) {
    case 1:
        return QStringLiteral("Ley 30/1994");
    case 2:
        return QStringLiteral("rinde cuentas al protectorado o asociación de utilidad pública");
    default:
        return QStringLiteral("ninguno");
    }
}

// The transfer: answers the log's path on success and "ERROR" otherwise; a cancellation leaves it
// as an exception that ImportarVersionAnterior handles.
QString Trasvasar(db::Connection& conLocal, const QString& carpeta, const QList<QLabel*>& etiquetas,
                  QProgressBar* barra, const ColeccionesTrasvase& colecciones)
{
    const QString titulo =
        QStringLiteral("¡No se ha podido trasvasar la base de datos de Norvia Parvanta 2000 v1!\r\n\r\n");
    // The progress may be cancelled by the user, unlike the check's.
    ProgresoImportacion progreso(barra, etiquetas, ProgresoImportacion::Cancelar::Si);
    BaseAnterior base;
    // Held by pointer so it can be dropped before each message.
    auto reloj = std::make_unique<ui::HourglassGuard>();
    // The whole transfer is one transaction: a program ended half-way, or
    // a part that fails, leaves the parish database as it was, and the
    // check that the file's institutions are not here yet holds until the
    // commit, whatever another workstation does meanwhile.
    std::optional<db::Transaction> todo;
    try {
        progreso.Avanzar(0, 0, 1);
        base.Abrir(conLocal, carpeta);
        // The check must have run on this same file: its selection with no table holds that file's
        // path.
        const SeleccionTrasvase* origen = Seleccion(colecciones.once, QString());
        if (!origen || QFileInfo(origen->ruta).canonicalFilePath() != QFileInfo(base.ruta).canonicalFilePath())
            throw Rechazo{QStringLiteral("La base de datos '%1' no es la que se ha comprobado; vuelva a empezar el "
                                         "asistente.")
                              .arg(base.ruta)};
        todo.emplace(conLocal);
        RechazarSiYaEsta(conLocal, base, NombresInstituciones(colecciones));
        progreso.Avanzar(0, 1, 1);
    } catch (const Rechazo& rechazo) {
        reloj.reset();
        progreso.Terminar();
        Mensaje(titulo + rechazo.texto, ui::vbOKOnly + ui::vbExclamation);
        return QStringLiteral("ERROR");
    } catch (const std::exception& error) {
        reloj.reset();
        progreso.Terminar();
        Mensaje(titulo + QStringLiteral("Descripción: ") + Descripcion(error), ui::vbOKOnly + ui::vbExclamation);
        return QStringLiteral("ERROR");
    }

    // The parts run outside the try: their own failures are collected in `fallos`, not thrown.
    Trasvase trasvase(conLocal, base, progreso, colecciones);
    trasvase.Ejecutar();
    if (!trasvase.Fallo()) {
        try {
            // Only after every part succeeded, and inside the same transaction, so a failure here
            // undoes the records with the rest.
            trasvase.AnotarInstituciones(base.ruta);
        } catch (const std::exception& error) {
            trasvase.fallos << QStringLiteral("Registro de las instituciones trasvasadas: ") + Descripcion(error);
        }
    }
    reloj.reset();
    progreso.Terminar();
    // A failed transfer's log starts with "No se ha trasvasado ningún dato:" and the failures, in
    // place of the counts.
    if (trasvase.Fallo())
        trasvase.resumen = QStringList{QStringLiteral("No se ha trasvasado ningún dato:")} + trasvase.fallos;

    QStringList lineas{QStringLiteral("Trasvase de la base de datos de Norvia Parvanta 2000 v1"),
                       QStringLiteral("Fecha: ") +
                           QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")),
                       QStringLiteral("Base de datos: %1 (versión %2)").arg(base.ruta, base.version), QString(),
                       QStringLiteral("Instituciones:")};
    // The institutions as completed in the wizard, whether or not their rows came over.
    if (colecciones.instituciones) {
        for (const auto& i : *colecciones.instituciones) {
            if (i)
                lineas << QStringLiteral("  %1: párroco %2; encargado del archivo %3; diócesis %4; vicaría %5; "
                                         "régimen fiscal de deducciones: %6")
                              .arg(i->Nombre, i->Parroco, i->EncargadoArchivo, i->Diocesis, i->Vicaria,
                                   RegimenFiscal(i->RegimenFiscal));
        }
    }
    lineas << QString() << trasvase.resumen << QString();
    // The matched donors and the renumbered numbers are listed only when the transfer succeeded.
    if (!trasvase.Fallo() && !trasvase.donantesQueEstaban.isEmpty())
        lineas << QStringLiteral("Donantes que ya estaban en la base de datos actual, con el mismo N.I.F. (no se han "
                                 "añadido otra vez; sus donativos son suyos):")
               << trasvase.donantesQueEstaban << QString();
    if (!trasvase.Fallo() && !trasvase.renumerados.isEmpty())
        lineas << QStringLiteral("Números que ya se habían dado en la base de datos actual y se han cambiado (el "
                                 "número anterior queda guardado con el recibo):")
               << trasvase.renumerados << QString();
    lineas << QStringLiteral("Incidencias: %1").arg(trasvase.incidencias.size()) << trasvase.incidencias;
    // The log is written before the commit: a transfer whose log cannot be
    // kept is not made, and one whose commit fails leaves no log behind.
    const RegistroTrasvase registro = GuardarRegistroTrasvase(QStringLiteral("NPV2000v1_Trasvase"), lineas);
    if (!registro.Guardado())
        trasvase.fallos << QStringLiteral("¡No se ha podido guardar el registro del trasvase! ") + registro.error;
    if (!trasvase.Fallo()) {
        try {
            todo->Commit();
        } catch (const std::exception& error) {
            QFile::remove(registro.ruta);
            trasvase.fallos << Descripcion(error);
        }
    }
    if (!trasvase.Fallo())
        return registro.ruta;
    // The uncommitted transaction is dropped before the message is shown.
    todo.reset();
    Mensaje(titulo + trasvase.fallos.join(QStringLiteral("\r\n")) +
                QStringLiteral("\r\n\r\nNo se ha trasvasado ningún dato: la base de datos actual está como "
                               "estaba antes del trasvase."),
            ui::vbOKOnly + ui::vbExclamation);
    return QStringLiteral("ERROR");
}

} // namespace

// Mode 0 runs the check and 1 the transfer, answering what each answers; any other mode is an
// error.
QString ImportarVersionAnterior(db::Connection& conLocal, const QString& carpeta, int modo,
                                const QList<QLabel*>& etiquetas, QProgressBar* barra,
                                const ColeccionesTrasvase& colecciones)
{
    if (modo == 0)
        return Comprobar(conLocal, carpeta, etiquetas, barra, colecciones);
    if (modo == 1) {
        try {
            return Trasvasar(conLocal, carpeta, etiquetas, barra, colecciones);
        } catch (const ImportacionCancelada&) {
            // The user pressed "Cancelar" before the log was written: the
            // transaction undone on the way out left nothing.
            Mensaje(QStringLiteral("¡Se ha cancelado el trasvase de la base de datos de Norvia Parvanta 2000 "
                                   "v1!\r\n\r\nNo se ha trasvasado ningún dato: la base de datos actual está como "
                                   "estaba antes del trasvase."),
                    ui::vbOKOnly + ui::vbExclamation);
            // "CANCELADO" tells the wizard the transfer was stopped by the user, apart from a
            // failure.
            return QStringLiteral("CANCELADO");
        }
    }
    Mensaje(QStringLiteral("¡No se puede importar la base de datos de Norvia Parvanta 2000 v1!\r\n\r\n"
                           "El modo %1 no es ni la comprobación (0) ni el trasvase (1).")
                .arg(modo),
            ui::vbOKOnly + ui::vbExclamation);
    return QStringLiteral("ERROR");
}

} // namespace addins::trasvase_version_anterior
