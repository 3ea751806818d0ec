// The steps every print repeats around the control: margins, formula
// entries, the engine's error, and the guard that cleans up after a print.
#include "BaseInformesPrueba.h"
#include "DobleControlInforme.h"

#include "platform/pvapi/cDuzediv.h"
#include "platform/report/GuardaImpresion.h"
#include "platform/report/SecuenciaImpresion.h"
#include "platform/vb/VbError.h"
#include "support/ErrorNumber.h"
#include "support/QtPrinters.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace {

using dobles::DobleControlInforme;
using testsupport::scriptedUi;

// Each millimetre is 56.7 twips (567 per centimetre), rounded half to even. So 25 gives 1417.5 →
// 1418, 15 gives 850.5 → 850 and -5 gives -283.5 → -284. A comma is the decimal mark, and blanks
// around the number are trimmed.
TEST(SecuenciaImpresionTest, MarginsInMillimetresBecomeTwipsWithHalvesToEven)
{
    const std::pair<const char*, qint16> buenos[] = {
        {"20", 1134}, {"25", 1418}, {"15", 850}, {"10", 567}, {"0", 0}, {"12,5", 709},
        {" 7 ", 397}, {"-5", -284}, {"577", 32716},
    };
    // ConvertirMargen gives the result as an optional, while MargenEnTwips gives the same twips
    // directly; for good values neither shows a message.
    for (const auto& [texto, twips] : buenos) {
        EXPECT_EQ(report::ConvertirMargen(QString::fromUtf8(texto)), std::optional<qint16>(twips)) << texto;
        EXPECT_EQ(report::MargenEnTwips(QString::fromUtf8(texto)), twips) << texto;
    }
    EXPECT_TRUE(scriptedUi().messages().isEmpty());
    EXPECT_EQ(report::MargenEnTwips(QString()), 0); // nothing stored: no margin, no message
    EXPECT_TRUE(scriptedUi().messages().isEmpty());

    // Not a number, or beyond 16 bits: reported once each, printed with 0.
    for (const char* malo : {"abc", "578", "1e9", "12.5.x"}) {
        // 577 mm is 32715.9 twips, which still fits in qint16. 578 mm gives 32772.6, above 32767,
        // so it fails like text that is not a number.
        EXPECT_EQ(report::ConvertirMargen(QString::fromUtf8(malo)), std::nullopt) << malo;
        // MargenEnTwips shows a message box for a bad value, so an OK answer is queued before the
        // call for the scripted UI to return.
        scriptedUi().queueAnswer(ui::vbOK);
        EXPECT_EQ(report::MargenEnTwips(QString::fromUtf8(malo)), 0) << malo;
        EXPECT_TRUE(scriptedUi().lastMessage().text.contains(QString::fromUtf8(malo)));
        EXPECT_EQ(scriptedUi().lastMessage().icon, ui::vbExclamation);
    }
}

TEST(SecuenciaImpresionTest, ListFormulasFillTheFirstFreeEntryFromOneAndEmptyUpToTheFirstGap)
{
    DobleControlInforme c;
    c.setFormulas(0, QStringLiteral("TramitaParroquia=1")); // entry 0 is not a list entry
    EXPECT_EQ(report::PrimeraFormulaLibre(c), 1);
    EXPECT_EQ(report::AnadirFormula(c, QStringLiteral("PtsEur=0")), 1);
    c.setFormulas(3, QStringLiteral("Otra=1"));
    // Entry 2 is the first empty one counting from 1, even though entry 3 is filled after it; once
    // 2 is taken, the next free entry is 4.
    EXPECT_EQ(report::AnadirFormula(c, QStringLiteral("X=2")), 2);
    EXPECT_EQ(report::PrimeraFormulaLibre(c), 4);

    // Entries 1 to 3 are all filled here, so emptying runs through entry 3, and entry 0 is kept.
    report::VaciarFormulasDesdeUno(c);
    EXPECT_EQ(c.Formulas(0), QStringLiteral("TramitaParroquia=1"));
    EXPECT_EQ(c.Formulas(1), QString());
    EXPECT_EQ(c.Formulas(2), QString());
    EXPECT_EQ(c.Formulas(3), QString());

    for (int i = 1; i <= 75; ++i)
        c.setFormulas(i, QStringLiteral("F%1=1").arg(i));
    // With entries 1 to 75 filled none is free, shown as 0, and AnadirFormula then raises VB error
    // 9 without writing entry 76.
    EXPECT_EQ(report::PrimeraFormulaLibre(c), 0);
    EXPECT_EQ(testsupport::ErrorNumberOf([&] { report::AnadirFormula(c, QStringLiteral("Y=1")); }), 9);
    EXPECT_EQ(c.Formulas(76), QString());
}

