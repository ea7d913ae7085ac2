// The process printer identity, filled from the reference printer the fixture installed.
#include "ReferencePrinter.h"
#include "base/CBaseInfo.h"

#include <gtest/gtest.h>

#include <windows.h>
#include <winspool.h>

#include <string>

namespace {

using vigtest::kDriver;
using vigtest::kModel;
using vigtest::kPort;
using vigtest::kPrinter;

std::wstring DriverDirectory()
{
    wchar_t dir[MAX_PATH] = {};
    DWORD needed = 0;
    ::GetPrinterDriverDirectoryW(nullptr, nullptr, 1, reinterpret_cast<BYTE*>(dir), sizeof dir, &needed);
    return std::wstring(dir) + L"\\3";
}

TEST(CBaseInfo, FullIdentityFindsEveryDriverFile)
{
    vig::CBaseInfo& info = vig::CBaseInfo::Instance();
    ASSERT_EQ(info.SetPrinterInformation(kPrinter, kDriver, kPort, kModel, nullptr, nullptr), 1);
    EXPECT_EQ(info.IsEnablePrnInfo(), 1);
    const std::wstring dir = DriverDirectory();
    EXPECT_EQ(info.DatFileName(), dir + L"\\PXS100.INI");
    // The LMW module names the user-interface resource module.
    EXPECT_EQ(info.ResourceName(), dir + L"\\PXUIRES.DLL");
    EXPECT_EQ(info.BmpResName(), dir + L"\\PXBMP.DLL");
    EXPECT_EQ(info.InstallPath(), dir);
    EXPECT_EQ(info.VigDriverKey(), L"Software\\NORVA\\VIG3\\Driver\\NORVA PX-S100 Series");
    EXPECT_EQ(info.UtilityDllName(), dir + L"\\PXUTIL.DLL");
    EXPECT_EQ(info.CurrentUserKey().rfind(L"Software\\NORVA\\VIG3\\VIGData\\NVLTarget\\P", 0), 0u)
        << info.CurrentUserKey().c_str();
}

TEST(CBaseInfo, GivenResourceAndDataFileAreKept)
{
    vig::CBaseInfo& info = vig::CBaseInfo::Instance();
    const std::wstring dat = DriverDirectory() + L"\\PXS100.INI";
    EXPECT_EQ(info.SetPrinterInformation(kPrinter, kDriver, kPort, kModel, dat.c_str(), L"C:\\res.dll"), 1);
    EXPECT_EQ(info.ResourceName(), L"C:\\res.dll");
    EXPECT_EQ(info.DatFileName(), dat);
}

TEST(CBaseInfo, MissingNameDisablesTheIdentityButKeepsTheOldNames)
{
    vig::CBaseInfo& info = vig::CBaseInfo::Instance();
    ASSERT_GE(info.SetPrinterInformation(kPrinter, kDriver, kPort, kModel, nullptr, nullptr), 0);
    for (int missing = 0; missing < 4; ++missing) {
        const wchar_t* names[4] = {kPrinter, kDriver, kPort, kModel};
        names[missing] = missing % 2 ? nullptr : L"";
        EXPECT_EQ(info.SetPrinterInformation(names[0], names[1], names[2], names[3], nullptr, nullptr), -1);
        EXPECT_EQ(info.IsEnablePrnInfo(), -1);
        EXPECT_EQ(info.ModelID(), kModel);
        EXPECT_EQ(info.PrinterName(), kPrinter);
    }
}

TEST(CBaseInfo, UnknownDriverHasNoProfile)
{
    vig::CBaseInfo& info = vig::CBaseInfo::Instance();
    // The user-data library stays bound for the process once bound, whatever driver comes later;
    // without a profile the identity is set but names no files.
    ASSERT_GE(info.SetPrinterInformation(kPrinter, kDriver, kPort, kModel, nullptr, nullptr), 0);
    EXPECT_EQ(info.SetPrinterInformation(L"Nobody", L"No Such Driver", L"LPT9:", L"X-1", nullptr, nullptr), 0);
    EXPECT_EQ(info.DatFileName(), L"");
}

} // namespace
