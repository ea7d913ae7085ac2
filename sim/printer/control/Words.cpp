/*
 * Cuts a control line into words in one pass, and gives the command code its comparison and
 * joining of words. Lower-casing goes through LowerChar, which changes only A to Z, so results do
 * not depend on the locale. Nothing is kept between calls.
 */
#include "Words.h"

namespace vigsim::printer {
namespace {

constexpr char LowerChar(char c) noexcept { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
constexpr bool IsBlank(char c) noexcept { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

} // namespace

std::optional<std::vector<std::string>> SplitWords(std::string_view line, std::string& error)
{
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < line.size()) {
        if (IsBlank(line[i])) {
            ++i;
            continue;
        }
        // Tested only where a word begins, so a#b stays one word.
        if (line[i] == '#') break;
        std::string word;
        if (line[i] == '"') {
            const std::size_t end = line.find('"', i + 1);
            if (end == std::string_view::npos) {
                error = "a quote is not closed";
                return std::nullopt;
            }
            // A pair of quotes with nothing between gives an empty word. Text right after the
            // closing quote starts a new word.
            word.assign(line.substr(i + 1, end - i - 1));
            i = end + 1;
        } else {
            while (i < line.size() && !IsBlank(line[i])) word.push_back(line[i++]);
        }
        words.push_back(std::move(word));
    }
    return words;
}

bool SameWord(std::string_view a, std::string_view b) noexcept
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (LowerChar(a[i]) != LowerChar(b[i])) return false;
    return true;
}

std::string Lower(std::string_view text)
{
    std::string out(text);
    for (char& c : out) c = LowerChar(c);
    return out;
}

std::string Join(const std::vector<std::string>& words, std::size_t first, const char* separator)
{
    std::string out;
    for (std::size_t i = first; i < words.size(); ++i) {
        if (i > first) out += separator;
        out += words[i];
    }
    return out;
}

} // namespace vigsim::printer
