// CheckInkOrderReg against the registry of the test prefix: the driver's ordering key found
// directly, through the driver's user-data library (sim/usrdat, whose machine keys live in a
// per-user shadow tree), or not at all after its three waits.

#include "ReferencePrinter.h"
#include "RegistryValues.h"

#include "order/CheckInkOrderReg.h"
#include "registry/UsrDatSession.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr wchar_t kShadowRoot[] = L"Software\\NORVA\\SimUsrDat\\Machine\\";
// A driver the registry knows nothing about.
constexpr wchar_t kOtherDriver[] = L"VIG Ordering Key Test Driver";

std::wstring OrderKey(const std::wstring& driver) { return L"Software\\NORVA\\" + driver + L" IO_URL"; }

TEST(CheckInkOrderReg, FindsTheOrderingKeyDirectlyOrThroughTheUserDataLibrary)
{
    // The reference package writes the key.
    EXPECT_EQ(vig::order::CheckInkOrderReg(vigtest::kDriver), 1);

    vigtest::DeleteTree(OrderKey(kOtherDriver), HKEY_LOCAL_MACHINE);
    vigtest::DeleteTree(kShadowRoot + OrderKey(kOtherDriver));
    {
        // Only the user-data library's tree has it: found while that library is bound.
        vigtest::CreateKey(kShadowRoot + OrderKey(kOtherDriver));
        const vig::UsrDatSession session(vig::UsrDatRegistry::kByDriver, vigtest::kDriver);
        ASSERT_TRUE(session.Opened());
        EXPECT_EQ(vig::order::CheckInkOrderReg(kOtherDriver), 1);
        vigtest::DeleteTree(kShadowRoot + OrderKey(kOtherDriver));
        // Neither has it: looked for again after each of three waits, then not found.
        EXPECT_EQ(vig::order::CheckInkOrderReg(kOtherDriver), 0);
    }
    EXPECT_EQ(vig::order::CheckInkOrderReg(L""), 0);
}

} // namespace
