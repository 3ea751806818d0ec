/*
 * Wraps SQLite's default file system in one that forwards every call unchanged but counts moments:
 * writes into chosen main database files, and syncs, truncations and removals of any file. When
 * armed and the count reaches its target, the process raises SIGKILL. Instalar copies the default
 * file system, replaces only opening and removal, and makes the copy the default. Abrir pairs each
 * wrapper with a real file that every method forwards to. Armar sets the target and resets the
 * count, and ArmarAlConfirmar defers that to a connection's commit hook.
 */
#include "support/MuerteAlEscribir.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <sqlite3.h>
#include <utility>

namespace testsupport::muerte_al_escribir {
namespace {

// Shared by every wrapped file. g_real is set by Instalar, which must run before any database is
// opened.
sqlite3_vfs* g_real = nullptr;
sqlite3_vfs g_vfs;
bool g_armado = false;
Momento g_momento = Momento::Escritura;
int g_matarEn = 0;
int g_escrituras = 0;
QStringList g_archivos;

// One more of the moments counted; the process ends at the chosen one.
void Contar(Momento momento)
{
    // The pre-increment never equals a target of 0, so Armar(0) only counts. With Armar(3), the
    // third counted write kills the process before it reaches the disk.
    if (g_armado && momento == g_momento && ++g_escrituras == g_matarEn)
        std::raise(SIGKILL);
}

// base must stay first, because SQLite hands back a pointer to it and that pointer is cast to
// Archivo. szOsFile is sizeof(Archivo), so SQLite's allocation has room for real and contado.
struct Archivo {
    sqlite3_file base;
    sqlite3_file* real;
    bool contado; // a main database file whose writes count
};

sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<Archivo*>(f)->real; }

int Cerrar(sqlite3_file* f)
{
    // The real file was allocated in Abrir with sqlite3_malloc, so it is freed here after its own
    // close.
    const int rc = Real(f)->pMethods ? Real(f)->pMethods->xClose(Real(f)) : SQLITE_OK;
    sqlite3_free(Real(f));
    return rc;
}
int Leer(sqlite3_file* f, void* b, int n, sqlite3_int64 o) { return Real(f)->pMethods->xRead(Real(f), b, n, o); }
int Escribir(sqlite3_file* f, const void* b, int n, sqlite3_int64 o)
{
    if (reinterpret_cast<Archivo*>(f)->contado)
        Contar(Momento::Escritura);
    return Real(f)->pMethods->xWrite(Real(f), b, n, o);
}
int Truncar(sqlite3_file* f, sqlite3_int64 n)
{
    Contar(Momento::Paso);
    return Real(f)->pMethods->xTruncate(Real(f), n);
}
int Sincronizar(sqlite3_file* f, int flags)
{
    Contar(Momento::Paso);
    return Real(f)->pMethods->xSync(Real(f), flags);
}
int Tamano(sqlite3_file* f, sqlite3_int64* n) { return Real(f)->pMethods->xFileSize(Real(f), n); }
int Bloquear(sqlite3_file* f, int n) { return Real(f)->pMethods->xLock(Real(f), n); }
int Desbloquear(sqlite3_file* f, int n) { return Real(f)->pMethods->xUnlock(Real(f), n); }
int Reservado(sqlite3_file* f, int* r) { return Real(f)->pMethods->xCheckReservedLock(Real(f), r); }
int Control(sqlite3_file* f, int op, void* a) { return Real(f)->pMethods->xFileControl(Real(f), op, a); }
int Sector(sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); }
int Caracteristicas(sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); }

// Version 1 methods: the shared-memory and memory-map entries are unused at this version and stay
// null.
const sqlite3_io_methods kMetodos = {1,       Cerrar,      Leer,      Escribir, Truncar, Sincronizar,     Tamano,
                                     Bloquear, Desbloquear, Reservado, Control,  Sector,  Caracteristicas, nullptr,
                                     nullptr,  nullptr,     nullptr,   nullptr,  nullptr};

