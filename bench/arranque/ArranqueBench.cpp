// The program's start as the program entry runs it (splash, databases,
// upgrade check, settings, add-in reconciliation, main window load and
// show), over a program folder with every add-in installed:
//  - BM_PrimerArranque: an empty settings folder, so every default and every
//    node and column setting is written (about 230 keys);
//  - BM_ArranqueNormal: the settings a first start left, so nothing new is
//    written.
// The ratio of the two is the cost of writing the settings; the two take
// turns, and each round must reach the main window.
// Then, each in a process of its own and timed from the parent's spawn, the
// whole start of the program (bench_arranque_programa: the program entry as
// main.cpp runs it, linked as the program's executable is, with the settings
// of a first start) to a usable main window, and its closing, against a
// minimal Qt main window (bench_arranque_minima: menu bar, tool bar, tree,
// table, status bar, linked with Qt alone) in the same run, the two taking
// turns: the start to the first turn of the event loop after the window's
// first paint; the closing from close() to the window gone and to the end of
// the process (both timed by the same probe, support/CierreAlEstarLista.h). Without Spanish number formats in the session it
// sets them (LC_NUMERIC, LC_MONETARY), as scripts/run does, or says why it
// cannot. A start that does not reach its window fails the run; `--alterar`
// gives the program's process a command line it refuses, so that it must.
//
//   bench_arranque [--rondas N] [--alterar]   (DUZ_BENCH_RONDAS too)

#include "actions/cIActionMenus.h"
#include "fixtures/TempProgramFolder.h"
#include "mainwindow/VentanaPrograma.h"
#include "platform/addins/HostComplementos.h"
#include "platform/locks/LockSession.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Ui.h"
#include "core/App.h"
#include "startup/ModMain.h"

#include "support/Censo.h"
#include "support/CierreAlEstarLista.h"
#include "support/Rondas.h"
#include "support/UiSilenciosa.h"

#include "support/Mediana.h"
#include "support/Turnos.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <sys/resource.h>
#include <unistd.h>
#include <memory>
#include <vector>

namespace {

const QStringList kComplementos {QStringLiteral("PVVodidazaz"), QStringLiteral("PVGestionParroquial"),
                                 QStringLiteral("PVMensajeria"), QStringLiteral("NvContabilidad"),
                                 QStringLiteral("NvBancos")};

// One program folder for the whole run, with its add-ins.
struct Instalacion {
    TempProgramFolder carpeta;
    QTemporaryDir ajustes;
    QTemporaryDir instancia;
    QByteArray ajustesDeUnArranque;

    Instalacion()
    {
        const QDir origen(QStringLiteral(DUZ_ADDINS_DIR));
        const QDir destino(carpeta.file(QStringLiteral("addins")));
        for (const QString& nombre : kComplementos) {
            const QString archivo = addins::HostComplementos::ArchivoBiblioteca(nombre);
            QFile::copy(origen.filePath(archivo), destino.filePath(archivo));
        }
        settings::SetFolder(ajustes.path());
        // A parish-sized census when asked for (DUZ_BENCH_PERSONAS), so
        // that the start is timed on the data a parish has, not only on a
        // fresh folder.
        if (const int personas = qEnvironmentVariableIntValue("DUZ_BENCH_PERSONAS"); personas > 0) {
            db::Connection con = carpeta.abrir(BaseDatosPrograma::Duzediv);
            bench::LlenarPadron(con.handle(), personas);
            std::fprintf(stderr, "%d personas en el censo\n", personas);
        }
    }

    QString ArchivoAjustes() const { return settings::FilePath(QStringLiteral("Norvia Parvanta 2000")); }

    void VaciarAjustes() const
    {
        QDir carpetaAjustes(ajustes.path());
        for (const QString& nombre : carpetaAjustes.entryList(QDir::Files | QDir::Hidden))
            carpetaAjustes.remove(nombre);
    }

