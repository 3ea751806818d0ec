#include "platform/vb/Twips.h"
#include "platform/vb/VbError.h"
#include "platform/widgets/NvList.h"
#include "platform/widgets/NvListFilterRow.h"
#include "support/ErrorNumber.h"

#include <QAbstractItemDelegate>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyle>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

using widgets::NvColumnKind;
using widgets::NvList;

namespace {

class NvListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        lista.resize(600, 300);
        lista.SetColumnCount(3);
        for (int i = 0; i < 3; ++i) {
            lista.SetColumnCaption(i, QStringLiteral("Col %1").arg(i));
            lista.SetColumnKey(i, QString::number(10 + i));
            lista.SetColumnWidth(i, 1500);
        }
    }

    void Llenar(int filas)
    {
        for (int r = 0; r < filas; ++r) {
            lista.AddRow(QStringLiteral("a%1\tb%1\tc%1 ").arg(r), 100 + r);
            lista.SetRowKey(r, QString::number(100 + r));
        }
        lista.EndFill();
    }

    QPoint CentroFila(int fila) const
    {
        return lista.View()->visualRect(lista.View()->model()->index(fila, 0)).center();
    }

    int Dibujado(int columna) const { return lista.View()->horizontalHeader()->sectionSize(columna); }

    // What the view's own delegate says a cell needs, and the grid line.
    int NecesitaCelda(int fila, int columna) const
    {
        QStyleOptionViewItem opcion;
        opcion.initFrom(lista.View());
        opcion.font = lista.View()->font();
        opcion.widget = lista.View();
        const QModelIndex celda = lista.View()->model()->index(fila, columna);
        return lista.View()->itemDelegate()->sizeHint(opcion, celda).width() + 1;
    }

    // A header's text between the style's margins.
    int NecesitaCabecera(int columna) const
    {
        QHeaderView* cabecera = lista.View()->horizontalHeader();
        const int margen = cabecera->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, cabecera);
        return QFontMetrics(cabecera->font()).horizontalAdvance(lista.ColumnCaption(columna)) + 2 * margen;
    }

    // Columns of a book list at its stored widths, far too narrow for the
    // font: a free text, a date, an amount, a word and a number.
    void ColumnasEstrechas()
    {
        const struct {
            const char* caption;
            NvColumnKind clase;
        } columnas[] = {{"Institución", NvColumnKind::Text},
                        {"Fecha de creación", NvColumnKind::Date},
                        {"Importe total", NvColumnKind::Amount},
                        {"Estado", NvColumnKind::Word},
                        {"Total de partidas", NvColumnKind::Number}};
        lista.SetColumnCount(5);
        for (int i = 0; i < 5; ++i) {
            lista.SetColumnWidth(i, 400);
            lista.SetColumnCaption(i, QString::fromUtf8(columnas[i].caption));
            lista.SetColumnKey(i, QString::number(50 + i));
            lista.SetColumnKind(i, columnas[i].clase);
        }
        lista.AddRow(QStringLiteral("Parroquia de San Miguel Arcángel\t26/10/1999\t1.234.567,89\tAbierto\t7 "), 1);
        lista.AddRow(QStringLiteral("Parroquia\t---\t5,00\tCerrado\t1234 "), 2);
        lista.EndFill();
    }

    NvList lista;
};

