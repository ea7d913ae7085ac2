// The shared instance map through real named mappings and real windows: claims, live and dead
// windows, clearing, the record limit, the trace lines in both logs and the map's name.

#include "instance/CInstanceMap.h"
#include "trace/TraceScope.h"
#include "trace/TrayLog.h"
#include "trace/TrayLogSink.h"

#include "InstanceMapTestSupport.h"
#include "RegTestDriver.h"
#include "TestFiles.h"
#include "win/Handles.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

using vigtest::FreshMapName;
using vigtest::Narrow;
using vigtest::RecordingSink;
using vigtest::RecordsByKey;

// A message-only window without size: the map needs just a real handle, and resetting the owner
// destroys the window, which is how the tests make a dead one.
vig::UniqueWindow NewWindow()
{
    return vig::UniqueWindow(
        ::CreateWindowExW(0, L"STATIC", L"instance map test", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr));
}

TEST(InstanceMap, ClaimsLiveAndDeadWindowsAndClearsThroughTheMapping)
{
    const std::wstring name = FreshMapName(L"claims");
    vig::CInstanceMap map;
    ASSERT_TRUE(map.Open(name));
    EXPECT_EQ(map.MapName(), name);
    vig::UniqueWindow first = NewWindow();
    ASSERT_TRUE(first);

    // Starts as a non-null value, so the check below proves that a granted claim writes null.
    HWND other = reinterpret_cast<HWND>(1);
    // CheckMapPrinter answers 0 when the caller gets the slot, 1 when a live window holds it and 2
    // when the map, the key or the kind cannot be used.
    EXPECT_EQ(map.CheckMapPrinter(L"NORVA PX-S100", vig::kStatusWindowKind, &other), 0);
    EXPECT_EQ(other, nullptr);
    // A slot claimed without a window holds -1 until SethWindow stores the handle, so claiming and
    // registering are two steps.
    EXPECT_EQ(map.SlotWindow(L"NORVA PX-S100", 1), reinterpret_cast<HWND>(-1)) << "claimed, no window yet";
    ASSERT_TRUE(map.SethWindow(L"NORVA PX-S100", vig::kStatusWindowKind, first.Get()));

    // Kind 2 shares the status window's slot; keys ignore case.
    EXPECT_EQ(map.CheckMapPrinter(L"norva px-s100", 2, &other), 1);
    EXPECT_EQ(other, first.Get());
    // The other slots of the same record are free.
    EXPECT_EQ(map.CheckMapPrinter(L"NORVA PX-S100", vig::kPreferencesKind, &other), 0);
    EXPECT_EQ(map.CheckMapPrinter(L"NORVA PX-S100", vig::kTrayKind, &other), 0);
    EXPECT_EQ(RecordsByKey(name), (std::map<std::wstring, int>{{L"NORVA PX-S100", 1}}));

    // A window that is gone leaves its slot to the next claim.
    const HWND dead = first.Get();
    first.Reset();
    // The slot still holds the old handle; the claim finds that its window is gone and takes the
    // slot over without anyone clearing it.
    EXPECT_EQ(map.CheckMapPrinter(L"NORVA PX-S100", vig::kStatusWindowKind, &other), 0);
    EXPECT_EQ(other, nullptr);
    EXPECT_NE(map.SlotWindow(L"NORVA PX-S100", 1), dead);

    // The record is freed with its last slot.
    map.ClearSlot(L"NORVA PX-S100", vig::kStatusWindowKind);
    map.ClearSlot(L"NORVA PX-S100", vig::kPreferencesKind);
    // Two of the three slots are cleared, but the tray's claim still holds the record.
    EXPECT_EQ(RecordsByKey(name).size(), 1u);
    map.ClearSlot(L"Norva PX-S100", vig::kTrayKind);
    EXPECT_TRUE(RecordsByKey(name).empty());
    // SethWindow needs a record made by an earlier claim; it does not create one.
    EXPECT_FALSE(map.SethWindow(L"NORVA PX-S100", vig::kStatusWindowKind, reinterpret_cast<HWND>(5)));
}

