#pragma once
// The reader of the slash options that the library, the launcher and the tray program pass each
// other on command lines and in parameter files (ParameterText.h writes them). One grammar for both:
//
// - An option is "/" and a name; the name ends at a digit, white space (blank, tab, CR, LF), a double
//   quote or the next "/". A "/" inside double quotes starts no option. Names ignore case.
// - A text option may carry the length of its value: decimal digits after the name, before the next
//   double quote, "/" or line feed (other characters there are skipped). The value is then that many
//   units after the first double quote that follows, quotes and slashes included; a closing quote
//   right after them is skipped. A length that runs past the end gives an empty value and ends the
//   reading, since nothing after it can be told apart from the value.
// - Without a length, the value is the text between the next two double quotes; a line feed or the
//   end ends the search (the value is then empty).
// - A flag has no value. Names that are neither flags nor text options are skipped like flags.
//
// The text comes from files and other processes: every position is checked against its end.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vig {

enum class OptionKind { Unknown, Flag, Text };

// The kind of an option name of the system (ignoring case): "R", "I", "S", "E", "U", "C", "SPL", "DP",
// "A", "ASMRT", "PPOP", "BSR" and "TD" are flags; "P", "D", "O", "M", "EF", "FU", "J", "NVM", "T",
// "L", "N", "IC", "CN", "TC", "X", "PS", "RP" and "HWND" carry texts.
OptionKind KindOfOption(std::u16string_view name);

struct ReadOption {
    std::u16string name; // in capitals
    OptionKind kind = OptionKind::Unknown;
    std::u16string value; // texts only
};

// The options of `text` in their order.
std::vector<ReadOption> ReadOptions(std::u16string_view text);

// The text of a parameter file's bytes: UTF-16LE up to the first zero unit (an odd last byte is
// dropped).
std::u16string ParameterFileText(const std::uint8_t* bytes, std::size_t size);

// Whether a file's bytes are a parameter file: UTF-16LE text (nothing but zero units after the first
// zero unit) that holds at least one option of the system. Any other file is somebody else's.
bool IsParameterFileText(const std::uint8_t* bytes, std::size_t size);

} // namespace vig
