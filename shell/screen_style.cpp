#include "screen_style.h"

#include <QLabel>
#include <QPalette>
#include <QWidget>

#include "artwork.h"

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

QLabel* CaptionLabel(QWidget* parent, const QString& text, int pointSize, QPoint topLeft)
{
    auto* label = new QLabel(parent);
    const QPixmap picture = artwork::Caption(text, pointSize);
    label->setPixmap(picture);
    label->setGeometry(QRect(topLeft, picture.size()));
    return label;
}

}  // namespace quarvel