TEST(InstanceMap, EveryOpenerSharesTheRecordsAndOnlyTheCreatorMarksTheMap)
{
    const std::wstring name = FreshMapName(L"shared");
    vig::CInstanceMap creator;
    ASSERT_TRUE(creator.Open(name));
    vig::UniqueWindow window = NewWindow();
    // MultiExecuteCheck does both steps in one call: it claims the slot and, when that gives 0,
    // stores the window.
    ASSERT_EQ(vig::MultiExecuteCheck(creator, L"USB001", vig::kTrayKind, window.Get(), nullptr), 0);

    vig::CInstanceMap second;
    // This open finds the mapping already there and must leave its contents alone. If it prepared
    // the map again, the creator's record would be lost and the next claim would give 0.
    ASSERT_TRUE(second.Open(name));
    HWND other = nullptr;
    EXPECT_EQ(second.CheckMapPrinter(L"usb001", vig::kTrayKind, &other), 1);
    EXPECT_EQ(other, window.Get());
    EXPECT_EQ(RecordsByKey(name), (std::map<std::wstring, int>{{L"USB001", 1}}));

    // Closing one opener leaves the map to the other; closing the last one ends it.
    creator.Close();
    EXPECT_EQ(second.CheckMapPrinter(L"USB001", vig::kTrayKind, &other), 1);
    second.Close();
    // A closed map object answers 2, as one that was never opened.
    EXPECT_EQ(second.CheckMapPrinter(L"USB001", vig::kTrayKind, &other), 2);
    // Windows drops a named mapping with its last handle and view, so the same name now makes a
    // new one.
    ASSERT_TRUE(second.Open(name));
    EXPECT_EQ(second.CheckMapPrinter(L"USB001", vig::kTrayKind, &other), 0) << "a new map, empty again";
}

TEST(InstanceMap, TheDefaultNameAndUnusableMapsOrKinds)
{
    vig::CInstanceMap map;
    EXPECT_EQ(map.CheckMapPrinter(L"P", vig::kTrayKind, nullptr), 2) << "not open";
    EXPECT_EQ(vig::MultiExecuteCheck(map, L"P", vig::kTrayKind, nullptr, nullptr), 2);
    ASSERT_TRUE(map.Open(L""));
    EXPECT_EQ(map.MapName(), L"VigV5MapFile_Ink");
    map.Close();

    // A mapping of that name made by another program, too short for the records.
    const std::wstring name = FreshMapName(L"short");
    // The 4096 bytes are far below the 500 x 1066 = 533000 that the records take, so the whole map
    // cannot be viewed. The handle must stay open during the test, or Open would create a proper
    // mapping under the name.
    const vig::UniqueHandle foreign(
        ::CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 4096, name.c_str()));
    ASSERT_TRUE(foreign);
    EXPECT_FALSE(map.Open(name));
    EXPECT_FALSE(map.IsOpen());

    ASSERT_TRUE(map.Open(FreshMapName(L"kinds")));
    // The tray kind is 3, so 4 is the first number above the kinds and -1 lies below them; an
    // empty key is refused in the same way.
    EXPECT_EQ(map.CheckMapPrinter(L"P", 4, nullptr), 2);
    EXPECT_EQ(map.CheckMapPrinter(L"P", -1, nullptr), 2);
    EXPECT_EQ(map.CheckMapPrinter(L"", vig::kTrayKind, nullptr), 2);
    EXPECT_FALSE(map.SethWindow(L"P", 4, nullptr));
}

TEST(InstanceMap, A500thPrinterFindsTheMapFull)
{
    const std::wstring name = FreshMapName(L"full");
    vig::CInstanceMap map;
    ASSERT_TRUE(map.Open(name));
    // Each claim uses a new key and so takes a new record; the limit is 499 printers.
    for (int i = 0; i < 499; ++i)
        ASSERT_EQ(map.CheckMapPrinter(L"Printer " + std::to_wstring(i), vig::kTrayKind, nullptr), 0) << i;
    HWND other = nullptr;
    // Even a kind nobody has claimed is refused, because the key itself finds no record.
    EXPECT_EQ(map.CheckMapPrinter(L"Printer 499", vig::kStatusWindowKind, &other), 2);
    vig::UniqueWindow window = NewWindow();
    EXPECT_EQ(vig::MultiExecuteCheck(map, L"Printer 499", vig::kStatusWindowKind, window.Get(), &other), 2);
    EXPECT_EQ(RecordsByKey(name).size(), 499u);
    // A known printer still gets its other slots, and a freed record takes the next one.
    EXPECT_EQ(map.CheckMapPrinter(L"Printer 498", vig::kStatusWindowKind, &other), 0);
    // The tray slot was the only one Printer 3 had, so clearing it frees the whole record for
    // Printer 499.
    map.ClearSlot(L"Printer 3", vig::kTrayKind);
    EXPECT_EQ(vig::MultiExecuteCheck(map, L"Printer 499", vig::kStatusWindowKind, window.Get(), &other), 0);
    EXPECT_EQ(map.SlotWindow(L"PRINTER 499", vig::kStatusWindowKind), window.Get());
}

