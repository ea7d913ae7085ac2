/*
 * Decodes a GetRequest by walking its nested elements from the outside in, and encodes the
 * response from the inside out. Next and NextInteger move a cursor past one sibling at a time;
 * ReadWhole takes the last element of a level and so refuses anything trailing it. The request id
 * and OID are kept as raw contents so that the response repeats them byte for byte.
 */
#include "SnmpPacket.h"

#include "Ber.h"

namespace vigsim::printer::snmp {
namespace {

constexpr std::size_t kMaxIntegerBytes = 4;

// Reads the next element of a constructed element's contents, which must have that tag.
std::optional<std::span<const std::uint8_t>> Next(std::span<const std::uint8_t>& contents, std::uint8_t tag)
{
    std::span<const std::uint8_t> rest;
    const std::optional<Tlv> tlv = ReadTlv(contents, rest);
    if (!tlv || tlv->tag != tag) return std::nullopt;
    // The cursor moves only when the tag matched, so a failed Next leaves contents where it was.
    contents = rest;
    return tlv->contents;
}

std::optional<std::span<const std::uint8_t>> NextInteger(std::span<const std::uint8_t>& contents)
{
    const auto integer = Next(contents, kTagInteger);
    // Only the size is checked, one to four bytes; the contents are returned as they came, not
    // converted to a number.
    if (!integer || integer->empty() || integer->size() > kMaxIntegerBytes) return std::nullopt;
    return integer;
}

std::optional<GetRequest> Refuse(std::string& why, const char* reason)
{
    why = reason;
    return std::nullopt;
}

} // namespace

std::optional<GetRequest> DecodeGetRequest(std::span<const std::uint8_t> datagram, std::string& why)
{
    auto message = ReadWhole(datagram, kTagSequence);
    if (!message) return Refuse(why, "no SEQUENCE filling the datagram");
    const auto version = NextInteger(*message);
    if (!version || version->size() != 1 || (*version)[0] != 0) return Refuse(why, "no version 0");
    const auto community = Next(*message, kTagOctetString);
    if (!community) return Refuse(why, "no community");
    const auto pdu = ReadWhole(*message, kTagGetRequest);
    if (!pdu) return Refuse(why, "no GetRequest PDU (alone) after the community");

    std::span<const std::uint8_t> fields = *pdu;
    const auto requestId = NextInteger(fields);
    // Each read depends on the one before, so errorIndex is set only when all three integers were
    // there. The values of the two error fields are not checked.
    const auto errorStatus = requestId ? NextInteger(fields) : std::nullopt;
    const auto errorIndex = errorStatus ? NextInteger(fields) : std::nullopt;
    if (!errorIndex) return Refuse(why, "no request id, error status and error index");
    const auto bindings = ReadWhole(fields, kTagSequence);
    if (!bindings) return Refuse(why, "no binding list (alone) after the error index");
    // ReadWhole fails on an empty list as well as on a second binding.
    auto binding = ReadWhole(*bindings, kTagSequence);
    if (!binding) return Refuse(why, "not exactly one binding");
    const auto oid = Next(*binding, kTagOid);
    if (!oid) return Refuse(why, "no OBJECT IDENTIFIER in the binding");
    const auto value = ReadWhole(*binding, kTagNull);
    if (!value || !value->empty()) return Refuse(why, "the binding's value is not NULL");
    std::optional<std::vector<std::uint32_t>> subIdentifiers = DecodeOid(*oid);
    if (!subIdentifiers) return Refuse(why, "a malformed OBJECT IDENTIFIER");

    GetRequest request;
    // The spans point into the datagram; copying them lets the request outlive the receive buffer.
    request.community.assign(community->begin(), community->end());
    request.requestId.assign(requestId->begin(), requestId->end());
    request.oid.assign(oid->begin(), oid->end());
    request.subIdentifiers = std::move(*subIdentifiers);
    return request;
}

std::vector<std::uint8_t> EncodeGetResponse(const GetRequest& request, std::uint8_t errorStatus,
                                            std::uint8_t errorIndex,
                                            std::optional<std::span<const std::uint8_t>> value)
{
    // Built innermost first, because AppendTlv writes the length before the contents and needs
    // them complete.
    std::vector<std::uint8_t> binding;
    AppendTlv(binding, kTagOid, request.oid);
    // An empty value still goes out as an OCTET STRING (04 00); only nullopt becomes NULL (05 00).
    if (value) AppendTlv(binding, kTagOctetString, *value);
    else AppendTlv(binding, kTagNull, {});
    std::vector<std::uint8_t> bindings;
    AppendTlv(bindings, kTagSequence, binding);

    std::vector<std::uint8_t> pdu;
    AppendTlv(pdu, kTagInteger, request.requestId);
    // One content byte holds 0 to 127 as a positive INTEGER, which covers the codes 2 and 5 in the
    // header.
    const std::uint8_t status[] = {errorStatus};
    const std::uint8_t index[] = {errorIndex};
    AppendTlv(pdu, kTagInteger, status);
    AppendTlv(pdu, kTagInteger, index);
    AppendTlv(pdu, kTagSequence, bindings);

    std::vector<std::uint8_t> message;
    const std::uint8_t version[] = {0};
    AppendTlv(message, kTagInteger, version);
    AppendTlv(message, kTagOctetString, request.community);
    AppendTlv(message, kTagGetResponse, pdu);
    std::vector<std::uint8_t> datagram;
    AppendTlv(datagram, kTagSequence, message);
    return datagram;
}

} // namespace vigsim::printer::snmp
