#include "window_helpers.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QWidget>

namespace quarvel {

void SelectAllText(QLineEdit& box)
{
    box.setSelection(0, static_cast<int>(box.text().size()));
}

void CenterForm(QWidget& form)
{
    const QScreen* screen = form.screen() ? form.screen() : QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
    form.move(area.x() + (area.width() - form.width()) / 2, area.y() + (area.height() - form.height()) / 2);
}

}  // namespace quarvel
