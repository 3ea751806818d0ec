// Certificate numbers and a remittance at a parish's scale: N donors, one
// donation each paid through the bank (a valid account), 12 receipts dated
// 2024 and 12 dated 2025, none certified. Three commands, each timed against
// one set-based SQL statement that does the same work on the same kind of
// connection, both from a fresh copy of one database, sides taking turns:
//   - certificates: the store's generation of 2025 against an UPDATE ... FROM
//     numbering each donor and institution by ROW_NUMBER above the year's
//     highest certificate;
//   - remittance: the store's generation of a remittance dated 2026-01-05
//     against an INSERT ... SELECT numbering the receipts by ROW_NUMBER above
//     the year's highest receipt number, and one UPDATE of its totals;
//   - the certificates through their window (Ctrl+N), as the user makes
//     them: the donations add-in's command (the year asked, answered 2025
//     and accepted, the generation with its progress, its message) against
//     the same raw statement;
//   - the remittance through its window, as the user makes it: the
//     donations add-in's command (its dialog filled with the date and the
//     presenter and accepted, the dialog's write of the remittance, the
//     generation with its progress, the summary and its message) against
//     the same raw statements.
// After every round the two databases' results are compared value by value
// (each receipt's certificate number; each new receipt's donation, number
// and amounts, and the remittance's date, presenter and totals); a
// difference fails the run. `--alterar` changes one value of our side's
// result after it ran, to show that the check catches it. The medians of
// the rounds are printed with their fastest and slowest round, in wall
// time and in the process's CPU time.
//
//   bench_numeracion [--rondas N] [--alterar] [--remesas|--certificados] [donantes ...]   (1000 10000 100000)
//   bench_numeracion perfil [donantes]   (3000)
//
// "perfil", for callgrind (`--instr-atstart=no`), counts Ctrl+N through
// its window and the raw statement alone, each from a fresh copy, one dump
// each (support/Instrucciones.h).
//
// `--remesas` times the remittance's two commands alone, `--certificados`
// the certificates' two.

#include "BasesDatosPrograma.h"
#include "CarpetaPrograma.h"

#include "platform/addins/HostComplementos.h"
#include "platform/addins/cVodidazaz.h"
#include "platform/pvapi/cInfoConfiguracion.h"
#include "recorddialogs/DialogoRegistro.h"
#include "recorddialogs/DialogoRegistroEjecutor.h"

#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"
#include "platform/locks/LockSession.h"
#include "platform/pvapi/CalculaCCC.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Ui.h"
#include "stores/ReciboStore.h"
#include "stores/RemesaStore.h"

#include "support/Instrucciones.h"
#include "support/Mediana.h"
#include "support/Rondas.h"
#include "support/SqliteCrudo.h"
#include "support/Turnos.h"
#include "support/UiSilenciosa.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QInputDialog>
#include <QTemporaryDir>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using bench::Ejecutar;
using bench::Paso;
using bench::Preparar;

constexpr qint32 kRemesa = 900000;
const char* const kFechaRemesa = "20260105";

void Texto(sqlite3_stmt* st, int i, const QString& t)
{
    const QByteArray b = t.toUtf8();
    sqlite3_bind_text(st, i, b.constData(), int(b.size()), SQLITE_TRANSIENT);
}

