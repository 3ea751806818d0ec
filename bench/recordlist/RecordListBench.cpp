// The record list of the census node ("Padrón") with 1,000,000 persons: the
// node click that shows its first page, the "next page" button from the
// first page, "previous page" from the third, the "last page" button (with
// the row count known, and after a change, when it is counted again), a
// reload in the middle and a filter on the first surname that one person in
// ten matches (its first, next and last page), each timed against the best
// raw way to the same rows through the SQLite C API on the same connection:
// one statement per page, prepared once (see `Crudo`). The last page right
// after one person is added is timed with the census count the database
// keeps and, as the baseline, again with that count removed (the census
// counted itself, as on an older file). After every one of ours, untimed,
// the page it shows is checked: its rows (their ids, in order) against
// those the raw statement reads, and its status text ("Registros desde: 25
// hasta: 48"); the pager alone, its rows. A round that shows another page
// makes the run fail. A round times a batch of commands of each side (each
// after its set-up, which is not timed), since one command takes tens of
// microseconds. Prints the medians and their
// ratios; run it with 10000 as well to see how the figures grow, and with
// "planes" after the number to see the raw statements' query plans
// ("perfil" runs the list's commands for a profiler instead, see main).
// `--alterar` makes our node click press "next page" too: the run fails.
//   bench_recordlist [--alterar] [persons [planes|perfil [crudo|cambio|ultima|filtro|crudofiltro] [rounds]]]
//   (default 1000000)

#include "BasesDatosPrograma.h"
#include "CarpetaPrograma.h"

#include "core/AjustesUsuario.h"
#include "core/EstadoPrincipal.h"
#include "core/RegistroComandos.h"
#include "core/denDuzediv.h"
#include "navigation/CargaModeloNodos.h"
#include "navigation/ClavesNodo.h"
#include "core/cPropiedadesNodo.h"
#include "platform/db/Connection.h"
#include "platform/pvapi/cInfoConfiguracion.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Ui.h"
#include "platform/widgets/NvList.h"
#include "stores/ConsultaPaginada.h"
#include "recordlist/cListaPrincipal.h"

#include "support/Rondas.h"
#include "support/UiSilenciosa.h"
#include "support/Censo.h"
#include "support/Mediana.h"
#include "support/Turnos.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <sqlite3.h>
#include <vector>

namespace {

using bench::Ejecutar;
using bench::LlenarPadron;

constexpr int kIdPadron = 16;
constexpr int kRepeticiones = 25;
// Commands of each side timed in a round: up to kLote, about 2 ms of them.
constexpr int kLote = 40;

int Lote(qint64 nsUnaVez)
{
    return int(std::clamp<qint64>(2000000 / std::max<qint64>(nsUnaVez, 1), 1, kLote));
}
// "S0000" .. "S0099": one surname in ten.
const QString kApellido = QStringLiteral("S00");

// The main window reduced to what the list uses.
class VentanaBench : public IVentanaLista {
public:
    // As wide as in a window 1024 pixels wide beside the tree, so that the
    // census columns leave width to share; shown off screen, as a window is.
    VentanaBench()
    {
        lista.resize(760, 480);
        lista.show();
    }
    widgets::NvList& msgPrincipal() override { return lista; }
    bool PanelVisible(PanelPrincipal p) const override
    {
        return p == PanelPrincipal::msgPrincipal ? lista.Visible() : visibles.value(int(p));
    }
    void SetPanelVisible(PanelPrincipal p, bool v) override
    {
        if (p == PanelPrincipal::msgPrincipal)
            lista.setVisible(v);
        else
            visibles[int(p)] = v;
    }
    void ColocarPanelMensaje(bool) override {}
    void SetInfoMensaje(int, const QString&) override {}
    void MostrarAgenda() override {}
    NodoArbol NodoSeleccionado() const override { return seleccionado; }
    void MostrarTituloNodo() override {}
    void EnfocarArbol() override {}
    QString TextoPanel(int panel) const override { return paneles.value(panel); }
    void SetTextoPanel(int panel, const QString& texto) override { paneles[panel] = texto; }
    void SetMenuVisible(const QString&, bool) override {}
    void SetMenuEnabled(const QString&, bool) override {}
    void SetMenuCaption(const QString&, const QString&) override {}
    void PopupMenu(const QString&) override {}
    void CargarArbol(qint16) override {}

