#include "shell_context.h"

namespace quarvel {

QWidget* ShellContext::Create(const QString& name)
{
    const auto it = screens.find(name);
    if (it == screens.end() || !it->second) {
        Message(QStringLiteral("Under Development"));
        return nullptr;
    }
    return it->second(*this);
}

}  // namespace quarvel
