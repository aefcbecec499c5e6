#include "tab_rows.h"

#include <QGridLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace quarvel::kinetics {

TabRows::TabRows(const QString& name, const QStringList& captions, int perRow, int tabHeight, QWidget* parent)
    : QWidget(parent), pages_(new QStackedWidget(this))
{
    setObjectName(name);
    auto* rows = new QGridLayout;
    rows->setSpacing(0);
    for (int t = 0; t < captions.size(); ++t) {
        auto* b = new QPushButton(captions[t], this);
        b->setObjectName(name + QStringLiteral("Tab%1").arg(t));
        b->setCheckable(true);
        b->setFixedHeight(tabHeight);
        b->setFocusPolicy(Qt::TabFocus);
        b->setStyleSheet(QStringLiteral(
            "QPushButton { background: rgb(35, 42, 55); color: rgb(210, 215, 225); border: 1px solid rgb(80, 95, 120);"
            " border-bottom: none; border-top-left-radius: 5px; border-top-right-radius: 5px; font-size: 10pt; }"
            "QPushButton:checked { background: rgb(20, 24, 32); color: white; font-weight: bold; }"));
        group_.addButton(b, t);
        rows->addWidget(b, t / perRow, t % perRow);
        buttons_.push_back(b);
        auto* page = new QWidget;
        page->setObjectName(name + QStringLiteral("Page%1").arg(t));
        pages_->addWidget(page);
    }
    pages_->setStyleSheet(QStringLiteral("QStackedWidget { background: rgb(20, 24, 32); border: 1px solid rgb(80, 95, 120); }"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addLayout(rows);
    column->addWidget(pages_, 1);
    connect(&group_, &QButtonGroup::idClicked, this, &TabRows::SetCurrentIndex);
    SetCurrentIndex(0);
}

void TabRows::SetCurrentIndex(int tab)
{
    buttons_[static_cast<std::size_t>(tab)]->setChecked(true);
    if (pages_->currentIndex() == tab) return;
    pages_->setCurrentIndex(tab);
    emit currentChanged(tab);
}

}  // namespace quarvel::kinetics
