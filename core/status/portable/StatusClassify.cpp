#include "status/portable/StatusClassify.h"

#include "comm/portable/ChannelList.h"
#include "status/portable/StatusParser.h"
#include "portable/TracePrint.h"

#include <algorithm>
#include <array>

namespace vig {
namespace {

constexpr std::uint8_t kInkLevelEmpty = 0;

bool MatchesCode(int column, std::uint8_t value) noexcept
{
    return column == kMatchAny || column == value;
}

// A row that names a code is compared only with the one ChooseWarning picked, not with the whole
// list. With 0x42 and 0x21 reported, a row for 0x21 can match and a row for 0x42 cannot.
bool MatchesWarning(int column, const StatusBuff& buffer, int chosen) noexcept
{
    if (column == kMatchAny) return true;
    if (column == kNoWarnings) return buffer.byWarningCount == 0;
    return chosen >= 0 && column == chosen;
}

// The count is a byte and could exceed the array, so loops over byWarningCode take their limit
// from here.
int WarningCount(const StatusBuff& buffer) noexcept
{
    return std::min<int>(buffer.byWarningCount, static_cast<int>(kMaxWarnings));
}

} // namespace

int StatusReplyFormat(std::uint32_t channel) noexcept
{
    switch (ReplyFormatOf(channel)) {
    case ReplyFormat::StatusReply: return kFormatStatusReply;
    case ReplyFormat::RecordReply: return kFormatRecordReply;
    default: return kFormatNone;
    }
}

namespace {

// The state bit of each ink level, in an ink's four bits: empty, to replace, not available,
// unrecognised; 0 for the levels that carry none. One look-up per ink of every reply.
constexpr std::array<std::uint8_t, 256> kInkStateBitOfLevel = [] {
    std::array<std::uint8_t, 256> bits{};
    bits[kInkLevelEmpty] = 1u << 0;
    bits[kInkLevelReplace] = 1u << 1;
    bits[kInkLevelNotAvailable] = 1u << 2;
    bits[kInkLevelUnrecognised] = 1u << 3;
    return bits;
}();

} // namespace

std::uint32_t ComputeInkStateBits(const StatusBuff& buffer, int inkColorNum) noexcept
{
    const int inks = std::clamp(inkColorNum, 0, kMaxInkStateInks);
    std::uint32_t bits = 0;
    for (int i = 0; i < inks; ++i) {
        const unsigned shift = 4u * static_cast<unsigned>(i);
        bits |= static_cast<std::uint32_t>(kInkStateBitOfLevel[buffer.byInkLevel[static_cast<std::size_t>(i)]]) << shift;
    }
    return bits;
}

// Uses the same four-bit spacing as the ink state, but only the two lowest bits of each group:
// code 0x12 sets bit 8 and code 0x31 sets bit 5. Codes outside the two ranges set nothing.
std::uint32_t ComputeWarningBits(const StatusBuff& buffer) noexcept
{
    std::uint32_t bits = 0;
    for (int i = 0; i < WarningCount(buffer); ++i) {
        const unsigned code = buffer.byWarningCode[static_cast<std::size_t>(i)];
        if (code >= 0x10 && code <= 0x17) bits |= 1u << (4u * (code - 0x10));
        else if (code >= 0x30 && code <= 0x37) bits |= 1u << (4u * (code - 0x30) + 1);
    }
    return bits;
}

namespace {

// The rank of a warning's high four bits in the choice: groups 2, 4, 3 and 1 in that order, then
// the rest (which the first warning stands for).
constexpr std::array<std::uint8_t, 16> kWarningGroupRank = [] {
    std::array<std::uint8_t, 16> ranks{};
    ranks.fill(4);
    ranks[2] = 0;
    ranks[4] = 1;
    ranks[3] = 2;
    ranks[1] = 3;
    return ranks;
}();

// The first matching row's status number, with the ink state bits already known.
int LookUpStatusNoWith(const StatusBuff& buffer, std::uint32_t inkBits, TraceSink* trace) noexcept
{
    // The chosen warning is needed only by rows that name one.
    int chosen = 0;
    bool haveChosen = false;
    // Only the rows that can match the printer state, still in table order.
    for (const StatusCodeRow* const candidate : StatusCodeRowsForState(buffer.byPrinterState)) {
        const StatusCodeRow& row = *candidate;
        if (!MatchesCode(row.errorCode, buffer.byErrorCode)) continue;
        if (row.warning != kMatchAny && row.warning != kNoWarnings && !haveChosen) {
            chosen = ChooseWarning(buffer);
            haveChosen = true;
        }
        if (!MatchesWarning(row.warning, buffer, chosen)) continue;
        if (row.inkMask != 0 && (row.inkMask & inkBits) == 0) continue;
        if (trace)
            TracePrint(trace, "StatusCode Table index : %d\n", static_cast<int>(candidate - StatusCodeTable().data()));
        return row.statusNo;
    }
    return 0;
}

} // namespace

int ChooseWarning(const StatusBuff& buffer) noexcept
{
    const int count = WarningCount(buffer);
    if (count == 0) return -1;
    // One pass: the first warning of the best-ranked group.
    std::uint8_t best = buffer.byWarningCode[0];
    unsigned bestRank = kWarningGroupRank[best >> 4];
    for (int i = 1; i < count && bestRank != 0; ++i) {
        const std::uint8_t code = buffer.byWarningCode[static_cast<std::size_t>(i)];
        const unsigned rank = kWarningGroupRank[code >> 4];
        if (rank < bestRank) {
            best = code;
            bestRank = rank;
        }
    }
    return best;
}

int LookUpStatusNo(const StatusBuff& buffer, int inkColorNum, TraceSink* trace) noexcept
{
    return LookUpStatusNoWith(buffer, ComputeInkStateBits(buffer, inkColorNum), trace);
}

int LookUpStatusInfo(int format, int statusNo, TraceSink* trace) noexcept
{
    const int index = StatusInfoRowIndex(format, statusNo);
    if (index >= 0 && trace) TracePrint(trace, "StatusInfo Table index : %d\n", index);
    return index;
}

const PictureRow* FindPicture(int key) noexcept
{
    const int index = PictureRowIndex(key);
    return index < 0 ? nullptr : &PictureTable()[static_cast<std::size_t>(index)];
}

namespace {

bool ButtonChangeApplies(const StatusInfoRow& row, std::uint32_t channel, int networkFlag) noexcept
{
    const bool remoteOrOther = networkFlag != 0 || (channel != 0 && channel != kCommandChannel);
    const bool plainClose = row.mainButton == kButtonClose && row.subButton == 0;
    return remoteOrOther && !plainClose;
}

std::int32_t ChangedMainButton(const StatusInfoRow& row, int value) noexcept
{
    return value == 0 || row.mainButton == kButtonDischargePaper ? kButtonStop : row.mainButton;
}

// LookUpStatusInfo's search and trace line, with the row's picture found in the same look-up.
const StatusInfoEntry* FindStatusInfoEntry(int format, int statusNo, TraceSink* trace) noexcept
{
    const StatusInfoEntry* entry = StatusInfoEntryOf(format, statusNo);
    if (entry != nullptr && trace) TracePrint(trace, "StatusInfo Table index : %d\n", entry->rowIndex);
    return entry;
}

} // namespace

bool ApplyButtonChange(StatusInfoRow& row, std::uint32_t channel, int networkFlag, int value) noexcept
{
    if (!ButtonChangeApplies(row, channel, networkFlag)) return false;
    row.mainButton = ChangedMainButton(row, value);
    row.subButton = 0;
    return true;
}

bool ClassifyStatus(const StatusRequest& request, StatusClassification& out, TraceSink* trace) noexcept
{
    // Each member is set once below; the buffer is either parsed (which initialises it) or zeroed.
    out.format = StatusReplyFormat(request.channel);
    out.hasBuffer = false;
    out.statusNo = kDefaultStatusNo;
    out.needsOfflineJobCheck = false;
    out.hasPicture = false;
    const bool hasReply = request.reply != nullptr && request.length != 0;

    if (hasReply && out.format == kFormatStatusReply) {
        if (!StatusParser::ConvertStatusInfo(out.buffer, request.reply, request.length, trace)) return false;
        out.hasBuffer = true;
        out.buffer.dwInkStateBits = ComputeInkStateBits(out.buffer, request.inkColorNum);
        out.statusNo = LookUpStatusNoWith(out.buffer, out.buffer.dwInkStateBits, trace);
        out.buffer.dwWarningBits = ComputeWarningBits(out.buffer);
    } else {
        out.buffer = StatusBuff{};
        if (hasReply && out.format == kFormatRecordReply) {
            int number = 0;
            if (!StatusParser::ReadRecordStatus(request.reply, request.length, number)) return false;
            out.statusNo = number;
        }
    }

    if (request.forcedStatus != 0) out.statusNo = request.forcedStatus;
    if (trace) TracePrint(trace, "StatusNo : %d\n", out.statusNo);

    const StatusInfoEntry* entry = FindStatusInfoEntry(out.format, out.statusNo, trace);
    if (entry == nullptr) entry = FindStatusInfoEntry(out.format, kDefaultStatusNo, trace);
    if (entry == nullptr) return false;
    out.rowIndex = entry->rowIndex;
    // The decisions read the table's row, not the copy just made of it: a read of bytes still on
    // their way into the copy waits for them.
    const StatusInfoRow& source = *entry->row;
    out.row = source;

    if (source.subButton == kButtonOfflineCancel) {
        out.needsOfflineJobCheck = true;
    } else if (ButtonChangeApplies(source, request.channel, request.networkFlag)) {
        out.row.mainButton = ChangedMainButton(source, request.value);
        out.row.subButton = 0;
        if (trace) TracePrint(trace, "Button info changing\n");
    }

    if (entry->picture != nullptr) {
        out.hasPicture = true;
        out.picture = *entry->picture;
    } else {
        out.picture = PictureRow{};
    }
    return true;
}

// Bit i of the result selects ink i. For detail 3026 and state bits 0x40, ink 1 has state 4, which
// meets the mask 0b1110, so positions becomes 0b10.
InkPositionChoice ChooseInkPositions(int detailId, std::uint32_t inkStateBits, std::uint32_t warningBits) noexcept
{
    // The state or warning bits of an ink that select it: bit (4i + offset) for each offset set here.
    unsigned stateOffsets = 0, warningOffsets = 0;
    bool excludeUnrecognised = false;
    switch (detailId) {
    case 3024:
    case 3029:
    case 3032:
    case 3047: stateOffsets = 0b0111; break;
    case 3026: stateOffsets = 0b1110; break;
    case 3051: warningOffsets = 0b0001; excludeUnrecognised = true; break;
    case 3052: warningOffsets = 0b0010; excludeUnrecognised = true; break;
    case 3103: stateOffsets = 0b1000; break;
    // Other texts take no cartridge names, and GetStatusMessage returns them unchanged.
    default: return {};
    }
    InkPositionChoice choice;
    choice.templated = true;
    for (int i = 0; i < kMessageInkPositions; ++i) {
        const unsigned shift = 4u * static_cast<unsigned>(i);
        const unsigned state = (inkStateBits >> shift) & 0xF;
        const unsigned warning = (warningBits >> shift) & 0xF;
        bool chosen = (state & stateOffsets) != 0 || (warning & warningOffsets) != 0;
        // Comes after the selection so that an unrecognised cartridge is dropped even when its
        // warning bit is set.
        if (excludeUnrecognised && (state & 0b1000) != 0) chosen = false;
        if (chosen) choice.positions |= 1u << i;
    }
    return choice;
}

// Both slot and code must match. On null, GetStatusMessage leaves that cartridge out of its list.
const CartridgeNameRow* FindCartridgeName(int slot, unsigned inkCode) noexcept
{
    for (const CartridgeNameRow& row : CartridgeNameTable())
        if (row.slot == slot && static_cast<unsigned>(row.colourCode) == inkCode) return &row;
    return nullptr;
}

// Indexes without a key, 1 among them, give null, so a caller must check before using the name.
const char* InkInfoKeyName(int keyIndex) noexcept
{
    switch (keyIndex) {
    case 0: return "BK";
    case 2: return "CY";
    case 3: return "MA";
    case 4: return "YE";
    case 5: return "LC";
    case 6: return "LM";
    default: return nullptr;
    }
}

int StatusParser::GetStatusNo(const StatusBuff& buffer, int inkColorNum, TraceSink* trace)
{
    return LookUpStatusNo(buffer, inkColorNum, trace);
}

int StatusParser::SearchStatusInfo(int format, int statusNo, TraceSink* trace)
{
    return LookUpStatusInfo(format, statusNo, trace);
}

} // namespace vig
