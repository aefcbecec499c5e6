#include "entrada.h"

#include <QLabel>

#include "artwork.h"
#include "screen_size.h"
#include "screen_style.h"
#include "window_helpers.h"

namespace quarvel {

Entrada::Entrada(std::function<QWidget*()> loadMain)
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint), loadMain_(std::move(loadMain))
{
    MakeScreen(*this, QStringLiteral("Entrada"), QSize(Twips(6030), Twips(4950)));
    setAttribute(Qt::WA_DeleteOnClose);

    auto* image = new QLabel(this);
    image->setObjectName(QStringLiteral("Image1"));
    image->setPixmap(artwork::Logo(300, 170));
    image->setGeometry((width() - 300) / 2, 30, 300, 170);

    auto* title = new QLabel(QStringLiteral("Polymerization Reactor Simulator"), this);
    title->setObjectName(QStringLiteral("Lab0"));
    title->setAlignment(Qt::AlignCenter);
    title->setStyleSheet(QStringLiteral("color: %1; font: bold 13.5pt 'DejaVu Sans';").arg(style::kText.name()));
    title->setGeometry(0, 215, width(), 32);

    auto* version = new QLabel(QStringLiteral("Version 2.5"), this);
    version->setObjectName(QStringLiteral("Lab1"));
    version->setAlignment(Qt::AlignCenter);
    version->setStyleSheet(QStringLiteral("color: %1; font: bold 9.75pt 'DejaVu Sans';").arg(style::kMessage.name()));
    version->setGeometry(0, 255, width(), 24);

    CenterForm(*this);
    timer_.setInterval(2000);
    connect(&timer_, &QTimer::timeout, this, &Entrada::Tick);
    timer_.start();
}

void Entrada::Tick()
{
    timer_.stop();  // unloading the splash ends its timer: one tick only
    QWidget* main = loadMain_ ? loadMain_() : nullptr;
    hide();
    if (main) main->showMaximized();
    close();
}

}  // namespace quarvel
