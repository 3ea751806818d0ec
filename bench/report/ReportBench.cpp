// The report engine against plain loops, both writing a PDF file with the
// same fonts.
//
// The list (--lista [filas] [rondas]): the print of a list with page header
// and footer, about fifty rows a page ("Página n de m" at the foot, the sum
// of the amounts at the end), as a print makes it: template read, rows read
// from the database, layout, PDF written into a folder. Against it, in the
// same run and in turns, the list printed by hand (`ListaAMano`): the same
// rows read through the SQLite C API, counted first for the page count,
// each value formatted by the program's own formatters, the texts that
// are placed by their width (amounts, the page footer) or that must not
// leave their column (names, towns) measured through a memo of widths, and
// every text drawn with QPainter at the place the engine gives it. Before
// the rounds the hand loop's pages are compared, text by text and line by
// line, with the engine's; every round reads back both sides' PDF files
// (pdftotext) and checks their texts against the engine's first print.
// Prints the medians of wall and CPU time, their range, and the ratio.
//
// Memory (--memoria): the peak resident memory (ru_maxrss) of a child
// process per case, printing the list of 2,000 and of 1,000,000 rows: the
// engine, and the hand loop.
//
// For a profiler (--perfil motor|mano filas vueltas): that many prints of
// one side and nothing else timed; the difference of two instruction
// counts (callgrind) gives one print's.
//
// The Google Benchmark cases (no argument, or --benchmark_filter=...):
//   - Certificados/*: 1,000 rows, one certificate page each (about thirty
//     texts, a justified paragraph, lines and a box). "Motor" is the whole
//     print; "QPainter" draws, on a new PDF writer, the very texts and
//     positions of the engine's pages, with nothing else to do: the floor
//     of the drawing alone, which reads no row and sets no text;
//   - Maquetacion/N: the layout alone of an N-row list, to see that its cost
//     grows with the rows and no faster;
//   - TextoSinBlancos/N: a text of N letters without a blank in a growing box.
//
//   bench_platform_report [--benchmark_filter=...]
//   bench_platform_report --lista [filas] [rondas]
//   bench_platform_report --memoria
//   bench_platform_report --perfil motor|mano filas vueltas

#include "platform/db/Connection.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/DatabaseFiles.h"
#include "platform/report/ComposicionTexto.h"
#include "platform/report/DatosInforme.h"
#include "platform/report/DocumentoInforme.h"
#include "platform/report/FormatoValor.h"
#include "platform/report/LectorPlantilla.h"
#include "platform/report/Maquetador.h"
#include "platform/report/MemoriaPdf.h"
#include "platform/report/MetricasTexto.h"
#include "platform/report/MotorInforme.h"
#include "platform/report/PintorPaginas.h"
#include "platform/report/SalidaPdf.h"
#include "platform/report/TablaFormulas.h"
#include "platform/ui/Ui.h"
#include "platform/vb/Fechas.h"

#include "support/Intercalado.h"
#include "support/Mediana.h"
#include "support/Turnos.h"
#include "support/UiSilenciosa.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHash>
#include <QPainter>
#include <QPdfWriter>
#include <QPen>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <sched.h>
#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr int kCertificados = 1000;
constexpr int kFilasLista = 2000;
const QString kClave = QStringLiteral("clave");

const char* const kNombres[] = {"Begoña", "José Ángel", "María del Carmen", "Íñigo", "Lucía", "Óscar", "Nuria", "Raúl"};
const char* const kApellidos[] = {"Núñez", "Ibáñez", "Álvarez", "Muñoz", "García", "Peña", "Sánchez", "López"};

