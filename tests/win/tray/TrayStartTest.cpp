// The tray program's start: its command line and parameter files as the library and the launcher
// write them, one instance per printer through the shared instance map, "/R" and the icon choice sent
// to the running instance, and the withdrawal of the log-on entry when the printer is not monitored.

#include "ReferencePrinter.h"
#include "RegistryValues.h"
#include "TestFiles.h"
#include "TrayProcess.h"
#include "TrayTestPrinters.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace vigtest;

const std::wstring kPrinterArgs = L"/P13 \"NORVA PX-S100\"\n/O6 \"USB001\"\n/M7 \"PX-S100\"\n";

class TrayStart : public TrayTest {};

TEST_F(TrayStart, ALibraryParameterFileByItsBareNameStartsTheIconAndIsDeleted)
{
    const std::wstring file = WriteParameterFileText(L"/P \"NORVA PX-S100\"\n/M \"PX-S100\"\n", true);
    TrayProcess tray(TrayProgramPath(), L"/FU \"" + file + L"\"");
    const HWND window = WaitForTrayWindow(kPrinter);
    ASSERT_NE(window, nullptr) << "no tray window in the instance map";
    wchar_t className[64] = {};
    ::GetClassNameW(window, className, 64);
    EXPECT_STREQ(className, L"TrayIconWClass");
    wchar_t title[64] = {};
    ::GetWindowTextW(window, title, 64);
    EXPECT_STREQ(title, L"VIG3 TrayIcon");
    EXPECT_FALSE(::IsWindowVisible(window));
    EXPECT_FALSE(Exists(TempFolderPath() + file)) << "the parameter file is the reader's to delete";
    EXPECT_TRUE(tray.Running());
}

TEST_F(TrayStart, ARemovalEndsTheRunningInstanceAndFreesItsSlot)
{
    TrayProcess first(TrayProgramPath(), L"/FU \"" + WriteParameterFileText(kPrinterArgs) + L"\"");
    ASSERT_NE(WaitForTrayWindow(kPrinter), nullptr);
    TrayProcess remover(TrayProgramPath(), L"/FU \"" + WriteParameterFileText(kPrinterArgs + L"/R\n") + L"\"");
    EXPECT_TRUE(remover.WaitExit());
    EXPECT_EQ(remover.ExitCode(), 0u);
    EXPECT_TRUE(first.WaitExit()) << "the running instance got no WM_CLOSE";
    EXPECT_EQ(TrayWindowOf(kPrinter), nullptr);
    EXPECT_EQ(SlotValue(kInstanceMap, kPrinter, kTraySlotOffset), 0) << "the slot is released on exit";
}

TEST_F(TrayStart, ASecondStartSendsItsIconChoiceToTheRunningInstanceAndEnds)
{
    TrayLogCapture log;
    TrayProcess first(TrayProgramPath(), L"/P \"NORVA PX-S100\"");
    const HWND window = WaitForTrayWindow(kPrinter);
    ASSERT_NE(window, nullptr);
    ScopedRegValue choice(PrinterKeyPath(kPrinter), L"TrayIconSelected");
    choice.SetDword(2);
    // The log drops a line written while the other process holds the file, as the second one may at
    // that moment: a start whose notice left no line is tried again.
    bool noticed = false;
    for (int attempt = 0; attempt < 3 && !noticed; ++attempt) {
        TrayProcess second(TrayProgramPath(), L"/P \"NORVA PX-S100\"");
        EXPECT_TRUE(second.WaitExit());
        noticed = WaitUntil([&] { return log.Has(L"CMainFrame::OnIconChoice : 2"); }, 10000);
    }
    EXPECT_TRUE(noticed) << Narrow(log.Text());
    EXPECT_TRUE(first.Running());
    EXPECT_EQ(TrayWindowOf(kPrinter), window);
}

// "/EF "HKCU"" and "/EF "HKLM"" mark a file that a log-on entry names again at the next log-on.
TEST_F(TrayStart, AParameterFileIsKeptOnlyForALogOnList)
{
    struct Case {
        const wchar_t* ef;
        bool kept;
    };
    const Case cases[] = {{L" /EF \"HKCU\"", true}, {L" /EF \"hklm\"", true}, {L"", false}, {L" /EF \"HKXX\"", false}};
    for (const Case& c : cases) {
        const std::wstring file = WriteParameterFileText(kPrinterArgs + L"/R\n");
        TrayProcess tray(TrayProgramPath(), L"/FU \"" + file + L"\"" + c.ef);
        EXPECT_TRUE(tray.WaitExit());
        EXPECT_EQ(Exists(file), c.kept) << Narrow(c.ef);
        ::DeleteFileW(file.c_str());
    }
}

