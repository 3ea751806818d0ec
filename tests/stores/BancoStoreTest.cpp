/*
 * Tests BancoStore, which reads and writes banks, branches and accounts, and EliminacionBanco,
 * which removes a bank's dependent rows and then the bank, both inside the caller's transaction.
 * The BaseParroquia fixture supplies the connection con, the exec, column and scalar helpers, and
 * avisos, which collects change announcements. The tests show that an announcement is one
 * comma-joined string of table names, sorted by name here, made only when the caller commits and
 * only when something was written. The seed rows give bank 1 two branches whose accounts share a
 * number, bank 2 one branch with account 200, a donor link to account 101 and an accounting link
 * for bank 1.
 */
#include "BaseParroquia.h"

#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/vb/VbError.h"
#include "stores/BancoStore.h"
#include "stores/EliminacionBanco.h"

namespace {

// Bank 1 "2100" with branches 10 "0418" and 11 "0001"; bank 2 has an
// account of its own. Account 101 is a donor's.
class BancoStoreTest : public BaseParroquia {
protected:
    // The seed rows described above the fixture, inserted before each test.
    BancoStoreTest()
    {
        exec({"INSERT INTO Banco (IDBanco, Codigo, Nombre) VALUES (1, '2100', 'Caja')",
              "INSERT INTO Banco (IDBanco, Codigo, Nombre) VALUES (2, '0049', 'Otro')",
              "INSERT INTO Sucursal (IDSucursal, CodBanco, Codigo) VALUES (10, 1, '0418')",
              "INSERT INTO Sucursal (IDSucursal, CodBanco, Codigo) VALUES (11, 1, '0001')",
              "INSERT INTO Sucursal (IDSucursal, CodBanco, Codigo) VALUES (20, 2, '1234')",
              "INSERT INTO Cuenta (IDCuenta, CodSucursal, NumCuenta, DC) VALUES (101, 11, '0200051332', '00')",
              "INSERT INTO Cuenta (IDCuenta, CodSucursal, NumCuenta, DC) VALUES (100, 10, '0200051332', '99')",
              "INSERT INTO Cuenta (IDCuenta, CodSucursal, NumCuenta, DC) VALUES (200, 20, '1111111111', '77')",
              "INSERT INTO PersonaDonativo_TipoDonativo_Cuenta (IDPTC, CodPersonaDonativo, CodCuenta) "
              "VALUES (5, 7, 101)",
              "INSERT INTO Contab_Enlace_Bancos (CodBanco, CodInstitucion, CodSubcuenta) VALUES (1, 3, 4)"});
    }
};

TEST_F(BancoStoreTest, TheAccountsOfABankAndTheirControlDigitsInOneWrite)
{
    BancoStore bancos(con);
    // Bank 1 has two accounts, 100 first; each carries its bank code, branch code and number. A
    // bank with no rows gives an empty list.
    const QList<CuentaBanco> cuentas = bancos.Cuentas(1);
    ASSERT_EQ(cuentas.size(), 2);
    EXPECT_EQ(cuentas[0].IDCuenta, 100);
    EXPECT_EQ(QStringList({cuentas[1].CodigoBanco, cuentas[1].CodigoSucursal, cuentas[1].NumCuenta}),
              (QStringList{"2100", "0001", "0200051332"}));
    EXPECT_TRUE(bancos.Cuentas(3).isEmpty());

    // Two digits are written and then an empty call is made; only one "Cuenta" announcement
    // follows, so the empty call writes nothing, and account 200 of bank 2 keeps 77.
    bancos.GuardarDigitosControl({{100, QStringLiteral("45")}, {101, QStringLiteral("41")}});
    bancos.GuardarDigitosControl({});
    EXPECT_EQ(column(QStringLiteral("SELECT DC FROM Cuenta ORDER BY IDCuenta")), (QStringList{"45", "41", "77"}));
    EXPECT_EQ(avisos, QStringList{QStringLiteral("Cuenta")});

    EXPECT_EQ(bancos.Nombre(2), QStringLiteral("Otro"));
    // Nombre gives nothing for a bank that does not exist.
    EXPECT_FALSE(bancos.Nombre(3));
    EXPECT_TRUE(bancos.Existe(1));
    // ConsultaExiste and ConsultaSucursales return queries the caller runs itself; bank 1 has two
    // branches.
    EXPECT_FALSE(con.Execute(BancoStore::ConsultaExiste(1)).isEOF());
    EXPECT_EQ(con.Execute(BancoStore::ConsultaSucursales(1)).RecordCount(), 2);
}

// Worked out again, only the digits that differ are written, in one write of
// the caller's transaction; the account that gets none is given back.
TEST_F(BancoStoreTest, RecomputedDigitsWriteOnlyWhatDiffers)
{
    BancoStore bancos(con);
    // Every account gets "45" except 101, which gets no digits.
    const auto calcular = [](const CuentaBanco& c) -> std::optional<QString> {
        if (c.IDCuenta == 101)
            return std::nullopt;
        return QStringLiteral("45");
    };
    QList<int> progreso;
    // The progress callback sees 0, 1 and 2 for two accounts: once before any and once after each.
    const QList<CuentaBanco> sinDigitos =
        bancos.RecalcularDigitosControl(1, calcular, [&progreso](int hechas, int) { progreso << hechas; });
    ASSERT_EQ(sinDigitos.size(), 1);
    EXPECT_EQ(sinDigitos[0].IDCuenta, 101);
    EXPECT_EQ(progreso, (QList<int>{0, 1, 2}));
    // Account 100 goes from 99 to 45, account 101 keeps 00 and is returned without digits, and
    // account 200 of bank 2 is untouched.
    EXPECT_EQ(column(QStringLiteral("SELECT DC FROM Cuenta ORDER BY IDCuenta")), (QStringList{"45", "00", "77"}));
    EXPECT_EQ(avisos, QStringList{QStringLiteral("Cuenta")});

    avisos.clear();
    // A second run computes the same 45 for account 100, so nothing differs, nothing is written
    // and nothing is announced; the progress callback may be left out.
    bancos.RecalcularDigitosControl(1, calcular);
    EXPECT_TRUE(avisos.isEmpty()) << "nothing differs: nothing written";
}

// The removal's cascade announces, with the caller's commit, the tables it
// took rows from, and nothing when the caller rolls back.
TEST_F(BancoStoreTest, TheRemovalsCascadeIsAnnouncedWithTheCallersCommit)
{
    EliminacionBanco banco(con, 1);
    {
        // The transaction ends without Commit, so the removal is rolled back: all three accounts
        // remain and nothing is announced.
        db::Transaction anulada(con);
        banco.EliminarDependientes([](qint64) {});
    }
    EXPECT_TRUE(avisos.isEmpty());
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Cuenta")).toInt64(), 3);

    qint64 hechas = 0;
    db::Transaction transaccion(con);
    // The last row count the callback receives is 3.
    banco.EliminarDependientes([&hechas](qint64 filas) { hechas = filas; });
    // Nothing is announced while the transaction is still open; the three tables appear only after
    // Commit.
    EXPECT_TRUE(avisos.isEmpty());
    transaccion.Commit();
    EXPECT_EQ(avisos, QStringList{QStringLiteral("Contab_Enlace_Bancos,Cuenta,PersonaDonativo_TipoDonativo_Cuenta")});
    EXPECT_EQ(hechas, 3);
    EXPECT_EQ(column(QStringLiteral("SELECT IDCuenta FROM Cuenta")), QStringList{"200"});
}

// The bank goes last, with its branches, in the caller's transaction: a
// branch an account or a presenter still uses stops it naming the branch,
// and nothing goes.
TEST_F(BancoStoreTest, TheBankGoesWithItsBranchesOnlyWhenNoneIsStillUsed)
{
    EliminacionBanco banco(con, 1);
    {
        // Removing the bank while branch 0001 still holds account 101 throws VbError 3200 naming
        // that branch; the transaction then rolls back at the end of the scope, so the bank
        // remains.
        db::Transaction transaccion(con);
        try {
            banco.EliminarBanco();
            ADD_FAILURE() << "a used branch must stop the removal";
        } catch (const vb::VbError& e) {
            EXPECT_EQ(e.number(), 3200);
            EXPECT_TRUE(e.description().contains(QStringLiteral("0001"))) << e.description().toStdString();
        }
    }
    EXPECT_TRUE(banco.Existe());
    EXPECT_TRUE(avisos.isEmpty());

    db::Transaction transaccion(con);
    // With the dependents removed first, bank 1 and branches 10 and 11 go; branch 20 of bank 2
    // stays, and a single announcement names every table touched, Banco and Sucursal included.
    banco.EliminarDependientes([](qint64) {});
    banco.EliminarBanco();
    transaccion.Commit();
    EXPECT_FALSE(banco.Existe());
    EXPECT_EQ(column(QStringLiteral("SELECT IDSucursal FROM Sucursal")), QStringList{"20"});
    EXPECT_EQ(avisos, QStringList{QStringLiteral(
                          "Banco,Contab_Enlace_Bancos,Cuenta,PersonaDonativo_TipoDonativo_Cuenta,Sucursal")});
}

// The account the bank is asked to charge for a donor and type is the first
// recorded whose branch and bank are there; a donor whose accounts are all
// gone maps to nothing.
TEST_F(BancoStoreTest, ADonorsAccountIsTheFirstRecordedThatIsStillThere)
{
    // Donor 8, type 1, is linked to accounts 999, 100 and 200 in that order; 999 does not exist,
    // so 100 is chosen. Donor 9's only account, 998, is gone, so its key is present with no
    // account; donor 8 has no type 2 link, so that key is absent.
    exec({"INSERT INTO PersonaDonativo_TipoDonativo_Cuenta (IDPTC, CodPersonaDonativo, CodTipoDonativo, CodCuenta) "
          "VALUES (1, 8, 1, 999)",
          "INSERT INTO PersonaDonativo_TipoDonativo_Cuenta (IDPTC, CodPersonaDonativo, CodTipoDonativo, CodCuenta) "
          "VALUES (2, 8, 1, 100)",
          "INSERT INTO PersonaDonativo_TipoDonativo_Cuenta (IDPTC, CodPersonaDonativo, CodTipoDonativo, CodCuenta) "
          "VALUES (3, 8, 1, 200)",
          "INSERT INTO PersonaDonativo_TipoDonativo_Cuenta (IDPTC, CodPersonaDonativo, CodTipoDonativo, CodCuenta) "
          "VALUES (4, 9, 1, 998)"});
    const auto cuentas = BancoStore(con).CuentasDonantes();
    const std::optional<CuentaBanco> ocho = cuentas.value({8, 1});
    ASSERT_TRUE(ocho);
    EXPECT_EQ(ocho->IDCuenta, 100);
    EXPECT_EQ(QStringList({ocho->CodigoBanco, ocho->CodigoSucursal, ocho->DC, ocho->NumCuenta}),
              (QStringList{"2100", "0418", "99", "0200051332"}));
    EXPECT_TRUE(cuentas.contains({9, 1}));
    EXPECT_FALSE(cuentas.value({9, 1}));
    EXPECT_FALSE(cuentas.contains({8, 2}));

    // EnSucursal builds an account from branch 20 with its bank and branch codes and the given
    // values; an unknown branch gives nothing.
    const std::optional<CuentaBanco> tecleada = BancoStore(con).EnSucursal(20, QStringLiteral("1"), QStringLiteral("2"));
    ASSERT_TRUE(tecleada);
    EXPECT_EQ(tecleada->CodigoBanco + tecleada->CodigoSucursal, QStringLiteral("00491234"));
    EXPECT_FALSE(BancoStore(con).EnSucursal(99, {}, {}));
}

} // namespace