TEST(SecuenciaImpresionTest, AnEngineErrorIsShownOnceAndCleared)
{
    DobleControlInforme c;
    PVAPI::cDuzediv duzediv;
    EXPECT_FALSE(report::InformarErrorMotor(c, duzediv));
    EXPECT_TRUE(scriptedUi().messages().isEmpty());

    c.fallarProximaImpresion(20506, QStringLiteral("La tabla «Etiquetas» no existe."));
    c.PrintReport();
    // The message that reports the engine's error needs an answer, so OK is queued before
    // InformarErrorMotor shows it.
    scriptedUi().queueAnswer(ui::vbOK);
    EXPECT_TRUE(report::InformarErrorMotor(c, duzediv));
    EXPECT_EQ(scriptedUi().messages().size(), 1);
    EXPECT_TRUE(scriptedUi().lastMessage().text.contains(QStringLiteral("20506")));
    EXPECT_TRUE(scriptedUi().lastMessage().text.contains(QStringLiteral("La tabla «Etiquetas» no existe.")));
    // Showing the error resets the control's number and text, so a second call finds nothing and
    // returns false.
    EXPECT_EQ(c.LastErrorNumber(), 0);
    EXPECT_EQ(c.LastErrorString(), QString());
    EXPECT_FALSE(report::InformarErrorMotor(c, duzediv));
}

class GuardaImpresionTest : public BaseInformesPrueba {};

TEST_F(GuardaImpresionTest, EveryPathClearsTheControlAndEmptiesTheWorkTables)
{
    // The guard runs this callback to empty both work tables.
    const auto vaciar = [this] {
        con().Execute(QStringLiteral("DELETE FROM Personas"));
        con().Execute(QStringLiteral("DELETE FROM Hijos"));
    };
    DobleControlInforme c;
    c.setFormulas(2, QStringLiteral("Ajena=1")); // set by someone else: left alone

    // An exception between filling and printing.
    persona(1, QStringLiteral("Ana"), QStringLiteral("X"));
    hijo(1, 1, QStringLiteral("Bea"));
    try {
        // Leaving the scope through the exception still runs the guard's destructor. It empties
        // formulas 0 and 1 and sort field 0, which were set through it, and calls vaciar.
        report::GuardaImpresion guarda(c, vaciar);
        guarda.PonerFormula(0, QStringLiteral("TramitaParroquia=1"));
        EXPECT_EQ(guarda.AnadirFormula(QStringLiteral("PtsEur=2")), 1);
        guarda.PonerOrden(0, QStringLiteral("+{Personas.Orden}"));
        throw std::runtime_error("fallo del relleno");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(c.Formulas(0), QString());
    EXPECT_EQ(c.Formulas(1), QString());
    // Formula 2 was set on the control directly, not through the guard, so the destructor leaves
    // it in place.
    EXPECT_EQ(c.Formulas(2), QStringLiteral("Ajena=1"));
    EXPECT_EQ(c.SortFields(0), QString());
    EXPECT_EQ(con().Execute(QStringLiteral("SELECT COUNT(*) FROM Personas")).value(0).toInt64(), 0);
    EXPECT_EQ(con().Execute(QStringLiteral("SELECT COUNT(*) FROM Hijos")).value(0).toInt64(), 0);

    // Emptied by the print's own order: not again at the end, so rows a
    // later step writes stay (the destructor repeats only what was not done).
    persona(1, QStringLiteral("Ana"), QStringLiteral("X"));
    {
        report::GuardaImpresion guarda(c, vaciar);
        // VaciarTablas marks the tables as already emptied, so the destructor skips vaciar and the
        // row for Luis, written afterwards, remains: the count is 1.
        guarda.VaciarTablas();
        persona(2, QStringLiteral("Luis"), QStringLiteral("X"));
    }
    EXPECT_EQ(con().Execute(QStringLiteral("SELECT COUNT(*) FROM Personas")).value(0).toInt64(), 1);
}

} // namespace
