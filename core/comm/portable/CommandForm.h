#pragma once
// Which form a remote-mode command takes on a channel: printers reached over the network channel
// 0x4 get it inside an SNMP GetRequest when they are known to be print servers (print-server type,
// PrintServerCheck.h), every other printer gets the plain command bytes.

#include "comm/portable/CommandBytes.h"
#include "comm/portable/SnmpSettings.h"

#include <cstdint>
#include <span>

namespace vig {

inline constexpr std::uint32_t kNetworkChannel = 0x4;

// Print-server types of a network printer.
inline constexpr int kPrintServerUnknown = -1;
inline constexpr int kPrintServerWithoutD4 = 0;
inline constexpr int kPrintServerD4 = 1;

enum class CommandForm {
    Local,     // the plain bytes
    SnmpD4,    // MakeSnmpPacket (SnmpRequest.h)
    SnmpOlder, // BuildNetWkRJcommand, "rj" only
};

// "rj": the "D4" form for type 1 on channel 0x4, the older form for type 0 there; local otherwise,
// also while the type is not known.
CommandForm RjCommandForm(std::uint32_t channel, int printServerType) noexcept;
// "st", "ii" and "ex": the "D4" form for type 1 on channel 0x4; local otherwise.
CommandForm FixedCommandForm(std::uint32_t channel, int printServerType) noexcept;

// "rj" in the given form; empty when it does not fit that form.
CommandBytes BuildRjCommandIn(CommandForm form, std::uint32_t jobId, std::uint8_t jobNameType,
                              std::span<const std::uint8_t> jobName, const SnmpSettings& settings);
// A fixed command in the given form (SnmpOlder is taken as local: that form exists for "rj" only);
// empty when the command is empty or does not fit.
CommandBytes BuildFixedCommandIn(CommandForm form, const CommandBytes& command, const SnmpSettings& settings);

} // namespace vig
