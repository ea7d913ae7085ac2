/*
 * Answers one remote-mode command sent to a printer. AnswerCommand sets SNMP packets aside, has
 * SplitCommand check the framing, and then matches the name and parameters; whatever matches
 * nothing is described but gets no reply. Each outcome pairs a description with an optional reply,
 * and of the commands only "rj" changes the printer, by using up a step of its job-answer rule.
 */
#include "CommandReplies.h"

#include "../control/Numbers.h"
#include "../model/ReportedStatus.h"
#include "../reply/StatusReply.h"

#include <algorithm>

namespace vigsim::printer {
namespace {

// SNMP messages are BER sequences, and this is the tag byte they begin with.
constexpr std::uint8_t kSnmpSequence = 0x30;
constexpr std::size_t kJobHeader = 6;        // 00, type, job id (32-bit LE)
constexpr std::size_t kLoggedNameBytes = 64;

// Remote-mode commands: two letters, a 16-bit little-endian length, that many parameter bytes.
struct RemoteCommand {
    char first;
    char second;
    std::span<const std::uint8_t> parameters;

    bool Is(const char* name) const { return first == name[0] && second == name[1]; }
};

std::optional<RemoteCommand> SplitCommand(std::span<const std::uint8_t> bytes)
{
    // Must come before the subtraction below, which would wrap round for fewer than 4 bytes.
    if (bytes.size() < 4) return std::nullopt;
    const std::size_t length = bytes[2] | (static_cast<std::size_t>(bytes[3]) << 8);
    // The length has to match exactly, so both cut-off commands and trailing bytes are rejected.
    // 73 74 01 00 01 passes: 5 - 4 = 1.
    if (bytes.size() - 4 != length) return std::nullopt;
    // The parameters are a view into the caller's bytes and must not outlive them.
    return RemoteCommand{static_cast<char>(bytes[0]), static_cast<char>(bytes[1]), bytes.subspan(4)};
}

// Hex pairs and, in quotes, the printable characters (others as '.'), cut after a few dozen bytes.
std::string HexAndText(std::span<const std::uint8_t> bytes)
{
    const std::size_t shown = std::min(bytes.size(), kLoggedNameBytes);
    std::string hex;
    std::string text;
    for (std::size_t i = 0; i < shown; ++i) {
        // substr(2) drops HexByte's two-character prefix; bytes 73 74 01 end up as 73 74 01 "st.".
        hex += (i ? " " : "") + HexByte(bytes[i]).substr(2);
        text += bytes[i] >= 0x20 && bytes[i] < 0x7F ? static_cast<char>(bytes[i]) : '.';
    }
    const char* more = shown < bytes.size() ? " ..." : "";
    return hex + more + " \"" + text + "\"" + more;
}

std::string DescribeJob(std::span<const std::uint8_t> p)
{
    // Needs at least kJobHeader bytes, which AnswerCommand checks. Parameters 00 01 01 80 00 00
    // give name type 1 and job 0x00008001, with no name.
    const std::uint32_t job = p[2] | (p[3] << 8) | (p[4] << 16) | (static_cast<std::uint32_t>(p[5]) << 24);
    const auto name = p.subspan(kJobHeader);
    return "rj job " + HexNumber(job, 8) + ", name type " + std::to_string(p[1]) + ", " +
           std::to_string(name.size()) + " name bytes" + (name.empty() ? "" : ": " + HexAndText(name));
}

std::vector<std::uint8_t> Text(const char* text) { return {text, text + std::char_traits<char>::length(text)}; }

// Reads p[1] unchecked and relies on the caller's size test. An empty slot is answered too, with
// the no-chip reply rather than silence.
CommandOutcome ChipQuery(const SimPrinter& printer, std::span<const std::uint8_t> p)
{
    CommandOutcome outcome{"ii slot " + std::to_string(p[1]), std::nullopt};
    const std::optional<ChipData> chip = ChipOfSlot(printer, p[1]);
    outcome.reply = chip ? EncodeChipReply(*chip) : NoChipReply();
    if (!chip) outcome.description += " (no chip)";
    return outcome;
}

CommandOutcome JobReset(SimPrinter& printer, std::span<const std::uint8_t> p)
{
    CommandOutcome outcome{DescribeJob(p), std::nullopt};
    const JobAnswer answer = TakeJobAnswer(printer.jobAnswer);
    // Silent leaves the reply unset, so the command is logged but not answered.
    if (answer != JobAnswer::Silent) outcome.reply = Text(JobAnswerText(answer));
    return outcome;
}

} // namespace

CommandOutcome AnswerCommand(SimPrinter& printer, ReplyFormat statusFormat, std::span<const std::uint8_t> bytes)
{
    if (!bytes.empty() && bytes[0] == kSnmpSequence)
        return {"SNMP packet of " + std::to_string(bytes.size()) + " bytes (not answered on a channel)", std::nullopt};
    const std::optional<RemoteCommand> command = SplitCommand(bytes);
    if (!command) return {"unknown " + std::to_string(bytes.size()) + " bytes", std::nullopt};
    const auto& p = command->parameters;
    if (command->Is("st")) return {"st", EncodeStatusReply(ReportedStatus(printer), statusFormat)};
    // A known name with unexpected parameters is no error: it falls through to the unanswered case
    // at the end.
    if (command->Is("ii") && p.size() == 2 && p[0] == 0x01) return ChipQuery(printer, p);
    if (command->Is("ex")) return {"ex", Text(kChipReplacedReply)};
    if (command->Is("rj") && p.size() >= kJobHeader && p[0] == 0x00) return JobReset(printer, p);
    // The whole command, byte for byte, so that tests can see what reached the printer.
    const std::string name{command->first, command->second};
    return {name + " (" + std::to_string(p.size()) + " parameter bytes, not answered): " + HexAndText(bytes),
            std::nullopt};
}

} // namespace vigsim::printer
