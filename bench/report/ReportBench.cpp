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
// With no mode: the certificates, 1,000 rows, one page each (about thirty
// texts, two justified paragraphs, lines and a box): the engine's whole
// print against `CertificadosAMano`, the same pages written by a plain
// QPainter loop that reads the rows through the C API, lays out every text
// itself and draws each justified line whole with its blanks widened (as
// the engine draws). Before the rounds the hand loop's pages are compared
// with the engine's page model, text by text (place, style, spacing), rule
// by rule and box by box; the sides take turns and every round both PDF
// files are read back (pdftotext) and must give the same text. Then, with
// no raw side, the layout alone of a list of 1,000 to 8,000 rows (its cost
// grows with the rows and no faster) and a text without a blank.
// `--alterar` changes one row before each of our prints (and puts it back
// after): the run fails.
//
//   bench_platform_report [--rondas N] [--alterar]
//   bench_platform_report --lista [filas] [rondas] [--alterar]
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

#include "support/DibujoAMano.h"
#include "support/Rondas.h"
#include "support/SqliteCrudo.h"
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

// Both write a PDF file, as a print does.
QString Salida()
{
    return Datos::Unica().plantilla(QStringLiteral("salida.pdf"));
}

// Medians of `rondas` timings of `f` (ms), for the parts with no raw side.
template <class F>
void Tiempos(const char* que, int rondas, F&& f)
{
    std::vector<double> t;
    for (int r = 0; r < rondas; ++r) {
        const double antes = bench::Milisegundos();
        f();
        t.push_back(bench::Milisegundos() - antes);
    }
    std::printf("%-34s %.2f (%.2f-%.2f) ms, sin lado crudo (%d rondas)\n", que, bench::Mediana(t),
                *std::min_element(t.begin(), t.end()), *std::max_element(t.begin(), t.end()), rondas);
}

// The layout alone of an N-row list (rows read as it goes, pages into the
// spool): its cost grows with the rows and no faster. Returns the pages.
int Maquetar(int filas)
{
    Datos& d = Datos::Unica();
    d.llenarLista(filas);
    const report::Plantilla plantilla = report::LeerPlantilla(d.plantilla(QStringLiteral("lista.rpt")));
    report::TablaFormulas formulas(plantilla.formulas);
    db::Connection con;
    con.Open(db::ConnectionString::forFile(d.base(), kClave), true);
    report::DatosInforme datos = report::LeerDatos(con, plantilla, {});
    return report::Maquetar(plantilla, &datos, formulas, {}).paginas();
}

// A pasted text without a blank in a growing box: linear in its length.
std::size_t SinBlancos(const QString& texto)
{
    return report::ComponerTexto(texto, report::EstiloTexto{}, report::Alineacion::Justificado, 155, 5, true, 0,
                                 report::MetricasTexto::Compartidas())
        .lineas.size();
}

// ---- The list printed by hand ----

using bench::DibujoComparado;
using bench::DibujoPdf;
using bench::kMmPorPunto;
using bench::kPuntosPorMm;
using bench::LetraAMano;
using bench::MedidaDelMotor;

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
    QImage medida = MedidaDelMotor();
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

sqlite3* AbrirCrudo(const QString& base)
{
    sqlite3* con = nullptr;
    sqlite3_open_v2(QFile::encodeName(base).constData(), &con, SQLITE_OPEN_READONLY, nullptr);
    return con;
}

// A hand loop (`aMano(con, dibujo)`) over the rows of `base` into a PDF
// file; its pages.
template <class AMano>
int PdfAMano(const QString& base, const QString& salida, AMano&& aMano)
{
    sqlite3* con = AbrirCrudo(base);
    QFile archivo(salida);
    archivo.open(QIODevice::WriteOnly | QIODevice::Truncate);
    DibujoPdf dibujo(archivo);
    const int paginas = aMano(con, dibujo);
    sqlite3_close(con);
    return paginas;
}

// The first difference between a hand loop's pages and the engine's
// `motor`, or "".
template <class AMano>
QString DiferenciaConMotor(const report::DocumentoInforme& motor, AMano&& aMano)
{
    sqlite3* con = AbrirCrudo(Datos::Unica().base());
    DibujoComparado comparado(motor);
    aMano(con, comparado);
    sqlite3_close(con);
    return comparado.error;
}

