#include "BaseParroquia.h"

#include "platform/db/Recordset.h"
#include "stores/InstitucionStore.h"

#include <algorithm>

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

namespace {

// What the import wizard reads of the institutions, and which add-in data
// some institution still lacks.
TEST_F(InstitucionStoreTest, WhatTheImportAndTheStartUpRead)
{
    exec({"INSERT INTO Provincia (IDProvincia, Nombre) VALUES (9, 'Burgos')",
          "INSERT INTO Municipio (IDMunicipio, Nombre, CodProvincia) VALUES (30, 'Miranda', 9), (31, 'Aranda', NULL)",
          "INSERT INTO Institucion (IDInstitucion, Nombre, Diocesis, CodMunicipio, CIF) VALUES "
          "(2, 'San Pedro', 'Burgos', 30, 'R0900001'), (1, 'Cáritas', '', 31, '')",
          "INSERT INTO Institucion_TipoDonativo_Cuenta (CodInstitucion, CodTipoDonativo, CodCuenta) VALUES "
          "(2, 1, 10), (2, 2, 11)"});
    const InstitucionStore instituciones(con);
    const std::optional<FichaInstitucion> ficha = instituciones.Ficha(2);
    ASSERT_TRUE(ficha);
    EXPECT_EQ(ficha->Nombre, QStringLiteral("San Pedro"));
    EXPECT_EQ(ficha->Diocesis, QStringLiteral("Burgos"));
    EXPECT_EQ(ficha->IDProvincia, 9);
    EXPECT_EQ(ficha->IDMunicipio, 30);
    EXPECT_FALSE(instituciones.Ficha(1)) << "its town has no province";

    using Filas = QList<QPair<qint64, QString>>;
    Filas todas = instituciones.Todas();
    std::sort(todas.begin(), todas.end());
    EXPECT_EQ(todas, (Filas{{1, "Cáritas"}, {2, "San Pedro"}}));
    EXPECT_EQ(instituciones.ConCuentaDonativos(), (Filas{{2, "San Pedro"}}));

    EXPECT_TRUE(instituciones.HaySinDatosVodidazaz());
    EXPECT_TRUE(instituciones.HaySinDatosGestionParroquial());
    exec({"UPDATE Institucion SET CIF = 'G0900002' WHERE IDInstitucion = 1"});
    EXPECT_FALSE(instituciones.HaySinDatosVodidazaz());
    EXPECT_TRUE(instituciones.HaySinDatosGestionParroquial());
}

} // namespace