void Llenar(sqlite3* h, int donantes)
{
    Ejecutar(h, "BEGIN");
    Ejecutar(h, "INSERT INTO Institucion (IDInstitucion, Nombre) VALUES (1, 'Parroquia San Pedro')");
    Ejecutar(h, "INSERT INTO Tipo_Donativo (IDTipo_Donativo, Descripcion) VALUES (1, 'Cuota')");
    Ejecutar(h, "INSERT INTO Banco (IDBanco, Codigo, Nombre) VALUES (1, '2100', 'Caja')");
    Ejecutar(h, "INSERT INTO Sucursal (IDSucursal, CodBanco, Codigo) VALUES (1, 1, '0001')");
    Ejecutar(h, "INSERT INTO Presentador (IDPresentador, Nombre, CodSucursal) VALUES (1, 'Pilar', 1)");
    Ejecutar(h, "INSERT INTO Presentador_Institucion (CodPresentador, CodInstitucion) VALUES (1, 1)");
    sqlite3_stmt* padron = Preparar(h, "INSERT INTO Padron (IDPadron, Nombre, PrimerApellido) VALUES (?, 'Nombre', ?)");
    sqlite3_stmt* donativo = Preparar(h, "INSERT INTO Donativo (IDDonativo, CodPersonaDonativo, CodInstitucion, "
                                         "CodTipoDonativo, Importe, ImporteEur, PagoBanco) VALUES (?1, ?1, 1, 1, 1000, "
                                         "6.01, -1)");
    sqlite3_stmt* cuenta = Preparar(h, "INSERT INTO Cuenta (IDCuenta, CodSucursal, NumCuenta, DC) VALUES (?, 1, ?, ?)");
    sqlite3_stmt* ptc = Preparar(h, "INSERT INTO PersonaDonativo_TipoDonativo_Cuenta (IDPTC, CodPersonaDonativo, "
                                    "CodTipoDonativo, CodCuenta) VALUES (?1, ?1, 1, ?1)");
    sqlite3_stmt* recibo = Preparar(h, "INSERT INTO Recibo (CodDonativo, CodRemesa, NumeroRecibo, NumCertificado, "
                                       "Fecha, Importe, ImporteEur, PagoBanco) VALUES (?, 0, ?, '0', ?, 1000, 6.01, -1)");
    qint64 numero[2] = {0, 0};
    for (int p = 1; p <= donantes; ++p) {
        sqlite3_bind_int64(padron, 1, p);
        Texto(padron, 2, QStringLiteral("Apellido%1").arg(p, 6, 10, QLatin1Char('0')));
        Paso(h, padron);
        sqlite3_bind_int64(donativo, 1, p);
        Paso(h, donativo);
        const QString num = QStringLiteral("%1").arg(p, 10, 10, QLatin1Char('0'));
        sqlite3_bind_int64(cuenta, 1, p);
        Texto(cuenta, 2, num);
        Texto(cuenta, 3, PVAPI::CalculaCCC(QStringLiteral("2100"), QStringLiteral("0001"), num).value_or(QString()));
        Paso(h, cuenta);
        sqlite3_bind_int64(ptc, 1, p);
        Paso(h, ptc);
        for (int anio : {2024, 2025}) {
            for (int mes = 1; mes <= 12; ++mes) {
                sqlite3_bind_int64(recibo, 1, p);
                Texto(recibo, 2, ReciboStore::NumeroGenerado(anio, ++numero[anio - 2024]));
                Texto(recibo, 3, QStringLiteral("%1%2%3").arg(anio).arg(mes, 2, 10, QLatin1Char('0')).arg(QStringLiteral("05")));
                Paso(h, recibo);
            }
        }
    }
    for (sqlite3_stmt* st : {padron, donativo, cuenta, ptc, recibo})
        sqlite3_finalize(st);
    Ejecutar(h, "COMMIT");
}

