// Keeps the fixed rows and columns of a table in view while its values
// scroll: three views of the table's own model and selection lie over its
// top rows, its left columns and their corner, each scrolled only along the
// fixed part it shows. They take no focus and no mouse events: a click on
// them reaches the table, which tells by FixedRowAt / FixedColAt which
// caption lies there.
#pragma once

#include <QObject>
#include <QPointer>
#include <vector>

class QTableView;
class QTableWidget;

namespace quarvel {

class FrozenPanes : public QObject {
public:
    explicit FrozenPanes(QTableWidget& table);
    ~FrozenPanes() override;
    FrozenPanes(const FrozenPanes&) = delete;
    FrozenPanes& operator=(const FrozenPanes&) = delete;

    // The fixed part; call again after the table's shape changes.
    void SetFixed(int rows, int cols);
    // The fixed row (column) shown at a viewport position, or -1 where the
    // position lies below (right of) the fixed part.
    int FixedRowAt(int y) const;
    int FixedColAt(int x) const;
    // Height of the fixed rows and width of the fixed columns in pixels.
    int Height() const;
    int Width() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class Pane;
    std::vector<Pane*> Panes() const;
    void Layout();
    void CopySections();
    void CopyStyle();
    void FollowScroll();

    QTableWidget& table_;
    int rows_ = 0, cols_ = 0;
    QPointer<Pane> left_, top_, corner_;
};

}  // namespace quarvel
