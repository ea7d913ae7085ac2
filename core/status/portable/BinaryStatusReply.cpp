// Binary status reply: header, 16-bit little-endian length L of the field area, then fields of
// code (1 byte), length n (1 byte) and n data bytes.

#include "status/portable/StatusParser.h"
#include "status/portable/InkLevel.h"
#include "portable/ReplyBytes.h"
#include "status/portable/StatusReplyFormat.h"
#include "portable/TracePrint.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <span>

namespace vig {
namespace {

enum FieldCode : std::uint8_t {
    kFieldPrinterState = 0x01,
    kFieldErrorCode = 0x02,
    kFieldWarnings = 0x04,
    kField06 = 0x06,
    kField0E = 0x0E,
    kFieldInks = 0x0F,
    kFieldCancel = 0x13,
    kField18 = 0x18,
    kField19 = 0x19,
    kField1F = 0x1F,
    kField24 = 0x24,
};

constexpr std::uint8_t kCancelRequested = 0x81;

// An ink entry names its ink either by cartridge code or by colour code; the same position in
// both lists is the same ink.
constexpr std::array<std::uint8_t, 6> kCartridgeCodes{1, 3, 6, 4, 7, 5};
constexpr std::array<std::uint8_t, 6> kColourCodes{0, 1, 4, 2, 5, 3};

constexpr std::size_t kShortInkEntry = 3;
constexpr std::size_t kLongInkEntry = 4;

// Field 0x19: selector byte, 32-bit value, then the data bytes.
constexpr std::uint8_t kField19LastSelector = 3;
constexpr std::size_t kField19Header = 5;

// The position of each byte value in a list, -1 for values not in it: one look-up per ink entry.
using PositionOfByte = std::array<std::int8_t, 256>;

constexpr PositionOfByte PositionsIn(const std::array<std::uint8_t, 6>& list)
{
    PositionOfByte positions{};
    positions.fill(-1);
    for (std::size_t i = list.size(); i-- > 0;) positions[list[i]] = static_cast<std::int8_t>(i);
    return positions;
}

constexpr PositionOfByte kCartridgePositions = PositionsIn(kCartridgeCodes);
constexpr PositionOfByte kColourPositions = PositionsIn(kColourCodes);

// The level each raw ink byte stands for, as InkLevelFromBinary gives it: one look-up per ink.
constexpr std::array<std::uint8_t, 256> kBinaryInkLevels = [] {
    std::array<std::uint8_t, 256> levels{};
    for (std::size_t raw = 0; raw < levels.size(); ++raw)
        levels[raw] = InkLevelFromBinary(static_cast<std::uint8_t>(raw));
    return levels;
}();

int ListPosition(const PositionOfByte& positions, std::uint8_t value) { return positions[value]; }

int TraceInt(std::size_t value) { return value > INT_MAX ? INT_MAX : static_cast<int>(value); }

// Fills the buffer field by field. Each handler gets exactly the field's data bytes, which the
// field loop has found inside the reply as a whole, so the handlers read them without checking
// each byte again; a handler answers false when the field is malformed, which fails the whole reply.
// A field that is empty although its meaning needs data carries nothing and is passed over.
class BinaryFields {
public:
    using Data = std::span<const std::uint8_t>;

    BinaryFields(StatusBuff& buffer, TraceSink* trace) noexcept : m_Buffer(buffer), m_pTrace(trace) {}

    bool SawPrinterState() const noexcept { return m_bSawPrinterState; }

    // `dataOffset`: where the data starts in the field area, for the trace.
    bool Field(std::uint8_t code, Data data, std::size_t dataOffset)
    {
        switch (code) {
        case kFieldPrinterState:
            m_bSawPrinterState = true;
            return SingleByte(data, m_Buffer.byPrinterState);
        case kFieldErrorCode: return SingleByte(data, m_Buffer.byErrorCode);
        case kFieldWarnings: Warnings(data); return true;
        case kField06: Field06(data); return true;
        case kField0E: Number(data, m_Buffer.dwField0EBits); return true;
        case kField24: Number(data, m_Buffer.dwField24Bits); return true;
        case kFieldInks: return Inks(data, dataOffset);
        case kFieldCancel: return Cancel(data);
        case kField18:
            if (!data.empty()) m_Buffer.byField18Value = data[0];
            return true;
        case kField19: return Field19(data);
        case kField1F: Field1F(data); return true;
        default: return true;
        }
    }

private:
    static bool SingleByte(Data data, std::uint8_t& out) noexcept
    {
        if (data.size() != 1) return false;
        out = data[0];
        return true;
    }

