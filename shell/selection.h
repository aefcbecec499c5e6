// Selections made from code. A control's Click handler is connected to its
// change signal, so selecting from code runs it exactly when the selection
// changes, as a user's selection does, and selecting what is already
// selected runs nothing. Filling a control only to lay it out never runs the
// handler: those fills block the control's signals.
#pragma once

#include <QAbstractButton>
#include <QComboBox>
#include <QStringList>
#include <functional>

namespace quarvel {

// Connects the combo's Click handler: runs on every change of the current
// item, by the user or from code.
void OnComboClick(QComboBox& combo, std::function<void(int index)> click);
// Connects an option button's Click handler: runs when it becomes selected.
void OnOptionClick(QAbstractButton& option, std::function<void()> click);

// Selects an item from code; the handler runs only if the item changes.
void SelectFromCode(QComboBox& combo, int index);
// Selects an option from code; the handler runs only if it was not selected.
void SelectFromCode(QAbstractButton& option);

// Replaces the items and sets the current one with the signals blocked.
void LayOutCombo(QComboBox& combo, const QStringList& items, int current);
// Sets the current item or the option's state with the signals blocked.
void ShowQuietly(QComboBox& combo, int index);
void ShowQuietly(QAbstractButton& option, bool checked);

}  // namespace quarvel
