// Text status reply: header, then fields "TAG:value;" until a 0x0C or 0xFF. Two hexadecimal
// digits, in either case, make one byte.

#include "status/portable/StatusParser.h"
#include "status/portable/InkLevel.h"
#include "portable/ReplyBytes.h"
#include "status/portable/StatusReplyFormat.h"
#include "portable/TracePrint.h"

#include <cstdint>
#include <string_view>

namespace vig {
namespace {

constexpr std::string_view kTagState = "ST:";
constexpr std::string_view kTagError = "ER:";
constexpr std::string_view kTagInkLevels = "IQ:";
constexpr std::string_view kTagWarnings = "WR:";
constexpr std::string_view kTagRc = "RC:";
constexpr std::string_view kTagInkCodes = "INK:";
constexpr std::string_view kTagCancel = "CA:";

constexpr std::uint8_t kEndOfReply = 0x0C;
constexpr std::uint8_t kEndOfReplyAlt = 0xFF;
constexpr std::uint8_t kCancelRequested = 0x81;

bool HexValue(std::uint8_t c, std::uint8_t& value) noexcept
{
    if (c >= '0' && c <= '9') value = static_cast<std::uint8_t>(c - '0');
    else if (c >= 'A' && c <= 'F') value = static_cast<std::uint8_t>(c - 'A' + 10);
    else if (c >= 'a' && c <= 'f') value = static_cast<std::uint8_t>(c - 'a' + 10);
    else return false;
    return true;
}

// Walks the reply once. Every read goes through the bounds-checked view: running out of
// characters anywhere fails the reply.
class TextFields {
public:
    TextFields(StatusBuff& buffer, ReplyBytes reply, TraceSink* trace) noexcept
        : m_Buffer(buffer), m_Reply(reply), m_pTrace(trace)
    {
    }

    bool Parse(std::size_t start)
    {
        m_nPos = start;
        for (;;) {
            std::uint8_t c = 0;
            if (!m_Reply.At(m_nPos, c)) return false;
            if (c == kEndOfReply || c == kEndOfReplyAlt) return m_bSawState;
            if (!FieldAtPos()) return false;
        }
    }

private:
    // Parses the field at the current position, or steps over one character when no tag stands
    // there; false when the field is malformed.
    bool FieldAtPos()
    {
        if (Take(kTagState)) {
            m_bSawState = true;
            return ByteField(m_Buffer.byPrinterState);
        }
        if (Take(kTagError)) return ByteField(m_Buffer.byErrorCode);
        if (Take(kTagInkLevels)) return InkLevels();
        if (Take(kTagWarnings)) return Warnings();
        if (Take(kTagRc)) return ByteField(m_Buffer.byRcValue);
        if (Take(kTagInkCodes)) return InkCodes();
        if (Take(kTagCancel)) return Cancel();
        ++m_nPos;
        return true;
    }

    bool Take(std::string_view text) noexcept
    {
        if (!m_Reply.MatchAt(m_nPos, text)) return false;
        m_nPos += text.size();
        return true;
    }

    bool Take(char c) noexcept { return Take(std::string_view(&c, 1)); }

    bool HexByte(std::uint8_t& out) noexcept
    {
        std::uint8_t high = 0, low = 0, c1 = 0, c2 = 0;
        if (!m_Reply.At(m_nPos, c1) || !m_Reply.At(m_nPos + 1, c2) || !HexValue(c1, high) || !HexValue(c2, low))
            return false;
        out = static_cast<std::uint8_t>(high << 4 | low);
        m_nPos += 2;
        return true;
    }

    bool ByteField(std::uint8_t& out) noexcept
    {
        std::uint8_t value = 0;
        if (!HexByte(value) || !Take(';')) return false;
        out = value;
        return true;
    }

    bool Cancel()
    {
        std::uint8_t value = 0;
        if (!HexByte(value)) return false;
        TracePrint(m_pTrace, "byCancel = %x\n", value);
        if (!Take(';')) return false;
        m_Buffer.dwCancel = value == kCancelRequested ? 1 : 0;
        return true;
    }

    bool InkLevelItem(std::uint8_t& level) noexcept
    {
        if (Take("NA")) level = kInkLevelNotAvailable;
        else if (Take("RE") || Take("WE")) level = kInkLevelReplace;
        else if (Take("CI")) level = kInkLevelUnrecognised;
        else if (HexByte(level)) level = ClampInkLevel(level);
        else return false;
        return true;
    }

    // Items follow one another without separators; more than the buffer holds is malformed.
    bool InkLevels() noexcept
    {
        m_Buffer.byInkLevel.fill(0);
        std::size_t count = 0;
        while (!Take(';')) {
            if (count == kMaxInks || !InkLevelItem(m_Buffer.byInkLevel[count])) return false;
            ++count;
        }
        m_Buffer.byInkCount = static_cast<std::uint8_t>(count);
        return true;
    }

    // Warnings beyond the buffer's room are checked and dropped, as in binary replies.
    bool Warnings() noexcept
    {
        m_Buffer.byWarningCode.fill(0);
        std::size_t count = 0;
        while (!Take(';')) {
            std::uint8_t code = 0;
            if (!HexByte(code)) return false;
            if (count < kMaxWarnings) m_Buffer.byWarningCode[count++] = code;
            Take(',');
        }
        m_Buffer.byWarningCount = static_cast<std::uint8_t>(count);
        return true;
    }

    // Four digits each, high byte first. More codes than the buffer holds means more inks than
    // the buffer holds, which is malformed as for the ink levels.
    bool InkCodes() noexcept
    {
        m_Buffer.wInkCode.fill(0);
        std::size_t count = 0;
        while (!Take(';')) {
            std::uint8_t high = 0, low = 0;
            if (count == kMaxInkCodes || !HexByte(high) || !HexByte(low)) return false;
            m_Buffer.wInkCode[count++] = static_cast<std::uint16_t>(high << 8 | low);
            Take(',');
        }
        m_Buffer.byInkCodeCount = static_cast<std::uint8_t>(count);
        return true;
    }

    StatusBuff& m_Buffer;
    ReplyBytes m_Reply;
    TraceSink* m_pTrace;
    std::size_t m_nPos = 0;
    bool m_bSawState = false;
};

} // namespace

int StatusParser::ConvertAsciiStatus(StatusBuff& buffer, const unsigned char* reply, std::size_t length,
                                    TraceSink* trace)
{
    InitStatusBuff(buffer);
    const ReplyBytes bytes(reply, length);
    if (bytes.MatchAt(0, kTextReplyHeader) &&
        TextFields(buffer, bytes, trace).Parse(kTextReplyHeader.size()))
        return 1;
    InitStatusBuff(buffer);
    return 0;
}

} // namespace vig
