// The look of every working screen in one place: the screen frame (name,
// fixed size, black), the palette, the caption pictures placed on a screen,
// and the styles of grids, frames, labels, text boxes, options, spin lists and
// tabs; the standard image buttons.
#pragma once

#include <QColor>
#include <QPoint>
#include <QSize>
#include <QString>

class QAbstractButton;
class QAbstractSpinBox;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QTabWidget;
class QTableWidget;
class QWidget;

namespace quarvel {

class ImageButton;

namespace style {
inline const QColor kFrame(70, 150, 230);        // frames and outlines
inline const QColor kInput(30, 36, 48);          // text boxes, lists, combos
inline const QColor kGridBackground(20, 24, 32);
inline const QColor kGridLines(70, 80, 95);
inline const QColor kFixedCell(48, 52, 60);      // header rows and columns
inline const QColor kLabel(200, 225, 255);
inline const QColor kChecked(60, 200, 90);       // a ticked group box
inline const QColor kSelection(40, 90, 150);     // a selected cell or list entry
}  // namespace style

void MakeScreen(QWidget& screen, const QString& name, QSize size);

// A label showing the caption picture of `text` at `topLeft`, as large as
// the picture.
QLabel* CaptionLabel(QWidget* parent, const QString& text, int pointSize, QPoint topLeft);

void StyleGrid(QTableWidget& table);
// A framed, opaque box: a frame covers what lies below it.
void StyleFrame(QFrame& frame);
void StyleLabel(QLabel& label, int pointSize = 10, bool bold = true);
void StyleTextBox(QLineEdit& box);
void StyleOption(QAbstractButton& option);
void StyleSpinList(QAbstractSpinBox& list);
// A list one entry high that works as a spin list.
void StyleSpinList(QListWidget& list);
// A combo box and its drop-down list: light text on the input colour, the
// highlighted entry on the frame colour.
void StyleCombo(QComboBox& combo);
// A check box that switches a group on: a large box, filled and framed in
// white when ticked, dark when not.
void StyleGroupCheck(QCheckBox& box, int pointSize = 11);
void StyleTabs(QTabWidget& tabs);

// An image button with its caption, 150 x 34 unless given.
ImageButton* StandardButton(QWidget* parent, const QString& name, const QString& caption, QPoint at,
                            QSize size = QSize(150, 34));

}  // namespace quarvel
