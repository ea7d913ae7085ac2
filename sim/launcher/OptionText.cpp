/*
 * Turns launcher command lines and parameter file bytes into a list of options and answers
 * questions about that list. SkipProgramName or ParameterFileText prepares the text, ParseOptions
 * splits it, and ClassifyRequest and KeepsParameterFile decide from the result. Those two look
 * options up by name through LastValue, so a repeated option counts with its last value and names
 * match in either ASCII case. Nothing here keeps state between calls, and malformed text gives
 * empty values rather than errors.
 */
#include "OptionText.h"

#include <algorithm>
#include <array>

namespace vigsim {

namespace {

// The cap also keeps the digit sum in ParseOptions from overflowing, since it is applied after
// every digit: the largest step is 1048576 * 10 + 9.
constexpr std::size_t kMaxLength = 1u << 20; // no value of a parameter file is longer

char16_t Upper(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 0x20) : c; }

bool SameName(std::u16string_view a, std::u16string_view b)
{
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char16_t x, char16_t y) { return Upper(x) == Upper(y); });
}

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
bool IsBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }

} // namespace

bool IsFlagOption(std::u16string_view name)
{
    static constexpr std::array<std::u16string_view, 13> kFlags = {u"R",  u"I", u"S",     u"E",    u"U",   u"C", u"SPL",
                                                                   u"DP", u"A", u"ASMRT", u"PPOP", u"BSR", u"TD"};
    return std::any_of(kFlags.begin(), kFlags.end(), [name](std::u16string_view flag) { return SameName(name, flag); });
}

std::vector<LauncherOption> ParseOptions(std::u16string_view text)
{
    std::vector<LauncherOption> options;
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n) {
        if (text[i] == u'"') { // a quoted part starts no option
            // Without a closing quote the rest of the text counts as quoted and the reading ends.
            const std::size_t close = text.find(u'"', i + 1);
            i = close == std::u16string_view::npos ? n : close + 1;
            continue;
        }
        if (text[i] != u'/') {
            ++i;
            continue;
        }
        std::size_t end = i + 1;
        while (end < n && !IsDigit(text[end]) && !IsBlank(text[end]) && text[end] != u'"' && text[end] != u'/') ++end;
        LauncherOption option{std::u16string(text.substr(i + 1, end - i - 1)), std::nullopt};
        i = end;
        // A lone "/" gives an empty name; i already stands past the slash, so the loop still moves
        // on.
        if (option.name.empty()) continue;
        if (IsFlagOption(option.name)) {
            options.push_back(std::move(option));
            continue;
        }
        // Digits before the next quote, "/" or line feed give the value's length.
        std::optional<std::size_t> length;
        std::size_t scan = i;
        for (; scan < n && text[scan] != u'"' && text[scan] != u'/' && text[scan] != u'\n'; ++scan) {
            if (!IsDigit(text[scan])) continue;
            // For "/P13" the steps are 0 * 10 + 1 = 1, then 1 * 10 + 3 = 13; a blank between the
            // digits would not part them.
            length = std::min(kMaxLength, length.value_or(0) * 10 + static_cast<std::size_t>(text[scan] - u'0'));
        }
        if (length) {
            const std::size_t quote = text.find(u'"', i);
            if (quote == std::u16string_view::npos) {
                option.value = std::u16string();
                i = scan;
            } else if (*length > n - quote - 1) { // runs past the end: empty, and nothing follows
                // The test above cannot wrap, since quote is below n.
                option.value = std::u16string();
                i = n;
            } else {
                // Taken by count, so quotes and slashes inside belong to the value, as in the 12
                // units of Dr"uck/er 12.
                option.value = std::u16string(text.substr(quote + 1, *length));
                i = quote + 1 + *length;
                // The writer's closing quote is not the start of a quoted part.
                if (i < n && text[i] == u'"') ++i;
            }
        } else {
            // Between the next two quotes; a line feed or the end ends the search.
            const std::size_t lineEnd = std::min(text.find(u'\n', i), n);
            const std::size_t open = text.find(u'"', i);
            // The test on open matters when no quote is left: npos + 1 would wrap to 0 and search
            // from the start.
            const std::size_t close = open < lineEnd ? text.find(u'"', open + 1) : std::u16string_view::npos;
            if (open < lineEnd && close < lineEnd) {
                option.value = std::u16string(text.substr(open + 1, close - open - 1));
                i = close + 1;
            } else {
                // When the closing quote comes only on a later line, reading resumes at the line
                // feed, so that line's options are still seen.
                option.value = std::u16string();
                i = lineEnd;
            }
        }
        options.push_back(std::move(option));
    }
    return options;
}

