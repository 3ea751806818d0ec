// The agenda over 1,000,000 rows of `Tareas`: a click on a day with 200
// tasks (the planner filled, the month list kept), and the same click when
// the month list is rebuilt too (5,000 tasks in the month). Each is timed
// against statements of its own prepared once and run through the raw
// SQLite C API on the same connection, every column of every row read into
// rows kept in memory, the month's lines made as the list shows them. The
// sides take turns; after every round the planner's tasks and the month
// list's lines are compared with the raw side's rows value by value.
//
//   bench_agenda [--rondas N] [--alterar]
//   bench_agenda perfil [N]
//
// `--alterar` makes our side click the next day: the run fails. "perfil",
// for callgrind (`--instr-atstart=no`), counts N clicks of each side alone,
// the day and then the day and its month, one dump each
// (support/Instrucciones.h).

#include "BasesDatosPrograma.h"
#include "CarpetaPrograma.h"

#include "agenda/ListaTareasMes.h"
#include "agenda/PanelAgenda.h"
#include "platform/db/Connection.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Ui.h"
#include "platform/widgets/fpPlanifica.h"

#include "support/Instrucciones.h"
#include "support/Rondas.h"
#include "support/SqliteCrudo.h"
#include "support/UiSilenciosa.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using bench::Ejecutar;
using bench::Preparar;

constexpr int kFilas = 1000000;
constexpr int kTareasDia = 200;
constexpr int kTareasMes = 5000;
// Other days hold this many tasks each, from 1 January 2000 on.
constexpr int kTareasOtrosDias = 150;
const QDate kDia(2024, 3, 15);

// The raw side's statements.
const char* const kCrudoDia =
    "SELECT IDTarea, Nombre, HoraInicio, HoraFin FROM Tareas WHERE Fecha = ? ORDER BY HoraInicio, IDTarea";
const char* const kCrudoMes = "SELECT IDTarea, Nombre, Fecha, HoraInicio FROM Tareas "
                              "WHERE Fecha >= ? AND Fecha <= ? ORDER BY Fecha, HoraInicio, Nombre";

// The rows in date order, as a parish would have written them over the
// years: the day and the month measured, the rest before them.
void LlenarTareas(sqlite3* h)
{
    static const char* nombres[] = {"Misa", "Bautizo", "Boda", "Catequesis", "Reunión", "Visita", "Ensayo", "Funeral"};
    Ejecutar(h, "BEGIN");
    sqlite3_stmt* st = Preparar(h, "INSERT INTO Tareas (Fecha, HoraInicio, HoraFin, Nombre, Descripcion) "
                                   "VALUES (?, ?, ?, ?, ?)");
    int escritas = 0;
    const auto escribir = [&](const QDate& dia, int n) {
        const std::string fecha = dia.toString(QStringLiteral("yyyyMMdd")).toStdString();
        // Room for any int, so that no build's warnings see a cut.
        char inicio[24];
        char fin[24];
        const int hora = (n * 7) % 23;
        std::snprintf(inicio, sizeof inicio, "%02d%02d", hora, (n % 4) * 15);
        std::snprintf(fin, sizeof fin, "%02d%02d", hora + 1, (n % 4) * 15);
        const std::string nombre = std::string(nombres[n % 8]) + " " + std::to_string(n);
        sqlite3_bind_text(st, 1, fecha.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, inicio, -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 3, fin, -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 4, nombre.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 5, "Descripción de la tarea", -1, SQLITE_STATIC);
        if (sqlite3_step(st) != SQLITE_DONE) {
            std::fprintf(stderr, "%s\n", sqlite3_errmsg(h));
            std::exit(1);
        }
        sqlite3_reset(st);
        ++escritas;
    };
    const int otras = kFilas - kTareasMes;
    for (int i = 0; i < otras; ++i)
        escribir(QDate(2000, 1, 1).addDays(i / kTareasOtrosDias), i);
    // March 2024: the measured day, then the rest of the month's tasks over
    // its other 30 days.
    for (int i = 0; i < kTareasDia; ++i)
        escribir(kDia, i);
    for (int i = 0; i < kTareasMes - kTareasDia; ++i) {
        const int dia = 1 + i % 30;
        escribir(QDate(2024, 3, dia < kDia.day() ? dia : dia + 1), i);
    }
    sqlite3_finalize(st);
    Ejecutar(h, "COMMIT");
    std::printf("%d filas en Tareas\n", escritas);
}