    void PonerAjustes() const
    {
        VaciarAjustes();
        QFile archivo(ArchivoAjustes());
        if (archivo.open(QIODevice::WriteOnly))
            archivo.write(ajustesDeUnArranque);
    }
};

Instalacion& Carpeta()
{
    static Instalacion instalacion;
    return instalacion;
}

// The program entry to the main window, then the end of the run (window,
// add-ins and connections go with the context).
bool Arrancar()
{
    UiSilenciosa silenciosa;
    ui::SetCurrent(&silenciosa);
    bool mostrada = false;
    {
        App app;
        app.crearPrincipal = CrearVentanaPrograma;
        ServiciosArranque servicios = ServiciosArranque::Predeterminados();
        servicios.terminarPrograma = [](int) {};
        servicios.ejecutarDialogo = [](QDialog&) { return int(QDialog::Rejected); };
        servicios.carpetaInstanciaUnica = Carpeta().instancia.path();
        servicios.establecerDirectorioActual = [](const QString&) {};
        servicios.crearAccionesSetup = [](App& contexto) -> std::unique_ptr<IAccionesSetup> {
            return std::make_unique<cIActionMenus>(contexto);
        };
        ModMain modMain(app, std::move(servicios));
        mostrada = modMain.Main() == ModMain::Resultado::VentanaPrincipal;
    }
    PVAPI::LockSession::CloseAll();
    ui::SetCurrent(nullptr);
    return mostrada && silenciosa.mensajes == 0;
}

// One start and close in a process of its own: the time to a usable
// window, to the window gone after close(), and to the end of the process.
struct Proceso {
    double usable = 0, cerrada = 0, fin = 0;
    double cpu = 0; // ms of CPU of the whole process, start to end
};

// CPU time of the children waited for so far, in ms.
double CpuHijosMs()
{
    rusage u{};
    getrusage(RUSAGE_CHILDREN, &u);
    return (double(u.ru_utime.tv_sec) + double(u.ru_stime.tv_sec)) * 1e3
           + (double(u.ru_utime.tv_usec) + double(u.ru_stime.tv_usec)) / 1e3;
}

// The program's or the minimal window's executable, beside this one.
bool g_alterar = false;

Proceso Lanzar(const char* que)
{
    QProcess proceso;
    proceso.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const bool programa = std::strcmp(que, "programa") == 0;
    const QString ejecutable = QCoreApplication::applicationDirPath()
                               + (programa ? QStringLiteral("/bench_arranque_programa")
                                           : QStringLiteral("/bench_arranque_minima"));
    const double cpuAntes = CpuHijosMs();
    const double inicio = bench::Ahora();
    QStringList argumentos {QString::number(inicio, 'f', 3)};
    if (programa)
        argumentos << Carpeta().instancia.path();
    // `--alterar`: a command line the program's probe refuses, so that it
    // prints no times.
    if (programa && g_alterar)
        argumentos << QStringLiteral("de más");
    proceso.start(ejecutable, argumentos);
    proceso.waitForFinished(60000);
    const double fin = bench::Ahora();
    Proceso p;
    double cierre = 0;
    if (std::sscanf(proceso.readAllStandardOutput().constData(), "%lf %lf %lf", &p.usable, &p.cerrada, &cierre) != 3
        || proceso.exitCode() != 0) {
        std::fprintf(stderr, "%s: el proceso no llegó a la ventana o no se cerró bien\n", que);
        ++bench::Fallos();
    }
    p.fin = fin - cierre;
    p.cpu = CpuHijosMs() - cpuAntes;
    return p;
}

// Rounds of both, taking turns at going first, so that a change of the
// machine's load touches both alike; the medians side by side.
void ProcesosFrenteAVentanaMinima(int rondas)
{
    Carpeta().PonerAjustes();
    qputenv("DUZ_SETTINGS_DIR", Carpeta().ajustes.path().toUtf8());
    // The program folder just made is written out first: otherwise the
    // program's first syncs (its lock file's) wait for the whole folder to
    // reach the disk, which the minimal window never asks for.
    ::sync();
    std::vector<double> usable[2], cerrada[2], fin[2], cpu[2];
    const auto lanzar = [&](int k) {
        const Proceso p = Lanzar(k == 0 ? "programa" : "minima");
        usable[k].push_back(p.usable);
        cerrada[k].push_back(p.cerrada);
        fin[k].push_back(p.fin);
        cpu[k].push_back(p.cpu);
    };
    // One round of each, not counted, brings both executables' files into
    // the cache.
    Lanzar("programa");
    Lanzar("minima");
    for (int i = 0; i < rondas && bench::Fallos() == 0; ++i)
        bench::PorTurnos(i, [&] { lanzar(0); }, [&] { lanzar(1); });
    if (bench::Fallos() != 0)
        return;
    std::printf("\n%-44s %10s %10s %8s   %s\n", "En procesos propios (medianas)", "programa", "mínima", "razón",
                "(extremos)");
    const auto linea = [](const char* que, const std::vector<double>* v) {
        const double a = bench::Mediana(v[0]);
        const double b = bench::Mediana(v[1]);
        const auto [amin, amax] = std::minmax_element(v[0].begin(), v[0].end());
        const auto [bmin, bmax] = std::minmax_element(v[1].begin(), v[1].end());
        std::printf("%-44s %7.1f ms %7.1f ms %7.2fx   (%.1f-%.1f / %.1f-%.1f ms)\n", que, a, b, a / b, *amin, *amax,
                    *bmin, *bmax);
    };
    linea("Arranque hasta la ventana usable", usable);
    linea("CPU del proceso entero", cpu);
    linea("Cierre: close() hasta la ventana cerrada", cerrada);
    linea("Cierre: close() hasta el fin del proceso", fin);
}

} // namespace

