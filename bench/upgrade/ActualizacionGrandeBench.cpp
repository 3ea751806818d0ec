// A Valdena parish database at 2.0.0 with 100,000 persons, donations and
// receipts, brought to 2.2.0 along its whole path (four steps, backups,
// compactions, euro conversion of every amount), with its raw baseline in
// the same run (counter crudo_ms: the same statements run raw through the
// C API, see BM_Valdena200A220). Beside it, one backup copy
// of that database as the upgrade makes it (online backup, quick_check and
// row counts) against the compacted copy it made before (VACUUM INTO and a
// full integrity_check), in the same run.

#include "CarpetaPrueba.h"

#include "platform/db/ConnectionString.h"
#include "platform/db/DatabaseFiles.h"
#include "platform/pvapi/cCAplicacion.h"
#include "platform/ui/Ui.h"
#include "schema/upgrade/CopiaSeguridadBD.h"
#include "schema/upgrade/cActBDDuzediv.h"

#include "SentenciasGrabadas.h"
#include "support/Intercalado.h"
#include "support/Mediana.h"
#include "support/UiSilenciosa.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>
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

// The upgrade, and as its baseline every statement it ran (recorded in an
// untimed run of its own on the same data) run again raw through the C API
// on a copy of the same 2.0.0 file: each text prepared once per connection,
// its values bound, every row read; the backup copies the upgrade opens
// made by sqlite3_backup (see SentenciasGrabadas).
void BM_Valdena200A220(benchmark::State& state)
{
    UiSilenciosa silenciosa;
    ui::SetCurrent(&silenciosa);
    const int filas = int(state.range(0));
    std::vector<double> crudos;
    int fallosCrudos = 0;
    for (auto _ : state) {
        state.PauseTiming();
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

        CarpetaPrueba carpeta;
        carpeta.CrearParroquia(QStringLiteral("2.0.0"), DatosDe(filas));
        QTemporaryDir cruda;
        const QString rutaCruda = cruda.filePath(QStringLiteral("Duzediv.mdb"));
        QFile::copy(carpeta.Ruta(QStringLiteral("Duzediv.mdb")), rutaCruda);
        db::Connection con = carpeta.AbrirParroquia();
        state.ResumeTiming();

        cActBDDuzediv(con, nullptr, OpcionesValdena()).ComprobarVersionBD();

        state.PauseTiming();
        const QString version = con.Execute(QStringLiteral("SELECT Version FROM Informacion")).value(0).toString();
        if (version != QLatin1String("2.2.0") || silenciosa.mensajes > 0)
            state.SkipWithError("la actualización no llegó a 2.2.0");
        ConexionesCrudas conexiones;
        SentenciasGrabadas::Destino destino{principal, rutaCruda, cruda.path(),
                                            [&](const QString& r) { return conexiones.Abrir(r); },
                                            [&](sqlite3* h) { conexiones.Cerrar(h); }};
        QElapsedTimer reloj;
        reloj.start();
        fallosCrudos = sentencias.Reproducir(destino);
        crudos.push_back(double(reloj.nsecsElapsed()) / 1e6);
        std::fprintf(stderr, "%zu sentencias grabadas, %d fallaron al repetirlas\n", sentencias.Sentencias().size(),
                     fallosCrudos);
        state.ResumeTiming();
    }
    state.counters["crudo_ms"] = bench::Mediana(crudos);
    ui::SetCurrent(nullptr);
}

BENCHMARK(BM_Valdena200A220)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);

// The backup copy that every step makes before it changes anything.
void BM_CopiaAntesDePaso(benchmark::State& state)
{
    UiSilenciosa silenciosa;
    ui::SetCurrent(&silenciosa);
    CarpetaPrueba carpeta;
    carpeta.CrearParroquia(QStringLiteral("2.0.0"), DatosDe(int(state.range(0))));
    db::Connection con = carpeta.AbrirParroquia();
    for (auto _ : state)
        CopiarBDAntesDeActualizar(con, QStringLiteral("V200"));
    ui::SetCurrent(nullptr);
}

// The copy as it was made before: compacted into a new file and checked with
// a full integrity_check.
void BM_CopiaCompactadaAnterior(benchmark::State& state)
{
    CarpetaPrueba carpeta;
    carpeta.CrearParroquia(QStringLiteral("2.0.0"), DatosDe(int(state.range(0))));
    const QString destino = carpeta.Ruta(QStringLiteral("Compactada.mdb"));
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(destino);
        state.ResumeTiming();
        db::CompactDatabase(carpeta.CadenaParroquia(),
                            db::ConnectionString::forFile(destino, CarpetaPrueba::kClaveParroquia));
    }
}

BENCHMARK(BM_CopiaAntesDePaso)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_CopiaCompactadaAnterior)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::InicializarIntercalado(argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
