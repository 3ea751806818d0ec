// Backup and restore of a parish database of 1,000,000 persons, donations
// and receipts (DUZ_BENCH_PERSONAS changes the number) with its accounting
// database, through the maintenance service, against the plain raw way in
// the same run: each file copied with sqlite3_backup (what "sqlite3 .backup"
// does) and deflated by hand with zlib at level 1 in one stream into one
// file, synced; and back: inflated by hand into a working folder beside the
// databases, the live databases copied aside there and synced (the service
// keeps the previous data until the restore is done), then each image
// copied into its live database with sqlite3_backup.

#include "CarpetaPrueba.h"

#include "maintenance/IDialogosMantenimiento.h"
#include "maintenance/cMantenimientoBD.h"
#include "platform/compression/ZlibTool.h"
#include "platform/pvapi/cDuzediv.h"
#include "platform/pvapi/cInfoConfiguracion.h"
#include "platform/ui/Ui.h"
#include "schema/Estructura.h"
#include "support/Mediana.h"
#include "support/UiSilenciosa.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sqlite3.h>
#include <unistd.h>
#include <map>
#include <string>
#include <vector>
#include <zlib.h>

namespace {

// Questions answered Yes; a warning means the command failed.
class UiBench : public UiSilenciosa {
public:
    int avisos = 0;

protected:
    int showMessage(const ui::Message& m) override
    {
        if (m.icon == ui::vbExclamation) {
            std::fprintf(stderr, "aviso: %s\n", qPrintable(m.text));
            ++avisos;
        }
        return m.buttons == ui::vbYesNo ? ui::vbYes : ui::vbOK;
    }
};

class Dialogos : public IDialogosMantenimiento {
public:
    explicit Dialogos(QString archivo) : m_archivo(std::move(archivo)) {}
    QString ArchivoCopiaNuevo(const QString&) override { return m_archivo; }
    QString ArchivoCopiaExistente(const QString&) override { return m_archivo; }
    std::optional<EleccionMunicipios> ElegirMunicipios(db::Connection&) override { return std::nullopt; }

private:
    QString m_archivo;
};

// The large parish and accounting databases, made once for the whole run.
struct Datos {
    Datos()
    {
        OpcionesDatos opciones;
        const int personas = qEnvironmentVariableIsSet("DUZ_BENCH_PERSONAS")
                                 ? qEnvironmentVariableIntValue("DUZ_BENCH_PERSONAS")
                                 : 1000000;
        opciones.personas = personas;
        opciones.donativos = personas;
        opciones.recibos = personas;
        opciones.remesas = qMax(1, personas / 100);
        carpeta.CrearParroquia(EsquemaDuzediv(), opciones);
        carpeta.CrearContabilidad(VERSION_CONTABILIDAD);
        conLocal = carpeta.AbrirParroquia();
        conContabilidad = carpeta.AbrirContabilidad();
        ficheros = {carpeta.Ruta(QStringLiteral("Duzediv.mdb")), carpeta.Ruta(QStringLiteral("Contabilidad.mdb"))};
        archivo = fuera.filePath(QStringLiteral("copia.copiabd"));
        std::fprintf(stderr, "Duzediv.mdb: %lld bytes, Contabilidad.mdb: %lld bytes\n",
                     QFile(ficheros.at(0)).size(), QFile(ficheros.at(1)).size());
    }

    ColeccionConexiones Conexiones()
    {
        ColeccionConexiones col;
        const auto anadir = [&col](qint16 id, db::Connection& con) {
            auto c = std::make_shared<cConexion>();
            c->IDConexion = id;
            c->ConexionBD = &con;
            c->Descripcion = QStringLiteral("Datos");
            col.Add(c, QString::number(id));
        };
        anadir(conexion::Parroquia, conLocal);
        anadir(conexion::Contabilidad, conContabilidad);
        return col;
    }

