#pragma once
// The job items of the progress interface: their numbers, their sizes, and how the bytes the
// interface gives become fields of the job record. The interface is another vendor's library, so
// every item is read into a buffer of exactly its size and checked again here.

#include "progress/portable/JobRecord.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace vig {

enum JobItem : std::uint32_t {
    kItemSpoolerJobId = 3,
    kItemHostInfo = 4,
    kItemPaperIds = 21,
    kItemInkSet = 22,
    kItemDocument = 23,
    kItemPaperSource = 24,
    kItemMediaType = 25,
    kItemPaperSize = 26,
    NVM_JOBINFO_JOBSTATUS = 101,
    NVM_JOBINFO_SHEETS = 102,
    NVM_JOBINFO_PROGRESS = 103,
    kItemRemainTime = 104,
    NVM_JOBINFO_COMMAND = 201,
    NVM_JOBINFO_DELREASON = 202,
    kItemWaitReason = 203,
};

// Item sizes in bytes.
inline constexpr std::size_t kItemTextBytes = 130; // 65 UTF-16 units
inline constexpr std::size_t kItemInkSetBytes = 64;
inline constexpr std::size_t kItemHostInfoBytes = sizeof(JobHostInfo);
inline constexpr std::size_t kItemPaperIdsBytes = 6;

enum JobCommand : std::uint32_t {
    kNoJobCommand = 0,
    NVM_COMMAND_PAUSE = 1,
    NVM_COMMAND_RESUME = 2,
    NVM_COMMAND_DELETE = 3,
    // Known to the interface, never issued by the meter.
    NVM_COMMAND_BKSAVE = 10,
    NVM_COMMAND_CONTIN_MSGON = 11,
    NVM_COMMAND_CONTIN_MSGOFF = 12,
    NVM_COMMAND_CLSAVE = 13,
    NVM_COMMAND_CLCONT_MSGON = 14,
    NVM_COMMAND_CLCONT_MSGOFF = 15,
};

// Job status bits (item 101).
inline constexpr std::uint32_t kJobStatusFixed = 0x8;   // the interface refuses pause and resume
inline constexpr std::uint32_t kJobStatusPaused = 0x10;

// The ink set of the job's printer (item 22): a count and at most 31 cartridge codes.
inline constexpr std::size_t kInkSetCodes = 31;
struct InkSetIdentity {
    std::uint16_t wCount = 0;
    std::uint16_t wCodes[kInkSetCodes] = {};
};

std::uint32_t ItemDword(std::span<const std::uint8_t, 4> bytes);
// A text item into a record field: at most kJobTextUnits - 1 units, always zero-terminated; what
// follows the first zero unit is dropped.
void CopyItemText(std::span<const std::uint8_t, kItemTextBytes> item, char16_t (&field)[kJobTextUnits]);
void ReadPaperIds(std::span<const std::uint8_t, kItemPaperIdsBytes> item, std::uint16_t (&ids)[3]);
void ReadHostInfo(std::span<const std::uint8_t, kItemHostInfoBytes> item, JobHostInfo& info);
// The count as given (it is the printer's word), but never more codes than the item holds.
InkSetIdentity ReadInkSet(std::span<const std::uint8_t, kItemInkSetBytes> item);

} // namespace vig
