/*
 * Answers from the ntBased flag of the CurrentPlatform() record.
 */
#include "resource/Platform.h"

#include "datfile/CDatReader.h"

namespace vig {

bool IsNTBased() { return CurrentPlatform().ntBased; }

} // namespace vig
