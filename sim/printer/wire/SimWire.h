#pragma once
// The frames exchanged between the communication library's stand-in and the simulated printers over
// loopback TCP. Every request and every answer is one frame:
//   offset 0  'B' 'S'            marker
//   offset 2  version (1)
//   offset 3  code               an Op in requests, an Outcome in answers
//   offset 4  payload length     32-bit little-endian, at most kMaxPayload
//   offset 8  payload
// A connection carries one request at a time; the answer comes before the next request is read.
// Bytes only; no platform headers.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace vigsim::wire {

inline constexpr std::uint8_t kMarker0 = 'B';
inline constexpr std::uint8_t kMarker1 = 'S';
inline constexpr std::uint8_t kVersion = 1;
inline constexpr std::size_t kHeaderSize = 8;
inline constexpr std::uint32_t kMaxPayload = 64 * 1024;
// Longest wait a Receive request may ask for.
inline constexpr std::uint32_t kMaxReceiveWaitMs = 60 * 1000;

// Requests. Payloads: Open = channel number (32-bit LE); Send = the command bytes (1 or more);
// Receive = how long the printer may wait for a reply, ms (32-bit LE); Job = a job request
// (JobWire.h); the others carry nothing.
enum class Op : std::uint8_t {
    DeviceId = 1,  // answer: the IEEE 1284 device ID text (no terminator)
    Channels = 2,  // answer: 8-byte entries: channel (32-bit LE), mode word (16-bit LE), 0 (16-bit)
    Open = 3,      // binds the connection to one channel; answer: nothing
    Status = 4,    // answer: the status reply of the open channel's format
    Send = 5,      // a command for the open channel; answer: nothing
    Receive = 6,   // answer: the printer's next reply to a command
    Close = 7,     // unbinds the channel; answer: nothing
    Job = 8,       // a print job request of the progress interface's stand-in; needs no channel
};

enum class Outcome : std::uint8_t {
    Ok = 0,
    Nothing = 1,     // no status to give, or no reply within the wait
    Busy = 2,        // the printer cannot answer now
    NoChannel = 3,   // Open: the printer does not offer that channel
    NotOpen = 4,     // Status, Send, Receive without an open channel
    BadRequest = 5,  // unknown code or malformed payload
};

struct Header {
    std::uint8_t code = 0;
    std::uint32_t length = 0;
};

std::vector<std::uint8_t> EncodeFrame(std::uint8_t code, std::span<const std::uint8_t> payload);

// The header at the start of bytes (at least kHeaderSize of them); nullopt when the marker or the
// version is wrong or the payload length exceeds kMaxPayload.
std::optional<Header> DecodeHeader(std::span<const std::uint8_t> bytes);

void AppendLe16(std::vector<std::uint8_t>& out, std::uint16_t value);
void AppendLe32(std::vector<std::uint8_t>& out, std::uint32_t value);
std::vector<std::uint8_t> Le32(std::uint32_t value);  // the four bytes alone
// The 32-bit little-endian number at offset; nullopt when fewer than four bytes remain there.
std::optional<std::uint32_t> ReadLe32(std::span<const std::uint8_t> bytes, std::size_t offset);

bool IsKnownOp(std::uint8_t code) noexcept;
std::string_view OpName(Op op) noexcept;
std::string_view OutcomeName(Outcome outcome) noexcept;

} // namespace vigsim::wire