    QWidget ventana;
    widgets::NvList lista{&ventana};
    QHash<int, bool> visibles;
    QHash<int, QString> paneles;
    NodoArbol seleccionado;
};

// The census node's query as a raw program writes it, in one statement per
// page: the institutions walked in name order by their index on the name
// (the bench's names are all different, which a raw program may know), each
// one's persons by the index of the census by institution, with no sort;
// the institution's id and the person's row id last in the order.
const char kBaseCruda[] =
    "SELECT Institucion.Nombre, Padron.Nombre, Padron.PrimerApellido, Padron.SegundoApellido, Padron.DNI, "
    "Padron.Telefono, Padron.IDPadron, Institucion.IDInstitucion FROM Institucion CROSS JOIN Padron "
    "CROSS JOIN Padron_TipoPersona WHERE Padron_TipoPersona.CodTipoPersona = 2 "
    "AND Padron.IDPadron = Padron_TipoPersona.CodPadron "
    "AND Institucion.IDInstitucion = Padron.CodInstitucionEmpadronado";
// The filter's condition on the first surname; its pattern is ?7.
const char kFiltro[] = " AND Padron.PrimerApellido LIKE ?7";
// The rest of the edge row's institution (?2): after (before) its order
// values ?3..?6, or from the row ?3 of it on.
const char kDeInstitucion[] = " AND Institucion.IDInstitucion = ?2 AND Padron.CodInstitucionEmpadronado = ?2";
const char kClaves[] = " AND (Padron.PrimerApellido, Padron.SegundoApellido, Padron.Nombre, Padron.IDPadron)";
// The institutions after (before) the edge one, named ?8.
const char kInstituciones[] = " AND (Institucion.Nombre, Institucion.IDInstitucion)";
const char kOrden[] = " ORDER BY Institucion.Nombre, Institucion.IDInstitucion, Padron.PrimerApellido, "
                      "Padron.SegundoApellido, Padron.Nombre, Padron.IDPadron";
const char kOrdenInverso[] = " ORDER BY Institucion.Nombre DESC, Institucion.IDInstitucion DESC, "
                             "Padron.PrimerApellido DESC, Padron.SegundoApellido DESC, Padron.Nombre DESC, "
                             "Padron.IDPadron DESC";

// The order values of a page's edge row: institution, surnames, name, id.
struct Claves {
    sqlite3_int64 institucion = 0;
    std::string nombreInstitucion, apellido1, apellido2, nombre;
    sqlite3_int64 id = 0;
};

// One statement prepared once and reused.
class Sentencia {
public:
    Sentencia(sqlite3* h, const std::string& sql)
    {
        if (sqlite3_prepare_v2(h, sql.c_str(), int(sql.size()), &m_st, nullptr) != SQLITE_OK) {
            std::fprintf(stderr, "%s\n", sqlite3_errmsg(h));
            std::exit(1);
        }
    }
    ~Sentencia() { sqlite3_finalize(m_st); }
    sqlite3_stmt* st() const { return m_st; }

private:
    sqlite3_stmt* m_st = nullptr;
};

// A part of a compound: one ordered and limited subquery.
std::string Parte(const std::string& base, const std::string& condicion, const char* orden,
                  const char* resto = " LIMIT ?1")
{
    return "SELECT * FROM (" + base + condicion + orden + resto + ")";
}

// The raw reader: one statement per page, prepared once, every column of a
// row read as text. The first and the last page from either end of the
// order; the next (previous) one as the rest of the edge row's institution
// and the institutions after (before) it, each limited, joined by UNION
// ALL and stopped by the outer LIMIT; a page in the middle, from the
// nearer end, skips whole institutions by the counts per institution the
// database keeps (read once) and the rest by OFFSET in the one reached. With a `patron`, only the persons
// whose first surname is like it (no skipping).
class Crudo {
public:
    explicit Crudo(sqlite3* h, const std::string& patron = {})
        : m_base(std::string(kBaseCruda) + (patron.empty() ? "" : kFiltro)),
          m_primera(h, m_base + kOrden + " LIMIT ?1"),
          m_ultima(h, m_base + kOrdenInverso + " LIMIT ?1"),
          m_despues(h, Parte(m_base, std::string(kDeInstitucion) + kClaves + " > (?3, ?4, ?5, ?6)", kOrden)
                           + " UNION ALL " + Parte(m_base, std::string(kInstituciones) + " > (?8, ?2)", kOrden)
                           + " LIMIT ?1"),
          m_antes(h, Parte(m_base, std::string(kDeInstitucion) + kClaves + " < (?3, ?4, ?5, ?6)", kOrdenInverso)
                         + " UNION ALL " + Parte(m_base, std::string(kInstituciones) + " < (?8, ?2)", kOrdenInverso)
                         + " LIMIT ?1"),
          m_medio(h, Parte(m_base, kDeInstitucion, kOrden, " LIMIT ?1 OFFSET ?3") + " UNION ALL "
                         + Parte(m_base, std::string(kInstituciones) + " > (?8, ?2)", kOrden) + " LIMIT ?1"),
          m_medioInverso(h, Parte(m_base, kDeInstitucion, kOrdenInverso, " LIMIT ?1 OFFSET ?3") + " UNION ALL "
                                + Parte(m_base, std::string(kInstituciones) + " < (?8, ?2)", kOrdenInverso)
                                + " LIMIT ?1"),
          m_contar(h, "SELECT IDInstitucion, Nombre, Recuento FROM Institucion CROSS JOIN "
                      "Recuento_Institucion_TipoPersona ON CodInstitucion = IDInstitucion AND CodTipoPersona = 2 "
                      "ORDER BY Nombre, IDInstitucion")
    {
        if (!patron.empty())
            for (const Sentencia* s : {&m_primera, &m_ultima, &m_despues, &m_antes, &m_medio, &m_medioInverso})
                sqlite3_bind_text(s->st(), 7, patron.c_str(), -1, SQLITE_TRANSIENT);
    }

