// The record list of the main window driven through its controller over a
// seeded program folder: pages, node clicks, reload, paging and list events.

#include "ListaFixture.h"
#include "ReportesGrabados.h"

#include "navigation/ClavesNodo.h"
#include "platform/db/Transaction.h"
#include "platform/ui/UiConstants.h"
#include "platform/vb/VbError.h"
#include "platform/widgets/NvList.h"
#include "stores/ConsultaPaginada.h"
#include "support/TestEnvironment.h"

#include <QCoreApplication>

namespace {

// Adds seeding helpers and a row reader to the shared list fixture. Each test seeds its rows
// before it clicks a node, because the click is what reads and shows the page.
class ListaPrincipal : public ListaFixture {
protected:
    // Banks "0001".."nnnn" named "Banco 1".. in code order.
    void Bancos(int n)
    {
        // The banks are inserted inside one transaction and committed together at the end, before
        // any test clicks the bank node.
        conLocal.BeginTrans();
        // Codes are zero-padded to four digits, so bank 7 gets "0007" and code order matches
        // insertion order.
        for (int i = 1; i <= n; ++i)
            Banco(QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0')), QStringLiteral("Banco %1").arg(i));
        conLocal.CommitTrans();
    }

    // One institution with a baptism book and `partidas` entries in it,
    // entry k voided when k is odd.
    void LibroBautismo(int partidas)
    {
        // The book below uses CodInstitucion 1 and the entries use CodLibro 1, so the institution
        // and the book must be the first rows of their tables.
        conLocal.Exec(QStringLiteral("INSERT INTO Institucion (Nombre) VALUES ('Parroquia')"));
        conLocal.Exec(QStringLiteral("INSERT INTO Libro_Bautismo (CodInstitucion, Nombre, Nuevo, Cerrado, FechaCreacion) "
                                     "VALUES (1, 'Libro 1', False, True, '20050314')"));
        // Entry k gets folio k, number k as text and Anulada set for odd k. With three entries, 1
        // and 3 are voided and 2 is not.
        for (int k = 1; k <= partidas; ++k) {
            conLocal.Exec(QStringLiteral("INSERT INTO Bautismo (CodLibro, Folio, Numero, Anulada, FechaBautismo) "
                                         "VALUES (1, ?, ?, ?, '20060102')"),
                          {k, QString::number(k), k % 2 == 1});
            // The child row points at CodBautismo k, so entry ids must run from 1 in insertion
            // order.
            conLocal.Exec(QStringLiteral("INSERT INTO Bautismo_Hijo (CodBautismo, Nombre, PrimerApellido) VALUES (?, ?, ?)"),
                          {k, QStringLiteral("Hijo %1").arg(k), QStringLiteral("Apellido")});
        }
    }

    // Each shown row as one string of its cells joined by '|', such as "0001|Banco 1".
    QStringList FilasMostradas() const
    {
        QStringList filas;
        for (int r = 0; r < ventana.lista.RowCount(); ++r)
            filas << Celdas(r).join(u'|');
        return filas;
    }
};

// --- One page of a node -------------------------------------------------------

TEST_F(ListaPrincipal, APageHasTheNodesColumnsAndOneRowPerRecord)
{
    // Three banks fit in one page of the default size, so the range below ends at 3.
    Bancos(3);
    Clic(kBancos);
    widgets::NvList& l = ventana.lista;
    ASSERT_EQ(l.ColumnCount(), 2);
    // The node's field collection counts from 1: Item(1) describes list column 0, and the column
    // key is that field's id as text.
    const auto& campo = *Nodo(kBancos)->colCampo().Item(1);
    EXPECT_EQ(l.ColumnCaption(0), campo.Nombre());
    EXPECT_EQ(l.ColumnWidth(0), campo.Ancho());
    EXPECT_EQ(l.ColumnKey(0), QString::number(campo.IDCampo()));
    ASSERT_EQ(l.RowCount(), 3);
    // The record id is the query's last field, not a column.
    EXPECT_EQ(l.RowText(1), QStringLiteral("0002\tBanco 2 "));
    // Bank ids follow insertion order, so row 1 shows bank 2 and carries id 2 and key "2".
    EXPECT_EQ(l.RowId(1), 2);
    EXPECT_EQ(l.RowKey(1), QStringLiteral("2"));
    EXPECT_EQ(ventana.TextoPanel(2), QStringLiteral("Registros desde: 1 hasta: 3"));
}

// Tabs, spaces and line breaks inside stored values must not split or merge cells. RowText joins
// cells with tabs, so the check reads the cells one by one.
TEST_F(ListaPrincipal, EveryCharacterOfAValueStaysInItsOwnCell)
{
    conLocal.Exec(QStringLiteral("INSERT INTO Institucion (Nombre) VALUES ('Parroquia')"));
    conLocal.Exec(QStringLiteral("INSERT INTO Padron (Nombre, PrimerApellido, SegundoApellido, DNI, Telefono, "
                                 "CodInstitucionEmpadronado) VALUES (?, ?, ?, ?, ?, 1)"),
                  {QStringLiteral("tab\there"), QStringLiteral("Ruiz\t"), QStringLiteral(" \r\n"),
                   QStringLiteral("\t"), QStringLiteral("948 000 000")});
    conLocal.Exec(QStringLiteral("INSERT INTO Padron_TipoPersona (CodPadron, CodTipoPersona) VALUES (1, 2)"));
    Clic(kPadron);
    ASSERT_EQ(ventana.lista.RowCount(), 1);
    EXPECT_EQ(Celdas(0), (QStringList {QStringLiteral("Parroquia"), QStringLiteral("tab\there"), QStringLiteral("Ruiz\t"),
                                       QStringLiteral(" \r\n"), QStringLiteral("\t"), QStringLiteral("948 000 000")}));
    EXPECT_EQ(ventana.lista.RowKey(0), QStringLiteral("1"));
}

// One paging case: rows seeded, first position asked for, page size, rows expected on screen and
// the expected text of status panel 2.
struct CasoRango {
    int filas;
    qint32 inicio;
    qint16 tamano;
    int mostradas;
    const char* texto;
};

class RangoPagina : public ListaPrincipal, public ::testing::WithParamInterface<CasoRango> {};

TEST_P(RangoPagina, ShowsThePageAndItsRange)
{
    const CasoRango& c = GetParam();
    Bancos(c.filas);
    Clic(kBancos);
    // The page size and start are set after the click, so only the reload below uses them.
    gintNRegMax = c.tamano;
    Registro(kBancos).SetPosInicial(c.inicio);
    lista->mnuVerActualizarLista_Click();
    EXPECT_EQ(ventana.lista.RowCount(), c.mostradas);
    EXPECT_EQ(ventana.TextoPanel(2), QString::fromUtf8(c.texto));
    if (c.mostradas > 0) {
        // Bank ids equal their positions, so the first shown row's key equals the start asked for.
        EXPECT_EQ(ventana.lista.RowKey(0), QString::number(c.inicio));
    }
}

// Worked cases: 60 rows from 25 with size 24 show 25..48. From 49 they show the 12 rows 49..60. A
// page size of 0 does not mean empty: it shows 25 rows, 1..25. No rows gives "No hay registros".
INSTANTIATE_TEST_SUITE_P(Rangos, RangoPagina,
                         ::testing::Values(CasoRango{10, 1, 24, 10, "Registros desde: 1 hasta: 10"},
                                           CasoRango{60, 25, 24, 24, "Registros desde: 25 hasta: 48"},
                                           CasoRango{100, 1, 24, 24, "Registros desde: 1 hasta: 24"},
                                           CasoRango{60, 1, 0, 25, "Registros desde: 1 hasta: 25"},
                                           CasoRango{60, 49, 24, 12, "Registros desde: 49 hasta: 60"},
                                           CasoRango{0, 1, 24, 0, "No hay registros"}));

// Three entries are seeded and the book is stored as not new and closed.
TEST_F(ListaPrincipal, BookListsShowTheirWordsDatesAndEntryCounts)
{
    LibroBautismo(3);
    Clic(kLibrosBautismo);
    ASSERT_EQ(ventana.lista.RowCount(), 1);
    // Not new reads "Antiguo" and closed reads "Cerrado". The stored date 20050314 shows as
    // 14/03/2005, and the count 3 includes the two voided entries.
    EXPECT_EQ(Celdas(0).mid(0, 6), (QStringList{"Parroquia", "Libro 1", "Antiguo", "Cerrado", "14/03/2005", "3"}));
}

TEST_F(ListaPrincipal, ANodeWithoutColumnsOnlyEmptiesTheRows)
{
    Bancos(2);
    Clic(kBancos);
    // The Agenda node has no columns. Configuring the list for it clears the rows but keeps the
    // two bank columns already there.
    lista->configGridPrincipal(ventana.lista, *Nodo(kAgenda));
    EXPECT_EQ(ventana.lista.RowCount(), 0);
    EXPECT_EQ(ventana.lista.ColumnCount(), 2);
}

TEST_F(ListaPrincipal, APageStartPastTheEndRaisesInFillGrid)
{
    Bancos(5);
    Clic(kBancos);
    // A paged query over the bank node's own SELECT, built outside the click.
    ConsultaPaginada consulta(conLocal, Nodo(kBancos)->SQLSelect());
    // Start 6 is one past the five rows, so fillGrid raises a VbError instead of showing an empty
    // page.
    EXPECT_THROW(lista->fillGrid(ventana.lista, 6, 24, consulta, *Nodo(kBancos)), vb::VbError);
}

// --- Node click ----------------------------------------------------------------

TEST_F(ListaPrincipal, AClickMakesTheNodeCurrentAndStartsItsFirstPage)
{
    Bancos(30);
    // The stored start of 25 and the filter flag are set before the click; the click must reset
    // both.
    Registro(kBancos).SetPosInicial(25);
    mblnFiltrado = true;
    Clic(kBancos);
    EXPECT_EQ(mlngIDNodo, kBancos);
    EXPECT_EQ(mstrNombreNodo, QStringLiteral("Bancos"));
    // The node kind is the value the record commands switch on.
    EXPECT_EQ(estado.mTipoNodo, TipoNodo::Banco) << "the kind the record commands dispatch on";
    EXPECT_EQ(mstrDescripcionNodo, QStringLiteral("Banco"));
    EXPECT_EQ(mstrPathNodo, Nodo(kBancos)->Path());
    EXPECT_EQ(gStrSelItem, QStringLiteral("Banco"));
    EXPECT_EQ(gStrTextItem, QStringLiteral("Bancos"));
    EXPECT_FALSE(mblnFiltrado);
    // The click always restarts the node at position 1, whatever page it last showed.
    EXPECT_EQ(Registro(kBancos).PosInicial(), 1);
    EXPECT_EQ(ventana.TextoPanel(2), QStringLiteral("Registros desde: 1 hasta: 24"));
    EXPECT_EQ(ventana.TextoPanel(1), QStringLiteral("Bancos"));
    EXPECT_EQ(ventana.titulos, QStringList{"Bancos"});
    // The click focuses the list once and leaves the mouse pointer at its default.
    EXPECT_EQ(ventana.focos, 1);
    EXPECT_EQ(testsupport::scriptedUi().mousePointer(), ui::vbDefault);
}

TEST_F(ListaPrincipal, TheWidthsOfTheListGoToTheNodeItShowed)
{
    Clic(kBancos);
    // Widths are in twips, the same unit the node's fields store.
    ventana.lista.SetColumnWidth(1, 4321);  // as the user dragged it
    Clic(kInstituciones);
    // Leaving the node writes the list's widths back into its fields: list column 1 goes to
    // Item(2).
    EXPECT_EQ(Nodo(kBancos)->colCampo().Item(2)->Ancho(), 4321);
    EXPECT_EQ(mintNodoAnterior, kBancos);
    // Clicking the node shown keeps its own widths.
    ventana.lista.SetColumnWidth(0, 999);
    // Clicking the node already shown also writes its widths back, and the list keeps them.
    Clic(kInstituciones);
    EXPECT_EQ(Nodo(kInstituciones)->colCampo().Item(1)->Ancho(), 999);
    EXPECT_EQ(ventana.lista.ColumnWidth(0), 999);
}

TEST_F(ListaPrincipal, WidthsAreLostThroughAFolderNode)
{
    Clic(kBancos);
    const qint16 antes = Nodo(kBancos)->colCampo().Item(1)->Ancho();
    ventana.lista.SetColumnWidth(0, 4321);
    // Node 1 has no list. Passing through it drops the widths dragged on the bank list, so the
    // bank's stored width stays as before.
    Clic(1);  // the root folder: no list, nothing to receive them
    Clic(kInstituciones);
    EXPECT_EQ(Nodo(kBancos)->colCampo().Item(1)->Ancho(), antes);
}

// Expected menu state after clicking a node: delete and properties enabled, and whether the
// secondary menu offers print (and so hides properties).
struct CasoMenusArchivo {
    int id;
    bool eliminar;
    bool propiedades;
    bool imprimirSecundario;
};

class MenusArchivo : public ListaPrincipal, public ::testing::WithParamInterface<CasoMenusArchivo> {};

TEST_P(MenusArchivo, FollowTheNode)
{
    const CasoMenusArchivo& c = GetParam();
    Clic(c.id);
    EXPECT_EQ(ventana.menus[QStringLiteral("mnuArchivoEliminar")].habilitado, c.eliminar);
    EXPECT_EQ(ventana.menus[QStringLiteral("mnuArchivoPropiedades")].habilitado, c.propiedades);
    EXPECT_EQ(ventana.menus[QStringLiteral("mnuSecundarioImprimir")].visible, c.imprimirSecundario);
    // The secondary menu shows print or properties: the test requires exactly one of the two to be
    // visible.
    EXPECT_EQ(ventana.menus[QStringLiteral("mnuSecundarioPropiedades")].visible, !c.imprimirSecundario);
}

// Receipts allow delete but not properties, and type nodes offer print. The root and the company
// node with nothing selected enable neither delete nor properties.
INSTANTIATE_TEST_SUITE_P(Nodos, MenusArchivo,
                         ::testing::Values(CasoMenusArchivo{kBancos, true, true, false},
                                           CasoMenusArchivo{kRecibos, true, false, false},
                                           CasoMenusArchivo{kTiposVodidazaz, true, true, true},
                                           CasoMenusArchivo{1, false, false, false},
                                           CasoMenusArchivo{kEmpresaSeleccionada, false, false, false}));

TEST_F(ListaPrincipal, TheCompanyNodeHasRecordsOnceACompanyIsSelected)
{
    Clic(kEmpresaSeleccionada);
    // With no company chosen, panel 2 holds a single space and not a range.
    EXPECT_EQ(ventana.TextoPanel(2), QStringLiteral(" "));
    Nodo(kEmpresaSeleccionada)->SetNombre(QStringLiteral("<ABC - 2005>"));
    ventana.seleccionado.texto = QStringLiteral("<ABC - 2005>");
    // The node's name and the tree's selected text both become "<ABC - 2005>", and a new click on
    // that selection makes the node a company node with records.
    lista->tvTreeView_NodeClick(ventana.seleccionado);
    EXPECT_TRUE(ventana.menus[QStringLiteral("mnuArchivoEliminar")].habilitado);
    EXPECT_TRUE(ventana.menus[QStringLiteral("mnuArchivoPropiedades")].habilitado);
    // The record list stays hidden for this node even though its file menus are enabled.
    EXPECT_FALSE(ventana.PanelVisible(PanelPrincipal::msgPrincipal));
}

TEST_F(ListaPrincipal, TraysShowThePreviewAndARowShowsItsMessage)
{
    conLocal.Exec(QStringLiteral("INSERT INTO TipoMensaje (Codigo) VALUES ('AVISO')"));
    conLocal.Exec(QStringLiteral("INSERT INTO Mensaje (CodTipoMensaje, FechaEnvio, Remitente, Destinatario, Descripcion, Nodo) "
                                 "VALUES (1, '20050101', 'Obispado', 'Parroquia', 'Circular', 'BandejaEntrada')"));
    // A stale preview line that the tray click must clear.
    ventana.infoMensaje[0] = QStringLiteral("viejo");
    Clic(kBandejaEntrada);
    // Tray nodes show the message preview panel beside the list.
    EXPECT_TRUE(ventana.PanelVisible(PanelPrincipal::picMensaje));
    EXPECT_EQ(ventana.infoMensaje[0], QString());
    ASSERT_EQ(ventana.lista.RowCount(), 1);
    EXPECT_EQ(Celdas(0).mid(0, 4), (QStringList{"AVISO", "01/01/2005", "Obispado", "Parroquia"}));
    ventana.lista.SetCurrentRow(0);
    // Selecting a row fills the three preview lines with the message's sender, recipient and
    // description, in that order.
    lista->msgPrincipal_RowSelected();
    EXPECT_EQ(ventana.infoMensaje[0], QStringLiteral("Obispado"));
    EXPECT_EQ(ventana.infoMensaje[1], QStringLiteral("Parroquia"));
    EXPECT_EQ(ventana.infoMensaje[2], QStringLiteral("Circular"));
    // Any other list leaves the preview alone.
    Clic(kBancos);
    // Any non-tray node hides the preview panel.
    EXPECT_FALSE(ventana.PanelVisible(PanelPrincipal::picMensaje));
    ventana.infoMensaje[0] = QStringLiteral("sin cambio");
    // A row selection on a non-tray list leaves the preview lines untouched.
    lista->msgPrincipal_RowSelected();
    EXPECT_EQ(ventana.infoMensaje[0], QStringLiteral("sin cambio"));
}

TEST_F(ListaPrincipal, AgendaOpensAndAnyOtherNodeClosesIt)
{
    Clic(kAgenda);
    // The Agenda node opens the agenda once and shows it in place of the record list.
    EXPECT_EQ(ventana.agendas, 1);
    EXPECT_TRUE(ventana.PanelVisible(PanelPrincipal::ascrAgenda));
    EXPECT_FALSE(ventana.PanelVisible(PanelPrincipal::msgPrincipal));
    Clic(kBancos);
    EXPECT_FALSE(ventana.PanelVisible(PanelPrincipal::ascrAgenda));
}

TEST_F(ListaPrincipal, StructureNodesLoadTheAccountingTreeOfTheirKind)
{
    // The Debe structure node shows the accounting tree and asks for tree kind 3.
    Clic(kDebe);
    EXPECT_FALSE(ventana.PanelVisible(PanelPrincipal::picConta));
    EXPECT_TRUE(ventana.PanelVisible(PanelPrincipal::trvConta));
    // Each structure click appends the kind it loaded, so the second click adds 4.
    EXPECT_EQ(ventana.arboles, QList<qint16>{3});
    mlngCodEmpresaSeleccionada = 7;
    Clic(kDebe + 1);  // "Haber"
    // The picConta panel shows only once a company code is set, here 7.
    EXPECT_TRUE(ventana.PanelVisible(PanelPrincipal::picConta));
    EXPECT_EQ(ventana.arboles, (QList<qint16>{3, 4}));
}

TEST_F(ListaPrincipal, AccountingListsNeedASelectedCompany)
{
    Clic(kAsientos);
    // Without a selected company, Asientos shows neither the list nor the accounting panel.
    EXPECT_FALSE(ventana.PanelVisible(PanelPrincipal::msgPrincipal));
    EXPECT_FALSE(ventana.PanelVisible(PanelPrincipal::picConta));
    mlngCodEmpresaSeleccionada = 1;
    Clic(kAsientos);
    // With company 1 selected, the entries list shows and the structure tree stays hidden.
    EXPECT_TRUE(ventana.PanelVisible(PanelPrincipal::msgPrincipal));
    EXPECT_FALSE(ventana.PanelVisible(PanelPrincipal::trvConta));
}

TEST_F(ListaPrincipal, ACollapseIsAClickOnTheCollapsedNode)
{
    Bancos(1);
    // The tree's selection is left on Instituciones while the Bancos node is collapsed.
    ventana.seleccionado = {ClaveArbol(kInstituciones), QStringLiteral("Instituciones")};
    // The collapsed node, not the selection, becomes the current node, and its rows are loaded.
    lista->tvTreeView_Collapse({ClaveArbol(kBancos), QStringLiteral("Bancos")});
    EXPECT_EQ(mlngIDNodo, kBancos);
    EXPECT_EQ(ventana.lista.RowCount(), 1);
    // Title and panel 1 follow the tree's selection.
    EXPECT_EQ(ventana.TextoPanel(1), QStringLiteral("Instituciones"));
}

// --- Reload --------------------------------------------------------------------

TEST_F(ListaPrincipal, BeforeAnyClickTheReloadShowsNothing)
{
    // With no current node, the reload builds no columns and loads no accounting tree. It still
    // shows the hourglass and then restores the default pointer.
    lista->mnuVerActualizarLista_Click();
    EXPECT_EQ(ventana.lista.ColumnCount(), 0);
    EXPECT_TRUE(ventana.arboles.isEmpty());
    EXPECT_EQ(testsupport::scriptedUi().pointerHistory(), (QList<ui::MousePointer>{ui::vbHourglass, ui::vbDefault}));
}

TEST_F(ListaPrincipal, TheReloadKeepsThePageAndShowsNewRows)
{
    Bancos(60);
    Clic(kBancos);
    // The stored start is changed after the click, and the reload must use it instead of going
    // back to 1.
    Registro(kBancos).SetPosInicial(25);
    conLocal.Exec(QStringLiteral("UPDATE Banco SET Nombre = 'Cambiado' WHERE IDBanco = 25"));
    lista->mnuVerActualizarLista_Click();
    // Cell (0,1) is the name of bank 25, the first row of the page.
    EXPECT_EQ(ventana.lista.CellText(0, 1), QStringLiteral("Cambiado"));
    EXPECT_EQ(ventana.TextoPanel(2), QStringLiteral("Registros desde: 25 hasta: 48"));
}

// A store's change of a table the list reads shows once the command that
// made it has ended; a change of another table, of the same table on the
// other database, or one a reload of the command already showed, reloads
// nothing.
TEST_F(ListaPrincipal, AnAnnouncedChangeOfItsTableReloadsTheListOnceAfterTheCommand)
{
    Bancos(3);
    Clic(kBancos);
    // Each reload sets the hourglass once, so counting hourglasses in the pointer history counts
    // reloads.
    const auto recargas = [] {
        return testsupport::scriptedUi().pointerHistory().count(ui::vbHourglass);
    };
    conLocal.Exec(QStringLiteral("UPDATE Banco SET Nombre = 'Cambiado' WHERE IDBanco = 1"));
    // The two announcements come before the event loop runs, and together they must cause exactly
    // one reload.
    conLocal.Changes().Announce({QStringLiteral("banco")});
    conLocal.Changes().Announce({QStringLiteral("Banco"), QStringLiteral("Sucursal")});
    // Nothing reloads while the announcing code is still running.
    EXPECT_EQ(ventana.lista.CellText(0, 1), QStringLiteral("Banco 1"));
    const auto antes = recargas();
    QCoreApplication::processEvents();
    EXPECT_EQ(ventana.lista.CellText(0, 1), QStringLiteral("Cambiado"));
    EXPECT_EQ(recargas(), antes + 1);

    // A table the list doesn't read, the same table on the accounting connection, and a local
    // Banco change followed by an explicit reload. Only that explicit reload counts, giving antes
    // + 2.
    conLocal.Changes().Announce({QStringLiteral("Padron")});
    conContabilidad.Changes().Announce({QStringLiteral("Banco")});
    conLocal.Changes().Announce({QStringLiteral("Banco")});
    lista->mnuVerActualizarLista_Click();
    QCoreApplication::processEvents();
    EXPECT_EQ(recargas(), antes + 2);
}

TEST_F(ListaPrincipal, AReloadPastTheEndShowsTheLastPage)
{
    Bancos(60);
    Clic(kBancos);
    // With 60 rows and pages of 24, the last page starts at 60 - 24 + 1 = 37.
    lista->tbPrincipal_ButtonClick(QStringLiteral("lastReg"));
    ASSERT_EQ(Registro(kBancos).PosInicial(), 37);
    // Only banks 1..30 remain, so the stored start of 37 is past the end.
    conLocal.Exec(QStringLiteral("DELETE FROM Banco WHERE IDBanco > 30"));
    lista->mnuVerActualizarLista_Click();
    // The reload moves back to the last full page: 30 - 24 + 1 = 7, showing rows 7..30.
    EXPECT_EQ(Registro(kBancos).PosInicial(), 7);
    EXPECT_EQ(ventana.lista.RowCount(), 24);
    EXPECT_EQ(ventana.TextoPanel(2), QStringLiteral("Registros desde: 7 hasta: 30"));
}

TEST_F(ListaPrincipal, ANodeWithABlankQueryGetsColumnsAndNoRows)
{
    Bancos(3);
    Clic(kBancos);
    // A query of only spaces counts as blank.
    Nodo(kBancos)->SetSQLSelect(QStringLiteral("  "));
    lista->mnuVerActualizarLista_Click();
    EXPECT_EQ(ventana.lista.ColumnCount(), 2);
    EXPECT_EQ(ventana.lista.RowCount(), 0);
    // No rows shown, so no range of the rows shown before.
    EXPECT_EQ(ventana.TextoPanel(2).trimmed(), QString());
}

// --- Toolbar -------------------------------------------------------------------

TEST_F(ListaPrincipal, PagingButtonsMoveThroughTheList)
{
    Bancos(60);
    Clic(kBancos);
    // Presses a toolbar button and returns panel 2, whose range tells where paging landed.
    const auto pulsar = [&](const char* boton) {
        lista->tbPrincipal_ButtonClick(QString::fromLatin1(boton));
        return ventana.TextoPanel(2);
    };
    EXPECT_EQ(pulsar("nextReg"), QStringLiteral("Registros desde: 25 hasta: 48"));
    // The second page from 25 ends at row 60 with 12 rows.
    EXPECT_EQ(pulsar("nextReg"), QStringLiteral("Registros desde: 49 hasta: 60"));
    EXPECT_EQ(ventana.lista.RowCount(), 12);
    ventana.SetTextoPanel(2, QStringLiteral("sin tocar"));
    // A next press on the last page does nothing: the panel text set by hand stays.
    EXPECT_EQ(pulsar("nextReg"), QStringLiteral("sin tocar"));
    EXPECT_EQ(pulsar("lastReg"), QStringLiteral("Registros desde: 37 hasta: 60"));
    // Previous moves back one page size from 37 to 13.
    EXPECT_EQ(pulsar("prevReg"), QStringLiteral("Registros desde: 13 hasta: 36"));
    // Previous from 13 stops at position 1, not at 13 - 24.
    EXPECT_EQ(pulsar("prevReg"), QStringLiteral("Registros desde: 1 hasta: 24"));
    EXPECT_EQ(pulsar("nextReg"), QStringLiteral("Registros desde: 25 hasta: 48"));
    EXPECT_EQ(pulsar("firstReg"), QStringLiteral("Registros desde: 1 hasta: 24"));
    EXPECT_EQ(ventana.lista.RowKey(0), QStringLiteral("1"));
}

TEST_F(ListaPrincipal, LastPageOfAShortListLeavesTheListAlone)
{
    Bancos(10);
    Clic(kBancos);
    ventana.lista.ClearRows();
    lista->tbPrincipal_ButtonClick(QStringLiteral("lastReg"));
    // Ten rows fit in one page, so last stays at 1 and the list is not refilled: the rows cleared
    // by hand stay cleared.
    EXPECT_EQ(Registro(kBancos).PosInicial(), 1);
    EXPECT_EQ(ventana.lista.RowCount(), 0);
}

// A toolbar button key and the window command it must run, or empty when none.
struct CasoComando {
    const char* clave;
    const char* comando;
};

class ComandosBarra : public ListaPrincipal, public ::testing::WithParamInterface<CasoComando> {};

TEST_P(ComandosBarra, RunTheFileCommands)
{
    // No node is clicked first: these buttons run window commands without needing a node.
    lista->tbPrincipal_ButtonClick(QString::fromLatin1(GetParam().clave));
    const QString comando = QString::fromLatin1(GetParam().comando);
    EXPECT_EQ(ejecutados, comando.isEmpty() ? QStringList() : QStringList{comando});
}

// Keys match case-sensitively: "nuevo" and unknown keys run no command.
INSTANTIATE_TEST_SUITE_P(Claves, ComandosBarra,
                         ::testing::Values(CasoComando{"Nuevo", "mnuArchivoNuevo"},
                                           CasoComando{"Propiedades", "mnuArchivoPropiedades"},
                                           CasoComando{"Eliminar", "mnuArchivoEliminar"},
                                           CasoComando{"nuevo", ""}, CasoComando{"Otra", ""}));

// --- List events ---------------------------------------------------------------

struct CasoDobleClic {
    // A node and the command a double click on its list must run.
    int id;
    const char* comando;
};

class DobleClic : public ListaPrincipal, public ::testing::WithParamInterface<CasoDobleClic> {};

TEST_P(DobleClic, OpensTheRecordOfTheKind)
{
    Clic(GetParam().id);
    lista->msgPrincipal_DblClick();
    EXPECT_EQ(ejecutados, QStringList{QString::fromLatin1(GetParam().comando)});
}

// Receipts print through the secondary menu, nodes 49 and 50 open structure properties, and banks
// open record properties.
INSTANTIATE_TEST_SUITE_P(Nodos, DobleClic,
                         ::testing::Values(CasoDobleClic{kRecibos, "mnuSecundarioImprimir"},
                                           CasoDobleClic{49, "mnuEstructuraPropiedades"},
                                           CasoDobleClic{50, "mnuEstructuraPropiedades"},
                                           CasoDobleClic{kBancos, "mnuArchivoPropiedades"}));

TEST_F(ListaPrincipal, MouseUpOverFoldersDoesNothing)
{
    for (const int id : {11, 15, 41}) {  // "Gestión", "Mantenimiento", "Contabilidad"
        Clic(id);
        // The menu record is cleared first, so any menu touched by the mouse-up would show up.
        ventana.menus.clear();
        // Button 2 is the right button. Over folder nodes it shows no popup and touches no menu.
        lista->msgPrincipal_MouseUp(2, 0, 0, 0);
        EXPECT_TRUE(ventana.menus.isEmpty()) << id;
        EXPECT_TRUE(ventana.popups.isEmpty()) << id;
    }
}

TEST_F(ListaPrincipal, ALeftButtonKeepsTheWidthsAndShowsNoMenu)
{
    Clic(kBancos);
    ventana.SetMenuVisible(QStringLiteral("mnuSolicitudesImprimir"), false);
    ventana.SetMenuVisible(QStringLiteral("mnuSolicitudesMatrimonioImprimir"), true);
    ventana.lista.SetColumnWidth(0, 1234);
    // Button 1, the left button, writes the list widths back to the node and resets the two
    // request print items, but opens no popup.
    lista->msgPrincipal_MouseUp(1, 0, 0, 0);
    EXPECT_EQ(Nodo(kBancos)->colCampo().Item(1)->Ancho(), 1234);
    EXPECT_TRUE(ventana.menus[QStringLiteral("mnuSolicitudesImprimir")].visible);
    EXPECT_FALSE(ventana.menus[QStringLiteral("mnuSolicitudesMatrimonioImprimir")].visible);
    EXPECT_TRUE(ventana.popups.isEmpty());
}

TEST_F(ListaPrincipal, TheNewCaptionReadsNuevaOnlyWhileTheMenuIsOpen)
{
    Clic(12);  // "Remesas"
    // Right-clicking the remittance list opens the secondary popup.
    lista->msgPrincipal_MouseUp(2, 0, 0, 0);
    ASSERT_EQ(ventana.popups.size(), 1);
    EXPECT_EQ(ventana.popups.first().menu, QStringLiteral("mnuSecundario"));
    // The fake window records the new item's caption as it was while the popup was open.
    EXPECT_EQ(ventana.popups.first().captionNuevo, QStringLiteral("&Nueva"));
    // After the popup, the caption is back to "&Nuevo".
    EXPECT_EQ(ventana.menus[QStringLiteral("mnuSecundarioNuevo")].caption, QStringLiteral("&Nuevo"));
}

TEST_F(ListaPrincipal, TheVoidItemFollowsTheCurrentEntry)
{
    LibroBautismo(2);  // entry 1 voided, entry 2 not
    Clic(kPartidasBautismo);
    ASSERT_EQ(ventana.lista.RowCount(), 2);
    // Before any row is made current, the void item offers to invalidate.
    lista->msgPrincipal_MouseUp(2, 0, 0, 0);
    EXPECT_EQ(ventana.popups.last().estado[QStringLiteral("mnuPartidasAnular")].caption, QStringLiteral("Inva&lidar"));
    ventana.lista.SetCurrentRow(0);
    lista->msgPrincipal_MouseUp(2, 0, 0, 0);
    // Row 0 is entry 1, which is voided, so the item offers to validate.
    EXPECT_EQ(ventana.popups.last().estado[QStringLiteral("mnuPartidasAnular")].caption, QStringLiteral("Va&lidar"));
    ventana.lista.SetCurrentRow(1);
    lista->msgPrincipal_MouseUp(2, 0, 0, 0);
    EXPECT_EQ(ventana.popups.last().estado[QStringLiteral("mnuPartidasAnular")].caption, QStringLiteral("Inva&lidar"));
    // Entry lists use the entries popup, not the secondary one.
    EXPECT_EQ(ventana.popups.last().menu, QStringLiteral("mnuPartidas"));
}

TEST_F(ListaPrincipal, AVoidedConfirmationOffersValidation)
{
    conLocal.Exec(QStringLiteral("INSERT INTO Institucion (Nombre) VALUES ('Parroquia')"));
    // The book is seeded as new.
    conLocal.Exec(QStringLiteral("INSERT INTO Libro_Confirmacion (CodInstitucion, Nombre, Nuevo) VALUES (1, 'L', True)"));
    conLocal.Exec(QStringLiteral("INSERT INTO Confirmacion (CodLibro, Folio, Numero, Anulada, Nombre) "
                                 "VALUES (1, 1, '1', True, 'Ana')"));
    // The confirmation's date is stored in its own data row, linked by confirmation id 1.
    conLocal.Exec(QStringLiteral("INSERT INTO Confirmacion_Datos (CodConfirmacion, FechaConfirmacion) VALUES (1, '20050101')"));
    Clic(kPartidasConfirmacion);
    ASSERT_EQ(ventana.lista.RowCount(), 1);
    ventana.lista.SetCurrentRow(0);
    lista->msgPrincipal_MouseUp(2, 0, 0, 0);
    const auto& estado = ventana.popups.last().estado;
    EXPECT_EQ(estado[QStringLiteral("mnuPartidasAnular")].caption, QStringLiteral("Va&lidar"));
    // For this voided entry of a new book, the popup hides the slip print and shows the
    // notification without book.
    EXPECT_FALSE(estado[QStringLiteral("mnuPartidasImprimirVolante")].visible);
    EXPECT_TRUE(estado[QStringLiteral("mnuPartidasImprimirNotificacionSinLibro")].visible);
}

} // namespace