TEST_F(NvListTest, ColumnsKeepCaptionsKeysAndExactTwips)
{
    // 1510 twips is no whole number of pixels: it must still read back as set.
    lista.SetColumnWidth(1, 1510);
    EXPECT_EQ(lista.ColumnCount(), 3);
    EXPECT_EQ(lista.ColumnCaption(2), QStringLiteral("Col 2"));
    EXPECT_EQ(lista.ColumnKey(0), QStringLiteral("10"));
    EXPECT_EQ(lista.ColumnWidth(1), 1510);
    EXPECT_EQ(lista.View()->horizontalHeader()->sectionSize(1), vb::TwipsToPixelsX(1510));
    EXPECT_EQ(lista.View()->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Col 2"));
}

TEST_F(NvListTest, BadIndexesAndTooManyColumnsRaise)
{
    using testsupport::ErrorNumberOf;
    EXPECT_EQ(ErrorNumberOf([&] { lista.ColumnWidth(3); }), NvList::ErrIndicePropiedad);
    EXPECT_EQ(ErrorNumberOf([&] { lista.SetColumnCaption(-1, {}); }), NvList::ErrIndicePropiedad);
    EXPECT_EQ(ErrorNumberOf([&] { lista.RowKey(0); }), NvList::ErrIndicePropiedad);
    EXPECT_EQ(ErrorNumberOf([&] { lista.SetColumnCount(256); }), vb::ErrOverflow);
    EXPECT_EQ(lista.ColumnCount(), 3);
}

TEST_F(NvListTest, RowsSplitIntoCellsWithTheirIdsAndKeys)
{
    Llenar(2);
    ASSERT_EQ(lista.RowCount(), 2);
    EXPECT_EQ(lista.RowText(1), QStringLiteral("a1\tb1\tc1 "));
    EXPECT_EQ(lista.CellText(1, 2), QStringLiteral("c1"));  // the final blank is no part of the cell
    EXPECT_EQ(lista.RowId(1), 101);
    EXPECT_EQ(lista.RowKey(0), QStringLiteral("100"));
    EXPECT_EQ(lista.View()->model()->data(lista.View()->model()->index(0, 1)).toString(), QStringLiteral("b0"));
    // A key given as a number reads as its digits, until a text replaces it.
    lista.AddRow(QStringList{QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z")}, 7, -9007199254740993);
    EXPECT_EQ(lista.RowKey(2), QStringLiteral("-9007199254740993"));
    lista.SetRowKey(2, QStringLiteral("otra"));
    EXPECT_EQ(lista.RowKey(2), QStringLiteral("otra"));
}

TEST_F(NvListTest, RowsReachTheViewWhenTheFillEnds)
{
    lista.AddRow(QStringLiteral("x\ty\tz "), 1);
    lista.SetRowKey(0, QStringLiteral("1"));
    EXPECT_EQ(lista.RowCount(), 1);
    EXPECT_EQ(lista.View()->model()->rowCount(), 0);
    QSignalSpy insertadas(lista.View()->model(), &QAbstractItemModel::rowsInserted);
    lista.EndFill();
    EXPECT_EQ(lista.View()->model()->rowCount(), 1);
    EXPECT_EQ(insertadas.count(), 1);
    lista.EndFill();  // also with nothing added
    EXPECT_EQ(insertadas.count(), 1);
}

// A page follows another: the view shows the old rows until the new page
// ends, which then takes their places; no row is current any more, and the
// view shows the new page from its top, with as many rows as it has.
TEST_F(NvListTest, ANewPageReplacesTheOldOneInTheView)
{
    lista.resize(600, 120);
    lista.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&lista));
    const QAbstractItemModel* vista = lista.View()->model();
    for (const int filas : {3, 5, 2, 0, 4}) {
        Llenar(20);
        lista.SetCurrentRow(15);
        lista.View()->scrollTo(vista->index(19, 0));
        ASSERT_GT(lista.View()->verticalScrollBar()->value(), 0);
        lista.ClearRows();
        EXPECT_EQ(lista.RowCount(), 0);
        EXPECT_EQ(lista.CurrentRow(), -1);
        EXPECT_TRUE(lista.RowKey(lista.CurrentRow()).isEmpty());
        for (int r = 0; r < filas; ++r)
            lista.AddRow(QStringLiteral("n%1\to\tp ").arg(r), 300 + r);
        EXPECT_EQ(lista.RowCount(), filas);
        if (filas > 0) {
            EXPECT_EQ(lista.RowId(filas - 1), 300 + filas - 1) << "the new page's rows, before they are shown";
        }
        lista.EndFill();
        EXPECT_EQ(vista->rowCount(), filas) << filas;
        for (int r = 0; r < filas; ++r)
            EXPECT_EQ(vista->index(r, 0).data().toString(), QStringLiteral("n%1").arg(r)) << r;
        EXPECT_EQ(lista.CurrentRow(), -1);
        EXPECT_EQ(lista.View()->verticalScrollBar()->value(), 0);
        lista.ClearRows();
    }
}

// A fill that ends in an error never reaches EndFill: the old page must not
// stay shown behind the message about it.
TEST_F(NvListTest, AFillAbandonedLeavesNoOldRowsShown)
{
    const QAbstractItemModel* vista = lista.View()->model();
    Llenar(5);
    lista.ClearRows();
    lista.AddRow(QStringLiteral("n\to\tp "), 1);
    QCoreApplication::processEvents();
    EXPECT_EQ(vista->rowCount(), 0);
    EXPECT_EQ(lista.RowCount(), 1);
    EXPECT_EQ(lista.RowId(0), 1);
    lista.EndFill();
    EXPECT_EQ(vista->rowCount(), 1);
    EXPECT_EQ(vista->index(0, 0).data().toString(), QStringLiteral("n"));
}

TEST_F(NvListTest, ClearRowsKeepsColumnsAndFilterTexts)
{
    Llenar(3);
    lista.SetFilterText(1, QStringLiteral(" Pérez "));
    lista.ClearRows();
    EXPECT_EQ(lista.RowCount(), 0);
    EXPECT_EQ(lista.ColumnCount(), 3);
    EXPECT_EQ(lista.FilterText(1), QStringLiteral(" Pérez "));
}

TEST_F(NvListTest, FilterCellsFollowTheColumns)
{
    EXPECT_EQ(lista.FilterRow()->CellCount(), 3);
    lista.SetFilterText(2, QStringLiteral("abc"));
    lista.SetColumnCount(4);
    EXPECT_EQ(lista.FilterRow()->CellCount(), 4);
    EXPECT_EQ(lista.FilterText(2), QStringLiteral("abc"));
    EXPECT_EQ(lista.FilterText(3), QString());
    lista.SetColumnCount(2);
    EXPECT_EQ(lista.FilterRow()->CellCount(), 2);
}

// "Zzzz" typed for one node's list must not stay under another node's
// column, where the filter would search that column for it.
TEST_F(NvListTest, AColumnGivenAnotherKeyLosesItsFilterTextAndKind)
{
    lista.SetFilterText(0, QStringLiteral("Zzzz"));
    lista.SetFilterText(1, QStringLiteral("abc"));
    lista.SetColumnKind(0, NvColumnKind::Date);
    lista.SetColumnKind(1, NvColumnKind::Amount);
    lista.SetColumnKey(0, QStringLiteral("77"));
    lista.SetColumnKey(1, QStringLiteral("11"));  // the key it had: the same column
    EXPECT_EQ(lista.FilterText(0), QString());
    EXPECT_EQ(lista.ColumnKind(0), NvColumnKind::Text);
    EXPECT_EQ(lista.FilterText(1), QStringLiteral("abc"));
    EXPECT_EQ(lista.ColumnKind(1), NvColumnKind::Amount);
}

TEST_F(NvListTest, NarrowColumnsAreDrawnWideEnoughButReadBackAsStored)
{
    ColumnasEstrechas();
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(lista.ColumnWidth(i), 400) << i;
        EXPECT_GE(Dibujado(i), NecesitaCabecera(i)) << i;
    }
    // Free text may be cut; dates, amounts, words and numbers never.
    EXPECT_LT(Dibujado(0), NecesitaCelda(0, 0));
    for (int fila = 0; fila < 2; ++fila) {
        for (int i = 1; i < 5; ++i)
            EXPECT_GE(Dibujado(i), NecesitaCelda(fila, i)) << fila << ", " << i;
    }
    // A column wide enough is drawn at its own width.
    lista.SetColumnWidth(1, 4000);
    EXPECT_EQ(Dibujado(1), vb::TwipsToPixelsX(4000));
}