// The list by hand into a PDF file; its pages.
int ListaCruda(const QString& base, const QString& salida)
{
    return PdfAMano(base, salida, [](sqlite3* con, DibujoPdf& d) { return ListaAMano(con, d); });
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
    const QString error = DiferenciaConMotor(motor, [](sqlite3* con, DibujoComparado& d) { return ListaAMano(con, d); });
    if (!error.isEmpty()) {
        std::fprintf(stderr, "%d filas: la lista a mano no dibuja lo del motor: %s\n", filas, qPrintable(error));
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

// ---- The certificates printed by hand ----

QString FechaLargaAMano(const char* aaaammdd)
{
    static const char* const meses[] = {"enero", "febrero", "marzo", "abril", "mayo", "junio", "julio", "agosto",
                                        "septiembre", "octubre", "noviembre", "diciembre"};
    const int anio = (aaaammdd[0] - '0') * 1000 + (aaaammdd[1] - '0') * 100 + (aaaammdd[2] - '0') * 10 + (aaaammdd[3] - '0');
    const int mes = (aaaammdd[4] - '0') * 10 + (aaaammdd[5] - '0');
    const int dia = (aaaammdd[6] - '0') * 10 + (aaaammdd[7] - '0');
    return QString::number(dia) + QStringLiteral(" de ") + QString::fromUtf8(meses[mes - 1]) + QStringLiteral(" de ") +
           QString::number(anio);
}

// cert.rpt written by hand: one page per row of Certificados, the rows read
// through the C API and counted first for the footer, every text placed
// from its measured width (centred, right-aligned; the justified
// paragraphs broken into lines as the words fit, each line drawn whole with
// its blanks widened, as the engine draws it), lines and the seal's box,
// through `d` (a PDF, or a page model to compare). Returns the pages.
template <class Dibujo>
int CertificadosAMano(sqlite3* con, Dibujo& d)
{
    constexpr double kIzquierda = 25, kArriba = 22, kAncho = 165;
    QImage medida = MedidaDelMotor();
    using report::Letra;
    LetraAMano sans85(Letra::Sans, 8.5, false, &medida), parroquia(Letra::Serif, 15, true, &medida),
        titulo(Letra::Serif, 17, true, &medida), libro(Letra::Serif, 9, false, &medida, true),
        cuerpo(Letra::Serif, 11.5, false, &medida), negrita(Letra::Serif, 11.5, true, &medida),
        nombre(Letra::Serif, 14, true, &medida), sello(Letra::Sans, 7, false, &medida),
        cargo(Letra::Serif, 9.5, false, &medida, true), pie(Letra::Sans, 7.5, false, &medida);
    const auto texto = [&](LetraAMano& l, double x, double arriba, const QString& t) {
        d.texto(l, x, arriba + l.ascenso, t);
    };
    const auto centro = [&](LetraAMano& l, double x, double ancho, double arriba, const QString& t) {
        texto(l, x + (ancho - l.ancho(t)) / 2, arriba, t);
    };
    // The page footer, as tall as its text's line below 2 mm, ends at the
    // bottom margin.
    const double kPie = 297 - 18 - 2 - pie.metricas.lineSpacing() * kMmPorPunto;
    const double alto = cuerpo.metricas.lineSpacing() * kMmPorPunto;
    const auto parrafo = [&](double x, double ancho, double arriba, const QString& t) {
        return bench::ParrafoJustificado(d, cuerpo, x, ancho, arriba, t);
    };

    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(con, "SELECT COUNT(*) FROM Certificados", -1, &st, nullptr);
    sqlite3_step(st);
    const QString deTotal = QStringLiteral(" de ") + QString::number(sqlite3_column_int64(st, 0));
    sqlite3_finalize(st);
    sqlite3_prepare_v2(con, "SELECT Diocesis, Parroquia, Domicilio, Poblacion, Libro, Folio, Numero, Nombre, Apellidos, "
                            "Lugar, FechaNacimiento, FechaBautismo, Ministro, Padre, Madre, Padrino, Madrina, Firmante, "
                            "FechaExpedicion FROM Certificados ORDER BY Orden", -1, &st, nullptr);
    const auto c = [&](int i) {
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)), sqlite3_column_bytes(st, i));
    };
    const auto fecha = [&](int i) { return FechaLargaAMano(reinterpret_cast<const char*>(sqlite3_column_text(st, i))); };
    int pagina = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        if (pagina++ > 0)
            d.nuevaPagina();
        const double x = kIzquierda;
        double y = kArriba;
        centro(sans85, x, kAncho, y, QStringLiteral("DIÓCESIS DE ") + c(0));
        centro(parroquia, x, kAncho, y + 5, QStringLiteral("Parroquia ") + c(1));
        centro(sans85, x, kAncho, y + 12.5, c(2) + QStringLiteral(" · ") + c(3));
        d.linea(x, y + 19, x + kAncho, 0.5);
        centro(titulo, x, kAncho, y + 27, QStringLiteral("CERTIFICADO DE BAUTISMO"));
        centro(libro, x, kAncho, y + 35,
               QStringLiteral("Libro ") + c(4) + QStringLiteral(" · Folio ") + c(5) + QStringLiteral(" · Número ") + c(6));
        y += 44;
        texto(cuerpo, x, y, c(17) + QStringLiteral(", cura párroco de esta parroquia,"));
        texto(negrita, x, y + 6, QStringLiteral("CERTIFICA:"));
        y += 12;
        centro(nombre, x, kAncho, y, c(7) + u' ' + c(8));
        y += 12;
        // The section of 10 mm grows by the lines the paragraph takes
        // beyond its first.
        const double fin = parrafo(x + 10, 155, y,
                                   QStringLiteral("que nació en ") + c(9) + QStringLiteral(" el día ") + fecha(10) +
                                       QStringLiteral(", y recibió el santo bautismo el día ") + fecha(11) +
                                       QStringLiteral(" de manos de ") + c(12) + QStringLiteral(". Son sus padres ") +
                                       c(13) + QStringLiteral(" y ") + c(14) + QStringLiteral(". Fueron padrinos ") +
                                       c(15) + QStringLiteral(" y ") + c(16) + u'.');
        y += 10 + std::max(0.0, fin - y - alto);
        // What lies below a growing text moves down by its growth.
        const double cierre = parrafo(x + 10, 155, y + 6,
                                      QStringLiteral("Y para que así conste, expido el presente certificado en ") + c(3) +
                                          QStringLiteral(", a ") + fecha(18) + u'.');
        y += std::max(0.0, cierre - (y + 6) - alto);
        d.caja(QRectF(x + 12, y + 22, 36, 36), 0.2);
        centro(sello, x + 12, 36, y + 38, QStringLiteral("(Sello de la parroquia)"));
        d.linea(x + 90, y + 46, x + 160, 0.2);
        centro(cuerpo, x + 90, 70, y + 48, c(17));
        centro(cargo, x + 90, 70, y + 53.5, QStringLiteral("Cura párroco"));
        d.linea(x, kPie, x + kAncho, 0.2);
        texto(pie, x, kPie + 2, c(1) + QStringLiteral(" · ") + c(3));
        const QString numero = QStringLiteral("Página ") + QString::number(pagina) + deTotal;
        texto(pie, x + kAncho - pie.ancho(numero), kPie + 2, numero);
    }
    sqlite3_finalize(st);
    d.terminar();
    return pagina;
}

