#include "window/portable/TipRules.h"

#include <algorithm>
#include <cstdint>

namespace vig {

namespace {

std::int32_t Clamp32(std::int64_t value) noexcept
{
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX));
}

int HexDigit(char16_t c) noexcept
{
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    return -1;
}

} // namespace

TipResources BuildTipList(const StringLookup& lookup)
{
    TipResources result;
    std::u16string text;
    if (!lookup(kIdsTipCount, text)) return result;
    std::int64_t count = ParseHelpContext(text);
    std::u16string special;
    std::u16string specialHelp;
    if (lookup(kIdsSpecialTipText, special) && lookup(kIdsSpecialTipHelp, specialHelp)) {
        result.special = TipEntry{kIdsSpecialTipText, kIdsSpecialTipHelp};
        --count;
    }
    count = std::clamp<std::int64_t>(count, 0, kMaxTips);
    for (int k = 0; k < count; ++k) {
        std::u16string tip;
        std::u16string help;
        if (lookup(kIdsTipTextBase + k, tip) && lookup(kIdsTipHelpBase + k, help))
            result.tips.push_back(TipEntry{kIdsTipTextBase + k, kIdsTipHelpBase + k});
    }
    return result;
}

int NextTipIndex(int index, std::size_t count) noexcept
{
    if (count == 0 || index < 0) return 0;
    const std::size_t next = static_cast<std::size_t>(index) + 1;
    return next >= count ? 0 : static_cast<int>(next);
}

std::int32_t ParseHelpContext(std::u16string_view text) noexcept
{
    // The prefix must be lower case and come first: "0X10" or " 0x10" is read as decimal and gives
    // 0.
    if (text.size() >= 2 && text[0] == u'0' && text[1] == u'x') {
        std::int64_t value = 0;
        for (const char16_t c : text.substr(2)) {
            const int digit = HexDigit(c);
            if (digit < 0) return 0;
            // Stop growing past 32 bits; the value is cut below.
            if (value <= INT64_MAX / 32) value = value * 16 + digit;
        }
        // "0xFFFFFFFF" gives 2147483647, not -1.
        return Clamp32(value);
    }
    std::size_t i = 0;
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) negative = text[i++] == u'-';
    std::int64_t value = 0;
    // The limit leaves room for the multiplication, and a value that reaches it is already far
    // beyond 32 bits, so skipping further digits doesn't change the clamped result.
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i)
        if (value <= INT64_MAX / 20) value = value * 10 + (text[i] - u'0');
    return Clamp32(negative ? -value : value);
}

bool TipCountdown::Tick(bool remainKnown, std::uint32_t remainSeconds) noexcept
{
    if (--m_iCount > 0) return false;
    m_iCount = kTicks;
    return !(remainKnown && remainSeconds <= kLastSeconds);
}

} // namespace vig