// How SQLite runs a statement: both must use the index on Fecha.
void Plan(sqlite3* h, const std::string& sql)
{
    sqlite3_stmt* st = Preparar(h, "EXPLAIN QUERY PLAN " + sql);
    while (sqlite3_step(st) == SQLITE_ROW)
        std::printf("  %s\n", reinterpret_cast<const char*>(sqlite3_column_text(st, 3)));
    sqlite3_finalize(st);
}

// The raw side's rows: a day's tasks, or a month's lines as the list shows
// them (" DD    HH:MM      title"), each with its row id.
struct FilaCruda {
    long long id;
    std::string texto;
    std::string inicio;
    std::string fin;
};

std::string Columna(sqlite3_stmt* st, int c)
{
    const unsigned char* t = sqlite3_column_text(st, c);
    return t != nullptr ? std::string(reinterpret_cast<const char*>(t), std::size_t(sqlite3_column_bytes(st, c)))
                        : std::string();
}

void DiaCrudo(sqlite3_stmt* st, std::vector<FilaCruda>& filas)
{
    filas.clear();
    sqlite3_bind_text(st, 1, "20240315", -1, SQLITE_STATIC);
    while (sqlite3_step(st) == SQLITE_ROW)
        filas.push_back({sqlite3_column_int64(st, 0), Columna(st, 1), Columna(st, 2), Columna(st, 3)});
    sqlite3_reset(st);
}

void MesCrudo(sqlite3_stmt* st, std::vector<FilaCruda>& filas)
{
    filas.clear();
    sqlite3_bind_text(st, 1, "20240301", -1, SQLITE_STATIC);
    sqlite3_bind_text(st, 2, "20240331", -1, SQLITE_STATIC);
    while (sqlite3_step(st) == SQLITE_ROW) {
        // Row ids, dates and starts as this bench writes them: "yyyyMMdd"
        // and "HHMM".
        const char* fecha = reinterpret_cast<const char*>(sqlite3_column_text(st, 2));
        const char* hora = reinterpret_cast<const char*>(sqlite3_column_text(st, 3));
        std::string linea = " ";
        linea.append(fecha + 6, 2);
        linea += "    ";
        linea.append(hora, 2);
        linea += ':';
        linea.append(hora + 2, 2);
        linea += "      ";
        linea.append(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)), std::size_t(sqlite3_column_bytes(st, 1)));
        filas.push_back({sqlite3_column_int64(st, 0), std::move(linea), {}, {}});
    }
    sqlite3_reset(st);
}

// One program folder, database and pane for the whole run.
struct Entorno {
    QTemporaryDir dir;
    db::Connection con;
    QString mstrMes;
    bool mblnRefresh = false;
    std::unique_ptr<PanelAgenda> panel;
    sqlite3_stmt* dia = nullptr;
    sqlite3_stmt* mes = nullptr;

    Entorno()
    {
        settings::SetFolder(dir.filePath(QStringLiteral("ajustes")));
        const QString carpeta = dir.filePath(QStringLiteral("app"));
        CrearCarpetaPrograma(carpeta, {.sembrar = false});
        const DescripcionBaseDatos& d = Descripcion(BaseDatosPrograma::Duzediv);
        con.Open(CadenaConexionConPassword(RutaEnCarpeta(carpeta, d.archivo), d.password));
        QElapsedTimer reloj;
        reloj.start();
        LlenarTareas(con.handle());
        std::printf("escritas en %.1f s\n", double(reloj.elapsed()) / 1000);
        Ejecutar(con.handle(), "ANALYZE");
        panel = std::make_unique<PanelAgenda>(con, EstadoAgenda{mstrMes, mblnRefresh}, QStringLiteral("Bench"));
        panel->resize(960, 760);
        panel->show();
        dia = Preparar(con.handle(), kCrudoDia);
        mes = Preparar(con.handle(), kCrudoMes);
        for (sqlite3_stmt* st : {dia, mes}) {
            std::printf("%s\n", sqlite3_sql(st));
            Plan(con.handle(), sqlite3_sql(st));
        }
    }
    ~Entorno()
    {
        sqlite3_finalize(dia);
        sqlite3_finalize(mes);
    }
};