// The raw certificates: one statement numbers every donor and institution
// with receipts of 2025 without a certificate, in donor and institution
// order, above the highest certificate number of 2025. (It keeps no series
// of handed-out numbers, which the program writes once per command.)
const char* const kCertificadosCrudo =
    "WITH b AS (SELECT IFNULL(MAX(CAST(substr(NumCertificado, 5) AS INTEGER)), 0) AS base FROM Recibo "
    "WHERE NumCertificado GLOB '2025[0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9]'), "
    "g AS (SELECT D.CodPersonaDonativo AS p, IFNULL(D.CodInstitucion, 0) AS i, "
    "(SELECT base FROM b) + ROW_NUMBER() OVER (ORDER BY D.CodPersonaDonativo, IFNULL(D.CodInstitucion, 0)) AS n "
    "FROM Recibo R JOIN Donativo D ON D.IDDonativo = R.CodDonativo WHERE substr(R.Fecha, 1, 4) = '2025' AND "
    "(R.NumCertificado IS NULL OR R.NumCertificado IN ('', '0')) GROUP BY 1, 2) "
    "UPDATE Recibo SET NumCertificado = '2025' || printf('%08d', g.n) FROM Donativo AS D, g "
    "WHERE D.IDDonativo = Recibo.CodDonativo AND g.p = D.CodPersonaDonativo AND g.i = IFNULL(D.CodInstitucion, 0) "
    "AND substr(Recibo.Fecha, 1, 4) = '2025' AND (Recibo.NumCertificado IS NULL OR Recibo.NumCertificado IN ('', '0'))";

// The raw remittance: its receipts in one INSERT ... SELECT, numbered above
// the year's highest receipt number (read backwards on its index), for
// every bank-paid donation of the presenter's institutions whose donor has
// a complete account and that no other remittance of the month carries
// (found from the month's remittances by the receipts' index on them); then
// its totals.
const char* const kRemesaCrudo =
    "INSERT INTO Recibo (CodDonativo, CodRemesa, NumeroRecibo, NumCertificado, Fecha, Importe, ImporteEur, PagoBanco, "
    "GestionContable) SELECT D.IDDonativo, ?1, '2026' || printf('%08d', IFNULL((SELECT CAST(substr(NumeroRecibo, 5) "
    "AS INTEGER) FROM Recibo WHERE NumeroRecibo BETWEEN '202600000000' AND '202699999999' AND NumeroRecibo GLOB "
    "'2026[0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9]' ORDER BY NumeroRecibo DESC LIMIT 1), 0) + "
    "ROW_NUMBER() OVER (ORDER BY D.IDDonativo)), '0', ?2, D.Importe, D.ImporteEur, -1, 0 "
    "FROM Donativo D JOIN PersonaDonativo_TipoDonativo_Cuenta T ON T.CodPersonaDonativo = D.CodPersonaDonativo AND "
    "T.CodTipoDonativo = D.CodTipoDonativo JOIN Cuenta C ON C.IDCuenta = T.CodCuenta JOIN Sucursal S ON "
    "S.IDSucursal = C.CodSucursal JOIN Banco B ON B.IDBanco = S.CodBanco "
    "WHERE D.PagoBanco = -1 AND length(C.NumCuenta) = 10 AND length(C.DC) = 2 AND length(B.Codigo) = 4 AND "
    "length(S.Codigo) = 4 AND (D.CodInstitucion IN (SELECT CodInstitucion FROM Presentador_Institucion WHERE "
    "CodPresentador = 1) OR NOT EXISTS (SELECT 1 FROM Presentador_Institucion WHERE CodPresentador = 1)) AND "
    "D.IDDonativo NOT IN (SELECT CodDonativo FROM Recibo WHERE CodDonativo IS NOT NULL AND CodRemesa IN "
    "(SELECT IDRemesa FROM Remesa WHERE IDRemesa <> ?1 AND substr(Fecha, 1, 6) = substr(?2, 1, 6))) "
    "ORDER BY D.IDDonativo";
const char* const kTotalesCrudo =
    "UPDATE Remesa SET ImporteTotal = (SELECT round(sum(Importe), 0) FROM Recibo WHERE CodRemesa = ?1), "
    "ImporteTotalEur = (SELECT round(sum(ImporteEur), 2) FROM Recibo WHERE CodRemesa = ?1) WHERE IDRemesa = ?1";

void CertificadosCrudo(sqlite3* h)
{
    Ejecutar(h, "BEGIN IMMEDIATE");
    Ejecutar(h, kCertificadosCrudo);
    Ejecutar(h, "COMMIT");
}

