// A Valdena parish database at 2.0.0 with N persons, donations and
// receipts, brought to 2.2.0 along its whole path (four steps, each after
// its backup copy; the euro conversion of every amount; the indexes, the
// census count and one compaction after them), against its baseline: the
// same upgrade written by hand on the SQLite C API (ActualizacionCruda.h),
// on a copy of the same 2.0.0 file in a folder of its own. Beside it, the
// backup copy every step makes (online backup, quick_check and row counts)
// against a plain sqlite3_backup of the same file. Both sides start from a
// fresh copy of one database and take turns at going first; after every
// round both sides' databases and backup copies are compared, every value of
// every table (but the password's record, whose salt every new file draws
// anew), every table's columns, its indexes and triggers by name, and the
// counters. `--alterar` changes one value of our side after it ran, and
// the run fails.
//
//   bench_upgrade [--rondas N] [--alterar] [personas]   (default 10000)

#include "ActualizacionCruda.h"
#include "CarpetaPrueba.h"

#include "platform/db/Connection.h"
#include "platform/db/ConnectionString.h"
#include "platform/pvapi/cCAplicacion.h"
#include "platform/ui/Ui.h"
#include "schema/upgrade/CopiaSeguridadBD.h"
#include "schema/upgrade/cActBDDuzediv.h"

#include "support/Rondas.h"
#include "support/SqliteCrudo.h"
#include "support/UiSilenciosa.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <optional>
#include <string>
#include <sqlite3.h>

namespace {

OpcionesDatos DatosDe(int filas)
{
    OpcionesDatos datos;
    datos.personas = filas;
    datos.donativos = filas;
    datos.recibos = filas;
    datos.remesas = filas / 100;
    return datos;
}

OpcionesActualizacion OpcionesValdena()
{
    OpcionesActualizacion opciones;
    opciones.edicion = PVAPI::cCAplicacion::APP_PARVANTA_VALDENA;
    opciones.terminarPrograma = [] {};
    return opciones;
}

const QString kParroquia = QStringLiteral("Duzediv.mdb");
const char* const kCopias[] = {"V200", "V201", "V210", "V212"};

// What a file holds: every value of every table but the password's record,
// each table's columns (name, type, not null, default, key), its indexes
// and triggers by name, and the counters above 0.
std::string TablasDe(const QString& ruta)
{
    sqlite3* h = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(ruta).constData(), &h, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(h);
        return {};
    }
    std::string texto = bench::TodasLasTablas(h, "__duz_clave");
    sqlite3_stmt* st = bench::Preparar(
        h, "SELECT m.type || ' ' || m.name || ' ' || m.tbl_name || ifnull(' ' || c.name || ' ' || c.type || ' ' || "
           "c.\"notnull\" || ' ' || ifnull(c.dflt_value, '-') || ' ' || c.pk, '') FROM sqlite_master m LEFT JOIN "
           "pragma_table_info(m.name) c ON m.type = 'table' WHERE m.name NOT LIKE 'sqlite%' ORDER BY m.type, m.name, "
           "c.cid");
    while (sqlite3_step(st) == SQLITE_ROW)
        texto += reinterpret_cast<const char*>(sqlite3_column_text(st, 0)) + std::string("\n");
    sqlite3_finalize(st);
    st = bench::Preparar(h, "SELECT 'contador ' || name || ' ' || seq FROM sqlite_sequence WHERE seq > 0 ORDER BY name");
    while (sqlite3_step(st) == SQLITE_ROW)
        texto += reinterpret_cast<const char*>(sqlite3_column_text(st, 0)) + std::string("\n");
    sqlite3_finalize(st);
    sqlite3_close(h);
    return texto;
}

// The database of a program folder and its four backup copies.
std::string Resultado(const QString& carpeta)
{
    std::string texto = TablasDe(carpeta + QLatin1Char('/') + kParroquia);
    for (const char* etiqueta : kCopias)
        texto += std::string("-- ") + etiqueta + "\n" +
                 TablasDe(carpeta + QStringLiteral("/CopiasBD/") + QString::fromLatin1(etiqueta) + QLatin1Char('/') +
                          kParroquia);
    return texto;
}

// A value of our side changed after it ran (`--alterar`).
void Alterar(const QString& ruta)
{
    sqlite3* h = nullptr;
    sqlite3_open_v2(QFile::encodeName(ruta).constData(), &h, SQLITE_OPEN_READWRITE, nullptr);
    bench::Ejecutar(h, "UPDATE Donativo SET Importe = Importe + 1 WHERE IDDonativo = 9");
    sqlite3_close(h);
}

