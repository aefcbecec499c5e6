#include "session_end.h"

#include <QSessionManager>

namespace quarvel {

bool QtSessionEnd::AllowsInteraction() { return manager_.allowsInteraction(); }
void QtSessionEnd::Cancel() { manager_.cancel(); }
void QtSessionEnd::Release() { manager_.release(); }

}  // namespace quarvel
