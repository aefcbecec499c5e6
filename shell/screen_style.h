// Every working screen: named as its form, of a fixed size, black; and the
// caption pictures placed on it.
#pragma once

#include <QPoint>
#include <QSize>
#include <QString>

class QLabel;
class QWidget;

namespace quarvel {

void MakeScreen(QWidget& screen, const QString& name, QSize size);

// A label showing the caption picture of `text` at `topLeft`, as large as
// the picture.
QLabel* CaptionLabel(QWidget* parent, const QString& text, int pointSize, QPoint topLeft);

}  // namespace quarvel
