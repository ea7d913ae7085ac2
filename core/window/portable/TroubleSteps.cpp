#include "window/portable/TroubleSteps.h"

namespace vig {

namespace {

constexpr std::size_t kStepBytes = 8;

std::uint16_t Le16(std::span<const std::uint8_t> bytes, std::size_t at)
{
    return static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

} // namespace

TroubleSteps ReadTroubleSteps(std::span<const std::uint8_t> resource)
{
    TroubleSteps read;
    if (resource.size() < 2) return read;
    const std::size_t count = Le16(resource, 0);
    const std::size_t whole = (resource.size() - 2) / kStepBytes;
    // A count beyond the resource's end is cut to the steps that are there, and the caption then
    // cannot be found after them.
    const bool complete = count <= whole;
    const std::size_t taken = complete ? count : whole;
    read.steps.reserve(taken);
    std::size_t at = 2;
    for (std::size_t i = 0; i < taken; ++i, at += kStepBytes)
        read.steps.push_back({Le16(resource, at), Le16(resource, at + 2), Le16(resource, at + 4), Le16(resource, at + 6)});
    if (!complete) return read;
    for (; at + 1 < resource.size(); at += 2) {
        const char16_t unit = static_cast<char16_t>(Le16(resource, at));
        if (unit == u'\0') break;
        read.caption.push_back(unit);
    }
    return read;
}

unsigned FrameBitmap(const TroubleStep& step, unsigned tick) noexcept
{
    if (step.frames == 0) return 0;
    const unsigned bitmap = step.firstFrame + tick % step.frames;
    // Resource numbers end at 0xFFFF.
    return bitmap <= 0xFFFF ? bitmap : 0;
}

} // namespace vig
