// A Valdena parish database at 2.0.0 with N persons, donations and
// receipts, brought to 2.2.0 along its whole path (four steps, backups,
// compactions, euro conversion of every amount), against its baseline: the
// statements the upgrade ran (recorded once, in an untimed run of its own
// on the same data) run again raw through the C API on a copy of the same
// 2.0.0 file. Beside it, the backup copy every step makes (online backup,
// quick_check and row counts) against a plain sqlite3_backup of the same
// file. The sides take turns; after every round both sides' files are
// compared, every value of every table; `--alterar` changes one value of
// our side after it ran, and the run fails.
//
//   bench_upgrade [--rondas N] [--alterar] [personas]   (default 10000)

#include "CarpetaPrueba.h"

#include "platform/db/ConnectionString.h"
#include "platform/db/DatabaseFiles.h"
#include "platform/pvapi/cCAplicacion.h"
#include "platform/ui/Ui.h"
#include "schema/upgrade/CopiaSeguridadBD.h"
#include "schema/upgrade/cActBDDuzediv.h"

#include "SentenciasGrabadas.h"
#include "support/Rondas.h"
#include "support/SqliteCrudo.h"
#include "support/UiSilenciosa.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <sqlite3.h>
#include <vector>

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

// A handle opened as the program opens its databases (collations and
// functions of the database layer), for the raw replay.
class ConexionesCrudas {
public:
    sqlite3* Abrir(const QString& ruta)
    {
        auto con = std::make_unique<db::Connection>();
        con->Open(db::ConnectionString::forFile(ruta, CarpetaPrueba::kClaveParroquia));
        sqlite3* h = con->handle();
        m_abiertas.push_back(std::move(con));
        return h;
    }
    void Cerrar(sqlite3* h)
    {
        std::erase_if(m_abiertas, [h](const auto& con) { return con->handle() == h; });
    }

private:
    std::vector<std::unique_ptr<db::Connection>> m_abiertas;
};

// Every table of a file, read on a handle of its own; but the password's
// record, whose salt every new file draws anew. Numbers to 15 significant
// digits: the recording keeps each bound real as the text SQLite writes of
// it, which the replay binds again.
std::string TablasDe(const QString& ruta)
{
    sqlite3* h = nullptr;
    sqlite3_open_v2(ruta.toUtf8().constData(), &h, SQLITE_OPEN_READONLY, nullptr);
    const std::string texto = bench::TodasLasTablas(h, "__duz_clave", 15);
    sqlite3_close(h);
    return texto;
}

// A value of our side changed after it ran (`--alterar`).
void Alterar(const QString& ruta)
{
    sqlite3* h = nullptr;
    sqlite3_open_v2(ruta.toUtf8().constData(), &h, SQLITE_OPEN_READWRITE, nullptr);
    bench::Ejecutar(h, "UPDATE Donativo SET Importe = Importe + 1");
    sqlite3_close(h);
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

    // The statements of one upgrade of the same data, recorded.
    SentenciasGrabadas sentencias;
    std::string principal;
    {
        CarpetaPrueba grabada;
        grabada.CrearParroquia(QStringLiteral("2.0.0"), DatosDe(filas));
        sentencias.Grabar();
        db::Connection con = grabada.AbrirParroquia();
        principal = sqlite3_db_filename(con.handle(), "main");
        cActBDDuzediv(con, nullptr, OpcionesValdena()).ComprobarVersionBD();
    }
    sentencias.Parar();
    std::printf("%zu sentencias grabadas\n", sentencias.Sentencias().size());

    std::optional<CarpetaPrueba> carpeta;
    std::optional<db::Connection> con;
    std::optional<QTemporaryDir> cruda;
    std::optional<ConexionesCrudas> conexiones;
    const auto nueva = [&] {
        con.reset();
        carpeta.reset();
        carpeta.emplace();
        carpeta->CrearParroquia(QStringLiteral("2.0.0"), DatosDe(filas));
    };
    const bench::Lado actualizacion{[&] {
                                        nueva();
                                        con.emplace(carpeta->AbrirParroquia());
                                    },
                                    [&](bool) { cActBDDuzediv(*con, nullptr, OpcionesValdena()).ComprobarVersionBD(); },
                                    [&] {
                                        con.reset();
                                        const QString ruta = carpeta->Ruta(QStringLiteral("Duzediv.mdb"));
                                        if (o.alterar)
                                            Alterar(ruta);
                                        return TablasDe(ruta);
                                    }};
    int fallidas = 0;
    const bench::Lado reproduccion{[&] {
                                       nueva();
                                       conexiones.reset();
                                       cruda.reset();
                                       cruda.emplace();
                                       QFile::copy(carpeta->Ruta(QStringLiteral("Duzediv.mdb")),
                                                   cruda->filePath(QStringLiteral("Duzediv.mdb")));
                                       conexiones.emplace();
                                   },
                                   [&](bool) {
                                       SentenciasGrabadas::Destino destino{
                                           principal, cruda->filePath(QStringLiteral("Duzediv.mdb")), cruda->path(),
                                           [&](const QString& r) { return conexiones->Abrir(r); },
                                           [&](sqlite3* h) { conexiones->Cerrar(h); }};
                                       fallidas = sentencias.Reproducir(destino);
                                   },
                                   [&] {
                                       conexiones.reset();
                                       return TablasDe(cruda->filePath(QStringLiteral("Duzediv.mdb")));
                                   }};
    bench::Comparar("actualización 2.0.0 a 2.2.0 (" + std::to_string(filas) + ")", o.rondas, 1, actualizacion,
                    reproduccion);
    std::printf("sentencias que fallaron al repetirlas (como al grabarlas): %d\n", fallidas);

    // The copy before a step, against sqlite3_backup of the same file.
    nueva();
    con.emplace(carpeta->AbrirParroquia());
    const QString copia = RutaCopiaSeguridad(QStringLiteral("V200"), QStringLiteral("Duzediv.mdb"));
    const QString original = carpeta->Ruta(QStringLiteral("Duzediv.mdb"));
    const QString cruda2 = carpeta->Ruta(QStringLiteral("Cruda.mdb"));
    const bench::Lado copiaNuestra{[&] { QFile::remove(copia); },
                                   [&](bool) { CopiarBDAntesDeActualizar(*con, QStringLiteral("V200")); },
                                   [&] {
                                       if (o.alterar)
                                           Alterar(copia);
                                       return TablasDe(copia);
                                   }};
    const bench::Lado copiaCruda{[&] { QFile::remove(cruda2); },
                                 [&](bool) {
                                     sqlite3* origen = nullptr;
                                     sqlite3* destino = nullptr;
                                     sqlite3_open_v2(original.toUtf8().constData(), &origen, SQLITE_OPEN_READONLY, nullptr);
                                     sqlite3_open_v2(cruda2.toUtf8().constData(), &destino,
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
                                 [&] { return TablasDe(cruda2); }};
    bench::Comparar("copia antes de un paso (" + std::to_string(filas) + ")", std::max(5, o.rondas), 1, copiaNuestra,
                    copiaCruda);
    con.reset();
    carpeta.reset();
    ui::SetCurrent(nullptr);
    return bench::Fallos() == 0 && silenciosa.mensajes == 0 ? 0 : 1;
}
