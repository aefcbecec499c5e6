// The component database picker MwdDB: a small borderless window over the
// species screen, window-modal, listing names of the component database in
// CmbDB, an edit field above a list that is always open. Choosing an entry
// puts it into the edit field; the return button, Enter or a double click on
// an entry hands the edit field's text (chosen or typed) to the screen and
// closes the picker. It is a child of the species screen, so it closes with it.
#pragma once

#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <functional>
#include <string>
#include <vector>

#include "image_button.h"

namespace quarvel {

// The names sorted without regard to letter case in the user's locale; equal
// names stay, each where it falls.
QStringList SortedNames(const std::vector<std::string>& names);

class MwdDB : public QDialog {
    Q_OBJECT
public:
    MwdDB(QWidget* screen, const std::vector<std::string>& names, std::function<void(const QString&)> write);

    QWidget* CmbDB;
    QLineEdit* CmbDBText;
    QListWidget* CmbDBList;
    ImageButton* BtReturn;

    // Hands the edit field's text over and closes the picker.
    void Return();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::function<void(const QString&)> write_;
};

}  // namespace quarvel