    // How SQLite runs each statement, to be checked by eye: indexes walked,
    // no temporary B-tree for the order.
    void Planes(sqlite3* h) const
    {
        for (const Sentencia* s : {&m_primera, &m_ultima, &m_despues, &m_antes, &m_medio, &m_medioInverso}) {
            const std::string sql = std::string("EXPLAIN QUERY PLAN ") + sqlite3_sql(s->st());
            Sentencia plan(h, sql);
            std::printf("--\n");
            while (sqlite3_step(plan.st()) == SQLITE_ROW)
                std::printf("  %s\n", reinterpret_cast<const char*>(sqlite3_column_text(plan.st(), 3)));
        }
    }

    // `limite` rows from the start (the end when `inversa`) after skipping
    // `saltar`, or after (before) the row `desde`; the edge rows' values.
    long Leer(long limite, long saltar, bool inversa, const Claves* desde = nullptr, Claves* primera = nullptr,
              Claves* ultima = nullptr, std::vector<qint64>* ids = nullptr)
    {
        sqlite3_stmt* st = nullptr;
        if (desde) {
            st = inversa ? m_antes.st() : m_despues.st();
            sqlite3_bind_int64(st, 2, desde->institucion);
            sqlite3_bind_text(st, 3, desde->apellido1.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(st, 4, desde->apellido2.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(st, 5, desde->nombre.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int64(st, 6, desde->id);
            sqlite3_bind_text(st, 8, desde->nombreInstitucion.c_str(), -1, SQLITE_TRANSIENT);
        } else if (saltar > 0) {
            // From the nearer end, as the counts tell.
            Contar();
            const long fin = std::min(m_total, saltar + limite);
            if (m_total - fin < saltar) {
                st = m_medioInverso.st();
                Saltar(st, m_total - fin, true);
                limite = fin - saltar;
                inversa = true;
            } else {
                st = m_medio.st();
                Saltar(st, saltar, false);
            }
        } else {
            st = inversa ? m_ultima.st() : m_primera.st();
        }
        sqlite3_bind_int64(st, 1, limite);
        long leidas = 0;
        m_leidas.clear();
        while (sqlite3_step(st) == SQLITE_ROW) {
            ++leidas;
            for (int c = 0; c < sqlite3_column_count(st); ++c)
                sqlite3_column_text(st, c);
            const auto texto = [&](int c) { return std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, c))); };
            const Claves k{sqlite3_column_int64(st, 7), texto(0), texto(2), texto(3), texto(1),
                           sqlite3_column_int64(st, 6)};
            if (leidas == 1 && primera)
                *primera = k;
            if (ultima)
                *ultima = k;
            m_leidas.push_back(k.id);
        }
        sqlite3_reset(st);
        // A page read backwards is shown in order.
        if (inversa)
            std::reverse(m_leidas.begin(), m_leidas.end());
        if (ids)
            *ids = m_leidas;
        return leidas;
    }

    // The ids of the rows of the last page read, in the order shown: what
    // every round of the raw side is checked by.
    const std::vector<qint64>& Leidas() const { return m_leidas; }
    void Olvidar() { m_leidas.clear(); }

private:
    // The rows of each institution in the order, from the counts the
    // database keeps: read once and kept, as the list keeps them while
    // their tables do not change (the bench changes none).
    void Contar()
    {
        if (!m_grupos.empty())
            return;
        sqlite3_stmt* c = m_contar.st();
        while (sqlite3_step(c) == SQLITE_ROW) {
            m_grupos.push_back({sqlite3_column_int64(c, 0), reinterpret_cast<const char*>(sqlite3_column_text(c, 1)),
                                long(sqlite3_column_int64(c, 2))});
            m_total += m_grupos.back().filas;
        }
        sqlite3_reset(c);
    }

    // Binds the institution where the row `saltar` (from 0; from the end
    // when `inversa`) lies, its name and the rows to skip in it.
    void Saltar(sqlite3_stmt* st, long saltar, bool inversa)
    {
        for (std::size_t i = 0; i < m_grupos.size(); ++i) {
            const Grupo& g = m_grupos[inversa ? m_grupos.size() - 1 - i : i];
            if (g.filas > saltar) {
                sqlite3_bind_int64(st, 2, g.id);
                sqlite3_bind_text(st, 8, g.nombre.c_str(), -1, SQLITE_STATIC);
                sqlite3_bind_int64(st, 3, saltar);
                return;
            }
            saltar -= g.filas;
        }
    }