// The result is a view into the caller's text, so that text must outlive it. An opening quote that
// never closes gives an empty view, hence no options.
std::u16string_view SkipProgramName(std::u16string_view commandLine)
{
    std::size_t i = 0;
    while (i < commandLine.size() && IsBlank(commandLine[i])) ++i;
    if (i < commandLine.size() && commandLine[i] == u'"') {
        const std::size_t close = commandLine.find(u'"', i + 1);
        return close == std::u16string_view::npos ? std::u16string_view() : commandLine.substr(close + 1);
    }
    while (i < commandLine.size() && !IsBlank(commandLine[i])) ++i;
    return commandLine.substr(i);
}

std::u16string ParameterFileText(std::string_view bytes)
{
    std::u16string text;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        // Low byte first. The casts to unsigned char keep a byte such as 0xFC from being
        // sign-extended and filling the high byte.
        const auto unit = static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                                (static_cast<unsigned char>(bytes[i + 1]) << 8));
        if (unit == 0) break;
        text.push_back(unit);
    }
    return text;
}

std::optional<std::u16string> LastValue(const std::vector<LauncherOption>& options, std::u16string_view name)
{
    // A flag has no value and gives an empty string here, not nullopt; HasOption relies on that
    // difference to find flags.
    for (auto it = options.rbegin(); it != options.rend(); ++it)
        if (SameName(it->name, name)) return it->value.value_or(std::u16string());
    return std::nullopt;
}

bool HasOption(const std::vector<LauncherOption>& options, std::u16string_view name)
{
    return LastValue(options, name).has_value();
}

LauncherRequest ClassifyRequest(const std::vector<LauncherOption>& options)
{
    // The order decides when several flags are given: "/E /TD" is EntryIcon. These three must come
    // before the search for any flag, which would match them too.
    if (HasOption(options, u"TD")) return LauncherRequest::EntryIcon;
    if (HasOption(options, u"E")) return LauncherRequest::Preferences;
    if (HasOption(options, u"SPL")) return LauncherRequest::LauncherPanel;
    const bool otherFlag = std::any_of(options.begin(), options.end(),
                                       [](const LauncherOption& option) { return IsFlagOption(option.name); });
    if (otherFlag) return LauncherRequest::Other;
    const bool named =
        !LastValue(options, u"P").value_or(u"").empty() || !LastValue(options, u"O").value_or(u"").empty();
    return named ? LauncherRequest::StatusWindow : LauncherRequest::NoPrinter;
}

namespace {

struct RequestText {
    LauncherRequest request;
    const char16_t* name;
    const char16_t* description;
};

constexpr RequestText kRequestTexts[] = {
    {LauncherRequest::StatusWindow, u"StatusWindow", u"the status window"},
    {LauncherRequest::Preferences, u"Preferences", u"the monitoring preferences"},
    {LauncherRequest::EntryIcon, u"EntryIcon",
     u"the question whether the printer gets an icon in the notification area"},
    {LauncherRequest::LauncherPanel, u"LauncherPanel", u"the launcher's own window"},
    {LauncherRequest::Other, u"Other", u"a window it does not know"},
    {LauncherRequest::NoPrinter, u"NoPrinter", u"a window without naming a printer"},
};

const RequestText& TextOf(LauncherRequest request)
{
    for (const RequestText& text : kRequestTexts)
        if (text.request == request) return text;
    // Index 4 is the Other entry, so a value without an entry reads as Other; moving the rows of
    // kRequestTexts means changing this index.
    return kRequestTexts[4];
}

} // namespace

const char16_t* RequestName(LauncherRequest request) { return TextOf(request).name; }

const char16_t* RequestDescription(LauncherRequest request) { return TextOf(request).description; }

bool KeepsParameterFile(const std::vector<LauncherOption>& options)
{
    const std::optional<std::u16string> from = LastValue(options, u"EF");
    return from && (SameName(*from, u"HKCU") || SameName(*from, u"HKLM"));
}

} // namespace vigsim
