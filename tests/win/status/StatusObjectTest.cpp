// The status object CreateStatusObject hands to its callers.
#include "RegistryValues.h"
#include "StatusTestSetup.h"
#include "status/CPrinterStatus.h"
#include "status/CStatusInfo.h"

#include "StatusReplyBuilder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <type_traits>
#include <vector>

using namespace statustest;

namespace {

// Callers hold the result in a unique_ptr to CPrinterStatus. Deleting a derived object through
// that pointer is defined only with a virtual destructor.
static_assert(std::has_virtual_destructor_v<vig::CPrinterStatus>);

using Bytes = std::vector<unsigned char>;
using vigtest::StatusReply;

// Printer state 0, error 5, inks (cartridge, colour, level).
const Bytes kInkOut = StatusReply(0, 5, {}, {{1, 0, 0}, {3, 1, 50}, {4, 2, 50}, {5, 3, 50}}); // status 2

// The first group of fields feeds CreateStatusObject, the rest is what the object must report.
// When created is false no object may come back, and the expected numbers after it are not looked
// at.
struct ObjectCase {
    const char* what;
    unsigned long channel;
    Bytes reply;
    int forced;
    int network;
    int value;
    bool created;
    int real;
    int simple;
    int notify;
    int mainButton;
    int subButton;
};

// The same ink-out reply gives different main buttons: on channel 0x4 value 1 gives 1612 and value
// 0 gives 1601, while channel 0x10000005 gives 1612 with value 0 and 1601 once the network flag is
// set. A number without a row of its own reports real status -1: forced 22 does so with simple
// status 11, but 22 from a record reply stays 22.
TEST(CreateStatusObject, StatusNumbersAndButtons)
{
    UseUnreachablePrinter();
    vig::CStatusInfo info(nullptr);
    const ObjectCase cases[] = {
        {"forced 1000 on channel 0", 0, {}, 1000, 0, 0, true, 1000, 1, 1, 1600, 0},
        {"forced 99 takes the default row", 0x4, {}, 99, 0, 1, true, -1, 12, 12, 1601, 0},
        {"forced 22 on channel 0", 0, {}, 22, 0, 0, true, -1, 11, 11, 1600, 0},
        {"usb, value 1", 0x4, kInkOut, 0, 0, 1, true, 2, 10, 12, 1612, 0},
        {"usb, value 0", 0x4, kInkOut, 0, 0, 0, true, 2, 10, 12, 1601, 0},
        {"command channel", 0x10000005, kInkOut, 0, 0, 0, true, 2, 10, 12, 1612, 0},
        {"command channel, network", 0x10000005, kInkOut, 0, 1, 0, true, 2, 10, 12, 1601, 0},
        {"warning status notifies 501", 0x4, {}, 32, 0, 1, true, 32, 13, 501, 1601, 0},
        {"record reply", 0x2000001, {'h', 'b', 'm', 0xFE, 0x01, 22}, 0, 0, 1, true, 22, 11, 11, 1601, 0},
        {"record reply without status", 0x2000001, {'h', 'b', 'm', 0xFF, 0x00}, 0, 0, 1, false, 0, 0, 0, 0, 0},
        {"unparsable reply", 0x4, {'@', 'B', 'D', 'C', ' ', 'S', 'T', '2', '\r', '\n', 0, 0}, 0, 0, 1, false,
         0, 0, 0, 0, 0},
    };
    for (const ObjectCase& c : cases) {
        // An empty vector may return a non-null data pointer, so "no reply" is passed as an
        // explicit null with length 0.
        const std::unique_ptr<vig::CPrinterStatus> status(info.CreateStatusObject(
            c.channel, c.reply.empty() ? nullptr : c.reply.data(), static_cast<unsigned long>(c.reply.size()),
            c.forced, c.network, c.value));
        ASSERT_EQ(status != nullptr, c.created) << c.what;
        // Rows that expect no object end here; the assertion above has already confirmed that none
        // was made.
        if (!status) continue;
        EXPECT_EQ(status->GetRealStatusNo(), c.real) << c.what;
        EXPECT_EQ(status->GetSimpleStatusNo(), c.simple) << c.what;
        EXPECT_EQ(status->GetNotifyNo(), c.notify) << c.what;
        EXPECT_EQ(status->GetMainButton(), c.mainButton) << c.what;
        EXPECT_EQ(status->GetSubButton(), c.subButton) << c.what;
        EXPECT_EQ(status->GetValue(), c.value) << c.what;
        EXPECT_EQ(status->Picture().key, status->Row().pictureKey) << c.what;
    }
}

// Compares three objects: one from a reply, one from the same reply with a forced status, and one
// without a reply. Forcing 16 changes the status number but not HasReply.
TEST(CreateStatusObject, KeepsTheParsedReply)
{
    UseUnreachablePrinter();
    vig::CStatusInfo info(nullptr);
    const std::unique_ptr<vig::CPrinterStatus> parsed(
        info.CreateStatusObject(0x4, kInkOut.data(), static_cast<unsigned long>(kInkOut.size()), 0, 0, 1));
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->HasReply(), 1);
    EXPECT_EQ(parsed->Buff().byErrorCode, 5);
    EXPECT_EQ(parsed->Buff().byInkCount, 4);
    // Only the first ink of kInkOut is at level 0, so bit 0 alone is set.
    EXPECT_EQ(parsed->Buff().dwInkStateBits, 0x1u);
    EXPECT_EQ(parsed->GetDetailId(), 3024);
    EXPECT_EQ(parsed->GetSoundId(), 16008);
    EXPECT_EQ(parsed->Picture().group, 512);
    EXPECT_EQ(parsed->Picture().pictureId, 761);