    struct Grupo {
        sqlite3_int64 id = 0;
        std::string nombre;
        long filas = 0;
    };
    std::vector<Grupo> m_grupos;
    long m_total = 0;
    std::string m_base;
    Sentencia m_primera, m_ultima, m_despues, m_antes, m_medio, m_medioInverso, m_contar;
    std::vector<qint64> m_leidas;
};

// A check of what one of ours left: "" when right, else what is wrong.
using Comprobacion = std::function<QString()>;

// Rounds whose check failed, over the whole run.
int g_fallos = 0;

void Comprobar(const char* que, const Comprobacion& comprobar)
{
    if (!comprobar)
        return;
    const QString error = comprobar();
    if (error.isEmpty())
        return;
    if (g_fallos++ < 10)
        std::fprintf(stderr, "%s: %s\n", que, qPrintable(error));
}

// The median of a side's rounds, with the fastest and the slowest.
struct Tiempos {
    double mediana = 0, minimo = 0, maximo = 0;
};

Tiempos DeRondas(const std::vector<double>& t)
{
    const auto [minimo, maximo] = std::minmax_element(t.begin(), t.end());
    return {bench::Mediana(t), *minimo, *maximo};
}

Tiempos Mediana(const char* que, const std::function<void()>& f, const std::function<void()>& antes = {},
                const Comprobacion& comprobar = {})
{
    if (antes)
        antes();
    QElapsedTimer calentar;
    calentar.start();
    f();  // warm the page cache
    const int lote = Lote(calentar.nsecsElapsed());
    std::vector<double> t;
    for (int i = 0; i < kRepeticiones; ++i) {
        qint64 ns = 0;
        for (int k = 0; k < lote; ++k) {
            if (antes)
                antes();
            QElapsedTimer reloj;
            reloj.start();
            f();
            ns += reloj.nsecsElapsed();
        }
        t.push_back(double(ns) / 1e6 / lote);
        Comprobar(que, comprobar);
    }
    return DeRondas(t);
}

// Ours and raw timed in turn, so that a change of the machine's load
// touches both the same; `antes` runs before each side, untimed,
// `comprobar` after each of ours and `comprobarCruda` after each raw one.
struct Medida {
    Tiempos nuestra;
    Tiempos cruda;
};

// The raw reader's rows are forgotten before each of its batches, so that
// a batch that read nothing fails its check.
std::function<void()> g_olvidarCrudo;

Medida Medir(const char* que, const std::function<void()>& nuestra, const std::function<void()>& cruda,
             const std::function<void()>& antes, const Comprobacion& comprobar, const Comprobacion& comprobarCruda)
{
    const auto reloj = [](const std::function<void()>& f) {
        QElapsedTimer t;
        t.start();
        f();
        return t.nsecsElapsed();
    };
    if (antes)
        antes();
    const int lote = Lote(reloj(nuestra));  // warm the page cache
    cruda();
    // Each side right after the same set-up, in turns first: a set-up that
    // writes (a change) leaves the caches cold for whichever runs next.
    std::vector<double> a, b;
    const auto medir = [&](const std::function<void()>& f, std::vector<double>& tiempos) {
        qint64 ns = 0;
        for (int k = 0; k < lote; ++k) {
            if (antes)
                antes();
            ns += reloj(f);
        }
        tiempos.push_back(double(ns) / 1e6 / lote);
    };
    const std::string queCruda = std::string(que) + " (sqlite3)";
    for (int i = 0; i < kRepeticiones; ++i)
        bench::PorTurnos(
            i,
            [&] {
                medir(nuestra, a);
                Comprobar(que, comprobar);
            },
            [&] {
                if (g_olvidarCrudo)
                    g_olvidarCrudo();
                medir(cruda, b);
                Comprobar(queCruda.c_str(), comprobarCruda);
            });
    return {DeRondas(a), DeRondas(b)};
}

// The rows (ids in order) of a page and the status text it shows.
struct PaginaEsperada {
    std::vector<qint64> ids;
    QString texto;
};

QString Rango(long desde, long hasta)
{
    return QStringLiteral("Registros desde: %1 hasta: %2").arg(desde).arg(hasta);
}

// What differs between the page a list shows and the one expected, or "".
QString Diferencia(const widgets::NvList& lista, const QString& texto, const PaginaEsperada& esperada)
{
    if (texto != esperada.texto)
        return QStringLiteral("muestra «%1» en vez de «%2»").arg(texto, esperada.texto);
    if (std::size_t(lista.RowCount()) != esperada.ids.size())
        return QStringLiteral("%1 filas en vez de %2").arg(lista.RowCount()).arg(esperada.ids.size());
    for (int r = 0; r < lista.RowCount(); ++r) {
        if (lista.RowId(r) != esperada.ids[std::size_t(r)])
            return QStringLiteral("la fila %1 es %2 y no %3").arg(r + 1).arg(lista.RowId(r)).arg(esperada.ids[std::size_t(r)]);
    }
    return {};
}

// A line of the table: each side's median with its fastest and slowest
// round, and the ratio of the medians.
void Informe(const char* que, const Tiempos& a, const Tiempos& b, int decimales = 2)
{
    std::printf("%-34s %10.3f ms (%.3f-%.3f) %10.3f ms (%.3f-%.3f) %8.*fx\n", que, a.mediana, a.minimo, a.maximo,
                b.mediana, b.minimo, b.maximo, decimales, a.mediana / b.mediana);
}

void Informe(const char* que, const Medida& m) { Informe(que, m.nuestra, m.cruda); }

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const bool alterar = bench::QuitarOpcion(argc, argv, "--alterar");
    const int personas = argc > 1 ? std::atoi(argv[1]) : 1000000;
    UiSilenciosa silenciosa;
    ui::SetCurrent(&silenciosa);

