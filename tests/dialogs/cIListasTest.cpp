/*
 * Checks how cIListas fills a list control from the database: persons sorted by surname and
 * remittances sorted by date, each line carrying its record id as item data. The fixture builds a
 * temporary database with five persons and three remittances, and Lineas turns the list into
 * "text=id" strings so a single comparison covers both labels and ids. Other tests cover which
 * line ends up selected when lists are appended, how a failed query is reported, and SelText.
 */
#include "dialogs/cIListas.h"

#include "platform/pvapi/ListaControl.h"
#include "platform/ui/UiConstants.h"
#include "support/TempDatabase.h"
#include "support/TestEnvironment.h"

#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

using testsupport::scriptedUi;

class cIListasTest : public testsupport::TempDatabaseTest {
protected:
    cIListasTest()
    {
        // Person 2 has a NULL second surname and person 5 has "(empresa)" as first surname. Person
        // 3 is the only one of type 2 in Padron_TipoPersona. Remittance 9 is dated 20240231, which
        // is not a real calendar date.
        exec({"CREATE TABLE Padron (IDPadron LONG, Nombre TEXT(40), PrimerApellido TEXT(40), SegundoApellido TEXT(40), "
              "codTipoPersonaModelo182 LONG)",
              "CREATE TABLE Padron_TipoPersona (CodPadron LONG, CodTipoPersona LONG)",
              "CREATE TABLE Remesa (IDRemesa LONG, Fecha TEXT(8))",
              "INSERT INTO Padron VALUES (1, 'Ana', 'Ruiz', 'Gil', 1)",
              "INSERT INTO Padron VALUES (2, 'Luis', 'Abad', NULL, 1)",
              "INSERT INTO Padron VALUES (3, 'Eva', 'Mora', 'Paz', 1)",
              "INSERT INTO Padron VALUES (4, 'Pío', 'Castro', 'Ávila', 1)",
              "INSERT INTO Padron VALUES (5, 'Talleres Unidos S.A.', '(empresa)', NULL, 2)",
              "INSERT INTO Padron_TipoPersona VALUES (1, 1)",
              "INSERT INTO Padron_TipoPersona VALUES (2, 1)",
              "INSERT INTO Padron_TipoPersona VALUES (3, 2)",
              "INSERT INTO Padron_TipoPersona VALUES (4, 1)",
              "INSERT INTO Padron_TipoPersona VALUES (5, 1)",
              "INSERT INTO Remesa VALUES (7, '20240301')",
              "INSERT INTO Remesa VALUES (8, '20231231')",
              "INSERT INTO Remesa VALUES (9, '20240231')"});
    }

    // Each line becomes "label=id".
    static QStringList Lineas(const PVAPI::ListaControl& lista)
    {
        QStringList lineas;
        for (int i = 0; i < lista.ListCount(); ++i)
            lineas << QStringLiteral("%1=%2").arg(lista.List(i)).arg(lista.ItemData(i));
        return lineas;
    }

    cIListas listas;
    PVAPI::ListaControl lista;
};

TEST_F(cIListasTest, DonantesPorApellidos)
{
    // Person 3 is left out of the result. The id 4 passed in is selected, and it sits at index 1
    // after sorting.
    listas.fillPersonas(con, lista, 4);
    // No stray blank for a missing surname; a company by its name alone,
    // filed by that name among the surnames.
    EXPECT_EQ(Lineas(lista), (QStringList {"Abad, Luis=2", "Castro Ávila, Pío=4", "Ruiz Gil, Ana=1",
                                           "Talleres Unidos S.A.=5"}));
    EXPECT_EQ(lista.ListIndex(), 1);
}

TEST_F(cIListasTest, RemesasPorFechaSinLasFechasImposibles)
{
    listas.fillRemesas(con, lista, 7);
    // Dates are shown as dd/MM/yyyy, oldest first, and the impossible date is dropped. Id 7 is
    // selected at index 1.
    EXPECT_EQ(Lineas(lista), (QStringList {"31/12/2023=8", "01/03/2024=7"}));
    EXPECT_EQ(lista.ListIndex(), 1);
}

TEST_F(cIListasTest, QueLineaQuedaElegida)
{
    // 0 leaves none; an id not listed keeps the current line.
    listas.fillPersonas(con, lista, 0);
    // -1 means no line is selected.
    EXPECT_EQ(lista.ListIndex(), -1);
    lista.setListIndex(2);
    listas.fillRemesas(con, lista, 99);
    EXPECT_EQ(lista.ListIndex(), 2);
    // Lines are appended; the first line carrying the id wins.
    listas.fillPersonas(con, lista, 1);
    // The counts add up as 4 persons, then 2 remittances, then 4 persons, giving 10. Id 1 first
    // appears at index 2 of the first batch, so the selection stays at 2.
    EXPECT_EQ(lista.ListCount(), 10);
    EXPECT_EQ(lista.ListIndex(), 2);
}

TEST_F(cIListasTest, UnaConsultaFallidaSeAvisaYNoAnadeNada)
{
    exec({"DROP TABLE Remesa"});
    lista.AddItem(QStringLiteral("previa"));
    // The error box is answered with OK before the call; its text has to name the failing method.
    scriptedUi().queueAnswer(ui::vbOK);
    listas.fillRemesas(con, lista, 1);
    EXPECT_EQ(lista.ListCount(), 1);
    EXPECT_TRUE(scriptedUi().lastMessage().text.contains(QStringLiteral("fillRemesas()")))
        << scriptedUi().lastMessage().text.toStdString();
}

TEST_F(cIListasTest, SelTextEligeTodoElTexto)
{
    QLineEdit caja(QStringLiteral("margen"));
    listas.SelText(caja);
    EXPECT_EQ(caja.selectedText(), "margen");
    QLineEdit vacia;
    listas.SelText(vacia);
    // An empty box gets no selection, so selectionStart stays -1.
    EXPECT_EQ(vacia.selectionStart(), -1);
    EXPECT_TRUE(vacia.selectedText().isEmpty());
}

} // namespace
