/*
 * Encodes a status as the binary reply, picks the encoder for a channel's format and lays out the
 * channel list. Fields gathers what the status holds into a map, and EncodeBinaryReply writes that
 * map as one field area behind the header and its length. No state is kept between calls.
 */
#include "StatusReply.h"

#include "../wire/SimWire.h"

#include <map>

namespace vigsim::printer {
namespace {

constexpr char kBinaryHeader[] = "@BDC ST2\r\n";

// Every field of the reply by code, so they go out in ascending code order.
std::map<std::uint8_t, std::vector<std::uint8_t>> Fields(const StatusFields& status)
{
    std::map<std::uint8_t, std::vector<std::uint8_t>> fields;
    // Raw data under a structured code is dropped, so such a field appears only when its own
    // member below is set.
    for (const auto& [code, data] : status.rawFields)
        if (!IsStructuredField(code)) fields[code] = data;
    if (status.printerState) fields[kFieldState] = {*status.printerState};
    if (status.errorCode) fields[kFieldError] = {*status.errorCode};
    if (!status.warnings.empty()) fields[kFieldWarnings] = status.warnings;
    if (!status.inks.empty()) {
        std::vector<std::uint8_t>& data = fields[kFieldInks];
        // The entry size leads the field once, then the entries follow: two inks of size 3 make 1
        // + 2 * 3 = 7 bytes.
        data.push_back(status.inkEntrySize);
        for (const Ink& ink : status.inks) {
            data.insert(data.end(), {ink.cartridge, ink.colour, ink.level});
            if (status.inkEntrySize == 4) data.push_back(ink.extra);
        }
    }
    // A cancel value of false still sends the field, with data 0; only an unset one leaves it out.
    if (status.cancel) fields[kFieldCancel] = {static_cast<std::uint8_t>(*status.cancel ? kCancelRequested : 0)};
    if (!status.tanks.empty()) fields[kFieldTanks] = status.tanks;
    return fields;
}

} // namespace

std::vector<std::uint8_t> EncodeBinaryReply(const StatusFields& status)
{
    std::vector<std::uint8_t> area;
    for (const auto& [code, data] : Fields(status)) {
        // The control language keeps every field within one length byte.
        const std::size_t length = data.size() < kMaxFieldData ? data.size() : kMaxFieldData;
        area.push_back(code);
        area.push_back(static_cast<std::uint8_t>(length));
        area.insert(area.end(), data.begin(), data.begin() + static_cast<std::ptrdiff_t>(length));
    }
    // The - 1 keeps the literal's closing NUL out of the reply.
    std::vector<std::uint8_t> reply(kBinaryHeader, kBinaryHeader + sizeof kBinaryHeader - 1);
    // Counts the field area alone: a single one-byte field gives 3, sent as 03 00.
    wire::AppendLe16(reply, static_cast<std::uint16_t>(area.size()));
    reply.insert(reply.end(), area.begin(), area.end());
    return reply;
}

std::vector<std::uint8_t> EncodeStatusReply(const StatusFields& status, ReplyFormat format)
{
    switch (format) {
    case ReplyFormat::Binary: return EncodeBinaryReply(status);
    case ReplyFormat::Text: return EncodeTextReply(status);
    case ReplyFormat::Record: return EncodeRecordReply(status);
    }
    // Reached only by a format value outside the enumerators.
    return {};
}

std::vector<std::uint8_t> EncodeChannelList(std::span<const Channel> channels)
{
    std::vector<std::uint8_t> list;
    for (const Channel& channel : channels) {
        wire::AppendLe32(list, channel.number);
        wire::AppendLe16(list, channel.mode);
        wire::AppendLe16(list, 0);
    }
    return list;
}

} // namespace vigsim::printer