// A list wider than its columns gives the free width to the free text
// columns whose values are cut, never more than they lack, and shares it
// when it is short; the widths read back stay the stored ones.
TEST_F(NvListTest, TheWidthLeftFreeGoesToTheTextColumnsThatAreCut)
{
    lista.resize(900, 300);
    lista.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&lista));
    lista.SetColumnKind(1, NvColumnKind::Number);
    lista.AddRow(QStringLiteral("Josefa Fernández-Villaverde de la Concepción\t7\tcorto "), 1);
    lista.AddRow(QStringLiteral("Ana\t12\tMaría del Pilar Núñez "), 2);
    lista.EndFill();
    const int libre = lista.View()->viewport()->width();
    EXPECT_GE(Dibujado(0), NecesitaCelda(0, 0));
    EXPECT_GE(Dibujado(2), NecesitaCelda(1, 2));
    EXPECT_LT(Dibujado(0), NecesitaCelda(0, 0) + 10) << "no more than it lacks";
    EXPECT_EQ(Dibujado(1), vb::TwipsToPixelsX(1500)) << "a number column is not cut";
    EXPECT_LE(Dibujado(0) + Dibujado(1) + Dibujado(2), libre);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(lista.ColumnWidth(i), 1500) << i;

    // A second EndFill with nothing new keeps the layout; one after a row
    // was added lays it out for that row too.
    const int antes = Dibujado(2);
    lista.EndFill();
    EXPECT_EQ(Dibujado(2), antes);
    lista.AddRow(QStringLiteral("B\t1\tMaría del Pilar Núñez de Arce y Fernández "), 3);
    lista.EndFill();
    EXPECT_GT(Dibujado(2), antes);
    EXPECT_GE(Dibujado(2), qMin(NecesitaCelda(2, 2), libre - Dibujado(0) - Dibujado(1)));

    // Narrower, the cut columns share what is left and nothing scrolls.
    lista.resize(350, 300);
    QCoreApplication::sendPostedEvents();
    const int estrecho = lista.View()->viewport()->width();
    ASSERT_GT(estrecho, 3 * vb::TwipsToPixelsX(1500));
    EXPECT_EQ(Dibujado(0) + Dibujado(1) + Dibujado(2), estrecho);
    EXPECT_GT(Dibujado(0), vb::TwipsToPixelsX(1500));
    EXPECT_GT(Dibujado(2), vb::TwipsToPixelsX(1500));

    // Narrower than the stored widths, they are drawn at those.
    lista.resize(200, 300);
    QCoreApplication::sendPostedEvents();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Dibujado(i), vb::TwipsToPixelsX(1500)) << i;
}

