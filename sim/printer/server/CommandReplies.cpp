#include "CommandReplies.h"

#include "../control/Numbers.h"
#include "../reply/StatusReply.h"

namespace vigsim::printer {
namespace {

constexpr std::uint8_t kSnmpSequence = 0x30;

// Remote-mode commands: two letters, a 16-bit little-endian length, that many parameter bytes.
struct RemoteCommand {
    char first;
    char second;
    std::span<const std::uint8_t> parameters;
};

std::optional<RemoteCommand> SplitCommand(std::span<const std::uint8_t> bytes)
{
    if (bytes.size() < 4) return std::nullopt;
    const std::size_t length = bytes[2] | (static_cast<std::size_t>(bytes[3]) << 8);
    if (bytes.size() - 4 != length) return std::nullopt;
    return RemoteCommand{static_cast<char>(bytes[0]), static_cast<char>(bytes[1]), bytes.subspan(4)};
}

std::string Describe(const RemoteCommand& command)
{
    const std::string name{command.first, command.second};
    const auto& p = command.parameters;
    if (name == "st" || name == "ex") return name;
    if (name == "ii" && p.size() == 2) return "ii slot " + std::to_string(p[1]);
    if (name == "rj" && p.size() >= 6) {
        const std::uint32_t job = p[2] | (p[3] << 8) | (p[4] << 16) | (static_cast<std::uint32_t>(p[5]) << 24);
        return "rj job " + HexNumber(job, 8) + ", name type " + std::to_string(p[1]) + ", " +
               std::to_string(p.size() - 6) + " name bytes";
    }
    return name + " (" + std::to_string(p.size()) + " parameter bytes)";
}

} // namespace

CommandOutcome AnswerCommand(const SimPrinter& printer, const Channel& channel, std::span<const std::uint8_t> bytes)
{
    if (!bytes.empty() && bytes[0] == kSnmpSequence)
        return {"SNMP packet of " + std::to_string(bytes.size()) + " bytes (not answered)", std::nullopt};
    const std::optional<RemoteCommand> command = SplitCommand(bytes);
    if (!command) return {"unknown " + std::to_string(bytes.size()) + " bytes", std::nullopt};
    CommandOutcome outcome{Describe(*command), std::nullopt};
    if (command->first == 's' && command->second == 't') outcome.reply = EncodeStatusReply(printer.status, channel.format);
    return outcome;
}

} // namespace vigsim::printer
