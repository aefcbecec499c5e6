#include "screen_parts.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QSpinBox>

#include "artwork.h"
#include "image_button.h"
#include "screen_style.h"
#include "window_helpers.h"

namespace quarvel {

namespace {

// A new widget of that name at `at`.
template <typename Widget>
Widget* Placed(QWidget* parent, const QString& name, QRect at)
{
    auto* widget = new Widget(parent);
    widget->setObjectName(name);
    widget->setGeometry(at);
    return widget;
}

}  // namespace

QLabel* CaptionLabel(QWidget* parent, const QString& text, int pointSize, QPoint topLeft)
{
    auto* label = new QLabel(parent);
    const QPixmap picture = artwork::Caption(text, pointSize);
    label->setPixmap(picture);
    label->setGeometry(QRect(topLeft, picture.size()));
    return label;
}

ImageButton* PictureButton(QWidget* parent, const QString& name, const QPixmap& picture, QPoint at)
{
    auto* button = new ImageButton(name, picture, parent);
    button->move(at);
    return button;
}

ImageButton* StandardButton(QWidget* parent, const QString& name, const QString& caption, QPoint at, QSize size)
{
    return PictureButton(parent, name, artwork::Button(caption, size.width(), size.height()), at);
}

ImageButton* ReturnButton(QWidget* parent)
{
    return StandardButton(parent, QStringLiteral("BtReturn"), QStringLiteral("Return"), kReturnButtonPlace);
}

QLabel* Label(QWidget* parent, const QString& text, QRect at, int pointSize)
{
    auto* label = new QLabel(text, parent);
    label->setGeometry(at);
    StyleLabel(*label, pointSize);
    return label;
}

QLabel* NamedLabel(QWidget* parent, const QString& name, const QString& text, QRect at, int pointSize)
{
    QLabel* label = Label(parent, text, at, pointSize);
    label->setObjectName(name);
    return label;
}

QLabel* TextCaption(QWidget* parent, const QString& name, const QString& text, QRect at, int pointSize)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setStyleSheet(QStringLiteral("QLabel { color: %1; font-weight: bold; font-size: %2pt; }")
                             .arg(style::kText.name())
                             .arg(pointSize));
    label->setGeometry(at);
    return label;
}

QFrame* Frame(QWidget* parent, const QString& name, QRect at, std::optional<bool> visible)
{
    auto* frame = Placed<QFrame>(parent, name, at);
    StyleFrame(*frame);
    if (visible) frame->setVisible(*visible);
    return frame;
}

QLineEdit* TextBox(QWidget* parent, const QString& name, QRect at)
{
    auto* box = Placed<QLineEdit>(parent, name, at);
    StyleTextBox(*box);
    SelectAllOnFocus(*box);
    return box;
}

QRadioButton* Option(QWidget* parent, const QString& name, const QString& text, QRect at)
{
    auto* option = new QRadioButton(text, parent);
    option->setObjectName(name);
    option->setGeometry(at);
    StyleOption(*option);
    return option;
}

std::array<QRadioButton*, 2> OptionPair(QWidget* parent, const QString& name, const QString& first, const QString& second,
                                        QRect at, int secondX)
{
    // Each pair is its own group of exclusive options.
    auto* group = new QWidget(parent);
    group->setGeometry(at);
    return {Option(group, name + QLatin1Char('0'), first, QRect(0, 0, secondX, at.height())),
            Option(group, name + QLatin1Char('1'), second, QRect(secondX, 0, at.width() - secondX, at.height()))};
}

QComboBox* Combo(QWidget* parent, const QString& name, QRect at)
{
    auto* combo = Placed<QComboBox>(parent, name, at);
    StyleCombo(*combo);
    return combo;
}

QSpinBox* SpinBox(QWidget* parent, const QString& name, QRect at)
{
    auto* box = Placed<QSpinBox>(parent, name, at);
    box->setAlignment(Qt::AlignCenter);
    StyleSpinList(*box);
    return box;
}

QListWidget* SpinList(QWidget* parent, const QString& name, QRect at)
{
    auto* list = Placed<QListWidget>(parent, name, at);
    list->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setUniformItemSizes(true);
    StyleSpinList(*list);
    return list;
}

}  // namespace quarvel
