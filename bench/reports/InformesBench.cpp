// "Donantes" and "Etiquetas" of the report viewer over 100,000 donors.
//   - The fill of "Donantes": the donations stand-in fills the work table
//     from the parish database (one read, one transaction of inserts),
//     against the same fill written on the SQLite C API (one prepared read,
//     one insert prepared once and reused, one transaction). The sides take
//     turns and after every round the work table's every value is compared.
//   - The print of each (the engine on the filled work table, to a PDF
//     file), timed alone: it has no raw side here (the hand-drawn list of
//     bench_report is that comparison). Every print is read back with
//     pdftotext, and every donor's name must be in it, in order.
// `--alterar` changes one value of our fill after it ran: the run fails.
//
//   bench_reports [--rondas N] [--alterar]
//   bench_reports perfil
//   bench_reports certificados [donantes ...]   (1000 10000 30000)
//   bench_reports [--rondas N] [--alterar] certificados-a-mano [donantes ...]   (1000 10000)
//   bench_reports perfil-certificados [donantes]   (1000)
//
// "certificados-a-mano": the year's certificates, "Todos" straight to PDF
// (the fill and the engine, as the viewer prints them), against a QPainter
// loop that reads the receipts through the C API and draws each
// certificate as the engine draws, a justified line at a time. The hand
// loop's pages are first compared with the engine's page model (every
// text's place, style and word spacing, every rule and box); then the
// sides take turns and every round both PDF files are read back with
// pdftotext and must be equal. `--alterar` renames a donor before each of
// our prints: the run fails. "perfil-certificados" counts one print of
// each side alone, for callgrind.
//
// "certificados": the year's certificates (one per donor, 12 receipts
// each, the program's template) filled and printed to PDF as the viewer's
// "Todos" does, a child process per size; its peak resident memory, before
// the fill and at the end, and the times; beside it the hand loop's peak
// (certificados-a-mano's, below), a child too. A peak that grows by half
// from the first size fails.
//
// "perfil", for callgrind (`--instr-atstart=no`), counts one fill of each
// side alone, one dump each (support/Instrucciones.h).

#include "CarpetaPrograma.h"
#include "comun/InformesDonativos.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/pvapi/cCPassword.h"
#include "platform/report/BaseDatosImpresion.h"
#include "platform/report/ControlInforme.h"
#include "platform/report/FormatoValor.h"
#include "platform/report/MotorInforme.h"
#include "platform/vb/Fechas.h"
#include "stores/NombreInstitucion.h"
#include "stores/NombrePersona.h"
#include "platform/ui/Ui.h"

#include "support/DibujoAMano.h"
#include "support/Instrucciones.h"
#include "support/Rondas.h"
#include "support/SqliteCrudo.h"
#include "support/UiSilenciosa.h"

#include <QApplication>
#include <QDate>
#include <QImage>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <sqlite3.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kDonantes = 100000;
const char* const kLetrasNif = "TRWAGMYFPDXBNJZSQVHLCKE";

const char* const kNombres[] = {"Begoña", "José Ángel", "María del Carmen", "Íñigo", "Lucía", "Óscar", "Nuria", "Raúl"};
const char* const kApellidos[] = {"Núñez", "Ibáñez", "Álvarez", "Muñoz", "García", "Peña", "Sánchez", "López"};

// A program folder with `donantes` donors and the templates; the one of
// the rounds, with 100,000, made once.
class Carpeta {
public:
    static Carpeta& Instancia()
    {
        static Carpeta carpeta(kDonantes);
        return carpeta;
    }

    explicit Carpeta(int donantes)
    {
        m_dir.setAutoRemove(true);
        CrearCarpetaPrograma(m_dir.path());
        for (const char* p : {"infDO_Persona.rpt", "infDO_Etiqueta.rpt", "infDO_CertificadoRecibos.rpt"}) {
            const QString nombre = QString::fromLatin1(p);
            QFile::copy(QStringLiteral(DUZ_PLANTILLAS "/") + nombre, m_dir.filePath(nombre));
        }
        QDir().mkpath(m_dir.filePath(QStringLiteral("pdf")));
        qputenv("DUZEDIV_REPORT_PDF_DIR", m_dir.filePath(QStringLiteral("pdf")).toUtf8());
        conLocal.Open(QStringLiteral("Data Source=%1;Jet OLEDB:Database Password=%2")
                          .arg(m_dir.filePath(QStringLiteral("Duzediv.mdb")), PVAPI::cCPassword::PASSWORD_NORVIAPARVANTA()));
        conInformes.Open(QStringLiteral("Data Source=%1;Jet OLEDB:Database Password=%2")
                             .arg(m_dir.filePath(QStringLiteral("Informes.mdb")), PVAPI::cCPassword::PASSWORD_INFORMES()));
        db::Transaction t(conLocal);
        conLocal.Execute(QStringLiteral("INSERT INTO Provincia (IDProvincia, Nombre) VALUES (1, 'Castellón')"));
        conLocal.Execute(QStringLiteral("INSERT INTO Municipio (IDMunicipio, Nombre, CodProvincia) VALUES (1, 'Peñíscola', 1)"));
        for (int i = 1; i <= donantes; ++i) {
            conLocal.Exec(QStringLiteral("INSERT INTO Padron (IDPadron, Nombre, PrimerApellido, SegundoApellido, "
                                         "Direccion, CPostal, CodMunicipio, DNI) VALUES (?, ?, ?, ?, ?, '12598', 1, ?)"),
                          {i, QString::fromUtf8(kNombres[i % 8]), QString::fromUtf8(kApellidos[(i / 8) % 8]),
                           QString::fromUtf8(kApellidos[(i / 64) % 8]), QStringLiteral("Calle Mayor %1").arg(i % 200),
                           QStringLiteral("%1").arg(i, 8, 10, QLatin1Char('0')) + QLatin1Char(kLetrasNif[i % 23])});
            conLocal.Exec(QStringLiteral("INSERT INTO Padron_TipoPersona (CodPadron, CodTipoPersona) VALUES (?, 1)"), {i});
        }
        t.Commit();
    }