// `id` 0: the remittance takes its key from the table's counter, as the
// window's does.
void RemesaCrudo(sqlite3* h, qint32 id = kRemesa)
{
    Ejecutar(h, "BEGIN IMMEDIATE");
    sqlite3_stmt* remesa = Preparar(h, "INSERT INTO Remesa (IDRemesa, CodPresentador, Fecha) VALUES (?1, 1, ?2)");
    if (id != 0)
        sqlite3_bind_int64(remesa, 1, id);
    sqlite3_bind_text(remesa, 2, kFechaRemesa, -1, SQLITE_STATIC);
    Paso(h, remesa);
    sqlite3_finalize(remesa);
    const sqlite3_int64 clave = sqlite3_last_insert_rowid(h);
    for (const char* sql : {kRemesaCrudo, kTotalesCrudo}) {
        sqlite3_stmt* st = Preparar(h, sql);
        sqlite3_bind_int64(st, 1, clave);
        sqlite3_bind_text(st, 2, kFechaRemesa, -1, SQLITE_STATIC);
        Paso(h, st);
        sqlite3_finalize(st);
    }
    Ejecutar(h, "COMMIT");
}

void CertificadosNuestro(db::Connection& con)
{
    qint64 avisos = 0;
    const CertificadosGenerados hechos =
        ReciboStore(con).GenerarCertificados(2025, [&](qint64, qint64) { ++avisos; QCoreApplication::processEvents(); });
    if (hechos.nuevos == 0 || avisos == 0) {
        std::fprintf(stderr, "la generación no numeró nada\n");
        std::exit(1);
    }
}

void RemesaNuestra(db::Connection& con)
{
    db::Transaction escritura(con);
    con.Exec(QStringLiteral("INSERT INTO Remesa (IDRemesa, CodPresentador, Fecha) VALUES (?, 1, ?)"),
             {kRemesa, QString::fromLatin1(kFechaRemesa)});
    const RemesaGenerada hecha = RemesaStore(con).Generar(kRemesa, 1, QString::fromLatin1(kFechaRemesa), 2026,
                                                          [](qint64, qint64) { QCoreApplication::processEvents(); });
    if (hecha.Recibos == 0 || !hecha.SinCobro.isEmpty()) {
        std::fprintf(stderr, "la remesa no cobró todos los donativos\n");
        std::exit(1);
    }
    escritura.Commit();
}

enum class Comando { Certificados, CertificadosVentana, Remesa, Ventana };

// The message that ends each window's command; any other one is a failure.
class UiRemesa : public UiSilenciosa {
public:
    int generadas = 0;
    int certificados = 0;

protected:
    int showMessage(const ui::Message& m) override
    {
        if (m.text.startsWith(QStringLiteral("¡Se ha generado la remesa del 05/01/2026 con ")))
            ++generadas;
        else if (m.text.startsWith(QStringLiteral("¡Se han generado ")) && m.text.contains(QStringLiteral("del año 2025")))
            ++certificados;
        else
            return UiSilenciosa::showMessage(m);
        return ui::vbOK;
    }
};

// The window's command on `con`, as the user gives it: the dialog is filled
// with the date and the presenter and accepted, as a user presses
// "Aceptar"; its one message is the remittance made.
void RemesaVentana(addins::cVodidazaz& vodidazaz, UiRemesa& ui)
{
    const int antes = ui.generadas;
    vodidazaz.Capacidad<addins::IDocumentosDonativos>().GenerarRemesa();
    if (ui.generadas != antes + 1) {
        std::fprintf(stderr, "la ventana no generó la remesa\n");
        std::exit(1);
    }
}

// Ctrl+N on `con`, as the user gives it: the year asked is answered 2025
// and accepted; its one message is the certificates made.
void CertificadosVentana(addins::cVodidazaz& vodidazaz, UiRemesa& ui)
{
    const int antes = ui.certificados;
    vodidazaz.Capacidad<addins::IDocumentosDonativos>().GenerarCertificado();
    if (ui.certificados != antes + 1) {
        std::fprintf(stderr, "la ventana no generó los certificados\n");
        std::exit(1);
    }
}

