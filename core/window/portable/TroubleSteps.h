#pragma once
// The trouble-shooting steps of a resource module: a 16-bit step count, then per step four 16-bit
// words (text string number, number of picture frames, first frame's bitmap number, flags), then the
// caption as a zero-terminated UTF-16 string; all little-endian. The module is outside this library:
// nothing is read beyond the resource's size.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace vig {

// Step flags.
inline constexpr std::uint16_t kStepExtraButton = 0x8;
inline constexpr std::uint16_t kStepBack = 0x4;
inline constexpr std::uint16_t kStepNext = 0x2;
inline constexpr std::uint16_t kStepFinish = 0x1;

struct TroubleStep {
    std::uint16_t textId = 0;
    std::uint16_t frames = 0;
    std::uint16_t firstFrame = 0;
    std::uint16_t flags = 0;
};

struct TroubleSteps {
    std::vector<TroubleStep> steps; // empty: nothing usable
    std::u16string caption;
};

// Steps the resource holds in full; the caption ends at its zero or the resource's end.
TroubleSteps ReadTroubleSteps(std::span<const std::uint8_t> resource);

// The bitmap number of frame `tick` (counting on) of a step: the frames cycle from the first one.
// 0 for a step without frames.
unsigned FrameBitmap(const TroubleStep& step, unsigned tick) noexcept;

} // namespace vig
