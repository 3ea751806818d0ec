/*
 * Checks InstitucionStore on the parish fixture in three groups. The first covers single reads of
 * an institution and its accounting links, and those reads announce nothing. The second covers the
 * lists and flags that the import and the start-up read. The third covers the hand-over of links
 * to another company with their sub-accounts mapped, as one announced write.
 */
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
    // CommError True reads as true, Null and False read as false, and an institution without a row
    // gives no value.
    EXPECT_EQ(instituciones.ErrorCorreo(1), true);
    EXPECT_EQ(instituciones.ErrorCorreo(2), false);
    EXPECT_EQ(instituciones.ErrorCorreo(4), false);
    EXPECT_FALSE(instituciones.ErrorCorreo(3));
    // HayEnlaceConEmpresa takes a company id, while EmpresaEnlazada takes an institution id.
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
    // Town 31 has no province, so institution 1 has no card; only institution 2 has donation-type
    // accounts.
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
    // Todas is sorted before comparing, since its order is not what is tested.
    std::sort(todas.begin(), todas.end());
    EXPECT_EQ(todas, (Filas{{1, "Cáritas"}, {2, "San Pedro"}}));
    EXPECT_EQ(instituciones.ConCuentaDonativos(), (Filas{{2, "San Pedro"}}));

    EXPECT_TRUE(instituciones.HaySinDatosVodidazaz());
    EXPECT_TRUE(instituciones.HaySinDatosGestionParroquial());
    // Giving institution 1 a CIF clears the Vodidazaz flag but not the parish one.
    exec({"UPDATE Institucion SET CIF = 'G0900002' WHERE IDInstitucion = 1"});
    EXPECT_FALSE(instituciones.HaySinDatosVodidazaz());
    EXPECT_TRUE(instituciones.HaySinDatosGestionParroquial());
}

} // namespace

namespace {

// The link's hand-over to another company: which institutions are linked
// to a company or to others, and their and their donors' sub-accounts
// mapped in one announced write; another institution's link stays.
TEST_F(InstitucionStoreTest, TheLinkIsHandedOverWithItsSubAccountsMapped)
{
    // Institutions 1, 2 and 3 link to companies 7, 8 and 9; donor 5 belongs to institution 1 and
    // donor 6 to institution 3.
    exec({"INSERT INTO Contab_Enlace_Institucion (CodInstitucion, CodEmpresa, CodSubcuentaCaja, "
          "CodSubcuentaGrupo7Caja) VALUES (1, 7, 100, 101), (2, 8, 100, NULL), (3, 9, 100, NULL)",
          "INSERT INTO Contab_Enlace_Padron (CodPadron, CodInstitucion, CodSubcuenta) VALUES (5, 1, 101), "
          "(6, 3, 100)"});
    InstitucionStore instituciones(con);
    // false gives the institutions linked to company 7, and true gives those linked to other
    // companies.
    EXPECT_EQ(instituciones.EnlazadasConEmpresa(7, false), QList<qint64>{1});
    QList<qint64> otras = instituciones.EnlazadasConEmpresa(7, true);
    std::sort(otras.begin(), otras.end());
    EXPECT_EQ(otras, (QList<qint64>{2, 3}));

    // The mapping turns Null and 101 into Null and adds 100 to any other id. Institutions 1 and 2
    // move to company 9 with cash 100 becoming 200, and institution 1's 101 becomes Null. Donor 5
    // of institution 1 loses its 101. Institution 3 and its donor 6 keep company 9 and 100.
    instituciones.PasarEnlaces({1, 2}, 9, [](const db::Value& id) {
        return id.isNull() || id.toInt64() == 101 ? db::Value() : db::Value(id.toInt64() + 100);
    });
    EXPECT_EQ(column(QStringLiteral("SELECT CodInstitucion || '|' || CodEmpresa || '|' || "
                                    "IFNULL(CodSubcuentaCaja, '') || '|' || IFNULL(CodSubcuentaGrupo7Caja, '') "
                                    "FROM Contab_Enlace_Institucion ORDER BY CodInstitucion")),
              (QStringList{"1|9|200|", "2|9|200|", "3|9|100|"}));
    EXPECT_EQ(column(QStringLiteral("SELECT CodPadron || '|' || IFNULL(CodSubcuenta, '') FROM Contab_Enlace_Padron "
                                    "ORDER BY CodPadron")),
              (QStringList{"5|", "6|100"}));
    // Both tables come in one announcement.
    EXPECT_EQ(avisos, QStringList{QStringLiteral("Contab_Enlace_Institucion,Contab_Enlace_Padron")});
}

} // namespace
