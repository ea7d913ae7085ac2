/*
 * Exercises the parser that turns install script text into registry path and registry entry
 * records, and the lookup that joins the two. Many tests run the rows of a table through the
 * Entries or Paths helper, which widens a byte string and hands it to ParseRegEntries or
 * ParseRegPaths; the kept records are then compared by field, by count or through Numbers.
 * FindInstallEntry is tested mostly on the output of both parsers, so its results also rest on the
 * alias, order and replacement rules checked before it. The tests share constants and stateless
 * helpers but no mutable state, so their order does not matter.
 */
#include "portable/InstallScript.h"
#include "portable/Text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

using namespace std::string_literals;
using vig::FindInstallEntry;
using vig::InstallEntryRecord;
using vig::InstallPathRecord;
using vig::InstallScriptContext;
using vig::ParseRegEntries;
using vig::ParseRegPaths;
using vig::PlatformInfo;
using vig::RegValueType;
using vig::U16;

namespace {

// Fields are the NT flag, major version, minor version and 64-bit flag. The set straddles the
// limits that the selectors test: NT or not, 4.0 against 5.0, 5.0 against 5.1, and 32 against 64
// bits.
constexpr PlatformInfo kWin98{false, 4, 10, false};
constexpr PlatformInfo kNt4{true, 4, 0, false};
constexpr PlatformInfo kWin2000{true, 5, 0, false};
constexpr PlatformInfo kXp{true, 5, 1, false};
constexpr PlatformInfo kWin7x86{true, 6, 1, false};
constexpr PlatformInfo kWin7x64{true, 6, 1, true};

// The default platform matters to callers that pass none: on kWin7x64 a WIN9X selector does not
// match, and several tests rely on that to have a line dropped.
InstallScriptContext Context(const PlatformInfo& platform = kWin7x64)
{
    // Both directories are non-empty and differ, so a test can tell from the resulting text which
    // keyword was expanded.
    return {U16(R"(C:\Drivers\Vig)"), U16(R"(C:\Windows\System32)"), platform};
}

// The view carries an explicit length, so a std::string argument keeps embedded NULs, while a
// plain character pointer would end at the first one. Scripts with a NUL must therefore come in as
// std::string.
std::vector<InstallEntryRecord> Entries(std::string_view script, const PlatformInfo& platform = kWin7x64)
{
    return ParseRegEntries(vig::BytesToU16(script), Context(platform));
}

// Path parsing takes no context: neither the directories nor the platform can influence which
// REGPATH lines are kept.
std::vector<InstallPathRecord> Paths(std::string_view script) { return ParseRegPaths(vig::BytesToU16(script)); }

// Numbers in the order lines were kept, to check selection and replacement at a glance.
std::vector<std::int32_t> Numbers(const std::vector<InstallEntryRecord>& entries)
{
    // A string entry contributes its number field as well, so the result has one element per kept
    // record and its length can be relied on.
    std::vector<std::int32_t> numbers;
    for (const InstallEntryRecord& entry : entries) numbers.push_back(entry.number);
    return numbers;
}

} // namespace

