#include "grid_helpers.h"

#include <algorithm>
#include <optional>

namespace quarvel {
namespace {

// The selection, inside the grid.
CellBlock SelectedBlock(const FlexGrid& grid)
{
    CellBlock b = grid.Selection();
    b.row0 = std::max(b.row0, 0);
    b.col0 = std::max(b.col0, 0);
    b.row1 = std::min(b.row1, grid.Rows() - 1);
    b.col1 = std::min(b.col1, grid.Cols() - 1);
    return b;
}

// The selected value cells: the selection without the fixed rows and
// columns; a selection on captions alone stands for the value cell of its
// corner. None without a current cell or a value cell.
std::optional<CellBlock> SelectedValues(const FlexGrid& grid)
{
    if (!grid.HasCurrent()) return std::nullopt;
    const CellBlock selected = SelectedBlock(grid);
    CellBlock b = selected;
    b.row0 = std::max(b.row0, grid.FixedRows());
    b.col0 = std::max(b.col0, grid.FixedCols());
    if (b.row0 <= b.row1 && b.col0 <= b.col1) return b;
    const std::optional<Cell> cell = ValueCellFor(grid, selected.row0, selected.col0);
    if (!cell) return std::nullopt;
    return CellBlock{cell->row, cell->row, cell->col, cell->col};
}

void PutBlockOnClipboard(const FlexGrid& grid, const CellBlock& b, TextClipboard& clipboard)
{
    QString text;
    for (int r = b.row0; r <= b.row1; ++r) {
        for (int c = b.col0; c <= b.col1; ++c) {
            text += grid.TextMatrix(r, c);
            if (c < b.col1) text += QLatin1Char('\t');
        }
        text += QStringLiteral("\r\n");
    }
    clipboard.SetText(text);
}

void MakeCurrent(FlexGrid& grid, int row, int col)
{
    grid.SetRow(row);
    grid.SetCol(col);
}

bool IsIgnoredControl(int key) { return (key < 32 && key != kKeyBackspace && key != kKeyEnter) || key == 127; }

// After a copy or cut the block's top-left cell is current, or the value
// cell it stands for when it is a caption.
void EndOnBlock(FlexGrid& grid, const CellBlock& b)
{
    const std::optional<Cell> cell = ValueCellFor(grid, b.row0, b.col0);
    if (cell)
        MakeCurrent(grid, cell->row, cell->col);
    else
        MakeCurrent(grid, b.row0, b.col0);
    grid.SetFocus();
}

}  // namespace

bool EnterValueCell(FlexGrid& grid, GridEditState& state)
{
    if (!grid.HasCurrent()) return false;
    if (grid.IsValueCell(grid.Row(), grid.Col())) return true;
    const std::optional<Cell> cell = ValueCellFor(grid, grid.Row(), grid.Col());
    if (!cell) return false;
    MakeCurrent(grid, cell->row, cell->col);
    state.EditActive = 0;
    return true;
}

void GridKeyEdit(FlexGrid& grid, int keyAscii, GridEditState& state)
{
    if (keyAscii == kKeyEnter) {
        state.EditActive = 0;
        return;
    }
    if (keyAscii == kKeyEscape) {
        // The typing is given up: the cell shows what it held before.
        if (state.EditActive == 1 && grid.HasCurrent()) grid.SetText(state.EditOriginal);
        state.EditActive = 0;
        return;
    }
    if (keyAscii < 0 || IsIgnoredControl(keyAscii)) return;
    // Captions and spacers take no typing.
    if (!EnterValueCell(grid, state)) return;
    if (keyAscii == kKeyBackspace) {
        // Before typing has started in this cell, Backspace edits the cell's
        // own text rather than a buffer typed elsewhere.
        if (state.EditActive == 0) {
            state.EditOriginal = grid.Text();
            state.EditBuffer = grid.Text();
            state.EditActive = 1;
        }
        if (!state.EditBuffer.isEmpty()) {
            state.EditBuffer.chop(1);
            grid.SetText(state.EditBuffer);
        }
        return;
    }
    const char32_t code = static_cast<char32_t>(keyAscii);
    const QString ch = QString::fromUcs4(&code, 1);
    if (state.EditActive == 0) {
        state.EditOriginal = grid.Text();
        state.EditBuffer = ch;
        state.EditActive = 1;
    } else {
        state.EditBuffer += ch;
    }
    grid.SetText(state.EditBuffer);
}

void GridKeyDispatch(FlexGrid& grid, int keyAscii, TextClipboard& clipboard, GridEditState& state)
{
    switch (keyAscii) {
    case kKeyCopy: CopyGridValues(grid, clipboard); break;
    case kKeyPaste: PasteGrid(grid, clipboard); break;
    case kKeyCut: CutGridSel(grid, clipboard); break;
    default: GridKeyEdit(grid, keyAscii, state); break;
    }
}

void CopyGridSel(FlexGrid& grid, TextClipboard& clipboard)
{
    const CellBlock b = SelectedBlock(grid);
    PutBlockOnClipboard(grid, b, clipboard);
    EndOnBlock(grid, b);
}

void CopyGridValues(FlexGrid& grid, TextClipboard& clipboard)
{
    const std::optional<CellBlock> b = SelectedValues(grid);
    if (!b) return;
    PutBlockOnClipboard(grid, *b, clipboard);
    // The selection stays, so a cut after the copy takes the same block; its
    // first value cell is current, where a paste starts.
    if (const std::optional<Cell> cell = ValueCellFor(grid, b->row0, b->col0))
        grid.SetCurrentKeepingSelection(cell->row, cell->col);
    grid.SetFocus();
}

void CutGridSel(FlexGrid& grid, TextClipboard& clipboard)
{
    const std::optional<CellBlock> values = SelectedValues(grid);
    if (!values) return;
    const CellBlock& b = *values;
    PutBlockOnClipboard(grid, b, clipboard);
    // Captions and spacers keep their text.
    for (int r = b.row0; r <= b.row1; ++r)
        for (int c = b.col0; c <= b.col1; ++c)
            if (grid.IsValueCell(r, c)) grid.SetTextMatrix(r, c, QStringLiteral("0"));
    EndOnBlock(grid, b);
}

void PasteGrid(FlexGrid& grid, const TextClipboard& clipboard)
{
    // A paste started on a caption starts in the value cell it stands for.
    if (!grid.HasCurrent()) return;
    const std::optional<Cell> start = ValueCellFor(grid, grid.Row(), grid.Col());
    if (!start) return;
    const QString s = clipboard.Text();
    int r = start->row, c = start->col;
    MakeCurrent(grid, r, c);
    // A spacer keeps its place in the block but takes no text.
    const auto put = [&](const QString& text) {
        if (grid.IsValueCell(r, c)) grid.SetTextMatrix(r, c, text);
    };
    qsizetype from = 0;
    for (;;) {
        const qsizetype tab = s.indexOf(QLatin1Char('\t'), from);
        qsizetype end = -1;  // first row end: CR LF, or a lone LF
        for (qsizetype i = from; i < s.size(); ++i)
            if (s[i] == QLatin1Char('\r') || s[i] == QLatin1Char('\n')) {
                end = i;
                break;
            }
        if (tab >= 0 && (end < 0 || end > tab)) {
            put(s.mid(from, tab - from));
            from = tab + 1;
            if (c + 1 >= grid.Cols()) return MakeCurrent(grid, r, c);
            ++c;
        } else if (end >= 0) {
            put(s.mid(from, end - from));
            const bool crlf = s[end] == QLatin1Char('\r') && end + 1 < s.size() && s[end + 1] == QLatin1Char('\n');
            from = end + (crlf ? 2 : 1);
            if (r + 1 >= grid.Rows()) return MakeCurrent(grid, r, start->col);
            ++r;
            c = start->col;
        } else {
            break;
        }
    }
    MakeCurrent(grid, start->row, start->col);
    grid.SetFocus();
}

}  // namespace quarvel
