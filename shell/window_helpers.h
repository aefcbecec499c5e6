// Selecting a text box's whole text on focus, and centring a window on the
// screen.
#pragma once

class QLineEdit;
class QWidget;

namespace quarvel {

void SelectAllText(QLineEdit& box);
// SelectAllText each time the box gets the focus.
void SelectAllOnFocus(QLineEdit& box);
// Left := (screen width - width) / 2, Top := (screen height - height) / 2,
// halved by integer division.
void CenterForm(QWidget& form);

}  // namespace quarvel
