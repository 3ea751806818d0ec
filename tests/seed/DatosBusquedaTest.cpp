/*
 * Checks the seed's lookup tables. It covers the four form communities with their codes and names,
 * the six deductions that point into them, and the 2.2.0 table that, joined with the first, covers
 * codes 01 to 17. It also checks the 31 street types, each written as a two-letter abbreviation, "
 * - ", and a capitalised name.
 */
#include "seed/ArbolesSemilla.h"
#include "seed/DatosSemilla.h"

#include <gtest/gtest.h>

#include <QSet>
#include <QString>

namespace {

TEST(DatosBusqueda, FourCommunitiesWithTheirFormCodes)
{
    const auto comunidades = DatosSemilla::ComunidadesAutonomas();
    ASSERT_EQ(comunidades.size(), 4u);
    // Codes are compared as text, so the leading zero counts: "08" is not "8".
    const char* codigos[] = {"08", "12", "13", "17"};
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_STREQ(comunidades[i].Codigo, codigos[i]);
    EXPECT_EQ(S(comunidades[0].Nombre), QString::fromUtf8("Castilla y León"));
    EXPECT_EQ(S(comunidades[1].Nombre), QLatin1String("Comunidad de Madrid"));
    EXPECT_EQ(S(comunidades[2].Nombre), QString::fromUtf8("Región de Murcia"));
}

TEST(DatosBusqueda, DeductionsNameTheFirstFourCommunities)
{
    const auto deducciones = DatosSemilla::Deducciones();
    ASSERT_EQ(deducciones.size(), 6u);
    for (const FilaDeduccion& d : deducciones) {
        EXPECT_GE(d.codComunidad, 1);
        EXPECT_LE(d.codComunidad, 4);
    }
    EXPECT_EQ(deducciones[5].codComunidad, 4);
    EXPECT_EQ(deducciones[5].Deduccion, 20);
}

TEST(DatosBusqueda, CommunitiesAfter220CoverEveryCodeOnce)
{
    QSet<QString> codigos;
    // The set keeps distinct codes only, so a size of 17 plus the loop below means codes 01 to 17
    // are all present and no other code appears.
    for (const auto& tabla : {DatosSemilla::ComunidadesAutonomas(), DatosSemilla::ComunidadesAutonomasV220()})
        for (const FilaComunidadAutonoma& c : tabla)
            codigos.insert(S(c.Codigo));
    ASSERT_EQ(codigos.size(), 17);
    for (int n = 1; n <= 17; ++n)
        EXPECT_TRUE(codigos.contains(QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'))));
}

TEST(DatosBusqueda, StreetTypesAreAbbreviationDashNameInCapitals)
{
    const auto tipos = DatosSemilla::TiposVia();
    ASSERT_EQ(tipos.size(), 31u);
    for (const char* t : tipos) {
        const QString texto = S(t);
        // Characters 2 to 4 must be " - ", so the abbreviation is exactly two letters, as in "CH -
        // CHALET".
        EXPECT_EQ(texto.mid(2, 3), QLatin1String(" - ")) << t;
        EXPECT_EQ(texto, texto.toUpper()) << t;
        // The longest entry, "UR - URBANIZACION", is 5 + 12 = 17 characters, exactly this limit.
        EXPECT_LE(texto.size(), 17);
    }
    EXPECT_STREQ(tipos[0], "AD - ALDEA");
    EXPECT_STREQ(tipos[12], "CH - CHALET");
    EXPECT_STREQ(tipos[30], "UR - URBANIZACION");
}

} // namespace
