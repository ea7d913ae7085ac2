/*
 * Holds the tables of known inks and special level letters, and the lookups over them. ParseLevel
 * and DescribeLevel share one table, so a letter that can be typed is also the one shown.
 */
#include "Ink.h"

#include "../control/Numbers.h"
#include "../control/Words.h"

#include <array>

namespace vigsim::printer {
namespace {

struct KnownInkRow {
    const char* name;
    std::uint8_t cartridge;
    std::uint8_t colour;
};

// Cartridge and colour codes go together: a receiver that does not know the cartridge byte finds
// the ink through its colour byte.
constexpr std::array<KnownInkRow, 6> kKnownInks{{
    {"BK", 1, 0},
    {"CY", 3, 1},
    {"MA", 4, 2},
    {"YE", 5, 3},
    {"LC", 6, 4},
    {"LM", 7, 5},
}};

struct LevelWord {
    char letter;
    std::uint8_t level;
    const char* meaning;
};

constexpr std::array<LevelWord, 4> kLevelWords{{
    {'n', kLevelNotAvailable, "not available"},
    {'r', kLevelReplace, "replace"},
    {'w', kLevelWrong, "wrong cartridge"},
    {'i', kLevelUnrecognised, "unrecognised cartridge"},
}};

} // namespace

std::optional<Ink> KnownInk(std::string_view name)
{
    // A known ink starts full, with its extra byte 0.
    for (const KnownInkRow& row : kKnownInks)
        if (SameWord(name, row.name)) return Ink{row.name, row.cartridge, row.colour, 100, 0};
    return std::nullopt;
}

std::optional<std::uint8_t> ParseLevel(std::string_view text)
{
    // Letters are tried first, in either case. A single digit matches none of them and goes on to
    // the number parser.
    if (text.size() == 1)
        for (const LevelWord& word : kLevelWords)
            if (text[0] == word.letter || text[0] == word.letter - 'a' + 'A') return word.level;
    const std::optional<std::uint32_t> number = ParseNumber(text, 0xFF);
    if (!number) return std::nullopt;
    return static_cast<std::uint8_t>(*number);
}

std::string DescribeLevel(std::uint8_t level)
{
    // The special bytes lie above 100, so they never hide a percentage: 114 (0x72) shows as "r
    // (replace)", 80 as "80%", and 150 as a hex byte marked above 100.
    for (const LevelWord& word : kLevelWords)
        if (level == word.level) return std::string(1, word.letter) + " (" + word.meaning + ")";
    if (level <= 100) return std::to_string(level) + "%";
    return HexByte(level) + " (above 100)";
}

} // namespace vigsim::printer
