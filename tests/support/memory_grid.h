// A grid and a clipboard in memory, behaving as the grid control does: it
// starts on the first cell after the fixed parts, setting the current row or
// column collapses the selection, a move past the grid is refused and a cell
// outside it stops the process; a copy moves the current cell inside the
// selection without changing it; a click on a caption goes to the value cell
// it stands for, a click on a spacer leaves no cell current (as in an entry
// grid), and select all keeps the current cell. The grid contract test holds
// it to QtFlexGrid.
#pragma once

#include <algorithm>
#include <optional>
#include <vector>

#include "flex_grid.h"

namespace quarvel {

class MemoryGrid : public FlexGrid {
public:
    MemoryGrid(int rows, int cols, int fixedRows = 1, int fixedCols = 1)
        : rows_(rows), cols_(cols), fixedRows_(fixedRows), fixedCols_(fixedCols),
          row_(std::min(fixedRows, rows - 1)), col_(std::min(fixedCols, cols - 1)), rowSel_(row_), colSel_(col_),
          cells_(static_cast<std::size_t>(rows * cols))
    {
    }

    int Rows() const override { return rows_; }
    int Cols() const override { return cols_; }
    int Row() const override { return row_; }
    int Col() const override { return col_; }
    int RowSel() const override { return rowSel_; }
    int ColSel() const override { return colSel_; }
    bool HasCurrent() const override { return current_; }
    bool SetRow(int r) override
    {
        if (r < 0 || r >= rows_) return false;
        current_ = true;
        row_ = rowSel_ = r;
        colSel_ = col_;
        all_ = false;
        return true;
    }
    bool SetCol(int c) override
    {
        if (c < 0 || c >= cols_) return false;
        current_ = true;
        col_ = colSel_ = c;
        rowSel_ = row_;
        all_ = false;
        return true;
    }
    void SetCurrentKeepingSelection(int r, int c) override
    {
        if (all_) {
            row_ = r;
            col_ = c;
            return;
        }
        const CellBlock b = Selection();
        row_ = r;
        col_ = c;
        rowSel_ = r == b.row0 ? b.row1 : b.row0;
        colSel_ = c == b.col0 ? b.col1 : b.col0;
    }
    void SetShape(int rows, int cols, int fixedRows, int fixedCols) override
    {
        std::vector<QString> cells(static_cast<std::size_t>(rows * cols));
        for (int r = 0; r < std::min(rows, rows_); ++r)
            for (int c = 0; c < std::min(cols, cols_); ++c)
                cells[static_cast<std::size_t>(r * cols + c)] = cells_[static_cast<std::size_t>(r * cols_ + c)];
        rows_ = rows;
        cols_ = cols;
        fixedRows_ = fixedRows;
        fixedCols_ = fixedCols;
        cells_ = std::move(cells);
        row_ = rowSel_ = std::min(row_, rows - 1);
        col_ = colSel_ = std::min(col_, cols - 1);
    }
    int FixedRows() const override { return fixedRows_; }
    int FixedCols() const override { return fixedCols_; }
    QString TextMatrix(int r, int c) const override { return cells_[Index(r, c)]; }
    void SetTextMatrix(int r, int c, const QString& t) override { cells_[Index(r, c)] = t; }
    void SetFocus() override { ++focusCount; }

    CellBlock Selection() const override
    {
        return all_ ? CellBlock{0, rows_ - 1, 0, cols_ - 1} : FlexGrid::Selection();
    }

    // The user's click on a cell.
    void Click(int r, int c)
    {
        if (IsValueCell(r, c)) {
            SetRow(r);
            SetCol(c);
        } else if (r < fixedRows_ || c < fixedCols_) {
            if (const std::optional<Cell> cell = ValueCellFor(*this, r, c)) Click(cell->row, cell->col);
        } else {
            current_ = false;
            all_ = false;
        }
    }
    // Every cell selected; the current cell stays.
    void SelectAll() { all_ = true; }

    // A selection from the current cell to (rowSel, colSel).
    void Select(int row, int col, int rowSel, int colSel)
    {
        SetRow(row);
        SetCol(col);
        rowSel_ = rowSel;
        colSel_ = colSel;
    }

    int focusCount = 0;

private:
    std::size_t Index(int r, int c) const
    {
        if (r < 0 || c < 0 || r >= rows_ || c >= cols_) GridCellOutOfRange(r, c, rows_, cols_);
        return static_cast<std::size_t>(r * cols_ + c);
    }

    int rows_, cols_;
    int fixedRows_, fixedCols_;
    int row_, col_, rowSel_, colSel_;
    bool all_ = false;
    bool current_ = true;
    std::vector<QString> cells_;
};

class MemoryClipboard : public TextClipboard {
public:
    QString Text() const override { return text; }
    void SetText(const QString& t) override { text = t; }
    QString text;
};

}  // namespace quarvel
