/*
 * Cuts the server out of a shared printer's name when the job and system facts call for the remote
 * interface.
 */
#include "progress/portable/RemoteInterfaceChoice.h"

namespace vig {

std::u16string RemoteInterfaceServer(const RemoteInterfaceFacts& facts)
{
    const std::u16string_view name = facts.printerName;
    if (name.size() < 3 || name[0] != u'\\' || name[1] != u'\\') return {};
    // For \\srv\p the search finds index 5, giving the three units "srv"; index 2 would mean an
    // empty server name.
    const std::size_t end = name.find(u'\\', 2);
    if (end == std::u16string_view::npos || end == 2) return {};
    if (!facts.emfJob) return {};
    if (facts.osMajorVersion >= 6 && !facts.emfDespooling) return {};
    return std::u16string(name.substr(2, end - 2));
}

} // namespace vig