const char* const kCertificado = R"(<?xml version="1.0" encoding="UTF-8"?>
<plantilla version="1" letra="serif" puntos="11.5">
  <pagina tamano="A4" superior="22" izquierdo="25" derecho="20" inferior="18"/>
  <datos tabla="Certificados" orden="+{Certificados.Orden}"/>
  <piePagina>
    <linea x1="0" y1="0" x2="165" y2="0" grosor="0.2"/>
    <texto x="0" y="2" ancho="120" letra="sans" puntos="7.5">{Certificados.Parroquia} · {Certificados.Poblacion}</texto>
    <texto x="120" y="2" ancho="45" alineacion="derecha" letra="sans" puntos="7.5">Página {#Pagina} de {#Paginas}</texto>
  </piePagina>
  <detalle nuevaPagina="si">
    <seccion alto="44">
      <texto x="0" y="0" ancho="165" alineacion="centro" letra="sans" puntos="8.5">DIÓCESIS DE {Certificados.Diocesis}</texto>
      <texto x="0" y="5" ancho="165" alineacion="centro" puntos="15" negrita="si">Parroquia {Certificados.Parroquia}</texto>
      <texto x="0" y="12.5" ancho="165" alineacion="centro" letra="sans" puntos="8.5">{Certificados.Domicilio} · {Certificados.Poblacion}</texto>
      <linea x1="0" y1="19" x2="165" y2="19" grosor="0.5"/>
      <texto x="0" y="27" ancho="165" alineacion="centro" puntos="17" negrita="si">CERTIFICADO DE BAUTISMO</texto>
      <texto x="0" y="35" ancho="165" alineacion="centro" puntos="9" cursiva="si">Libro {Certificados.Libro} · Folio {Certificados.Folio} · Número {Certificados.Numero}</texto>
    </seccion>
    <seccion alto="12">
      <texto x="0" y="0" ancho="165">{Certificados.Firmante}, cura párroco de esta parroquia,</texto>
      <texto x="0" y="6" ancho="165" negrita="si">CERTIFICA:</texto>
    </seccion>
    <seccion alto="12">
      <texto x="0" y="0" ancho="165" alineacion="centro" puntos="14" negrita="si">{Certificados.Nombre} {Certificados.Apellidos}</texto>
    </seccion>
    <seccion alto="10">
      <texto x="10" y="0" ancho="155" alineacion="justificado">que nació en {Certificados.Lugar} el día {Certificados.FechaNacimiento:fechaLarga}, y recibió el santo bautismo el día {Certificados.FechaBautismo:fechaLarga} de manos de {Certificados.Ministro}. Son sus padres {Certificados.Padre} y {Certificados.Madre}. Fueron padrinos {Certificados.Padrino} y {Certificados.Madrina}.</texto>
    </seccion>
    <seccion alto="62">
      <texto x="10" y="6" ancho="155" alineacion="justificado">Y para que así conste, expido el presente certificado en {Certificados.Poblacion}, a {Certificados.FechaExpedicion:fechaLarga}.</texto>
      <caja x="12" y="22" ancho="36" alto="36" grosor="0.2"/>
      <texto x="12" y="38" ancho="36" alineacion="centro" letra="sans" puntos="7">(Sello de la parroquia)</texto>
      <linea x1="90" y1="46" x2="160" y2="46" grosor="0.2"/>
      <texto x="90" y="48" ancho="70" alineacion="centro">{Certificados.Firmante}</texto>
      <texto x="90" y="53.5" ancho="70" alineacion="centro" puntos="9.5" cursiva="si">Cura párroco</texto>
    </seccion>
  </detalle>
</plantilla>
)";

const char* const kLista = R"(<?xml version="1.0" encoding="UTF-8"?>
<plantilla version="1" letra="sans" puntos="9">
  <pagina tamano="A4" superior="15" izquierdo="15" derecho="15" inferior="15"/>
  <datos tabla="Lista" orden="+{Lista.Orden}"/>
  <formula nombre="PtsEur" valor="2"/>
  <cabeceraPagina alto="12">
    <texto x="0" y="0" ancho="180" puntos="12" negrita="si">Relación de donativos</texto>
    <texto x="0" y="6" ancho="60" negrita="si">Nombre</texto>
    <texto x="60" y="6" ancho="50" negrita="si">Población</texto>
    <texto x="110" y="6" ancho="25" negrita="si">Fecha</texto>
    <texto x="135" y="6" ancho="45" alineacion="derecha" negrita="si">Importe</texto>
    <linea x1="0" y1="11" x2="180" y2="11"/>
  </cabeceraPagina>
  <detalle alto="4.6">
    <texto x="0" y="0" ancho="60" crece="no">{Lista.Apellidos}, {Lista.Nombre}</texto>
    <texto x="60" y="0" ancho="50" crece="no">{Lista.Poblacion}</texto>
    <texto x="110" y="0" ancho="25">{Lista.Fecha:fecha}</texto>
    <texto x="135" y="0" ancho="45" alineacion="derecha">{Lista.Importe:importe@PtsEur}</texto>
  </detalle>
  <pieInforme alto="8">
    <linea x1="135" y1="1" x2="180" y2="1"/>
    <texto x="135" y="2" ancho="45" alineacion="derecha" negrita="si">{Suma(Lista.Importe):importe@PtsEur}</texto>
  </pieInforme>
  <piePagina alto="6">
    <texto x="0" y="1" ancho="180" alineacion="derecha" puntos="7.5">Página {#Pagina} de {#Paginas}</texto>
  </piePagina>
</plantilla>
)";

