/*
 * Choosing a form and building the bytes are separate steps: the first two functions pick a form
 * from channel and print-server type, the other two carry it out, and an empty result means
 * failure.
 */
#include "comm/portable/CommandForm.h"

#include "comm/portable/RjCommand.h"
#include "comm/portable/SnmpRequest.h"
#include "comm/portable/SubIdentifierEscape.h"

namespace vig {

CommandForm RjCommandForm(std::uint32_t channel, int printServerType) noexcept
{
    if (channel != kNetworkChannel) return CommandForm::Local;
    if (printServerType == kPrintServerD4) return CommandForm::SnmpD4;
    if (printServerType == kPrintServerWithoutD4) return CommandForm::SnmpOlder;
    // Reached on the network channel while the type is still unknown (-1).
    return CommandForm::Local;
}

CommandForm FixedCommandForm(std::uint32_t channel, int printServerType) noexcept
{
    // Type 0 gets plain bytes here, unlike "rj", which has an older form for it.
    return channel == kNetworkChannel && printServerType == kPrintServerD4 ? CommandForm::SnmpD4 : CommandForm::Local;
}

CommandBytes BuildRjCommandIn(CommandForm form, std::uint32_t jobId, std::uint8_t jobNameType,
                              std::span<const std::uint8_t> jobName, const SnmpSettings& settings)
{
    switch (form) {
    case CommandForm::SnmpD4: return BuildNetWkRJcommandMibD4(jobId, jobNameType, jobName, settings);
    case CommandForm::SnmpOlder: return BuildNetWkRJcommand(jobId, jobNameType, jobName, settings);
    case CommandForm::Local: break;
    }
    return BuildLocalRJcommand(jobId, jobNameType, jobName);
}

CommandBytes BuildFixedCommandIn(CommandForm form, const CommandBytes& command, const SnmpSettings& settings)
{
    // Stops here so that a command that failed to build stays empty instead of being wrapped in a
    // packet.
    if (command.empty()) return {};
    if (form != CommandForm::SnmpD4) return command;
    // The bytes are escaped first, and the packet is built around the escaped string.
    return MakeSnmpPacket(EscapeSubIdentifiers(command), settings);
}

} // namespace vig
