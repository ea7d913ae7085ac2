#pragma once
// The tips of the printing window: which tips the resource module offers, the order they come in,
// when the next one may come, and the help context each names.

#include "portable/ids/StringIds.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vig {

// Text ids run from 2300 up to the first help id: no more tips than that.
inline constexpr int kMaxTips = kIdsTipHelpBase - kIdsTipTextBase;

struct TipEntry {
    int textId = 0;
    int helpId = 0;
    friend bool operator==(const TipEntry&, const TipEntry&) = default;
};

struct TipResources {
    std::vector<TipEntry> tips;
    std::optional<TipEntry> special; // held apart from the list
};

// Answers whether string `id` exists, with its text.
using StringLookup = std::function<bool(int id, std::u16string& text)>;

// String 2203 holds the count N (decimal); tip k is the pair 2300 + k, 2400 + k, listed only when both
// strings exist. When the special pair 2201/2202 exists, N counts it too and is one less.
TipResources BuildTipList(const StringLookup& lookup);

// The index after `index` in a list of `count` tips, wrapping to 0 (and from -1 to 0).
int NextTipIndex(int index, std::size_t count) noexcept;

// A help context: "0x" followed by hexadecimal digits (any other character makes it 0), else a
// decimal number as the C library reads one (leading blanks and a sign; it ends at the first other
// character). Values beyond 32 bits are cut to the nearest end.
std::int32_t ParseHelpContext(std::u16string_view text) noexcept;

// The tip timer's countdown: a tip stays five ticks; the last seconds of a job keep the tip.
class TipCountdown {
public:
    static constexpr int kTicks = 5;
    static constexpr std::uint32_t kLastSeconds = 14;

    // One tick; true when the next tip is to be shown now.
    bool Tick(bool remainKnown, std::uint32_t remainSeconds) noexcept;
    void Restart() noexcept { m_iCount = kTicks; }
    int Remaining() const noexcept { return m_iCount; }

private:
    int m_iCount = kTicks;
};

} // namespace vig