// What the pane shows: the planner's tasks (row id, start, end, title),
// then the month list's lines (row id, text).
std::string LoDeLaAgenda(PanelAgenda& panel, bool conMes)
{
    std::string texto;
    widgets::fpPlanifica& plan = *panel.fpPlanifica;
    for (int i = 1; i <= plan.TaskCount(); ++i) {
        plan.SetTaskIndex(i);
        texto += std::to_string(plan.TaskId()) + '|' + plan.TaskStart().mid(9).toStdString() + '|' +
                 plan.TaskEnd().mid(9).toStdString() + '|' + plan.TaskText().toStdString() + '\n';
    }
    if (conMes)
        for (int i = 0; i < panel.lstTareas->ListCount(); ++i)
            texto += std::to_string(panel.lstTareas->ItemData(i)) + '|' + panel.lstTareas->List(i).toStdString() + '\n';
    return texto;
}

std::string LoCrudo(const std::vector<FilaCruda>& dia, const std::vector<FilaCruda>* mes)
{
    std::string texto;
    for (const FilaCruda& f : dia)
        texto += std::to_string(f.id) + '|' + f.inicio + '|' + f.fin + '|' + f.texto + '\n';
    if (mes != nullptr)
        for (const FilaCruda& f : *mes)
            texto += std::to_string(f.id) + '|' + f.texto + '\n';
    return texto;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    UiSilenciosa silenciosa;
    ui::SetCurrent(&silenciosa);
    const bench::Opciones o = bench::LeerOpciones(argc, argv, 15);
    {
        Entorno e;
        PanelAgenda& panel = *e.panel;
        const QDate nuestro = o.alterar ? kDia.addDays(1) : kDia;
        panel.mvwCalendar_DateClick(kDia);
        std::vector<FilaCruda> dia;
        std::vector<FilaCruda> mes;
        for (const bool conMes : {false, true}) {
            const bench::Lado agenda{[&] {
                                         panel.fpPlanifica->Clear();
                                         if (conMes)
                                             panel.lstTareas->Llenar({});
                                     },
                                     [&](bool) {
                                         if (conMes)
                                             e.mstrMes = QStringLiteral("00");
                                         panel.mvwCalendar_DateClick(nuestro);
                                     },
                                     [&] { return LoDeLaAgenda(panel, conMes); }};
            const bench::Lado crudo{[&] {
                                        dia.clear();
                                        mes.clear();
                                    },
                                    [&](bool) {
                                        DiaCrudo(e.dia, dia);
                                        if (conMes)
                                            MesCrudo(e.mes, mes);
                                    },
                                    [&] { return LoCrudo(dia, conMes ? &mes : nullptr); }};
            if (!o.resto.empty() && o.resto[0] == "perfil") {
                const int n = o.resto.size() > 1 ? std::max(1, std::atoi(o.resto[1].c_str())) : 50;
                agenda.preparar();
                bench::ContarInstrucciones(conMes ? "nuestro dia y mes" : "nuestro dia", [&] {
                    for (int i = 0; i < n; ++i)
                        agenda.correr(i + 1 == n);
                });
                crudo.preparar();
                bench::ContarInstrucciones(conMes ? "crudo dia y mes" : "crudo dia", [&] {
                    for (int i = 0; i < n; ++i)
                        crudo.correr(i + 1 == n);
                });
                if (LoDeLaAgenda(panel, conMes) != LoCrudo(dia, conMes ? &mes : nullptr)) {
                    std::fprintf(stderr, "¡los dos lados no dan lo mismo!\n");
                    ++bench::Fallos();
                }
                continue;
            }
            bench::Comparar(conMes ? "día y mes (5.000 tareas)" : "día (200 tareas)", o.rondas, conMes ? 10 : 100, agenda,
                            crudo);
        }
    }
    ui::SetCurrent(nullptr);
    return bench::Fallos() == 0 && silenciosa.mensajes == 0 ? 0 : 1;
}