    QTemporaryDir dir;
    settings::SetFolder(dir.filePath(QStringLiteral("ajustes")));
    const QString carpeta = dir.filePath(QStringLiteral("app"));
    CrearCarpetaPrograma(carpeta);
    const auto abrir = [&](BaseDatosPrograma base) {
        db::Connection con;
        const DescripcionBaseDatos& d = Descripcion(base);
        con.Open(CadenaConexionConPassword(RutaEnCarpeta(carpeta, d.archivo), d.password));
        return con;
    };
    denDuzediv den;
    den.conLocal = abrir(BaseDatosPrograma::Duzediv);
    den.conContabilidad = abrir(BaseDatosPrograma::Contabilidad);
    db::Connection& conLocal = den.conLocal;
    QElapsedTimer carga;
    carga.start();
    LlenarPadron(conLocal.handle(), personas);
    std::printf("%d personas escritas en %.1f s\n", personas, double(carga.elapsed()) / 1000);

    PVAPI::cInfoConfiguracion gobjInfoConfig;
    EstadoPrincipal estado;
    estado.gobjInfoConfig = &gobjInfoConfig;
    estado.den = &den;
    estado.appTitle = QStringLiteral("Norvia Parvanta 2000");
    estado.gintNRegMax = 24;
    const AjustesUsuario ajustes{QStringLiteral("Norvia Parvanta 2000"), QStringLiteral("Administrador"), 3082};
    CargaModeloNodos(conLocal, ajustes, false).Cargar(estado.gcolNodo, estado.gcolRegistroDB);

    VentanaBench ventana;
    RegistroComandos comandos;
    cListaPrincipal lista(estado, ventana, comandos);

    const auto nodo = estado.gcolNodo.Item(ClaveColeccion(kIdPadron));
    const NodoArbol padron{ClaveArbol(kIdPadron), nodo->Nombre()};
    ventana.seleccionado = padron;
    sqlite3* h = conLocal.handle();
    const QString consulta = nodo->SQLSelect();
    const long total = conLocal.Execute(QStringLiteral("SELECT COUNT(*) FROM (") + consulta + u')').value(0).toInt64();

    // A click on the tree: the press first, which notes the node that was
    // selected (its column widths are kept when another one is shown).
    const auto clicPadron = [&] {
        lista.tvTreeView_MouseDown(1, 0, 0, 0);
        lista.tvTreeView_NodeClick(padron);
    };
    Crudo crudo(h);
    g_olvidarCrudo = [&crudo] { crudo.Olvidar(); };
    if (argc > 2 && std::strcmp(argv[2], "planes") == 0)
        crudo.Planes(h);
    // For a profiler: the list's commands over and over (or, with "crudo",
    // the raw reader's same pages; with "ultima", a click and the last page,
    // and with "cambio" the same after a change; with "filtro", the census
    // filtered by a surname), nothing else timed; for 20 s, or as many rounds as given (an
    // instruction count per round compares both sides).
    if (argc > 2 && std::strcmp(argv[2], "perfil") == 0) {
        const bool soloCrudo = argc > 3 && std::strncmp(argv[3], "crudo", 5) == 0;
        const bool trasCambio = argc > 3 && std::strcmp(argv[3], "cambio") == 0;
        const bool filtrar = argc > 3 && std::strstr(argv[3], "filtro") != nullptr;
        const bool ultimaSola = argc > 3 && std::strcmp(argv[3], "ultima") == 0;
        Crudo crudoFiltro(h, ("%" + kApellido + "%").toStdString());
        if (filtrar) {
            clicPadron();
            ventana.lista.SetFilterText(2, kApellido);
        }
        const int vueltas = argc > 3 ? std::atoi(argv[argc - 1]) : 0;
        QElapsedTimer reloj;
        reloj.start();
        Claves primera, ultima;
        for (int i = 0; vueltas > 0 ? i < vueltas : reloj.elapsed() < 20000; ++i) {
            if (soloCrudo && !filtrar) {
                crudo.Leer(24, 0, false, nullptr, nullptr, &ultima);
                crudo.Leer(24, 0, false, &ultima, nullptr, &ultima);
                crudo.Leer(24, 0, false, &ultima, &primera, &ultima);
                crudo.Leer(24, 0, true, &primera);
                crudo.Leer(24, 0, true);
                continue;
            }
            if (filtrar) {
                if (soloCrudo)
                    crudoFiltro.Leer(24, 0, false);
                else
                    lista.FiltrarNvList();
                continue;
            }
            if (trasCambio || ultimaSola) {
                if (trasCambio)
                    Ejecutar(h, "UPDATE Padron SET Telefono = Telefono WHERE IDPadron = 1");
                clicPadron();
                lista.tbPrincipal_ButtonClick(QStringLiteral("lastReg"));
                continue;
            }
            clicPadron();
            lista.tbPrincipal_ButtonClick(QStringLiteral("nextReg"));
            lista.tbPrincipal_ButtonClick(QStringLiteral("nextReg"));
            lista.tbPrincipal_ButtonClick(QStringLiteral("prevReg"));
            lista.tbPrincipal_ButtonClick(QStringLiteral("lastReg"));
        }
        return 0;
    }
    // The page each command must show: the raw statement's rows and the
    // status text of their positions.
    const auto esperada = [](std::function<void(std::vector<qint64>*)> leerCrudo, long desde) {
        PaginaEsperada p;
        leerCrudo(&p.ids);
        p.texto = Rango(desde, desde + long(p.ids.size()) - 1);
        return p;
    };
    const auto muestra = [&](const PaginaEsperada& p) -> Comprobacion {
        return [&ventana, p] { return Diferencia(ventana.lista, ventana.TextoPanel(2), p); };
    };
    // The raw side's round is checked the same way: the rows it read.
    const auto leyo = [](const Crudo& c, const PaginaEsperada& p) -> Comprobacion {
        return [&c, p] { return c.Leidas() == p.ids ? QString() : QStringLiteral("lee otras filas que las de la página"); };
    };

