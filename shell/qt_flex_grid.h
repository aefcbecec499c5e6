// A QTableWidget behind the grid interface. The fixed rows and columns (one
// of each unless given) are real, read-only header cells, so cell indices
// match the staging table. Qt's own cell editor and copy shortcut are off:
// every key goes to the key handler the screen sets (GridKeyEdit or
// GridKeyDispatch), as its key code. Moves made by code never scroll the
// view (a fill would leave it on its last cell); the user's moves do. The
// fixed rows and columns stay in view while the values scroll. The user
// never makes a caption or a spacer current: a click on a row caption goes
// to the first value cell of its row, a click on a header to the first value
// cell of its column, and the arrow keys step over spacers and stop at the
// captions. In an entry grid a click on no cell (a spacer, the empty area)
// leaves no cell current.
#pragma once

#include <QTableWidget>
#include <functional>
#include <memory>
#include <optional>

#include "flex_grid.h"
#include "frozen_panes.h"

namespace quarvel {

class QtFlexGrid : public FlexGrid {
public:
    QtFlexGrid(QTableWidget& table, int rows, int cols, int fixedRows = 1, int fixedCols = 1);
    ~QtFlexGrid() override;
    QtFlexGrid(const QtFlexGrid&) = delete;
    QtFlexGrid& operator=(const QtFlexGrid&) = delete;

    int Rows() const override { return table_.rowCount(); }
    int Cols() const override { return table_.columnCount(); }
    int FixedRows() const override { return fixedRows_; }
    int FixedCols() const override { return fixedCols_; }
    int Row() const override;
    int Col() const override;
    int RowSel() const override;
    int ColSel() const override;
    bool SetRow(int row) override;
    bool SetCol(int col) override;
    void SetCurrentKeepingSelection(int row, int col) override;
    bool HasCurrent() const override { return table_.currentIndex().isValid(); }
    QString TextMatrix(int row, int col) const override;
    void SetTextMatrix(int row, int col, const QString& text) override;
    CellBlock Selection() const override;
    void SetSpacerCols(std::vector<int> cols) override;
    void SetFocus() override { table_.setFocus(); }
    void BeginFill() override { ++fills_; }
    void EndFill() override { --fills_; }

    void SetShape(int rows, int cols, int fixedRows, int fixedCols) override;
    void SetColWidth(int col, int twips) override;
    void SetRows(int rows);
    void SetCols(int cols);
    QTableWidget& Table() { return table_; }
    // The user's entry into the grid: the first value cell current, in view,
    // and the keyboard focus.
    void EnterFirstValueCell();

    // An entry grid: a click on a spacer or on the area beside the cells
    // leaves no cell current, so the keys typed next change nothing the user
    // is not looking at. Elsewhere such a click keeps the current cell.
    void SetEntryGrid(bool entry) { entry_ = entry; }

    // Receives the key code of every key typed into the grid: the character,
    // 8 Backspace, 13 Enter, 27 Escape, 3/22/24 for Ctrl+C/V/X.
    void OnKey(std::function<void(int key)> handler) { keyHandler_ = std::move(handler); }
    // Called when the grid gets the focus or its current cell changes,
    // except during a fill (GridFillScope).
    void OnCellEntered(std::function<void()> handler) { enteredHandler_ = std::move(handler); }

private:
    class KeyFilter;
    void MakeCurrent(int row, int col);
    // A move the user made: scrolled into view, clear of the fixed parts.
    void MoveAsUser(Cell cell);
    void KeepClearOfFixed();
    void CurrentChanged(int row, int col, int prevCol);
    // The cell the user sees at a viewport position (captions over values).
    std::optional<Cell> CellUnder(QPoint at) const;
    bool Pressed(QPoint at);
    QTableWidgetItem* ItemAt(int row, int col);
    void StyleCell(int row, int col);
    void StyleAll();
    bool IsFixed(int row, int col) const { return row < fixedRows_ || col < fixedCols_; }
    void CheckCell(int row, int col) const;
    void CellEntered();

    QTableWidget& table_;
    int fixedRows_, fixedCols_;
    std::function<void(int)> keyHandler_;
    std::function<void()> enteredHandler_;
    int fills_ = 0;
    int codeMoves_ = 0;
    bool redirected_ = false;  // a move onto a caption was turned back
    bool inKey_ = false;
    bool inFocus_ = false;
    bool pressTaken_ = false;  // a press on a caption: its drag is ours too
    bool entry_ = false;
    FrozenPanes frozen_;
    // Receives the table's key and focus events and is the context of its
    // signal connections, so both end with the adapter.
    std::unique_ptr<KeyFilter> filter_;
};

// The system clipboard's text.
class QtClipboard : public TextClipboard {
public:
    QString Text() const override;
    void SetText(const QString& text) override;
};

// Key code of a key event as the grid helpers take it, or -1 for keys that
// type nothing (arrows, modifiers).
int KeyCodeOf(int qtKey, Qt::KeyboardModifiers modifiers, const QString& text);

}  // namespace quarvel