// The certificates by hand into a PDF file; its pages.
int CertificadosCrudos(const QString& base, const QString& salida)
{
    return PdfAMano(base, salida, [](sqlite3* con, DibujoPdf& d) { return CertificadosAMano(con, d); });
}

// Whether the certificates by hand draw what the engine draws, page by
// page: every text with its place, style and spacing, every rule and box.
bool ComprobarCertificados()
{
    const report::DocumentoInforme motor = report::GenerarDocumento(Peticion(QStringLiteral("cert.rpt")));
    const QString error =
        DiferenciaConMotor(motor, [](sqlite3* con, DibujoComparado& d) { return CertificadosAMano(con, d); });
    if (!error.isEmpty()) {
        std::fprintf(stderr, "los certificados a mano no dibujan lo del motor: %s\nla primera página del motor:\n",
                     qPrintable(error));
        for (const report::TextoPagina& t : motor.pagina(0).textos)
            std::fprintf(stderr, "  (%.4f, %.4f) %.4f «%s»\n", t.origen.x(), t.origen.y(), t.espaciado, qPrintable(t.texto));
        return false;
    }
    std::printf("los certificados a mano dibujan lo mismo que el motor (%d páginas, texto a texto)\n", motor.paginas());
    return true;
}

// Ours and the hand loop in turns (each first every other round), the
// pages of both checked every round; medians, ranges and ratios.
int Lista(int filas, int rondas, bool alterar)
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
        // `--alterar`: one row of ours other than the hand loop's.
        const auto cambiar = [&](const char* sql) {
            db::Connection con;
            con.Open(db::ConnectionString::forFile(d.base(), kClave));
            bench::Ejecutar(con.handle(), sql);
        };
        const auto nuestra = [&] {
            if (alterar)
                cambiar("UPDATE Lista SET Nombre = 'Otro' WHERE Orden = 7");
            motor.push_back(Medir([&] { pm = ListaMotor(carpeta, &pdfMotor); }));
            if (alterar)
                cambiar("UPDATE Lista SET Nombre = 'Raúl' WHERE Orden = 7");
        };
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
    const bench::Opciones o = bench::LeerOpciones(argc, argv, 7);
    const std::vector<std::string>& r = o.resto;
    if (r.size() == 5 && r[0] == "--hijo")
        return Hijo(QString::fromStdString(r[1]), QString::fromStdString(r[2]), QString::fromStdString(r[3]),
                    QString::fromStdString(r[4]));
    if (r.size() == 1 && r[0] == "--memoria")
        return Memoria(argv[0]);
    if (!r.empty() && r[0] == "--lista") {
        const int v = Lista(r.size() > 1 ? std::atoi(r[1].c_str()) : kFilasLista, r.size() > 2 ? std::atoi(r[2].c_str()) : 21,
                            o.alterar);
        ui::SetCurrent(nullptr);
        return v != 0 || silenciosa.mensajes != 0 ? 1 : 0;
    }
    if (r.size() == 4 && r[0] == "--perfil")
        return Perfil(QString::fromStdString(r[1]), std::atoi(r[2].c_str()), std::atoi(r[3].c_str()));

    Datos& d = Datos::Unica();
    const QString mano = d.plantilla(QStringLiteral("mano.pdf"));
    const auto cambiar = [&](const char* sql) {
        db::Connection con;
        con.Open(db::ConnectionString::forFile(d.base(), kClave));
        bench::Ejecutar(con.handle(), sql);
    };
    int paginas = 0;
    const bench::Lado motor{{},
                            [&](bool) {
                                if (o.alterar)
                                    cambiar("UPDATE Certificados SET Padrino = 'Otro' WHERE Orden = 7");
                                const report::DocumentoInforme documento =
                                    report::GenerarDocumento(Peticion(QStringLiteral("cert.rpt")));
                                report::GuardarPdf(documento, Salida());
                                paginas = documento.paginas();
                                if (o.alterar)
                                    cambiar("UPDATE Certificados SET Padrino = 'Andrés ' || substr(Padrino, 8) "
                                            "WHERE Orden = 7");
                            },
                            [&] {
                                const std::string t = std::to_string(paginas) + " páginas\n" + TextosPdf(Salida()).toStdString();
                                QFile::remove(Salida());
                                return t;
                            }};
    int paginasAMano = 0;
    const bench::Lado aMano{{},
                            [&](bool) { paginasAMano = CertificadosCrudos(d.base(), mano); },
                            [&] {
                                const std::string t = std::to_string(paginasAMano) + " páginas\n" + TextosPdf(mano).toStdString();
                                QFile::remove(mano);
                                return t;
                            }};
    if (!ComprobarCertificados())
        return 1;
    bench::Comparar("certificados (1.000 páginas)", o.rondas, 1, motor, aMano);
    for (const int filas : {1000, 2000, 4000, 8000}) {
        Maquetar(filas);
        Tiempos(("maquetación de " + std::to_string(filas) + " filas").c_str(), o.rondas, [&] { Maquetar(filas); });
    }
    for (const int letras : {10000, 100000}) {
        QString texto;
        while (texto.size() < letras)
            texto += QStringLiteral("ÁÑÇ0123456789wi");
        texto.truncate(letras);
        Tiempos(("texto sin blancos de " + std::to_string(letras) + " letras").c_str(), o.rondas,
                [&] { bench::NoQuitar(SinBlancos(texto)); });
    }
    ui::SetCurrent(nullptr);
    return bench::Fallos() == 0 && silenciosa.mensajes == 0 ? 0 : 1;
}
