// A tabbed control whose tabs stand in rows (four to a row on the kinetic
// constants screen), all of them always present: a row of tab buttons above
// one page per tab.
#pragma once

#include <QButtonGroup>
#include <QStackedWidget>
#include <QStringList>
#include <QWidget>
#include <vector>

class QPushButton;

namespace quarvel::kinetics {

class TabRows : public QWidget {
    Q_OBJECT
public:
    TabRows(const QString& name, const QStringList& captions, int perRow, int tabHeight, QWidget* parent);

    int CurrentIndex() const { return pages_->currentIndex(); }
    void SetCurrentIndex(int tab);
    QWidget* Page(int tab) { return pages_->widget(tab); }
    QPushButton* TabButton(int tab) { return buttons_[static_cast<std::size_t>(tab)]; }
    int Count() const { return pages_->count(); }

signals:
    void currentChanged(int tab);

private:
    QButtonGroup group_;
    QStackedWidget* pages_;
    std::vector<QPushButton*> buttons_;
};

}  // namespace quarvel::kinetics
