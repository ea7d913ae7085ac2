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

bool MatchesWarning(int column, const StatusBuff& buffer, int chosen) noexcept
{
    if (column == kMatchAny) return true;
    if (column == kNoWarnings) return buffer.byWarningCount == 0;
    return chosen >= 0 && column == chosen;
}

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

int ChooseWarning(const StatusBuff& buffer) noexcept
{
    const int count = WarningCount(buffer);
    if (count == 0) return -1;
    for (const unsigned group : {2u, 4u, 3u, 1u})
        for (int i = 0; i < count; ++i) {
            const std::uint8_t code = buffer.byWarningCode[static_cast<std::size_t>(i)];
            if ((code >> 4) == group) return code;
        }
    return buffer.byWarningCode[0];
}

int LookUpStatusNo(const StatusBuff& buffer, int inkColorNum, TraceSink* trace) noexcept
{
    const int chosen = ChooseWarning(buffer);
    bool haveInkBits = false;
    std::uint32_t inkBits = 0;
    const auto table = StatusCodeTable();
    // Only the rows that can match the printer state, still in table order.
    for (const std::uint8_t index : StatusCodeRowsForState(buffer.byPrinterState)) {
        const StatusCodeRow& row = table[index];
        if (!MatchesCode(row.errorCode, buffer.byErrorCode) || !MatchesWarning(row.warning, buffer, chosen)) continue;
        if (row.inkMask != 0) {
            if (!haveInkBits) {
                inkBits = ComputeInkStateBits(buffer, inkColorNum);
                haveInkBits = true;
            }
            if ((row.inkMask & inkBits) == 0) continue;
        }
        if (trace) TracePrint(trace, "StatusCode Table index : %d\n", static_cast<int>(index));
        return row.statusNo;
    }
    return 0;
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

bool ApplyButtonChange(StatusInfoRow& row, std::uint32_t channel, int networkFlag, int value) noexcept
{
    const bool remoteOrOther = networkFlag != 0 || (channel != 0 && channel != kCommandChannel);
    const bool plainClose = row.mainButton == kButtonClose && row.subButton == 0;
    if (!remoteOrOther || plainClose) return false;
    if (value == 0 || row.mainButton == kButtonDischargePaper) row.mainButton = kButtonStop;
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
        out.statusNo = LookUpStatusNo(out.buffer, request.inkColorNum, trace);
        out.buffer.dwWarningBits = ComputeWarningBits(out.buffer);
        out.buffer.dwInkStateBits = ComputeInkStateBits(out.buffer, request.inkColorNum);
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

    out.rowIndex = LookUpStatusInfo(out.format, out.statusNo, trace);
    if (out.rowIndex < 0) out.rowIndex = LookUpStatusInfo(out.format, kDefaultStatusNo, trace);
    if (out.rowIndex < 0) return false;
    out.row = StatusInfoTable()[static_cast<std::size_t>(out.rowIndex)];

    if (out.row.subButton == kButtonOfflineCancel) {
        out.needsOfflineJobCheck = true;
    } else if (ApplyButtonChange(out.row, request.channel, request.networkFlag, request.value) && trace) {
        TracePrint(trace, "Button info changing\n");
    }

    if (const PictureRow* picture = FindPicture(out.row.pictureKey)) {
        out.hasPicture = true;
        out.picture = *picture;
    } else {
        out.picture = PictureRow{};
    }
    return true;
}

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
    default: return {};
    }
    InkPositionChoice choice;
    choice.templated = true;
    for (int i = 0; i < kMessageInkPositions; ++i) {
        const unsigned shift = 4u * static_cast<unsigned>(i);
        const unsigned state = (inkStateBits >> shift) & 0xF;
        const unsigned warning = (warningBits >> shift) & 0xF;
        bool chosen = (state & stateOffsets) != 0 || (warning & warningOffsets) != 0;
        if (excludeUnrecognised && (state & 0b1000) != 0) chosen = false;
        if (chosen) choice.positions |= 1u << i;
    }
    return choice;
}

const CartridgeNameRow* FindCartridgeName(int slot, unsigned inkCode) noexcept
{
    for (const CartridgeNameRow& row : CartridgeNameTable())
        if (row.slot == slot && static_cast<unsigned>(row.colourCode) == inkCode) return &row;
    return nullptr;
}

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