    db::Connection conLocal;
    db::Connection conInformes;
    report::ControlInforme control;

    QString ruta(const QString& nombre) const { return m_dir.filePath(nombre); }

    void Preparar(const char* plantilla)
    {
        control.setReportFileName(m_dir.filePath(QString::fromLatin1(plantilla)));
        control.setPassword(QLatin1Char('\n') + PVAPI::cCPassword::PASSWORD_INFORMES());
        control.setDataFiles(0, m_dir.filePath(QStringLiteral("Informes.mdb")));
        control.setWindowTitle(QStringLiteral("Informe"));
    }
private:
    QTemporaryDir m_dir;
};

// The same fill written straight on the SQLite C API: one prepared read,
// one insert statement prepared once and reused, one transaction.
void RellenoCrudo()
{
    Carpeta& c = Carpeta::Instancia();
    sqlite3* local = c.conLocal.handle();
    sqlite3* informes = c.conInformes.handle();
    {
        sqlite3_stmt* leer = nullptr;
        sqlite3_stmt* insertar = nullptr;
        sqlite3_prepare_v2(local,
                           "SELECT Padron.Nombre, Padron.PrimerApellido, Padron.SegundoApellido, Padron.DNI, "
                           "Padron.Direccion, Padron.CPostal, Municipio.Nombre, Provincia.Nombre, Padron.Telefono, "
                           "Institucion.Nombre FROM Padron INNER JOIN Padron_TipoPersona ON "
                           "Padron_TipoPersona.CodPadron = Padron.IDPadron LEFT JOIN Municipio ON "
                           "Municipio.IDMunicipio = Padron.CodMunicipio LEFT JOIN Provincia ON "
                           "Provincia.IDProvincia = Municipio.CodProvincia LEFT JOIN Institucion ON "
                           "Institucion.IDInstitucion = Padron.CodInstitucionEmpadronado WHERE "
                           "Padron_TipoPersona.CodTipoPersona = 1 ORDER BY Padron.PrimerApellido, "
                           "Padron.SegundoApellido, Padron.Nombre, Padron.IDPadron",
                           -1, &leer, nullptr);
        sqlite3_exec(informes, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        sqlite3_exec(informes, "DELETE FROM Informe_Persona", nullptr, nullptr, nullptr);
        sqlite3_prepare_v2(informes,
                           "INSERT INTO Informe_Persona (Orden, Nombre, PrimerApellido, SegundoApellido, "
                           "Persona_Nombre, Persona_NIF, Persona_Domicilio, Persona_CP, Persona_Poblacion, "
                           "Persona_Provincia, Persona_Telefono, Institucion_Nombre) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                           -1, &insertar, nullptr);
        auto texto = [leer](int i) {
            return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(leer, i)),
                                     sqlite3_column_bytes(leer, i));
        };
        for (int orden = 1; sqlite3_step(leer) == SQLITE_ROW; ++orden) {
            const QString nombre = texto(0);
            const QString completo = (texto(1) + QLatin1Char(' ') + texto(2)).trimmed() + QStringLiteral(", ") + nombre;
            const QByteArray valores[] = {nombre.toUtf8(), texto(1).toUtf8(), texto(2).toUtf8(), completo.toUtf8(),
                                          texto(3).toUtf8(), texto(4).toUtf8(), texto(5).toUtf8(), texto(6).toUtf8(),
                                          texto(7).toUtf8(), texto(8).toUtf8(), texto(9).toUtf8()};
            sqlite3_bind_int(insertar, 1, orden);
            for (int i = 0; i < 11; ++i)
                sqlite3_bind_text(insertar, i + 2, valores[i].constData(), int(valores[i].size()), SQLITE_TRANSIENT);
            sqlite3_step(insertar);
            sqlite3_reset(insertar);
        }
        sqlite3_finalize(insertar);
        sqlite3_finalize(leer);
        sqlite3_exec(informes, "COMMIT", nullptr, nullptr, nullptr);
    }
}

