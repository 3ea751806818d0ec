// The removal of an institution with 100,000 persons (census members, half
// of them donors with a donation, a receipt and an account, one in ten a
// collaborator, each with a baptism entry and its parent records), while a
// second institution with 10,000 persons shares its remittances. Timed
// against a hand-written list of set-based DELETE and UPDATE statements,
// prepared and stepped through the raw SQLite C API on the same kind of
// connection, that makes the same deletions; both start from a fresh copy
// of one database, taking turns at going first, and after every round must
// have left the same values in every column of every table. `--alterar`
// changes one value our removal left, and the run fails.
//
//   bench_eliminacion [--rondas N] [--alterar]

#include "BasesDatosPrograma.h"
#include "CarpetaPrograma.h"

#include "platform/db/Connection.h"
#include "platform/locks/LockSession.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Ui.h"
#include "stores/EliminacionInstitucion.h"
#include "stores/ProgresoEliminacion.h"

#include "support/CopiaPlantilla.h"
#include "support/Rondas.h"
#include "support/SqliteCrudo.h"
#include "support/UiSilenciosa.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

namespace {

using bench::Ejecutar;
using bench::Preparar;

// Institution 1's persons take IDs 1 to 100000 and institution 2's take 100001 to 110000, so the
// two sets of keys never overlap.
constexpr int kPersonasA = 100000;
constexpr int kPersonasB = 10000;
// Receipts go to remittance 1 + p % 100, and only even p get one, so only the 50 odd-numbered
// remittances hold receipts. Institution 2's even IDs cover every even remainder, so each of those
// 50 also keeps receipts after institution 1 is removed.
constexpr int kRemesas = 100;

// Runs a prepared statement with its integer parameters.
void Paso(sqlite3* h, sqlite3_stmt* st, std::initializer_list<sqlite3_int64> valores)
{
    // Binds positionally from ?1. Each call binds every parameter its statement has. The reset
    // lets the same prepared statement insert the next row, and the bindings stay until they are
    // bound again.
    int i = 1;
    for (sqlite3_int64 v : valores)
        sqlite3_bind_int64(st, i++, v);
    // Any result other than SQLITE_DONE ends the process, SQLITE_ROW included, so only statements
    // that return no rows may go through here.
    if (sqlite3_step(st) != SQLITE_DONE) {
        std::fprintf(stderr, "%s: %s\n", sqlite3_sql(st), sqlite3_errmsg(h));
        std::exit(1);
    }
    sqlite3_reset(st);
}

// Each person p gets a census row, person type 2, a birth row, and a baptism with its child,
// parent and mother rows, all keyed by p. The baptism book and the activity group are both
// numbered by `institution`, which Llenar creates with matching keys.
void LlenarInstitucion(sqlite3* h, int institucion, int primera, int personas)
{
    // Every statement is prepared once and stepped per row, which keeps filling 110,000 persons to
    // one compile per table.
    sqlite3_stmt* padron = Preparar(h, "INSERT INTO Padron (IDPadron, Nombre, PrimerApellido, CodInstitucionEmpadronado) "
                                       "VALUES (?, 'Nombre', 'Apellido', ?)");
    sqlite3_stmt* tipo = Preparar(h, "INSERT INTO Padron_TipoPersona (CodPadron, CodTipoPersona) VALUES (?, ?)");
    sqlite3_stmt* nacimiento =
        Preparar(h, "INSERT INTO Padron_Nacimiento (CodPadron, FechaNacimiento) VALUES (?, '19700101')");
    sqlite3_stmt* donativo = Preparar(h, "INSERT INTO Donativo (IDDonativo, CodPersonaDonativo, CodInstitucion, "
                                         "CodTipoDonativo, Importe, ImporteEur, PagoBanco) VALUES (?, ?, ?, 1, 1000, "
                                         "6.01, -1)");
    sqlite3_stmt* recibo = Preparar(h, "INSERT INTO Recibo (IDRecibo, CodDonativo, CodRemesa, Fecha, Importe, "
                                       "ImporteEur) VALUES (?, ?, ?, '20240105', 1000, 6.01)");
    sqlite3_stmt* cuenta =
        Preparar(h, "INSERT INTO Cuenta (IDCuenta, CodSucursal, NumCuenta, DC) VALUES (?, 1, '0000000001', '00')");
    sqlite3_stmt* ptc = Preparar(h, "INSERT INTO PersonaDonativo_TipoDonativo_Cuenta (IDPTC, CodPersonaDonativo, "
                                    "CodTipoDonativo, CodCuenta) VALUES (?, ?, 1, ?)");
    sqlite3_stmt* miembro = Preparar(h, "INSERT INTO Padron_Actividad (IDActividadesPadron, CodPadron, CodGrupo, "
                                        "CodCargo) VALUES (?, ?, ?, 0)");
    sqlite3_stmt* bautismo = Preparar(h, "INSERT INTO Bautismo (IDBautismo, CodLibro, InstitucionSolicitud, Folio, "
                                         "Numero, CodPadres, CodMadres) VALUES (?, ?, 0, 1, '1', ?, ?)");
    sqlite3_stmt* hijo = Preparar(h, "INSERT INTO Bautismo_Hijo (CodBautismo, Nombre) VALUES (?, 'Hijo')");
    sqlite3_stmt* padres = Preparar(h, "INSERT INTO Bautismo_Padres (IDPadres, Nombre) VALUES (?, 'Padre')");
    sqlite3_stmt* madres = Preparar(h, "INSERT INTO Bautismo_Madres (IDMadres, Nombre) VALUES (?, 'Madre')");
    // For institution 1 this gives 100,000 persons, 50,000 donors and 10,000 collaborators. Every
    // multiple of 10 is even, so each collaborator is also a donor.
    for (int p = primera; p < primera + personas; ++p) {
        Paso(h, padron, {p, institucion});
        Paso(h, tipo, {p, 2});
        Paso(h, nacimiento, {p});
        // Even persons become donors (type 1), each with a donation, a receipt, an account and its
        // link, all keyed by p. For example, p = 4 gets donation 4, receipt 4 in remittance 5,
        // account 4 and link 4.
        if (p % 2 == 0) {
            Paso(h, tipo, {p, 1});
            Paso(h, donativo, {p, p, institucion});
            Paso(h, recibo, {p, p, 1 + p % kRemesas});
            Paso(h, cuenta, {p});
            Paso(h, ptc, {p, p, p});
        }
        // Every tenth person is also type 3 and a member of the institution's group, which gives
        // the removal activity memberships to clear.
        if (p % 10 == 0) {
            Paso(h, tipo, {p, 3});
            Paso(h, miembro, {p, p, institucion});
        }
        Paso(h, bautismo, {p, institucion, p, p});
        Paso(h, hijo, {p});
        Paso(h, padres, {p});
        Paso(h, madres, {p});
    }
    // Each statement is finalized before COMMIT so that no open statement is left on the
    // connection.
    for (sqlite3_stmt* st : {padron, tipo, nacimiento, donativo, recibo, cuenta, ptc, miembro, bautismo, hijo, padres,
                             madres})
        sqlite3_finalize(st);
}

// Everything is written in one transaction. ANALYZE runs after the commit, so its statistics are
// in the file that becomes the template and both sides plan their queries with the same figures.
void Llenar(sqlite3* h)
{
    Ejecutar(h, "BEGIN");
    Ejecutar(h, "INSERT INTO Institucion (IDInstitucion, Nombre) VALUES (1, 'Parroquia San Pedro')");
    Ejecutar(h, "INSERT INTO Institucion (IDInstitucion, Nombre) VALUES (2, 'Parroquia Santa Ana')");
    Ejecutar(h, "INSERT INTO Tipo_Donativo (IDTipo_Donativo, Descripcion) VALUES (1, 'Cuota')");
    Ejecutar(h, "INSERT INTO Banco (IDBanco, Codigo, Nombre) VALUES (1, '2100', 'Caja')");
    Ejecutar(h, "INSERT INTO Sucursal (IDSucursal, CodBanco, Codigo) VALUES (1, 1, '0001')");
    Ejecutar(h, "INSERT INTO Presentador (IDPresentador, Nombre, CodSucursal) VALUES (1, 'Pilar', 1)");
    // Books, activities, groups and presenter links take the institution's own number as key, so
    // book 1 and group 1 belong to institution 1, as LlenarInstitucion expects.
    for (int i : {1, 2}) {
        const std::string n = std::to_string(i);
        Ejecutar(h, ("INSERT INTO Libro_Bautismo (IDLibroBautismo, CodInstitucion, Nombre) VALUES (" + n + ", " + n +
                     ", 'Libro')").c_str());
        Ejecutar(h, ("INSERT INTO Actividad (IDActividad, Nombre, CodInstitucion) VALUES (" + n + ", 'Coro', " + n + ")")
                        .c_str());
        Ejecutar(h, ("INSERT INTO Grupo (IDGrupo, CodActividad, Nombre) VALUES (" + n + ", " + n + ", 'Voces')").c_str());
        Ejecutar(h, ("INSERT INTO Presentador_Institucion (CodPresentador, CodInstitucion) VALUES (1, " + n + ")").c_str());
    }
    // The remittances are created with zero totals before any receipt exists. The totals are
    // recomputed once all receipts are in, and since SUM over no rows gives NULL, the 50 even
    // remittances end with NULL totals.
    sqlite3_stmt* remesa = Preparar(h, "INSERT INTO Remesa (IDRemesa, CodPresentador, Fecha, ImporteTotal, "
                                       "ImporteTotalEur) VALUES (?, 1, '20240105', 0, 0)");
    for (int r = 1; r <= kRemesas; ++r)
        Paso(h, remesa, {r});
    sqlite3_finalize(remesa);
    // Institution 2 is filled after institution 1, with IDs starting just past it, so its receipts
    // share the same remittances.
    LlenarInstitucion(h, 1, 1, kPersonasA);
    LlenarInstitucion(h, 2, kPersonasA + 1, kPersonasB);
    // This sets every remittance's totals from its receipts in a single statement. It must run
    // after both institutions are filled so that the shared remittances count receipts from both.
    Ejecutar(h, "UPDATE Remesa SET ImporteTotal = (SELECT SUM(Importe) FROM Recibo WHERE CodRemesa = IDRemesa), "
                "ImporteTotalEur = (SELECT SUM(ImporteEur) FROM Recibo WHERE CodRemesa = IDRemesa)");
    Ejecutar(h, "COMMIT");
    Ejecutar(h, "ANALYZE");
}

// The same deletions as the removal with both check boxes ticked, written
// by hand: what is collected first goes into temporary tables, every step
// is one statement over a table.
const char* const kCrudo[] = {
    "CREATE TEMP TABLE IF NOT EXISTS r (id INTEGER PRIMARY KEY)",
    "CREATE TEMP TABLE IF NOT EXISTS c (id INTEGER PRIMARY KEY)",
    "CREATE TEMP TABLE IF NOT EXISTS g (id INTEGER PRIMARY KEY)",
    "CREATE TEMP TABLE IF NOT EXISTS k (id INTEGER PRIMARY KEY)",
    "DELETE FROM r", "DELETE FROM c", "DELETE FROM g", "DELETE FROM k",
    "INSERT OR IGNORE INTO r SELECT Recibo.CodRemesa FROM Recibo, Donativo WHERE Recibo.CodDonativo = "
    "Donativo.IDDonativo AND Donativo.CodInstitucion = ?1",
    "INSERT OR IGNORE INTO c SELECT CodPersonaDonativo FROM Donativo WHERE CodInstitucion = ?1",
    "INSERT OR IGNORE INTO c SELECT Padron_Actividad.CodPadron FROM Padron_Actividad, Grupo, Actividad WHERE "
    "Padron_Actividad.CodGrupo = Grupo.IDGrupo AND Grupo.CodActividad = Actividad.IDActividad AND "
    "Actividad.CodInstitucion = ?1",
    "INSERT OR IGNORE INTO c SELECT IDPadron FROM Padron WHERE CodInstitucionEmpadronado = ?1",
    "INSERT OR IGNORE INTO k SELECT CodCuenta FROM Institucion_TipoDonativo_Cuenta WHERE CodInstitucion = ?1",
    "DELETE FROM Contab_Enlace_Institucion WHERE CodInstitucion = ?1",
    "DELETE FROM Contab_Enlace_Bancos WHERE CodInstitucion = ?1",
    "DELETE FROM Contab_Enlace_Padron WHERE CodInstitucion = ?1",
    "DELETE FROM Institucion_TipoDonativo_Cuenta WHERE CodInstitucion = ?1",
    "DELETE FROM Presentador_Institucion WHERE CodInstitucion = ?1",
    "DELETE FROM Recibo WHERE CodDonativo IN (SELECT IDDonativo FROM Donativo WHERE CodInstitucion = ?1)",
    "DELETE FROM Donativo WHERE CodInstitucion = ?1",
    "DELETE FROM Remesa WHERE IDRemesa IN r AND NOT EXISTS (SELECT 1 FROM Recibo WHERE Recibo.CodRemesa = "
    "Remesa.IDRemesa)",
    "UPDATE Remesa SET ImporteTotal = (SELECT round(sum(Importe), 0) FROM Recibo WHERE Recibo.CodRemesa = "
    "Remesa.IDRemesa), ImporteTotalEur = (SELECT round(sum(ImporteEur), 2) FROM Recibo WHERE Recibo.CodRemesa = "
    "Remesa.IDRemesa) WHERE IDRemesa IN r",
    "DELETE FROM Padron_Actividad WHERE CodGrupo IN (SELECT Grupo.IDGrupo FROM Grupo, Actividad WHERE "
    "Grupo.CodActividad = Actividad.IDActividad AND Actividad.CodInstitucion = ?1)",
    "DELETE FROM Grupo WHERE CodActividad IN (SELECT IDActividad FROM Actividad WHERE CodInstitucion = ?1)",
    "DELETE FROM Actividad_Grupo WHERE CodActividad IN (SELECT IDActividad FROM Actividad WHERE CodInstitucion = ?1)",
    "DELETE FROM Actividad WHERE CodInstitucion = ?1",
    "DELETE FROM Bautismo_Hijo WHERE CodBautismo IN (SELECT IDBautismo FROM Bautismo WHERE CodLibro IN "
    "(SELECT IDLibroBautismo FROM Libro_Bautismo WHERE CodInstitucion = ?1))",
    "DELETE FROM Bautismo_Matrimonio WHERE IDMatrimonio IN (SELECT IDBautismo FROM Bautismo WHERE CodLibro IN "
    "(SELECT IDLibroBautismo FROM Libro_Bautismo WHERE CodInstitucion = ?1))",
    "DELETE FROM Bautismo WHERE CodLibro IN (SELECT IDLibroBautismo FROM Libro_Bautismo WHERE CodInstitucion = ?1)",
    "DELETE FROM Libro_Bautismo WHERE CodInstitucion = ?1",
    "DELETE FROM Libro_Confirmacion WHERE CodInstitucion = ?1",
    "DELETE FROM Libro_Matrimonio WHERE CodInstitucion = ?1",
    "DELETE FROM Libro_Defuncion WHERE CodInstitucion = ?1",
    "DELETE FROM Bautismo_Padres WHERE NOT EXISTS (SELECT 1 FROM Bautismo WHERE Bautismo.CodPadres = "
    "Bautismo_Padres.IDPadres)",
    "DELETE FROM Bautismo_Madres WHERE NOT EXISTS (SELECT 1 FROM Bautismo WHERE Bautismo.CodMadres = "
    "Bautismo_Madres.IDMadres)",
    "DELETE FROM Padron_TipoPersona WHERE CodTipoPersona = 2 AND CodPadron IN (SELECT IDPadron FROM Padron WHERE "
    "CodInstitucionEmpadronado = ?1)",
    "UPDATE Padron SET CodInstitucionEmpadronado = 0 WHERE CodInstitucionEmpadronado = ?1",
    "DELETE FROM Padron_TipoPersona WHERE CodTipoPersona IN (1, 3) AND CodPadron IN c "
    "AND NOT EXISTS (SELECT 1 FROM Donativo WHERE Donativo.CodPersonaDonativo = Padron_TipoPersona.CodPadron) "
    "AND NOT EXISTS (SELECT 1 FROM Padron_Actividad WHERE Padron_Actividad.CodPadron = Padron_TipoPersona.CodPadron) "
    "AND NOT EXISTS (SELECT 1 FROM Padron_TipoPersona AS t WHERE t.CodPadron = Padron_TipoPersona.CodPadron "
    "AND t.CodTipoPersona = 2) "
    "AND NOT EXISTS (SELECT 1 FROM Contab_Enlace_Padron WHERE Contab_Enlace_Padron.CodPadron = "
    "Padron_TipoPersona.CodPadron)",
    "INSERT INTO g SELECT id FROM c WHERE NOT EXISTS (SELECT 1 FROM Padron_TipoPersona WHERE CodPadron = c.id) "
    "AND NOT EXISTS (SELECT 1 FROM Donativo WHERE CodPersonaDonativo = c.id) "
    "AND NOT EXISTS (SELECT 1 FROM Padron_Actividad WHERE CodPadron = c.id) "
    "AND NOT EXISTS (SELECT 1 FROM Contab_Enlace_Padron WHERE CodPadron = c.id)",
    "INSERT OR IGNORE INTO k SELECT CodCuenta FROM PersonaDonativo_TipoDonativo_Cuenta WHERE CodPersonaDonativo IN g",
    "DELETE FROM PersonaDonativo_TipoDonativo_Cuenta WHERE CodPersonaDonativo IN g",
    "DELETE FROM Padron_Nacimiento WHERE CodPadron IN g",
    "DELETE FROM Padron_Bautismo WHERE CodPadron IN g",
    "DELETE FROM Padron_Comunion WHERE CodPadron IN g",
    "DELETE FROM Padron_Confirmacion WHERE CodPadron IN g",
    "DELETE FROM Padron_Matrimonio WHERE CodPadron IN g",
    "DELETE FROM Padron_Defuncion WHERE CodPadron IN g",
    "DELETE FROM Padron_NotasPersonales WHERE CodPadron IN g",
    "DELETE FROM Institucion_Padron WHERE CodPadron IN g",
    "DELETE FROM Padron WHERE IDPadron IN g",
    "DELETE FROM Cuenta WHERE IDCuenta IN k AND NOT EXISTS (SELECT 1 FROM PersonaDonativo_TipoDonativo_Cuenta WHERE "
    "CodCuenta = Cuenta.IDCuenta) AND NOT EXISTS (SELECT 1 FROM Institucion_TipoDonativo_Cuenta WHERE CodCuenta = "
    "Cuenta.IDCuenta)",
    "DELETE FROM Institucion_Padron WHERE CodInstitucion = ?1",
    "DELETE FROM Institucion_Encargado WHERE CodInstitucion = ?1",
    "DELETE FROM Institucion WHERE IDInstitucion = ?1",
};

// Discards all progress reports, so neither side's timing includes reporting work.
class SinProgreso : public ProgresoEliminacion {
public:
    void Iniciar(int) override {}
    void Paso(int, const QString&) override {}
    void Terminar() override {}
};

} // namespace