QString Texto(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// The report database and the two templates, made once for the run.
class Datos {
public:
    static Datos& Unica()
    {
        static Datos datos;
        return datos;
    }

    QString base() const { return m_dir.filePath(QStringLiteral("Informes.mdb")); }
    QString plantilla(const QString& nombre) const { return m_dir.filePath(nombre); }

    // The list table with `filas` rows (rebuilt when the count changes),
    // written through the C API: a million rows in seconds.
    void llenarLista(int filas)
    {
        if (filas == m_filasLista)
            return;
        db::Connection con;
        con.Open(db::ConnectionString::forFile(base(), kClave));
        sqlite3* h = con.handle();
        sqlite3_exec(h, "BEGIN; DELETE FROM Lista", nullptr, nullptr, nullptr);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(h, "INSERT INTO Lista (Orden, Nombre, Apellidos, Poblacion, Fecha, Importe) "
                              "VALUES (?, ?, ?, ?, ?, ?)", -1, &st, nullptr);
        for (int i = 0; i < filas; ++i) {
            const std::string apellidos = std::string(kApellidos[i % 8]) + ' ' + kApellidos[(i / 8) % 8];
            const std::string poblacion = "Peñíscola " + std::to_string(i % 97);
            char fecha[16];
            std::snprintf(fecha, sizeof fecha, "2024%02d%02d", 1 + i % 12, 1 + i % 28);
            sqlite3_bind_int(st, 1, i);
            sqlite3_bind_text(st, 2, kNombres[i % 8], -1, SQLITE_STATIC);
            sqlite3_bind_text(st, 3, apellidos.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(st, 4, poblacion.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(st, 5, fecha, -1, SQLITE_TRANSIENT);
            sqlite3_bind_double(st, 6, double(i % 500) + 0.25 * (i % 4));
            sqlite3_step(st);
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
        sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
        m_filasLista = filas;
    }

private:
    Datos()
    {
        db::CreateDatabase(base(), kClave);
        db::Connection con;
        con.Open(db::ConnectionString::forFile(base(), kClave));
        con.Execute(QStringLiteral(
            "CREATE TABLE Certificados (IDCertificados COUNTER PRIMARY KEY, Orden INT, Diocesis NVARCHAR(255), "
            "Parroquia NVARCHAR(255), Domicilio NVARCHAR(255), Poblacion NVARCHAR(255), Libro NVARCHAR(255), Folio INT, "
            "Numero NVARCHAR(10), Nombre NVARCHAR(40), Apellidos NVARCHAR(80), Lugar NVARCHAR(255), "
            "FechaNacimiento NVARCHAR(8), FechaBautismo NVARCHAR(8), Ministro NVARCHAR(255), Padre NVARCHAR(255), "
            "Madre NVARCHAR(255), Padrino NVARCHAR(255), Madrina NVARCHAR(255), Firmante NVARCHAR(255), "
            "FechaExpedicion NVARCHAR(8))"));
        con.Execute(QStringLiteral("CREATE TABLE Lista (IDLista COUNTER PRIMARY KEY, Orden INT, Nombre NVARCHAR(40), "
                                   "Apellidos NVARCHAR(80), Poblacion NVARCHAR(255), Fecha NVARCHAR(8), Importe FLOAT)"));
        con.BeginTrans();
        for (int i = 0; i < kCertificados; ++i) {
            const QString nombre = Texto(kNombres[i % 8]);
            const QString apellidos = Texto(kApellidos[i % 8]) + u' ' + Texto(kApellidos[(i / 8) % 8]);
            con.Exec(QStringLiteral("INSERT INTO Certificados (Orden, Diocesis, Parroquia, Domicilio, Poblacion, Libro, "
                                    "Folio, Numero, Nombre, Apellidos, Lugar, FechaNacimiento, FechaBautismo, Ministro, "
                                    "Padre, Madre, Padrino, Madrina, Firmante, FechaExpedicion) "
                                    "VALUES (?, 'SEGORBE-CASTELLÓN', 'San Juan Bautista', 'Plaza de la Iglesia, 1', "
                                    "'Peñíscola', ?, ?, ?, ?, ?, 'Peñíscola (Castellón)', '20070305', '20070415', "
                                    "'D. Francisco Javier Peña', ?, ?, ?, ?, 'D. Francisco Javier Peña Gómez', "
                                    "'20250301')"),
                     {i, QString::number(1 + i / 400), 1 + (i % 400) / 2, QString::number(i + 1), nombre, apellidos,
                      QStringLiteral("José %1").arg(apellidos), QStringLiteral("María %1").arg(Texto(kApellidos[(i + 3) % 8])),
                      QStringLiteral("Andrés %1").arg(Texto(kApellidos[(i + 5) % 8])),
                      QStringLiteral("Lucía %1").arg(Texto(kApellidos[(i + 6) % 8]))});
        }
        con.CommitTrans();
        con.Close();
        for (const auto& [nombre, xml] : {std::pair{"cert.rpt", kCertificado}, std::pair{"lista.rpt", kLista}}) {
            QFile f(plantilla(QString::fromLatin1(nombre)));
            f.open(QIODevice::WriteOnly);
            f.write(xml);
        }
        llenarLista(kFilasLista);
    }

    QTemporaryDir m_dir;
    int m_filasLista = 0;
};

report::PeticionInforme Peticion(const QString& plantilla)
{
    report::PeticionInforme p;
    p.plantilla = Datos::Unica().plantilla(plantilla);
    p.datos = Datos::Unica().base();
    p.clave = QStringLiteral("\n") + kClave;
    p.titulo = QStringLiteral("Prueba de velocidad");
    return p;
}

// The plain loop: every text run of the pages, drawn at its place with its
// font on a new PDF writer; lines and boxes too.
void DibujarConQPainter(const report::ModeloPaginas& modelo, QIODevice& destino)
{
    report::PrepararMemoriaPdf(); // the same process either way
    QPdfWriter pdf(&destino);
    pdf.setResolution(1200);
    pdf.setPageLayout(report::DisposicionDe(modelo.tamano));
    QPainter p(&pdf);
    const double ppm = 1200 / 25.4;
    report::EstiloTexto estilo;
    p.setFont(report::MetricasTexto::Fuente(estilo));
    for (std::size_t n = 0; n < modelo.paginas.size(); ++n) {
        if (n > 0)
            pdf.newPage();
        const report::Pagina& pagina = modelo.paginas[n];
        for (const report::CajaPagina& c : pagina.cajas)
            p.drawRect(QRectF(c.caja.topLeft() * ppm, c.caja.size() * ppm));
        for (const report::LineaPagina& l : pagina.lineas)
            p.drawLine(QLineF(l.linea.p1() * ppm, l.linea.p2() * ppm));
        for (const report::TextoPagina& t : pagina.textos) {
            if (!(t.estilo == estilo)) {
                estilo = t.estilo;
                p.setFont(report::MetricasTexto::Fuente(t.estilo));
            }
            p.drawText(t.origen * ppm, t.texto);
        }
    }
}

// Both write a PDF file, as a print does.
QString Salida()
{
    return Datos::Unica().plantilla(QStringLiteral("salida.pdf"));
}

void Motor(benchmark::State& state, const QString& plantilla)
{
    Datos::Unica().llenarLista(kFilasLista);
    std::size_t paginas = 0;
    for (auto _ : state) {
        const report::DocumentoInforme documento = report::GenerarDocumento(Peticion(plantilla));
        report::GuardarPdf(documento, Salida());
        paginas = std::size_t(documento.paginas());
    }
    state.counters["paginas"] = double(paginas);
    state.counters["paginas/s"] = benchmark::Counter(double(paginas), benchmark::Counter::kIsIterationInvariantRate);
}

void ConQPainter(benchmark::State& state, const QString& plantilla)
{
    Datos::Unica().llenarLista(kFilasLista);
    const report::ModeloPaginas modelo = report::GenerarInforme(Peticion(plantilla));
    for (auto _ : state) {
        QFile archivo(Salida());
        archivo.open(QIODevice::WriteOnly | QIODevice::Truncate);
        DibujarConQPainter(modelo, archivo);
    }
    state.counters["paginas"] = double(modelo.paginas.size());
    state.counters["paginas/s"] =
        benchmark::Counter(double(modelo.paginas.size()), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_Certificados_Motor(benchmark::State& state) { Motor(state, QStringLiteral("cert.rpt")); }
void BM_Certificados_QPainter(benchmark::State& state) { ConQPainter(state, QStringLiteral("cert.rpt")); }

// The layout alone (rows read as it goes, pages into the spool).
void BM_Maquetacion(benchmark::State& state)
{
    Datos& d = Datos::Unica();
    d.llenarLista(int(state.range(0)));
    const report::Plantilla plantilla = report::LeerPlantilla(d.plantilla(QStringLiteral("lista.rpt")));
    report::TablaFormulas formulas(plantilla.formulas);
    for (auto _ : state) {
        db::Connection con;
        con.Open(db::ConnectionString::forFile(d.base(), kClave), true);
        report::DatosInforme datos = report::LeerDatos(con, plantilla, {});
        benchmark::DoNotOptimize(report::Maquetar(plantilla, &datos, formulas, {}).paginas());
    }
    state.counters["filas/s"] = benchmark::Counter(double(state.range(0)), benchmark::Counter::kIsIterationInvariantRate);
}

// A pasted text without a blank in a growing box: linear in its length.
void BM_TextoSinBlancos(benchmark::State& state)
{
    QString texto;
    while (texto.size() < state.range(0))
        texto += QStringLiteral("ÁÑÇ0123456789wi");
    texto.truncate(qsizetype(state.range(0)));
    report::EstiloTexto estilo;
    for (auto _ : state)
        benchmark::DoNotOptimize(report::ComponerTexto(texto, estilo, report::Alineacion::Justificado, 155, 5, true,
                                                       0, report::MetricasTexto::Compartidas())
                                     .lineas.size());
    state.counters["letras/s"] = benchmark::Counter(double(state.range(0)), benchmark::Counter::kIsIterationInvariantRate);
}

BENCHMARK(BM_Certificados_Motor)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_Certificados_QPainter)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_Maquetacion)->Arg(1000)->Arg(2000)->Arg(4000)->Arg(8000)->Unit(benchmark::kMillisecond)->MinTime(1);
BENCHMARK(BM_TextoSinBlancos)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->MinTime(1);

// ---- The list printed by hand ----

constexpr double kMmPorPunto = 25.4 / report::MetricasTexto::kPuntosPorPulgada;
constexpr double kPuntosPorMm = report::MetricasTexto::kPuntosPorPulgada / 25.4;

// A font of the hand loop: the engine's settings (unhinted DejaVu measured
// at the drawing's resolution) and a memo of the widths it measured, as a
// program that measures the same few hundred texts again and again keeps.
struct LetraAMano {
    LetraAMano(report::Letra letra, double puntos, bool negrita, QPaintDevice* medida)
        : estilo{letra, puntos, negrita, false}
        , fuente(report::MetricasTexto::Fuente(estilo))
        , metricas(fuente, medida)
        , ascenso(metricas.ascent() * kMmPorPunto)
    {
    }

    double ancho(const QString& texto)
    {
        const auto it = anchos.constFind(texto);
        if (it != anchos.constEnd())
            return *it;
        const double a = metricas.horizontalAdvance(texto) * kMmPorPunto;
        anchos.insert(texto, a);
        return a;
    }

    // The text cut with "…" to its column when it is wider (never, with
    // the bench's rows: the comparison with the engine would say so).
    QString enColumna(const QString& texto, double columna)
    {
        if (ancho(texto) <= columna + report::kHolgura)
            return texto;
        return metricas.elidedText(texto, Qt::ElideRight, columna * kPuntosPorMm);
    }

    report::EstiloTexto estilo;
    QFont fuente;
    QFontMetricsF metricas;
    double ascenso;
    QHash<QString, double> anchos;
};

// lista.rpt written by hand for its one list: its places (millimetres from
// the page's corner) and fonts fixed in the code, the rows read through the
// C API and counted first for the page count of the footer. Draws through
// `d` (a PDF, or a page model to compare); returns the pages.
template <class Dibujo>
int ListaAMano(sqlite3* con, Dibujo& d)
{
    constexpr double kIzquierda = 15, kDerecha = 195, kArriba = 15;
    constexpr double kFondo = 297 - 15 - 6; // the body ends above the page footer
    constexpr double kAltoCabecera = 12, kAltoFila = 4.6, kAltoPieInforme = 8;
    QImage medida(1, 1, QImage::Format_ARGB32);
    medida.setDotsPerMeterX(qRound(report::MetricasTexto::kPuntosPorPulgada / 0.0254));
    medida.setDotsPerMeterY(medida.dotsPerMeterX());
    LetraAMano titulo(report::Letra::Sans, 12, true, &medida);
    LetraAMano cabecera(report::Letra::Sans, 9, true, &medida);
    LetraAMano fila(report::Letra::Sans, 9, false, &medida);
    LetraAMano pie(report::Letra::Sans, 7.5, false, &medida);
    const auto cabe = [](double alto, double y) { return alto <= kFondo - y + report::kHolgura; };

    // The page count: whole pages of rows, and one more when the report
    // footer does not fit under the last row.
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(con, "SELECT COUNT(*) FROM Lista", -1, &st, nullptr);
    sqlite3_step(st);
    const sqlite3_int64 filas = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
    int porPagina = 0;
    for (double y = kArriba + kAltoCabecera; cabe(kAltoFila, y); y += kAltoFila)
        ++porPagina;
    const sqlite3_int64 paginasConFilas = std::max<sqlite3_int64>(1, (filas + porPagina - 1) / porPagina);
    double yFinal = kArriba + kAltoCabecera;
    for (sqlite3_int64 i = (paginasConFilas - 1) * porPagina; i < filas; ++i)
        yFinal += kAltoFila;
    const QString deTotal =
        QStringLiteral(" de ") + QString::number(paginasConFilas + (cabe(kAltoPieInforme, yFinal) ? 0 : 1));

    int pagina = 0;
    double y = 0;
    const auto derecha = [&](LetraAMano& l, double arriba, const QString& t) {
        d.texto(l, kDerecha - l.ancho(t), arriba + l.ascenso, t);
    };
    const auto nuevaPagina = [&] {
        if (pagina > 0) {
            derecha(pie, kFondo + 1, QStringLiteral("Página ") + QString::number(pagina) + deTotal);
            d.nuevaPagina();
        }
        ++pagina;
        d.texto(titulo, kIzquierda, kArriba + titulo.ascenso, QStringLiteral("Relación de donativos"));
        const double arriba = kArriba + 6;
        d.texto(cabecera, kIzquierda, arriba + cabecera.ascenso, QStringLiteral("Nombre"));
        d.texto(cabecera, kIzquierda + 60, arriba + cabecera.ascenso, QStringLiteral("Población"));
        d.texto(cabecera, kIzquierda + 110, arriba + cabecera.ascenso, QStringLiteral("Fecha"));
        derecha(cabecera, arriba, QStringLiteral("Importe"));
        d.linea(kIzquierda, kArriba + 11, kDerecha);
        y = kArriba + kAltoCabecera;
    };

    sqlite3_prepare_v2(con, "SELECT Apellidos, Nombre, Poblacion, Fecha, Importe FROM Lista ORDER BY Orden", -1,
                       &st, nullptr);
    const auto columna = [&](int c) {
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c)),
                                 sqlite3_column_bytes(st, c));
    };
    double suma = 0;
    nuevaPagina();
    while (sqlite3_step(st) == SQLITE_ROW) {
        if (!cabe(kAltoFila, y))
            nuevaPagina();
        const double base = y + fila.ascenso;
        d.texto(fila, kIzquierda, base, fila.enColumna(columna(0) + QStringLiteral(", ") + columna(1), 60));
        d.texto(fila, kIzquierda + 60, base, fila.enColumna(columna(2), 50));
        const QString fecha = columna(3);
        const QString dma = vb::FechaTextoAFecha(fecha);
        d.texto(fila, kIzquierda + 110, base, dma.isEmpty() ? fecha : dma);
        const double importe = sqlite3_column_double(st, 4);
        derecha(fila, y, report::FormatearImporte(importe, false));
        suma += importe;
        y += kAltoFila;
    }
    sqlite3_finalize(st);
    if (!cabe(kAltoPieInforme, y))
        nuevaPagina();
    d.linea(kIzquierda + 135, y + 1, kDerecha);
    derecha(cabecera, y + 2, report::FormatearImporte(suma, false));
    derecha(pie, kFondo + 1, QStringLiteral("Página ") + QString::number(pagina) + deTotal);
    d.terminar();
    return pagina;
}

// The hand loop's drawing on a PDF writer, as the engine's painter draws:
// rules with a flat-capped pen, texts in black.
class DibujoPdf {
public:
    explicit DibujoPdf(QIODevice& destino) : m_pdf(&destino)
    {
        report::PrepararMemoriaPdf(); // the same process either way
        m_pdf.setResolution(report::MetricasTexto::kPuntosPorPulgada);
        m_pdf.setTitle(QStringLiteral("Prueba de velocidad"));
        m_pdf.setCreator(QStringLiteral("Norvia Parvanta 2000"));
        m_pdf.setPageLayout(report::DisposicionDe(QSizeF(210, 297)));
        m_p.begin(&m_pdf);
        m_regla.setCapStyle(Qt::FlatCap);
        m_regla.setJoinStyle(Qt::MiterJoin);
    }

    void nuevaPagina() { m_pdf.newPage(); }
    void texto(const LetraAMano& l, double x, double y, const QString& t)
    {
        if (m_letra != &l) {
            m_p.setFont(l.fuente);
            m_letra = &l;
        }
        m_p.drawText(QPointF(x, y) * kPuntosPorMm, t);
    }
    void linea(double x1, double y, double x2)
    {
        m_p.setPen(m_regla);
        m_p.drawLine(QLineF(x1 * kPuntosPorMm, y * kPuntosPorMm, x2 * kPuntosPorMm, y * kPuntosPorMm));
        m_p.setPen(Qt::black);
    }
    void terminar() { m_p.end(); }

private:
    QPdfWriter m_pdf;
    QPainter m_p;
    QPen m_regla{Qt::black, 0.3 * kPuntosPorMm};
    const LetraAMano* m_letra = nullptr;
};

// The first difference between two pages (texts and rules, in reading
// order, places within a thousandth of a millimetre), or "".
QString Diferencia(report::Pagina a, report::Pagina b)
{
    const auto orden = [](const report::TextoPagina& x, const report::TextoPagina& y) {
        return std::pair(qRound(x.origen.y() * 1000), x.origen.x()) < std::pair(qRound(y.origen.y() * 1000), y.origen.x());
    };
    std::sort(a.textos.begin(), a.textos.end(), orden);
    std::sort(b.textos.begin(), b.textos.end(), orden);
    const auto cerca = [](QPointF p, QPointF q) { return std::abs(p.x() - q.x()) < 1e-3 && std::abs(p.y() - q.y()) < 1e-3; };
    for (std::size_t i = 0; i < std::max(a.textos.size(), b.textos.size()); ++i) {
        if (i >= a.textos.size() || i >= b.textos.size())
            return QStringLiteral("%1 textos a mano, %2 del motor").arg(a.textos.size()).arg(b.textos.size());
        const report::TextoPagina& x = a.textos[i];
        const report::TextoPagina& y = b.textos[i];
        if (x.texto != y.texto || !(x.estilo == y.estilo) || x.espaciado != y.espaciado || !cerca(x.origen, y.origen))
            return QStringLiteral("«%1» en (%2, %3) a mano, «%4» en (%5, %6) del motor")
                .arg(x.texto).arg(x.origen.x(), 0, 'f', 6).arg(x.origen.y(), 0, 'f', 6)
                .arg(y.texto).arg(y.origen.x(), 0, 'f', 6).arg(y.origen.y(), 0, 'f', 6);
    }
    if (a.lineas.size() != b.lineas.size() || !b.cajas.empty() || !b.imagenes.empty())
        return QStringLiteral("%1 reglas a mano, %2 del motor").arg(a.lineas.size()).arg(b.lineas.size());
    for (std::size_t i = 0; i < a.lineas.size(); ++i) {
        const report::LineaPagina& x = a.lineas[i];
        const report::LineaPagina& y = b.lineas[i];
        if (!cerca(x.linea.p1(), y.linea.p1()) || !cerca(x.linea.p2(), y.linea.p2()) || x.grosor != y.grosor)
            return QStringLiteral("una regla no está donde la pone el motor");
    }
    return {};
}

// The hand loop's drawing compared, page by page as it ends, with the
// engine's pages of the same rows.
class DibujoComparado {
public:
    explicit DibujoComparado(const report::DocumentoInforme& motor) : m_motor(motor) {}

    void nuevaPagina() { comparar(); }
    void texto(const LetraAMano& l, double x, double y, const QString& t)
    {
        report::TextoPagina texto;
        texto.origen = QPointF(x, y);
        texto.texto = t;
        texto.estilo = l.estilo;
        m_pagina.textos.push_back(std::move(texto));
    }
    void linea(double x1, double y, double x2) { m_pagina.lineas.push_back({QLineF(x1, y, x2, y), 0.3}); }
    void terminar()
    {
        comparar();
        if (error.isEmpty() && m_n != m_motor.paginas())
            error = QStringLiteral("%1 páginas a mano, %2 del motor").arg(m_n).arg(m_motor.paginas());
    }

    QString error;

private:
    void comparar()
    {
        if (error.isEmpty() && m_n >= m_motor.paginas())
            error = QStringLiteral("el motor no tiene la página %1").arg(m_n + 1);
        if (error.isEmpty()) {
            const QString d = Diferencia(m_pagina, m_motor.pagina(m_n));
            if (!d.isEmpty())
                error = QStringLiteral("página %1: %2").arg(m_n + 1).arg(d);
        }
        m_pagina = {};
        ++m_n;
    }

    const report::DocumentoInforme& m_motor;
    report::Pagina m_pagina;
    int m_n = 0;
};

sqlite3* AbrirCrudo(const QString& base)
{
    sqlite3* con = nullptr;
    sqlite3_open_v2(QFile::encodeName(base).constData(), &con, SQLITE_OPEN_READONLY, nullptr);
    return con;
}

// The list by hand into a PDF file; its pages.
int ListaCruda(const QString& base, const QString& salida)
{
    sqlite3* con = AbrirCrudo(base);
    QFile archivo(salida);
    archivo.open(QIODevice::WriteOnly | QIODevice::Truncate);
    DibujoPdf dibujo(archivo);
    const int paginas = ListaAMano(con, dibujo);
    sqlite3_close(con);
    return paginas;
}

// The list as a print makes it (ControlInforme with a folder for PDFs): the
// PDF under a new name in the folder (`pdf`, when given, gets its name; the
// file is removed otherwise); its pages.
int ListaMotor(const QString& carpeta, QString* pdf = nullptr)
{
    const report::DocumentoInforme documento = report::GenerarDocumento(Peticion(QStringLiteral("lista.rpt")));
    const QString guardado = report::GuardarPdfEnCarpeta(documento, carpeta);
    if (pdf)
        *pdf = guardado;
    else
        QFile::remove(guardado);
    return documento.paginas();
}

// The texts of a PDF file, page by page, as pdftotext reads them: what a
// round of either side is checked by.
QByteArray TextosPdf(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    p.waitForFinished(-1);
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0 ? p.readAllStandardOutput() : QByteArray();
}

// Whether the hand loop draws what the engine draws, page by page.
bool ComprobarAMano(int filas)
{
    const report::DocumentoInforme motor = report::GenerarDocumento(Peticion(QStringLiteral("lista.rpt")));
    sqlite3* con = AbrirCrudo(Datos::Unica().base());
    DibujoComparado comparado(motor);
    ListaAMano(con, comparado);
    sqlite3_close(con);
    if (!comparado.error.isEmpty()) {
        std::fprintf(stderr, "%d filas: la lista a mano no dibuja lo del motor: %s\n", filas,
                     qPrintable(comparado.error));
        return false;
    }
    std::printf("%d filas: la lista a mano dibuja lo mismo que el motor (%d páginas, texto a texto)\n", filas,
                motor.paginas());
    return true;
}

struct Tiempo {
    double pared = 0; // ms
    double cpu = 0;   // ms of the process
};

double CpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

template <class F>
Tiempo Medir(F&& f)
{
    const double cpu = CpuMs();
    QElapsedTimer reloj;
    reloj.start();
    f();
    return {double(reloj.nsecsElapsed()) / 1e6, CpuMs() - cpu};
}

QString Carga()
{
    QFile f(QStringLiteral("/proc/loadavg"));
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()).section(u' ', 0, 2) : QString();
}