    bool Cancel(Data data) noexcept
    {
        std::uint8_t value = 0;
        if (!SingleByte(data, value)) return false;
        m_Buffer.dwCancel = value == kCancelRequested ? 1 : 0;
        return true;
    }

    // A repeated field replaces the earlier one's codes.
    void Warnings(Data data) noexcept
    {
        const std::size_t kept = std::min(data.size(), kMaxWarnings);
        // The codes past the earlier field's count are still zero from the initialisation.
        for (std::size_t i = kept; i < m_Buffer.byWarningCount; ++i) m_Buffer.byWarningCode[i] = 0;
        std::copy_n(data.begin(), kept, m_Buffer.byWarningCode.begin());
        m_Buffer.byWarningCount = static_cast<std::uint8_t>(kept);
    }

    void Field06(Data data) noexcept
    {
        if (data.empty()) return;
        m_Buffer.dwField06Is2 = data[0] == 2 ? 1 : 0;
        m_Buffer.dwField06Is1 = data[0] == 1 ? 1 : 0;
    }

    // Most significant byte first; a longer number keeps its last four bytes.
    static void Number(Data data, std::uint32_t& out) noexcept
    {
        if (data.empty()) return;
        std::uint32_t value = 0;
        for (const std::uint8_t byte : data) value = (value << 8) | byte;
        out = value;
    }

    bool Field19(Data data) noexcept
    {
        if (data.empty() || data[0] > kField19LastSelector) return true;
        // A value that does not fit in the field would have to be taken from the next field.
        if (data.size() < kField19Header) return false;
        std::uint32_t value = 0;
        for (std::size_t i = kField19Header - 1; i >= 1; --i) value = (value << 8) | data[i];
        m_Buffer.dwField19Value = value;
        const std::size_t kept = std::min(data.size() - kField19Header, kField19DataSize);
        m_Buffer.byField19Data.fill(0);
        std::copy_n(data.begin() + kField19Header, kept, m_Buffer.byField19Data.begin());
        return true;
    }

    void Field1F(Data data) noexcept
    {
        m_Buffer.dwField1FCount = static_cast<std::uint32_t>(data.size());
        const std::size_t kept = std::min(data.size(), kField1FSize);
        m_Buffer.byField1F.fill(0xFF);
        std::copy_n(data.begin(), kept, m_Buffer.byField1F.begin());
    }

    // Entry size byte, then entries of b0, b1, level and (size 4) an extra byte. The inks of a
    // repeated field follow those of the earlier one.
    bool Inks(Data data, std::size_t dataOffset)
    {
        if (data.empty()) return true;
        const bool longEntries = data[0] == kLongInkEntry;
        const std::size_t entrySize = longEntries ? kLongInkEntry : kShortInkEntry;
        const std::size_t entryBytes = data.size() - 1;
        // A cut entry would have to be completed from the next field. Each size divides by a
        // constant of its own: a division by a variable costs more than the rest of the entry.
        const std::size_t cut = longEntries ? entryBytes % kLongInkEntry : entryBytes % kShortInkEntry;
        if (cut != 0) return false;
        // With no entry cut, every entry starting inside the field ends inside it: each is read
        // where it stands. The count is kept here and stored once: a store into the buffer's bytes
        // could alias the reply's bytes and would make every later read of either wait for it.
        const std::size_t first = m_Buffer.byInkCount;
        std::size_t count = first;
        for (std::size_t at = 1; at < data.size(); at += entrySize)
            if (!InkEntry(data.data() + at, longEntries, dataOffset + at, count)) return false;
        m_Buffer.byInkCount = static_cast<std::uint8_t>(count);
        m_Buffer.byInkCodeCount = static_cast<std::uint8_t>(m_Buffer.byInkCodeCount + (count - first));
        return true;
    }