int main(int argc, char** argv)
{
    // The offscreen platform lets QApplication start with no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // UiSilenciosa counts the messages shown. Any message during the run makes the exit code 1.
    UiSilenciosa silenciosa;
    ui::SetCurrent(&silenciosa);
    const bench::Opciones o = bench::LeerOpciones(argc, argv, 5);

    QTemporaryDir dir;
    // Settings are written inside the temporary directory, which is removed together with the
    // databases when `dir` goes out of scope.
    settings::SetFolder(dir.filePath(QStringLiteral("ajustes")));
    const QString carpeta = dir.filePath(QStringLiteral("app"));
    CrearCarpetaPrograma(carpeta, {.sembrar = false});
    const DescripcionBaseDatos& d = Descripcion(BaseDatosPrograma::Duzediv);
    const QString archivo = RutaEnCarpeta(carpeta, d.archivo);
    const QString plantilla = dir.filePath(QStringLiteral("plantilla.mdb"));
    {
        db::Connection con;
        con.Open(CadenaConexionConPassword(archivo, d.password));
        QElapsedTimer reloj;
        reloj.start();
        Llenar(con.handle());
        std::printf("datos escritos en %.1f s\n", double(reloj.elapsed()) / 1000);
    }
    QFile::copy(archivo, plantilla);

    // The connection is held in an optional so that each round's refresh from the template can
    // close it and open it again on the fresh copy.
    std::optional<db::Connection> con;
    // Both sides share the same refresh step, so each round starts from an identical file
    // whichever side goes first.
    const auto copia = [&] { bench::ReponerDesdePlantilla(con, plantilla, archivo, d.password); };
    const bench::Lado eliminacion{copia,
                                  [&](bool) {
                                      SinProgreso progreso;
                                      // The same connection is passed twice, and the institution
                                      // removed is 1, the one with 100,000 persons. A removal that
                                      // does not return Eliminada ends the run.
                                      EliminacionInstitucion e(*con, *con, 1);
                                      // Completo with both flags true is the case the hand-written
                                      // list reproduces: census members are unregistered, and
                                      // persons left with no other link are deleted.
                                      if (e.Eliminar(EliminacionInstitucion::Alcance::Completo, {true, true}, progreso)
                                          != EliminacionInstitucion::Resultado::Eliminada) {
                                          std::fprintf(stderr, "la eliminación no terminó\n");
                                          std::exit(1);
                                      }
                                  },
                                  [&] {
                                      // Remittance 7 is odd, so it keeps institution 2's receipts
                                      // and survives on both sides. That leaves a row whose
                                      // changed euro total the table comparison must report.
                                      if (o.alterar)
                                          Ejecutar(con->handle(), "UPDATE Remesa SET ImporteTotalEur = ImporteTotalEur + 0.01 "
                                                                  "WHERE IDRemesa = 7");
                                      // The result is every column of every table, so a deletion
                                      // missed by either side shows up as a difference, not just a
                                      // wrong total.
                                      return bench::TodasLasTablas(con->handle());
                                  }};
    const bench::Lado crudo{copia,
                            [&](bool) {
                                // The whole list runs inside one IMMEDIATE transaction, so its
                                // timing matches a single write, like the removal's.
                                sqlite3* h = con->handle();
                                Ejecutar(h, "BEGIN IMMEDIATE");
                                // Order matters here. The remittances, candidate persons and
                                // accounts are collected into temporary tables before the rows
                                // they come from are deleted. For example, r is filled from Recibo
                                // joined to Donativo before either table loses rows. The temporary
                                // tables belong to the connection, and the DELETE FROM statements
                                // empty them if one is reused.
                                for (const char* sql : kCrudo) {
                                    sqlite3_stmt* st = Preparar(h, sql);
                                    // Every parameterized statement in the list uses only ?1, so
                                    // binding index 1 to institution 1 covers them all. Statements
                                    // with no parameters run as they are.
                                    if (sqlite3_bind_parameter_count(st) > 0)
                                        sqlite3_bind_int64(st, 1, 1);
                                    // Each statement is prepared, stepped once and finalized, so
                                    // the raw side's time includes compiling every statement in
                                    // every round.
                                    if (sqlite3_step(st) != SQLITE_DONE) {
                                        std::fprintf(stderr, "%s: %s\n", sql, sqlite3_errmsg(h));
                                        std::exit(1);
                                    }
                                    sqlite3_finalize(st);
                                }
                                Ejecutar(h, "COMMIT");
                            },
                            [&] { return bench::TodasLasTablas(con->handle()); }};
    // Both sides are compared over the chosen number of rounds. A difference in any table counts
    // as a failure.
    bench::Comparar("eliminación de la institución", o.rondas, 1, eliminacion, crudo);
    // The connection is released before the lock sessions are closed and the UI is cleared.
    con.reset();
    PVAPI::LockSession::CloseAll();
    ui::SetCurrent(nullptr);
    // The run succeeds only if no round failed and no message was shown to the user.
    return bench::Fallos() == 0 && silenciosa.mensajes == 0 ? 0 : 1;
}