// Values that fitted their column when the page was shown are not measured
// then; a column narrowed afterwards by the user must still get the free
// width they lack.
TEST_F(NvListTest, AColumnNarrowedAfterThePageGetsTheFreeWidthItsValuesLack)
{
    lista.resize(900, 300);
    lista.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&lista));
    lista.SetColumnWidth(0, 4000);
    lista.AddRow(QStringLiteral("María del Pilar\tb\tc "), 1);
    lista.EndFill();
    ASSERT_GE(Dibujado(0), NecesitaCelda(0, 0));
    lista.View()->horizontalHeader()->resizeSection(0, 5);
    ASSERT_LT(Dibujado(0), NecesitaCelda(0, 0));
    lista.resize(901, 300);
    QCoreApplication::sendPostedEvents();
    EXPECT_GE(Dibujado(0), NecesitaCelda(0, 0));
    EXPECT_LT(Dibujado(0), NecesitaCelda(0, 0) + 10) << "no more than it lacks";
}

TEST_F(NvListTest, ADateColumnFitsADateBeforeAnyRowArrives)
{
    lista.SetColumnCaption(0, QStringLiteral("F"));
    lista.AddRow(QStringLiteral("00/00/0000\tb\tc "), 1);
    lista.AddRow(QStringLiteral("28/08/2088\tb\tc "), 2);
    lista.EndFill();
    const int necesita = qMax(NecesitaCelda(0, 0), NecesitaCelda(1, 0));
    lista.ClearRows();
    lista.SetColumnWidth(0, 300);
    lista.SetColumnKind(0, NvColumnKind::Date);
    lista.EndFill();  // an empty page
    EXPECT_GE(Dibujado(0), necesita);
    EXPECT_EQ(lista.ColumnWidth(0), 300);
}

TEST_F(NvListTest, ABiggerFontWidensTheColumnsThatNeedIt)
{
    ColumnasEstrechas();
    QFont grande = lista.font();
    grande.setPointSizeF(grande.pointSizeF() * 2);
    lista.setFont(grande);
    QCoreApplication::sendPostedEvents();
    for (int i = 1; i < 5; ++i)
        EXPECT_GE(Dibujado(i), NecesitaCelda(0, i)) << i;
    EXPECT_GE(Dibujado(0), NecesitaCabecera(0));
    EXPECT_EQ(lista.ColumnWidth(1), 400);
}

TEST_F(NvListTest, NumbersAndAmountsAreRightAligned)
{
    const struct {
        NvColumnKind clase;
        bool derecha;
    } casos[] = {{NvColumnKind::Text, false},
                 {NvColumnKind::Word, false},
                 {NvColumnKind::Date, false},
                 {NvColumnKind::Number, true},
                 {NvColumnKind::Amount, true}};
    Llenar(1);
    QAbstractItemModel* modelo = lista.View()->model();
    for (const auto& c : casos) {
        lista.SetColumnKind(2, c.clase);
        const auto celda = Qt::Alignment(modelo->index(0, 2).data(Qt::TextAlignmentRole).toInt());
        const auto cabecera = Qt::Alignment(modelo->headerData(2, Qt::Horizontal, Qt::TextAlignmentRole).toInt());
        EXPECT_EQ(bool(celda & Qt::AlignRight), c.derecha) << int(c.clase);
        EXPECT_EQ(bool(cabecera & Qt::AlignRight), c.derecha) << int(c.clase);
    }
}

