#include "frozen_panes.h"

#include <QEvent>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableWidget>
#include <algorithm>

namespace quarvel {

// A view of the fixed cells. It never scrolls by itself (no auto-scroll, no
// scroll-to); FollowScroll moves it with the table.
class FrozenPanes::Pane : public QTableView {
public:
    Pane(QTableWidget& table, FrozenPanes& owner) : QTableView(&table), owner_(owner)
    {
        setObjectName(table.objectName() + QStringLiteral("Fixed"));
        setModel(table.model());
        setSelectionModel(table.selectionModel());
        setFocusPolicy(Qt::NoFocus);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFrameShape(QFrame::NoFrame);
        horizontalHeader()->hide();
        verticalHeader()->hide();
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
        setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
        setAutoScroll(false);
        setEditTriggers(QAbstractItemView::NoEditTriggers);
        setShowGrid(table.showGrid());
        setWordWrap(table.wordWrap());
        hide();
    }
    void scrollTo(const QModelIndex&, ScrollHint) override {}

protected:
    void updateGeometries() override
    {
        QTableView::updateGeometries();
        owner_.FollowScroll();
    }

private:
    FrozenPanes& owner_;
};

FrozenPanes::FrozenPanes(QTableWidget& table) : table_(table)
{
    table_.setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    table_.setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    left_ = new Pane(table_, *this);
    top_ = new Pane(table_, *this);
    corner_ = new Pane(table_, *this);
    table_.installEventFilter(this);
    table_.viewport()->installEventFilter(this);
    connect(table_.horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { FollowScroll(); });
    connect(table_.verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { FollowScroll(); });
    connect(table_.horizontalHeader(), &QHeaderView::sectionResized, this, [this](int col, int, int width) {
        for (Pane* p : Panes()) p->setColumnWidth(col, width);
        Layout();
    });
    connect(table_.verticalHeader(), &QHeaderView::sectionResized, this, [this](int row, int, int height) {
        for (Pane* p : Panes()) p->setRowHeight(row, height);
        Layout();
    });
}

FrozenPanes::~FrozenPanes()
{
    // The panes are the table's children; an adapter that ends first takes
    // them with it.
    delete left_.data();
    delete top_.data();
    delete corner_.data();
}

void FrozenPanes::SetFixed(int rows, int cols)
{
    rows_ = rows;
    cols_ = cols;
    CopyStyle();
    CopySections();
    Layout();
}

void FrozenPanes::CopyStyle()
{
    // The table's own style sheet may name its class only.
    QString sheet = table_.styleSheet();
    sheet.replace(QStringLiteral("QTableWidget"), QStringLiteral("QTableView"));
    for (Pane* p : Panes()) {
        p->setFont(table_.font());
        p->setPalette(table_.palette());
        if (p->styleSheet() != sheet) p->setStyleSheet(sheet);
    }
}

void FrozenPanes::CopySections()
{
    for (Pane* p : Panes()) {
        p->horizontalHeader()->setMinimumSectionSize(table_.horizontalHeader()->minimumSectionSize());
        p->verticalHeader()->setMinimumSectionSize(table_.verticalHeader()->minimumSectionSize());
        p->horizontalHeader()->setDefaultSectionSize(table_.horizontalHeader()->defaultSectionSize());
        p->verticalHeader()->setDefaultSectionSize(table_.verticalHeader()->defaultSectionSize());
        for (int c = 0; c < table_.columnCount(); ++c) p->setColumnWidth(c, table_.columnWidth(c));
        for (int r = 0; r < table_.rowCount(); ++r) p->setRowHeight(r, table_.rowHeight(r));
    }
}

std::vector<FrozenPanes::Pane*> FrozenPanes::Panes() const
{
    std::vector<Pane*> panes;
    for (Pane* p : {left_.data(), top_.data(), corner_.data()})
        if (p) panes.push_back(p);
    return panes;
}

int FrozenPanes::Height() const
{
    int h = 0;
    for (int r = 0; r < std::min(rows_, table_.rowCount()); ++r) h += table_.rowHeight(r);
    return h;
}

int FrozenPanes::Width() const
{
    int w = 0;
    for (int c = 0; c < std::min(cols_, table_.columnCount()); ++c) w += table_.columnWidth(c);
    return w;
}

int FrozenPanes::FixedRowAt(int y) const
{
    for (int r = 0, bottom = 0; r < std::min(rows_, table_.rowCount()); ++r)
        if (y < (bottom += table_.rowHeight(r))) return r;
    return -1;
}

int FrozenPanes::FixedColAt(int x) const
{
    for (int c = 0, right = 0; c < std::min(cols_, table_.columnCount()); ++c)
        if (x < (right += table_.columnWidth(c))) return c;
    return -1;
}

void FrozenPanes::Layout()
{
    if (!left_ || !top_ || !corner_) return;
    const QRect view = table_.viewport()->geometry();
    const int w = std::min(Width(), view.width()), h = std::min(Height(), view.height());
    left_->setGeometry(view.x(), view.y(), w, view.height());
    top_->setGeometry(view.x(), view.y(), view.width(), h);
    corner_->setGeometry(view.x(), view.y(), w, h);
    left_->setVisible(w > 0);
    top_->setVisible(h > 0);
    corner_->setVisible(w > 0 && h > 0);
    left_->raise();
    top_->raise();
    corner_->raise();
    FollowScroll();
}

void FrozenPanes::FollowScroll()
{
    const auto follow = [](QScrollBar* pane, const QScrollBar* table) {
        if (pane->maximum() < table->value()) pane->setRange(table->minimum(), table->maximum());
        pane->setValue(table->value());
    };
    if (left_) follow(left_->verticalScrollBar(), table_.verticalScrollBar());
    if (top_) follow(top_->horizontalScrollBar(), table_.horizontalScrollBar());
    if (left_) left_->horizontalScrollBar()->setValue(0);
    if (top_) top_->verticalScrollBar()->setValue(0);
    if (corner_) {
        corner_->horizontalScrollBar()->setValue(0);
        corner_->verticalScrollBar()->setValue(0);
    }
}

bool FrozenPanes::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize && (watched == &table_ || watched == table_.viewport())) Layout();
    if (event->type() == QEvent::StyleChange && watched == &table_) CopyStyle();
    return false;
}

}  // namespace quarvel
