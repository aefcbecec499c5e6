#include "qt_flex_grid.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>

#include "grid_helpers.h"
#include "screen_size.h"
#include "screen_style.h"

namespace quarvel {

namespace {

// Keys that move the current cell; the adapter watches where they land.
bool IsMoveKey(int key)
{
    switch (key) {
    case Qt::Key_Left: case Qt::Key_Right: case Qt::Key_Up: case Qt::Key_Down:
    case Qt::Key_Home: case Qt::Key_End: case Qt::Key_PageUp: case Qt::Key_PageDown:
    case Qt::Key_Tab: case Qt::Key_Backtab:
        return true;
    default:
        return false;
    }
}

}  // namespace

class QtFlexGrid::KeyFilter : public QObject {
public:
    explicit KeyFilter(QtFlexGrid& grid) : grid_(grid) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == grid_.table_.viewport()) return Mouse(event);
        if (event->type() == QEvent::FocusIn) {
            // The view makes its first cell current when it takes the focus
            // with none; in an entry grid no cell stays current until the
            // user picks one, whatever gave the grid the focus back.
            if (grid_.entry_ && !grid_.HasCurrent() && !grid_.inFocus_) {
                grid_.inFocus_ = true;
                QCoreApplication::sendEvent(watched, event);
                grid_.inFocus_ = false;
                ++grid_.codeMoves_;
                grid_.table_.selectionModel()->clearCurrentIndex();
                --grid_.codeMoves_;
                return true;
            }
            grid_.CellEntered();
        }
        if (event->type() != QEvent::KeyPress) return false;
        auto* key = static_cast<QKeyEvent*>(event);
        // Select all with no cell current: the first value cell becomes
        // current, so the selection can be copied.
        if (key->matches(QKeySequence::SelectAll) && !grid_.HasCurrent())
            if (const std::optional<Cell> first = ValueCellFor(grid_, grid_.fixedRows_, grid_.fixedCols_))
                grid_.MakeCurrent(first->row, first->col);
        const int code = KeyCodeOf(key->key(), key->modifiers(), key->text());
        if (code >= 0) {
            if (grid_.keyHandler_) grid_.keyHandler_(code);
            return true;
        }
        if (!IsMoveKey(key->key()) || grid_.inKey_) return false;  // other keys keep their meaning
        // The table moves; a move onto a caption is turned back without
        // scrolling, and the new cell comes out from under the fixed parts.
        QScrollBar* h = grid_.table_.horizontalScrollBar();
        QScrollBar* v = grid_.table_.verticalScrollBar();
        const int x = h->value(), y = v->value();
        const QModelIndex from = grid_.table_.currentIndex();
        grid_.redirected_ = false;
        grid_.inKey_ = true;
        QCoreApplication::sendEvent(watched, event);
        grid_.inKey_ = false;
        // At the grid's edge the current cell stays: the key still ends the
        // cell text, as a move inside the grid does.
        if (grid_.table_.currentIndex() == from) grid_.CellEntered();
        if (grid_.redirected_) {
            h->setValue(x);
            v->setValue(y);
        }
        grid_.KeepClearOfFixed();
        return true;
    }

private:
    bool Mouse(QEvent* event)
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            grid_.pressTaken_ = grid_.Pressed(static_cast<QMouseEvent*>(event)->position().toPoint());
            return grid_.pressTaken_;
        case QEvent::MouseMove:
            return grid_.pressTaken_;
        case QEvent::MouseButtonRelease: {
            const bool taken = grid_.pressTaken_;
            grid_.pressTaken_ = false;
            return taken;
        }
        default:
            return false;
        }
    }

    QtFlexGrid& grid_;
};

int KeyCodeOf(int qtKey, Qt::KeyboardModifiers modifiers, const QString& text)
{
    if (modifiers & Qt::ControlModifier) {
        switch (qtKey) {
        case Qt::Key_C: return kKeyCopy;
        case Qt::Key_V: return kKeyPaste;
        case Qt::Key_X: return kKeyCut;
        default: return -1;
        }
    }
    if (qtKey == Qt::Key_Return || qtKey == Qt::Key_Enter) return kKeyEnter;
    if (qtKey == Qt::Key_Backspace) return kKeyBackspace;
    if (qtKey == Qt::Key_Escape) return kKeyEscape;
    if (text.isEmpty()) return -1;
    const uint code = text.toUcs4().value(0);
    return code >= 32 && code != 127 ? static_cast<int>(code) : -1;
}

