// The widgets every screen is built from, each named, placed and styled in
// one call with the look of screen_style: caption pictures, image buttons
// (the Return button at its place), labels, frames, text boxes, options and
// pairs of them, combo boxes, count spinners and one-entry lists.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <array>
#include <optional>

#include "screen_size.h"

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPixmap;
class QRadioButton;
class QSpinBox;
class QWidget;

namespace quarvel {

class ImageButton;

// A label showing the caption picture of `text` at `topLeft`, as large as
// the picture.
QLabel* CaptionLabel(QWidget* parent, const QString& text, int pointSize, QPoint topLeft);

// An image button showing `picture`, its top left at `at`.
ImageButton* PictureButton(QWidget* parent, const QString& name, const QPixmap& picture, QPoint at);

// An image button with its caption, 150 x 34 unless given.
ImageButton* StandardButton(QWidget* parent, const QString& name, const QString& caption, QPoint at,
                            QSize size = QSize(150, 34));

// Where a screen's Return button stands, bottom right; a screen without
// Return puts the button that leads on (Next) there.
inline constexpr QPoint kReturnButtonPlace{kScreenWidth - 190, kScreenHeight - 80};

// The screen's Return button, "BtReturn", at its place.
ImageButton* ReturnButton(QWidget* parent);

// A caption in the label style, bold.
QLabel* Label(QWidget* parent, const QString& text, QRect at, int pointSize = 10);
// The same with an object name, for a label the screen changes later.
QLabel* NamedLabel(QWidget* parent, const QString& name, const QString& text, QRect at, int pointSize = 10);

// A bold caption in the screens' text colour and the default font, named.
QLabel* TextCaption(QWidget* parent, const QString& name, const QString& text, QRect at, int pointSize);

// A framed box (StyleFrame). `visible` shows or hides it at once; without
// it the frame shows with its parent.
QFrame* Frame(QWidget* parent, const QString& name, QRect at, std::optional<bool> visible = {});

// A text box whose text is selected when it takes the focus.
QLineEdit* TextBox(QWidget* parent, const QString& name, QRect at);

QRadioButton* Option(QWidget* parent, const QString& name, const QString& text, QRect at);
// Two options in a group of their own within `at`, named name0 and name1;
// the second starts `secondX` pixels in.
std::array<QRadioButton*, 2> OptionPair(QWidget* parent, const QString& name, const QString& first, const QString& second,
                                        QRect at, int secondX);

QComboBox* Combo(QWidget* parent, const QString& name, QRect at);

// A count chosen by its arrows, centred.
QSpinBox* SpinBox(QWidget* parent, const QString& name, QRect at);

// A list one entry high that scrolls entry by entry, as a spin list of
// named choices.
QListWidget* SpinList(QWidget* parent, const QString& name, QRect at);

}  // namespace quarvel
