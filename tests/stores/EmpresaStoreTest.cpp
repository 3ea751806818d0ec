/*
 * Reads accounting companies through EmpresaStore: a year's closed flag and neighbours, a
 * company's card, whether it exists, its name, and the existence query run directly on the
 * connection. Company 3 is inserted without neighbour columns, so they are Null and read as 0. Its
 * quoted name checks the apostrophe.
 */
#include "BaseParroquia.h"

#include "platform/db/Recordset.h"
#include "stores/EmpresaStore.h"

namespace {

using EmpresaStoreTest = BaseParroquia;

// Company 1 closed its year into 2; 3 keeps Null where 1 and 2 keep ids.
TEST_F(EmpresaStoreTest, AYearReadsItsNeighboursWithNullAsNone)
{
    db::Connection& conta = Contabilidad();
    for (const char* sentencia :
         {"INSERT INTO Empresa (IDEmpresa, Nombre, Abreviatura, AñoEjercicio, EjercicioCerrado, CodEmpresaAnterior, "
          "CodEmpresaSiguiente) VALUES (1, 'Parroquia 2023', 'P23', 2023, True, 0, 2)",
          "INSERT INTO Empresa (IDEmpresa, Nombre, EjercicioCerrado, CodEmpresaAnterior, CodEmpresaSiguiente) "
          "VALUES (2, 'Parroquia 2024', False, 1, 0)",
          "INSERT INTO Empresa (IDEmpresa, Nombre) VALUES (3, 'O''Hara')"})
        conta.Execute(QString::fromUtf8(sentencia));
    const EmpresaStore empresas(conta);

    const std::optional<EjercicioEmpresa> cerrada = empresas.Ejercicio(1);
    ASSERT_TRUE(cerrada);
    EXPECT_TRUE(cerrada->EjercicioCerrado);
    EXPECT_EQ(cerrada->CodEmpresaSiguiente, 2);
    const std::optional<EjercicioEmpresa> sinVecinas = empresas.Ejercicio(3);
    ASSERT_TRUE(sinVecinas);
    EXPECT_EQ(sinVecinas->CodEmpresaAnterior, 0);
    EXPECT_EQ(sinVecinas->CodEmpresaSiguiente, 0);
    // An id with no row gives no value from each reader.
    EXPECT_FALSE(empresas.Ejercicio(4));

    const std::optional<FichaEmpresa> ficha = empresas.Ficha(1);
    ASSERT_TRUE(ficha);
    EXPECT_EQ(ficha->Abreviatura, QStringLiteral("P23"));
    // The year comes back as text.
    EXPECT_EQ(ficha->AnioEjercicio, QStringLiteral("2023"));
    EXPECT_TRUE(ficha->EjercicioCerrado);
    EXPECT_FALSE(empresas.Ficha(4));

    EXPECT_TRUE(empresas.Existe(2));
    EXPECT_FALSE(empresas.Existe(4));
    EXPECT_EQ(empresas.Nombre(3), QStringLiteral("O'Hara"));
    EXPECT_FALSE(empresas.Nombre(4));
    // ConsultaExiste is a statement: it returns a row for company 2 and none for company 4.
    EXPECT_FALSE(conta.Execute(EmpresaStore::ConsultaExiste(2)).isEOF());
    EXPECT_TRUE(conta.Execute(EmpresaStore::ConsultaExiste(4)).isEOF());
}

} // namespace
