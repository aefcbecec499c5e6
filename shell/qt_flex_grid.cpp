#include "qt_flex_grid.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>

#include "grid_helpers.h"
#include "screen_size.h"

namespace quarvel {

class QtFlexGrid::KeyFilter : public QObject {
public:
    explicit KeyFilter(QtFlexGrid& grid) : grid_(grid) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn) grid_.CellEntered();
        if (event->type() != QEvent::KeyPress) return false;
        auto* key = static_cast<QKeyEvent*>(event);
        const int code = KeyCodeOf(key->key(), key->modifiers(), key->text());
        if (code < 0) return false;  // navigation keys keep their meaning
        if (grid_.keyHandler_) grid_.keyHandler_(code);
        return true;
    }

private:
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
    if (text.isEmpty()) return -1;
    const uint code = text.toUcs4().value(0);
    return code >= 32 && code != 127 ? static_cast<int>(code) : -1;
}

QtFlexGrid::QtFlexGrid(QTableWidget& table, int rows, int cols, int fixedRows, int fixedCols)
    : table_(table), fixedRows_(fixedRows), fixedCols_(fixedCols), filter_(std::make_unique<KeyFilter>(*this))
{
    table_.setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_.setSelectionMode(QAbstractItemView::ContiguousSelection);
    table_.horizontalHeader()->hide();
    table_.verticalHeader()->hide();
    table_.installEventFilter(filter_.get());
    QObject::connect(&table_, &QTableWidget::currentCellChanged, filter_.get(), [this](int, int, int, int) { CellEntered(); });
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
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < Cols(); ++c) StyleFixed(r, c);
}

void QtFlexGrid::SetCols(int cols)
{
    table_.setColumnCount(cols);
    for (int r = 0; r < Rows(); ++r)
        for (int c = 0; c < cols; ++c) StyleFixed(r, c);
}

void QtFlexGrid::StyleFixed(int row, int col)
{
    if (!IsFixed(row, col)) return;
    QTableWidgetItem* item = ItemAt(row, col);
    if (!item) return;
    item->setFlags(Qt::ItemIsEnabled);
    item->setBackground(QColor(48, 52, 60));
    item->setForeground(Qt::white);
}

QTableWidgetItem* QtFlexGrid::ItemAt(int row, int col)
{
    if (row < 0 || col < 0 || row >= Rows() || col >= Cols()) return nullptr;
    QTableWidgetItem* item = table_.item(row, col);
    if (!item) {
        item = new QTableWidgetItem;
        table_.setItem(row, col, item);
        StyleFixed(row, col);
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
    table_.setCurrentCell(row, col, QItemSelectionModel::ClearAndSelect);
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