// The third field alone selects the outcome: a directory keyword or a quoted text gives a string,
// other text is read as a number, and some forms drop the line. Unreadable numbers are not errors:
// "abc" yields 0 and "12abc" yields 12, because reading stops at the first character that does not
// fit.
TEST(InstallScript, DataFieldDecidesTypeAndValue)
{
    enum class Kind { Dropped, String, Number };
    // The text member counts for String rows and the number member for Number rows; Dropped rows
    // use neither.
    struct Case {
        const char* data;
        Kind kind;
        const char* text;
        std::int32_t number;
    };
    // A keyword must be followed directly by "+" or by the end of the field, so a blank before the
    // "+" drops the line. Doubled quotes stay doubled in a suffix after "+", yet collapse to one
    // in a plain quoted string. Numbers wrap to a signed 32-bit value: 0xFFFFFFFF has all bits set
    // and becomes -1, 2147483648 is 2^31 and becomes INT32_MIN, and 0x123456789 loses its top
    // digit to give 0x23456789.
    const Case cases[] = {
        {"DRIVERDIR", Kind::String, R"(C:\Drivers\Vig)", 0},
        {"driverdir", Kind::String, R"(C:\Drivers\Vig)", 0},
        {"SYSTEMDIR", Kind::String, R"(C:\Windows\System32)", 0},
        {R"(DRIVERDIR+"\VIGUSR.DLL")", Kind::String, R"(C:\Drivers\Vig\VIGUSR.DLL)", 0},
        {R"(SYSTEMDIR+"\VIGMON.DLL")", Kind::String, R"(C:\Windows\System32\VIGMON.DLL)", 0},
        {R"(DriverDir+"\a.dll")", Kind::String, R"(C:\Drivers\Vig\a.dll)", 0},
        {R"(DRIVERDIR+\a.dll)", Kind::String, R"(C:\Drivers\Vig\a.dll)", 0},
        {R"(DRIVERDIR+  " \a.dll "  )", Kind::String, R"(C:\Drivers\Vig\a.dll)", 0},
        {R"(DRIVERDIR+"\a""b.dll")", Kind::String, R"(C:\Drivers\Vig\a""b.dll)", 0},
        {"DRIVERDIR+", Kind::String, R"(C:\Drivers\Vig)", 0},
        // Both keywords: the driver directory is the one that counts.
        {R"(SYSTEMDIR+DRIVERDIR+"\x")", Kind::String, R"(C:\Drivers\Vig\x)", 0},
        {R"(DRIVERDIR"\VIGUSR.DLL")", Kind::Dropped, "", 0},
        {R"(DRIVERDIR\VIGUSR.DLL)", Kind::Dropped, "", 0},
        {R"(DRIVERDIR +"\VIGUSR.DLL")", Kind::Dropped, "", 0},
        // A quoted keyword is not the bare keyword, and what follows it is the closing quote.
        {R"("DRIVERDIR")", Kind::Dropped, "", 0},
        {R"("30")", Kind::String, "30", 0},
        {R"("Vig Printer")", Kind::String, "Vig Printer", 0},
        {R"("say ""hi""")", Kind::String, R"(say "hi")", 0},
        {R"("a,b" ignored)", Kind::String, "a,b", 0},
        {R"("")", Kind::Dropped, "", 0},
        {R"("unclosed)", Kind::Dropped, "", 0},
        {"0x1E", Kind::Number, "", 30},
        {"0X1e", Kind::Number, "", 30},
        {"30", Kind::Number, "", 30},
        {"-5", Kind::Number, "", -5},
        {"+7", Kind::Number, "", 7},
        {"007", Kind::Number, "", 7},
        {"0xFFFFFFFF", Kind::Number, "", -1},
        {"2147483647", Kind::Number, "", 2147483647},
        {"2147483648", Kind::Number, "", INT32_MIN},
        {"4294967296", Kind::Number, "", 0}, // only the low 32 bits are kept
        {"0x123456789", Kind::Number, "", 0x23456789},
        {"12abc", Kind::Number, "", 12},
        {"0x1G", Kind::Number, "", 1},
        {"0x", Kind::Number, "", 0},
        {"abc", Kind::Number, "", 0},
        {"-0x10", Kind::Number, "", -16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data);
        const auto entries = Entries("[Install]\nREGENTER=P,\"Name\","s + c.data + "\n");
        // A dropped row means that no record exists at all, not a record with empty text.
        if (c.kind == Kind::Dropped) {
            EXPECT_TRUE(entries.empty());
            continue;
        }
        // ASSERT leaves the whole test function on failure, which protects the indexing below but
        // also skips the remaining rows.
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(entries[0].alias, U16("P"));
        EXPECT_EQ(entries[0].valueName, U16("Name"));
        if (c.kind == Kind::String) {
            EXPECT_EQ(entries[0].type, RegValueType::String);
            EXPECT_EQ(entries[0].text, U16(c.text));
        } else {
            EXPECT_EQ(entries[0].type, RegValueType::Dword);
            EXPECT_EQ(entries[0].number, c.number);
        }
    }
}

// What counts is the expanded result, not the directory itself. With both directories empty, "A"
// expands to nothing and is dropped, while "B" still has its suffix and is kept as "\x".
TEST(InstallScript, EmptyDirectoryDropsTheEntry)
{
    // Neither script line has a selector, so the platform in this default context plays no part.
    const InstallScriptContext noDirs{};
    const auto script = U16("[Install]\nREGENTER=P,\"A\",DRIVERDIR\nREGENTER=P,\"B\",SYSTEMDIR+\"\\x\"\n");
    const auto entries = ParseRegEntries(script, noDirs);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].valueName, U16("B"));
    EXPECT_EQ(entries[0].text, U16("\\x"));
}

// Selectors are alternatives: one match keeps the line, so WIN9X,WIN2000 is kept on Windows 7
// through its second name. Names match without regard to case and surrounding blanks.
TEST(InstallScript, PlatformSelectors)
{
    struct Case {
        const char* selectors; // text after the data field
        PlatformInfo platform;
        bool kept;
    };
    // WIN2000 means NT 5.0 or later, so Windows 7 qualifies, whereas WIN2KLATER starts above 5.0:
    // 5.1 and 6.0 pass, 5.0 does not. The 6.0 row would fail if the minor version were compared
    // without the major. WINNT40 needs major version 4, which rules out both 3.51 and 5.0. An
    // unknown name such as WINXP matches nothing, even on that system, but does not stop a later
    // ALL from matching. A blank selector is skipped, so ", ,WIN9X" still depends on WIN9X.
    const Case cases[] = {
        {"", kWin98, true},
        {",", kWin98, true}, // an empty selector field is no selector
        {",ALL", kWin98, true},
        {", all ", kWin7x64, true},
        {",WIN9X", kWin98, true},
        {",WIN9X", kWin7x64, false},
        {",Win9x", kNt4, false},
        {",WIN9X,WIN2000", kWin7x64, true},
        {",WIN9X,WIN2000", kNt4, false},
        {",WINNT", kNt4, true},
        {",WINNT", kWin98, false},
        {",WINNT40", kNt4, true},
        {",WINNT40", kWin2000, false},
        {",WINNT40", PlatformInfo{true, 3, 51, false}, false},
        {",WIN2000", kWin2000, true},
        {",WIN2000", kWin7x64, true},
        {",WIN2000", kNt4, false},
        {",WIN2000", PlatformInfo{false, 5, 0, false}, false},
        {",WIN2KLATER", kWin2000, false},
        {",WIN2KLATER", kXp, true},
        {",WIN2KLATER", kWin7x86, true},
        {",WIN2KLATER", PlatformInfo{true, 6, 0, false}, true},
        {",WIN2KLATER", kNt4, false},
        {",WIN2KLATER", PlatformInfo{false, 5, 1, false}, false},
        {",BUILD64", kWin7x64, true},
        {",BUILD64", kWin7x86, false},
        {",BUILD32", kWin7x86, true},
        {",BUILD32", kWin7x64, false},
        {",WIN9X,BUILD32", kWin7x64, false},
        {",WINXP", kXp, false},
        {",WINXP,ALL", kXp, true},
        {",\"ALL\"", kXp, false},
        {", ,WIN9X", kXp, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selectors);
        // The same selector text occurs in several rows, so the platform is needed to identify a
        // failing one.
        SCOPED_TRACE(testing::Message() << "nt=" << c.platform.ntBased << " " << c.platform.major << "."
                                        << c.platform.minor << " build64=" << c.platform.build64);
        const auto entries = Entries("[Install]\nREGENTER=P,\"Name\",1"s + c.selectors + "\n", c.platform);
        EXPECT_EQ(entries.size(), c.kept ? 1u : 0u);
    }
}

// Each bad line sits between two good ones, so the test shows both that it yields no record and
// that parsing goes on after it.
TEST(InstallScript, MalformedEntryLinesAreIgnoredAlone)
{
    // The comment is cut off before quotes are examined. In the "a;b" row the data field is
    // therefore left as an unclosed quote, and the line is dropped rather than read as text.
    const char* const lines[] = {
        "REGENTER=P",
        "REGENTER=P,\"Name\"",
        "REGENTER=P,\"Name\",",
        "REGENTER=,\"Name\",1",
        "REGENTER=P,Name,1",
        "REGENTER=P,\"\",1",
        "REGENTER=P,\"Name,1",
        "REGENTER=P,\"Na;me\",1", // the ";" starts a comment, leaving the quote open
        "REGENTER=P,\"Name\",\"a;b\"",
        "REGENTER=",
        "REGENTER",
    };
    for (const char* line : lines) {
        SCOPED_TRACE(line);
        // "Before" and "After" must be different names: once the middle line is dropped the two
        // are neighbours, and equal names would make the second replace the first.
        const auto entries = Entries("[Install]\nREGENTER=P,\"Before\",1\n"s + line + "\nREGENTER=P,\"After\",2\n");
        EXPECT_EQ(Numbers(entries), (std::vector<std::int32_t>{1, 2}));
    }
}

// Blanks around a field are removed, but blanks inside quotes belong to the name, and text between
// the closing quote and the next comma is ignored. The key ends at the first "=", so a later one
// inside quotes is ordinary text.
TEST(InstallScript, FieldsAreTrimmedAndQuotesHandled)
{
    const auto entries = Entries("[Install]\n"
                                 "REGENTER =  P  ,\t\"Name\" junk , 5 \n"
                                 "REGENTER=P,\"a \"\"quoted\"\" name\",6\n"
                                 "REGENTER=P,\"a,b\",7\n"
                                 "REGENTER=P,\" spaced \",8\n"
                                 "REGENTER=P,\"a=b\",9\n");
    ASSERT_EQ(entries.size(), 5u);
    EXPECT_EQ(entries[0].alias, U16("P"));
    EXPECT_EQ(entries[0].valueName, U16("Name"));
    EXPECT_EQ(entries[0].number, 5);
    EXPECT_EQ(entries[1].valueName, U16("a \"quoted\" name"));
    EXPECT_EQ(entries[2].valueName, U16("a,b"));
    EXPECT_EQ(entries[3].valueName, U16(" spaced "));
    EXPECT_EQ(entries[4].valueName, U16("a=b"));
}

// A path must be quoted and start with exactly HKEY_LOCAL_MACHINE and a backslash, in upper case
// and with no blank before it. That prefix is removed from the stored path, and a line with
// nothing after it is ignored. Further fields and text after the closing quote do no harm.
TEST(InstallScript, RegPathLines)
{
    struct Case {
        const char* value;
        const char* alias; // null: the line is ignored
        const char* path;
    };
    const Case cases[] = {
        {R"(P,"HKEY_LOCAL_MACHINE\SOFTWARE\Vig")", "P", R"(SOFTWARE\Vig)"},
        {R"(  P  ,  "HKEY_LOCAL_MACHINE\SOFTWARE\Vig"  )", "P", R"(SOFTWARE\Vig)"},
        {R"(P,"HKEY_LOCAL_MACHINE\X",extra,fields)", "P", "X"},
        {R"(P,"HKEY_LOCAL_MACHINE\X" junk)", "P", "X"},
        {R"(P,"HKEY_LOCAL_MACHINE\A""B")", "P", R"(A"B)"},
        {R"(P,"HKEY_LOCAL_MACHINE\ X ")", "P", " X "},
        {R"(P,HKEY_LOCAL_MACHINE\SOFTWARE\Vig)", nullptr, nullptr},
        {R"(P,"hkey_local_machine\SOFTWARE")", nullptr, nullptr},
        {R"(P,"HKEY_CURRENT_USER\SOFTWARE")", nullptr, nullptr},
        {R"(P,"HKEY_LOCAL_MACHINE")", nullptr, nullptr},
        {R"(P,"HKEY_LOCAL_MACHINE\")", nullptr, nullptr},
        {R"(P," HKEY_LOCAL_MACHINE\X")", nullptr, nullptr},
        {R"(P,"HKEY_LOCAL_MACHINE\X)", nullptr, nullptr},
        {R"(,"HKEY_LOCAL_MACHINE\X")", nullptr, nullptr},
        {"P", nullptr, nullptr},
        {"P,", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        const auto paths = Paths("[Install]\nREGPATH="s + c.value + "\n");
        // The null check has to come before the comparisons below, which convert alias and path to
        // UTF-16.
        if (!c.alias) {
            EXPECT_TRUE(paths.empty());
            continue;
        }
        ASSERT_EQ(paths.size(), 1u);
        EXPECT_EQ(paths[0].alias, U16(c.alias));
        EXPECT_EQ(paths[0].path, U16(c.path));
    }
}

// Both parsers read the same script and each passes over the other's lines, so the two kinds may
// be mixed freely while each list keeps file order.
TEST(InstallScript, PathsAndEntriesKeepFileOrderAndIgnoreEachOther)
{
    const std::string script = "[Install]\n"
                               "REGPATH=A,\"HKEY_LOCAL_MACHINE\\One\"\n"
                               "REGENTER=A,\"x\",1\n"
                               "REGPATH=B,\"HKEY_LOCAL_MACHINE\\Two\"\n"
                               "REGENTER=B,\"y\",2\n"
                               "REGPATH=C,\"HKEY_LOCAL_MACHINE\\Three\"\n";
    const auto paths = Paths(script);
    ASSERT_EQ(paths.size(), 3u);
    EXPECT_EQ(paths[0].path, U16("One"));
    EXPECT_EQ(paths[1].path, U16("Two"));
    EXPECT_EQ(paths[2].path, U16("Three"));
    EXPECT_EQ(Numbers(Entries(script)), (std::vector<std::int32_t>{1, 2}));
}

// A new entry is compared with the last kept entry, not with the previous line of the script. With
// N=1, a dropped M=2 and N=3, the 3 meets the 1 and replaces it; if M is kept, all three stay. A
// line that is itself dropped replaces nothing. Alias and name must be equal including case.
TEST(InstallScript, AdjacentDuplicateReplacesTheEarlierEntry)
{
    struct Case {
        const char* name;
        const char* lines;
        std::vector<std::int32_t> kept;
    };
    const Case cases[] = {
        {"adjacent", "REGENTER=P,\"N\",1\nREGENTER=P,\"N\",2\n", {2}},
        {"three in a row", "REGENTER=P,\"N\",1\nREGENTER=P,\"N\",2\nREGENTER=P,\"N\",3\n", {3}},
        {"separated by a kept line", "REGENTER=P,\"N\",1\nREGENTER=P,\"M\",2\nREGENTER=P,\"N\",3\n", {1, 2, 3}},
        {"separated by a dropped line", "REGENTER=P,\"N\",1\nREGENTER=P,\"M\",2,WIN9X\nREGENTER=P,\"N\",3\n", {3}},
        {"separated by a malformed line", "REGENTER=P,\"N\",1\nREGENTER=P,M,2\nREGENTER=P,\"N\",3\n", {3}},
        {"separated by a path line", "REGENTER=P,\"N\",1\nREGPATH=Q,\"HKEY_LOCAL_MACHINE\\Q\"\nREGENTER=P,\"N\",3\n",
         {3}},
        {"second dropped by selector", "REGENTER=P,\"N\",1\nREGENTER=P,\"N\",2,WIN9X\n", {1}},
        {"name differs in case", "REGENTER=P,\"N\",1\nREGENTER=P,\"n\",2\n", {1, 2}},
        {"alias differs in case", "REGENTER=P,\"N\",1\nREGENTER=p,\"N\",2\n", {1, 2}},
        {"type changes", "REGENTER=P,\"N\",\"text\"\nREGENTER=P,\"N\",2\n", {2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Numbers(Entries("[Install]\n"s + c.lines)), c.kept);
    }

    // Numbers cannot show whether text from the old record survives, so this checks that the
    // replacement is complete: the type is changed and the text is empty.
    const auto replaced = Entries("[Install]\nREGENTER=P,\"N\",\"text\"\nREGENTER=P,\"N\",2\n");
    ASSERT_EQ(replaced.size(), 1u);
    EXPECT_EQ(replaced[0].type, RegValueType::Dword);
    EXPECT_TRUE(replaced[0].text.empty());
}

// Covers how the script is split into lines and where the section starts and ends. A carriage
// return before a line feed is trimmed like a blank, but does not end a line on its own.
TEST(InstallScript, CommentsBlankLinesAndLineEnds)
{
    struct Case {
        const char* name;
        // A std::string, because some rows contain a NUL and need the "s" suffix to keep what
        // follows it.
        std::string script;
        std::vector<std::int32_t> kept;
    };
    // Reading covers the first [Install] section alone: a later bracketed header, even "[]", ends
    // it for good, so a second [Install] adds nothing. "[Other" lacks its closing bracket and ends
    // nothing. A NUL acts as a line end within a comment, so in "; c" NUL "REGENTER=..." the entry
    // is read as a new line. Elsewhere it is an ordinary character, which is why "[Install]"
    // followed by NUL is no header.
    const Case cases[] = {
        {"plain", "[Install]\nREGENTER=P,\"N\",1\n", {1}},
        {"no final line feed", "[Install]\nREGENTER=P,\"N\",1", {1}},
        {"crlf", "[Install]\r\nREGENTER=P,\"N\",1\r\nREGENTER=P,\"M\",2\r\n", {1, 2}},
        {"tabs and trailing blanks", "\t[Install] \t\n\tREGENTER\t=\tP,\"N\",1 \t \n", {1}},
        {"blank and comment lines", "\n; head\n\n[Install] ; section\n   \n;;\nREGENTER=P,\"N\",1 ; why\n", {1}},
        {"commented out", "[Install]\n;REGENTER=P,\"N\",1\nREGENTER=P,\"M\",2\n", {2}},
        {"comment hides the rest", "[Install]\nREGENTER=P,\"N\",1;,WIN9X\n", {1}},
        {"comment before header", "; [Install]\nREGENTER=P,\"N\",1\n[Install]\nREGENTER=P,\"M\",2\n", {2}},
        {"header with comment", "[Install];x\nREGENTER=P,\"N\",1\n", {1}},
        {"lower case names", "[install]\nregenter=P,\"N\",1\nRegEnter=P,\"M\",2\n", {1, 2}},
        {"upper case section", "[INSTALL]\nREGENTER=P,\"N\",1\n", {1}},
        {"key with suffix", "[Install]\nREGENTERX=P,\"N\",1\nXREGENTER=P,\"M\",2\n", {}},
        {"empty value", "[Install]\nREGENTER=\nREGENTER= ;c\nREGENTER=P,\"N\",1\n", {1}},
        {"line without equals", "[Install]\nREGENTER P,\"N\",1\nREGENTER=P,\"M\",2\n", {2}},
        {"lines before the section", "REGENTER=P,\"N\",1\n[Install]\nREGENTER=P,\"M\",2\n", {2}},
        {"later section", "[Install]\nREGENTER=P,\"N\",1\n[Other]\nREGENTER=P,\"M\",2\n", {1}},
        {"empty brackets end it", "[Install]\nREGENTER=P,\"N\",1\n[]\nREGENTER=P,\"M\",2\n", {1}},
        {"half bracket does not", "[Install]\nREGENTER=P,\"N\",1\n[Other\nREGENTER=P,\"M\",2\n", {1, 2}},
        {"second install section", "[Install]\nREGENTER=P,\"N\",1\n[X]\n[Install]\nREGENTER=P,\"M\",2\n", {1}},
        {"header must be the whole line", "[Install] x\nREGENTER=P,\"N\",1\n", {}},
        {"header without bracket", "[Install\nREGENTER=P,\"N\",1\n", {}},
        {"spaced header", "[ Install ]\nREGENTER=P,\"N\",1\n", {}},
        {"carriage returns only", "[Install]\rREGENTER=P,\"N\",1\r", {}},
        {"nul ends a comment", "[Install]\n; c\0REGENTER=P,\"N\",1\n"s, {1}},
        {"nul in a comment after a key", "[Install]\nREGENTER=P,\"N\",1;c\0REGENTER=P,\"M\",2"s, {1, 2}},
        // The line goes on past the NUL, so the selector still applies.
        {"nul outside a comment is text", "[Install]\nREGENTER=P,\"N\",1\0,WIN9X\n"s, {}},
        {"nul in a header", "[Install]\0\nREGENTER=P,\"N\",1\n"s, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Numbers(Entries(c.script)), c.kept);
    }
}

TEST(InstallScript, NulInsideAQuotedFieldIsKept)
{
    const auto entries = Entries("[Install]\nREGENTER=P,\"a\0b\",1\n"s);
    ASSERT_EQ(entries.size(), 1u);
    // Built from single characters because a std::u16string made from a plain literal would stop
    // at the NUL and hold just "a".
    EXPECT_EQ(entries[0].valueName, (std::u16string{u'a', u'\0', u'b'}));
}

// The lookup takes two steps: the path selects a path record, then that record's alias and the
// value name select an entry. Path and value name are compared without regard to case, the alias
// exactly.
TEST(InstallScript, FindInstallEntry)
{
    // The "Interval" line keeps the two MON "Path" entries apart. Were they adjacent, the second
    // would replace the first during parsing and the lookup would have no choice to make.
    const std::string script = "[Install]\n"
                               "REGPATH=DRV,\"HKEY_LOCAL_MACHINE\\SOFTWARE\\Vig\\Driver\"\n"
                               "REGPATH=MON,\"HKEY_LOCAL_MACHINE\\SOFTWARE\\Vig\\Monitor\"\n"
                               "REGPATH=BAD,HKEY_LOCAL_MACHINE\\SOFTWARE\\Vig\\Bad\n"
                               "REGENTER=DRV,\"Path\",DRIVERDIR\n"
                               "REGENTER=MON,\"Path\",SYSTEMDIR+\"\\VIGMON.DLL\"\n"
                               "REGENTER=MON,\"Interval\",0x1E\n"
                               "REGENTER=MON,\"Path\",\"second\"\n"
                               "REGENTER=BAD,\"Path\",\"bad\"\n"
                               "REGENTER=drv,\"Lower\",1\n";
    const auto paths = Paths(script);
    const auto entries = Entries(script);
    const auto find = [&](const char* path, const char* name) {
        return FindInstallEntry(paths, entries, U16(path), U16(name));
    };

    const InstallEntryRecord* driver = find(R"(software\vig\DRIVER)", "PATH");
    ASSERT_NE(driver, nullptr);
    EXPECT_EQ(driver->text, U16(R"(C:\Drivers\Vig)"));

    // Of two "Path" entries of MON, the first one counts.
    const InstallEntryRecord* monitor = find(R"(SOFTWARE\Vig\Monitor)", "Path");
    ASSERT_NE(monitor, nullptr);
    EXPECT_EQ(monitor->text, U16(R"(C:\Windows\System32\VIGMON.DLL)"));

    const InstallEntryRecord* interval = find(R"(SOFTWARE\Vig\Monitor)", "interval");
    ASSERT_NE(interval, nullptr);
    EXPECT_EQ(interval->number, 30);

    EXPECT_EQ(find(R"(SOFTWARE\Vig\Bad)", "Path"), nullptr);     // its path was not quoted
    EXPECT_EQ(find(R"(SOFTWARE\Vig\Driver)", "Lower"), nullptr); // aliases compare exactly
    // "Interval" exists, but under the alias MON, so a search through the DRV path must not reach
    // it.
    EXPECT_EQ(find(R"(SOFTWARE\Vig\Driver)", "Interval"), nullptr);
    // A parent of a stored path is no match; the path must agree in full.
    EXPECT_EQ(find(R"(SOFTWARE\Vig)", "Path"), nullptr);
    // Stored paths have lost their root prefix, so callers must leave it out of the path they ask
    // for.
    EXPECT_EQ(find(R"(HKEY_LOCAL_MACHINE\SOFTWARE\Vig\Driver)", "Path"), nullptr);
    EXPECT_EQ(find("", ""), nullptr);
    // With either list empty the result is null: without paths there is no alias to search for,
    // and without entries nothing can carry it.
    EXPECT_EQ(FindInstallEntry({}, entries, U16(R"(SOFTWARE\Vig\Driver)"), U16("Path")), nullptr);
    EXPECT_EQ(FindInstallEntry(paths, {}, U16(R"(SOFTWARE\Vig\Driver)"), U16("Path")), nullptr);
}

// The parser keeps both records although their paths differ in case alone, but the lookup settles
// on the first match, alias A. It does not fall back to B when A lacks the name, so "OnlyB" is not
// found.
TEST(InstallScript, OnlyTheFirstPathRecordOfAPathIsSearched)
{
    const std::string script = "[Install]\n"
                               "REGPATH=A,\"HKEY_LOCAL_MACHINE\\Same\"\n"
                               "REGPATH=B,\"HKEY_LOCAL_MACHINE\\SAME\"\n"
                               "REGENTER=A,\"OnlyA\",1\n"
                               "REGENTER=B,\"OnlyB\",2\n"
                               "REGENTER=B,\"Both\",3\n"
                               "REGENTER=A,\"Both\",4\n";
    const auto paths = Paths(script);
    const auto entries = Entries(script);
    ASSERT_EQ(paths.size(), 2u);

    const InstallEntryRecord* onlyA = FindInstallEntry(paths, entries, U16("same"), U16("OnlyA"));
    ASSERT_NE(onlyA, nullptr);
    EXPECT_EQ(onlyA->number, 1);
    EXPECT_EQ(FindInstallEntry(paths, entries, U16("same"), U16("OnlyB")), nullptr);
    const InstallEntryRecord* both = FindInstallEntry(paths, entries, U16("same"), U16("Both"));
    ASSERT_NE(both, nullptr);
    // B's "Both" entry with 3 comes earlier in the script, so getting 4 proves that the alias
    // decides before the order of entries does.
    EXPECT_EQ(both->number, 4);
}

// Checks record counts for empty, repetitive and very long input. Values are not compared, so the
// number made of 100000 nines merely has to produce one entry.
TEST(InstallScript, DegenerateInputs)
{
    const std::string longName(1 << 17, 'n'); // past any 16-bit length
    struct Case {
        const char* name;
        std::string script;
        std::size_t paths;
        std::size_t entries;
    };
    // The odd count of 1001 quotes leaves one without a partner. In the last row, 100000 blank
    // selectors are passed over before ALL matches, so the entry is kept.
    const Case cases[] = {
        {"empty", "", 0, 0},
        {"no install section", "[Other]\nREGPATH=P,\"HKEY_LOCAL_MACHINE\\X\"\nREGENTER=P,\"N\",1\n", 0, 0},
        {"header only", "[Install]", 0, 0},
        {"only line feeds", std::string(1000, '\n'), 0, 0},
        {"only semicolons", std::string(1000, ';'), 0, 0},
        {"only quotes", "[Install]\nREGENTER=" + std::string(1001, '"') + "\n", 0, 0},
        {"only commas", "[Install]\nREGENTER=" + std::string(1000, ',') + "\n", 0, 0},
        {"only nuls", std::string(1000, '\0'), 0, 0},
        {"nuls in section", "[Install]\n" + std::string(1000, '\0'), 0, 0},
        {"high bytes", "[Install]\nREGENTER=\xFF\xFE,\"\xE9\",1\n", 0, 1},
        {"long name", "[Install]\nREGENTER=P,\"" + longName + "\",1\n", 0, 1},
        {"long unclosed quote", "[Install]\nREGENTER=P,\"" + longName + "\n", 0, 0},
        {"long comment", "[Install]\n;" + longName + "\nREGENTER=P,\"N\",1\n", 0, 1},
        {"long number", "[Install]\nREGENTER=P,\"N\"," + std::string(100000, '9') + "\n", 0, 1},
        {"long path", "[Install]\nREGPATH=P,\"HKEY_LOCAL_MACHINE\\" + longName + "\"\n", 1, 0},
        {"many selectors", "[Install]\nREGENTER=P,\"N\",1" + std::string(100000, ',') + ",ALL\n", 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each script goes through both parsers, so a row also states that the other kind of
        // record is not produced.
        EXPECT_EQ(Paths(c.script).size(), c.paths);
        EXPECT_EQ(Entries(c.script).size(), c.entries);
    }
}

// Every entry uses the name "V", and the path lines between them do not prevent replacement. The
// 5000 entries survive because each has its own alias.
TEST(InstallScript, ManyLinesAllFound)
{
    std::string script = "[Install]\r\n";
    for (int i = 0; i < 5000; ++i) {
        script += "REGPATH=A" + std::to_string(i) + ",\"HKEY_LOCAL_MACHINE\\K" + std::to_string(i) + "\"\r\n";
        script += "REGENTER=A" + std::to_string(i) + ",\"V\"," + std::to_string(i) + "\r\n";
    }
    const auto paths = Paths(script);
    const auto entries = Entries(script);
    ASSERT_EQ(paths.size(), 5000u);
    ASSERT_EQ(entries.size(), 5000u);
    // The match lies at the end of both lists, and the lower case letters require the case-blind
    // comparison. K4, K49 and K499 come earlier, so a comparison that accepted a mere prefix would
    // return a smaller number than 4999.
    const InstallEntryRecord* last = FindInstallEntry(paths, entries, U16("k4999"), U16("v"));
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->number, 4999);
}