QtFlexGrid::QtFlexGrid(QTableWidget& table, int rows, int cols, int fixedRows, int fixedCols)
    : table_(table), fixedRows_(fixedRows), fixedCols_(fixedCols), frozen_(table),
      filter_(std::make_unique<KeyFilter>(*this))
{
    table_.setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_.setSelectionMode(QAbstractItemView::ContiguousSelection);
    table_.horizontalHeader()->hide();
    table_.verticalHeader()->hide();
    table_.installEventFilter(filter_.get());
    table_.viewport()->installEventFilter(filter_.get());
    QObject::connect(&table_, &QTableWidget::currentCellChanged, filter_.get(),
                     [this](int row, int col, int, int prevCol) { CurrentChanged(row, col, prevCol); });
    SetRows(rows);
    SetCols(cols);
    MakeCurrent(std::min(fixedRows, rows - 1), std::min(fixedCols, cols - 1));
}

QtFlexGrid::~QtFlexGrid() = default;

void QtFlexGrid::CellEntered()
{
    if (fills_ == 0 && enteredHandler_) enteredHandler_();
}

void QtFlexGrid::CheckCell(int row, int col) const
{
    if (row < 0 || col < 0 || row >= Rows() || col >= Cols()) GridCellOutOfRange(row, col, Rows(), Cols());
}

void QtFlexGrid::CurrentChanged(int row, int col, int prevCol)
{
    if (codeMoves_ == 0 && row >= 0 && col >= 0 && !IsValueCell(row, col)) {
        const std::optional<Cell> cell = ValueCellFor(*this, row, col, col < prevCol ? -1 : 1);
        if (cell) {
            redirected_ = true;
            // A drag keeps its selection; a key or code collapses it.
            const auto flags = QGuiApplication::mouseButtons() != Qt::NoButton ? QItemSelectionModel::NoUpdate
                                                                              : QItemSelectionModel::ClearAndSelect;
            table_.selectionModel()->setCurrentIndex(table_.model()->index(cell->row, cell->col), flags);
            return;
        }
    }
    CellEntered();
}

std::optional<Cell> QtFlexGrid::CellUnder(QPoint at) const
{
    const int fixedRow = frozen_.FixedRowAt(at.y()), fixedCol = frozen_.FixedColAt(at.x());
    const int row = fixedRow >= 0 ? fixedRow : table_.rowAt(at.y());
    const int col = fixedCol >= 0 ? fixedCol : table_.columnAt(at.x());
    if (row < 0 || col < 0) return std::nullopt;
    return Cell{row, col};
}

bool QtFlexGrid::Pressed(QPoint at)
{
    const std::optional<Cell> under = CellUnder(at);
    if (under && IsValueCell(under->row, under->col)) return false;  // the table's own click
    // A click on no cell: a spacer between values, or the area beside the
    // cells.
    if (!under || (under->row >= fixedRows_ && under->col >= fixedCols_)) {
        if (!entry_) return under.has_value();
        table_.selectionModel()->clear();
        table_.setFocus(Qt::MouseFocusReason);
        return true;
    }
    // A caption or header stands for its first value cell.
    const std::optional<Cell> cell = ValueCellFor(*this, under->row, under->col);
    if (cell) {
        MoveAsUser(*cell);
        table_.setFocus(Qt::MouseFocusReason);
    }
    return true;
}

void QtFlexGrid::MoveAsUser(Cell cell)
{
    table_.setCurrentCell(cell.row, cell.col, QItemSelectionModel::ClearAndSelect);
    KeepClearOfFixed();
}

void QtFlexGrid::KeepClearOfFixed()
{
    const int row = table_.currentRow(), col = table_.currentColumn();
    if (row < 0 || col < 0) return;
    table_.scrollTo(table_.model()->index(row, col));
    const QRect cell = table_.visualRect(table_.model()->index(row, col));
    if (col >= fixedCols_ && cell.left() < frozen_.Width())
        table_.horizontalScrollBar()->setValue(table_.horizontalScrollBar()->value() - (frozen_.Width() - cell.left()));
    if (row >= fixedRows_ && cell.top() < frozen_.Height())
        table_.verticalScrollBar()->setValue(table_.verticalScrollBar()->value() - (frozen_.Height() - cell.top()));
}

void QtFlexGrid::EnterFirstValueCell()
{
    const std::optional<Cell> cell = ValueCellFor(*this, fixedRows_, fixedCols_);
    if (cell) {
        table_.horizontalScrollBar()->setValue(0);
        table_.verticalScrollBar()->setValue(0);
        MoveAsUser(*cell);
    }
    table_.setFocus(Qt::TabFocusReason);
}

CellBlock QtFlexGrid::Selection() const
{
    const auto ranges = table_.selectedRanges();
    if (ranges.isEmpty()) return FlexGrid::Selection();
    CellBlock b{Rows(), -1, Cols(), -1};
    for (const QTableWidgetSelectionRange& r : ranges) {
        b.row0 = std::min(b.row0, r.topRow());
        b.row1 = std::max(b.row1, r.bottomRow());
        b.col0 = std::min(b.col0, r.leftColumn());
        b.col1 = std::max(b.col1, r.rightColumn());
    }
    return b;
}

void QtFlexGrid::SetSpacerCols(std::vector<int> cols)
{
    FlexGrid::SetSpacerCols(std::move(cols));
    StyleAll();
}

