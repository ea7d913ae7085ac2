/*
 * Builds and reads the eight-byte frame header and the little-endian numbers used in payloads.
 * EncodeFrame puts a payload behind its header; DecodeHeader checks marker, version and length but
 * returns the code as it came, so a reader still has to judge it, for requests with IsKnownOp. The
 * name functions give short texts for codes.
 */
#include "SimWire.h"

namespace vigsim::wire {

std::vector<std::uint8_t> EncodeFrame(std::uint8_t code, std::span<const std::uint8_t> payload)
{
    std::vector<std::uint8_t> frame{kMarker0, kMarker1, kVersion, code};
    AppendLe32(frame, static_cast<std::uint32_t>(payload.size()));
    frame.insert(frame.end(), payload.begin(), payload.end());
    return frame;
}

std::optional<Header> DecodeHeader(std::span<const std::uint8_t> bytes)
{
    if (bytes.size() < kHeaderSize) return std::nullopt;
    if (bytes[0] != kMarker0 || bytes[1] != kMarker1 || bytes[2] != kVersion) return std::nullopt;
    const std::optional<std::uint32_t> length = ReadLe32(bytes, 4);
    // A length of exactly 65536 still passes. EncodeFrame leaves this limit to its caller.
    if (!length || *length > kMaxPayload) return std::nullopt;
    return Header{bytes[3], *length};
}

void AppendLe16(std::vector<std::uint8_t>& out, std::uint16_t value)
{
    out.push_back(static_cast<std::uint8_t>(value & 0xFF));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void AppendLe32(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>((value >> shift) & 0xFF));
}

std::vector<std::uint8_t> Le32(std::uint32_t value)
{
    std::vector<std::uint8_t> bytes;
    AppendLe32(bytes, value);
    return bytes;
}

std::optional<std::uint32_t> ReadLe32(std::span<const std::uint8_t> bytes, std::size_t offset)
{
    // Testing the offset first keeps the subtraction from wrapping; offset + 4 could overflow for
    // a huge offset.
    if (offset > bytes.size() || bytes.size() - offset < 4) return std::nullopt;
    std::uint32_t value = 0;
    // The cast comes before the shift because a byte promotes to signed int, where 0x80 << 24 does
    // not fit.
    for (std::size_t i = 0; i < 4; ++i) value |= static_cast<std::uint32_t>(bytes[offset + i]) << (8 * i);
    return value;
}

bool IsKnownOp(std::uint8_t code) noexcept
{
    // Relies on Op being numbered without gaps; an Op added after Job has to become the upper
    // bound.
    return code >= static_cast<std::uint8_t>(Op::DeviceId) && code <= static_cast<std::uint8_t>(Op::Job);
}

std::string_view OpName(Op op) noexcept
{
    switch (op) {
    case Op::DeviceId: return "deviceid";
    case Op::Channels: return "channels";
    case Op::Open: return "open";
    case Op::Status: return "status";
    case Op::Send: return "send";
    case Op::Receive: return "receive";
    case Op::Close: return "close";
    case Op::Job: return "job";
    }
    return "?";
}

std::string_view OutcomeName(Outcome outcome) noexcept
{
    switch (outcome) {
    case Outcome::Ok: return "ok";
    case Outcome::Nothing: return "nothing";
    case Outcome::Busy: return "busy";
    case Outcome::NoChannel: return "no such channel";
    case Outcome::NotOpen: return "no channel open";
    case Outcome::BadRequest: return "bad request";
    }
    return "?";
}

} // namespace vigsim::wire