    FicherosDatos Ficheros() const
    {
        FicherosDatos f;
        f.parroquia = ficheros.at(0);
        f.contabilidad = ficheros.at(1);
        return f;
    }

    cMantenimientoBD Servicio()
    {
        OpcionesMantenimiento opciones;
        opciones.dialogos = std::make_shared<Dialogos>(archivo);
        return cMantenimientoBD(servicio, opciones);
    }

    CarpetaPrueba carpeta;
    QTemporaryDir fuera;
    db::Connection conLocal;
    db::Connection conContabilidad;
    QStringList ficheros;
    QString archivo;
    PVAPI::cDuzediv servicio;
    PVAPI::cInfoConfiguracion info;
};

Datos& LosDatos()
{
    static Datos datos;
    return datos;
}

constexpr size_t kBloque = 256 * 1024;

// The wall time of every iteration of each benchmark, for the table of
// medians printed at the end.
std::map<std::string, std::vector<double>>& Tiempos()
{
    static std::map<std::string, std::vector<double>> tiempos;
    return tiempos;
}

// Times one iteration's work into Tiempos()[nombre].
class Cronometro {
public:
    explicit Cronometro(const char* nombre) : m_nombre(nombre) { m_reloj.start(); }
    ~Cronometro() { Tiempos()[m_nombre].push_back(double(m_reloj.nsecsElapsed()) / 1e6); }

private:
    const char* m_nombre;
    QElapsedTimer m_reloj;
};

void Comprobar(int rc, int esperado, benchmark::State& state, const char* que)
{
    if (rc != esperado)
        state.SkipWithError(que);
}

// sqlite3_backup of each file to a scratch file, deflated by hand into one
// output file, synced.
void CopiaManual(const QStringList& ficheros, const QString& salida, benchmark::State& state)
{
    const int out = ::open(QFile::encodeName(salida).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    std::vector<unsigned char> in(kBloque), buf(kBloque);
    for (const QString& f : ficheros) {
        const QByteArray tmp = QFile::encodeName(salida + QStringLiteral(".tmp"));
        ::unlink(tmp.constData());
        sqlite3* src = nullptr;
        sqlite3* dst = nullptr;
        sqlite3_open_v2(QFile::encodeName(f).constData(), &src, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_open_v2(tmp.constData(), &dst, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        // The copy with the service's settings: no journal, no sync, and a
        // small page cache on both sides (the copy uses each page once).
        sqlite3_exec(dst, "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; PRAGMA cache_size=16", nullptr, nullptr,
                     nullptr);
        sqlite3_exec(src, "PRAGMA cache_size=16", nullptr, nullptr, nullptr);
        sqlite3_backup* b = sqlite3_backup_init(dst, "main", src, "main");
        Comprobar(sqlite3_backup_step(b, -1), SQLITE_DONE, state, "backup");
        sqlite3_backup_finish(b);
        sqlite3_close(dst);
        sqlite3_close(src);

        const int fd = ::open(tmp.constData(), O_RDONLY | O_CLOEXEC);
        z_stream z{};
        deflateInit(&z, Z_BEST_SPEED);
        int flush = Z_NO_FLUSH;
        uLong crc = 0;
        while (flush != Z_FINISH) {
            const ssize_t n = ::read(fd, in.data(), kBloque);
            flush = n <= 0 ? Z_FINISH : Z_NO_FLUSH;
            crc = crc32(crc, in.data(), uInt(n > 0 ? n : 0));
            z.next_in = in.data();
            z.avail_in = uInt(n > 0 ? n : 0);
            do {
                z.next_out = buf.data();
                z.avail_out = uInt(kBloque);
                deflate(&z, flush);
                if (::write(out, buf.data(), kBloque - z.avail_out) < 0)
                    state.SkipWithError("write");
            } while (z.avail_out == 0);
        }
        deflateEnd(&z);
        benchmark::DoNotOptimize(crc);
        ::close(fd);
        ::unlink(tmp.constData());
    }
    ::fsync(out);
    ::close(out);
}

// sqlite3_backup of a whole database from one file into another (which
// may be a live database: the copy takes its write lock).
void CopiarBase(const QByteArray& origen, const QByteArray& destino, int flags, benchmark::State& state)
{
    sqlite3* src = nullptr;
    sqlite3* dst = nullptr;
    sqlite3_open_v2(origen.constData(), &src, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_open_v2(destino.constData(), &dst, flags, nullptr);
    sqlite3_backup* b = sqlite3_backup_init(dst, "main", src, "main");
    Comprobar(sqlite3_backup_step(b, -1), SQLITE_DONE, state, "backup");
    sqlite3_backup_finish(b);
    sqlite3_close(dst);
    sqlite3_close(src);
}

void Sincronizar(const QByteArray& ruta, int flags)
{
    const int fd = ::open(ruta.constData(), flags | O_CLOEXEC);
    ::fsync(fd);
    ::close(fd);
}

// Each file inflated by hand from its own deflate file into a working
// folder, synced; then, as the service keeps the previous data until every
// database holds the new one, each live database copied aside there with
// sqlite3_backup and synced, and the folder synced, before the first live
// database is written; then each image copied into its live database with
// sqlite3_backup, and the folder removed.
void RestauracionManual(const QStringList& comprimidos, const QStringList& destinos, const QString& carpeta,
                        benchmark::State& state)
{
    const QByteArray dir = QFile::encodeName(carpeta);
    ::mkdir(dir.constData(), 0700);
    std::vector<unsigned char> in(kBloque), buf(kBloque);
    QList<QByteArray> imagenes, anteriores;
    for (qsizetype i = 0; i < comprimidos.size(); ++i) {
        imagenes << dir + "/" + QFile::encodeName(QFileInfo(destinos.at(i)).fileName());
        anteriores << imagenes.back() + ".anterior";
        const int fd = ::open(QFile::encodeName(comprimidos.at(i)).constData(), O_RDONLY | O_CLOEXEC);
        const int out = ::open(imagenes.back().constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        z_stream z{};
        inflateInit(&z);
        int rc = Z_OK;
        uLong crc = 0;
        while (rc != Z_STREAM_END) {
            const ssize_t n = ::read(fd, in.data(), kBloque);
            if (n <= 0)
                break;
            z.next_in = in.data();
            z.avail_in = uInt(n);
            do {
                z.next_out = buf.data();
                z.avail_out = uInt(kBloque);
                rc = inflate(&z, Z_NO_FLUSH);
                const size_t hechos = kBloque - z.avail_out;
                crc = crc32(crc, buf.data(), uInt(hechos));
                if (::write(out, buf.data(), hechos) < 0)
                    state.SkipWithError("write");
            } while (z.avail_out == 0);
        }
        inflateEnd(&z);
        benchmark::DoNotOptimize(crc);
        ::fsync(out);
        ::close(out);
        ::close(fd);
    }
    for (qsizetype i = 0; i < destinos.size(); ++i) {
        CopiarBase(QFile::encodeName(destinos.at(i)), anteriores.at(i),
                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, state);
        Sincronizar(anteriores.at(i), O_RDONLY);
    }
    Sincronizar(dir, O_RDONLY | O_DIRECTORY);
    for (qsizetype i = 0; i < destinos.size(); ++i)
        CopiarBase(imagenes.at(i), QFile::encodeName(destinos.at(i)), SQLITE_OPEN_READWRITE, state);
    for (qsizetype i = 0; i < destinos.size(); ++i) {
        ::unlink(imagenes.at(i).constData());
        ::unlink(anteriores.at(i).constData());
    }
    ::rmdir(dir.constData());
}

void BM_CopiaServicio(benchmark::State& state)
{
    UiBench ui;
    ui::SetCurrent(&ui);
    Datos& d = LosDatos();
    for (auto _ : state) {
        const Cronometro reloj("copia");
        ColeccionConexiones col = d.Conexiones();
        std::shared_ptr<compression::ZlibTool> z;
        d.Servicio().RealizarCopiaSeg(col, d.Ficheros(), z, d.info);
    }
    if (ui.avisos > 0)
        state.SkipWithError("la copia falló");
    state.counters["bytes"] = double(QFile(d.archivo).size());
    ui::SetCurrent(nullptr);
}

void BM_CopiaManual(benchmark::State& state)
{
    Datos& d = LosDatos();
    const QString salida = d.fuera.filePath(QStringLiteral("manual.z"));
    for (auto _ : state) {
        const Cronometro reloj("copiaManual");
        CopiaManual(d.ficheros, salida, state);
    }
    state.counters["bytes"] = double(QFile(salida).size());
}

void BM_RestaurarServicio(benchmark::State& state)
{
    UiBench ui;
    ui::SetCurrent(&ui);
    Datos& d = LosDatos();
    if (!QFile::exists(d.archivo)) {
        ColeccionConexiones col = d.Conexiones();
        std::shared_ptr<compression::ZlibTool> z;
        d.Servicio().RealizarCopiaSeg(col, d.Ficheros(), z, d.info);
    }
    for (auto _ : state) {
        const Cronometro reloj("restauracion");
        ColeccionConexiones col = d.Conexiones();
        std::shared_ptr<compression::ZlibTool> z;
        if (!d.Servicio().RestaurarCopiaSeg(col, z, d.info, {}))
            state.SkipWithError("no se restauró");
    }
    if (ui.avisos > 0)
        state.SkipWithError("la restauración falló");
    ui::SetCurrent(nullptr);
}

void BM_RestaurarManual(benchmark::State& state)
{
    Datos& d = LosDatos();
    // One deflate file per database, made before the timing.
    QStringList comprimidos;
    for (const QString& f : d.ficheros) {
        const QString salida = d.fuera.filePath(QFileInfo(f).fileName() + QStringLiteral(".z"));
        CopiaManual({f}, salida, state);
        comprimidos << salida;
    }
    const QString carpeta = d.carpeta.Ruta(QStringLiteral(".restauracion-a-mano"));
    for (auto _ : state) {
        const Cronometro reloj("restauracionManual");
        RestauracionManual(comprimidos, d.ficheros, carpeta, state);
    }
}

// Several rounds of each; run with --benchmark_enable_random_interleaving=true,
// so that a change of the machine's load touches ours and the baseline alike.
const int kRondas = qEnvironmentVariableIsSet("DUZ_BENCH_RONDAS") ? qEnvironmentVariableIntValue("DUZ_BENCH_RONDAS") : 3;
BENCHMARK(BM_CopiaManual)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(kRondas);
BENCHMARK(BM_CopiaServicio)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(kRondas);
BENCHMARK(BM_RestaurarManual)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(kRondas);
BENCHMARK(BM_RestaurarServicio)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(kRondas);

// The medians of every iteration, ours beside the baseline; the difference
// is what ours costs more (on a small database, its fixed cost).
void Tabla()
{
    const auto linea = [](const char* que, const char* nuestra, const char* cruda) {
        const auto& a = Tiempos()[nuestra];
        const auto& b = Tiempos()[cruda];
        if (a.empty() || b.empty())
            return;
        const double x = bench::Mediana(a);
        const double y = bench::Mediana(b);
        std::printf("%-14s %10.1f ms %10.1f ms %7.2fx %+9.1f ms\n", que, x, y, x / y, x - y);
    };
    std::printf("\n%-14s %13s %13s %8s %12s\n", "(medianas)", "servicio", "a mano", "razón", "diferencia");
    linea("Copia", "copia", "copiaManual");
    linea("Recuperación", "restauracion", "restauracionManual");
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Tabla();
    return 0;
}
