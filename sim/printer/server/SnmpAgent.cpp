/*
 * Answers one SNMP datagram by taking a printer command out of the requested object identifier,
 * running it through AnswerCommand and packing the reply into a GetResponse. The checks go from
 * power, packet form and community to the identifier, then to errors on demand and the busy fault,
 * before the command runs. A failure in the first three gets silence; from the identifier on, a
 * refusal is a response with an error status.
 */
#include "SnmpAgent.h"

#include "CommandReplies.h"

#include "../snmp/CommandOid.h"
#include "../snmp/SnmpPacket.h"

namespace vigsim::printer {
namespace {

constexpr std::uint32_t kStatusChannel = 0x4;
constexpr std::uint8_t kValueLead = 0x00;  // the monitor drops the value's first byte
constexpr std::size_t kMaxRandomReply = 64;

std::string Printable(const std::vector<std::uint8_t>& bytes)
{
    std::string text;
    for (const std::uint8_t b : bytes) text += b >= 0x20 && b < 0x7F ? static_cast<char>(b) : '.';
    return text;
}

SnmpAnswer Silent(std::string log) { return {std::nullopt, std::move(log)}; }

// No reply means a response without a value, while an empty reply still gives a value of one byte.
// A reply of 41 42 goes out as 00 41 42.
SnmpAnswer Respond(const snmp::GetRequest& request, std::uint8_t status, std::optional<std::vector<std::uint8_t>> reply,
                   std::string log)
{
    std::optional<std::vector<std::uint8_t>> value;
    if (reply) {
        value = std::vector<std::uint8_t>{kValueLead};
        value->insert(value->end(), reply->begin(), reply->end());
    }
    std::optional<std::span<const std::uint8_t>> valueBytes;
    if (value) valueBytes = std::span<const std::uint8_t>(*value);
    SnmpAnswer answer;
    // The error index counts from 1, so an error points at the first variable; without an error it
    // is 0.
    answer.datagram = snmp::EncodeGetResponse(request, status, status == 0 ? 0 : 1, valueBytes);
    answer.log = std::move(log) + " -> GetResponse of " + std::to_string(answer.datagram->size()) + " bytes";
    if (status != 0) answer.log += ", error status " + std::to_string(status);
    return answer;
}

ReplyFormat StatusFormat(const SimPrinter& printer)
{
    const Channel* channel = FindChannel(printer, kStatusChannel);
    // A printer without this channel still answers, in the binary format.
    return channel != nullptr ? channel->format : ReplyFormat::Binary;
}

} // namespace

bool OffersD4(std::string_view deviceId)
{
    const std::size_t key = deviceId.find("CMD:");
    // The key must open the ID or follow a semicolon, so that the end of a longer key such as
    // "XCMD:" is not taken for it.
    if (key == std::string_view::npos || (key != 0 && deviceId[key - 1] != ';')) return false;
    std::string_view list = deviceId.substr(key + 4);
    list = list.substr(0, list.find(';'));
    // Entries are compared whole: "CMD:AB,D4;" matches at its second entry, while "CMD:D4X;" does
    // not match.
    while (!list.empty()) {
        const std::size_t comma = list.find(',');
        if (list.substr(0, comma) == "D4") return true;
        if (comma == std::string_view::npos) break;
        list.remove_prefix(comma + 1);
    }
    return false;
}

SnmpAnswer AnswerSnmp(SimPrinter& printer, std::span<const std::uint8_t> datagram, FaultKind fault,
                      std::mt19937& random)
{
    // Counted before any check, so datagrams that get no answer are included.
    ++printer.requestCount;
    const std::string size = std::to_string(datagram.size()) + " bytes";
    if (!printer.powered) return Silent("snmp: " + size + " while switched off, no answer");
    std::string why;
    const std::optional<snmp::GetRequest> request = snmp::DecodeGetRequest(datagram, why);
    if (!request) return Silent("snmp: " + size + " that are no GetRequest (" + why + "), no answer");
    if (std::string(request->community.begin(), request->community.end()) != printer.snmp.community)
        return Silent("snmp: wrong community \"" + Printable(request->community) + "\", no answer");

    const snmp::OidForm form = OffersD4(printer.deviceId) ? snmp::OidForm::D4 : snmp::OidForm::Older;
    const std::string what = std::string("snmp ") + snmp::OidFormName(form) + " GetRequest";
    const std::optional<std::vector<std::uint8_t>> command =
        snmp::CommandFromOid(request->subIdentifiers, printer.snmp.enterprise, form, why);
    if (!command) return Respond(*request, snmp::kNoSuchName, std::nullopt, what + ": " + why);
    // Asked for after the identifier has been accepted, so a request refused above does not take
    // an error set on demand.
    if (const std::uint8_t status = TakeSnmpError(printer.snmpError); status != 0)
        return Respond(*request, status, std::nullopt, what + ": error status on demand");
    // Returns before AnswerCommand, so a busy printer does not carry out the command.
    if (fault == FaultKind::Busy) return Respond(*request, snmp::kGenErr, std::nullopt, what + " (fault busy)");

    // From here the command has taken effect, whatever the remaining faults do to its reply.
    CommandOutcome outcome = AnswerCommand(printer, StatusFormat(printer), *command);
    RememberCommand(printer, outcome.description + " (snmp)");
    const std::string log = what + ": " + outcome.description;
    // This fault sends a response without a value and without an error, whereas a command that has
    // no reply sends no datagram at all.
    if (fault == FaultKind::Empty) return Respond(*request, 0, std::nullopt, log + " (fault empty)");
    if (!outcome.reply) return Silent(log + " -> no reply, no answer");
    if (fault == FaultKind::BadReply) {
        std::vector<std::uint8_t> junk(1 + random() % kMaxRandomReply);
        for (std::uint8_t& b : junk) b = static_cast<std::uint8_t>(random() & 0xFF);
        return Respond(*request, 0, std::move(junk), log + " (fault badreply)");
    }
    return Respond(*request, 0, std::move(outcome.reply), log);
}

} // namespace vigsim::printer
