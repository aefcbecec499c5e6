#include "grid_helpers.h"

#include <utility>

namespace quarvel {
namespace {

struct Block {
    int row0, row1, col0, col1;
};

// The selection as a block, whichever way it was made; the top-left cell
// becomes current.
Block SelectedBlock(FlexGrid& grid)
{
    int c0 = grid.Col(), c1 = grid.ColSel(), r0 = grid.Row(), r1 = grid.RowSel();
    if (c1 < c0) std::swap(c0, c1);
    if (r1 < r0) std::swap(r0, r1);
    grid.SetRow(r0);
    grid.SetCol(c0);
    return {r0, r1, c0, c1};
}

void PutBlockOnClipboard(const FlexGrid& grid, const Block& b, TextClipboard& clipboard)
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

}  // namespace

void GridKeyEdit(FlexGrid& grid, int keyAscii, GridEditState& state)
{
    if (keyAscii == kKeyEnter) {
        state.EditActive = 0;
        return;
    }
    if (keyAscii == kKeyBackspace) {
        // Before typing has started in this cell, Backspace edits the cell's
        // own text rather than a buffer typed elsewhere.
        if (state.EditActive == 0) {
            state.EditBuffer = grid.Text();
            state.EditActive = 1;
        }
        if (!state.EditBuffer.isEmpty()) {
            state.EditBuffer.chop(1);
            grid.SetText(state.EditBuffer);
        }
        return;
    }
    if (IsIgnoredControl(keyAscii) || keyAscii < 0) return;
    const char32_t code = static_cast<char32_t>(keyAscii);
    const QString ch = QString::fromUcs4(&code, 1);
    if (state.EditActive == 0) {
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
    case kKeyCopy: CopyGridSel(grid, clipboard); break;
    case kKeyPaste: PasteGrid(grid, clipboard); break;
    case kKeyCut: CutGridSel(grid, clipboard); break;
    default: GridKeyEdit(grid, keyAscii, state); break;
    }
}

void CopyGridSel(FlexGrid& grid, TextClipboard& clipboard)
{
    const Block b = SelectedBlock(grid);
    PutBlockOnClipboard(grid, b, clipboard);
    MakeCurrent(grid, b.row0, b.col0);
    grid.SetFocus();
}

void CutGridSel(FlexGrid& grid, TextClipboard& clipboard)
{
    const Block b = SelectedBlock(grid);
    PutBlockOnClipboard(grid, b, clipboard);
    for (int r = b.row0; r <= b.row1; ++r)
        for (int c = b.col0; c <= b.col1; ++c) grid.SetTextMatrix(r, c, QStringLiteral("0"));
    MakeCurrent(grid, b.row0, b.col0);
    grid.SetFocus();
}

void PasteGrid(FlexGrid& grid, const TextClipboard& clipboard)
{
    const QString s = clipboard.Text();
    const int r0 = grid.Row(), c0 = grid.Col();
    qsizetype start = 0;
    for (;;) {
        const qsizetype tab = s.indexOf(QLatin1Char('\t'), start);
        qsizetype end = -1;  // first row end: CR LF, or a lone LF
        for (qsizetype i = start; i < s.size(); ++i)
            if (s[i] == QLatin1Char('\r') || s[i] == QLatin1Char('\n')) {
                end = i;
                break;
            }
        if (tab >= 0 && (end < 0 || end > tab)) {
            grid.SetText(s.mid(start, tab - start));
            start = tab + 1;
            if (!grid.SetCol(grid.Col() + 1)) return;
        } else if (end >= 0) {
            grid.SetText(s.mid(start, end - start));
            const bool crlf = s[end] == QLatin1Char('\r') && end + 1 < s.size() && s[end + 1] == QLatin1Char('\n');
            start = end + (crlf ? 2 : 1);
            const int nextRow = grid.Row() + 1;
            if (!grid.SetCol(c0) || !grid.SetRow(nextRow)) return;
        } else {
            break;
        }
    }
    MakeCurrent(grid, r0, c0);
    grid.SetFocus();
}

void FillGridCells(FlexGrid& grid, int firstCol, int firstRow, const GridEditState& state)
{
    const GridFillScope fill(grid);
    for (int c = firstCol; c <= grid.Cols() - 1; ++c)
        for (int r = firstRow; r <= grid.Rows() - 1; ++r) {
            MakeCurrent(grid, r, c);
            grid.SetText(state.GridText(c, r));
        }
}

void FillGridCol(FlexGrid& grid, int col, int firstRow, const GridEditState& state)
{
    const GridFillScope fill(grid);
    grid.SetCol(col);
    for (int r = firstRow; r <= grid.Rows() - 1; ++r) {
        grid.SetRow(r);
        grid.SetText(state.GridText(col, r));
    }
}

void FillGridRow(FlexGrid& grid, int firstCol, int row, const GridEditState& state)
{
    const GridFillScope fill(grid);
    grid.SetRow(row);
    for (int c = firstCol; c <= grid.Cols() - 1; ++c) {
        grid.SetCol(c);
        grid.SetText(state.GridText(c, row));
    }
}

}  // namespace quarvel
