// The record list filter end to end: typed texts become bound conditions on
// the node's query, the result shows in pages like the node's own list, and
// the filter survives record commands until another node is clicked.

#include "ListaFixture.h"
#include "ReportesGrabados.h"

#include "platform/ui/UiConstants.h"
#include "platform/widgets/NvList.h"
#include "support/TestEnvironment.h"

namespace {

// Fixture whose helpers fill the Banco table, read the names shown and apply a filter the way a
// user would: type a cell's text, then press the toolbar's "Filtro" button.
class FiltrarNvList : public ListaFixture {
protected:
    // Banks whose names hold the characters a careless filter mistakes for
    // SQL or pattern syntax.
    void BancosConComodines()
    {
        // The names come in pairs that differ only by a double quote, a percent sign or an
        // underscore. A filter that treated that character as syntax would match both names of a
        // pair, and the single-name expectations would fail.
        Banco(QStringLiteral("0001"), QStringLiteral("Caja \"Rural\""));
        Banco(QStringLiteral("0002"), QStringLiteral("Caja Rural"));
        Banco(QStringLiteral("0003"), QStringLiteral("Al 50% seguro"));
        Banco(QStringLiteral("0004"), QStringLiteral("Al 50 seguro"));
        Banco(QStringLiteral("0005"), QStringLiteral("Banco_1"));
        Banco(QStringLiteral("0006"), QStringLiteral("Banco 1"));
        Banco(QStringLiteral("0007"), QStringLiteral("O'Donnell [sucursal]"));
    }

    // Reads column 1 of every shown row, which holds the bank's name. The tests compare whole
    // lists, so both which rows show and their order count.
    QStringList Nombres() const
    {
        QStringList n;
        for (int r = 0; r < ventana.lista.RowCount(); ++r)
            n << ventana.lista.CellText(r, 1);
        return n;
    }

