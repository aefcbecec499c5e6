#include "image_button.h"

#include <QMouseEvent>
#include <QPainter>

#include "screen_style.h"

namespace quarvel {

ImageButton::ImageButton(const QString& name, const QPixmap& picture, QWidget* parent)
    : QWidget(parent), picture_(picture)
{
    setObjectName(name);
    setFixedSize(picture_.deviceIndependentSize().toSize());
    setCursor(Qt::PointingHandCursor);
}

void ImageButton::SetMarked(bool marked)
{
    marked_ = marked;
    update();
}

void ImageButton::Click()
{
    if (isEnabled()) emit clicked();
}

void ImageButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) Click();
    QWidget::mouseReleaseEvent(event);
}

void ImageButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawPixmap(0, 0, picture_);
    if (marked_) {
        p.setPen(QPen(style::kText, 1));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

}  // namespace quarvel
