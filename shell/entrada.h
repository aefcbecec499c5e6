// The start-up splash: centred, borderless, black, with the logo and the
// program's title. Its timer fires once, 2000 ms after it loads.
#pragma once

#include <QTimer>
#include <QWidget>
#include <functional>

namespace quarvel {

class Entrada : public QWidget {
    Q_OBJECT
public:
    // loadMain creates the main window (its Load runs); the tick then hides
    // the splash, shows the main window maximised and unloads the splash.
    explicit Entrada(std::function<QWidget*()> loadMain);
    QTimer& Timer1() { return timer_; }

private:
    void Tick();

    QTimer timer_;
    std::function<QWidget*()> loadMain_;
};

}  // namespace quarvel
