#pragma once
// Splitting a control line into words: blanks separate words, double quotes keep blanks inside one
// word, and "#" outside quotes starts a comment.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vigsim::printer {

// nullopt (with error set) for an unterminated quote.
std::optional<std::vector<std::string>> SplitWords(std::string_view line, std::string& error);

bool SameWord(std::string_view a, std::string_view b) noexcept;  // ignoring ASCII case
std::string Lower(std::string_view text);
std::string Join(const std::vector<std::string>& words, std::size_t first, const char* separator = " ");

} // namespace vigsim::printer
