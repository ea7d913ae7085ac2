#include "portable/TemplateText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using vig::FormatTemplate;
using vig::TemplateArg;

TEST(TemplateText, FillsOnlyItsOwnConversions)
{
    struct Case {
        std::wstring pattern;
        std::vector<TemplateArg> args;
        std::wstring expected;
    };
    const Case cases[] = {
        {L"", {}, L""},
        {L"plain", {L"x", 1}, L"plain"},
        // Texts and numbers in order.
        {L"&n=%d&a=%s&b=%s", {6, L"100", L"NA"}, L"&n=6&a=100&b=NA"},
        {L"%s-%u-%d", {L"PX", 7u, -3}, L"PX-7--3"},
        {L"%02d|%03u|%05d|%01d", {5, 42, -7, 123}, L"05|042|-0007|123"},
        {L"%u", {-1}, L"4294967295"},
        {L"%d", {-2147483647LL - 1}, L"-2147483648"},
        {L"%d", {-9223372036854775807LL - 1}, L"-9223372036854775808"},
        {L"100%%", {}, L"100%"},
        {L"%%s", {L"x"}, L"%s"},
        // Missing arguments and arguments of the other kind write nothing, and each conversion still
        // takes its argument.
        {L"[%s][%s]", {L"a"}, L"[a][]"},
        {L"[%d][%s]", {L"a", L"b"}, L"[][b]"},
        {L"[%s][%d]", {1, 2}, L"[][2]"},
        {L"%s%s%s%s%s%s%s%s", {}, L""},
        // Everything else is copied as it stands.
        {L"%n%x%p%c%ls%5s%-d%2d%*d%.3s", {L"a", 1}, L"%n%x%p%c%ls%5s%-d%2d%*d%.3s"},
        {L"%00d%0d%010d", {1, 2}, L"%00d%0d%010d"}, // widths are one digit, 1 to 9
        {L"end %", {L"a"}, L"end %"},
        {L"%0", {1}, L"%0"},
        {L"%05", {1}, L"%05"},
        {L"%05x", {1}, L"%05x"},
        {L"%S%D", {L"a", 1}, L"%S%D"},
        // A text inserted is never read as a template again.
        {L"%s|%s", {L"%s%d%n", L"b"}, L"%s%d%n|b"},
        {std::wstring(L"a\0%s", 4), {L"b"}, std::wstring(L"a\0b", 3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
        EXPECT_EQ(FormatTemplate(c.pattern, std::span<const TemplateArg>(c.args), 1000), c.expected);
    }
}

TEST(TemplateText, CapsTheResult)
{
    struct Case {
        std::wstring pattern;
        std::vector<TemplateArg> args;
        std::size_t maxChars;
        std::wstring expected;
    };
    const Case cases[] = {
        {L"abcdef", {}, 3, L"abc"},     {L"ab%s", {L"0123"}, 4, L"ab01"},
        {L"ab%s", {L"0123"}, 2, L"ab"}, {L"%d%d", {12, 34}, 3, L"123"},
        {L"%s", {L"abc"}, 0, L""},      {L"%s%s%s", {L"0123456789", L"abc", L"def"}, 10, L"0123456789"},
        {L"x%05d", {7}, 3, L"x00"},     {L"%%%%%%", {}, 2, L"%%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
        const std::wstring text = FormatTemplate(c.pattern, std::span<const TemplateArg>(c.args), c.maxChars);
        EXPECT_EQ(text, c.expected);
        EXPECT_LE(text.size(), c.maxChars);
    }
}
