#include "BaseParroquia.h"

#include "stores/CuentaStore.h"

namespace {

using CuentaStoreTest = BaseParroquia;

// An account is found by its code within its company only; a nature by its
// description as the database compares texts.
TEST_F(CuentaStoreTest, AnAccountByCodeInItsCompanyAndANatureByDescription)
{
    db::Connection& conta = Contabilidad();
    for (const char* sentencia : {"INSERT INTO Cuenta (IDCuenta, Codigo, CodEmpresa) VALUES (10, '570', 1)",
                                  "INSERT INTO Cuenta (IDCuenta, Codigo, CodEmpresa) VALUES (11, '570', 2)",
                                  "INSERT INTO Naturaleza (IDNaturaleza, Descripcion) VALUES (3, 'Activo')"})
        conta.Execute(QString::fromUtf8(sentencia));
    const CuentaStore cuentas(conta);
    EXPECT_EQ(cuentas.IdCuenta(QStringLiteral("570"), 2), 11);
    EXPECT_FALSE(cuentas.IdCuenta(QStringLiteral("570"), 3));
    EXPECT_FALSE(cuentas.IdCuenta(QStringLiteral("57' OR '1'='1"), 1));
    EXPECT_EQ(cuentas.IdNaturaleza(QStringLiteral("ACTIVO")), 3);
    EXPECT_FALSE(cuentas.IdNaturaleza(QStringLiteral("Pasivo")));
}

} // namespace
