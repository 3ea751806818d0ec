// Certificate numbers and a remittance at a parish's scale: N donors, one
// donation each paid through the bank (a valid account), 12 receipts dated
// 2024 and 12 dated 2025, none certified. Two commands, each timed against
// one set-based SQL statement that does the same work on the same kind of
// connection, both from a fresh copy of one database, sides taking turns:
//   - certificates: the store's generation of 2025 against an UPDATE ... FROM
//     numbering each donor and institution by ROW_NUMBER above the year's
//     highest certificate;
//   - remittance: the store's generation of a remittance dated 2026-01-05
//     against an INSERT ... SELECT numbering the receipts by ROW_NUMBER above
//     the year's highest receipt number, and one UPDATE of its totals.
// After every round the two databases' results are compared value by value
// (each receipt's certificate number; each new receipt's donation, number
// and amounts, and the remittance's totals); a difference fails the run.
// `--alterar` changes one value of our side's result after it ran, to show
// that the check catches it.
//
//   bench_numeracion [--rondas N] [--alterar] [donantes ...]   (1000 10000 100000)

#include "BasesDatosPrograma.h"
#include "CarpetaPrograma.h"

#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"
#include "platform/locks/LockSession.h"
#include "platform/pvapi/CalculaCCC.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Ui.h"
#include "stores/ReciboStore.h"
#include "stores/RemesaStore.h"

#include "support/Mediana.h"
#include "support/SqliteCrudo.h"
#include "support/Turnos.h"
#include "support/UiSilenciosa.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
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

void RemesaCrudo(sqlite3* h)
{
    Ejecutar(h, "BEGIN IMMEDIATE");
    Ejecutar(h, (std::string("INSERT INTO Remesa (IDRemesa, CodPresentador, Fecha) VALUES (") + std::to_string(kRemesa) +
                 ", 1, '" + kFechaRemesa + "')").c_str());
    for (const char* sql : {kRemesaCrudo, kTotalesCrudo}) {
        sqlite3_stmt* st = Preparar(h, sql);
        sqlite3_bind_int64(st, 1, kRemesa);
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

// What a command leaves, value by value, as one text per row.
std::vector<std::string> Resultado(sqlite3* h, bool remesa)
{
    std::vector<std::string> filas;
    sqlite3_stmt* st = Preparar(
        h, remesa ? "SELECT CodDonativo || '|' || NumeroRecibo || '|' || NumCertificado || '|' || Fecha || '|' || "
                    "Importe || '|' || ImporteEur || '|' || PagoBanco FROM Recibo WHERE CodRemesa = 900000 "
                    "ORDER BY CodDonativo"
                  : "SELECT IDRecibo || '|' || NumCertificado FROM Recibo ORDER BY IDRecibo");
    while (sqlite3_step(st) == SQLITE_ROW)
        filas.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    if (remesa) {
        st = Preparar(h, "SELECT 'remesa|' || ImporteTotal || '|' || ImporteTotalEur FROM Remesa WHERE IDRemesa = 900000");
        while (sqlite3_step(st) == SQLITE_ROW)
            filas.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
    }
    return filas;
}

struct Medida {
    std::vector<double> ms[2]; // ours, raw
};

QString Cadena(const QString& archivo)
{
    const DescripcionBaseDatos& d = Descripcion(BaseDatosPrograma::Duzediv);
    return CadenaConexionConPassword(archivo, d.password);
}

// One round of one command: both sides from a fresh copy, taking turns;
// their results compared value by value.
bool Ronda(int ronda, bool remesa, bool alterar, const QString& plantilla, const QString& archivo, Medida& m)
{
    std::vector<std::string> resultados[2];
    const auto lado = [&](int cual) {
        QFile::remove(archivo);
        QFile::copy(plantilla, archivo);
        db::Connection con;
        con.Open(Cadena(archivo));
        QElapsedTimer reloj;
        reloj.start();
        if (cual == 0)
            remesa ? RemesaNuestra(con) : CertificadosNuestro(con);
        else
            remesa ? RemesaCrudo(con.handle()) : CertificadosCrudo(con.handle());
        m.ms[cual].push_back(double(reloj.nsecsElapsed()) / 1e6);
        if (cual == 0 && alterar)
            Ejecutar(con.handle(), remesa ? "UPDATE Recibo SET NumeroRecibo = '202600000000' WHERE CodRemesa = 900000 "
                                            "AND CodDonativo = 7"
                                          : "UPDATE Recibo SET NumCertificado = '202500000000' WHERE IDRecibo = 20");
        resultados[cual] = Resultado(con.handle(), remesa);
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

void Informe(const char* que, int donantes, const Medida& m)
{
    const double nuestro = bench::Mediana(m.ms[0]);
    const double crudo = bench::Mediana(m.ms[1]);
    const auto [min0, max0] = std::minmax_element(m.ms[0].begin(), m.ms[0].end());
    const auto [min1, max1] = std::minmax_element(m.ms[1].begin(), m.ms[1].end());
    std::printf("%-13s %7d donantes: nuestro %8.1f ms (%.1f-%.1f), crudo %8.1f ms (%.1f-%.1f), %.2fx; "
                "por donante %.2f / %.2f us\n",
                que, donantes, nuestro, *min0, *max0, crudo, *min1, *max1, nuestro / crudo, nuestro * 1000 / donantes,
                crudo * 1000 / donantes);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    UiSilenciosa silenciosa;
    ui::SetCurrent(&silenciosa);
    int rondas = 5;
    bool alterar = false;
    std::vector<int> tamanos;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--rondas" && i + 1 < argc)
            rondas = std::max(1, std::atoi(argv[++i]));
        else if (a == "--alterar")
            alterar = true;
        else
            tamanos.push_back(std::max(1, std::atoi(argv[i])));
    }
    if (tamanos.empty())
        tamanos = {1000, 10000, 100000};

    QTemporaryDir dir;
    settings::SetFolder(dir.filePath(QStringLiteral("ajustes")));
    const QString carpeta = dir.filePath(QStringLiteral("app"));
    CrearCarpetaPrograma(carpeta, {.sembrar = false});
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
        for (const bool remesa : {false, true}) {
            Medida m;
            for (int r = 0; r < rondas && bien; ++r)
                bien = Ronda(r, remesa, alterar, plantilla, archivo, m);
            if (!bien)
                break;
            Informe(remesa ? "remesa" : "certificados", donantes, m);
        }
        if (!bien)
            break;
    }
    PVAPI::LockSession::CloseAll();
    ui::SetCurrent(nullptr);
    return bien && silenciosa.mensajes == 0 ? 0 : 1;
}
