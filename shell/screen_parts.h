// The widgets an entry screen is built from, each named, placed and styled
// in one call with the look of screen_style: caption labels, frames, text
// boxes, options and pairs of them, combo boxes, count spinners and
// one-entry lists.
#pragma once

#include <QRect>
#include <QString>
#include <array>
#include <optional>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;
class QSpinBox;
class QWidget;

namespace quarvel {

// A caption in the label style, bold.
QLabel* Label(QWidget* parent, const QString& text, QRect at, int pointSize = 10);
// The same with an object name, for a label the screen changes later.
QLabel* NamedLabel(QWidget* parent, const QString& name, const QString& text, QRect at);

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
