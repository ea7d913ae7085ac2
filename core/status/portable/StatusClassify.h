#pragma once
// Classification of a parsed status: ink and warning bits, the status number, the StatusInfo and
// Picture rows and the button rules. Portable; the spooler and resource parts live in CStatusInfo.

#include "status/portable/StatusBuff.h"
#include "status/portable/StatusTables.h"
#include "portable/TraceSink.h"

#include <cstddef>
#include <cstdint>

namespace vig {

// "INKCOLORNUM" of the model profile: default and largest count of inks with state bits.
inline constexpr int kDefaultInkColorNum = 4;
inline constexpr int kMaxInkStateInks = 8;

// The reply format the status channel table gives `channel`; kFormatNone for other channels.
int StatusReplyFormat(std::uint32_t channel) noexcept;

// For each of the first `inkColorNum` inks (clamped to 0..8) i: level 0 sets bit 4i, 0xFE bit 4i+1,
// 0xFF bit 4i+2, 0xFD bit 4i+3.
std::uint32_t ComputeInkStateBits(const StatusBuff& buffer, int inkColorNum) noexcept;
// Warning codes 0x10..0x17 set bit 4(code-0x10); 0x30..0x37 set bit 4(code-0x30)+1.
std::uint32_t ComputeWarningBits(const StatusBuff& buffer) noexcept;
// The warning the StatusCode table is matched with: the first whose high four bits are 2, else 4,
// else 3, else 1, else the first warning; -1 when there are none.
int ChooseWarning(const StatusBuff& buffer) noexcept;

// The StatusCode table's status number for `buffer`; 0 when no row matches.
int LookUpStatusNo(const StatusBuff& buffer, int inkColorNum, TraceSink* trace) noexcept;
// Index of the StatusInfo row for (format, status number), or -1.
int LookUpStatusInfo(int format, int statusNo, TraceSink* trace) noexcept;
// The Picture row with `key`; null when there is none.
const PictureRow* FindPicture(int key) noexcept;

// The ink-window parameter: the low 16 bits of the row's column, signed.
constexpr std::int16_t InkWindowParam(const StatusInfoRow& row) noexcept
{
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(row.inkWindow & 0xFFFF));
}

struct StatusRequest {
    std::uint32_t channel = 0;
    const unsigned char* reply = nullptr; // null or empty: no reply
    std::size_t length = 0;
    int forcedStatus = 0; // 0: derived from the reply
    int networkFlag = 0;  // the channel's mode bit 0x8000
    int value = 0;        // the caller's flag, also used by the button rule
    int inkColorNum = kDefaultInkColorNum;
};

struct StatusClassification {
    int format = kFormatNone;
    bool hasBuffer = false;
    StatusBuff buffer{}; // all zero without a parsed reply
    int statusNo = kDefaultStatusNo;
    int rowIndex = -1;
    StatusInfoRow row{};
    bool hasPicture = false;
    PictureRow picture{};
    // The row offers the offline-cancel sub button: the caller asks the spooler for a job and
    // clears the sub button when there is none (the button rule was not applied).
    bool needsOfflineJobCheck = false;
};

// Everything of the status object that needs neither the spooler nor resources. False when the
// reply cannot be parsed, a record reply carries no status, or no row (not even the format's
// default row) exists; `out` then holds nothing to read (each member is set only where the
// classification reaches it, as this runs for every reply).
bool ClassifyStatus(const StatusRequest& request, StatusClassification& out, TraceSink* trace) noexcept;

// The main/sub button change for network or non-command channels; true when applied.
bool ApplyButtonChange(StatusInfoRow& row, std::uint32_t channel, int networkFlag, int value) noexcept;

// Ink positions (bit i = position i, i < 6) whose cartridge names the status message lists for
// detail text `detailId`; `templated` tells whether the detail text takes that list at all.
struct InkPositionChoice {
    bool templated = false;
    unsigned positions = 0;
};
InkPositionChoice ChooseInkPositions(int detailId, std::uint32_t inkStateBits, std::uint32_t warningBits) noexcept;
inline constexpr int kMessageInkPositions = 6;

// The cartridge-name row for ink position `slot` whose colour code is `inkCode`; null when none.
const CartridgeNameRow* FindCartridgeName(int slot, unsigned inkCode) noexcept;
// The "InkInfo" key of a cartridge-name key index ("BK", "CY", ...); null for an unknown index.
const char* InkInfoKeyName(int keyIndex) noexcept;

} // namespace vig
