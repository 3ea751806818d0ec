/*
 * Checks the three report trees: General, Valdena and Mirante. In each, a row's id is its position
 * plus one, parents come first and sit one level up, captions are unique and quote-free, and the
 * picture code follows the row's place. Plain tests then pin, cell by cell, how Valdena and
 * Mirante differ from the general tree and from each other.
 */
#include "seed/ArbolesSemilla.h"
#include "seed/DatosSemilla.h"

#include <gtest/gtest.h>

#include <QSet>
#include <QString>
#include <map>

namespace {

// Pairs a label for the test name with one report table.
struct Arbol {
    const char* nombre;
    std::span<const FilaInforme> filas;
};

class DatosInformeTest : public ::testing::TestWithParam<Arbol> {};

TEST_P(DatosInformeTest, IdsFollowWritingOrderAndParentsAreOneLevelUp)
{
    const auto filas = GetParam().filas;
    std::map<int, int> nivel;
    for (std::size_t i = 0; i < filas.size(); ++i) {
        const FilaInforme& f = filas[i];
        ASSERT_EQ(f.IDInforme, int(i) + 1);
        // Only the first row may lack a parent, and it must be the level-1 root.
        if (f.CodPadre == 0) {
            EXPECT_EQ(i, 0u);
            EXPECT_EQ(f.Nivel, 1);
        } else {
            // The map holds only rows already seen, so a parent must come earlier.
            ASSERT_TRUE(nivel.count(f.CodPadre)) << "report " << f.IDInforme;
            EXPECT_EQ(f.Nivel, nivel[f.CodPadre] + 1) << "report " << f.IDInforme;
        }
        nivel[f.IDInforme] = f.Nivel;
    }
}

TEST_P(DatosInformeTest, CaptionsAreUniqueCleanAndPicturesFollowTheBranch)
{
    QSet<QString> vistos;
    for (const FilaInforme& f : GetParam().filas) {
        const QString nombre = S(f.Nombre);
        EXPECT_TRUE(!vistos.contains(nombre)) << nombre.toStdString();
        vistos.insert(nombre);
        EXPECT_EQ(nombre, nombre.trimmed());
        EXPECT_FALSE(nombre.contains(QLatin1Char('"')) || nombre.contains(QLatin1Char('\'')));
        EXPECT_LE(nombre.size(), 44);
        // The root gets picture 24, three named branches get 2, 21 or 41, and every other row gets
        // 23.
        int imagen = 23;
        if (f.Nivel == 1)
            imagen = 24;
        else if (nombre == QLatin1String("Vodidazaz"))
            imagen = 2;
        else if (nombre == QString::fromUtf8("Gestión Parroquial"))
            imagen = 21;
        else if (nombre == QLatin1String("Contabilidad"))
            imagen = 41;
        EXPECT_EQ(f.CodImagen, imagen) << nombre.toStdString();
    }
}

// The lambda turns nombre into the test suffix, such as Arboles/DatosInformeTest.…/Valdena.
INSTANTIATE_TEST_SUITE_P(Arboles, DatosInformeTest,
                         ::testing::Values(Arbol{"General", DatosSemilla::InformesGeneral()},
                                           Arbol{"Valdena", DatosSemilla::InformesValdena()},
                                           Arbol{"Mirante", DatosSemilla::InformesMirante()}),
                         [](const auto& info) { return std::string(info.param.nombre); });

TEST(DatosInforme, ValdenaDiffersFromGeneralInSevenCells)
{
    const auto general = DatosSemilla::InformesGeneral();
    const auto valdena = DatosSemilla::InformesValdena();
    ASSERT_EQ(general.size(), 43u);
    ASSERT_EQ(valdena.size(), 43u);
    // Each differing id collects the names of its differing fields; a row differing in both would
    // read "ExpandidoNombre".
    std::map<int, std::string> diferencias;
    for (std::size_t i = 0; i < general.size(); ++i) {
        const FilaInforme& g = general[i];
        const FilaInforme& v = valdena[i];
        EXPECT_EQ(std::tie(g.Nivel, g.CodPadre, g.CodImagen), std::tie(v.Nivel, v.CodPadre, v.CodImagen));
        if (g.Expandido != v.Expandido)
            diferencias[g.IDInforme] += "Expandido";
        if (S(g.Nombre) != S(v.Nombre))
            diferencias[g.IDInforme] += "Nombre";
    }
    const std::map<int, std::string> esperadas{{12, "Expandido"}, {13, "Expandido"}, {18, "Expandido"},
                                               {23, "Expandido"}, {26, "Nombre"},    {27, "Nombre"},
                                               {30, "Expandido"}};
    EXPECT_EQ(diferencias, esperadas);
    // Index 25 is id 26 and index 26 is id 27, the two renamed rows.
    EXPECT_EQ(S(valdena[25].Nombre), QLatin1String("Expediente matrimonial en Valdena"));
    EXPECT_EQ(S(valdena[26].Nombre), QString::fromUtf8("Expediente matrimonial en otras diócesis"));
}

TEST(DatosInforme, MiranteHangsTheAccountingReportsFrom27)
{
    const auto mirante = DatosSemilla::InformesMirante();
    const auto valdena = DatosSemilla::InformesValdena();
    const auto general = DatosSemilla::InformesGeneral();
    ASSERT_EQ(mirante.size(), 40u);
    // The first 25 rows match Valdena. Row 26 then holds a "formato 3" report under id 23, and row
    // 27 holds an expanded "Contabilidad".
    for (std::size_t i = 0; i < 25; ++i) {
        EXPECT_EQ(S(mirante[i].Nombre), S(valdena[i].Nombre));
        EXPECT_EQ(mirante[i].Expandido, valdena[i].Expandido);
    }
    EXPECT_EQ(S(mirante[25].Nombre), QLatin1String("Expediente matrimonial (formato 3)"));
    EXPECT_EQ(mirante[25].CodPadre, 23);
    EXPECT_EQ(S(mirante[26].Nombre), QLatin1String("Contabilidad"));
    EXPECT_EQ(mirante[26].Expandido, 1);
    for (std::size_t i = 27; i < 40; ++i) {
        // Mirante's index i matches General's index i+3. The reports at ids 28 to 40 all hang
        // under row 27 and start collapsed.
        EXPECT_EQ(S(mirante[i].Nombre), S(general[i + 3].Nombre));
        EXPECT_EQ(mirante[i].CodPadre, 27);
        EXPECT_EQ(mirante[i].Expandido, 0);
    }
    for (const FilaInforme& f : mirante)
        EXPECT_FALSE(S(f.Nombre).startsWith(QLatin1String("Resumen de matrimonio")));
}

} // namespace
