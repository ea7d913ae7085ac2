#pragma once
// The job record: what the progress meter knows of one print job. The meter, the status window's
// snapshot, the views and the alert dialogs all read this one layout, so it is fixed to the byte.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace vig {

inline constexpr std::size_t kJobTextUnits = 64;    // document name and the three paper texts
inline constexpr std::size_t kJobNameBytes = 32;    // the host's job name

// The host's information on the job, as the progress interface gives it (item 4).
struct JobHostInfo {
    std::uint8_t bNameLength;
    std::uint8_t bNameType;
    char szJobName[kJobNameBytes];
};

struct JobRecord {
    std::uint32_t dwJobId;    // spooler job ID
    std::uint32_t dwParam;    // the option given with the job; 0: the meter is not shown for it
    char16_t szDocument[kJobTextUnits];
    std::uint16_t wPaperId[3]; // source, media type, size
    char16_t szPaperSource[kJobTextUnits];
    char16_t szMediaType[kJobTextUnits];
    char16_t szPaperSize[kJobTextUnits];
    std::uint16_t wReserved;
    std::uint32_t dwJobStatus; // kJobStatusPaused, kJobStatusFixed
    std::uint32_t dwSheets[2];
    std::uint32_t dwProgressDone;
    std::uint32_t dwProgressTotal;
    std::uint32_t dwRemainTimeKnown; // 0 or 1
    std::uint32_t dwRemainTime;      // seconds
    JobHostInfo hostInfo;
    std::uint8_t bReserved[6];
};

// What GetJobHostInfo hands out: the host information and the reserved bytes after it.
inline constexpr std::size_t kJobHostInfoCopyBytes = 40;

static_assert(sizeof(JobHostInfo) == 34);
static_assert(sizeof(JobRecord) == 596);
static_assert(offsetof(JobRecord, dwParam) == 4);
static_assert(offsetof(JobRecord, szDocument) == 8);
static_assert(offsetof(JobRecord, wPaperId) == 136);
static_assert(offsetof(JobRecord, szPaperSource) == 142);
static_assert(offsetof(JobRecord, szMediaType) == 270);
static_assert(offsetof(JobRecord, szPaperSize) == 398);
static_assert(offsetof(JobRecord, wReserved) == 526);
static_assert(offsetof(JobRecord, dwJobStatus) == 528);
static_assert(offsetof(JobRecord, dwSheets) == 532);
static_assert(offsetof(JobRecord, dwProgressDone) == 540);
static_assert(offsetof(JobRecord, dwProgressTotal) == 544);
static_assert(offsetof(JobRecord, dwRemainTimeKnown) == 548);
static_assert(offsetof(JobRecord, dwRemainTime) == 552);
static_assert(offsetof(JobRecord, hostInfo) == 556);
static_assert(offsetof(JobRecord, bReserved) == 590);
static_assert(offsetof(JobRecord, hostInfo) + kJobHostInfoCopyBytes == sizeof(JobRecord));

// A text field of a record up to its terminating zero, never beyond the field.
inline std::u16string_view JobText(const char16_t (&text)[kJobTextUnits])
{
    std::size_t length = 0;
    while (length < kJobTextUnits && text[length] != 0) ++length;
    return {text, length};
}

} // namespace vig
