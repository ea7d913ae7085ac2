// The process printer identity, filled from the reference printer the fixture installed.
#include "base/CBaseInfo.h"
#include "ReferencePrinter.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <string>
#include <thread>

namespace {

using vigtest::DriverDirectory;
using vigtest::kDriver;
using vigtest::kModel;
using vigtest::kNetPort;
using vigtest::kNetPrinter;
using vigtest::kPort;
using vigtest::kPrinter;

// Drives the process-wide CBaseInfo through SetPrinterInformation and checks the copies that
// Snapshot returns. The tests share that one object, so they set an identity themselves before
// reading it and do not rely on what an earlier test left. The result tells the cases apart: 1 for
// the installed reference printer, 0 for a driver without a profile, -1 when one of the four names
// is null or empty. The last test replaces the identity from a second thread while the first keeps
// taking snapshots.
TEST(CBaseInfo, FullIdentityFindsEveryDriverFile)
{
    vig::CBaseInfo& info = vig::CBaseInfo::Instance();
    ASSERT_EQ(info.SetPrinterInformation(kPrinter, kDriver, kPort, kModel, nullptr, nullptr), 1);
    EXPECT_EQ(info.IsEnablePrnInfo(), 1);
    const vig::PrinterIdentity id = info.Snapshot();
    EXPECT_EQ(id.iEnablePrnInfo, 1);
    const std::wstring dir = DriverDirectory();
    EXPECT_EQ(id.szDatFileName, dir + L"\\PXS100.INI");
    // The LMW module names the user-interface resource module.
    EXPECT_EQ(id.szResourceName, dir + L"\\PXUIRES.DLL");
    EXPECT_EQ(id.szBmpResName, dir + L"\\PXBMP.DLL");
    EXPECT_EQ(id.szInstallPath, dir);
    EXPECT_EQ(id.szVigDriverKey, L"Software\\NORVA\\VIG3\\Driver\\NORVA PX-S100 Series");
    EXPECT_EQ(id.szUtilityDllName, dir + L"\\PXUTIL.DLL");
    // A match at position 0 makes this a prefix test; what follows the P is left unchecked.
    EXPECT_EQ(id.szCurrentUserKey.rfind(L"Software\\NORVA\\VIG3\\VIGData\\NVLTarget\\P", 0), 0u)
        << id.szCurrentUserKey.c_str();
}

TEST(CBaseInfo, GivenResourceAndDataFileAreKept)
{
    vig::CBaseInfo& info = vig::CBaseInfo::Instance();
    const std::wstring dat = DriverDirectory() + L"\\PXS100.INI";
    EXPECT_EQ(info.SetPrinterInformation(kPrinter, kDriver, kPort, kModel, dat.c_str(), L"C:\\res.dll"), 1);
    EXPECT_EQ(info.Snapshot().szResourceName, L"C:\\res.dll");
    EXPECT_EQ(info.Snapshot().szDatFileName, dat);
}

TEST(CBaseInfo, MissingNameDisablesTheIdentityButKeepsTheOldNames)
{
    vig::CBaseInfo& info = vig::CBaseInfo::Instance();
    // Either 0 or 1 will do, since the loop needs only the names to be stored.
    ASSERT_GE(info.SetPrinterInformation(kPrinter, kDriver, kPort, kModel, nullptr, nullptr), 0);
    for (int missing = 0; missing < 4; ++missing) {
        const wchar_t* names[4] = {kPrinter, kDriver, kPort, kModel};
        // Even positions become empty and odd ones null: printer "", driver null, port "", model
        // null. The array is rebuilt on each pass, so exactly one name is missing.
        names[missing] = missing % 2 ? nullptr : L"";
        EXPECT_EQ(info.SetPrinterInformation(names[0], names[1], names[2], names[3], nullptr, nullptr), -1);
        EXPECT_EQ(info.IsEnablePrnInfo(), -1);
        EXPECT_EQ(info.Snapshot().szModelID, kModel);
        EXPECT_EQ(info.Snapshot().szPrinterName, kPrinter);
    }
}

TEST(CBaseInfo, UnknownDriverHasNoProfile)
{
    vig::CBaseInfo& info = vig::CBaseInfo::Instance();
    // The user-data library stays bound for the process once bound, whatever driver comes later;
    // without a profile the identity is set but names no files.
    ASSERT_GE(info.SetPrinterInformation(kPrinter, kDriver, kPort, kModel, nullptr, nullptr), 0);
    EXPECT_EQ(info.SetPrinterInformation(L"Nobody", L"No Such Driver", L"LPT9:", L"X-1", nullptr, nullptr), 0);
    // A data file name carried over from the call above would fail here.
    EXPECT_EQ(info.Snapshot().szDatFileName, L"");
}

TEST(CBaseInfo, ReadersSeeOneWholeIdentityWhileAnotherThreadReplacesIt)
{
    vig::CBaseInfo& info = vig::CBaseInfo::Instance();
    struct Names {
        const wchar_t* printer;
        const wchar_t* port;
    };
    const Names printers[] = {{kPrinter, kPort}, {kNetPrinter, kNetPort}};
    ASSERT_EQ(info.SetPrinterInformation(kPrinter, kDriver, kPort, kModel, nullptr, nullptr), 1);
    // Both printers are set with the same driver and model, so one data file name is expected
    // whichever was written last.
    const std::wstring datFile = info.Snapshot().szDatFileName;

    // The count must stay even: i = 1 writes the network printer and i = 60 the local one (60 % 2
    // = 0), which the final check expects.
    constexpr int kWrites = 60;
    std::atomic<bool> written{false};
    std::thread writer([&] {
        for (int i = 1; i <= kWrites; ++i) {
            const Names& names = printers[i % 2];
            info.SetPrinterInformation(names.printer, kDriver, names.port, kModel, nullptr, nullptr);
        }
        written = true;
    });
    int reads = 0;
    int torn = 0;
    while (!written) {
        // One copy serves the whole comparison; separate snapshots could straddle a write and look
        // torn.
        const vig::PrinterIdentity id = info.Snapshot();
        ++reads;
        // A printer name paired with the other printer's port counts as torn.
        const bool whole = ((id.szPrinterName == kPrinter && id.szPortName == kPort) ||
                            (id.szPrinterName == kNetPrinter && id.szPortName == kNetPort)) &&
                           id.szModelID == kModel && id.szDatFileName == datFile && id.iEnablePrnInfo == 1;
        if (!whole) ++torn;
    }
    writer.join();
    // With no reads, a torn count of 0 would prove nothing.
    EXPECT_GT(reads, 0);
    EXPECT_EQ(torn, 0) << "of " << reads << " snapshots";
    EXPECT_EQ(info.Snapshot().szPrinterName, kPrinter);
}

} // namespace