TEST_F(NvListTest, FilterCellsSitOverTheirColumns)
{
    lista.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&lista));
    QHeaderView* cabecera = lista.View()->horizontalHeader();
    for (int i = 0; i < 3; ++i) {
        QLineEdit* celda = lista.FilterRow()->Cell(i);
        const int x = cabecera->mapTo(&lista, QPoint(cabecera->sectionViewportPosition(i), 0)).x();
        EXPECT_EQ(celda->mapTo(&lista, QPoint(0, 0)).x(), x);
        EXPECT_EQ(celda->width(), cabecera->sectionSize(i));
    }
}

TEST_F(NvListTest, CurrentRowIsMinusOneWithoutSelectionAndItsKeyEmpty)
{
    Llenar(2);
    EXPECT_EQ(lista.CurrentRow(), -1);
    EXPECT_EQ(lista.RowKey(lista.CurrentRow()), QString());
    lista.SetCurrentRow(1);
    EXPECT_EQ(lista.CurrentRow(), 1);
}

TEST_F(NvListTest, UserSelectionRaisesRowSelectedButCodeDoesNot)
{
    Llenar(3);
    lista.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&lista));
    QSignalSpy seleccion(&lista, &NvList::RowSelected);
    lista.SetCurrentRow(0);
    lista.ClearRows();
    Llenar(3);
    EXPECT_EQ(seleccion.count(), 0);
    QTest::mouseClick(lista.View()->viewport(), Qt::LeftButton, {}, CentroFila(2));
    EXPECT_EQ(seleccion.count(), 1);
    EXPECT_EQ(lista.CurrentRow(), 2);
}

TEST_F(NvListTest, DoubleClickAndMouseUpReachTheOwner)
{
    Llenar(2);
    lista.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&lista));
    QSignalSpy doble(&lista, &NvList::DblClick);
    QSignalSpy soltar(&lista, &NvList::MouseUp);
    QTest::mouseClick(lista.View()->viewport(), Qt::RightButton, Qt::ShiftModifier, CentroFila(1));
    ASSERT_EQ(soltar.count(), 1);
    EXPECT_EQ(soltar.at(0).at(0).toInt(), 2);
    EXPECT_EQ(soltar.at(0).at(1).toInt(), 1);
    EXPECT_EQ(soltar.at(0).at(3).toInt(), vb::PixelsToTwipsY(CentroFila(1).y()));
    EXPECT_EQ(lista.CurrentRow(), 1);  // a right click selects the row under it
    // A double click is a press, a release and the double click event.
    QTest::mouseClick(lista.View()->viewport(), Qt::LeftButton, {}, CentroFila(0));
    QTest::mouseDClick(lista.View()->viewport(), Qt::LeftButton, {}, CentroFila(0));
    EXPECT_EQ(doble.count(), 1);
}

TEST_F(NvListTest, UserResizeIsReadBackInTwips)
{
    lista.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&lista));
    // A resize that does not come from SetColumnWidth is the user's.
    lista.View()->horizontalHeader()->resizeSection(0, 160);
    EXPECT_EQ(lista.ColumnWidth(0), vb::PixelsToTwipsX(160));
    EXPECT_EQ(lista.ColumnWidth(1), 1500);
}

TEST_F(NvListTest, TheUserNarrowsAColumnDownToWhatItNeedsAndNoFurther)
{
    ColumnasEstrechas();
    lista.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&lista));
    QHeaderView* cabecera = lista.View()->horizontalHeader();
    cabecera->resizeSection(1, 300);
    cabecera->resizeSection(1, 5);
    EXPECT_GE(Dibujado(1), NecesitaCelda(0, 1));
    EXPECT_EQ(lista.ColumnWidth(1), vb::PixelsToTwipsX(Dibujado(1)));
    // A free text column may be narrowed to its header.
    cabecera->resizeSection(0, 5);
    EXPECT_GE(Dibujado(0), NecesitaCabecera(0));
    EXPECT_LT(Dibujado(0), NecesitaCelda(0, 0));
    EXPECT_EQ(lista.ColumnWidth(0), vb::PixelsToTwipsX(Dibujado(0)));
}

} // namespace
