#pragma once
// The texts of a job (document name, paper texts) are typed and kept as UTF-8; the interface hands
// them out as UTF-16LE, zero-terminated, in a fixed area of wire::kJobTextUnits units.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vigsim::printer {

// nullopt for bytes that are no UTF-8 (overlong forms, surrogates and values above U+10FFFF
// included) or that hold a zero.
std::optional<std::u16string> Utf8ToUtf16(std::string_view utf8);
// True for UTF-8 of at most kMaxJobTextUnits UTF-16 units.
bool ValidJobText(std::string_view utf8);
// The text as the interface's 130-byte item; the caller has checked it with ValidJobText.
std::vector<std::uint8_t> JobTextItem(std::string_view utf8);

} // namespace vigsim::printer