// A fresh copy of the 2.0.0 database in `carpeta`, without the copies an
// earlier round made.
void Reponer(const QString& plantilla, const QString& carpeta)
{
    QDir(carpeta + QStringLiteral("/CopiasBD")).removeRecursively();
    QFile::remove(carpeta + QLatin1Char('/') + kParroquia);
    QFile::copy(plantilla, carpeta + QLatin1Char('/') + kParroquia);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    UiSilenciosa silenciosa;
    ui::SetCurrent(&silenciosa);
    const bench::Opciones o = bench::LeerOpciones(argc, argv, 3);
    const int filas = !o.resto.empty() ? std::max(1, std::atoi(o.resto[0].c_str())) : 10000;

    // Our program folder (DUZEDIV_APP_PATH names it while it lives), the
    // raw side's, and the 2.0.0 database both start from.
    CarpetaPrueba carpeta;
    carpeta.CrearParroquia(QStringLiteral("2.0.0"), DatosDe(filas));
    QTemporaryDir otras;
    const QString plantilla = otras.filePath(QStringLiteral("plantilla.mdb"));
    QFile::copy(carpeta.Ruta(kParroquia), plantilla);
    const QString nuestra = QFileInfo(carpeta.Ruta(kParroquia)).path();
    const QString cruda = otras.filePath(QStringLiteral("cruda"));
    QDir().mkpath(cruda);

    std::optional<db::Connection> con;
    const bench::Lado actualizacion{[&] {
                                        Reponer(plantilla, nuestra);
                                        con.emplace(carpeta.AbrirParroquia());
                                    },
                                    [&](bool) { cActBDDuzediv(*con, nullptr, OpcionesValdena()).ComprobarVersionBD(); },
                                    [&] {
                                        con.reset();
                                        if (o.alterar)
                                            Alterar(carpeta.Ruta(kParroquia));
                                        return Resultado(nuestra);
                                    }};
    // The raw side opens its handle as the program does (the layer's
    // collation, which the layout's text columns name) and then uses the
    // C API alone.
    const bench::Lado cruda2{[&] {
                                 Reponer(plantilla, cruda);
                                 con.emplace();
                                 con->Open(db::ConnectionString::forFile(cruda + QLatin1Char('/') + kParroquia,
                                                                         CarpetaPrueba::kClaveParroquia));
                             },
                             [&](bool) { ActualizarCrudo(con->handle(), cruda); },
                             [&] {
                                 con.reset();
                                 return Resultado(cruda);
                             }};
    bench::Comparar("actualización 2.0.0 a 2.2.0 (" + std::to_string(filas) + ")", o.rondas, 1, actualizacion, cruda2);

    // The copy before a step, against sqlite3_backup of the same file.
    Reponer(plantilla, nuestra);
    con.emplace(carpeta.AbrirParroquia());
    const QString copia = RutaCopiaSeguridad(QStringLiteral("V200"), kParroquia);
    const QString original = carpeta.Ruta(kParroquia);
    const QString copiaCruda = otras.filePath(QStringLiteral("Cruda.mdb"));
    const bench::Lado copiaNuestra{[&] { QFile::remove(copia); },
                                   [&](bool) { CopiarBDAntesDeActualizar(*con, QStringLiteral("V200")); },
                                   [&] {
                                       if (o.alterar)
                                           Alterar(copia);
                                       return TablasDe(copia);
                                   }};
    const bench::Lado copiaRaw{[&] { QFile::remove(copiaCruda); },
                               [&](bool) {
                                   sqlite3* origen = nullptr;
                                   sqlite3* destino = nullptr;
                                   sqlite3_open_v2(QFile::encodeName(original).constData(), &origen,
                                                   SQLITE_OPEN_READONLY, nullptr);
                                   sqlite3_open_v2(QFile::encodeName(copiaCruda).constData(), &destino,
                                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
                                   sqlite3_backup* b = sqlite3_backup_init(destino, "main", origen, "main");
                                   if (b == nullptr || sqlite3_backup_step(b, -1) != SQLITE_DONE) {
                                       std::fprintf(stderr, "sqlite3_backup: %s\n", sqlite3_errmsg(destino));
                                       std::exit(1);
                                   }
                                   sqlite3_backup_finish(b);
                                   sqlite3_close(destino);
                                   sqlite3_close(origen);
                               },
                               [&] { return TablasDe(copiaCruda); }};
    bench::Comparar("copia antes de un paso (" + std::to_string(filas) + ")", std::max(5, o.rondas), 1, copiaNuestra,
                    copiaRaw);
    con.reset();
    ui::SetCurrent(nullptr);
    return bench::Fallos() == 0 && silenciosa.mensajes == 0 ? 0 : 1;
}
