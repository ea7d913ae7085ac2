#pragma once
// The notification defaults of a model profile section: lines "ITEMnnn=value", where nnn is a status
// number in three digits. Portable: the caller reads the section.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vig {

struct NotifyDefault {
    std::u16string name; // the three digits
    std::uint32_t value = 0;
};

// `section` is a profile section as the platform returns it: "key=value" lines, each ending in a NUL,
// an empty line ending the section. A line counts when it contains "ITEM" (any case) followed by three
// decimal digits and "="; its value is the decimal number after "=" (0 when no digits follow; a number
// outside 32 bits makes the line not count). At most `count` lines are taken.
std::vector<NotifyDefault> ParseNotifyDefaults(std::u16string_view section, std::size_t count);

} // namespace vig
