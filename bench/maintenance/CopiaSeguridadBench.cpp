// Backup and restore of a parish database of 1,000,000 persons, donations
// and receipts (DUZ_BENCH_PERSONAS changes the number) with its accounting
// database, through the maintenance service, against the plain raw way in
// the same run. Before the backup, 10,000 of its donors (or all, when
// fewer; DUZ_BENCH_CERTIFICADOS changes the number) get three receipts of
// 2025 each, their certificates numbered by the store's generation and
// printed as the add-in's print records them (the fill of the
// certificates, then what the print records once it happened). The backup
// archives the four files the window's backup does (the parish,
// accounting, report and picture databases); its raw way: each file copied
// with sqlite3_backup (what "sqlite3 .backup" does) and deflated by hand
// with zlib at level 1, on every core the process may use as the
// program's compressor does, one stream per file into one file, synced.
// The restore brings back the parish and accounting databases of an
// archive made before the rounds, after which the live data handed out
// more (Datos::EmitirTrasLaCopia) and, each round, changed; the restore
// carries what the live data handed out into the restored data. Its raw
// way: inflated by hand into a working folder beside the databases, the
// same carrying done set-based on the C API (EmitidosAMano.h), the live
// databases copied aside there and synced (the service keeps the previous
// data until the restore is done), then each image copied into its live
// database with sqlite3_backup; the raw restore that carries nothing is
// timed too. Every round of either side is checked, untimed: a backup's
// output, unpacked, holds the data of the four files, every row of every
// table; after a restore, the live databases hold the archive's data again
// (every row of every table but what a restore carries), and what either
// side carried is the same, every value of every row. `--alterar` spoils
// our archive after each backup and our restored data after each restore:
// the run fails.

#include "CarpetaPrueba.h"
#include "CarpetaPrograma.h"
#include "EmitidosAMano.h"
#include "comun/InformesDonativos.h"

#include "maintenance/ArchivoCopia.h"
#include "maintenance/IDialogosMantenimiento.h"
#include "maintenance/cMantenimientoBD.h"
#include "platform/compression/ZlibTool.h"
#include "platform/db/Transaction.h"
#include "platform/pvapi/cCPassword.h"
#include "platform/pvapi/cDuzediv.h"
#include "platform/pvapi/cInfoConfiguracion.h"
#include "platform/ui/Ui.h"
#include "schema/Estructura.h"
#include "stores/EmisionesStore.h"
#include "stores/ReciboStore.h"
#include "support/Rondas.h"
#include "support/Instrucciones.h"
#include "support/Intercalado.h"
#include "support/Mediana.h"
#include "support/SqliteCrudo.h"
#include "support/UiSilenciosa.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sqlite3.h>
#include <unistd.h>
#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>
#include <zlib.h>

