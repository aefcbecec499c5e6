#include "tab_rows.h"

#include <QPushButton>

#include "data_grid.h"
#include "screen_style.h"

namespace quarvel {

TabRows::TabRows(QWidget* parent, const QString& name, QRect at, int tabsPerRow, const QStringList& captions,
                 int headerHeight)
    : QWidget(parent), group_(new QButtonGroup(this)), pages_(new QStackedWidget(this))
{
    setObjectName(name);
    setGeometry(at);
    const int rows = (static_cast<int>(captions.size()) + tabsPerRow - 1) / tabsPerRow;
    const int width = at.width() / tabsPerRow;
    for (int i = 0; i < captions.size(); ++i) {
        auto* header = new QPushButton(captions[i], this);
        header->setObjectName(name + QStringLiteral("Tab%1").arg(i));
        header->setCheckable(true);
        header->setFocusPolicy(Qt::NoFocus);
        header->setGeometry((i % tabsPerRow) * width, (i / tabsPerRow) * headerHeight, width, headerHeight);
        header->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border: 1px solid %3;"
                                             " font: 9pt 'DejaVu Sans'; }"
                                             "QPushButton:checked { background: %3; color: %4; }")
                                  .arg(style::kInput.name(), style::kLabel.name(), style::kTabHeader.name(),
                                       style::kText.name()));
        group_->addButton(header, i);
        headers_.push_back(header);
        auto* page = new QWidget(pages_);
        page->setObjectName(name + QStringLiteral("Page%1").arg(i));
        pages_->addWidget(page);
    }
    const int top = rows * headerHeight;
    pages_->setGeometry(0, top, at.width(), at.height() - top);
    pages_->setObjectName(name + QStringLiteral("Pages"));
    pages_->setStyleSheet(QStringLiteral("QStackedWidget#%1 { border: 1px solid %2; }")
                              .arg(pages_->objectName(), style::kFrame.name()));
    if (!headers_.empty()) headers_.front()->setChecked(true);
    connect(group_, &QButtonGroup::idClicked, this, &TabRows::setCurrentIndex);
}

void TabRows::setCurrentIndex(int index)
{
    if (index == currentIndex() || index < 0 || index >= count()) return;
    headers_[static_cast<std::size_t>(index)]->setChecked(true);
    pages_->setCurrentIndex(index);
    emit currentChanged(index);
    FocusFirstGrid();
}

void TabRows::FocusFirstGrid()
{
    QWidget* page = pages_->currentWidget();
    if (!page) return;
    for (DataGrid* grid : page->findChildren<DataGrid*>())
        if (grid->isVisibleTo(page) && grid->isEnabled()) {
            grid->Grid().EnterFirstValueCell();
            return;
        }
}

QString TabRows::tabText(int index) const { return headers_.at(static_cast<std::size_t>(index))->text(); }

}  // namespace quarvel