// Every value of the work table but its key, in the order of the rows.
std::string Tabla(const char* tabla)
{
    sqlite3* h = Carpeta::Instancia().conInformes.handle();
    std::string columnas;
    sqlite3_stmt* info = bench::Preparar(h, std::string("PRAGMA table_info(") + tabla + ")");
    while (sqlite3_step(info) == SQLITE_ROW)
        if (sqlite3_column_int(info, 5) == 0)
            columnas += (columnas.empty() ? "" : ", ") + std::string(reinterpret_cast<const char*>(sqlite3_column_text(info, 1)));
    sqlite3_finalize(info);
    sqlite3_stmt* st = bench::Preparar(h, "SELECT " + columnas + " FROM " + tabla + " ORDER BY Orden");
    std::string texto;
    while (sqlite3_step(st) == SQLITE_ROW) {
        for (int i = 0; i < sqlite3_column_count(st); ++i) {
            const unsigned char* t = sqlite3_column_text(st, i);
            texto += t != nullptr ? reinterpret_cast<const char*>(t) : "(nulo)";
            texto += '|';
        }
        texto += '\n';
    }
    sqlite3_finalize(st);
    return texto;
}

// Whether every value of `columna` of the filled table is in the PDF's
// text, in the order of the rows (blanks and line ends as one blank).
bool Impreso(const QByteArray& leido, const char* tabla, const char* columna)
{
    if (leido.isEmpty())
        return false;
    // A value a label breaks over two lines is still found.
    const QByteArray pdf = leido.simplified();
    sqlite3* h = Carpeta::Instancia().conInformes.handle();
    sqlite3_stmt* st = bench::Preparar(h, std::string("SELECT ") + columna + " FROM " + tabla + " ORDER BY Orden");
    qsizetype desde = 0;
    long filas = 0;
    bool bien = true;
    while (bien && sqlite3_step(st) == SQLITE_ROW) {
        ++filas;
        const QByteArray valor =
            QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), sqlite3_column_bytes(st, 0)).simplified();
        const qsizetype en = pdf.indexOf(valor, desde);
        bien = en >= 0;
        if (!bien)
            std::fprintf(stderr, "%s: la fila %ld («%s») no está impresa\n", tabla, filas, valor.constData());
        desde = en + valor.size();
    }
    sqlite3_finalize(st);
    return bien && filas == kDonantes;
}

// The print of a filled work table, timed alone and checked every round.
void Imprimir(const char* nombre, const char* tabla, const char* columna, int rondas)
{
    Carpeta& c = Carpeta::Instancia();
    std::vector<double> tiempos;
    for (int r = 0; r < rondas; ++r) {
        const double antes = bench::Milisegundos();
        c.control.PrintReport();
        tiempos.push_back(bench::Milisegundos() - antes);
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {c.control.UltimoPdf(), QStringLiteral("-")});
        p.waitForFinished(-1);
        QFile::remove(c.control.UltimoPdf());
        if (c.control.LastErrorNumber() != 0 || !Impreso(p.readAllStandardOutput(), tabla, columna)) {
            std::fprintf(stderr, "%s: ¡la impresión de la ronda %d no tiene todas las filas!\n", nombre, r + 1);
            ++bench::Fallos();
            return;
        }
    }
    std::printf("%-34s %.1f (%.1f-%.1f) ms, sin lado crudo (%d rondas, cada una comprobada)\n", nombre,
                bench::Mediana(tiempos), *std::min_element(tiempos.begin(), tiempos.end()),
                *std::max_element(tiempos.begin(), tiempos.end()), rondas);
    std::fflush(stdout);
}

// ---- The year's certificates: their print's memory ----

