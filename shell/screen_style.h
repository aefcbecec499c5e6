// Every working screen: named as its form, of a fixed size, black.
#pragma once

#include <QSize>
#include <QString>

class QWidget;

namespace quarvel {

void MakeScreen(QWidget& screen, const QString& name, QSize size);

}  // namespace quarvel