// "/FU" deletes only a file that it read as a parameter file: a bare name is looked for in the
// temporary folder alone, and a file that is no parameter file, or too large to be one, stays where it
// is. Each start below has its identity only in the file, so it ends at once without an instance.
TEST_F(TrayStart, OnlyAFileReadAsAParameterFileIsDeleted)
{
    const std::wstring folder = FreshTempDir(L"trayfu");
    const auto utf16 = [](const std::wstring& text) {
        std::string bytes;
        for (const wchar_t c : text) bytes += {static_cast<char>(c & 0xFF), static_cast<char>(c >> 8)};
        return bytes;
    };
    const std::wstring unrelated = folder + L"\\notes.txt";
    WriteBytes(unrelated, "Some notes of the user's, nothing of the tray program's.\r\n");
    const std::wstring unrelatedText = folder + L"\\letter.txt";
    WriteBytes(unrelatedText, utf16(L"Dear printer, / a slash and \"quotes\" are no options.\n"));
    // A parameter file's name and contents, in the current folder rather than the temporary one.
    const std::wstring bareName = L"N_Shere.tmp";
    const std::wstring inCurrentFolder = folder + L"\\" + bareName;
    WriteBytes(inCurrentFolder, utf16(kPrinterArgs));
    // A parameter file's options at the start of 2 MB.
    const std::wstring large = WriteParameterFileText(kPrinterArgs + std::wstring(1 << 20, L' '));
    const std::wstring real = WriteParameterFileText(kPrinterArgs + L"/R\n");
    struct Case {
        const char* what;
        std::wstring argument; // as given to "/FU"
        std::wstring file;
        bool deleted;
    };
    const Case cases[] = {
        {"an unrelated file", unrelated, unrelated, false},
        {"an unrelated UTF-16 text", unrelatedText, unrelatedText, false},
        {"a bare name of a file in the current folder", bareName, inCurrentFolder, false},
        {"a file too large to be a parameter file", large, large, false},
        {"a parameter file", real, real, true},
    };
    for (const Case& c : cases) {
        TrayProcess tray(TrayProgramPath(), L"/FU \"" + c.argument + L"\"", folder);
        EXPECT_TRUE(tray.WaitExit()) << c.what;
        EXPECT_EQ(tray.ExitCode(), 0u) << c.what;
        EXPECT_EQ(Exists(c.file), !c.deleted) << c.what;
        EXPECT_EQ(TrayWindowOf(kPrinter), nullptr) << c.what;
    }
    ::DeleteFileW(large.c_str());
}

// The twelve characters after the first quote, quotes and slash included, are the printer name: the
// log-on value of exactly that name is withdrawn when the printer cannot be monitored.
TEST_F(TrayStart, ALengthPrefixedNameIsReadWholeAndItsLogOnEntryWithdrawn)
{
    const std::wstring name = L"ab\"c/d efghi";
    ScopedRegValue entry(kRunKey, name.c_str());
    entry.SetString(L"vigtray.exe /FU \"x\"");
    ScopedRegValue prefix(kRunKey, L"ab");
    prefix.SetString(L"vigtray.exe /FU \"y\"");
    TrayProcess tray(TrayProgramPath(), L"/P12 \"" + name + L"\" /D \"NORVA PX-S100 Series\" /O \"USB001\" /M \"PX-S100\"");
    EXPECT_TRUE(tray.WaitExit());
    EXPECT_EQ(ReadString(kRunKey, name.c_str()), std::nullopt);
    EXPECT_TRUE(ReadString(kRunKey, L"ab").has_value());
}

TEST_F(TrayStart, UnusableStartsEndAtOnceWithoutAnInstance)
{
    struct Case {
        const char* what;
        std::wstring arguments;
    };
    const Case cases[] = {
        {"no printer and no port", L"/M \"PX-S100\""},
        {"a printer the spooler does not know", L"/P \"No Such Printer\""},
        {"an unreadable parameter file", L"/FU \"N_Snone.tmp\""},
        {"a printer name longer than 259 characters", L"/P \"" + std::wstring(300, L'x') + L"\" /D \"NORVA PX-S100 Series\" /O \"USB001\" /M \"PX-S100\""},
    };
    for (const Case& c : cases) {
        TrayProcess tray(TrayProgramPath(), c.arguments);
        EXPECT_TRUE(tray.WaitExit()) << c.what;
        EXPECT_EQ(tray.ExitCode(), 0u) << c.what;
    }
    EXPECT_EQ(TrayWindowOf(kPrinter), nullptr);
}