namespace {

// Questions answered Yes (the restore's, which names what the live data
// handed out after the backup, among them); a warning means the command
// failed.
class UiBench : public UiSilenciosa {
public:
    int avisos = 0;

protected:
    int showMessage(const ui::Message& m) override
    {
        if (m.icon == ui::vbExclamation && m.buttons != ui::vbYesNo) {
            std::fprintf(stderr, "aviso: %s\n", qPrintable(m.text));
            ++avisos;
        }
        return m.buttons == ui::vbYesNo ? ui::vbYes : ui::vbOK;
    }
};

// The backup writes `nuevo`; the restore reads `existente`.
class Dialogos : public IDialogosMantenimiento {
public:
    Dialogos(QString nuevo, QString existente) : m_nuevo(std::move(nuevo)), m_existente(std::move(existente)) {}
    QString ArchivoCopiaNuevo(const QString&) override { return m_nuevo; }
    QString ArchivoCopiaExistente(const QString&) override { return m_existente; }
    std::optional<EleccionMunicipios> ElegirMunicipios(db::Connection&) override { return std::nullopt; }

private:
    QString m_nuevo;
    QString m_existente;
};

// The register of the donation certificates handed out.
constexpr const char* kRegistroEmitidos = "__duz_certificado_emitido";

// What a restore carries from the live parish data into the restored one
// (checked apart, below): the AutoNumber counters, the series' highest
// numbers and the program's records of the certificates handed out.
constexpr const char* kLlevadas = "name IN ('sqlite_sequence', '__duz_serie') OR lower(substr(name, 1, 17)) = "
                                  "'__duz_certificado'";

// The data of a database, every row of every table (`soloDatos`: but what a
// restore carries), as one number: two databases with the same number hold
// the same data.
quint64 HuellaBase(sqlite3* h, bool soloDatos = false)
{
    std::vector<std::string> tablas;
    sqlite3_stmt* st = bench::Preparar(h, std::string("SELECT name FROM sqlite_master WHERE type = 'table'")
                                              + (soloDatos ? std::string(" AND NOT (") + kLlevadas + ")" : "")
                                              + " ORDER BY name");
    while (sqlite3_step(st) == SQLITE_ROW)
        tablas.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    bench::Huella huella;
    for (const std::string& tabla : tablas) {
        huella.Mezclar(tabla.data(), int(tabla.size()));
        st = bench::Preparar(h, "SELECT * FROM \"" + tabla + "\"");
        huella.Filas(st);
        sqlite3_finalize(st);
    }
    return huella.Valor();
}

// What a restore carried, every value of every row with its rowid, one
// line a table: the counters and series by name, the register by donor,
// institution and year (it is written whole, in that order), the records
// of prints and reissues in their order (a certificate's last paper is its
// last row).
std::string HuellaLlevada(sqlite3* h)
{
    std::vector<std::pair<std::string, std::string>> tablas;
    sqlite3_stmt* st =
        bench::Preparar(h, std::string("SELECT name FROM sqlite_master WHERE type = 'table' AND (") + kLlevadas
                               + ") ORDER BY name");
    while (sqlite3_step(st) == SQLITE_ROW) {
        const std::string tabla = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        const std::string orden =
            tabla == "sqlite_sequence"     ? "name, seq"
            : tabla == "__duz_serie"       ? "nombre"
            : tabla == kRegistroEmitidos ? "CodPersonaDonativo, CodInstitucion, Ejercicio, NumCertificado COLLATE BINARY"
                                           : "rowid";
        tablas.emplace_back(tabla, "SELECT rowid AS fila_, * FROM \"" + tabla + "\" ORDER BY " + orden);
    }
    sqlite3_finalize(st);
    std::string texto;
    for (const auto& [tabla, sql] : tablas) {
        st = bench::Preparar(h, sql);
        bench::Huella huella;
        huella.Filas(st);
        sqlite3_finalize(st);
        texto += tabla + "=" + std::to_string(huella.Contadas()) + ":" + std::to_string(huella.Valor()) + "\n";
    }
    return texto;
}

quint64 HuellaBase(db::Connection& con) { return HuellaBase(con.handle(), true); }

// The data of a database file, read on a connection of its own; 0 when it
// does not open as a database.
quint64 HuellaFichero(const QString& ruta)
{
    sqlite3* h = nullptr;
    quint64 huella = 0;
    if (sqlite3_open_v2(QFile::encodeName(ruta).constData(), &h, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK
        && sqlite3_exec(h, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) == SQLITE_OK)
        huella = HuellaBase(h);
    sqlite3_close(h);
    return huella;
}

// The large parish and accounting databases, made once for the whole run,
// with the report and picture databases of a program folder beside them.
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
        // Only what is missing: the report and picture databases.
        CrearCarpetaPrograma(QFileInfo(carpeta.Ruta(QStringLiteral("Duzediv.mdb"))).path());
        conLocal = carpeta.AbrirParroquia();
        conContabilidad = carpeta.AbrirContabilidad();
        ficheros = {carpeta.Ruta(QStringLiteral("Duzediv.mdb")), carpeta.Ruta(QStringLiteral("Contabilidad.mdb")),
                    carpeta.Ruta(QStringLiteral("Informes.mdb")), carpeta.Ruta(QStringLiteral("Imagenes.img"))};
        // At least the five donors whose certificates the live data hands
        // out again after the backup (EmitirTrasLaCopia).
        const int certificados = qBound(5,
                                        qEnvironmentVariableIsSet("DUZ_BENCH_CERTIFICADOS")
                                            ? qEnvironmentVariableIntValue("DUZ_BENCH_CERTIFICADOS")
                                            : 10000,
                                        personas);
        ImprimirCertificados(certificados);
        archivo = fuera.filePath(QStringLiteral("copia.copiabd"));
        archivoRecuperacion = fuera.filePath(QStringLiteral("recuperacion.copiabd"));
        for (const QString& f : ficheros)
            std::fprintf(stderr, "%s: %lld bytes\n", qPrintable(QFileInfo(f).fileName()), QFile(f).size());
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

    // The four files of the window's backup.
    FicherosDatos Ficheros() const
    {
        FicherosDatos f;
        f.parroquia = ficheros.at(0);
        f.contabilidad = ficheros.at(1);
        f.informes = ficheros.at(2);
        f.imagenes = ficheros.at(3);
        return f;
    }

    // The databases a restore brings back: those of the connections.
    QStringList Restaurables() const { return ficheros.mid(0, 2); }

    cMantenimientoBD Servicio()
    {
        OpcionesMantenimiento opciones;
        opciones.dialogos = std::make_shared<Dialogos>(archivo, archivoRecuperacion);
        return cMantenimientoBD(servicio, opciones);
    }

    // The live data of the restored databases, but what a restore carries.
    std::pair<quint64, quint64> Huella() { return {HuellaBase(conLocal), HuellaBase(conContabilidad)}; }

    // Donors 1..`cuantos` (donor n gave donation n) get receipts of 2025
    // without a certificate, Ctrl+N's generation numbers them and the
    // year's certificates are filled and printed: what the print records
    // (its papers, their days and totals) is the add-in's own.
    void ImprimirCertificados(int cuantos)
    {
        QElapsedTimer reloj;
        reloj.start();
        bench::Ejecutar(conLocal.handle(),
                        "INSERT INTO Recibo (CodDonativo, CodRemesa, NumeroRecibo, NumCertificado, Fecha, Importe, "
                        "ImporteEur, PagoBanco) SELECT D.IDDonativo, 0, '2025' || printf('%08d', 3 * (D.IDDonativo - 1) "
                        "+ M.n), '0', '2025' || M.mes || '05', 1000, 6.01, 0 FROM Donativo AS D, (SELECT 1 AS n, '01' "
                        "AS mes UNION ALL SELECT 2, '05' UNION ALL SELECT 3, '09') AS M WHERE D.IDDonativo <= "
                        + std::to_string(cuantos));
        const int numerados = ReciboStore(conLocal).GenerarCertificados(2025).nuevos;
        FiltroInforme recibos;
        recibos.Y(QStringLiteral("R.Fecha >= ?"), {QStringLiteral("20250101")});
        recibos.Y(QStringLiteral("R.Fecha <= ?"), {QStringLiteral("20251231")});
        const qsizetype impresos = Imprimir(recibos);
        std::fprintf(stderr, "%d certificados numerados, %lld impresos (%lld ms)\n", numerados, qint64(impresos),
                     qint64(reloj.elapsed()));
        if (numerados != cuantos || impresos != cuantos || EmisionesStore(conLocal).Entregados().size() < cuantos) {
            std::fprintf(stderr, "los certificados no se imprimieron como se esperaba\n");
            std::exit(1);
        }
    }

    // After the backup the parish hands out more, the way the program does
    // it: two receipts of 2026 for each of donors 1 to 3 and one of 2025
    // for donor 4, numbered as the record dialog numbers them; donor 5
    // renamed; Ctrl+N's generation numbers 2026 and joins donor 4's
    // receipt to his certificate; the certificates of 2026 and those of
    // donors 4 and 5 printed again. What the restored data then disagrees
    // with: the certificates of 2026 (their gifts are not in it), donor 4's
    // (another total) and donor 5's (another name).
    void EmitirTrasLaCopia()
    {
        const auto insertar = [this](qint64 donativo, int anio, const char* fecha) {
            ReciboStore recibos(conLocal);
            db::Transaction escritura(conLocal);
            const QByteArray numero = recibos.SiguienteNumero(ReciboStore::Numeracion::Recibo, anio).toUtf8();
            sqlite3_stmt* st = bench::Preparar(conLocal.handle(),
                                               "INSERT INTO Recibo (CodDonativo, CodRemesa, NumeroRecibo, "
                                               "NumCertificado, Fecha, Importe, ImporteEur, PagoBanco) VALUES (?1, 0, "
                                               "?2, '0', ?3, 1000, 6.01, 0)");
            sqlite3_bind_int64(st, 1, donativo);
            sqlite3_bind_text(st, 2, numero.constData(), int(numero.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(st, 3, fecha, -1, SQLITE_STATIC);
            bench::Paso(conLocal.handle(), st);
            sqlite3_finalize(st);
            escritura.Commit();
        };
        for (qint64 donativo = 1; donativo <= 3; ++donativo) {
            insertar(donativo, 2026, "20260110");
            insertar(donativo, 2026, "20260210");
        }
        insertar(4, 2025, "20251205");
        bench::Ejecutar(conLocal.handle(), "UPDATE Padron SET Nombre = 'Renombrada tras la copia' WHERE IDPadron = "
                                           "(SELECT CodPersonaDonativo FROM Donativo WHERE IDDonativo = 5)");
        const int numerados = ReciboStore(conLocal).GenerarCertificados(2026).nuevos;
        ReciboStore(conLocal).GenerarCertificados(2025);
        FiltroInforme de2026;
        de2026.Y(QStringLiteral("R.Fecha >= ?"), {QStringLiteral("20260101")});
        FiltroInforme reimpresos;
        reimpresos.Y(QStringLiteral("R.Fecha >= ?"), {QStringLiteral("20250101")});
        reimpresos.Y(QStringLiteral("R.Fecha <= ?"), {QStringLiteral("20251231")});
        reimpresos.Y(QStringLiteral("R.CodDonativo IN (4, 5)"));
        qsizetype impresos = 0;
        for (const FiltroInforme& filtro : {de2026, reimpresos})
            impresos += Imprimir(filtro);
        std::fprintf(stderr, "tras la copia: %d certificados numerados, %lld impresos\n", numerados, qint64(impresos));
        if (numerados != 3 || impresos != 5) {
            std::fprintf(stderr, "los certificados de después de la copia no se imprimieron como se esperaba\n");
            std::exit(1);
        }
        // Every round starts from this live data: both sides carry the same.
        QFile::remove(vivaTrasLaCopia);
        CopiarConexion(conLocal.handle(), vivaTrasLaCopia, true);
    }

    // The live parish data as EmitirTrasLaCopia left it, again.
    void Reponer() { CopiarConexion(conLocal.handle(), vivaTrasLaCopia, false); }

    // The certificates of the receipts `recibos` keeps filled and printed,
    // as "Todos" does; how many it handed out.
    qsizetype Imprimir(const FiltroInforme& recibos)
    {
        db::Connection conInformes;
        conInformes.Open(QStringLiteral("Data Source=%1;Jet OLEDB:Database Password=%2")
                             .arg(ficheros.at(2), PVAPI::cCPassword::PASSWORD_INFORMES()));
        informes_donativos::CertificadosLlenados llenados =
            informes_donativos::LlenarCertificados(conLocal, conInformes, false, ReciboStore::CertificadosDe(recibos));
        const qsizetype impresos = llenados.entregas.size();
        informes_donativos::EntregaAlImprimir(conLocal, std::move(llenados.entregas))();
        informes_donativos::Vaciar(conInformes, "Informe_Certificado_Recibo");
        conInformes.Close();
        return impresos;
    }

    // The database of `h` copied into the file `ruta` (`aFichero`) or back
    // from it, with sqlite3_backup.
    static void CopiarConexion(sqlite3* h, const QString& ruta, bool aFichero)
    {
        sqlite3* f = nullptr;
        sqlite3_open_v2(QFile::encodeName(ruta).constData(), &f,
                        aFichero ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE : SQLITE_OPEN_READONLY, nullptr);
        sqlite3_backup* b =
            aFichero ? sqlite3_backup_init(f, "main", h, "main") : sqlite3_backup_init(h, "main", f, "main");
        const int rc = b ? sqlite3_backup_step(b, -1) : SQLITE_ERROR;
        sqlite3_backup_finish(b);
        sqlite3_close(f);
        if (rc != SQLITE_DONE) {
            std::fprintf(stderr, "no se pudo copiar %s: %s\n", qPrintable(ruta), sqlite3_errstr(rc));
            std::exit(1);
        }
    }

    CarpetaPrueba carpeta;
    QTemporaryDir fuera;
    QString vivaTrasLaCopia = fuera.filePath(QStringLiteral("viva-tras-la-copia.mdb"));
    db::Connection conLocal;
    db::Connection conContabilidad;
    QStringList ficheros;
    QString archivo;
    QString archivoRecuperacion;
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

// CPU time of the process, every thread's, in ms.
double CpuMs()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return (double(u.ru_utime.tv_sec) + double(u.ru_stime.tv_sec)) * 1e3
           + (double(u.ru_utime.tv_usec) + double(u.ru_stime.tv_usec)) / 1e3;
}

// Times one iteration's work into Tiempos()[nombre], and its CPU time into
// Tiempos()[nombre + " cpu"].
class Cronometro {
public:
    explicit Cronometro(const char* nombre) : m_nombre(nombre), m_cpu(CpuMs()) { m_reloj.start(); }
    ~Cronometro()
    {
        Tiempos()[m_nombre].push_back(double(m_reloj.nsecsElapsed()) / 1e6);
        Tiempos()[std::string(m_nombre) + " cpu"].push_back(CpuMs() - m_cpu);
    }

private:
    const char* m_nombre;
    double m_cpu;
    QElapsedTimer m_reloj;
};

void Comprobar(int rc, int esperado, benchmark::State& state, const char* que)
{
    if (rc != esperado)
        state.SkipWithError(que);
}

// One file deflated as one zlib stream on every core the process may use,
// as pigz does and as the program's compressor does: the file cut into as
// many ranges as threads, each range a raw deflate of its own ended on a
// byte boundary (the last one final), written in order between the zlib
// header and the Adler-32 of the whole. Returns false when a read fails.
bool DeflarEnParalelo(const QByteArray& ruta, int out)
{
    const int fd = ::open(ruta.constData(), O_RDONLY | O_CLOEXEC);
    struct stat st{};
    if (fd < 0 || ::fstat(fd, &st) != 0)
        return false;
    const off_t tamano = st.st_size;
    cpu_set_t nucleos;
    CPU_ZERO(&nucleos);
    sched_getaffinity(0, sizeof nucleos, &nucleos);
    const int hilos = std::max<int>(1, std::min<int>(CPU_COUNT(&nucleos), int(tamano / off_t(kBloque)) + 1));
    const off_t porHilo = (tamano / hilos + off_t(kBloque) - 1) / off_t(kBloque) * off_t(kBloque);
    struct Tramo {
        std::vector<unsigned char> salida;
        uLong adler = 1;
        off_t largo = 0;
        bool bien = true;
    };
    std::vector<Tramo> tramos(std::size_t(hilos), Tramo{});
    std::vector<std::thread> trabajadores;
    for (int t = 0; t < hilos; ++t) {
        trabajadores.emplace_back([&, t] {
            Tramo& tramo = tramos[std::size_t(t)];
            const off_t desde = std::min(tamano, porHilo * t);
            const off_t hasta = t + 1 == hilos ? tamano : std::min(tamano, porHilo * (t + 1));
            tramo.largo = hasta - desde;
            z_stream z{};
            deflateInit2(&z, Z_BEST_SPEED, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
            std::vector<unsigned char> in(kBloque), buf(kBloque);
            for (off_t en = desde; en < hasta || en == desde;) {
                const ssize_t n = hasta > en ? ::pread(fd, in.data(), std::size_t(std::min<off_t>(off_t(kBloque), hasta - en)), en) : 0;
                if (n < 0) {
                    tramo.bien = false;
                    break;
                }
                en += n;
                const bool fin = en >= hasta || n == 0;
                tramo.adler = adler32(tramo.adler, in.data(), uInt(n));
                z.next_in = in.data();
                z.avail_in = uInt(n);
                do {
                    z.next_out = buf.data();
                    z.avail_out = uInt(kBloque);
                    deflate(&z, !fin ? Z_NO_FLUSH : t + 1 == hilos ? Z_FINISH : Z_SYNC_FLUSH);
                    tramo.salida.insert(tramo.salida.end(), buf.data(), buf.data() + (kBloque - z.avail_out));
                } while (z.avail_out == 0);
                if (fin)
                    break;
            }
            deflateEnd(&z);
        });
    }
    for (std::thread& t : trabajadores)
        t.join();
    ::close(fd);
    const unsigned char cabecera[2] = {0x78, 0x01};
    bool bien = ::write(out, cabecera, 2) == 2;
    uLong adler = 1;
    for (const Tramo& tramo : tramos) {
        bien = bien && tramo.bien
               && ::write(out, tramo.salida.data(), tramo.salida.size()) == ssize_t(tramo.salida.size());
        adler = adler32_combine(adler, tramo.adler, tramo.largo);
    }
    const unsigned char cola[4] = {static_cast<unsigned char>(adler >> 24), static_cast<unsigned char>(adler >> 16),
                                   static_cast<unsigned char>(adler >> 8), static_cast<unsigned char>(adler)};
    return bien && ::write(out, cola, 4) == 4;
}

// sqlite3_backup of each file to a scratch file (what "sqlite3 .backup"
// does), deflated on every core into one output file, synced.
void CopiaManual(const QStringList& ficheros, const QString& salida, benchmark::State& state)
{
    const int out = ::open(QFile::encodeName(salida).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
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
        if (!DeflarEnParalelo(tmp, out))
            state.SkipWithError("deflate");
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
// folder; with `llevar`, what the live parish database (the first) handed
// out carried into its image (EmitidosAMano.h); the images synced; then, as
// the service keeps the previous data until every database holds the new
// one, each live database copied aside there with sqlite3_backup and
// synced, and the folder synced, before the first live database is
// written; then each image copied into its live database with
// sqlite3_backup, and the folder removed.
void RestauracionManual(const QStringList& comprimidos, const QStringList& destinos, const QString& carpeta,
                        bool llevar, benchmark::State& state)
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
        ::close(out);
        ::close(fd);
    }
    if (llevar) {
        sqlite3* h = nullptr;
        sqlite3_open_v2(imagenes.at(0).constData(), &h, SQLITE_OPEN_READWRITE, nullptr);
        bench::PrepararImagen(h);
        bench::LlevarEmitidos(h, QFile::encodeName(destinos.at(0)));
        sqlite3_close(h);
    }
    for (const QByteArray& imagen : imagenes)
        Sincronizar(imagen, O_RDONLY);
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

// A round whose result is wrong fails the run.
int g_fallos = 0;

void Fallar(benchmark::State& state, const QString& que)
{
    std::fprintf(stderr, "%s\n", qPrintable(que));
    ++g_fallos;
    state.SkipWithError(qPrintable(que));
}

// The data of the four files a backup copies, read before each benchmark's
// rounds: every round's output must unpack to the same data.
std::vector<quint64> HuellasOrigen(const QStringList& ficheros)
{
    std::vector<quint64> huellas;
    for (const QString& f : ficheros)
        huellas.push_back(HuellaFichero(f));
    return huellas;
}

// The service's archive, unpacked file by file into `trabajo` by its own
// reader (which checks the frame, the manifest, each size and CRC-32), holds
// the four files with the data of the originals, every row of every table.
QString ComprobarArchivo(const QString& archivo, const QStringList& ficheros, const std::vector<quint64>& huellas,
                         const QString& trabajo)
{
    try {
        const compression::ZlibTool compresor;
        LectorArchivoCopia lector(archivo, compresor);
        const ManifiestoCopia& m = lector.Manifiesto();
        const QString roles[] = {rol::Parroquia, rol::Contabilidad, rol::Informes, rol::Imagenes};
        if (m.ficheros.size() != ficheros.size())
            return QStringLiteral("la copia tiene %1 archivos").arg(m.ficheros.size());
        for (qsizetype i = 0; i < ficheros.size(); ++i) {
            const FicheroCopia* f = m.Buscar(roles[i]);
            if (!f)
                return QStringLiteral("la copia no tiene %1").arg(ficheros.at(i));
            const QString destino = trabajo + QStringLiteral("/servicio-") + QString::number(i);
            QFile::remove(destino);
            lector.Extraer(*f, destino);
            const bool iguales = HuellaFichero(destino) == huellas.at(std::size_t(i));
            QFile::remove(destino);
            if (!iguales)
                return QStringLiteral("la copia no tiene los datos de %1").arg(ficheros.at(i));
        }
    } catch (const ErrorArchivoCopia& e) {
        return QStringLiteral("la copia no se lee: %1").arg(QString::fromUtf8(e.what()));
    }
    return {};
}

// The raw side's output: one zlib stream per file, in order, each
// inflated into `trabajo` and holding the data of its original.
QString ComprobarManual(const QString& salida, const QStringList& ficheros, const std::vector<quint64>& huellas,
                        const QString& trabajo)
{
    QFile f(salida);
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("no hay copia a mano");
    const QByteArray datos = f.readAll();
    z_stream z{};
    inflateInit(&z);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(datos.constData()));
    z.avail_in = uInt(datos.size());
    std::vector<unsigned char> buf(kBloque);
    QString error;
    for (qsizetype i = 0; i < ficheros.size() && error.isEmpty(); ++i) {
        const QString destino = trabajo + QStringLiteral("/manual-") + QString::number(i);
        QFile imagen(destino);
        imagen.open(QIODevice::WriteOnly | QIODevice::Truncate);
        int rc = Z_OK;
        while (rc == Z_OK) {
            z.next_out = buf.data();
            z.avail_out = uInt(kBloque);
            rc = inflate(&z, Z_NO_FLUSH);
            imagen.write(reinterpret_cast<const char*>(buf.data()), qint64(kBloque - z.avail_out));
        }
        imagen.close();
        if (rc != Z_STREAM_END || HuellaFichero(destino) != huellas.at(std::size_t(i)))
            error = QStringLiteral("la copia a mano no tiene los datos de %1").arg(ficheros.at(i));
        QFile::remove(destino);
        inflateReset(&z);
    }
    if (error.isEmpty() && z.avail_in != 0)
        error = QStringLiteral("la copia a mano tiene más de lo copiado");
    inflateEnd(&z);
    return error;
}

// `--alterar`: our backup's archive has a byte in its middle changed after
// each round, and our restore's data changed again after it, so that the
// checks must fail the run.
bool g_alterar = false;

void Estropear(const QString& archivo)
{
    QFile f(archivo);
    if (!f.open(QIODevice::ReadWrite))
        return;
    f.seek(f.size() / 2);
    char c = 0;
    f.getChar(&c);
    f.seek(f.size() / 2);
    f.putChar(char(c ^ 0x5a));
}

void BM_CopiaServicio(benchmark::State& state)
{
    UiBench ui;
    ui::SetCurrent(&ui);
    Datos& d = LosDatos();
    const std::vector<quint64> huellas = HuellasOrigen(d.ficheros);
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(d.archivo);
        state.ResumeTiming();
        {
            const Cronometro reloj("copia");
            ColeccionConexiones col = d.Conexiones();
            std::shared_ptr<compression::ZlibTool> z;
            d.Servicio().RealizarCopiaSeg(col, d.Ficheros(), z, d.info);
        }
        state.PauseTiming();
        if (g_alterar)
            Estropear(d.archivo);
        const QString error = ui.avisos > 0 ? QStringLiteral("la copia falló") : ComprobarArchivo(d.archivo, d.ficheros, huellas, d.fuera.path());
        state.ResumeTiming();
        if (!error.isEmpty()) {
            Fallar(state, error);
            break;
        }
    }
    state.counters["bytes"] = double(QFile(d.archivo).size());
    ui::SetCurrent(nullptr);
}

void BM_CopiaManual(benchmark::State& state)
{
    Datos& d = LosDatos();
    const QString salida = d.fuera.filePath(QStringLiteral("manual.z"));
    const std::vector<quint64> huellas = HuellasOrigen(d.ficheros);
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(salida);
        state.ResumeTiming();
        {
            const Cronometro reloj("copiaManual");
            CopiaManual(d.ficheros, salida, state);
        }
        state.PauseTiming();
        const QString error = ComprobarManual(salida, d.ficheros, huellas, d.fuera.path());
        state.ResumeTiming();
        if (!error.isEmpty()) {
            Fallar(state, error);
            break;
        }
    }
    state.counters["bytes"] = double(QFile(salida).size());
}

// What both restores bring back, made once before their rounds from the
// data as it was made: the service's archive, one deflate file per
// database for the raw side, the data they hold and what the parish data
// had handed out then; after it, the live data hands out more
// (Datos::EmitirTrasLaCopia), which every round starts from.
struct OrigenRecuperacion {
    QStringList comprimidos;
    std::pair<quint64, quint64> huella;
    std::string llevadoAntes;
};

// The service's backup into `archivo`, the window's files; false when it failed.
bool HacerCopia(Datos& d, const QString& archivo)
{
    UiBench ui;
    ui::SetCurrent(&ui);
    ColeccionConexiones col = d.Conexiones();
    std::shared_ptr<compression::ZlibTool> z;
    d.Servicio().RealizarCopiaSeg(col, d.Ficheros(), z, d.info);
    ui::SetCurrent(nullptr);
    QFile::remove(archivo);
    return ui.avisos == 0 && QFile::rename(d.archivo, archivo);
}

const OrigenRecuperacion& LaRecuperacion(benchmark::State& state)
{
    static const OrigenRecuperacion origen = [&state] {
        Datos& d = LosDatos();
        OrigenRecuperacion o;
        if (!HacerCopia(d, d.archivoRecuperacion))
            Fallar(state, QStringLiteral("no se pudo hacer la copia que se recupera"));
        for (const QString& f : d.Restaurables()) {
            const QString salida = d.fuera.filePath(QFileInfo(f).fileName() + QStringLiteral(".z"));
            CopiaManual({f}, salida, state);
            o.comprimidos << salida;
        }
        o.huella = d.Huella();
        o.llevadoAntes = HuellaLlevada(d.conLocal.handle());
        d.EmitirTrasLaCopia();
        return o;
    }();
    return origen;
}

// Makes the live data differ from the archive's, untimed before each
// restore: one donation in fifty described anew, and a table with a row
// in the accounting database. A restore that wrote nothing, or not all,
// fails its check.
void CambiarDatos(Datos& d)
{
    bench::Ejecutar(d.conLocal.handle(), "UPDATE Donativo SET Descripcion = 'Cambiado tras la copia' WHERE rowid % 50 = 0");
    bench::Ejecutar(d.conContabilidad.handle(),
                    "CREATE TABLE IF NOT EXISTS CambioTrasLaCopia (n INTEGER); INSERT INTO CambioTrasLaCopia VALUES (1)");
}

// The certificates the live data has handed out (number, donor,
// institution, year), as the register of a restored database must hold them.
std::set<std::string> CertificadosDados(db::Connection& con)
{
    std::set<std::string> dados;
    for (const CertificadoDado& c : EmisionesStore(con).Certificados())
        dados.insert(QStringLiteral("%1|%2|%3|%4").arg(c.numero).arg(c.donante).arg(c.institucion).arg(c.ejercicio)
                         .toStdString());
    return dados;
}

std::set<std::string> CertificadosRegistrados(sqlite3* h)
{
    std::set<std::string> registrados;
    if (sqlite3_table_column_metadata(h, nullptr, kRegistroEmitidos, nullptr, nullptr, nullptr, nullptr, nullptr,
                                      nullptr)
        != SQLITE_OK)
        return registrados;
    sqlite3_stmt* st = bench::Preparar(h, "SELECT NumCertificado || '|' || CodPersonaDonativo || '|' || "
                                          "CodInstitucion || '|' || Ejercicio FROM " + std::string(kRegistroEmitidos));
    while (sqlite3_step(st) == SQLITE_ROW)
        registrados.emplace(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    return registrados;
}

// One restore round of either side: the live data as it was after the
// backup handed out more, then changed; the restore timed; then the live
// data checked against the archive's. A restore that carries (`lleva`)
// must also leave in the register every certificate the live data had
// handed out, and carry what every other round of either side carried,
// every value of every row (HuellaLlevada), which must be more than the
// archive held. The old restore by hand carries nothing.
std::string g_llevado; // what the first round that carried left
const char* g_llevadoPor = "";

template <typename Recuperar>
void RondasRecuperacion(benchmark::State& state, const char* nombre, const OrigenRecuperacion& origen,
                        bool lleva, Recuperar&& recuperar)
{
    std::string& llevado = g_llevado;
    Datos& d = LosDatos();
    for (auto _ : state) {
        state.PauseTiming();
        d.Reponer();
        CambiarDatos(d);
        const bool cambiados = d.Huella() != origen.huella;
        const std::set<std::string> dados = lleva ? CertificadosDados(d.conLocal) : std::set<std::string>{};
        state.ResumeTiming();
        bool hecha = false;
        {
            const Cronometro reloj(nombre);
            hecha = recuperar();
        }
        state.PauseTiming();
        const bool iguales = d.Huella() == origen.huella;
        const bool registrados = !lleva || CertificadosRegistrados(d.conLocal.handle()) == dados;
        const std::string esta = lleva ? HuellaLlevada(d.conLocal.handle()) : std::string();
        if (lleva && llevado.empty()) {
            llevado = esta;
            g_llevadoPor = nombre;
            std::fprintf(stderr, "lo llevado (%s):\n%s", nombre, esta.c_str());
        }
        state.ResumeTiming();
        if (!cambiados || !hecha || !iguales) {
            Fallar(state, QStringLiteral("%1: los datos no son los de la copia").arg(QString::fromUtf8(nombre)));
            break;
        }
        if (!registrados) {
            Fallar(state, QStringLiteral("%1: el registro no guarda los %2 certificados dados")
                              .arg(QString::fromUtf8(nombre))
                              .arg(dados.size()));
            break;
        }
        if (lleva && (esta != llevado || esta == origen.llevadoAntes)) {
            Fallar(state, QStringLiteral("%1 no lleva lo que llevó %2:\n%3")
                              .arg(QString::fromUtf8(nombre), QString::fromUtf8(g_llevadoPor),
                                   QString::fromStdString(esta)));
            break;
        }
    }
}

void BM_RestaurarServicio(benchmark::State& state)
{
    Datos& d = LosDatos();
    const OrigenRecuperacion& origen = LaRecuperacion(state);
    UiBench ui;
    ui::SetCurrent(&ui);
    RondasRecuperacion(state, "restauracion", origen, true, [&] {
        ColeccionConexiones col = d.Conexiones();
        std::shared_ptr<compression::ZlibTool> z;
        const bool hecha = d.Servicio().RestaurarCopiaSeg(col, z, d.info, {}) && ui.avisos == 0;
        if (g_alterar)
            CambiarDatos(d);
        return hecha;
    });
    ui::SetCurrent(nullptr);
}

// The raw restore's rounds; with `llevar`, it does the same work as the
// service, carrying what the live data handed out into the image before
// the copy; without, it brings back the archive's data and no more.
void RondasAMano(benchmark::State& state, const char* nombre, bool llevar)
{
    Datos& d = LosDatos();
    const OrigenRecuperacion& origen = LaRecuperacion(state);
    const QString carpeta = d.carpeta.Ruta(QStringLiteral(".restauracion-a-mano"));
    RondasRecuperacion(state, nombre, origen, llevar, [&] {
        RestauracionManual(origen.comprimidos, d.Restaurables(), carpeta, llevar, state);
        return !state.error_occurred();
    });
}

void BM_RestaurarManual(benchmark::State& state) { RondasAMano(state, "restauracionManual", true); }
void BM_RestaurarManualSinLlevar(benchmark::State& state) { RondasAMano(state, "restauracionSinLlevar", false); }

// Several rounds of each, interleaved at random (bench::InicializarIntercalado),
// so that a change of the machine's load touches ours and the baseline alike.
const int kRondas = qEnvironmentVariableIsSet("DUZ_BENCH_RONDAS") ? qEnvironmentVariableIntValue("DUZ_BENCH_RONDAS") : 3;
BENCHMARK(BM_CopiaManual)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(kRondas);
BENCHMARK(BM_CopiaServicio)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(kRondas);
BENCHMARK(BM_RestaurarManual)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(kRondas);
BENCHMARK(BM_RestaurarManualSinLlevar)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(kRondas);
BENCHMARK(BM_RestaurarServicio)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(kRondas);

// The medians of every iteration, ours beside the baseline, with the
// fastest and slowest; the difference is what ours costs more (on a small
// database, its fixed cost).
void Tabla()
{
    const auto rango = [](const std::vector<double>& v) {
        return QStringLiteral("%1-%2")
            .arg(*std::min_element(v.begin(), v.end()), 0, 'f', 1)
            .arg(*std::max_element(v.begin(), v.end()), 0, 'f', 1);
    };
    const auto linea = [&rango](const char* que, const std::string& nuestra, const std::string& cruda) {
        const auto& a = Tiempos()[nuestra];
        const auto& b = Tiempos()[cruda];
        if (a.empty() || b.empty())
            return;
        const double x = bench::Mediana(a);
        const double y = bench::Mediana(b);
        std::printf("%-14s %10.1f ms %10.1f ms %7.2fx %+9.1f ms   (%s / %s ms)\n", que, x, y, x / y, x - y,
                    qPrintable(rango(a)), qPrintable(rango(b)));
    };
    std::printf("\n%-14s %13s %13s %8s %12s   %s\n", "(medianas)", "servicio", "a mano", "razón", "diferencia",
                "(extremos)");
    linea("Copia", "copia", "copiaManual");
    linea("  CPU", "copia cpu", "copiaManual cpu");
    linea("Recuperación", "restauracion", "restauracionManual");
    linea("  CPU", "restauracion cpu", "restauracionManual cpu");
    linea("  sin llevar", "restauracion", "restauracionSinLlevar");
    linea("  CPU", "restauracion cpu", "restauracionSinLlevar cpu");
}


// `perfil`, for callgrind (`--instr-atstart=no`): one restore of the
// service alone is counted, after the data, its archive, what the live data
// handed out after it and the change (support/Instrucciones.h).
int Perfil()
{
    Datos& d = LosDatos();
    if (!HacerCopia(d, d.archivoRecuperacion))
        return 1;
    d.EmitirTrasLaCopia();
    CambiarDatos(d);
    UiBench ui;
    ui::SetCurrent(&ui);
    bool hecha = false;
    bench::ContarInstrucciones("restauracion", [&] {
        ColeccionConexiones col = d.Conexiones();
        std::shared_ptr<compression::ZlibTool> z;
        hecha = d.Servicio().RestaurarCopiaSeg(col, z, d.info, {}) && ui.avisos == 0;
    });
    ui::SetCurrent(nullptr);
    return hecha ? 0 : 1;
}

// `planes`: the raw side's carrying into the parish image of a backup, once,
// each statement printed with its plan (EXPLAIN QUERY PLAN); `perfil-a-mano`:
// the same carrying alone counted under callgrind.
int LlevarAMano(bool planes)
{
    Datos& d = LosDatos();
    if (!HacerCopia(d, d.archivoRecuperacion))
        return 1;
    const QString imagen = d.fuera.filePath(QStringLiteral("imagen.mdb"));
    try {
        const compression::ZlibTool compresor;
        LectorArchivoCopia lector(d.archivoRecuperacion, compresor);
        lector.Extraer(*lector.Manifiesto().Buscar(rol::Parroquia), imagen);
    } catch (const ErrorArchivoCopia& e) {
        std::fprintf(stderr, "la copia no se lee: %s\n", e.what());
        return 1;
    }
    d.EmitirTrasLaCopia();
    sqlite3* h = nullptr;
    sqlite3_open_v2(QFile::encodeName(imagen).constData(), &h, SQLITE_OPEN_READWRITE, nullptr);
    bench::PrepararImagen(h);
    if (planes)
        bench::LlevarEmitidos(h, QFile::encodeName(d.ficheros.at(0)), true);
    else
        bench::ContarInstrucciones("llevar a mano",
                                   [&] { bench::LlevarEmitidos(h, QFile::encodeName(d.ficheros.at(0))); });
    sqlite3_close(h);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc == 2 && std::strcmp(argv[1], "perfil") == 0)
        return Perfil();
    if (argc == 2 && (std::strcmp(argv[1], "planes") == 0 || std::strcmp(argv[1], "perfil-a-mano") == 0))
        return LlevarAMano(std::strcmp(argv[1], "planes") == 0);
    g_alterar = bench::QuitarOpcion(argc, argv, "--alterar");
    bench::InicializarIntercalado(argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Tabla();
    return g_fallos == 0 ? 0 : 1;
}
