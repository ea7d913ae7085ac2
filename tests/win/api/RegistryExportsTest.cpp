// The registry exports, called the way outside programs call them: through the library's exports.
#include "PrinterKeyValues.h"
#include "ReferencePrinter.h"
#include "RegistryValues.h"
#include "TestFiles.h"
#include "win/ProcAddress.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <optional>
#include <string>

namespace {

using vigtest::kDriver;
using vigtest::kLocalList;
using vigtest::kModel;
using vigtest::kPort;
using vigtest::kPrinter;
using vigtest::ReadDword;
using vigtest::WriteDword;

using SetDefaultsFn = int(WINAPI*)(LPCWSTR, LPCWSTR, LPCWSTR, LPCWSTR, LPCWSTR);
using ReleaseFn = int(WINAPI*)(LPCWSTR, LPCWSTR, LPCWSTR, LPCWSTR);

// The printer key whose "Name" is `name`, as a path under HKEY_CURRENT_USER; empty when none.
std::wstring FindKey(const wchar_t* name)
{
    // Sub-keys without a readable "Name" are passed over and the first match wins. The compare
    // ignores case, so a stored name that differs from `name` only in capitals still finds its
    // key.
    for (const std::wstring& sub : vigtest::SubKeys(kLocalList)) {
        const std::wstring path = std::wstring(kLocalList) + L"\\" + sub;
        const std::optional<std::wstring> value = vigtest::ReadString(path, L"Name");
        if (value && ::lstrcmpiW(value->c_str(), name) == 0) return path;
    }
    return {};
}

class RegistryExportsTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Other programs of the run may have left the printer's key with their own choices in it;
        // these cases begin where a user's first use begins, without one.
        if (const std::wstring key = FindKey(kPrinter); !key.empty()) vigtest::DeleteTree(key);
        m_module = ::LoadLibraryW(VIGCORE_NAME);
        ASSERT_NE(m_module, nullptr);
        m_setDefaults = vig::ProcAddress<SetDefaultsFn>(m_module, "PrSetRegDefaultValue");
        m_release = vig::ProcAddress<ReleaseFn>(m_module, "PrReleaseRegistry");
        ASSERT_NE(m_setDefaults, nullptr);
        ASSERT_NE(m_release, nullptr);
    }
    void TearDown() override { ::FreeLibrary(m_module); }
    HMODULE m_module = nullptr;
    SetDefaultsFn m_setDefaults = nullptr;
    ReleaseFn m_release = nullptr;
};

TEST_F(RegistryExportsTest, DefaultsComeFromTheProfileAndUserChoicesSurvive)
{
    ASSERT_EQ(m_setDefaults(kPrinter, kDriver, kPort, kModel, nullptr), 0);
    const std::wstring key = FindKey(kPrinter);
    ASSERT_FALSE(key.empty()) << "the printer key is created on first use";
    EXPECT_EQ(ReadDword(key, L"SoundNotifyEnable"), 1u);
    EXPECT_EQ(ReadDword(key, L"TrayIconEnable"), 1u);
    EXPECT_EQ(ReadDword(key, L"TrayIconSelected"), 0u);
    // A Notify value that already exists is kept by the export, so the 1 expected here needs a
    // registry in which "012" has not been set to something else before.
    EXPECT_EQ(ReadDword(key + L"\\Notify", L"012"), 1u);
    EXPECT_EQ(ReadDword(key + L"\\Notify", L"501"), 0u);

    // The user turns a notification off and the sound off; a second call restores only the sound.
    WriteDword(key + L"\\Notify", L"012", 0);
    WriteDword(key, L"SoundNotifyEnable", 0);
    EXPECT_EQ(m_setDefaults(kPrinter, kDriver, kPort, kModel, nullptr), 0);
    // The second call works on the key that is already there, so `key` stays right for the two
    // reads below.
    EXPECT_EQ(FindKey(kPrinter), key);
    EXPECT_EQ(ReadDword(key + L"\\Notify", L"012"), 0u);
    EXPECT_EQ(ReadDword(key, L"SoundNotifyEnable"), 1u);
}

TEST_F(RegistryExportsTest, ModelSectionWithoutItemCountGivesFour)
{
    const std::wstring dir = vigtest::FreshTempDir(L"vigexports");
    const std::wstring profile = dir + L"\\NOITEMS.INI";
    // The section holds a sound setting but no item count. The result 4 keeps this case apart from
    // the 1 that a missing identity gives.
    vigtest::WriteBytes(profile, "[PX-S100]\r\nSoundNotifyEnable=0\r\n");
    EXPECT_EQ(m_setDefaults(kPrinter, kDriver, kPort, kModel, profile.c_str()), 4);
}

TEST_F(RegistryExportsTest, MissingIdentityGivesOne)
{
    // The other three strings are filled in, so the 1 can only come from the empty model: an empty
    // string counts as missing just as a null one does.
    EXPECT_EQ(m_setDefaults(kPrinter, kDriver, kPort, L"", nullptr), 1);
    EXPECT_EQ(m_setDefaults(nullptr, nullptr, nullptr, nullptr, nullptr), 1);
    EXPECT_EQ(m_release(kPrinter, kDriver, kPort, nullptr), 1);
    EXPECT_EQ(m_release(kPrinter, kDriver, kPort, kModel), 0);
}

} // namespace
