// A picture used as a button: emits clicked() on a left click while enabled
// and keeps its picture when disabled. A choice picture can be marked with a
// single-line border.
#pragma once

#include <QPixmap>
#include <QWidget>

namespace quarvel {

class ImageButton : public QWidget {
    Q_OBJECT
public:
    ImageButton(const QString& name, const QPixmap& picture, QWidget* parent);
    void SetMarked(bool marked);
    bool Marked() const { return marked_; }
    // A click as the user makes it: ignored while disabled.
    void Click();

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap picture_;
    bool marked_ = false;
};

}  // namespace quarvel