// One certificate of 2025 per donor of the folder, 12 monthly receipts
// each, to the parish, written through the C API.
void LlenarRecibosCertificados(sqlite3* h, int donantes)
{
    bench::Ejecutar(h, "BEGIN");
    bench::Ejecutar(h, "INSERT INTO Institucion (IDInstitucion, Nombre, InstitucionTipo, InstitucionNombre, Domicilio, "
                       "CP, CodMunicipio, CIF, ResponsableNombre, ResponsablePrimerApellido, "
                       "ResponsableSegundoApellido, ResponsableCargo) VALUES (1, 'San Pedro', 'Parroquia', "
                       "'San Pedro Apóstol', 'Plaza Mayor, 1', '12598', 1, 'R1200123A', 'Francisco Javier', 'Peña', "
                       "'Gómez', 'Párroco')");
    bench::Ejecutar(h, "INSERT INTO Tipo_Donativo (IDTipo_Donativo, Descripcion) VALUES (1, 'Cuota')");
    sqlite3_stmt* donativo = bench::Preparar(h, "INSERT INTO Donativo (IDDonativo, CodPersonaDonativo, CodInstitucion, "
                                                "CodTipoDonativo, Descripcion, Importe, ImporteEur, PagoBanco) "
                                                "VALUES (?1, ?1, 1, 1, 'Cuota mensual', 1664, 10, 0)");
    sqlite3_stmt* recibo = bench::Preparar(h, "INSERT INTO Recibo (CodDonativo, CodRemesa, NumeroRecibo, NumCertificado, "
                                              "Fecha, Importe, ImporteEur, PagoBanco) VALUES (?1, 0, ?2, ?3, ?4, 1664, "
                                              "10, 0)");
    int numero = 0;
    for (int p = 1; p <= donantes; ++p) {
        sqlite3_bind_int(donativo, 1, p);
        bench::Paso(h, donativo);
        const std::string certificado = QStringLiteral("2025%1").arg(p, 8, 10, QLatin1Char('0')).toStdString();
        for (int mes = 1; mes <= 12; ++mes) {
            const std::string numeroRecibo = QStringLiteral("2025%1").arg(++numero, 8, 10, QLatin1Char('0')).toStdString();
            const std::string fecha = (QStringLiteral("2025%1").arg(mes, 2, 10, QLatin1Char('0')) + QStringLiteral("05")).toStdString();
            sqlite3_bind_int(recibo, 1, p);
            sqlite3_bind_text(recibo, 2, numeroRecibo.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(recibo, 3, certificado.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(recibo, 4, fecha.c_str(), -1, SQLITE_TRANSIENT);
            bench::Paso(h, recibo);
        }
    }
    sqlite3_finalize(donativo);
    sqlite3_finalize(recibo);
    bench::Ejecutar(h, "COMMIT");
}

long MemoriaMaxima()
{
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    return uso.ru_maxrss;
}

int Paginas(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {pdf});
    p.waitForFinished(-1);
    for (const QString& linea : QString::fromUtf8(p.readAllStandardOutput()).split(u'\n'))
        if (linea.startsWith(QStringLiteral("Pages:")))
            return linea.mid(6).trimmed().toInt();
    return 0;
}

// A child of `certificados`: the folder made, then the certificates' fill
// and print to PDF as the viewer's "Todos" makes them; prints the peak
// resident memory (KiB) before the fill and at the end, the pages, the
// two times (ms) and the peak after the fill.
int HijoCertificados(int donantes)
{
    Carpeta c(donantes);
    LlenarRecibosCertificados(c.conLocal.handle(), donantes);
    const long antes = MemoriaMaxima();
    c.Preparar("infDO_CertificadoRecibos.rpt");
    const report::TablasPropias propias(c.conInformes);
    c.control.setDataFiles(0, report::ArchivoDatos(c.conInformes));
    const double t0 = bench::Milisegundos();
    informes_donativos::LlenarCertificados(c.conLocal, c.conInformes, false);
    const double t1 = bench::Milisegundos();
    const long llenos = MemoriaMaxima();
    c.control.PrintReport();
    const double t2 = bench::Milisegundos();
    const long despues = MemoriaMaxima();
    const int paginas = c.control.LastErrorNumber() == 0 ? Paginas(c.control.UltimoPdf()) : 0;
    std::printf("%ld %ld %d %.0f %.0f %ld\n", antes, despues, paginas, t1 - t0, t2 - t1, llenos);
    return 0;
}

// The peak memory of the year's certificates printed (fill and print), a
// process per size; memory that grows with the certificates fails.
int MemoriaCertificados(const char* programa, const std::vector<int>& tamanos)
{
    double primera = 0;
    bool bien = true;
    for (const int n : tamanos) {
        QProcess hijo;
        hijo.start(QString::fromLocal8Bit(programa), {QStringLiteral("--hijo-certificados"), QString::number(n)});
        hijo.waitForFinished(-1);
        const QStringList r = QString::fromUtf8(hijo.readAllStandardOutput()).trimmed().split(u' ');
        if (hijo.exitCode() != 0 || r.size() != 6 || r[2].toInt() != n) {
            std::fprintf(stderr, "%d certificados: el hijo no los imprimió (%s)\n%s", n,
                         qPrintable(r.join(u' ')), hijo.readAllStandardError().constData());
            return 1;
        }
        const double pico = r[1].toDouble() / 1024;
        // The hand loop's peak beside it: what the PDF writer itself keeps.
        QProcess mano;
        mano.start(QString::fromLocal8Bit(programa), {QStringLiteral("--hijo-a-mano"), QString::number(n)});
        mano.waitForFinished(-1);
        const QStringList m = QString::fromUtf8(mano.readAllStandardOutput()).trimmed().split(u' ');
        if (mano.exitCode() != 0 || m.size() != 3) {
            std::fprintf(stderr, "%d certificados: el lazo a mano no los imprimió\n", n);
            return 1;
        }
        std::printf("%6d certificados (%d páginas): memoria máxima %6.1f MiB (%.1f MiB antes del relleno, %.1f MiB "
                    "tras él); relleno %.2f s, impresión %.2f s; a mano %.1f MiB (%.1f antes)\n",
                    n, r[2].toInt(), pico, r[0].toDouble() / 1024, r[5].toDouble() / 1024, r[3].toDouble() / 1000,
                    r[4].toDouble() / 1000, m[1].toDouble() / 1024, m[0].toDouble() / 1024);
        std::fflush(stdout);
        if (primera == 0)
            primera = pico;
        else if (pico > primera * 1.5)
            bien = false;
    }
    if (!bien)
        std::fprintf(stderr, "¡La memoria crece con los certificados!\n");
    return bien ? 0 : 1;
}

// ---- The year's certificates: the program against a hand loop ----

// infDO_CertificadoRecibos.rpt written by hand for the bench's year: the
// receipts read through the C API in one statement, certificate after
// certificate, and each certificate drawn on its page (it fits one) with
// QPainter: every text placed from its measured width, each justified
// paragraph broken into lines as the words fit and each line drawn whole
// with its blanks widened, as the engine draws; what lies below a
// paragraph moves down by the lines it takes beyond its first. The texts
// are the program's own (the institution's heading and article, a donor's
// name in its natural order, amounts and dates as printed). `hoy` is the
// day of issue (yyyyMMdd). Draws through `d` (a PDF, or a page model to
// compare); returns the pages.
template <class Dibujo>
int CertificadosAMano(sqlite3* con, Dibujo& d, const QString& hoy)
{
    using bench::LetraAMano;
    using report::Letra;
    constexpr double kIzquierda = 25, kArriba = 20, kAncho = 165;
    QImage medida = bench::MedidaDelMotor();
    LetraAMano entidad(Letra::Serif, 14, true, &medida), sans85(Letra::Sans, 8.5, false, &medida),
        titulo(Letra::Serif, 15, true, &medida), sans9(Letra::Sans, 9, false, &medida),
        columna(Letra::Sans, 9, true, &medida), cuerpo(Letra::Serif, 10.5, false, &medida),
        negrita(Letra::Serif, 10.5, true, &medida), sello(Letra::Sans, 7, false, &medida),
        cargo(Letra::Serif, 9, false, &medida, true), pie(Letra::Serif, 8, false, &medida);
    const auto texto = [&](LetraAMano& l, double x, double arriba, const QString& t) {
        d.texto(l, x, arriba + l.ascenso, t);
    };
    const auto centro = [&](LetraAMano& l, double x, double ancho, double arriba, const QString& t) {
        texto(l, x + (ancho - l.ancho(t)) / 2, arriba, t);
    };
    const auto derecha = [&](LetraAMano& l, double x, double ancho, double arriba, const QString& t) {
        texto(l, x + ancho - l.ancho(t), arriba, t);
    };
    // The page footer, as tall as its text's line below 1.5 mm, ends at the
    // bottom margin.
    const double kPie = 297 - 18 - 1.5 - pie.metricas.lineSpacing() * bench::kMmPorPunto;
    const double alto = cuerpo.metricas.lineSpacing() * bench::kMmPorPunto;
    // A justified paragraph from `arriba`; returns how much it grew beyond
    // its first line.
    const auto parrafo = [&](double x, double arriba, const QString& t) {
        return std::max(0.0, bench::ParrafoJustificado(d, cuerpo, x, kAncho, arriba, t) - arriba - alto);
    };

    sqlite3_stmt* st = bench::Preparar(
        con, "SELECT R.NumCertificado, D.CodPersonaDonativo, D.CodInstitucion, P.Nombre, P.PrimerApellido, "
             "P.SegundoApellido, P.DNI, P.Direccion, P.CPostal, MP.Nombre, PP.Nombre, R.NumeroRecibo, R.Fecha, "
             "D.Descripcion, R.ImporteEur, I.InstitucionTipo, I.InstitucionNombre, I.CIF, I.Domicilio, I.CP, "
             "MI.Nombre, PI.Nombre, I.ResponsableNombre, I.ResponsablePrimerApellido, I.ResponsableSegundoApellido, "
             "I.ResponsableCargo FROM Recibo R JOIN Donativo D ON D.IDDonativo = R.CodDonativo "
             "JOIN Padron P ON P.IDPadron = D.CodPersonaDonativo "
             "LEFT JOIN Municipio MP ON MP.IDMunicipio = P.CodMunicipio "
             "LEFT JOIN Provincia PP ON PP.IDProvincia = MP.CodProvincia "
             "LEFT JOIN Institucion I ON I.IDInstitucion = D.CodInstitucion "
             "LEFT JOIN Municipio MI ON MI.IDMunicipio = I.CodMunicipio "
             "LEFT JOIN Provincia PI ON PI.IDProvincia = MI.CodProvincia "
             "WHERE R.NumCertificado COLLATE BINARY NOT IN ('', '0') ORDER BY R.NumCertificado COLLATE BINARY, "
             "D.CodPersonaDonativo, D.CodInstitucion, R.Fecha COLLATE BINARY, R.IDRecibo");
    const auto c = [&](int i) {
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)), sqlite3_column_bytes(st, i));
    };
    const QString expedido = report::FechaLargaDeTexto(hoy);
    int paginas = 0;
    double y = 0, total = 0;
    QString numero; // the certificate on the page, as printed
    qint64 donante = -1, institucion = -1;
    QString numeroGuardado, poblacionEntidad, responsable, cargoEntidad, articulo, cif;
    // The certificate's foot: its total, the statements, seal and signature,
    // and the page's footer.
    const auto cerrar = [&] {
        d.linea(kIzquierda, y + 1, kIzquierda + kAncho, 0.2);
        texto(negrita, kIzquierda + 50, y + 3, QStringLiteral("Total"));
        derecha(negrita, kIzquierda + 120, 45, y + 3, report::FormatearImporte(total, false));
        y += 12;
        y += 6 + parrafo(kIzquierda, y, QStringLiteral("Asimismo certifica que ") + articulo + QStringLiteral(", con C.I.F. ")
                                             + cif + QStringLiteral(", es una de las entidades beneficiarias del mecenazgo "
                                                                    "a las que se refiere el artículo 16 de la Ley 49/2002, "
                                                                    "de 23 de diciembre, de régimen fiscal de las entidades "
                                                                    "sin fines lucrativos y de los incentivos fiscales al "
                                                                    "mecenazgo."));
        y += 8 + parrafo(kIzquierda, y + 2, QStringLiteral("Y que dichos donativos tienen carácter irrevocable y se "
                                                           "destinarán a la realización de los fines propios de la entidad."));
        y += parrafo(kIzquierda, y + 4, QStringLiteral("Y para que así conste a efectos fiscales, expide el presente "
                                                       "certificado en ") + poblacionEntidad + QStringLiteral(", a ")
                                            + expedido + u'.');
        d.caja(QRectF(kIzquierda + 2, y + 16, 36, 36), 0.2);
        centro(sello, kIzquierda + 2, 36, y + 32, QStringLiteral("(Sello de la entidad)"));
        d.linea(kIzquierda + 95, y + 40, kIzquierda + kAncho, 0.2);
        centro(cuerpo, kIzquierda + 95, 70, y + 42, responsable);
        centro(cargo, kIzquierda + 95, 70, y + 47, cargoEntidad);
        d.linea(kIzquierda, kPie, kIzquierda + kAncho, 0.2);
        centro(pie, kIzquierda, kAncho, kPie + 1.5, QStringLiteral("Certificado nº ") + numero + QStringLiteral(" · Página 1 de 1"));
    };
    while (sqlite3_step(st) == SQLITE_ROW) {
        const qint64 p = sqlite3_column_int64(st, 1);
        const qint64 i = sqlite3_column_int64(st, 2);
        if (p != donante || i != institucion || c(0) != numeroGuardado) {
            if (paginas > 0) {
                cerrar();
                d.nuevaPagina();
            }
            ++paginas;
            donante = p;
            institucion = i;
            numeroGuardado = c(0);
            numero = numeroGuardado.left(4) + u'/' + numeroGuardado.mid(6);
            total = 0;
            const QString tipo = c(15), nombre = c(16);
            const nombre_institucion::Cabecera cabecera = nombre_institucion::ParaEncabezado(tipo, nombre);
            articulo = nombre_institucion::ConArticulo(tipo, nombre);
            cif = c(17);
            poblacionEntidad = c(20);
            responsable = (c(22) + u' ' + c(23) + u' ' + c(24)).simplified();
            cargoEntidad = c(25);
            y = kArriba;
            centro(entidad, kIzquierda, kAncho, y, cabecera.tipo + u' ' + cabecera.nombre);
            centro(sans85, kIzquierda, kAncho, y + 7, c(18) + QStringLiteral(" · ") + c(19) + u' ' + poblacionEntidad
                                                          + QStringLiteral(" (") + c(21) + QStringLiteral(") · C.I.F. ") + cif);
            d.linea(kIzquierda, y + 13, kIzquierda + kAncho, 0.4);
            centro(titulo, kIzquierda, kAncho, y + 18, QStringLiteral("CERTIFICADO DE DONATIVOS"));
            centro(sans9, kIzquierda, kAncho, y + 25, QStringLiteral("Certificado nº ") + numero
                                                          + QStringLiteral(" · Ejercicio ") + numeroGuardado.left(4));
            y += 30;
            const QString persona = nombre_persona::Natural({c(3), c(4), c(5), false});
            y += 10 + parrafo(kIzquierda, y + 2, responsable + QStringLiteral(", ") + cargoEntidad + u' '
                                                     + nombre_institucion::De(tipo, nombre) + QStringLiteral(", CERTIFICA que ")
                                                     + persona + QStringLiteral(", con N.I.F. ") + c(6)
                                                     + QStringLiteral(" y domicilio en ") + c(7) + QStringLiteral(", ")
                                                     + c(8) + u' ' + c(9) + QStringLiteral(" (") + c(10)
                                                     + QStringLiteral("), ha entregado a esta entidad, en el ejercicio ")
                                                     + numeroGuardado.left(4) + QStringLiteral(", los donativos que siguen:"));
            texto(columna, kIzquierda, y, QStringLiteral("Recibo"));
            texto(columna, kIzquierda + 28, y, QStringLiteral("Fecha"));
            texto(columna, kIzquierda + 50, y, QStringLiteral("Donativo"));
            derecha(columna, kIzquierda + 120, 45, y, QStringLiteral("Importe"));
            d.linea(kIzquierda, y + 5, kIzquierda + kAncho, 0.2);
            y += 7;
        }
        const QString recibo = c(11);
        texto(sans9, kIzquierda, y, recibo.left(4) + u'/' + recibo.mid(6));
        texto(sans9, kIzquierda + 28, y, vb::FechaTextoAFecha(c(12)));
        texto(sans9, kIzquierda + 50, y, c(13));
        const double importe = sqlite3_column_double(st, 14);
        derecha(sans9, kIzquierda + 120, 45, y, report::FormatearImporte(importe, false));
        total += importe;
        y += 5;
    }
    sqlite3_finalize(st);
    if (paginas > 0)
        cerrar();
    d.terminar();
    return paginas;
}

