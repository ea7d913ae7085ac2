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

int ListPosition(const PositionOfByte& positions, std::uint8_t value) { return positions[value]; }

int TraceInt(std::size_t value) { return value > INT_MAX ? INT_MAX : static_cast<int>(value); }

// Fills the buffer field by field. Each handler gets exactly the field's data bytes and answers
// false when the field is malformed, which fails the whole reply.
// A field that is empty although its meaning needs data carries nothing and is passed over.
class BinaryFields {
public:
    BinaryFields(StatusBuff& buffer, TraceSink* trace) noexcept : m_Buffer(buffer), m_pTrace(trace) {}

    bool SawPrinterState() const noexcept { return m_bSawPrinterState; }

    // `dataOffset`: where the data starts in the field area, for the trace.
    bool Field(std::uint8_t code, ReplyBytes data, std::size_t dataOffset)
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
        case kField18: data.At(0, m_Buffer.byField18Value); return true;
        case kField19: return Field19(data);
        case kField1F: Field1F(data); return true;
        default: return true;
        }
    }

private:
    static bool SingleByte(ReplyBytes data, std::uint8_t& out) noexcept
    {
        return data.Size() == 1 && data.At(0, out);
    }

    bool Cancel(ReplyBytes data) noexcept
    {
        std::uint8_t value = 0;
        if (!SingleByte(data, value)) return false;
        m_Buffer.dwCancel = value == kCancelRequested ? 1 : 0;
        return true;
    }

    // A repeated field replaces the earlier one's codes.
    void Warnings(ReplyBytes data) noexcept
    {
        const std::size_t kept = std::min(data.Size(), kMaxWarnings);
        // The codes past the earlier field's count are still zero from the initialisation.
        for (std::size_t i = kept; i < m_Buffer.byWarningCount; ++i) m_Buffer.byWarningCode[i] = 0;
        for (std::size_t i = 0; i < kept; ++i) data.At(i, m_Buffer.byWarningCode[i]);
        m_Buffer.byWarningCount = static_cast<std::uint8_t>(kept);
    }

    void Field06(ReplyBytes data) noexcept
    {
        std::uint8_t value = 0;
        if (!data.At(0, value)) return;
        m_Buffer.dwField06Is2 = value == 2 ? 1 : 0;
        m_Buffer.dwField06Is1 = value == 1 ? 1 : 0;
    }

    // Most significant byte first; a longer number keeps its last four bytes.
    static void Number(ReplyBytes data, std::uint32_t& out) noexcept
    {
        if (data.Size() == 0) return;
        std::uint32_t value = 0;
        std::uint8_t byte = 0;
        for (std::size_t i = 0; data.At(i, byte); ++i) value = (value << 8) | byte;
        out = value;
    }

    bool Field19(ReplyBytes data) noexcept
    {
        std::uint8_t selector = 0;
        if (!data.At(0, selector) || selector > kField19LastSelector) return true;
        // A value that does not fit in the field would have to be taken from the next field.
        if (data.Size() < kField19Header) return false;
        std::uint32_t value = 0;
        std::uint8_t byte = 0;
        for (std::size_t i = kField19Header - 1; i >= 1; --i) {
            data.At(i, byte);
            value = (value << 8) | byte;
        }
        m_Buffer.dwField19Value = value;
        const std::size_t kept = std::min(data.Size() - kField19Header, kField19DataSize);
        m_Buffer.byField19Data.fill(0);
        for (std::size_t i = 0; i < kept; ++i) data.At(kField19Header + i, m_Buffer.byField19Data[i]);
        return true;
    }

    void Field1F(ReplyBytes data) noexcept
    {
        m_Buffer.dwField1FCount = static_cast<std::uint32_t>(data.Size());
        const std::size_t kept = std::min(data.Size(), kField1FSize);
        m_Buffer.byField1F.fill(0xFF);
        for (std::size_t i = 0; i < kept; ++i) data.At(i, m_Buffer.byField1F[i]);
    }

    // Entry size byte, then entries of b0, b1, level and (size 4) an extra byte. The inks of a
    // repeated field follow those of the earlier one.
    bool Inks(ReplyBytes data, std::size_t dataOffset)
    {
        std::uint8_t entrySizeByte = 0;
        if (!data.At(0, entrySizeByte)) return true;
        const std::size_t entrySize = entrySizeByte == kLongInkEntry ? kLongInkEntry : kShortInkEntry;
        const std::size_t entryBytes = data.Size() - 1;
        // A cut entry would have to be completed from the next field.
        if (entryBytes % entrySize != 0) return false;
        for (std::size_t at = 1; at < data.Size(); at += entrySize)
            if (!InkEntry(data.Sub(at, entrySize), dataOffset + at)) return false;
        return true;
    }

    bool InkEntry(ReplyBytes entry, std::size_t entryOffset)
    {
        std::uint8_t b0 = 0, b1 = 0, raw = 0;
        if (!entry.At(0, b0) || !entry.At(1, b1) || !entry.At(2, raw)) return false;
        const std::size_t k = m_Buffer.byInkCount;
        std::uint8_t cartridge = 0;
        // Every reply passes here: without a trace not even the calls are made.
        if (const int position = ListPosition(kCartridgePositions, b0); position >= 0) {
            if (m_pTrace) {
                TracePrint(m_pTrace, "iInkCount = %d, index = %d, ink code = %02X\n", static_cast<int>(k),
                           TraceInt(entryOffset), b0);
                TracePrint(m_pTrace, "m1Idx = %d\n", position);
            }
            cartridge = b0;
        } else if (const int colourPosition = ListPosition(kColourPositions, b1); colourPosition >= 0) {
            if (m_pTrace) {
                TracePrint(m_pTrace, "iInkCount = %d, index = %d, ink color = %02X\n", static_cast<int>(k),
                           TraceInt(entryOffset), b1);
                TracePrint(m_pTrace, "m2Idx = %d\n", colourPosition);
            }
            cartridge = kCartridgeCodes[static_cast<std::size_t>(colourPosition)];
        } else {
            return false;
        }
        if (k >= kMaxInks) return false;
        m_Buffer.wInkCode[k] = cartridge;
        m_Buffer.wInkCode[kMaxInks + k] = b1;
        ++m_Buffer.byInkCount;
        ++m_Buffer.byInkCodeCount;

        const std::uint8_t level = InkLevelFromBinary(raw);
        if (m_pTrace) TracePrint(m_pTrace, "ink remain = %d(%02Xh)\n", level, raw);
        m_Buffer.byInkLevel[k] = level;
        if (entry.Size() == kLongInkEntry) entry.At(3, m_Buffer.byInkExtra[k]);
        return true;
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
    BinaryFields fields(buffer, trace);
    std::size_t pos = 0;
    do {
        std::uint8_t code = 0, length = 0;
        if (!area.At(pos, code) || !area.At(pos + 1, length)) return false;
        const std::size_t dataPos = pos + 2;
        if (!area.Has(dataPos, length)) return false;
        if (!fields.Field(code, area.Sub(dataPos, length), dataPos)) return false;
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