TEST(InstanceMap, TraceLinesOfAClaimAndItsWindow)
{
    const std::wstring name = FreshMapName(L"trace");
    vig::CInstanceMap map;
    RecordingSink sink;
    map.SetTraceSink(&sink);
    ASSERT_TRUE(map.Open(name));
    vig::UniqueWindow window = NewWindow();
    // The trace writes the window handle as a decimal number.
    const std::wstring handle = std::to_wstring(reinterpret_cast<std::intptr_t>(window.Get()));

    // Drops whatever opening the map traced, so the comparison covers the next call alone.
    sink.lines.clear();
    ASSERT_EQ(vig::MultiExecuteCheck(map, L"NORVA PX-S100", vig::kTrayKind, window.Get(), nullptr), 0);
    // The number in round brackets is the claim's result, the one in square brackets tells how a
    // granted claim was made: 3 for a new record, 1 for an empty slot of a known record, 2 for a
    // slot claimed without a window. AppSel is the kind.
    EXPECT_EQ(sink.lines, (std::vector<std::wstring>{L"enter : MultiExecuteCheck", L"exit : CheckMapPrinter(0)[3]",
                                                     L"enter : SethWindowSub", L"MapName : " + name,
                                                     L"PrnName : NORVA PX-S100", L"PortName : ", L"hWnd : " + handle,
                                                     L"AppSel : 3", L"Result : 0", L"exit : MultiExecuteCheck"}));

    struct Case {
        const char* what;
        int kind;
        // The order matters: the second case claims the preferences slot, and only because of that
        // does the third find it claimed with no window.
        std::wstring exitLine;
    } cases[] = {
        {"live window", vig::kTrayKind, L"exit : CheckMapPrinter(1)"},
        {"empty slot", vig::kPreferencesKind, L"exit : CheckMapPrinter(0)[1]"},
        {"claimed, no window", vig::kPreferencesKind, L"exit : CheckMapPrinter(0)[2]"},
        {"no such kind", 9, L"exit : CheckMapPrinter(2)"},
    };
    for (const Case& c : cases) {
        sink.lines.clear();
        map.CheckMapPrinter(L"NORVA PX-S100", c.kind, nullptr);
        EXPECT_EQ(sink.lines, std::vector<std::wstring>{c.exitLine}) << c.what;
    }

    // Printer and port names traced apart; without a printer name the port is the key.
    sink.lines.clear();
    // The claim has to come first, under the same key that SethWindow will derive from the port.
    ASSERT_EQ(map.CheckMapPrinter(L"USB001", vig::kTrayKind, nullptr), 0);
    ASSERT_TRUE(map.SethWindow(L"", L"USB001", vig::kTrayKind, window.Get()));
    EXPECT_EQ(sink.lines, (std::vector<std::wstring>{L"exit : CheckMapPrinter(0)[3]", L"enter : SethWindowSub",
                                                     L"MapName : " + name, L"PrnName : ", L"PortName : USB001",
                                                     L"hWnd : " + handle, L"AppSel : 3"}));
    EXPECT_EQ(map.SlotWindow(L"USB001", vig::kTrayKind), window.Get());
}

TEST(InstanceMap, TheTrayProgramsLogGetsTheLinesAsTextLines)
{
    const std::wstring dir = vigtest::FreshTempDir(L"viginstancelog");
    const std::wstring path = dir + L"\\VGICON.LOG";
    ASSERT_TRUE(vig::TrayLogInitWith(path, 1));
    vig::TrayLogSink sink;
    vig::CInstanceMap map;
    map.SetTraceSink(&sink);
    ASSERT_TRUE(map.Open(FreshMapName(L"traylog")));
    vig::UniqueWindow window = NewWindow();
    ASSERT_EQ(vig::MultiExecuteCheck(map, L"NORVA PX-S100", vig::kTrayKind, window.Get(), nullptr), 0);
    // Switches the log back to 0 before the file is read; later tests then do not write to it
    // either.
    vig::TrayLogInitWith(path, 0);

    const std::vector<unsigned char> bytes = vigtest::ReadBytes(path);
    const std::string log(bytes.begin(), bytes.end());
    // Each line is looked for on its own, so this checks the text, the leading semicolon and the
    // CRLF, but not the order.
    for (const char* line :
         {"; enter : MultiExecuteCheck\r\n", "; exit : CheckMapPrinter(0)[3]\r\n", "; enter : SethWindowSub\r\n",
          "; PrnName : NORVA PX-S100\r\n", "; AppSel : 3\r\n", "; exit : MultiExecuteCheck\r\n"})
        EXPECT_NE(log.find(line), std::string::npos) << line << "\nlog:\n" << log;
}

