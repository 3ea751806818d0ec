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
//
// "certificados": the year's certificates (one per donor, 12 receipts
// each, the program's template) filled and printed to PDF as the viewer's
// "Todos" does, a child process per size; its peak resident memory, before
// the fill and at the end, and the times. A peak that grows by half from
// the first size fails.
//
// "perfil", for callgrind (`--instr-atstart=no`), counts one fill of each
// side alone, one dump each (support/Instrucciones.h).

#include "CarpetaPrograma.h"
#include "comun/InformesDonativos.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/pvapi/cCPassword.h"
#include "platform/report/ControlInforme.h"
#include "platform/ui/Ui.h"

#include "support/Instrucciones.h"
#include "support/Rondas.h"
#include "support/SqliteCrudo.h"
#include "support/UiSilenciosa.h"

#include <QApplication>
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
            const std::string fecha = QStringLiteral("2025%105").arg(mes, 2, 10, QLatin1Char('0')).toStdString();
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
        std::printf("%6d certificados (%d páginas): memoria máxima %6.1f MiB (%.1f MiB antes del relleno, %.1f MiB "
                    "tras él); relleno %.2f s, impresión %.2f s\n",
                    n, r[2].toInt(), pico, r[0].toDouble() / 1024, r[5].toDouble() / 1024, r[3].toDouble() / 1000,
                    r[4].toDouble() / 1000);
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

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    UiSilenciosa silenciosa;
    ui::SetCurrent(&silenciosa);
    const bench::Opciones o = bench::LeerOpciones(argc, argv, 5);
    if (o.resto.size() == 2 && o.resto[0] == "--hijo-certificados") {
        const int v = HijoCertificados(std::atoi(o.resto[1].c_str()));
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