    const auto clicCrudo = [&] { crudo.Leer(24, 0, false); };
    const PaginaEsperada primera = esperada([&](auto* ids) { crudo.Leer(24, 0, false, nullptr, nullptr, nullptr, ids); }, 1);
    const Medida clic = Medir(
        "clic",
        [&] {
            clicPadron();
            if (alterar)
                lista.tbPrincipal_ButtonClick(QStringLiteral("nextReg"));
        },
        clicCrudo, {}, muestra(primera), leyo(crudo, primera));

    // From the first page shown each time, as the first press after a click;
    // raw, after the last row of the first page.
    cPropiedadesNodo& registro = *estado.gcolRegistroDB.Item(nodo->Path());
    Claves fin1;
    crudo.Leer(24, 0, false, nullptr, nullptr, &fin1);
    const auto siguienteCruda = [&] { crudo.Leer(24, 0, false, &fin1); };
    const PaginaEsperada segunda =
        esperada([&](auto* ids) { crudo.Leer(24, 0, false, &fin1, nullptr, nullptr, ids); }, 25);
    const Medida siguiente = Medir("siguiente", [&] { lista.tbPrincipal_ButtonClick(QStringLiteral("nextReg")); },
                                   siguienteCruda, clicPadron, muestra(segunda), leyo(crudo, segunda));

    // From the third page back to the second; raw, before the first row of
    // the third page.
    Claves inicio3;
    crudo.Leer(24, 48, false, nullptr, &inicio3);
    const auto anteriorCruda = [&] { crudo.Leer(24, 0, true, &inicio3); };
    const PaginaEsperada segundaAtras =
        esperada([&](auto* ids) { crudo.Leer(24, 0, true, &inicio3, nullptr, nullptr, ids); }, 25);
    const Medida anterior = Medir("anterior", [&] { lista.tbPrincipal_ButtonClick(QStringLiteral("prevReg")); },
                                  anteriorCruda,
                                  [&] {
                                      clicPadron();
                                      lista.tbPrincipal_ButtonClick(QStringLiteral("nextReg"));
                                      lista.tbPrincipal_ButtonClick(QStringLiteral("nextReg"));
                                  },
                                  muestra(segundaAtras), leyo(crudo, segundaAtras));

    // The last page needs the row count for its positions. It is counted
    // again after any change to the database (here a phone number written
    // back as it was) and kept while nothing changes; raw needs no count.
    const auto cambio = [&] {
        Ejecutar(h, "UPDATE Padron SET Telefono = Telefono WHERE IDPadron = 1");
        clicPadron();
    };
    const auto ultimaCruda = [&] { crudo.Leer(24, 0, true); };
    const PaginaEsperada ultimaPagina =
        esperada([&](auto* ids) { crudo.Leer(24, 0, true, nullptr, nullptr, nullptr, ids); }, total - 23);
    const Medida ultimaContada = Medir("última tras un cambio",
                                       [&] { lista.tbPrincipal_ButtonClick(QStringLiteral("lastReg")); }, ultimaCruda,
                                       cambio, muestra(ultimaPagina), leyo(crudo, ultimaPagina));
    const Medida ultima = Medir("última", [&] { lista.tbPrincipal_ButtonClick(QStringLiteral("lastReg")); },
                                ultimaCruda, clicPadron, muestra(ultimaPagina), leyo(crudo, ultimaPagina));

    // A reload of a page in the middle, after a change, three eighths into an
    // institution (a start at an institution's first row would skip none of
    // its rows); raw, the same walk skipping whole institutions by the kept
    // counts and the rest by OFFSET.
    const long medio = total / 2 + total / 200 * 3 / 8;
    const auto medioCrudo = [&] { crudo.Leer(24, medio, false); };
    const PaginaEsperada paginaMedio =
        esperada([&](auto* ids) { crudo.Leer(24, medio, false, nullptr, nullptr, nullptr, ids); }, medio + 1);
    const Medida medioLista = Medir("medio", [&] { lista.mnuVerActualizarLista_Click(); }, medioCrudo,
                                    [&] {
                                        Ejecutar(h, "UPDATE Padron SET Telefono = Telefono WHERE IDPadron = 1");
                                        registro.SetPosInicial(qint32(medio + 1));
                                    },
                                    muestra(paginaMedio), leyo(crudo, paginaMedio));

