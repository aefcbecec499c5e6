// In-cell typing and clipboard exchange of cell blocks, for every data-entry
// grid.
#pragma once

#include "flex_grid.h"
#include "grid_edit_state.h"

namespace quarvel {

inline constexpr int kKeyEnter = 13;
inline constexpr int kKeyBackspace = 8;
inline constexpr int kKeyCopy = 3;    // Ctrl+C
inline constexpr int kKeyPaste = 22;  // Ctrl+V
inline constexpr int kKeyCut = 24;    // Ctrl+X
inline constexpr int kKeyEscape = 27;

// Moves a current caption or spacer cell onto the value cell it stands for
// (ValueCellFor), starting a new cell text; false when there is none, or no
// cell is current.
bool EnterValueCell(FlexGrid& grid, GridEditState& state);

// A typed key (character code) into the current cell: Enter ends the cell
// text, Escape ends it giving the cell back the text it had before the
// typing began, Backspace removes its last character, any printable
// character starts or extends it. Other control characters are ignored. A
// caption or spacer takes no text: the key goes to the value cell it stands
// for. With no cell current the key goes nowhere.
void GridKeyEdit(FlexGrid& grid, int keyAscii, GridEditState& state);
// Ctrl+C, Ctrl+V and Ctrl+X go to the clipboard helpers of an entry grid
// (CopyGridValues, PasteGrid, CutGridSel), every other key to GridKeyEdit.
void GridKeyDispatch(FlexGrid& grid, int keyAscii, TextClipboard& clipboard, GridEditState& state);

// The selected block, whatever the current cell, as TAB-separated rows, each
// ended by CR LF; fixed rows and columns included, as a results table copies
// its headers.
void CopyGridSel(FlexGrid& grid, TextClipboard& clipboard);
// The same for an entry grid: the selected value cells only (never a caption
// or header, also after select all), so that the block pastes back where it
// came from. A selection on captions alone stands for the value cell of its
// corner; with no cell current nothing is copied. The selection stays as it
// was, with its first value cell current.
void CopyGridValues(FlexGrid& grid, TextClipboard& clipboard);
// CopyGridValues, then "0" into every value cell of the block.
void CutGridSel(FlexGrid& grid, TextClipboard& clipboard);
// Writes a clipboard block from the current cell on (from the value cell a
// caption stands for; spacers keep their place and take no text). Rows end in CR LF or in
// a lone LF; text after the last separator is not pasted; the paste stops at
// the grid's last column or row. With no cell current nothing is written.
void PasteGrid(FlexGrid& grid, const TextClipboard& clipboard);

}  // namespace quarvel
