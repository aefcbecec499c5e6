// One contract for both grids: the grid in memory that plain tests use and
// the Qt adapter of the screens, under the offscreen platform. Screen logic
// tested on the first behaves the same on the second.
#include <gtest/gtest.h>

#include <QApplication>
#include <QScrollBar>
#include <memory>

#include "grid_edit_state.h"
#include "grid_helpers.h"
#include "memory_grid.h"
#include "qt_flex_grid.h"

namespace quarvel {
namespace {

// Makes a grid of each kind and selects a block in it as a user would.
template <class G>
struct GridMaker;

template <>
struct GridMaker<MemoryGrid> {
    std::unique_ptr<MemoryGrid> grid;
    MemoryGrid& Make(int rows, int cols, int fixedRows, int fixedCols)
    {
        grid = std::make_unique<MemoryGrid>(rows, cols, fixedRows, fixedCols);
        return *grid;
    }
    void Select(int row, int col, int rowSel, int colSel) { grid->Select(row, col, rowSel, colSel); }
};

template <>
struct GridMaker<QtFlexGrid> {
    std::unique_ptr<QTableWidget> table = std::make_unique<QTableWidget>();
    std::unique_ptr<QtFlexGrid> grid;
    QtFlexGrid& Make(int rows, int cols, int fixedRows, int fixedCols)
    {
        grid = std::make_unique<QtFlexGrid>(*table, rows, cols, fixedRows, fixedCols);
        return *grid;
    }
    void Select(int row, int col, int rowSel, int colSel)
    {
        table->setCurrentCell(row, col, QItemSelectionModel::ClearAndSelect);
        table->setRangeSelected(QTableWidgetSelectionRange(std::min(row, rowSel), std::min(col, colSel),
                                                           std::max(row, rowSel), std::max(col, colSel)),
                                true);
    }
};

template <class G>
class GridContract : public testing::Test {
protected:
    GridMaker<G> maker;
};

using GridKinds = testing::Types<MemoryGrid, QtFlexGrid>;
TYPED_TEST_SUITE(GridContract, GridKinds);

TYPED_TEST(GridContract, StartsOnTheFirstCellAfterTheFixedParts)
{
    struct Case {
        int rows, cols, fixedRows, fixedCols, row, col;
    };
    for (const Case c : {Case{5, 4, 1, 1, 1, 1}, Case{5, 2, 0, 1, 0, 1}, Case{1, 3, 1, 1, 0, 1}, Case{4, 1, 1, 1, 1, 0}}) {
        FlexGrid& g = this->maker.Make(c.rows, c.cols, c.fixedRows, c.fixedCols);
        EXPECT_EQ(g.Row(), c.row) << c.rows << "x" << c.cols;
        EXPECT_EQ(g.Col(), c.col) << c.rows << "x" << c.cols;
        EXPECT_EQ(g.RowSel(), c.row);
        EXPECT_EQ(g.ColSel(), c.col);
        EXPECT_EQ(g.FixedRows(), c.fixedRows);
        EXPECT_EQ(g.FixedCols(), c.fixedCols);
    }
}

TYPED_TEST(GridContract, AMoveCollapsesTheSelectionOntoTheNewCell)
{
    FlexGrid& g = this->maker.Make(6, 5, 1, 1);
    this->maker.Select(1, 1, 3, 4);
    EXPECT_EQ(g.RowSel(), 3);
    EXPECT_EQ(g.ColSel(), 4);
    ASSERT_TRUE(g.SetRow(2));
    EXPECT_EQ(g.Row(), 2);
    EXPECT_EQ(g.RowSel(), 2);
    EXPECT_EQ(g.ColSel(), 1);
    this->maker.Select(2, 1, 4, 3);
    ASSERT_TRUE(g.SetCol(3));
    EXPECT_EQ(g.Col(), 3);
    EXPECT_EQ(g.RowSel(), 2);
    EXPECT_EQ(g.ColSel(), 3);
}

TYPED_TEST(GridContract, MovesPastTheGridAreRefusedAndChangeNothing)
{
    FlexGrid& g = this->maker.Make(4, 3, 1, 1);
    ASSERT_TRUE(g.SetRow(2));
    for (int bad : {-1, 4, 100}) EXPECT_FALSE(g.SetRow(bad)) << bad;
    for (int bad : {-1, 3}) EXPECT_FALSE(g.SetCol(bad)) << bad;
    EXPECT_EQ(g.Row(), 2);
    EXPECT_EQ(g.Col(), 1);
    // Fixed cells are cells: code may move onto them.
    EXPECT_TRUE(g.SetRow(0));
    EXPECT_TRUE(g.SetCol(0));
}

TYPED_TEST(GridContract, ACellOutsideTheGridStopsTheProcess)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    FlexGrid& g = this->maker.Make(3, 2, 1, 1);
    EXPECT_DEATH(g.TextMatrix(3, 0), "cell \\(3, 0\\) outside 3 rows x 2 columns");
    EXPECT_DEATH(g.TextMatrix(0, -1), "outside");
    EXPECT_DEATH(g.SetTextMatrix(-1, 1, "x"), "outside");
    EXPECT_DEATH(g.SetTextMatrix(1, 2, "x"), "outside");
}

TYPED_TEST(GridContract, FillsCopyTheStagedTextsAndEndOnTheLastCell)
{
    auto state = std::make_unique<GridEditState>();
    for (int c = 0; c <= 3; ++c)
        for (int r = 0; r <= 2; ++r) state->GridText(c, r) = QStringLiteral("%1.%2").arg(r).arg(c);
    FlexGrid& g = this->maker.Make(3, 4, 1, 1);
    FillGridCells(g, 0, 0, *state);
    for (int c = 0; c <= 3; ++c)
        for (int r = 0; r <= 2; ++r) EXPECT_EQ(g.TextMatrix(r, c), state->GridText(c, r));
    EXPECT_EQ(g.Row(), 2);
    EXPECT_EQ(g.Col(), 3);
    state->GridText(1, 1) = "col";
    FillGridCol(g, 1, 1, *state);
    EXPECT_EQ(g.TextMatrix(1, 1), "col");
    EXPECT_EQ(g.Row(), 2);
    EXPECT_EQ(g.Col(), 1);
    state->GridText(2, 1) = "row";
    FillGridRow(g, 2, 1, *state);
    EXPECT_EQ(g.TextMatrix(1, 2), "row");
    EXPECT_EQ(g.TextMatrix(1, 1), "col");
    EXPECT_EQ(g.Row(), 1);
    EXPECT_EQ(g.Col(), 3);
}

TYPED_TEST(GridContract, ReshapingKeepsTheTextsThatStillFitAndTheCurrentCellInside)
{
    FlexGrid& g = this->maker.Make(4, 4, 1, 1);
    g.SetTextMatrix(1, 1, "kept");
    g.SetTextMatrix(3, 3, "dropped");
    ASSERT_TRUE(g.SetRow(3));
    ASSERT_TRUE(g.SetCol(3));
    g.SetShape(3, 2, 1, 1);
    EXPECT_EQ(g.Rows(), 3);
    EXPECT_EQ(g.Cols(), 2);
    EXPECT_EQ(g.TextMatrix(1, 1), "kept");
    EXPECT_LT(g.Row(), 3);
    EXPECT_LT(g.Col(), 2);
    g.SetShape(4, 4, 1, 1);
    EXPECT_EQ(g.TextMatrix(3, 3), "");
}

// The Qt adapter alone: what a user sees of code-made moves.
class QtGrid : public testing::Test {
protected:
    QTableWidget table;
};

TEST_F(QtGrid, AFillLeavesTheViewOnTheFirstCellsAndRunsNoEnteredHandler)
{
    table.resize(400, 200);
    QtFlexGrid grid(table, 23, 51);
    table.show();
    int entered = 0;
    grid.OnCellEntered([&] { ++entered; });
    auto state = std::make_unique<GridEditState>();
    FillGridCells(grid, 0, 0, *state);
    FillGridCol(grid, 3, 1, *state);
    FillGridRow(grid, 1, 4, *state);
    EXPECT_EQ(entered, 0);
    EXPECT_EQ(table.horizontalScrollBar()->value(), 0);
    EXPECT_EQ(table.verticalScrollBar()->value(), 0);
    // A move made after the fill is the grid's own again.
    grid.SetRow(2);
    EXPECT_EQ(entered, 1);
}

TEST_F(QtGrid, TheAdapterMayEndBeforeItsTable)
{
    int entered = 0;
    {
        QtFlexGrid grid(table, 4, 4);
        grid.OnCellEntered([&] { ++entered; });
    }
    table.setCurrentCell(2, 2);
    table.setFocus();
    EXPECT_EQ(entered, 0);
}

}  // namespace
}  // namespace quarvel

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