    // The pager alone, called as the list's commands call it, without the
    // list control: a new reader per command, the edges kept between them.
    // Its rows are checked like the list's (the id is the last field).
    BordesPagina bordes;
    std::vector<qint64> leidos;
    const auto guardar = [&](const db::RowBlock& b) {
        leidos.clear();
        for (int r = 0; r < b.RecordCount(); ++r)
            leidos.push_back(b(b.FieldCount() - 1, r).toInt64());
        return b.RecordCount();
    };
    const auto leer = [&](long inicio) {
        ConsultaPaginada lector(conLocal, consulta, {}, &bordes);
        return guardar(lector.LeerPagina(inicio, 24));
    };
    const auto ultimaLector = [&] {
        ConsultaPaginada lector(conLocal, consulta, {}, &bordes);
        return guardar(lector.LeerPagina(lector.RecordCount() - 23, 24));
    };
    const auto lee = [&](const PaginaEsperada& p) -> Comprobacion {
        return [&leidos, p] {
            return leidos == p.ids ? QString() : QStringLiteral("el lector no lee las filas de la página");
        };
    };
    const Medida lectorPrimera = Medir("lector: primera", [&] { leer(1); }, clicCrudo, {}, lee(primera), leyo(crudo, primera));
    const Medida lectorSiguiente =
        Medir("lector: siguiente", [&] { leer(25); }, siguienteCruda, [&] { leer(1); }, lee(segunda), leyo(crudo, segunda));
    const Medida lectorAnterior = Medir("lector: anterior", [&] { leer(25); }, anteriorCruda,
                                        [&] {
                                            leer(1);
                                            leer(25);
                                            leer(49);
                                        },
                                        lee(segundaAtras), leyo(crudo, segundaAtras));
    const Medida lectorUltima =
        Medir("lector: última", ultimaLector, ultimaCruda, [&] { leer(1); }, lee(ultimaPagina), leyo(crudo, ultimaPagina));
    const Medida lectorUltimaContada = Medir("lector: última tras un cambio", ultimaLector, ultimaCruda,
                                             [&] {
                                                 Ejecutar(h, "UPDATE Padron SET Telefono = Telefono WHERE IDPadron = 1");
                                                 leer(1);
                                             },
                                             lee(ultimaPagina), leyo(crudo, ultimaPagina));
    const Medida lectorMedio =
        Medir("lector: medio", [&] { leer(medio + 1); }, medioCrudo,
              [&] { Ejecutar(h, "UPDATE Padron SET Telefono = Telefono WHERE IDPadron = 1"); }, lee(paginaMedio), leyo(crudo, paginaMedio));

