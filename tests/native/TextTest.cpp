/*
 * Runs the text helpers over tables of inputs and expected results, without any state shared
 * between tests. The comparison and search cases fix which characters count as the same letter:
 * ASCII and Latin-1 letters fold, anything beyond must match exactly. The trimming and widening
 * cases fix how NUL and bytes from 0x80 up are treated.
 */
#include "portable/Text.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <string_view>

using vig::U16;

TEST(Text, EqualsNoCase)
{
    struct Case {
        std::u16string a;
        std::u16string b;
        bool equal;
    };
    const Case cases[] = {
        {u"", u"", true},
        {u"Install", u"iNSTALL", true},
        {u"REGPATH", u"REGPATH", true},
        {u"REGPATH", u"REGPATHS", false},
        {u"a", u"", false},
        {u"a1_[]", u"A1_[]", true},
        {u"@", u"`", false}, // neighbours of the letters are not folded onto them
        {u"[", u"{", false},
        {u"\u00E9t\u00E9", u"\u00C9T\u00C9", true}, // Latin-1 letters fold too
        {u"\u00F7", u"\u00D7", false},               // division and multiplication signs stay apart
        {u"\u00FF", u"\u00DF", false},
        {u"\u0101", u"\u0100", false}, // beyond Latin-1 only exact matches
        {std::u16string(3, u'\0'), std::u16string(3, u'\0'), true},
        {std::u16string{u'a', u'\0', u'b'}, std::u16string{u'A', u'\0', u'C'}, false},
    };
    for (const Case& c : cases) {
        // The row number is the distance from the start of the array, so c has to stay a
        // reference; a copy would have an unrelated address.
        SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
        EXPECT_EQ(vig::EqualsNoCase(c.a, c.b), c.equal);
        // Comparing the other way round catches a version that folds just one of its arguments.
        EXPECT_EQ(vig::EqualsNoCase(c.b, c.a), c.equal);
    }
}

TEST(Text, FindNoCase)
{
    constexpr std::size_t npos = std::u16string_view::npos;
    struct Case {
        std::u16string_view haystack;
        std::u16string_view needle;
        std::size_t found;
    };
    // A failed partial match must restart one character further on: in "aaab", "AAB" matches two
    // characters at 0, fails on the third and is found at 1. An empty needle is found at 0 even in
    // an empty text.
    const Case cases[] = {
        {u"DRIVERDIR+\"\\a\"", u"driverdir", 0},
        {u"x driverDir", u"DRIVERDIR", 2},
        {u"SYSTEMDIR", u"DRIVERDIR", npos},
        {u"DRIVERDI", u"DRIVERDIR", npos},
        {u"aaab", u"AAB", 1},
        {u"abab", u"AB", 0},
        {u"abc", u"", 0},
        {u"", u"", 0},
        {u"", u"a", npos},
        {u"\u00E9X", u"\u00C9x", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
        EXPECT_EQ(vig::FindNoCase(c.haystack, c.needle), c.found);
    }
}

TEST(Text, Trim)
{
    struct Case {
        std::u16string_view text;
        std::u16string_view trimmed;
    };
    // The row with NULs gives its length, 5, because a view built from the bare literal would end
    // at the leading NUL and be empty.
    const Case cases[] = {
        {u"", u""},
        {u" \t\r\n\v\f", u""},
        {u"  a b  ", u"a b"},
        {u"\tREGENTER\r", u"REGENTER"},
        {u"x", u"x"},
        {u" x", u"x"},
        {u"x ", u"x"},
        {std::u16string_view(u"\0 a \0", 5), std::u16string_view(u"\0 a \0", 5)}, // NUL is no blank
        {u"\u00A0a\u00A0", u"\u00A0a\u00A0"}, // nor is the no-break space
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
        EXPECT_EQ(vig::Trim(c.text), c.trimmed);
    }
}

TEST(Text, BytesToU16MapsEachByteToOneCharacter)
{
    // The length keeps the bytes after the NUL. 0x80 and 0xFF catch sign extension: widened
    // through a signed char, 0x80 would become 0xFF80.
    const std::string bytes("A\0\x7F\x80\xFF", 5);
    const std::u16string text = vig::BytesToU16(bytes);
    EXPECT_EQ(text, (std::u16string{u'A', u'\0', 0x7F, 0x80, 0xFF}));
    EXPECT_EQ(U16(""), u"");
    EXPECT_EQ(U16("Install"), u"Install");
}