void QtFlexGrid::SetShape(int rows, int cols, int fixedRows, int fixedCols)
{
    fixedRows_ = fixedRows;
    fixedCols_ = fixedCols;
    SetRows(rows);
    SetCols(cols);
}

void QtFlexGrid::SetColWidth(int col, int twips) { table_.setColumnWidth(col, Twips(twips)); }

void QtFlexGrid::SetRows(int rows)
{
    table_.setRowCount(rows);
    StyleAll();
}

void QtFlexGrid::SetCols(int cols)
{
    table_.setColumnCount(cols);
    StyleAll();
}

void QtFlexGrid::StyleAll()
{
    for (int r = 0; r < Rows(); ++r)
        for (int c = 0; c < Cols(); ++c) StyleCell(r, c);
    frozen_.SetFixed(fixedRows_, fixedCols_);
}

// Captions are dark and take no selection; spacers take no selection; value
// cells are the grid's own.
void QtFlexGrid::StyleCell(int row, int col)
{
    // A value cell without an item is the grid's own already.
    QTableWidgetItem* item = IsValueCell(row, col) ? table_.item(row, col) : ItemAt(row, col);
    if (!item) return;
    if (IsFixed(row, col)) {
        item->setFlags(Qt::ItemIsEnabled);
        item->setBackground(style::kFixedCell);
        item->setForeground(style::kText);
    } else if (IsSpacerCol(col)) {
        item->setFlags(Qt::ItemIsEnabled);
        item->setData(Qt::BackgroundRole, QVariant());
        item->setData(Qt::ForegroundRole, QVariant());
    } else if (item->flags() != (Qt::ItemIsEnabled | Qt::ItemIsSelectable)) {
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        item->setData(Qt::BackgroundRole, QVariant());
        item->setData(Qt::ForegroundRole, QVariant());
    }
}

QTableWidgetItem* QtFlexGrid::ItemAt(int row, int col)
{
    if (row < 0 || col < 0 || row >= Rows() || col >= Cols()) return nullptr;
    QTableWidgetItem* item = table_.item(row, col);
    if (!item) {
        item = new QTableWidgetItem;
        table_.setItem(row, col, item);
        StyleCell(row, col);
    }
    return item;
}

int QtFlexGrid::Row() const { return std::max(0, table_.currentRow()); }
int QtFlexGrid::Col() const { return std::max(0, table_.currentColumn()); }

int QtFlexGrid::RowSel() const
{
    const auto ranges = table_.selectedRanges();
    if (ranges.isEmpty()) return Row();
    const QTableWidgetSelectionRange& r = ranges.constFirst();
    return r.topRow() == Row() ? r.bottomRow() : r.topRow();
}

int QtFlexGrid::ColSel() const
{
    const auto ranges = table_.selectedRanges();
    if (ranges.isEmpty()) return Col();
    const QTableWidgetSelectionRange& r = ranges.constFirst();
    return r.leftColumn() == Col() ? r.rightColumn() : r.leftColumn();
}

void QtFlexGrid::MakeCurrent(int row, int col)
{
    if (row < 0 || col < 0) return;
    // Qt scrolls to a new current cell only when auto-scroll is on.
    const bool autoScroll = table_.hasAutoScroll();
    table_.setAutoScroll(false);
    ++codeMoves_;
    table_.setCurrentCell(row, col, QItemSelectionModel::ClearAndSelect);
    --codeMoves_;
    table_.setAutoScroll(autoScroll);
}

void QtFlexGrid::SetCurrentKeepingSelection(int row, int col)
{
    CheckCell(row, col);
    const bool autoScroll = table_.hasAutoScroll();
    table_.setAutoScroll(false);
    ++codeMoves_;
    table_.selectionModel()->setCurrentIndex(table_.model()->index(row, col), QItemSelectionModel::NoUpdate);
    --codeMoves_;
    table_.setAutoScroll(autoScroll);
}

bool QtFlexGrid::SetRow(int row)
{
    if (row < 0 || row >= Rows()) return false;
    MakeCurrent(row, Col());
    return true;
}

bool QtFlexGrid::SetCol(int col)
{
    if (col < 0 || col >= Cols()) return false;
    MakeCurrent(Row(), col);
    return true;
}

QString QtFlexGrid::TextMatrix(int row, int col) const
{
    CheckCell(row, col);
    const QTableWidgetItem* item = table_.item(row, col);
    return item ? item->text() : QString();
}

void QtFlexGrid::SetTextMatrix(int row, int col, const QString& text)
{
    CheckCell(row, col);
    ItemAt(row, col)->setText(text);
}

QString QtClipboard::Text() const { return QGuiApplication::clipboard()->text(); }

void QtClipboard::SetText(const QString& text)
{
    QClipboard* c = QGuiApplication::clipboard();
    c->clear();
    c->setText(text);
}

}  // namespace quarvel