    // "1º Apellido" is the third column of the census list. The filtered
    // result pages like the list: its first page, the next one and the last
    // one; raw, the same walk with the condition.
    clicPadron();
    ventana.lista.SetFilterText(2, kApellido);
    const std::string patron = ("%" + kApellido + "%").toStdString();
    Crudo crudoFiltro(h, patron);
    long totalFiltro = 0;
    {
        Sentencia contar(h, std::string("SELECT COUNT(*) FROM (") + kBaseCruda + kFiltro + ")");
        sqlite3_bind_text(contar.st(), 7, patron.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_step(contar.st());
        totalFiltro = long(sqlite3_column_int64(contar.st(), 0));
    }
    const auto filtrada = [&](const PaginaEsperada& p) -> Comprobacion {
        const Comprobacion pagina = muestra(p);
        return [&estado, pagina] {
            return estado.mblnFiltrado ? pagina() : QStringLiteral("la lista no está filtrada");
        };
    };
    const PaginaEsperada primeraFiltro =
        esperada([&](auto* ids) { crudoFiltro.Leer(24, 0, false, nullptr, nullptr, nullptr, ids); }, 1);
    const Medida filtro = Medir("filtro", [&] { lista.FiltrarNvList(); }, [&] { crudoFiltro.Leer(24, 0, false); }, {},
                                filtrada(primeraFiltro), leyo(crudoFiltro, primeraFiltro));
    Claves finFiltro;
    crudoFiltro.Leer(24, 0, false, nullptr, nullptr, &finFiltro);
    const PaginaEsperada segundaFiltro =
        esperada([&](auto* ids) { crudoFiltro.Leer(24, 0, false, &finFiltro, nullptr, nullptr, ids); }, 25);
    const Medida filtroSiguiente = Medir("filtro: siguiente",
                                         [&] { lista.tbPrincipal_ButtonClick(QStringLiteral("nextReg")); },
                                         [&] { crudoFiltro.Leer(24, 0, false, &finFiltro); },
                                         [&] { lista.FiltrarNvList(); }, filtrada(segundaFiltro), leyo(crudoFiltro, segundaFiltro));
    lista.FiltrarNvList();
    const PaginaEsperada ultimaFiltro =
        esperada([&](auto* ids) { crudoFiltro.Leer(24, 0, true, nullptr, nullptr, nullptr, ids); }, totalFiltro - 23);
    const Medida filtroUltima = Medir("filtro: última",
                                      [&] { lista.tbPrincipal_ButtonClick(QStringLiteral("lastReg")); },
                                      [&] { crudoFiltro.Leer(24, 0, true); }, {}, filtrada(ultimaFiltro), leyo(crudoFiltro, ultimaFiltro));

    // One person added (the one added before goes first, so the census has
    // one more person each time), then the first or the last page: the
    // count summed from the counts the database keeps, and the baseline
    // with them removed, when the census is counted.
    const std::string otra = std::to_string(personas + 1);
    const std::string altaSql = "DELETE FROM Padron_TipoPersona WHERE CodPadron = " + otra
        + "; DELETE FROM Padron WHERE IDPadron = " + otra
        + "; INSERT INTO Padron (IDPadron, Nombre, PrimerApellido, SegundoApellido, CodInstitucionEmpadronado) "
          "VALUES ("
        + otra + ", 'Zoe', 'S0500', 'García', 7); INSERT INTO Padron_TipoPersona (CodPadron, CodTipoPersona) VALUES ("
        + otra + ", 2)";
    const auto alta = [&] { Ejecutar(h, altaSql.c_str()); };
    struct TrasAlta {
        Tiempos ultimaLista, ultimaLector, primeraLector;
        QString texto;
        long filas;
    };
    // With one person more, the pages as the raw statements read them.
    alta();
    const PaginaEsperada ultimaTrasAlta =
        esperada([&](auto* ids) { crudo.Leer(24, 0, true, nullptr, nullptr, nullptr, ids); }, total + 1 - 23);
    const PaginaEsperada primeraTrasAlta =
        esperada([&](auto* ids) { crudo.Leer(24, 0, false, nullptr, nullptr, nullptr, ids); }, 1);
    const auto trasAlta = [&] {
        TrasAlta t;
        t.ultimaLista = Mediana("última tras un alta",
                                [&] { lista.tbPrincipal_ButtonClick(QStringLiteral("lastReg")); },
                                [&] {
                                    alta();
                                    clicPadron();
                                },
                                muestra(ultimaTrasAlta));
        t.texto = ventana.TextoPanel(2);
        t.ultimaLector = Mediana("lector: última tras un alta", ultimaLector,
                                 [&] {
                                     alta();
                                     leer(1);
                                 },
                                 lee(ultimaTrasAlta));
        t.primeraLector = Mediana("lector: primera tras un alta", [&] { leer(1); }, alta, lee(primeraTrasAlta));
        ConsultaPaginada lector(conLocal, consulta, {}, &bordes);
        t.filas = lector.RecordCount();
        return t;
    };
    const TrasAlta conRecuento = trasAlta();
    {
        QStringList quitar;
        for (db::Recordset rs = conLocal.Execute(QStringLiteral(
                 "SELECT type, name FROM sqlite_master WHERE name LIKE 'Recuento%' ORDER BY type DESC"));
             !rs.isEOF(); rs.MoveNext())
            quitar << QStringLiteral("DROP %1 [%2]").arg(rs.value(0).toString().toUpper(), rs.value(1).toString());
        for (const QString& sql : quitar)
            Ejecutar(h, sql.toUtf8().constData());
    }
    const TrasAlta sinRecuento = trasAlta();


    std::printf("\n%-34s %28s %28s %9s\n", "", "lista (extremos)", "sqlite3 (extremos)", "razón");
    Informe("Clic en Padrón (primera página)", clic);
    Informe("Página siguiente", siguiente);
    Informe("Página anterior", anterior);
    Informe("Página última (recuento conocido)", ultima);
    Informe("Página última (tras un cambio)", ultimaContada);
    Informe("Página del medio (tras un cambio)", medioLista);
    Informe("Filtro: primera página", filtro);
    Informe("Filtro: página siguiente", filtroSiguiente);
    Informe("Filtro: página última", filtroUltima);
    std::printf("\nSólo el lector de páginas (sin el control de la lista):\n");
    Informe("Primera página", lectorPrimera);
    Informe("Página siguiente", lectorSiguiente);
    Informe("Página anterior", lectorAnterior);
    Informe("Página última (recuento conocido)", lectorUltima);
    Informe("Página última (tras un cambio)", lectorUltimaContada);
    Informe("Página del medio (tras un cambio)", lectorMedio);
    std::printf("\nTras un alta (recuento guardado / sin él, el censo contado):\n");
    const auto informeAlta = [](const char* que, const Tiempos& con, const Tiempos& sin) {
        Informe(que, con, sin, 3);
    };
    informeAlta("Página última", conRecuento.ultimaLista, sinRecuento.ultimaLista);
    informeAlta("Página última (sólo el lector)", conRecuento.ultimaLector, sinRecuento.ultimaLector);
    informeAlta("Primera página (sólo el lector)", conRecuento.primeraLector, sinRecuento.primeraLector);
    std::printf("%ld / %ld filas; última: %s / %s\n", conRecuento.filas, sinRecuento.filas,
                qPrintable(conRecuento.texto), qPrintable(sinRecuento.texto));
    std::printf("\n%ld filas (%ld con el filtro); páginas de cada orden comprobadas en cada ronda: %s\n", total,
                totalFiltro, g_fallos == 0 ? "todas bien" : "¡con fallos!");
    ui::SetCurrent(nullptr);
    const bool iguales = conRecuento.filas == sinRecuento.filas && conRecuento.texto == sinRecuento.texto;
    if (!iguales)
        std::printf("¡El recuento guardado no da lo mismo que el censo contado!\n");
    return silenciosa.mensajes == 0 && g_fallos == 0 && iguales ? 0 : 1;
}
