#pragma once
// The print job requests that the progress interface's stand-in (sim/progif) sends to a simulated
// printer in frames of kind Op::Job. One request, one answer. Payload of a request:
//   offset 0  action       1 byte (JobAction)
//   offset 1  job          32-bit LE: the interface's job number (Find: a spooler job ID)
//   offset 5  item         32-bit LE (Get, Set; 0 otherwise)
//   offset 9  value        the rest (Set: exactly the item's size; empty otherwise)
// Answers, by action:
//   Find           Ok + the job number (32-bit LE) of the unfinished job with that spooler ID; Nothing
//   Unfinished     Ok + how many jobs are unfinished (32-bit LE)
//   Current        Ok + the number of the job printing now (32-bit LE), 0 for none
//   Running        Ok + 1 while that job is unfinished, else 0 (32-bit LE)
//   Get            Ok + the item's bytes (exactly its size); Nothing: unknown job or item, or no value
//   Set            Ok; Nothing: unknown job or a job that has ended; BadRequest: an item that
//                  cannot be set, a value of another size, or a command the printer does not know
//   StartProgress, EndProgress   Ok; Nothing: unknown job
// Bytes only; no platform headers.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace vigsim::wire {

enum class JobAction : std::uint8_t {
    Find = 1,
    Unfinished = 2,
    Current = 3,
    Running = 4,
    Get = 5,
    Set = 6,
    StartProgress = 7,
    EndProgress = 8,
};

inline constexpr std::size_t kJobRequestHeader = 9;

// The items and their sizes in bytes.
inline constexpr std::uint32_t kItemSpoolerId = 3;      // 4
inline constexpr std::uint32_t kItemHost = 4;           // 34: name length, name type, 32-byte name
inline constexpr std::uint32_t kItemPaperIds = 21;      // 6: source, media, size (16-bit LE each)
inline constexpr std::uint32_t kItemInkSet = 22;        // 64: count, 31 codes (16-bit LE each)
inline constexpr std::uint32_t kItemDocument = 23;      // 130: 65 UTF-16LE units, zero-terminated
inline constexpr std::uint32_t kItemPaperSource = 24;   // 130
inline constexpr std::uint32_t kItemMediaType = 25;     // 130
inline constexpr std::uint32_t kItemPaperSize = 26;     // 130
inline constexpr std::uint32_t kItemStatus = 101;       // 4: status bits
inline constexpr std::uint32_t kItemSheets = 102;       // 8: two sheet counts
inline constexpr std::uint32_t kItemProgress = 103;     // 8: done, total
inline constexpr std::uint32_t kItemRemaining = 104;    // 4: seconds
inline constexpr std::uint32_t kItemCommand = 201;      // 4, set only
inline constexpr std::uint32_t kItemDeleteReason = 202; // 4, set only
inline constexpr std::uint32_t kItemWaitReason = 203;   // 4: get the pending bits, set acknowledges

inline constexpr std::size_t kHostNameBytes = 32;
inline constexpr std::size_t kHostItemSize = 2 + kHostNameBytes;
inline constexpr std::size_t kMaxInkSetCodes = 31;
inline constexpr std::size_t kJobTextUnits = 65; // with the terminating zero

struct ItemRule {
    std::uint32_t size = 0;
    bool get = false;
    bool set = false;
};

// nullopt for an item the interface does not have.
std::optional<ItemRule> FindItem(std::uint32_t item);

struct JobRequest {
    JobAction action = JobAction::Find;
    std::uint32_t job = 0;
    std::uint32_t item = 0;
    std::vector<std::uint8_t> value;
};

std::vector<std::uint8_t> EncodeJobRequest(const JobRequest& request);
// nullopt for a payload shorter than the header or an unknown action.
std::optional<JobRequest> DecodeJobRequest(std::span<const std::uint8_t> payload);

} // namespace vigsim::wire