    // A forced status over a reply keeps the reply but takes the forced row.
    const std::unique_ptr<vig::CPrinterStatus> forced(
        info.CreateStatusObject(0x4, kInkOut.data(), static_cast<unsigned long>(kInkOut.size()), 16, 0, 1));
    ASSERT_TRUE(forced);
    EXPECT_EQ(forced->HasReply(), 1);
    EXPECT_EQ(forced->GetRealStatusNo(), 16);

    const std::unique_ptr<vig::CPrinterStatus> none(info.CreateStatusObject(0x4, nullptr, 0, 21, 0, 1));
    ASSERT_TRUE(none);
    EXPECT_EQ(none->HasReply(), 0);
    // Without a reply the buffer must be zeroed throughout. Comparing the whole structure also
    // covers fields that have no check of their own.
    const vig::StatusBuff zero{};
    EXPECT_EQ(std::memcmp(&none->Buff(), &zero, sizeof zero), 0);
    EXPECT_EQ(none->GetRealStatusNo(), 21);
    EXPECT_EQ(none->GetSimpleStatusNo(), 11);
}

// The profile's ink count limits which empty inks matter. With INKCOLORNUM=2 the empty third ink
// is ignored and the status is 9; with 3 it counts and the status is 2. The value -1 leaves the
// key out, and then the ink counts as well.
TEST(CreateStatusObject, InkCountComesFromTheModelProfile)
{
    UseUnreachablePrinter();
    // Ink 3 is empty: it counts only when the model has three inks or more.
    const Bytes reply = StatusReply(0, 5, {}, {{1, 0, 50}, {3, 1, 50}, {6, 4, 0}});
    const struct {
        int inkColorNum;
        int statusNo;
    } cases[] = {{2, 9}, {3, 2}, {-1, 2}};
    for (const auto& c : cases) {
        ProfileOptions options;
        options.inkColorNum = c.inkColorNum;
        const std::wstring dat = UseProfile(options);
        // Built anew for each row, after UseProfile has rewritten the data file; the path is the
        // same each time and only the content changes.
        vig::CStatusInfo info(dat.c_str());
        const std::unique_ptr<vig::CPrinterStatus> status(
            info.CreateStatusObject(0x4, reply.data(), static_cast<unsigned long>(reply.size()), 0, 0, 1));
        ASSERT_TRUE(status);
        EXPECT_EQ(status->GetRealStatusNo(), c.statusNo) << c.inkColorNum;
    }
}

// Whether .HTM is registered depends on the machine, so the expected flag is read from the
// registry instead of being fixed. The data file name must come back exactly as given; the test
// does not create that file.
TEST(CStatusInfo, HtmClassFlagFollowsTheRegistry)
{
    const bool present = vigtest::KeyExists(L".HTM", HKEY_CLASSES_ROOT);
    vig::CStatusInfo info(L"C:\\x.ini");
    EXPECT_EQ(info.HasHtmClass(), present ? 1 : 0);
    EXPECT_EQ(info.DatFileName(), L"C:\\x.ini");
}

} // namespace