namespace {

// What the bank dialogs read: a branch's codes, every branch by its codes,
// and the bank's branches that accounts or presenters still use.
TEST_F(BancoStoreTest, TheBranchesTheDialogsRead)
{
    // Branches 12 and 13 are added to bank 1, and a presenter now uses branch 13.
    exec({"INSERT INTO Sucursal (IDSucursal, CodBanco, Codigo) VALUES (12, 1, '0002'), (13, 1, '0003')",
          "INSERT INTO Presentador (IDPresentador, CodSucursal) VALUES (1, 13)"});
    const BancoStore bancos(con);
    // Codigos gives a branch's bank and branch codes, and nothing for a branch that does not
    // exist.
    const std::optional<CodigosSucursal> codigos = bancos.Codigos(10);
    ASSERT_TRUE(codigos);
    EXPECT_EQ(codigos->banco, QStringLiteral("2100"));
    EXPECT_EQ(codigos->sucursal, QStringLiteral("0418"));
    EXPECT_FALSE(bancos.Codigos(99));

    // Every branch is listed as its id and a "bank-branch  name" label, ordered by bank code and
    // then branch code: "0049-1234" comes first and "2100-0001" second.
    const QList<QPair<qint64, QString>> sucursales = bancos.Sucursales();
    ASSERT_EQ(sucursales.size(), 5);
    EXPECT_EQ(sucursales.first(), (QPair<qint64, QString>{20, "0049-1234  Otro"}));
    EXPECT_EQ(sucursales.at(1), (QPair<qint64, QString>{11, "2100-0001  Caja"}));

    QList<qint64> noEliminables;
    // The recordset is walked to its end; branches 10 and 11 hold accounts and 13 is used by the
    // presenter, while 12 is free and does not appear.
    for (db::Recordset rs = bancos.SucursalesNoEliminables(1); !rs.isEOF(); rs.MoveNext())
        noEliminables << rs.value(QStringLiteral("IDSucursal")).toInt64();
    EXPECT_EQ(noEliminables, (QList<qint64>{11, 13, 10}));
}

} // namespace
