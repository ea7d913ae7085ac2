#pragma once
// The classification tables: StatusCode (printer condition -> status number), StatusInfo (status
// number -> what the user interface shows), Picture and the cartridge names of the status message.
// All four are data in StatusTables.cpp; only StatusClassify.cpp searches them.

#include "portable/ids/StringIds.h"

#include <cstdint>
#include <span>

namespace vig {

// Printer state and error code column: a value, "any" or "none" (the absent value 0xFF).
inline constexpr int kMatchAny = -1;
inline constexpr int kMatchNone = 0xFF;
// Warning column: a warning code, kMatchAny, or kNoWarnings (the warning count is 0).
inline constexpr int kNoWarnings = -2;

struct StatusCodeRow {
    int printerState;
    int errorCode;
    int warning;
    std::uint32_t inkMask; // 0: no ink condition
    int statusNo;
};

// Reply formats of the status channels.
inline constexpr int kFormatNone = 0;
inline constexpr int kFormatStatusReply = 1;
inline constexpr int kFormatRecordReply = 2;

// The default row of a format has this status number.
inline constexpr int kDefaultStatusNo = -1;

// One StatusInfo row: 13 signed 32-bit numbers, in this order.
struct StatusInfoRow {
    std::int32_t format;
    std::int32_t statusNo;
    std::int32_t simpleStatusNo;
    std::int32_t notifyNo;
    std::int32_t titleId;
    std::int32_t detailId;
    std::int32_t pictureKey;
    std::int32_t inkWindow; // stored as 65535 for "none": only the low 16 bits count, signed
    std::int32_t topic;     // trouble-shooting topic
    std::int32_t spare;
    std::int32_t soundId; // 0: none
    std::int32_t mainButton;
    std::int32_t subButton; // 0: none
};
static_assert(sizeof(StatusInfoRow) == 13 * sizeof(std::int32_t));

// One Picture row: 6 signed 32-bit numbers, in this order.
struct PictureRow {
    std::int32_t key;
    std::int32_t group;     // bitmap number of the status picture
    std::int32_t constant;  // always 1
    std::int32_t pictureId; // kept, not shown
    std::int32_t animatedIcon; // 0: none
    std::int32_t alternate;    // kept, not shown
};
static_assert(sizeof(PictureRow) == 6 * sizeof(std::int32_t));

// A cartridge name of the status message: resource string `stringId` followed by the "InkInfo"
// value of ink key `keyIndex`, for the ink at position `slot` when its code is `colourCode`.
struct CartridgeNameRow {
    int stringId;
    int keyIndex;
    int colourCode;
    int slot;
};

std::span<const StatusCodeRow> StatusCodeTable() noexcept;
// The last row (format 0, status -1) also ends the table.
std::span<const StatusInfoRow> StatusInfoTable() noexcept;
std::span<const PictureRow> PictureTable() noexcept;
// Six rows; the end row (string id -1) is not part of the span.
std::span<const CartridgeNameRow> CartridgeNameTable() noexcept;

// Indexes of the tables, for searches that would otherwise walk them row by row.
// The rows of the StatusCode table that can match `printerState`, in table order.
std::span<const StatusCodeRow* const> StatusCodeRowsForState(std::uint8_t printerState) noexcept;
// Number of the first StatusInfo row of (format, status number); -1 when there is none.
int StatusInfoRowIndex(int format, int statusNo) noexcept;
// Number of the first Picture row with `key`; -1 when there is none.
int PictureRowIndex(int key) noexcept;

// The first StatusInfo row of (format, status number) and the first Picture row of that row's
// picture key, found together.
struct StatusInfoEntry {
    const StatusInfoRow* row = nullptr;
    const PictureRow* picture = nullptr; // null when the row's key has none
    int rowIndex = -1;                   // the row's number in the StatusInfo table
};
// Null when the table has no row of (format, status number). An address, not a copy: it comes
// back in a register, where a record would be passed back through memory.
const StatusInfoEntry* StatusInfoEntryOf(int format, int statusNo) noexcept;

} // namespace vig