// The start asks whether to go on when the session's number and currency
// formats are not Spanish (decimal comma, thousands point). A bench run
// without them is given the Spanish ones, as scripts/run gives the
// program, and the children inherit them; one that still fails the check
// (an LC_ALL of another language) says so and stops.
bool ConfiguracionRegionalEspanola()
{
    for (const char* variable : {"LC_NUMERIC", "LC_MONETARY"}) {
        if (qEnvironmentVariableIsEmpty(variable)) {
            qputenv(variable, "es_ES.UTF-8");
            std::fprintf(stderr, "%s=es_ES.UTF-8 puesto para la prueba\n", variable);
        }
    }
    if (ModMain::ComprobarConfiguracionRegional())
        return true;
    std::fprintf(stderr, "La configuración regional no da la coma decimal y el punto de los miles (¿LC_ALL=%s?): "
                         "el arranque se pararía en su pregunta. Ejecute la prueba con LC_NUMERIC y LC_MONETARY "
                         "en es_ES.UTF-8 y sin LC_ALL.\n",
                 qgetenv("LC_ALL").constData());
    return false;
}

int main(int argc, char** argv)
{
    // Off-screen unless a platform is named: QT_QPA_PLATFORM=xcb under
    // Xvfb times real exposes and paints.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (!ConfiguracionRegionalEspanola())
        return 1;
    QApplication aplicacion(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Norvia Parvanta 2000"));
    // A first start, whose settings the normal starts begin with.
    Carpeta().VaciarAjustes();
    if (!Arrancar()) {
        std::fprintf(stderr, "el programa no llegó a la ventana principal\n");
        return 1;
    }
    QFile archivo(Carpeta().ArchivoAjustes());
    if (archivo.open(QIODevice::ReadOnly))
        Carpeta().ajustesDeUnArranque = archivo.readAll();
    std::fprintf(stderr, "ajustes de un arranque: %lld bytes\n", qlonglong(Carpeta().ajustesDeUnArranque.size()));
    const bench::Opciones o = bench::LeerOpciones(
        argc, argv, qEnvironmentVariableIsSet("DUZ_BENCH_RONDAS") ? qEnvironmentVariableIntValue("DUZ_BENCH_RONDAS") : 9);
    g_alterar = o.alterar;
    // In this process: a first start against a normal one.
    // Each round must reach the main window every time and leave the
    // settings of a start.
    bool llegaron = true;
    const auto arranque = [&llegaron](bool primero) {
        return bench::Lado{[primero, &llegaron] {
                               llegaron = true;
                               primero ? Carpeta().VaciarAjustes() : Carpeta().PonerAjustes();
                           },
                           [&llegaron](bool) { llegaron = Arrancar() && llegaron; },
                           [&llegaron] {
                               QFile f(Carpeta().ArchivoAjustes());
                               return llegaron && f.open(QIODevice::ReadOnly) && f.size() > 0
                                          ? std::string("ventana principal, ajustes escritos")
                                          : std::string();
                           }};
    };
    bench::Comparar("primer arranque / normal", o.rondas, 3, arranque(true), arranque(false));
    ProcesosFrenteAVentanaMinima(o.rondas);
    return bench::Fallos() == 0 ? 0 : 1;
}