int Abrir(sqlite3_vfs*, sqlite3_filename nombre, sqlite3_file* f, int flags, int* salida)
{
    auto* archivo = reinterpret_cast<Archivo*>(f);
    archivo->real = static_cast<sqlite3_file*>(sqlite3_malloc(g_real->szOsFile));
    std::memset(archivo->real, 0, size_t(g_real->szOsFile));
    // Journals never count; names in g_archivos are compared with the opened path's file name
    // alone, without its directory.
    archivo->contado = (flags & SQLITE_OPEN_MAIN_DB) && nombre
                       && (g_archivos.isEmpty()
                           || g_archivos.contains(QFileInfo(QString::fromUtf8(nombre)).fileName()));
    const int rc = g_real->xOpen(g_real, nombre, archivo->real, flags, salida);
    // SQLite calls xClose only when xOpen set the methods.
    archivo->base.pMethods = archivo->real->pMethods ? &kMetodos : nullptr;
    // SQLite will not call xClose when the methods were not set, so the real file would leak
    // unless it is freed here.
    if (!archivo->real->pMethods)
        sqlite3_free(archivo->real);
    return rc;
}

int Borrar(sqlite3_vfs*, const char* nombre, int sincronizar)
{
    Contar(Momento::Paso);
    return g_real->xDelete(g_real, nombre, sincronizar);
}

int AlConfirmar(void* datos)
{
    // datos is the static pair from ArmarAlConfirmar. Only the first commit arms, so later commits
    // do not reset the count; returning 0 lets the commit go on.
    const auto* armado = static_cast<const std::pair<int, QStringList>*>(datos);
    if (!g_armado)
        Armar(armado->first, Momento::Escritura, armado->second);
    return 0;
}

} // namespace

void Instalar()
{
    g_real = sqlite3_vfs_find(nullptr);
    g_vfs = *g_real;
    // Version 1 hides the later file-system entries copied from the default; every other call goes
    // straight to g_real.
    g_vfs.iVersion = 1;
    g_vfs.zName = "muerte_al_escribir";
    g_vfs.szOsFile = int(sizeof(Archivo));
    g_vfs.xOpen = Abrir;
    g_vfs.xDelete = Borrar;
    sqlite3_vfs_register(&g_vfs, 1);
}

void Armar(int n, Momento momento, const QStringList& archivos)
{
    g_momento = momento;
    g_archivos = archivos;
    g_matarEn = n;
    g_escrituras = 0;
    g_armado = true;
}

void ArmarAlConfirmar(sqlite3* db, int n, const QStringList& archivos)
{
    // Lives as long as the child: the process ends after its work.
    static std::pair<int, QStringList> armado;
    armado = {n, archivos};
    sqlite3_commit_hook(db, AlConfirmar, &armado);
}

int Escrituras() { return g_escrituras; }

bool CabeceraPasaDelArchivo(const QString& archivo)
{
    QFile f(archivo);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    // Bytes 16–17 of SQLite's 100-byte header give the page size, with 1 standing for 65536, and
    // bytes 28–31 give the page count. Example: 4096 × 10 = 40960 against a 36864-byte file gives
    // true.
    const QByteArray cabecera = f.read(100);
    if (cabecera.size() < 100)
        return false;
    const auto numero = [&](int desde, int bytes) {
        quint32 n = 0;
        for (int i = 0; i < bytes; ++i)
            n = (n << 8) | quint8(cabecera[desde + i]);
        return n;
    };
    const quint32 pagina = numero(16, 2) == 1 ? 65536 : numero(16, 2);
    return qint64(numero(28, 4)) * pagina > f.size();
}

QList<int> Puntos(int total)
{
    QList<int> puntos;
    // Example: total 7 gives 1, 2, 3, 7; total 2 gives 1, 2; total 0 gives nothing, since no point
    // is at least 1.
    for (const int p : {1, 2, total / 2, total})
        if (p >= 1 && p <= total && !puntos.contains(p))
            puntos << p;
    std::sort(puntos.begin(), puntos.end());
    return puntos;
}

} // namespace testsupport::muerte_al_escribir
