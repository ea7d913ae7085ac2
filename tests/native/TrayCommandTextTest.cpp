// The texts of the tray menu's extra items and the tray program's log-on entry.

#include "portable/RunEntryText.h"
#include "portable/Text.h"
#include "portable/TrayCommandText.h"

#include "AsciiText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using vigtest::Narrow;

TEST(TrayCommandText, SeparatorLists)
{
    EXPECT_EQ(vig::ParseSeparatorList(u"2,4"), (std::vector<int>{2, 4}));
    // Each entry keeps its place: "x" and the empty entry after the last comma become 0 instead of
    // being left out. An empty text is the exception and gives no entry at all.
    EXPECT_EQ(vig::ParseSeparatorList(u" 2 , x, 4,"), (std::vector<int>{2, 0, 4, 0}));
    EXPECT_EQ(vig::ParseSeparatorList(u""), std::vector<int>{});
    EXPECT_EQ(vig::ParseSeparatorList(u"99999999999"), std::vector<int>{0});
    std::u16string many;
    // The text holds 100 numbers, of which the first 79 are kept and the rest are dropped without
    // an error.
    for (int i = 1; i <= 100; ++i) many += vig::U16(std::to_string(i) + ",");
    const std::vector<int> list = vig::ParseSeparatorList(many);
    ASSERT_EQ(list.size(), 79u);
    EXPECT_EQ(list.back(), 79);
}

TEST(TrayCommandText, UtilityCommands)
{
    struct Case {
        const char16_t* command;
        bool ok;
        const char* path;
        int code;
    };
    // The path ends at the blank before "/U", so the row without that blank fails. Digits are read
    // up to the first other character, and no digits give code 0.
    const Case cases[] = {
        {u"C:\\drv\\PXUTIL.DLL /U2", true, "C:\\drv\\PXUTIL.DLL", 2},
        {u"PXUTIL.DLL /U11 more", true, "PXUTIL.DLL", 11},
        {u"PXUTIL.DLL /U", true, "PXUTIL.DLL", 0},
        {u"PXUTIL.DLL /U99999999999999", true, "PXUTIL.DLL", 1000001},
        {u"PXUTIL.DLL/U2", false, "", 0},
        {u"", false, "", 0},
    };
    for (const Case& c : cases) {
        std::u16string path;
        // No row expects -1, so a successful parse that doesn't set the code is noticed.
        int code = -1;
        EXPECT_EQ(vig::ParseUtilityCommand(c.command, path, code), c.ok) << Narrow(c.command);
        if (!c.ok) continue;
        EXPECT_EQ(Narrow(path), c.path);
        // 1000001 in the table isn't an exact expectation. It marks the row whose digits overflow,
        // where the code just has to be above 13.
        if (c.code <= 1000000) EXPECT_EQ(code, c.code) << Narrow(c.command);
        else EXPECT_GT(code, 13) << "a runaway code stays outside the table";
    }
    // Windows reads a backslash in a kernel object name as the end of a namespace prefix, so a
    // printer path can't go into the name as it is.
    EXPECT_EQ(vig::UtilityCallSemaphoreName(u"\\\\server\\printer"), u"VIG_UtyCall_OBJ_//server/printer");
}

TEST(TrayCommandText, ShellItemsAndDriverUpdate)
{
    struct Case {
        const char16_t* param;
        const char* program;
        const char* parameters;
    };
    // With a bar the text is split there and blanks are trimmed on both sides; without one it is
    // split at the first blank. A bar alone gives two empty parts.
    const Case shell[] = {
        {u" https://example.test/ink?a=1 | --new ", "https://example.test/ink?a=1", "--new"},
        {u"C:\\t\\tool.exe /x /y", "C:\\t\\tool.exe", "/x /y"},
        {u"notepad.exe", "notepad.exe", ""},
        {u"|", "", ""},
    };
    for (const Case& c : shell) {
        const vig::ProgramAndParameters parts = vig::SplitShellItem(c.param);
        EXPECT_EQ(Narrow(parts.program), c.program) << Narrow(c.param);
        EXPECT_EQ(Narrow(parts.parameters), c.parameters) << Narrow(c.param);
    }
    // The whole run of blanks after the program is dropped, so the parameters don't start with
    // one.
    const vig::ProgramAndParameters update = vig::SplitDriverUpdateCommand(u"C:\\d\\UPD.EXE  /auto /q");
    EXPECT_EQ(Narrow(update.program), "C:\\d\\UPD.EXE");
    EXPECT_EQ(Narrow(update.parameters), "/auto /q");
    EXPECT_EQ(Narrow(vig::SplitDriverUpdateCommand(u"UPD.EXE").parameters), "");

    // This is not printf: the first %s takes the folder, a second one stays as text, %% becomes
    // one percent sign, and %d and %n are copied unchanged. A percent sign at the very end is kept
    // too.
    EXPECT_EQ(Narrow(vig::ExpandDriverUpdateCommand(u"%s\\UPD.EXE /dir \"%s\" 100%% %d %n", u"C:\\d")),
              "C:\\d\\UPD.EXE /dir \"%s\" 100% %d %n");
    EXPECT_EQ(Narrow(vig::ExpandDriverUpdateCommand(u"UPD.EXE %", u"C:\\d")), "UPD.EXE %");
}

TEST(TrayCommandText, ParameterFileOfALogOnEntry)
{
    // The quoted text after the switch is the result; the later quoted value of /EF must not be
    // taken for it.
    EXPECT_EQ(Narrow(vig::ParameterFileOfRunEntry(u"C:\\x\\vigtray.exe /FU \"C:\\t\\N_S1.tmp\" /EF \"HKCU\"")),
              "C:\\t\\N_S1.tmp");
    EXPECT_EQ(Narrow(vig::ParameterFileOfRunEntry(u"vigtray.exe /f \"a b\"")), "a b");
    // Without the closing quote the name may be cut off, so nothing is returned rather than a part
    // of it.
    EXPECT_EQ(Narrow(vig::ParameterFileOfRunEntry(u"vigtray.exe /FU \"unclosed")), "");
    EXPECT_EQ(Narrow(vig::ParameterFileOfRunEntry(u"vigtray.exe /P \"x\"")), "");
}

} // namespace