// What a command leaves, value by value, as one text per row.
std::vector<std::string> Resultado(sqlite3* h, Comando comando)
{
    const bool remesa = comando == Comando::Remesa || comando == Comando::Ventana;
    std::vector<std::string> filas;
    sqlite3_stmt* st = Preparar(
        h, remesa ? "SELECT CodDonativo || '|' || NumeroRecibo || '|' || NumCertificado || '|' || Fecha || '|' || "
                    "Importe || '|' || ImporteEur || '|' || PagoBanco || '|' || GestionContable FROM Recibo "
                    "WHERE CodRemesa = (SELECT max(IDRemesa) FROM Remesa) ORDER BY CodDonativo"
                  : "SELECT IDRecibo || '|' || NumCertificado FROM Recibo ORDER BY IDRecibo");
    while (sqlite3_step(st) == SQLITE_ROW)
        filas.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    if (remesa) {
        st = Preparar(h, "SELECT 'remesa|' || IDRemesa || '|' || Fecha || '|' || CodPresentador || '|' || ImporteTotal "
                         "|| '|' || ImporteTotalEur || '|' || (SELECT count(*) FROM Remesa) FROM Remesa "
                         "WHERE IDRemesa = (SELECT max(IDRemesa) FROM Remesa)");
        while (sqlite3_step(st) == SQLITE_ROW)
            filas.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
    }
    return filas;
}

struct Medida {
    std::vector<double> ms[2];  // ours, raw
    std::vector<double> cpu[2]; // the process's CPU time, the same
};

QString Cadena(const QString& archivo)
{
    const DescripcionBaseDatos& d = Descripcion(BaseDatosPrograma::Duzediv);
    return CadenaConexionConPassword(archivo, d.password);
}

// One round of one command: both sides from a fresh copy, taking turns;
// their results compared value by value.
bool Ronda(int ronda, Comando comando, bool alterar, const QString& plantilla, const QString& archivo, UiRemesa& ui,
           Medida& m, bool perfil = false)
{
    std::vector<std::string> resultados[2];
    const auto lado = [&](int cual) {
        QFile::remove(archivo);
        QFile::copy(plantilla, archivo);
        db::Connection con;
        con.Open(Cadena(archivo));
        // The add-in's object, made once when the program starts.
        db::Connection conInformes;
        db::Connection conContabilidad;
        PVAPI::cInfoConfiguracion config;
        std::unique_ptr<addins::cVodidazaz> vodidazaz;
        if ((comando == Comando::Ventana || comando == Comando::CertificadosVentana) && cual == 0)
            vodidazaz = addins::CrearObjeto<addins::cVodidazaz>({con, conInformes, conContabilidad, config});
        const double antesCpu = bench::MilisegundosCpu();
        QElapsedTimer reloj;
        reloj.start();
        const auto correr = [&] {
            switch (comando) {
            case Comando::Certificados: cual == 0 ? CertificadosNuestro(con) : CertificadosCrudo(con.handle()); break;
            case Comando::CertificadosVentana:
                cual == 0 ? CertificadosVentana(*vodidazaz, ui) : CertificadosCrudo(con.handle());
                break;
            case Comando::Remesa: cual == 0 ? RemesaNuestra(con) : RemesaCrudo(con.handle()); break;
            case Comando::Ventana: cual == 0 ? RemesaVentana(*vodidazaz, ui) : RemesaCrudo(con.handle(), 0); break;
            }
        };
        if (perfil)
            bench::ContarInstrucciones(cual == 0 ? "nuestro" : "crudo", correr);
        else
            correr();
        m.ms[cual].push_back(double(reloj.nsecsElapsed()) / 1e6);
        m.cpu[cual].push_back(bench::MilisegundosCpu() - antesCpu);
        if (cual == 0 && alterar)
            Ejecutar(con.handle(), comando == Comando::Remesa || comando == Comando::Ventana
                                       ? "UPDATE Recibo SET NumeroRecibo = '202600000000' WHERE CodRemesa = "
                                         "(SELECT max(IDRemesa) FROM Remesa) AND CodDonativo = 7"
                                       : "UPDATE Recibo SET NumCertificado = '202500000000' WHERE IDRecibo = 20");
        resultados[cual] = Resultado(con.handle(), comando);
    };
    bench::PorTurnos(ronda, [&] { lado(0); }, [&] { lado(1); });
    if (resultados[0] == resultados[1] && !resultados[0].empty())
        return true;
    std::size_t i = 0;
    while (i < resultados[0].size() && i < resultados[1].size() && resultados[0][i] == resultados[1][i])
        ++i;
    std::fprintf(stderr, "¡Los dos lados no dan lo mismo en la ronda %d! fila %zu: nuestro '%s', crudo '%s' (%zu / %zu filas)\n",
                 ronda + 1, i, i < resultados[0].size() ? resultados[0][i].c_str() : "-",
                 i < resultados[1].size() ? resultados[1][i].c_str() : "-", resultados[0].size(), resultados[1].size());
    return false;
}

