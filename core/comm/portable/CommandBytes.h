#pragma once
// The byte string of one remote-mode command or one SNMP packet. An empty string means the command
// could not be built (a parameter out of range or a length that does not fit its field).

#include <cstdint>
#include <vector>

namespace vig {

using CommandBytes = std::vector<std::uint8_t>;

} // namespace vig