    // `entry`: the entry's three bytes, or four for a long entry; `k`: the inks so far.
    bool InkEntry(const std::uint8_t* entry, bool longEntry, std::size_t entryOffset, std::size_t& k)
    {
        const std::uint8_t b0 = entry[0], b1 = entry[1], raw = entry[2];
        const std::uint8_t extra = longEntry ? entry[3] : 0;
        std::uint8_t cartridge = 0;
        if (const int position = ListPosition(kCartridgePositions, b0); position >= 0) {
            // Every reply passes here: without a trace not even the calls are made.
            if (m_pTrace) TraceInkCode(m_pTrace, k, entryOffset, "code", b0, "m1Idx", position);
            cartridge = b0;
        } else if (const int colourPosition = ListPosition(kColourPositions, b1); colourPosition >= 0) {
            if (m_pTrace) TraceInkCode(m_pTrace, k, entryOffset, "color", b1, "m2Idx", colourPosition);
            cartridge = kCartridgeCodes[static_cast<std::size_t>(colourPosition)];
        } else {
            return false;
        }
        if (k >= kMaxInks) return false;
        const std::uint8_t level = kBinaryInkLevels[raw];
        if (m_pTrace) TraceInkLevel(m_pTrace, level, raw);
        m_Buffer.wInkCode[k] = cartridge;
        m_Buffer.wInkCode[kMaxInks + k] = b1;
        m_Buffer.byInkLevel[k] = level;
        if (longEntry) m_Buffer.byInkExtra[k] = extra;
        ++k;
        return true;
    }

    // The trace lines of an ink entry, out of the entry's own code: that code then keeps its
    // values in registers instead of moving them for calls made only with a trace.
    static void TraceInkCode(TraceSink* trace, std::size_t k, std::size_t entryOffset, const char* kind,
                             std::uint8_t code, const char* indexName, int position)
    {
        TracePrint(trace, "iInkCount = %d, index = %d, ink %s = %02X\n", static_cast<int>(k), TraceInt(entryOffset),
                   kind, code);
        TracePrint(trace, "%s = %d\n", indexName, position);
    }

    static void TraceInkLevel(TraceSink* trace, std::uint8_t level, std::uint8_t raw)
    {
        TracePrint(trace, "ink remain = %d(%02Xh)\n", level, raw);
    }

    StatusBuff& m_Buffer;
    TraceSink* m_pTrace;
    bool m_bSawPrinterState = false;
};

bool ParseBinary(StatusBuff& buffer, ReplyBytes reply, TraceSink* trace)
{
    std::uint8_t lengthLow = 0, lengthHigh = 0;
    if (!reply.MatchAt(0, kBinaryReplyHeader) || !reply.At(kBinaryFieldAreaOffset - 2, lengthLow) ||
        !reply.At(kBinaryFieldAreaOffset - 1, lengthHigh))
        return false;
    const std::size_t declared = static_cast<std::size_t>(lengthLow) | (static_cast<std::size_t>(lengthHigh) << 8);
    if (declared == 0) return false;

    const ReplyBytes area = reply.Sub(kBinaryFieldAreaOffset, reply.Size() - kBinaryFieldAreaOffset);
    const std::span<const std::uint8_t> bytes = area.Bytes();
    BinaryFields fields(buffer, trace);
    std::size_t pos = 0;
    do {
        // One check for the field's code and length, one for its data.
        if (!area.Has(pos, 2)) return false;
        const std::uint8_t code = bytes[pos];
        const std::uint8_t length = bytes[pos + 1];
        const std::size_t dataPos = pos + 2;
        if (!area.Has(dataPos, length)) return false;
        if (!fields.Field(code, bytes.subspan(dataPos, length), dataPos)) return false;
        pos = dataPos + length;
    } while (pos < declared);
    return fields.SawPrinterState();
}

} // namespace

int StatusParser::ConvertBinaryStatus(StatusBuff& buffer, const unsigned char* reply, std::size_t length,
                                     TraceSink* trace)
{
    InitStatusBuff(buffer);
    const ReplyBytes bytes(reply, length);
    if (trace) {
        TracePrint(trace, "iBuffSize = %d\n", TraceInt(bytes.Size()));
        TraceHexDump(trace, "Binary Status Reply:", bytes);
    }
    if (ParseBinary(buffer, bytes, trace)) return 1;
    InitStatusBuff(buffer);
    return 0;
}

} // namespace vig