// The donations add-in installed in the program folder, where the host
// looks for it; the program's libraries in "lib" beside it.
void InstalarComplemento(const QString& carpeta)
{
    const QDir app(QStringLiteral(DUZ_APP_DIR));
    QDir().mkpath(carpeta + QStringLiteral("/addins"));
    QFile::link(app.filePath(QStringLiteral("lib")), carpeta + QStringLiteral("/lib"));
    const QString archivo = addins::HostComplementos::ArchivoBiblioteca(QStringLiteral("PVVodidazaz"));
    QFile::copy(app.filePath(QStringLiteral("addins/") + archivo), carpeta + QStringLiteral("/addins/") + archivo);
    qputenv("DUZEDIV_APP_PATH", QFile::encodeName(carpeta));
}

// The dialog of each window's command, answered as a user answers it.
int ResponderDialogo(QDialog& d)
{
    if (auto* anio = qobject_cast<QInputDialog*>(&d); anio && anio->objectName() == QLatin1String("GenerarCertificado")) {
        anio->setIntValue(2025);
        return QDialog::Accepted;
    }
    auto* remesa = qobject_cast<widgets::DialogoRegistro*>(&d);
    if (remesa == nullptr)
        return QDialog::Rejected;
    remesa->show();
    remesa->Rellenar(QStringLiteral("Fecha"), QStringLiteral("05/01/2026"));
    remesa->Rellenar(QStringLiteral("CodPresentador"), qint64(1));
    return remesa->Aceptar() ? QDialog::Accepted : QDialog::Rejected;
}

void Informe(const char* que, int donantes, const Medida& m)
{
    const double nuestro = bench::Mediana(m.ms[0]);
    const double crudo = bench::Mediana(m.ms[1]);
    const auto [min0, max0] = std::minmax_element(m.ms[0].begin(), m.ms[0].end());
    const auto [min1, max1] = std::minmax_element(m.ms[1].begin(), m.ms[1].end());
    std::printf("%-15s %7d donantes: nuestro %8.1f ms (%.1f-%.1f), crudo %8.1f ms (%.1f-%.1f), %.2fx; "
                "por donante %.2f / %.2f us\n",
                que, donantes, nuestro, *min0, *max0, crudo, *min1, *max1, nuestro / crudo, nuestro * 1000 / donantes,
                crudo * 1000 / donantes);
    const double cpuNuestro = bench::Mediana(m.cpu[0]);
    const double cpuCrudo = bench::Mediana(m.cpu[1]);
    std::printf("%-15s %7s           CPU: nuestro %8.1f ms, crudo %8.1f ms, %.2fx\n", "", "", cpuNuestro, cpuCrudo,
                cpuNuestro / cpuCrudo);
    std::fflush(stdout);
}

} // namespace

