#include "alert/WaitDialogs.h"

// Placeholder until the alert dialogs exist: every reason counts as solved.

namespace vig {

int RunWaitDialog(const WaitDialogRequest&) { return kWaitSolved; }

} // namespace vig
