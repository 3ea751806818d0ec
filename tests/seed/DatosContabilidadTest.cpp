/*
 * Checks the default accounting seed: the 289-row chart of accounts, the 68 statement headings
 * grouped by nature, and the 156 links from leaf headings to level-4 accounts. Codes are
 * hierarchical by prefix: a code's parent is the code without its last character, so "4750" sits
 * under "475". Cuenta and Epigrafe look rows up by id, which the tests first check equals position
 * plus one. The link tests cross all three tables and tie each profit-and-loss heading to the
 * accounts of the two-digit group its caption opens with.
 */
#include "seed/ArbolesSemilla.h"
#include "seed/DatosSemilla.h"

#include <gtest/gtest.h>

#include <QMap>
#include <QSet>
#include <QString>
#include <map>
#include <set>

namespace {

// Precondition: id runs from 1 to the table size, since id maps to position id-1.
const FilaCuenta& Cuenta(int id) { return DatosSemilla::CuentasPredeterminadas()[std::size_t(id) - 1]; }
const FilaEstructura& Epigrafe(int id) { return DatosSemilla::EstructuraPredeterminada()[std::size_t(id) - 1]; }

TEST(DatosCuenta, IdsCodesLevelsAndTypes)
{
    const auto cuentas = DatosSemilla::CuentasPredeterminadas();
    ASSERT_EQ(cuentas.size(), 289u);
    QSet<QString> codigos;
    QString anterior;
    int sinNombre = 0;
    for (std::size_t i = 0; i < cuentas.size(); ++i) {
        const FilaCuenta& c = cuentas[i];
        const QString codigo = S(c.Codigo);
        EXPECT_EQ(c.IDCuenta, int(i) + 1);
        EXPECT_EQ(c.codEmpresa, 0);
        // A code's length is its level, so "6" is level 1 and "600" is level 3.
        EXPECT_EQ(c.Nivel, codigo.size()) << codigo.toStdString();
        const bool guiones = S(c.Descripcion) == QLatin1String("---");
        // Rows captioned "---" are unnamed rows of type 3; every other row is type 1.
        EXPECT_EQ(c.codTipo_Cuenta, guiones ? 3 : 1) << codigo.toStdString();
        if (guiones) {
            ++sinNombre;
            EXPECT_EQ(c.Nivel, 3);
        }
        EXPECT_LE(S(c.Descripcion).size(), 43);
        // QString's < compares character by character, so codes must be written in lexicographic
        // order: "47", then "475", then "48".
        EXPECT_LT(anterior, codigo) << "chart out of order at " << codigo.toStdString();
        if (codigo.size() > 1) {
            // chopped(1) drops the last character. Because codes come in order, a parent must
            // already be in the set.
            EXPECT_TRUE(codigos.contains(codigo.chopped(1))) << "parent missing for " << codigo.toStdString();
        }
        codigos.insert(codigo);
        anterior = codigo;
    }
    EXPECT_EQ(sinNombre, 45);
}

TEST(DatosCuenta, CountsPerLevelAndGroup)
{
    std::map<int, int> porNivel;
    std::map<QChar, int> porGrupo;
    std::map<QString, int> hijos;
    for (const FilaCuenta& c : DatosSemilla::CuentasPredeterminadas()) {
        ++porNivel[c.Nivel];
        ++porGrupo[S(c.Codigo).at(0)];
        if (c.Nivel > 1)
            ++hijos[S(c.Codigo).chopped(1)];
    }
    // The level counts add up to the table size: 7 + 37 + 88 + 157 = 289. The group counts below
    // also total 289.
    EXPECT_EQ(porNivel, (std::map<int, int>{{1, 7}, {2, 37}, {3, 88}, {4, 157}}));
    const std::map<QChar, int> grupos{{'1', 29}, {'2', 27}, {'3', 4}, {'4', 35}, {'5', 24}, {'6', 106}, {'7', 64}};
    EXPECT_EQ(porGrupo, grupos);
    for (const FilaCuenta& c : DatosSemilla::CuentasPredeterminadas()) {
        if (c.Nivel < 4) {
            // Every row above level 4 needs a child, so only level-4 rows end a branch.
            EXPECT_GT(hijos[S(c.Codigo)], 0) << c.Codigo << " has no child";
        }
        if (c.codTipo_Cuenta == 3) {
            // An unnamed row has exactly one child, except "475", which has two.
            EXPECT_EQ(hijos[S(c.Codigo)], S(c.Codigo) == QLatin1String("475") ? 2 : 1) << c.Codigo;
        }
    }
}

TEST(DatosCuenta, NamedLevel3RowsOfGroups5To7)
{
    QSet<QString> conNombre5, sinNombre67;
    for (const FilaCuenta& c : DatosSemilla::CuentasPredeterminadas()) {
        const QString codigo = S(c.Codigo);
        if (c.Nivel != 3)
            continue;
        if (codigo.startsWith(QLatin1Char('5')) && c.codTipo_Cuenta == 1)
            conNombre5.insert(codigo);
        if ((codigo.startsWith(QLatin1Char('6')) || codigo.startsWith(QLatin1Char('7'))) && c.codTipo_Cuenta == 3)
            sinNombre67.insert(codigo);
        // In groups 1 to 4 every level-3 row is unnamed. Groups 5 to 7 are pinned by the two
        // exception sets below.
        if (codigo.at(0) <= QLatin1Char('4')) {
            EXPECT_EQ(c.codTipo_Cuenta, 3) << c.Codigo;
        }
    }
    EXPECT_EQ(conNombre5, (QSet<QString>{"540", "541", "548"}));
    EXPECT_EQ(sinNombre67, (QSet<QString>{"678", "682", "769"}));
}

int Profundidad(const FilaEstructura& e)
{
    // The first character is the root, so "A" has depth 0 and "AB" has depth 1.
    return int(S(e.CodigoEpigrafe).size()) - 1;
}

TEST(DatosEstructura, HeadingsPerNatureInPreOrderWithTheirDepth)
{
    const auto epigrafes = DatosSemilla::EstructuraPredeterminada();
    ASSERT_EQ(epigrafes.size(), 68u);
    std::map<int, int> porNaturaleza;
    QMap<QString, int> naturalezaDe;
    QString anterior;
    int naturalezaAnterior = 0;
    for (std::size_t i = 0; i < epigrafes.size(); ++i) {
        const FilaEstructura& e = epigrafes[i];
        const QString codigo = S(e.CodigoEpigrafe);
        EXPECT_EQ(e.IDEstructura, int(i) + 1);
        EXPECT_EQ(e.codEmpresa, 0);
        // Natures 1 and 2 belong to document 1, and natures 3 and 4 to document 2.
        EXPECT_EQ(e.codDocumento, e.codNaturaleza <= 2 ? 1 : 2);
        ++porNaturaleza[e.codNaturaleza];
        // A change of nature must start at a one-character root, so each nature is one contiguous
        // pre-order block. Within the block, codes ascend and each prefix parent has the same
        // nature.
        if (e.codNaturaleza != naturalezaAnterior) {
            EXPECT_EQ(codigo.size(), 1) << "a nature opens with its root";
            naturalezaAnterior = e.codNaturaleza;
        } else {
            EXPECT_LT(anterior, codigo);
            // The test stops here so that the next line never reads a parent it has not seen.
            ASSERT_TRUE(naturalezaDe.contains(codigo.chopped(1))) << codigo.toStdString();
            EXPECT_EQ(naturalezaDe[codigo.chopped(1)], e.codNaturaleza);
        }
        const bool haber = e.codNaturaleza == 4;
        // OrdenEpigrafe stores the depth as text ("0", "1", ...), except in nature 4, where every
        // row stores "0".
        EXPECT_EQ(S(e.OrdenEpigrafe), QString::number(haber ? 0 : Profundidad(e))) << codigo.toStdString();
        naturalezaDe[codigo] = e.codNaturaleza;
        anterior = codigo;
    }
    // 23 + 27 + 9 + 9 = 68, the whole structure.
    EXPECT_EQ(porNaturaleza, (std::map<int, int>{{1, 23}, {2, 27}, {3, 9}, {4, 9}}));
}

TEST(DatosEstructura, OnlyTheTotalsCarryFormulasOfSameNatureHeadings)
{
    QMap<QString, const FilaEstructura*> porCodigo;
    for (const FilaEstructura& e : DatosSemilla::EstructuraPredeterminada())
        porCodigo[S(e.CodigoEpigrafe)] = &e;
    int conFormula = 0;
    for (const FilaEstructura& e : DatosSemilla::EstructuraPredeterminada()) {
        const QString formula = S(e.Formula);
        if (formula.isEmpty())
            continue;
        ++conFormula;
        // A formula is '+'-separated heading codes with no spaces, as in "AB+AD". Each operand
        // must be a depth-1 heading of the same nature.
        for (const QString& operando : formula.split(QLatin1Char('+'))) {
            ASSERT_TRUE(porCodigo.contains(operando)) << operando.toStdString();
            EXPECT_EQ(porCodigo[operando]->codNaturaleza, e.codNaturaleza);
            EXPECT_EQ(Profundidad(*porCodigo[operando]), 1);
        }
    }
    EXPECT_EQ(conFormula, 2);
    EXPECT_STREQ(Epigrafe(23).Formula, "AB+AD");
    EXPECT_STREQ(Epigrafe(50).Formula, "PA+PD+PE");
}

TEST(DatosRelEstructuraCuenta, LinksJoinLeafHeadingsToLevel4AccountsOnce)
{
    const auto enlaces = DatosSemilla::RelEstructuraCuentaPredeterminada();
    ASSERT_EQ(enlaces.size(), 156u);
    QSet<QString> padres;
    for (const FilaEstructura& e : DatosSemilla::EstructuraPredeterminada())
        padres.insert(S(e.CodigoEpigrafe).chopped(1));
    std::set<int> cuentas, epigrafes;
    std::pair<int, int> anterior{0, 0};
    for (std::size_t i = 0; i < enlaces.size(); ++i) {
        const FilaRelEstructuraCuenta& r = enlaces[i];
        EXPECT_EQ(r.IDRel_Estructura_Cuenta, int(i) + 1);
        EXPECT_EQ(r.Desglosar, 0);
        const FilaEstructura& e = Epigrafe(r.codEstructura);
        EXPECT_FALSE(padres.contains(S(e.CodigoEpigrafe))) << "heading with sub-headings: " << e.CodigoEpigrafe;
        EXPECT_STREQ(e.Formula, "");
        const FilaCuenta& c = Cuenta(r.codCuenta);
        EXPECT_EQ(c.Nivel, 4);
        EXPECT_EQ(c.codTipo_Cuenta, 1);
        EXPECT_TRUE(cuentas.insert(r.codCuenta).second) << "account linked twice: " << c.Codigo;
        epigrafes.insert(r.codEstructura);
        // Links are sorted by heading id and then by account id. The strict comparison also
        // rejects an exact repeat.
        EXPECT_LT(anterior, std::make_pair(r.codEstructura, r.codCuenta));
        anterior = {r.codEstructura, r.codCuenta};
        // A profit-and-loss heading gathers the accounts of the group its caption opens with.
        if (e.codDocumento == 2) {
            // left(2) takes the caption's first two characters, so a caption opening with "60"
            // gathers accounts starting with "60".
            EXPECT_TRUE(S(c.Codigo).startsWith(S(e.Descripcion).left(2))) << c.Codigo << " under " << e.Descripcion;
        } else {
            // Balance-sheet headings take accounts from groups 1 to 5 only.
            EXPECT_LE(S(c.Codigo).at(0), QLatin1Char('5'));
        }
    }
    EXPECT_EQ(epigrafes.size(), 42u);
    std::set<int> sinEnlace;
    for (const FilaCuenta& c : DatosSemilla::CuentasPredeterminadas())
        if (c.Nivel == 4 && !cuentas.count(c.IDCuenta))
            sinEnlace.insert(c.IDCuenta);
    // Every level-4 account except "1100" (id 9) is linked exactly once.
    EXPECT_EQ(sinEnlace, std::set<int>{9});
    EXPECT_STREQ(Cuenta(9).Codigo, "1100");
}

TEST(DatosRelEstructuraCuenta, EveryGroupAccountOfAProfitAndLossHeadingIsLinkedToIt)
{
    std::map<int, int> enlacesPorEpigrafe;
    for (const FilaRelEstructuraCuenta& r : DatosSemilla::RelEstructuraCuentaPredeterminada())
        ++enlacesPorEpigrafe[r.codEstructura];
    for (const FilaEstructura& e : DatosSemilla::EstructuraPredeterminada()) {
        // Only depth-1 headings of document 2 are checked. Each must hold every level-4 account of
        // its group, not just some of them.
        if (e.codDocumento != 2 || Profundidad(e) != 1)
            continue;
        int delGrupo = 0;
        for (const FilaCuenta& c : DatosSemilla::CuentasPredeterminadas())
            if (c.Nivel == 4 && S(c.Codigo).startsWith(S(e.Descripcion).left(2)))
                ++delGrupo;
        EXPECT_EQ(enlacesPorEpigrafe[e.IDEstructura], delGrupo) << e.Descripcion;
    }
}

} // namespace
