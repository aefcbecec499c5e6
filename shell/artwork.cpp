#include "artwork.h"

#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "screen_style.h"

namespace quarvel::artwork {
namespace {

// Room left and right of a caption's text (and below and above it, halved).
constexpr int kTextMargin = 8;

QPixmap Blank(int width, int height)
{
    QPixmap pm(width, height);
    pm.fill(style::kScreen);
    return pm;
}

QFont Font(int pointSize, bool bold)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPointSize(pointSize);
    f.setBold(bold);
    return f;
}

}  // namespace

QPixmap Button(const QString& caption, int width, int height)
{
    const QFont font = Font(10, true);
    width = std::max(width, QFontMetrics(font).horizontalAdvance(caption) + 2 * kTextMargin);
    QPixmap pm = Blank(width, height);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, height);
    g.setColorAt(0, style::kButtonFace.lighter(150));
    g.setColorAt(1, style::kButtonFace);
    p.setBrush(g);
    p.setPen(QPen(style::kFrame, 1.2));
    p.drawRoundedRect(QRectF(1, 1, width - 2, height - 2), 6, 6);
    p.setPen(style::kText);
    p.setFont(font);
    p.drawText(pm.rect(), Qt::AlignCenter, caption);
    return pm;
}

QPixmap Caption(const QString& text, int pointSize)
{
    const QFont font = Font(pointSize, true);
    const QFontMetrics metrics(font);
    QPixmap pm = Blank(metrics.horizontalAdvance(text) + 2 * kTextMargin, metrics.height() + kTextMargin);
    QPainter p(&pm);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setPen(style::kLabel);
    p.setFont(font);
    p.drawText(pm.rect(), Qt::AlignCenter, text);
    return pm;
}

QPixmap Logo(int width, int height)
{
    QPixmap pm = Blank(width, height);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // A chain of linked units under the name, zigzag like a polymer backbone.
    const int units = 9;
    const double r = height * 0.07, y = height * 0.8;
    const double step = (width - 4 * r) / (units - 1);
    QPolygonF chain;
    for (int i = 0; i < units; ++i) chain << QPointF(2 * r + i * step, y + (i % 2 ? -1.2 * r : 1.2 * r));
    p.setPen(QPen(style::kFrame, 2));
    p.drawPolyline(chain);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < units; ++i) {
        p.setBrush(i % 3 == 1 ? style::kHighlight : style::kFrame);
        p.drawEllipse(chain[i], r, r);
    }
    p.setPen(style::kText);
    p.setFont(Font(std::max(10, height / 4), true));
    p.drawText(QRect(0, 0, width, int(height * 0.62)), Qt::AlignCenter, QStringLiteral("Quarvel"));
    return pm;
}

QPixmap BatchReactor(int width, int height)
{
    QPixmap pm = Blank(width, height);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const double w = width * 0.5, x = (width - w) / 2, top = height * 0.16, h = height * 0.56;
    // Vessel with a domed bottom and a jacket.
    QPainterPath vessel;
    vessel.moveTo(x, top);
    vessel.lineTo(x, top + h - w / 2);
    vessel.arcTo(QRectF(x, top + h - w, w, w), 180, 180);
    vessel.lineTo(x + w, top);
    p.setPen(QPen(style::kVesselWall, 3));
    p.setBrush(style::kVesselBody);
    p.drawPath(vessel);
    // Liquid up to two thirds of the straight wall.
    p.save();
    p.setClipPath(vessel);
    p.fillRect(QRectF(x, top + h * 0.3, w, h), style::kLiquid);
    p.restore();
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(style::kVesselOutline, 3));
    p.drawPath(vessel);
    // Stirrer.
    p.setPen(QPen(style::kStirrer, 2));
    p.drawLine(QPointF(width / 2.0, top - height * 0.08), QPointF(width / 2.0, top + h * 0.8));
    p.drawLine(QPointF(width / 2.0 - w * 0.3, top + h * 0.8), QPointF(width / 2.0 + w * 0.3, top + h * 0.8));
    p.setBrush(style::kHighlight);
    p.drawEllipse(QPointF(width / 2.0, top - height * 0.08), 4, 4);
    p.setPen(style::kText);
    p.setFont(Font(9, true));
    p.drawText(QRect(0, int(height * 0.8), width, int(height * 0.2)), Qt::AlignCenter, QStringLiteral("Batch Reactor"));
    return pm;
}

QPixmap ReactorChoice(const QString& caption, int width, int height)
{
    QPixmap pm = Blank(width, height);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(style::kVesselWall, 3));
    p.setBrush(style::kVesselBody);
    p.drawRoundedRect(QRectF(width * 0.2, height * 0.15, width * 0.6, height * 0.58), 10, 10);
    p.setPen(style::kText);
    p.setFont(Font(9, true));
    p.drawText(QRect(0, int(height * 0.8), width, int(height * 0.2)), Qt::AlignCenter, caption);
    return pm;
}

}  // namespace quarvel::artwork
