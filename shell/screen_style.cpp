#include "screen_style.h"

#include <QPalette>
#include <QWidget>

namespace quarvel {

void MakeScreen(QWidget& screen, const QString& name, QSize size)
{
    screen.setObjectName(name);
    screen.setFixedSize(size);
    QPalette pal = screen.palette();
    pal.setColor(QPalette::Window, Qt::black);
    pal.setColor(QPalette::WindowText, Qt::white);
    screen.setPalette(pal);
    screen.setAutoFillBackground(true);
}

}  // namespace quarvel