QString Nucleos()
{
    cpu_set_t conjunto;
    CPU_ZERO(&conjunto);
    sched_getaffinity(0, sizeof conjunto, &conjunto);
    QStringList lista;
    for (int c = 0; c < CPU_SETSIZE; ++c)
        if (CPU_ISSET(c, &conjunto))
            lista << QString::number(c);
    return lista.join(u',');
}

// Ours and the hand loop in turns (each first every other round), the
// pages of both checked every round; medians, ranges and ratios.
int Lista(int filas, int rondas)
{
    Datos& d = Datos::Unica();
    d.llenarLista(filas);
    if (!ComprobarAMano(filas))
        return 1;
    const QString carpeta = d.plantilla(QStringLiteral("pdf"));
    QDir().mkpath(carpeta);
    const QString salida = d.plantilla(QStringLiteral("mano.pdf"));
    // The texts every round's PDF must hold: the engine's, which the hand
    // loop's first PDF must hold too.
    QString pdfMotor;
    const int paginas = ListaMotor(carpeta, &pdfMotor);
    const QByteArray textos = TextosPdf(pdfMotor);
    QFile::remove(pdfMotor);
    if (textos.isEmpty() || ListaCruda(d.base(), salida) != paginas || TextosPdf(salida) != textos) {
        std::fprintf(stderr, "¡La lista a mano no escribe los textos del motor!\n");
        return 1;
    }
    std::printf("núcleos %s, carga al empezar %s\n", qPrintable(Nucleos()), qPrintable(Carga()));
    std::vector<Tiempo> motor, mano;
    QString fallo;
    for (int r = 0; r < rondas && fallo.isEmpty(); ++r) {
        int pm = 0, pa = 0;
        const auto nuestra = [&] { motor.push_back(Medir([&] { pm = ListaMotor(carpeta, &pdfMotor); })); };
        const auto cruda = [&] { mano.push_back(Medir([&] { pa = ListaCruda(d.base(), salida); })); };
        bench::PorTurnos(r, nuestra, cruda);
        // Untimed: each side's PDF, text by text.
        if (pm != paginas || TextosPdf(pdfMotor) != textos)
            fallo = QStringLiteral("el motor");
        else if (pa != paginas || TextosPdf(salida) != textos)
            fallo = QStringLiteral("la lista a mano");
        QFile::remove(pdfMotor);
        std::fprintf(stderr, "ronda %d: motor %.1f ms, a mano %.1f ms\n", r + 1, motor.back().pared,
                     mano.back().pared);
    }
    if (!fallo.isEmpty()) {
        std::fprintf(stderr, "¡En una ronda %s no escribió las %d páginas de la lista!\n", qPrintable(fallo), paginas);
        return 1;
    }
    std::printf("carga al terminar %s\n", qPrintable(Carga()));
    std::printf("%d filas, %d páginas, %d rondas   %24s %24s %16s\n", filas, paginas, rondas, "motor (mín-máx)",
                "a mano (mín-máx)", "razón (rondas)");
    const auto linea = [&](const char* que, double Tiempo::*campo) {
        std::vector<double> a, b, r;
        for (std::size_t i = 0; i < motor.size(); ++i) {
            a.push_back(motor[i].*campo);
            b.push_back(mano[i].*campo);
            r.push_back(a.back() / b.back());
        }
        const auto [amin, amax] = std::minmax_element(a.begin(), a.end());
        const auto [bmin, bmax] = std::minmax_element(b.begin(), b.end());
        const auto [rmin, rmax] = std::minmax_element(r.begin(), r.end());
        std::printf("%-36s %9.1f ms (%.1f-%.1f) %9.1f ms (%.1f-%.1f) %6.3fx (%.2f-%.2f)\n", que,
                    bench::Mediana(a), *amin, *amax, bench::Mediana(b), *bmin, *bmax,
                    bench::Mediana(a) / bench::Mediana(b), *rmin, *rmax);
    };
    linea("pared (medianas)", &Tiempo::pared);
    linea("CPU (medianas)", &Tiempo::cpu);
    return 0;
}