// The off-screen platform's word on every dialog shown, which says nothing
// of the run.
QtMessageHandler g_mensajesQt = nullptr;

void Mensajes(QtMsgType tipo, const QMessageLogContext& contexto, const QString& texto)
{
    if (texto.startsWith(QStringLiteral("This plugin does not support")))
        return;
    if (g_mensajesQt)
        g_mensajesQt(tipo, contexto, texto);
    else
        std::fprintf(stderr, "%s\n", qPrintable(texto));
}

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    g_mensajesQt = qInstallMessageHandler(Mensajes);
    QApplication app(argc, argv);
    UiRemesa silenciosa;
    ui::SetCurrent(&silenciosa);
    widgets::DialogoRegistroEjecutor::Establecer(ResponderDialogo);
    int rondas = 5;
    bool alterar = false;
    bool soloRemesas = false;
    bool soloCertificados = false;
    bool perfil = false;
    std::vector<int> tamanos;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--rondas" && i + 1 < argc)
            rondas = std::max(1, std::atoi(argv[++i]));
        else if (a == "--alterar")
            alterar = true;
        else if (a == "--remesas")
            soloRemesas = true;
        else if (a == "--certificados")
            soloCertificados = true;
        else if (a == "perfil")
            perfil = true;
        else
            tamanos.push_back(std::max(1, std::atoi(argv[i])));
    }
    if (tamanos.empty())
        tamanos = perfil ? std::vector<int>{3000} : std::vector<int>{1000, 10000, 100000};

    QTemporaryDir dir;
    settings::SetFolder(dir.filePath(QStringLiteral("ajustes")));
    const QString carpeta = dir.filePath(QStringLiteral("app"));
    CrearCarpetaPrograma(carpeta, {.sembrar = false});
    InstalarComplemento(carpeta);
    const QString archivo = RutaEnCarpeta(carpeta, Descripcion(BaseDatosPrograma::Duzediv).archivo);
    const QString vacia = dir.filePath(QStringLiteral("vacia.mdb"));
    const QString plantilla = dir.filePath(QStringLiteral("plantilla.mdb"));
    QFile::copy(archivo, vacia);
    bool bien = true;
    for (const int donantes : tamanos) {
        QFile::remove(plantilla);
        QFile::copy(vacia, plantilla);
        {
            db::Connection con;
            con.Open(Cadena(plantilla));
            QElapsedTimer reloj;
            reloj.start();
            Llenar(con.handle(), donantes);
            std::printf("%d donantes, %d recibos escritos en %.1f s\n", donantes, donantes * 24,
                        double(reloj.elapsed()) / 1000);
        }
        if (perfil) {
            Medida m;
            bien = Ronda(0, Comando::CertificadosVentana, alterar, plantilla, archivo, silenciosa, m, true);
            break;
        }
        for (const Comando comando :
             {Comando::Certificados, Comando::CertificadosVentana, Comando::Remesa, Comando::Ventana}) {
            if (soloRemesas && (comando == Comando::Certificados || comando == Comando::CertificadosVentana))
                continue;
            if (soloCertificados && (comando == Comando::Remesa || comando == Comando::Ventana))
                continue;
            Medida m;
            for (int r = 0; r < rondas && bien; ++r)
                bien = Ronda(r, comando, alterar, plantilla, archivo, silenciosa, m);
            if (!bien)
                break;
            Informe(comando == Comando::Certificados          ? "certificados"
                    : comando == Comando::CertificadosVentana ? "certif. ventana"
                    : comando == Comando::Remesa              ? "remesa"
                                                              : "remesa ventana",
                    donantes, m);
        }
        if (!bien)
            break;
    }
    PVAPI::LockSession::CloseAll();
    widgets::DialogoRegistroEjecutor::Establecer({});
    ui::SetCurrent(nullptr);
    return bien && silenciosa.mensajes == 0 ? 0 : 1;
}
