// The About box, opened from the case menu; its Return leads back there.
#pragma once

#include <QWidget>

#include "image_button.h"
#include "shell_context.h"

namespace quarvel {

class MwdAbout : public QWidget {
    Q_OBJECT
public:
    explicit MwdAbout(ShellContext& context);
    ImageButton* BtReturn;

private:
    ShellContext& ctx_;
};

}  // namespace quarvel