// A hand loop's pages into a PDF file; its pages.
int CertificadosCrudos(sqlite3* con, const QString& salida, const QString& hoy)
{
    QFile archivo(salida);
    archivo.open(QIODevice::WriteOnly | QIODevice::Truncate);
    bench::DibujoPdf dibujo(archivo);
    return CertificadosAMano(con, dibujo, hoy);
}

// The year's certificates of `donantes` donors, "Todos" straight to PDF as
// the viewer prints them (the fill, then the engine), against the hand
// loop. The hand loop's pages are first compared with the engine's page
// model; then the sides take turns and every round both PDF files are read
// back (pdftotext) and must be equal. `--alterar` changes a donor's name
// before each of our prints (and puts it back after): the run fails.
int CertificadosContraMano(int donantes, int rondas, bool alterar, bool perfil)
{
    Carpeta c(donantes);
    LlenarRecibosCertificados(c.conLocal.handle(), donantes);
    c.Preparar("infDO_CertificadoRecibos.rpt");
    const QString hoy = QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
    informes_donativos::LlenarCertificados(c.conLocal, c.conInformes, false);
    {
        report::PeticionInforme p;
        p.plantilla = c.control.ReportFileName();
        p.datos = c.control.DataFiles(0);
        p.clave = c.control.Password();
        p.titulo = c.control.WindowTitle();
        const report::DocumentoInforme motor = report::GenerarDocumento(p);
        bench::DibujoComparado comparado(motor);
        CertificadosAMano(c.conLocal.handle(), comparado, hoy);
        if (!comparado.error.isEmpty()) {
            std::fprintf(stderr, "los certificados a mano no dibujan lo del motor: %s\nla primera página del motor:\n",
                         qPrintable(comparado.error));
            for (const report::TextoPagina& t : motor.pagina(0).textos)
                std::fprintf(stderr, "  (%.4f, %.4f) %.4f «%s»\n", t.origen.x(), t.origen.y(), t.espaciado,
                             qPrintable(t.texto));
            return 1;
        }
        std::printf("%d certificados: a mano se dibuja lo mismo que el motor (%d páginas, texto a texto)\n", donantes,
                    motor.paginas());
    }
    informes_donativos::Vaciar(c.conInformes, "Informe_Certificado_Recibo");
    const QString mano = c.ruta(QStringLiteral("mano.pdf"));
    const auto leido = [](const QString& pdf, int paginas) {
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        p.waitForFinished(-1);
        QFile::remove(pdf);
        return std::to_string(paginas) + " páginas\n" + p.readAllStandardOutput().toStdString();
    };
    const auto cambiar = [&](const char* sql) { bench::Ejecutar(c.conLocal.handle(), sql); };
    int crudas = 0;
    bool impreso = false;
    const bench::Lado nuestro{{},
                              [&](bool) {
                                  if (alterar)
                                      cambiar("UPDATE Padron SET Nombre = 'Otro' WHERE IDPadron = 7");
                                  // As the viewer's "Todos" prints: into a database of the
                                  // print's own, the work table emptied at the end.
                                  const report::TablasPropias propias(c.conInformes);
                                  c.control.setDataFiles(0, report::ArchivoDatos(c.conInformes));
                                  informes_donativos::LlenarCertificados(c.conLocal, c.conInformes, false);
                                  c.control.PrintReport();
                                  informes_donativos::Vaciar(c.conInformes, "Informe_Certificado_Recibo");
                                  impreso = c.control.LastErrorNumber() == 0;
                                  if (alterar)
                                      cambiar("UPDATE Padron SET Nombre = 'Raúl' WHERE IDPadron = 7");
                              },
                              // Its pages are counted here, untimed, as the hand loop's are
                              // counted while it draws.
                              [&] {
                                  const QString pdf = c.control.UltimoPdf();
                                  return leido(pdf, impreso ? Paginas(pdf) : 0);
                              }};
    const bench::Lado crudo{{}, [&](bool) { crudas = CertificadosCrudos(c.conLocal.handle(), mano, hoy); },
                            [&] { return leido(mano, crudas); }};
    if (perfil) {
        bench::ContarInstrucciones("nuestros certificados", [&] { nuestro.correr(true); });
        const std::string nuestros = nuestro.resultado();
        bench::ContarInstrucciones("certificados a mano", [&] { crudo.correr(true); });
        return nuestros == crudo.resultado() ? 0 : 1;
    }
    const std::string nombre = std::to_string(donantes) + " certificados a PDF, nuestro / a mano";
    return bench::Comparar(nombre, rondas, 1, nuestro, crudo).bien ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    UiSilenciosa silenciosa;
    ui::SetCurrent(&silenciosa);
    const bench::Opciones o = bench::LeerOpciones(argc, argv, 5);
    if (o.resto.size() == 2 && o.resto[0] == "--hijo-a-mano") {
        // The hand loop's peak, for comparison with the program's (KiB).
        const int n = std::atoi(o.resto[1].c_str());
        Carpeta c(n);
        LlenarRecibosCertificados(c.conLocal.handle(), n);
        const long antes = MemoriaMaxima();
        const int paginas = CertificadosCrudos(c.conLocal.handle(), c.ruta(QStringLiteral("mano.pdf")),
                                               QDate::currentDate().toString(QStringLiteral("yyyyMMdd")));
        std::printf("%ld %ld %d\n", antes, MemoriaMaxima(), paginas);
        ui::SetCurrent(nullptr);
        return paginas == n ? 0 : 1;
    }
    if (o.resto.size() == 2 && o.resto[0] == "--hijo-certificados") {
        const int v = HijoCertificados(std::atoi(o.resto[1].c_str()));
        ui::SetCurrent(nullptr);
        return v != 0 || silenciosa.mensajes != 0 ? 1 : 0;
    }
    if (!o.resto.empty() && (o.resto[0] == "certificados-a-mano" || o.resto[0] == "perfil-certificados")) {
        const bool perfil = o.resto[0] == "perfil-certificados";
        std::vector<int> tamanos;
        for (std::size_t i = 1; i < o.resto.size(); ++i)
            tamanos.push_back(std::max(1, std::atoi(o.resto[i].c_str())));
        if (tamanos.empty())
            tamanos = perfil ? std::vector<int>{1000} : std::vector<int>{1000, 10000};
        int v = 0;
        for (const int n : tamanos)
            v = v != 0 ? v : CertificadosContraMano(n, o.rondas, o.alterar, perfil);
        ui::SetCurrent(nullptr);
        return v != 0 || silenciosa.mensajes != 0 ? 1 : 0;
    }
    if (!o.resto.empty() && o.resto[0] == "certificados") {
        std::vector<int> tamanos;
        for (std::size_t i = 1; i < o.resto.size(); ++i)
            tamanos.push_back(std::max(1, std::atoi(o.resto[i].c_str())));
        if (tamanos.empty())
            tamanos = {1000, 10000, 30000};
        ui::SetCurrent(nullptr);
        return MemoriaCertificados(argv[0], tamanos);
    }
    Carpeta& c = Carpeta::Instancia();
    const bench::Lado nuestro{[&] { informes_donativos::Vaciar(c.conInformes, "Informe_Persona"); },
                              [&](bool) { informes_donativos::LlenarPersonas(c.conLocal, c.conInformes); },
                              [&] {
                                  if (o.alterar)
                                      bench::Ejecutar(c.conInformes.handle(),
                                                      "UPDATE Informe_Persona SET Persona_CP = '12599' WHERE Orden = 7");
                                  return Tabla("Informe_Persona");
                              }};
    const bench::Lado crudo{[&] { informes_donativos::Vaciar(c.conInformes, "Informe_Persona"); },
                            [&](bool) { RellenoCrudo(); }, [&] { return Tabla("Informe_Persona"); }};
    if (!o.resto.empty() && o.resto[0] == "perfil") {
        nuestro.preparar();
        bench::ContarInstrucciones("nuestro relleno", [&] { nuestro.correr(true); });
        const std::string lleno = nuestro.resultado();
        crudo.preparar();
        bench::ContarInstrucciones("crudo relleno", [&] { crudo.correr(true); });
        ui::SetCurrent(nullptr);
        return lleno == crudo.resultado() && !lleno.empty() ? 0 : 1;
    }
    if (bench::Comparar("relleno de Donantes (100.000)", o.rondas, 1, nuestro, crudo).bien) {
        informes_donativos::LlenarPersonas(c.conLocal, c.conInformes);
        c.Preparar("infDO_Persona.rpt");
        Imprimir("impresión de Donantes", "Informe_Persona", "Persona_NIF", std::max(3, o.rondas / 2));
        informes_donativos::Vaciar(c.conInformes, "Informe_Persona");
        informes_donativos::LlenarEtiquetas(c.conLocal, c.conInformes);
        c.Preparar("infDO_Etiqueta.rpt");
        c.control.setSortFields(0, QStringLiteral("+{Etiquetas.Orden}"));
        Imprimir("impresión de Etiquetas", "Etiquetas", "Nombre", std::max(3, o.rondas / 2));
        c.control.setSortFields(0, QString());
        informes_donativos::Vaciar(c.conInformes, "Etiquetas");
    }
    ui::SetCurrent(nullptr);
    return bench::Fallos() == 0 && silenciosa.mensajes == 0 ? 0 : 1;
}