// Switched off for the printer: the start withdraws the log-on entry the set-up program wrote as the
// library writes it, its parameter file and "TrayIconEnable"; a running instance closes within about
// three seconds.
TEST_F(TrayStart, MonitoringSwitchedOffWithdrawsTheLogOnEntry)
{
    {
        TrayProcess running(TrayProgramPath(), L"/P \"NORVA PX-S100\"");
        ASSERT_NE(WaitForTrayWindow(kPrinter), nullptr);
        const ScopedPrinterData off(kPrinter, L"VIGSetting", 1);
        EXPECT_TRUE(running.WaitExit(15000)) << "still running with monitoring off";
    }
    const std::wstring data = WriteLogOnEntry(kPrinter, kPort, kModel);
    const std::wstring file = ParameterFileOf(data);
    ASSERT_TRUE(Exists(file));
    const ScopedPrinterData off(kPrinter, L"VIGSetting", 1);
    ScopedRegValue enable(PrinterKeyPath(kPrinter), L"TrayIconEnable");
    TrayProcess tray(TrayProgramPath(), data.substr(data.find(L" /FU")));
    EXPECT_TRUE(tray.WaitExit());
    EXPECT_EQ(ReadString(kRunKey, kPrinter), std::nullopt);
    EXPECT_FALSE(Exists(file));
    EXPECT_EQ(ReadDword(PrinterKeyPath(kPrinter), L"TrayIconEnable"), 0u);
}

// The set-up program's log-on entry starts the program as a log-on does; the file stays for the next.
TEST_F(TrayStart, TheLogOnEntryStartsTheIconAndKeepsItsFile)
{
    const std::wstring data = WriteLogOnEntry(kPrinter, kPort, kModel);
    TrayProcess tray(TrayProgramPath(), data.substr(data.find(L" /FU")));
    ASSERT_NE(WaitForTrayWindow(kPrinter), nullptr);
    EXPECT_TRUE(Exists(ParameterFileOf(data)));
    EXPECT_EQ(ReadString(kRunKey, kPrinter), data);
}

// Each new log-on entry for the printer replaces the earlier one's parameter file: none piles up.
TEST_F(TrayStart, ANewLogOnEntryDeletesTheEarlierOnesFile)
{
    ScopedRegValue entry(kRunKey, kPrinter);
    const std::wstring first = ParameterFileOf(WriteLogOnEntry(kPrinter, kPort, kModel));
    ASSERT_TRUE(Exists(first));
    const std::wstring second = ParameterFileOf(WriteLogOnEntry(kPrinter, kPort, kModel));
    EXPECT_NE(second, first);
    EXPECT_TRUE(Exists(second));
    EXPECT_FALSE(Exists(first));
    ::DeleteFileW(second.c_str());
}

TEST_F(TrayStart, TwoStartsAtTheSameMomentLeaveOneInstance)
{
    for (int round = 0; round < 3; ++round) {
        std::vector<std::unique_ptr<TrayProcess>> trays;
        for (int i = 0; i < 2; ++i)
            trays.push_back(std::make_unique<TrayProcess>(TrayProgramPath(), L"/P \"NORVA PX-S100\""));
        ASSERT_NE(WaitForTrayWindow(kPrinter), nullptr);
        // The loser ends after signalling the winner.
        EXPECT_TRUE(WaitUntil([&] { return !trays[0]->Running() || !trays[1]->Running(); }));
        ::Sleep(1000);
        EXPECT_EQ(trays[0]->Running() + trays[1]->Running(), 1) << "round " << round;
        EXPECT_EQ(RecordsByKey(kInstanceMap)[L"NORVA PX-S100"], 1);
    }
}

TEST_F(TrayStart, TwoPrintersRunSideBySide)
{
    TrayProcess local(TrayProgramPath(), L"/P \"NORVA PX-S100\"");
    TrayProcess network(TrayProgramPath(), L"/P \"NORVA PX-S100 (Network)\"");
    const HWND first = WaitForTrayWindow(kPrinter);
    const HWND second = WaitForTrayWindow(kNetPrinter);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    ::Sleep(1000);
    EXPECT_TRUE(local.Running());
    EXPECT_TRUE(network.Running());
}

// The map's handles are 64-bit values at 2-byte-aligned offsets in both builds: a start of the other
// architecture's build finds this one's window and ends it, and the other way round.
TEST_F(TrayStart, BothArchitecturesShareTheInstanceMap)
{
    if (!Exists(TrayProgramPath(true))) GTEST_SKIP() << "no other architecture's build";
    for (bool otherFirst : {false, true}) {
        TrayProcess running(TrayProgramPath(otherFirst), L"/P \"NORVA PX-S100\"");
        const HWND window = WaitForTrayWindow(kPrinter);
        ASSERT_NE(window, nullptr);
        DWORD owner = 0;
        ::GetWindowThreadProcessId(window, &owner);
        TrayProcess remover(TrayProgramPath(!otherFirst), L"/FU \"" + WriteParameterFileText(kPrinterArgs + L"/R\n") + L"\"");
        EXPECT_TRUE(remover.WaitExit());
        EXPECT_TRUE(running.WaitExit()) << (otherFirst ? "the other build's" : "this build's") << " instance kept running";
    }
}

} // namespace