    // The text is set before the click because pressing "Filtro" is what applies whatever the
    // cells hold at that moment.
    void Filtrar(int columna, const QString& texto)
    {
        ventana.lista.SetFilterText(columna, texto);
        lista->tbPrincipal_ButtonClick(QStringLiteral("Filtro"));
    }
};

// One case: the text typed in the name cell and the names expected afterward, in order. An empty
// list means no row matches.
struct CasoTexto {
    const char* texto;
    QStringList nombres;
};

class FiltroTexto : public FiltrarNvList, public ::testing::WithParamInterface<CasoTexto> {};

// Besides the rows, checks that the filter flag is set and that no message box appeared. A literal
// search must not surface a query error.
TEST_P(FiltroTexto, FindsTheTypedCharactersLiterally)
{
    BancosConComodines();
    Clic(kBancos);
    Filtrar(1, QString::fromUtf8(GetParam().texto));
    EXPECT_EQ(Nombres(), GetParam().nombres);
    EXPECT_TRUE(mblnFiltrado);
    EXPECT_TRUE(testsupport::scriptedUi().messages().isEmpty());
}

// "50%" finds only "Al 50% seguro", and "co_" finds "Banco_1" but not "Banco 1", so both
// characters are literal. "*" finds nothing because no name holds an asterisk. "  banco 1  " still
// finds "Banco 1", so blanks around the text are dropped before matching. Letter case is ignored
// throughout, as the "rural" case shows.
INSTANTIATE_TEST_SUITE_P(
    Textos, FiltroTexto,
    ::testing::Values(CasoTexto{"\"", {"Caja \"Rural\""}},
                      CasoTexto{"caja \"rural\"", {"Caja \"Rural\""}},
                      CasoTexto{"rural", {"Caja \"Rural\"", "Caja Rural"}},
                      CasoTexto{"50%", {"Al 50% seguro"}},
                      CasoTexto{"co_", {"Banco_1"}},
                      CasoTexto{"o'd", {"O'Donnell [sucursal]"}},
                      CasoTexto{"[sucursal]", {"O'Donnell [sucursal]"}},
                      CasoTexto{"*", {}},
                      CasoTexto{"  banco 1  ", {"Banco 1"}}));

// A search in Spanish finds the names with or without their accents and
// "ñ", in any letter case, whichever way either is written.
class FiltroSinAcentos : public FiltrarNvList, public ::testing::WithParamInterface<CasoTexto> {};

// Each accented or ñ spelling is paired with a plain one ("Núñez"/"Nunez", "Peña"/"Penalva"), so
// every case shows whether the match folds accents in both directions.
TEST_P(FiltroSinAcentos, FindsTheNamesWhateverTheirAccents)
{
    Banco(QStringLiteral("0001"), QStringLiteral("Caja Núñez"));
    Banco(QStringLiteral("0002"), QStringLiteral("Nunez Hermanos"));
    Banco(QStringLiteral("0003"), QStringLiteral("Banco de José Peña"));
    Banco(QStringLiteral("0004"), QStringLiteral("Caja Penalva"));
    Banco(QStringLiteral("0005"), QStringLiteral("Ángel Muñoz"));
    Clic(kBancos);
    Filtrar(1, QString::fromUtf8(GetParam().texto));
    EXPECT_EQ(Nombres(), GetParam().nombres);
    EXPECT_TRUE(testsupport::scriptedUi().messages().isEmpty());
}

// "peña" also finds "Caja Penalva" because ñ is searched as either n or ñ. "nunes" finds nothing,
// which shows the folding works letter by letter and is not a loose match.
INSTANTIATE_TEST_SUITE_P(
    Textos, FiltroSinAcentos,
    ::testing::Values(CasoTexto{"nunez", {"Caja Núñez", "Nunez Hermanos"}},
                      CasoTexto{"NÚÑEZ", {"Caja Núñez", "Nunez Hermanos"}},
                      CasoTexto{"jose", {"Banco de José Peña"}},
                      CasoTexto{"JOSÉ", {"Banco de José Peña"}},
                      CasoTexto{"peña", {"Banco de José Peña", "Caja Penalva"}},
                      CasoTexto{"angel munoz", {"Ángel Muñoz"}},
                      CasoTexto{"nunes", {}}));

// A lone surrogate cannot be stored: it is written as "?", which a pattern
// built before that conversion would take for "any one character".
TEST_F(FiltrarNvList, ALoneSurrogateIsSearchedAsTheTextItIsStoredAs)
{
    BancosConComodines();
    Banco(QStringLiteral("0008"), QStringLiteral("Caja") + QChar(0xD800) + QStringLiteral("Rural"));
    Clic(kBancos);
    // The stored name's lone high surrogate reads back as "?", giving "Caja?Rural". The typed text
    // holds a different lone surrogate, which also becomes "?". That "?" is then searched
    // literally, so only this row matches and neither of the "Caja ... Rural" names does.
    Filtrar(1, QStringLiteral("caja") + QChar(0xDC00) + QStringLiteral("rural"));
    EXPECT_EQ(Nombres(), QStringList {QStringLiteral("Caja?Rural")});
    EXPECT_TRUE(testsupport::scriptedUi().messages().isEmpty());
}

TEST_F(FiltrarNvList, AllCellsEmptyShowTheWholeResultInPages)
{
    // Forty banks, coded "0001" to "0040" and named "B1" to "B40", fill one page of 24 and leave
    // 16 rows for a second page.
    for (int i = 1; i <= 40; ++i)
        Banco(QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0')), QStringLiteral("B%1").arg(i));
    Clic(kBancos);
    // The node's list is moved to its second page (rows 25 to 40, hence 16) before filtering. This
    // shows the filter starts its own paging at row 1 instead of taking over the node's position.
    lista->tbPrincipal_ButtonClick(QStringLiteral("nextReg"));
    ASSERT_EQ(ventana.lista.RowCount(), 16);
    // With every filter cell empty, "Filtro" still runs and sets the flag. Its result is the whole
    // table, paged from the first record.
    lista->tbPrincipal_ButtonClick(QStringLiteral("Filtro"));
    EXPECT_EQ(ventana.lista.RowCount(), 24);
    EXPECT_EQ(ventana.TextoPanel(2), QStringLiteral("Registros desde: 1 hasta: 24"));
    EXPECT_TRUE(mblnFiltrado);
    // PosInicial stays 25, the start of the node's second page, because the filtered result keeps
    // its own position.
    EXPECT_EQ(Registro(kBancos).PosInicial(), 25) << "the node's own page is not the filter's";
}

TEST_F(FiltrarNvList, TypedTextsStayAsTyped)
{
    BancosConComodines();
    Clic(kBancos);
    // " 000 " on the code column matches all seven codes once trimmed. It is ANDed with "Caja" on
    // the names, which leaves the two "Caja ..." banks.
    ventana.lista.SetFilterText(0, QStringLiteral(" 000 "));
    Filtrar(1, QStringLiteral("  Caja "));
    // After filtering, both cells still show their texts with the blanks; only the conditions use
    // the trimmed forms.
    EXPECT_EQ(ventana.lista.FilterText(0), QStringLiteral(" 000 "));
    EXPECT_EQ(ventana.lista.FilterText(1), QStringLiteral("  Caja "));
    EXPECT_EQ(ventana.lista.RowCount(), 2);
}

// A text typed for the banks' names would otherwise sit under the
// institutions' phone numbers, and "Filtro" would search those for it.
TEST_F(FiltrarNvList, TextsTypedForOneListAreNotLeftUnderAnother)
{
    BancosConComodines();
    // One institution makes sure the institutions' list is not empty, so its unfiltered count can
    // be compared after "Filtro".
    conLocal.Exec(QStringLiteral("INSERT INTO Institucion (Nombre, Telefono) VALUES ('Parroquia', '900')"));
    Clic(kInstituciones);
    const int instituciones = ventana.lista.RowCount();
    ASSERT_GT(instituciones, 0);

    Clic(kBancos);
    // This text is typed but not applied. Clicking another node must empty every cell; otherwise
    // "Zzzz" would sit under an institutions' column and the count checked after "Filtro" would
    // drop.
    ventana.lista.SetFilterText(1, QStringLiteral("Zzzz"));
    Clic(kInstituciones);
    for (int i = 0; i < ventana.lista.ColumnCount(); ++i)
        EXPECT_EQ(ventana.lista.FilterText(i), QString()) << i;
    lista->tbPrincipal_ButtonClick(QStringLiteral("Filtro"));
    EXPECT_EQ(ventana.lista.RowCount(), instituciones);

    // Within one list the texts stay: typed and not yet applied, across a
    // reload; applied, across the filter's own rebuilding of the columns.
    Clic(kBancos);
    ventana.lista.SetFilterText(1, QStringLiteral("rural"));
    // The reload of the "Actualizar lista" command keeps a text that was typed but not yet
    // applied.
    lista->mnuVerActualizarLista_Click();
    EXPECT_EQ(ventana.lista.FilterText(1), QStringLiteral("rural"));
    lista->tbPrincipal_ButtonClick(QStringLiteral("Filtro"));
    EXPECT_EQ(ventana.lista.FilterText(1), QStringLiteral("rural"));
    // Applying "rural" rebuilds the columns and still leaves the text in its cell, with both
    // matching names shown.
    EXPECT_EQ(Nombres(), (QStringList{"Caja \"Rural\"", "Caja Rural"}));
}

TEST_F(FiltrarNvList, TheFilterOutlivesReloadsAndPagingButNotAClick)
{
    // Thirty banks; only code 0007 is named "Elegido" and all the others are "B<n>", so the filter
    // starts with one row.
    for (int i = 1; i <= 30; ++i)
        Banco(QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0')), i == 7 ? QStringLiteral("Elegido") : QStringLiteral("B%1").arg(i));
    Clic(kBancos);
    Filtrar(1, QStringLiteral("Elegido"));
    ASSERT_EQ(Nombres(), QStringList{"Elegido"});

    // A matching row inserted after filtering appears on reload. This shows the reload reruns the
    // filtered query rather than the node's own.
    conLocal.Exec(QStringLiteral("INSERT INTO Banco (Codigo, Nombre) VALUES ('0099', 'Elegido otra vez')"));
    lista->mnuVerActualizarLista_Click();
    EXPECT_EQ(Nombres(), (QStringList{"Elegido", "Elegido otra vez"}));

    // Paging stays within the filtered result.
    lista->tbPrincipal_ButtonClick(QStringLiteral("firstReg"));
    EXPECT_EQ(Nombres(), (QStringList{"Elegido", "Elegido otra vez"}));
    EXPECT_TRUE(mblnFiltrado);

    // Clicking the node again, even the same node, ends the filter. The flag is cleared, the first
    // 24 of the 31 banks show, and the name cell is emptied.
    Clic(kBancos);
    EXPECT_FALSE(mblnFiltrado);
    EXPECT_EQ(ventana.lista.RowCount(), 24);
    EXPECT_EQ(ventana.lista.FilterText(1), QString()) << "the ended filter's text goes with it";
}

// The paging buttons and the status text work on the filtered result; a
// record command's reload keeps the page shown, a new filter starts again.
TEST_F(FiltrarNvList, AFilteredResultPagesLikeTheNodesList)
{
    // Sixty banks alternate "Impar 01", "Par 2", "Impar 03" and so on: 30 odd names, padded to two
    // digits, and 30 even names, unpadded.
    for (int i = 1; i <= 60; ++i)
        Banco(QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0')),
              i % 2 ? QStringLiteral("Impar %1").arg(i, 2, 10, QLatin1Char('0')) : QStringLiteral("Par %1").arg(i));
    Clic(kBancos);
    Filtrar(1, QStringLiteral("impar"));
    // "impar" matches the 30 odd names regardless of case, shown 24 to a page.
    EXPECT_EQ(ventana.lista.RowCount(), 24);
    EXPECT_EQ(ventana.TextoPanel(2), QStringLiteral("Registros desde: 1 hasta: 24"));

    lista->tbPrincipal_ButtonClick(QStringLiteral("nextReg"));
    // The second page holds matches 25 to 30, which are the odd numbers 49 to 59.
    EXPECT_EQ(Nombres(), (QStringList{"Impar 49", "Impar 51", "Impar 53", "Impar 55", "Impar 57", "Impar 59"}));
    EXPECT_EQ(ventana.TextoPanel(2), QStringLiteral("Registros desde: 25 hasta: 30"));
    lista->tbPrincipal_ButtonClick(QStringLiteral("nextReg"));
    // Pressing "nextReg" on the last page leaves that page shown.
    EXPECT_EQ(ventana.lista.RowCount(), 6) << "no page after the last";

    conLocal.Exec(QStringLiteral("INSERT INTO Banco (Codigo, Nombre) VALUES ('0099', 'Impar 99')"));
    lista->mnuVerActualizarLista_Click();
    // After inserting "Impar 99", the reload keeps the page start at 25 and extends its end to 31.
    EXPECT_EQ(ventana.TextoPanel(2), QStringLiteral("Registros desde: 25 hasta: 31"));

    lista->tbPrincipal_ButtonClick(QStringLiteral("lastReg"));
    // "lastReg" shows the last 24 of the 31 matches: 31 − 24 + 1 = 8. That page overlaps the
    // previous one instead of holding only the remainder.
    EXPECT_EQ(ventana.TextoPanel(2), QStringLiteral("Registros desde: 8 hasta: 31"));
    lista->tbPrincipal_ButtonClick(QStringLiteral("prevReg"));
    // From a start of 8, "prevReg" goes to row 1 rather than to 8 − 24.
    EXPECT_EQ(ventana.TextoPanel(2), QStringLiteral("Registros desde: 1 hasta: 24"));
    // The node's own position is untouched by all this paging of the filtered result.
    EXPECT_EQ(Registro(kBancos).PosInicial(), 1);

    lista->tbPrincipal_ButtonClick(QStringLiteral("nextReg"));
    // A new filter applied after "nextReg" starts again from row 1.
    Filtrar(1, QStringLiteral("par 2"));
    // The 11 matches are six "Par" names (2, 20, 22, 24, 26, 28) and five "Impar" names (21, 23,
    // 25, 27, 29).
    EXPECT_EQ(ventana.TextoPanel(2), QStringLiteral("Registros desde: 1 hasta: 11"));  // "Par 2", "Par 2x", "Impar 2x"
    EXPECT_EQ(ventana.lista.FilterText(1), QStringLiteral("par 2"));
}

TEST_F(FiltrarNvList, AFormulaColumnRefusesAnyText)
{
    // One institution and one baptism book give the books' list a single row. Its column 5 is a
    // formula column.
    conLocal.Exec(QStringLiteral("INSERT INTO Institucion (Nombre) VALUES ('Parroquia')"));
    conLocal.Exec(QStringLiteral("INSERT INTO Libro_Bautismo (CodInstitucion, Nombre) VALUES (1, 'Libro 1')"));
    Clic(kLibrosBautismo);
    ASSERT_EQ(ventana.lista.ColumnCaption(5), QStringLiteral("Total de partidas"));
    // A valid text in another column shows that the refusal stops the whole filter, not just the
    // formula column's condition.
    ventana.lista.SetFilterText(0, QStringLiteral("Parroquia"));
    // The queued OK answers the information box, so the test never waits on a dialog.
    testsupport::scriptedUi().queueAnswer(ui::vbOK);
    Filtrar(5, QStringLiteral("3"));
    const auto mensaje = testsupport::scriptedUi().lastMessage();
    EXPECT_EQ(mensaje.text, QStringLiteral("¡El campo 'Total de partidas' no está habilitado para hacer búsquedas!"));
    EXPECT_EQ(mensaje.icon, ui::vbInformation);
    EXPECT_EQ(mensaje.caption, QStringLiteral("Norvia Parvanta 2000"));
    // One beep goes with the message. The flag stays false, the list keeps its one row, and the
    // refused text stays in its cell.
    EXPECT_EQ(testsupport::scriptedUi().beepCount(), 1);
    EXPECT_FALSE(mblnFiltrado);
    EXPECT_EQ(ventana.lista.RowCount(), 1);
    EXPECT_EQ(ventana.lista.FilterText(5), QStringLiteral("3"));
}

TEST_F(FiltrarNvList, NumbersDatesAndYesNoWordsFilterTheirColumns)
{
    conLocal.Exec(QStringLiteral("INSERT INTO Institucion (Nombre) VALUES ('Parroquia')"));
    conLocal.Exec(QStringLiteral("INSERT INTO Libro_Bautismo (CodInstitucion, Nombre, Nuevo) VALUES (1, 'Libro 1', True)"));
    for (int k = 1; k <= 4; ++k) {
        // Four baptisms: Folio is 10 to 40, only the third is annulled, and FechaBautismo is
        // stored as "2006010k" text, year first. Each baptism has one child, "Hijo k", read from
        // column 5.
        conLocal.Exec(QStringLiteral("INSERT INTO Bautismo (CodLibro, Folio, Numero, Anulada, FechaBautismo) "
                                     "VALUES (1, ?, ?, ?, ?)"),
                      {k * 10, QString::number(k), k == 3, QStringLiteral("2006010%1").arg(k)});
        conLocal.Exec(QStringLiteral("INSERT INTO Bautismo_Hijo (CodBautismo, Nombre) VALUES (?, ?)"),
                      {k, QStringLiteral("Hijo %1").arg(k)});
    }
    Clic(kPartidasBautismo);
    ASSERT_EQ(ventana.lista.RowCount(), 4);
    // Every cell is cleared first, so each call filters on one column only. The call returns the
    // children of the rows shown.
    const auto filtrar = [&](int columna, const char* texto) {
        for (int i = 0; i < ventana.lista.ColumnCount(); ++i)
            ventana.lista.SetFilterText(i, QString());
        Filtrar(columna, QString::fromUtf8(texto));
        QStringList hijos;
        for (int r = 0; r < ventana.lista.RowCount(); ++r)
            hijos << ventana.lista.CellText(r, 5);
        return hijos;
    };
    EXPECT_EQ(filtrar(3, "20"), QStringList{"Hijo 2"});             // Folio, a number
    // "2/1/2006" is read day first, which gives 20060102, the second baptism's date.
    EXPECT_EQ(filtrar(8, "2/1/2006"), QStringList{"Hijo 2"});       // FechaBautismo
    // "Si" and "no" choose True or False in any letter case. "SÍ" with an accent is neither word
    // and matches no row.
    EXPECT_EQ(filtrar(9, "Si"), QStringList{"Hijo 3"});             // Anulada
    EXPECT_EQ(filtrar(9, "no"), (QStringList{"Hijo 1", "Hijo 2", "Hijo 4"}));
    EXPECT_EQ(filtrar(9, "SÍ"), QStringList{});
    // Column 2 reads the book's Nuevo field, which is True for the only book, so "nuevo" keeps all
    // four rows.
    EXPECT_EQ(filtrar(2, "nuevo"), (QStringList{"Hijo 1", "Hijo 2", "Hijo 3", "Hijo 4"}));
    EXPECT_TRUE(testsupport::scriptedUi().messages().isEmpty());
}

struct CasoAviso {
    int columna;
    const char* texto;
    const char* mensaje;
};

class FiltroAviso : public FiltrarNvList, public ::testing::WithParamInterface<CasoAviso> {};

// An unreadable number or date shows an exclamation box and leaves the flag false. The message
// names the column's caption, for example 'Fecha' rather than FechaBautismo.
TEST_P(FiltroAviso, WarnsAndStops)
{
    conLocal.Exec(QStringLiteral("INSERT INTO Institucion (Nombre) VALUES ('Parroquia')"));
    Clic(kPartidasBautismo);
    testsupport::scriptedUi().queueAnswer(ui::vbOK);
    Filtrar(GetParam().columna, QString::fromUtf8(GetParam().texto));
    const auto mensaje = testsupport::scriptedUi().lastMessage();
    EXPECT_EQ(mensaje.text, QString::fromUtf8(GetParam().mensaje));
    EXPECT_EQ(mensaje.icon, ui::vbExclamation);
    EXPECT_FALSE(mblnFiltrado);
}

// "30/02/2006" is refused because February has no 30th, even though its format is fine.
INSTANTIATE_TEST_SUITE_P(Avisos, FiltroAviso,
                         ::testing::Values(CasoAviso{3, "diez", "¡Debe introducir un valor numérico para el campo 'Folio'!"},
                                           CasoAviso{8, "30/02/2006",
                                                     "¡Debe introducir una fecha válida para el campo 'Fecha'!"}));

TEST_F(FiltrarNvList, AFailingQueryIsReportedAndLeavesTheFlag)
{
    BancosConComodines();
    Clic(kBancos);
    ReportesGrabados grabados;
    // The node's query now reads a table that does not exist, so running the filtered query fails.
    // Exactly one report is made, under FiltrarNvList(), and the flag stays false.
    Nodo(kBancos)->SetSQLSelect(QStringLiteral("SELECT Codigo, Nombre, IDBanco FROM NoExiste"));
    Filtrar(1, QStringLiteral("caja"));
    ASSERT_EQ(grabados.reportes.size(), 1);
    EXPECT_EQ(grabados.reportes.first().procedimiento, QStringLiteral("FiltrarNvList()"));
    EXPECT_EQ(grabados.reportes.first().modulo, QStringLiteral("frmPrincipal"));
    EXPECT_EQ(grabados.reportes.first().proyecto, QStringLiteral("Norvia Parvanta 2000"));
    EXPECT_FALSE(mblnFiltrado);
}

TEST_F(FiltrarNvList, AQueryThatCannotBeMergedIsReportedTwice)
{
    Clic(kBancos);
    ReportesGrabados grabados;
    // "SHOW Banco" has neither SELECT nor FROM. The merge reports first under TratarSentenciaSQL,
    // then the filter reports its own failure, which makes two reports.
    Nodo(kBancos)->SetSQLSelect(QStringLiteral("SHOW Banco"));
    Filtrar(1, QStringLiteral("caja"));
    ASSERT_EQ(grabados.reportes.size(), 2);
    EXPECT_EQ(grabados.reportes.at(0).procedimiento, QStringLiteral("TratarSentenciaSQL"));
    EXPECT_EQ(grabados.reportes.at(1).procedimiento, QStringLiteral("FiltrarNvList()"));
    EXPECT_FALSE(mblnFiltrado);
}

TEST_F(FiltrarNvList, NothingHappensOnAHiddenList)
{
    BancosConComodines();
    Clic(kBancos);
    // With the main list panel hidden, "Filtro" does nothing: all seven banks stay and the flag
    // stays false.
    ventana.SetPanelVisible(PanelPrincipal::msgPrincipal, false);
    Filtrar(1, QStringLiteral("caja"));
    EXPECT_FALSE(mblnFiltrado);
    EXPECT_EQ(ventana.lista.RowCount(), 7);
}

// Beyond what one page could ever hold (a 16-bit row counter), the filtered
// result still pages, without an error.
TEST_F(FiltrarNvList, AResultBeyondWhatOnePageHoldsPages)
{
    // One transaction wraps 32768 inserts, one more than a signed 16-bit counter can hold (32767).
    conLocal.BeginTrans();
    for (int i = 1; i <= 32768; ++i)
        conLocal.Exec(QStringLiteral("INSERT INTO Institucion (Nombre) VALUES (?)"), {QStringLiteral("I%1").arg(i)});
    conLocal.CommitTrans();
    Clic(kInstituciones);
    ReportesGrabados grabados;
    Filtrar(0, QStringLiteral("I"));
    EXPECT_EQ(ventana.lista.RowCount(), 24);
    lista->tbPrincipal_ButtonClick(QStringLiteral("lastReg"));
    // The last page runs from 32768 − 24 + 1 = 32745 to 32768.
    EXPECT_EQ(ventana.TextoPanel(2), QStringLiteral("Registros desde: 32745 hasta: 32768"));
    EXPECT_TRUE(grabados.reportes.isEmpty());
    EXPECT_TRUE(mblnFiltrado);
}

} // namespace