TEST(InstanceMap, TheLibrarysLogGetsScopesWithTheLines)
{
    const std::wstring path = vig::TraceScope::LogPath();
    // The log's folder may not exist yet, and an old log is deleted so that only this test's lines
    // can match.
    vigtest::MakeDirs(path.substr(0, path.rfind(L'\\')));
    ::DeleteFileW(path.c_str());
    vig::TraceScope::SetSwitchForTest(true);
    {
        // The inner block destroys the map and the window while the switch is still on, so
        // everything they trace comes before the read.
        vig::CInstanceMap map;
        ASSERT_TRUE(map.Open(FreshMapName(L"liblog")));
        vig::UniqueWindow window = NewWindow();
        ASSERT_EQ(vig::MultiExecuteCheck(map, L"NORVA PX-S100", vig::kStatusWindowKind, window.Get(), nullptr), 0);
        map.ClearSlot(L"NORVA PX-S100", vig::kStatusWindowKind);
    }
    vig::TraceScope::SetSwitchForTest(false);
    const std::wstring log = vigtest::U16LE(vigtest::ReadBytes(path), 2);
    ::DeleteFileW(path.c_str());
    // No sink was set on this map: the library's log gets the lines without one, together with the
    // names of the functions entered.
    for (const wchar_t* text : {L"MultiExecuteCheck\n", L"enter : MultiExecuteCheck\n",
                                L"CInstanceMap::CheckMapPrinter\n", L"exit : CheckMapPrinter(0)[3]\n",
                                L"CInstanceMap::SethWindow\n", L"AppSel : 1\n", L"CInstanceMap::ClearSlot\n"})
        EXPECT_NE(log.find(text), std::wstring::npos) << Narrow(text) << "\nlog:\n" << Narrow(log);
}

TEST(InstanceMap, TheMapNameComesFromTheDriversInstallScript)
{
    // A known printer whose script names no map, an unknown printer and no printer at all give the
    // same default name.
    EXPECT_EQ(vig::InstanceMapName(L"NORVA PX-S100"), L"VigV5MapFile_Ink");
    EXPECT_EQ(vig::InstanceMapName(L"No Such Printer"), L"VigV5MapFile_Ink");
    EXPECT_EQ(vig::InstanceMapName(L""), L"VigV5MapFile_Ink");

    // A driver whose script names a map of its own, found by the printer or by the driver.
    const vigtest::RegTestInstall& install = vigtest::FindRegTestDriver();
    ASSERT_TRUE(install.ok) << Narrow(install.error);
    const std::wstring script = install.driverDir + L"\\REGTEST.INS";
    // Kept so that the script can be put back byte for byte.
    const std::vector<unsigned char> original = vigtest::ReadBytes(script);
    {
        // The block closes the stream, which flushes the added line before the name is looked up.
        std::ofstream out(script.c_str(), std::ios::binary | std::ios::app);
        out << "REGENTER = DRV, \"MapFileName\", \"VigTestMapOfTheDriver\"\r\n";
    }
    // These checks are EXPECT and not ASSERT: a failure must not leave the test before the script
    // is restored.
    EXPECT_EQ(vig::InstanceMapName(vigtest::kRegTestPrinter), L"VigTestMapOfTheDriver");
    EXPECT_EQ(vig::InstanceMapName(L"", vigtest::kRegTestDriver), L"VigTestMapOfTheDriver");
    vigtest::WriteBytes(script, std::string(original.begin(), original.end()));
    // The default is back at once, so the script is read on each call and the name is not
    // remembered.
    EXPECT_EQ(vig::InstanceMapName(vigtest::kRegTestPrinter), L"VigV5MapFile_Ink");
}

} // namespace