// For a profiler: `vueltas` prints of one side, after one to warm up.
int Perfil(const QString& lado, int filas, int vueltas)
{
    Datos& d = Datos::Unica();
    d.llenarLista(filas);
    const QString carpeta = d.plantilla(QStringLiteral("pdf"));
    QDir().mkpath(carpeta);
    const QString salida = d.plantilla(QStringLiteral("mano.pdf"));
    const bool motor = lado == QLatin1String("motor");
    for (int i = 0; i <= vueltas; ++i)
        motor ? ListaMotor(carpeta) : ListaCruda(d.base(), salida);
    return 0;
}

// A child of --memoria: one print, then its peak resident memory in KiB.
int Hijo(const QString& modo, const QString& base, const QString& plantilla, const QString& salida)
{
    QElapsedTimer reloj;
    reloj.start();
    int paginas = 0;
    if (modo == QLatin1String("motor")) {
        report::PeticionInforme p;
        p.plantilla = plantilla;
        p.datos = base;
        p.clave = QStringLiteral("\n") + kClave;
        p.titulo = QStringLiteral("Memoria");
        const report::DocumentoInforme documento = report::GenerarDocumento(p);
        report::GuardarPdf(documento, salida);
        paginas = documento.paginas();
    } else {
        paginas = ListaCruda(base, salida);
    }
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    std::printf("%ld %d %lld\n", uso.ru_maxrss, paginas, static_cast<long long>(reloj.elapsed()));
    return 0;
}

