// The process options of a new case: polymerization kind, time unit and
// energy unit. Next raises the case stage to 1 and opens the species screen.
#pragma once

#include <QComboBox>
#include <QWidget>

#include "image_button.h"
#include "shell_context.h"

namespace quarvel {

class MwdPlmz : public QWidget {
    Q_OBJECT
public:
    explicit MwdPlmz(ShellContext& context);

    QComboBox* CmbPolmz;
    QComboBox* CmbTime;
    QComboBox* CmbEnerg;
    ImageButton* BtNext;

private:
    void Next();
    // What closing this screen opens: the species screen of the reactor type.
    void Unload();

    ShellContext& ctx_;
};

// Name of the species screen for a reactor type: batch screen for types 1,
// 3 (new case) and 4, the full screen for 2, 5 and 6.
QString SpeciesScreenAfterOptions(int reactorType);

}  // namespace quarvel
