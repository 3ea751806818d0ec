#include "BaseParroquia.h"

#include "platform/db/Recordset.h"
#include "stores/InstitucionStore.h"

namespace {

using InstitucionStoreTest = BaseParroquia;

TEST_F(InstitucionStoreTest, AnInstitutionAndItsLinksToTheAccountingCompanies)
{
    exec({"INSERT INTO Institucion (IDInstitucion, Nombre, CommError) VALUES (1, 'San Juan', True)",
          "INSERT INTO Institucion (IDInstitucion, Nombre, CommError) VALUES (2, 'Cáritas', NULL)",
          "INSERT INTO Institucion (IDInstitucion, Nombre, CommError) VALUES (4, 'Cofradía', False)",
          "INSERT INTO Contab_Enlace_Institucion (CodInstitucion, CodEmpresa) VALUES (1, 7)"});
    const InstitucionStore instituciones(con);
    EXPECT_TRUE(instituciones.Existe(2));
    EXPECT_FALSE(instituciones.Existe(3));
    EXPECT_EQ(instituciones.Nombre(2), QStringLiteral("Cáritas"));
    EXPECT_FALSE(instituciones.Nombre(3));
    EXPECT_EQ(instituciones.ErrorCorreo(1), true);
    EXPECT_EQ(instituciones.ErrorCorreo(2), false);
    EXPECT_EQ(instituciones.ErrorCorreo(4), false);
    EXPECT_FALSE(instituciones.ErrorCorreo(3));
    EXPECT_TRUE(instituciones.HayEnlaceConEmpresa(7));
    EXPECT_FALSE(instituciones.HayEnlaceConEmpresa(1));
    EXPECT_EQ(instituciones.EmpresaEnlazada(1), 7);
    EXPECT_FALSE(instituciones.EmpresaEnlazada(2));
    EXPECT_FALSE(con.Execute(InstitucionStore::ConsultaExiste(1)).isEOF());
    EXPECT_TRUE(con.Execute(InstitucionStore::ConsultaExiste(3)).isEOF());
    EXPECT_TRUE(avisos.isEmpty());
}

} // namespace
