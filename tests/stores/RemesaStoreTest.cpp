#include "BaseParroquia.h"

#include "support/CertificadoEntregado.h"
#include "platform/db/BusyRetry.h"
#include "platform/db/DatabaseFiles.h"
#include "platform/db/Transaction.h"
#include "platform/ui/UiConstants.h"
#include "stores/ReciboStore.h"
#include "stores/RemesaStore.h"
#include "support/ErrorNumber.h"
#include "support/TestEnvironment.h"

namespace {

// Bank 2100, branch 0418 (id 1); presenter 1 serves institution 1 only.
// Donors 1 to 6 each give 10 € through the bank to institution 1 (type 1),
// donor 7 to institution 2; donor 8 pays at the office. Their accounts:
// 1 good; 2 none; 3 wrong control digits; 4 a number too short; 5 a link
// to an account that was removed; 6 a good account of another type only.
class RemesaStoreTest : public BaseParroquia {
protected:
    RemesaStoreTest()
    {
        exec({"INSERT INTO Banco (IDBanco, Codigo, Nombre) VALUES (1, '2100', 'Caja')",
              "INSERT INTO Sucursal (IDSucursal, CodBanco, Codigo) VALUES (1, 1, '0418')",
              "INSERT INTO Presentador (IDPresentador, Nombre, PrimerApellido, CodSucursal, Sufijo) "
              "VALUES (1, 'Luis', 'Sanz', 1, '000')",
              "INSERT INTO Presentador_Institucion (CodPresentador, CodInstitucion) VALUES (1, 1)",
              "INSERT INTO Tipo_Donativo (IDTipo_Donativo, Descripcion) VALUES (1, 'Cuota')",
              "INSERT INTO Tipo_Donativo (IDTipo_Donativo, Descripcion) VALUES (2, 'Templo')",
              "INSERT INTO Cuenta (IDCuenta, CodSucursal, NumCuenta, DC) VALUES (1, 1, '0200051332', '45')",
              "INSERT INTO Cuenta (IDCuenta, CodSucursal, NumCuenta, DC) VALUES (3, 1, '0200051332', '44')",
              "INSERT INTO Cuenta (IDCuenta, CodSucursal, NumCuenta, DC) VALUES (4, 1, '51332', '45')",
              "INSERT INTO Cuenta (IDCuenta, CodSucursal, NumCuenta, DC) VALUES (6, 1, '0200051332', '45')",
              "INSERT INTO PersonaDonativo_TipoDonativo_Cuenta (CodPersonaDonativo, CodTipoDonativo, CodCuenta) "
              "VALUES (1, 1, 1)",
              "INSERT INTO PersonaDonativo_TipoDonativo_Cuenta (CodPersonaDonativo, CodTipoDonativo, CodCuenta) "
              "VALUES (3, 1, 3)",
              "INSERT INTO PersonaDonativo_TipoDonativo_Cuenta (CodPersonaDonativo, CodTipoDonativo, CodCuenta) "
              "VALUES (4, 1, 4)",
              "INSERT INTO PersonaDonativo_TipoDonativo_Cuenta (CodPersonaDonativo, CodTipoDonativo, CodCuenta) "
              "VALUES (5, 1, 5)",
              "INSERT INTO PersonaDonativo_TipoDonativo_Cuenta (CodPersonaDonativo, CodTipoDonativo, CodCuenta) "
              "VALUES (6, 2, 6)",
              "INSERT INTO Remesa (IDRemesa, CodPresentador, Fecha, ImporteTotal, ImporteTotalEur) "
              "VALUES (1, 1, '20250301', 0, 0)",
              "INSERT INTO Recibo (CodDonativo, CodRemesa, NumeroRecibo, Fecha, Importe, ImporteEur, PagoBanco) "
              "VALUES (99, 0, '202500000007', '20250101', 0, 0, False)"});
        for (int donante = 1; donante <= 8; ++donante) {
            con.Execute(QStringLiteral("INSERT INTO Padron (IDPadron, Nombre, PrimerApellido) VALUES (%1, 'D%1', 'A')")
                            .arg(donante));
            con.Execute(QStringLiteral("INSERT INTO Donativo (IDDonativo, CodPersonaDonativo, CodInstitucion, "
                                       "CodTipoDonativo, Importe, ImporteEur, PagoBanco) VALUES (%1, %1, %2, 1, 1664, "
                                       "10, %3)")
                            .arg(donante)
                            .arg(donante == 7 ? 2 : 1)
                            .arg(donante == 8 ? QStringLiteral("False") : QStringLiteral("True")));
        }
    }
};

// Only the donation the bank can collect gets a receipt, numbered after the
// year's last; every other donation of the presenter's institutions is
// returned with its donor, type and reason; the totals are the receipt's
// and one write announces both tables.
TEST_F(RemesaStoreTest, ADonationTheBankCannotCollectStaysOutWithItsReason)
{
    const RemesaGenerada hecha = RemesaStore(con).Generar(1, 1, QStringLiteral("20250301"), 2025);

    EXPECT_EQ(hecha.Recibos, 1);
    EXPECT_EQ(column(QStringLiteral("SELECT CodDonativo & '|' & NumeroRecibo & '|' & Fecha FROM Recibo "
                                    "WHERE CodRemesa = 1")),
              QStringList{QStringLiteral("1|202500000008|20250301")});
    EXPECT_EQ(column(QStringLiteral("SELECT ImporteTotal & '|' & ImporteTotalEur FROM Remesa")),
              QStringList{QStringLiteral("1664|10")});
    QStringList fuera;
    for (const DonativoSinCobro& d : hecha.SinCobro)
        fuera << QStringLiteral("%1 %2 %3: %4")
                     .arg(d.IDDonativo)
                     .arg(d.Donante, d.TipoDonativo, RemesaStore::TextoMotivo(d.Motivo));
    EXPECT_EQ(fuera, (QStringList{QStringLiteral("2 A, D2 Cuota: sin cuenta bancaria"),
                                  QStringLiteral("3 A, D3 Cuota: cuenta bancaria con dígitos de control erróneos"),
                                  QStringLiteral("4 A, D4 Cuota: cuenta bancaria incompleta"),
                                  QStringLiteral("5 A, D5 Cuota: cuenta bancaria eliminada"),
                                  QStringLiteral("6 A, D6 Cuota: sin cuenta bancaria")}));
    EXPECT_EQ(avisos, QStringList{QStringLiteral("Recibo,Remesa")});
}

// The codes as stored decide: blanks around a part are ignored, anything
// else that is not all digits of its length, or digits that do not match,
// cannot be collected.
TEST_F(RemesaStoreTest, AnAccountIsCollectableOnlyWhenCompleteAndItsDigitsMatch)
{
    struct Caso {
        const char* banco;
        const char* sucursal;
        const char* numero;
        const char* dc;
        std::optional<MotivoSinCobro> motivo;
    };
    const Caso casos[] = {
        {"2100", "0418", "0200051332", "45", std::nullopt},
        {" 2100", "0418 ", "0200051332", " 45", std::nullopt},
        {"2100", "0418", "1234567890", "46", std::nullopt},
        {"2100", "0418", "1234567890", "45", MotivoSinCobro::DigitosControl},
        {"2100", "0418", "0200051332", "", MotivoSinCobro::CuentaIncompleta},
        {"210", "0418", "0200051332", "45", MotivoSinCobro::CuentaIncompleta},
        {"2100", "04A8", "0200051332", "45", MotivoSinCobro::CuentaIncompleta},
        {"2100", "0418", "020005133X", "45", MotivoSinCobro::CuentaIncompleta},
        {"", "", "", "", MotivoSinCobro::CuentaIncompleta},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(QStringLiteral("%1-%2-%3-%4").arg(c.banco, c.sucursal, c.dc, c.numero).toStdString());
        const CuentaBanco cuenta{0, QString::fromLatin1(c.numero), QString::fromLatin1(c.banco),
                                 QString::fromLatin1(c.sucursal), QString::fromLatin1(c.dc)};
        EXPECT_EQ(RemesaStore::MotivoNoCobrable(cuenta), c.motivo);
    }
}

// A remittance's totals are the sums of its receipts; one left without
// receipts goes.
TEST_F(RemesaStoreTest, TotalsFollowTheReceiptsAndAnEmptyRemittanceGoes)
{
    exec({"INSERT INTO Remesa (IDRemesa, CodPresentador, Fecha) VALUES (2, 1, '20250401')",
          "INSERT INTO Recibo (CodDonativo, CodRemesa, NumeroRecibo, Importe, ImporteEur, PagoBanco) "
          "VALUES (1, 2, '1', 1664, 10, True)",
          "INSERT INTO Recibo (CodDonativo, CodRemesa, NumeroRecibo, Importe, ImporteEur, PagoBanco) "
          "VALUES (3, 2, '2', 832.4, 5.004, True)"});
    RemesaStore remesas(con);
    remesas.RecalcularTotales({1, 2});
    EXPECT_EQ(column(QStringLiteral("SELECT IDRemesa & '|' & ImporteTotal & '|' & ImporteTotalEur FROM Remesa")),
              QStringList{QStringLiteral("2|2496|15")});
    EXPECT_TRUE(remesas.TieneRecibos(2));
    EXPECT_EQ(avisos, QStringList{QStringLiteral("Remesa")});
}

// No donation is carried by two remittances of one month: what another
// remittance of the month carries stays out and is told with that
// remittance; another month collects it again.
TEST_F(RemesaStoreTest, ADonationIsCollectedOnceAMonthHoweverManyRemittancesAreGenerated)
{
    exec({"INSERT INTO Remesa (IDRemesa, CodPresentador, Fecha) VALUES (2, 1, '20250315')",
          "INSERT INTO Remesa (IDRemesa, CodPresentador, Fecha) VALUES (3, 1, '20250401')"});
    RemesaStore remesas(con);
    ASSERT_EQ(remesas.Generar(1, 1, QStringLiteral("20250301"), 2025).Recibos, 1);

    const RemesaGenerada segunda = remesas.Generar(2, 1, QStringLiteral("20250315"), 2025);
    EXPECT_EQ(segunda.Recibos, 0);
    ASSERT_EQ(segunda.EnOtraRemesa.size(), 1);
    EXPECT_EQ(segunda.EnOtraRemesa[0].Donativos, 1);
    EXPECT_EQ(RemesaStore::TextoRemesa(segunda.EnOtraRemesa[0].Remesa),
              QStringLiteral("la remesa del 01/03/2025 de Luis Sanz"));

    const RemesaGenerada abril = remesas.Generar(3, 1, QStringLiteral("20250401"), 2025);
    EXPECT_EQ(abril.Recibos, 1);
    EXPECT_TRUE(abril.EnOtraRemesa.isEmpty());
    EXPECT_EQ(column(QStringLiteral("SELECT CodRemesa & '|' & CodDonativo & '|' & NumeroRecibo FROM Recibo "
                                    "WHERE CodRemesa <> 0 ORDER BY IDRecibo")),
              (QStringList{QStringLiteral("1|1|202500000008"), QStringLiteral("3|1|202500000009")}));
}

// Two workstations generating at once, each on its own connection to the
// file: the first to write holds the lock, so the other is refused ("otro
// puesto…", the user cancels the retry) or, once the first has committed,
// finds its receipts and makes none. Each donation ends in one remittance.
TEST_F(RemesaStoreTest, TwoWorkstationsGeneratingAtOnceChargeEachDonationOnce)
{
    struct EsperaCorta {
        EsperaCorta() { db::BusyRetry::SetTimeoutMs(1); }
        ~EsperaCorta() { db::BusyRetry::SetTimeoutMs(0); }
    } espera;
    db::Connection otroPuesto;
    otroPuesto.Open(connectionString());
    exec({"INSERT INTO Remesa (IDRemesa, CodPresentador, Fecha) VALUES (2, 1, '20250301')"});
    const auto generarEnOtroPuesto = [&otroPuesto] {
        db::Transaction escritura(otroPuesto);
        const RemesaGenerada hecha = RemesaStore(otroPuesto).Generar(2, 1, QStringLiteral("20250301"), 2025);
        escritura.Commit();
        return hecha;
    };

    {
        db::Transaction primera(con);
        RemesaStore(con).Generar(1, 1, QStringLiteral("20250301"), 2025);
        testsupport::scriptedUi().queueAnswer(ui::vbCancel);
        EXPECT_EQ(testsupport::ErrorNumberOf(generarEnOtroPuesto), 3045);
        primera.Commit();
    }
    const RemesaGenerada segunda = generarEnOtroPuesto();
    EXPECT_EQ(segunda.Recibos, 0);
    ASSERT_EQ(segunda.EnOtraRemesa.size(), 1);
    EXPECT_EQ(segunda.EnOtraRemesa[0].Remesa.IDRemesa, 1);
    EXPECT_EQ(column(QStringLiteral("SELECT CodDonativo & ':' & COUNT(*) FROM Recibo WHERE CodRemesa <> 0 "
                                    "GROUP BY CodDonativo")),
              QStringList{QStringLiteral("1:1")});
}

// A remittance whose donation another remittance of its month carries (or
// that it carries twice) is found with that remittance; other months do
// not count.
TEST_F(RemesaStoreTest, ADonationTwiceInAMonthIsFoundWithTheOtherRemittance)
{
    exec({"INSERT INTO Remesa (IDRemesa, CodPresentador, Fecha) VALUES (2, 1, '20250320')",
          "INSERT INTO Remesa (IDRemesa, CodPresentador, Fecha) VALUES (3, 1, '20250401')",
          "INSERT INTO Recibo (CodDonativo, CodRemesa, NumeroRecibo, PagoBanco) VALUES (1, 1, '1', True)",
          "INSERT INTO Recibo (CodDonativo, CodRemesa, NumeroRecibo, PagoBanco) VALUES (2, 1, '2', True)",
          "INSERT INTO Recibo (CodDonativo, CodRemesa, NumeroRecibo, PagoBanco) VALUES (2, 3, '3', True)",
          "INSERT INTO Recibo (CodDonativo, CodRemesa, NumeroRecibo, PagoBanco) VALUES (3, 3, '4', True)"});
    RemesaStore remesas(con);
    EXPECT_FALSE(remesas.DonativoEnOtraRemesa(1));
    EXPECT_FALSE(remesas.DonativoEnOtraRemesa(3));

    exec({"INSERT INTO Recibo (CodDonativo, CodRemesa, NumeroRecibo, PagoBanco) VALUES (2, 2, '5', True)"});
    const std::optional<DonativoRepetido> marzo = remesas.DonativoEnOtraRemesa(2);
    ASSERT_TRUE(marzo);
    EXPECT_EQ(marzo->Donante, QStringLiteral("A, D2"));
    EXPECT_EQ(marzo->TipoDonativo, QStringLiteral("Cuota"));
    EXPECT_EQ(marzo->Otra.IDRemesa, 1);

    exec({"INSERT INTO Recibo (CodDonativo, CodRemesa, NumeroRecibo, PagoBanco) VALUES (3, 3, '6', True)"});
    const std::optional<DonativoRepetido> dosVeces = remesas.DonativoEnOtraRemesa(3);
    ASSERT_TRUE(dosVeces);
    EXPECT_EQ(dosVeces->Otra.IDRemesa, 3);
}

// A remittance removed and generated again gets new receipt numbers, even
// after the database was compacted: a number once handed out is not handed
// out again, nor is a certificate number.
TEST_F(RemesaStoreTest, ARegeneratedRemittanceGetsNewNumbers)
{
    RemesaStore remesas(con);
    ASSERT_EQ(remesas.Generar(1, 1, QStringLiteral("20250301"), 2025).Recibos, 1);
    exec({"UPDATE Recibo SET NumCertificado = '202500000004' WHERE CodRemesa = 1"});
    EXPECT_TRUE(ReciboStore(con).CertificadosDeRemesa(1).isEmpty()) << "numbered, never handed out";
    testsupport::EntregarCertificado(con, scalar(QStringLiteral("SELECT NumCertificado FROM Recibo WHERE CodRemesa = 1")).toString(),
                                     scalar(QStringLiteral("SELECT CodPersonaDonativo FROM Donativo WHERE IDDonativo = "
                                                           "(SELECT CodDonativo FROM Recibo WHERE CodRemesa = 1)")).toInt64(),
                                     scalar(QStringLiteral("SELECT CodInstitucion FROM Donativo WHERE IDDonativo = "
                                                           "(SELECT CodDonativo FROM Recibo WHERE CodRemesa = 1)")).toInt64());
    EXPECT_EQ(ReciboStore(con).CertificadosDeRemesa(1), QStringList{QStringLiteral("202500000004")});
    exec({"UPDATE Recibo SET NumCertificado = '0' WHERE CodRemesa = 1"});
    EXPECT_TRUE(ReciboStore(con).CertificadosDeRemesa(1).isEmpty());
    ASSERT_EQ(ReciboStore(con).GenerarCertificados(2025).nuevos, 1);
    exec({"DELETE FROM Recibo WHERE CodRemesa = 1", "DELETE FROM Remesa WHERE IDRemesa = 1",
          "INSERT INTO Remesa (IDRemesa, CodPresentador, Fecha) VALUES (2, 1, '20250301')"});
    db::CompactInPlace(con);

    ASSERT_EQ(remesas.Generar(2, 1, QStringLiteral("20250301"), 2025).Recibos, 1);
    ASSERT_EQ(ReciboStore(con).GenerarCertificados(2025).nuevos, 1);
    EXPECT_EQ(column(QStringLiteral("SELECT NumeroRecibo & '|' & NumCertificado FROM Recibo WHERE CodRemesa = 2")),
              QStringList{QStringLiteral("202500000009|202500000002")});
}

} // namespace