int Memoria(const char* programa)
{
    Datos& d = Datos::Unica();
    for (int filas : {2000, 1000000}) {
        d.llenarLista(filas);
        for (const char* modo : {"motor", "mano"}) {
            QProcess hijo;
            hijo.start(QString::fromLocal8Bit(programa),
                       {QStringLiteral("--hijo"), QString::fromLatin1(modo), d.base(),
                        d.plantilla(QStringLiteral("lista.rpt")), d.plantilla(QStringLiteral("memoria.pdf"))});
            hijo.waitForFinished(-1);
            const QStringList r = QString::fromUtf8(hijo.readAllStandardOutput()).split(u' ');
            if (hijo.exitCode() != 0 || r.size() != 3) {
                std::fprintf(stderr, "%s", hijo.readAllStandardError().constData());
                return 1;
            }
            std::printf("%7d filas  %-8s  %6.1f MiB  %6d páginas  %8.2f s  %6.0f páginas/s\n", filas, modo,
                        r[0].toDouble() / 1024, r[1].toInt(), r[2].toDouble() / 1000,
                        r[1].toDouble() / (r[2].toDouble() / 1000));
            std::fflush(stdout);
        }
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    UiSilenciosa silenciosa;
    ui::SetCurrent(&silenciosa);
    if (argc == 6 && std::strcmp(argv[1], "--hijo") == 0)
        return Hijo(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]), QString::fromLocal8Bit(argv[4]),
                     QString::fromLocal8Bit(argv[5]));
    if (argc == 2 && std::strcmp(argv[1], "--memoria") == 0)
        return Memoria(argv[0]);
    if (argc >= 2 && std::strcmp(argv[1], "--lista") == 0) {
        const int r = Lista(argc > 2 ? std::atoi(argv[2]) : kFilasLista, argc > 3 ? std::atoi(argv[3]) : 21);
        ui::SetCurrent(nullptr);
        return r != 0 || silenciosa.mensajes != 0 ? 1 : 0;
    }
    if (argc == 5 && std::strcmp(argv[1], "--perfil") == 0)
        return Perfil(QString::fromLatin1(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]));
    bench::InicializarIntercalado(argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    ui::SetCurrent(nullptr);
    return silenciosa.mensajes == 0 ? 0 : 1;
}
