/*
 * Exercises MunicipioStore's read-only lookups on a small Provincia, Municipio, Institucion and
 * Padron data set. It covers provinces and towns listed by name, a combined list that labels each
 * town with its province, and counts of towns per province and of institutions and people per
 * town.
 */
#include "BaseParroquia.h"

#include "stores/MunicipioStore.h"

namespace {

using MunicipioStoreTest = BaseParroquia;
using Filas = MunicipioStore::Filas;

// Provinces and towns by name, equal names by id; a town without province
// by its name alone; and what still refers to a town or a province.
TEST_F(MunicipioStoreTest, ListsByNameAndWhatRefersToATown)
{
    exec({"INSERT INTO Provincia (IDProvincia, Nombre) VALUES (4, 'Ávila'), (9, 'Burgos'), (2, 'Zamora')",
          "INSERT INTO Municipio (IDMunicipio, Nombre, CodProvincia) VALUES (30, 'Miranda', 9), (31, 'Aranda', 9), "
          "(33, 'Aranda', 9), (32, 'Toro', 2), (34, 'Sin provincia', NULL)",
          "INSERT INTO Institucion (IDInstitucion, Nombre, CodMunicipio) VALUES (1, 'San Juan', 30)",
          "INSERT INTO Padron (IDPadron, Nombre, CodMunicipio) VALUES (1, 'Ana', 30), (2, 'Luis', 30), (3, 'Eva', 32)"});
    const MunicipioStore lugares(con);
    EXPECT_EQ(lugares.Provincias(), (Filas{{4, "Ávila"}, {9, "Burgos"}, {2, "Zamora"}}));
    // The two towns named "Aranda" tie on name and come out in id order, 31 before 33.
    EXPECT_EQ(lugares.MunicipiosDeProvincia(9), (Filas{{31, "Aranda"}, {33, "Aranda"}, {30, "Miranda"}}));
    EXPECT_TRUE(lugares.MunicipiosDeProvincia(4).isEmpty());
    const Filas todos = lugares.MunicipiosConProvincia();
    ASSERT_EQ(todos.size(), 5);
    // Labels sort as "Aranda (Burgos)" twice, then "Miranda (Burgos)", "Sin provincia" and "Toro
    // (Zamora)", so Miranda lands at index 2.
    EXPECT_EQ(todos.at(2), (QPair<qint64, QString>{30, "Miranda (Burgos)"}));
    // A town whose province is NULL still appears, labelled with its bare name and no parentheses.
    EXPECT_EQ(todos.at(3), (QPair<qint64, QString>{34, "Sin provincia"}));

    // Counts towns 30, 31 and 33, including both towns named "Aranda".
    EXPECT_EQ(lugares.CuantosMunicipios(9), 3);
    EXPECT_EQ(lugares.CuantosMunicipios(4), 0);
    EXPECT_EQ(lugares.CuantasInstituciones(30), 1);
    EXPECT_EQ(lugares.CuantasPersonas(30), 2);
    EXPECT_EQ(lugares.CuantasInstituciones(32), 0);
    EXPECT_EQ(lugares.CuantasPersonas(31), 0);
    // Only reads were made, so nothing was announced.
    EXPECT_TRUE(avisos.isEmpty());
}

} // namespace
