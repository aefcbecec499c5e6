#include "selection.h"

#include <QSignalBlocker>

namespace quarvel {

void OnComboClick(QComboBox& combo, std::function<void(int)> click)
{
    QObject::connect(&combo, &QComboBox::currentIndexChanged, &combo, std::move(click));
}

void OnOptionClick(QAbstractButton& option, std::function<void()> click)
{
    QObject::connect(&option, &QAbstractButton::toggled, &option, [click = std::move(click)](bool on) {
        if (on) click();
    });
}

void SelectFromCode(QComboBox& combo, int index) { combo.setCurrentIndex(index); }

void SelectFromCode(QAbstractButton& option)
{
    if (!option.isChecked()) option.setChecked(true);
}

void LayOutCombo(QComboBox& combo, const QStringList& items, int current)
{
    const QSignalBlocker quiet(combo);
    combo.clear();
    combo.addItems(items);
    combo.setCurrentIndex(current);
}

void ShowQuietly(QComboBox& combo, int index)
{
    const QSignalBlocker quiet(combo);
    combo.setCurrentIndex(index);
}

void ShowQuietly(QAbstractButton& option, bool checked)
{
    const QSignalBlocker quiet(option);
    option.setChecked(checked);
}

}  // namespace quarvel
