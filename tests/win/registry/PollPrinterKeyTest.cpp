// The printer key a monitoring session keeps open from poll to poll: each poll's values land in the
// key that names the printer at that moment, however another process removed or recreated it.
#include "registry/PollPrinterKey.h"
#include "registry/NotifyDecision.h"
#include "registry/PrinterKeyCache.h"
#include "registry/PrinterStatusStore.h"
#include "trace/TraceScope.h"

#include "PrinterKeyValues.h"
#include "RegistryValues.h"
#include "TraceCapture.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

using namespace vigtest;

namespace {

constexpr wchar_t kVigData[] = L"Software\\NORVA\\VIG3\\VIGData";
constexpr wchar_t kPrinterName[] = L"NORVA PX-S100";
const std::wstring kKey = std::wstring(kLocalList) + L"\\P0000000000000003";
const std::wstring kOtherKey = std::wstring(kLocalList) + L"\\P0000000000000007";
const std::vector<BYTE> kReply = {'@', 'B', 'D', 'C', ' ', 'S', 'T', 0x00, 0x07};

class PollPrinterKeyTest : public testing::Test {
protected:
    void SetUp() override
    {
        DeleteTree(kVigData);
        MakePrinterKey(kLocalList, L"P0000000000000003", kPrinterName);
    }
    void TearDown() override { DeleteTree(kVigData); }

    // One poll's writes and notification, as the session's status export makes them.
    struct PollResult {
        int status = -1, comStatus = -1;
        DWORD popup = 0x55, sound = 0x55;
    };
    PollResult Poll(DWORD comStatus = 1, int notifyNumber = 12)
    {
        vig::CPollPrinterKey key(kPrinterName, L"USB001", KEY_ALL_ACCESS, &m_Cache);
        PollResult result;
        result.status = vig::StorePrinterStatus(key, kReply.data(), static_cast<DWORD>(kReply.size()), 4);
        result.comStatus = vig::StoreComStatus(key, comStatus);
        vig::DecideNotification(key, notifyNumber, result.popup, result.sound);
        return result;
    }

    vig::PrinterKeyCache m_Cache;
};

TEST_F(PollPrinterKeyTest, EachPollWritesTheKeyThatNamesThePrinterNow)
{
    ASSERT_EQ(Poll().status, vig::kStoreDone);
    EXPECT_EQ(ReadBinary(kKey, L"Status"), kReply);

    struct Step {
        const char* what;
        const std::wstring* key; // where the printer's key is after the change; null: nowhere
    } steps[] = {
        {"removed", nullptr},
        {"registered again under another sub-key", &kOtherKey},
        {"removed and made again in the same place", &kOtherKey},
        {"moved back", &kKey},
    };
    for (const Step& step : steps) {
        DeleteTree(kKey);
        DeleteTree(kOtherKey);
        if (step.key) WriteString(*step.key, L"Name", kPrinterName);
        const PollResult result = Poll(3);
        if (!step.key) {
            EXPECT_EQ(result.status, vig::kStoreNoKey) << step.what;
            EXPECT_EQ(result.comStatus, vig::kStoreNoKey) << step.what;
            vig::CPollPrinterKey key(kPrinterName, L"", KEY_ALL_ACCESS, &m_Cache);
            EXPECT_EQ(vig::ReadComStatus(key), 1u) << step.what;
            continue;
        }
        EXPECT_EQ(result.status, vig::kStoreDone) << step.what;
        EXPECT_EQ(ReadBinary(*step.key, L"Status"), kReply) << step.what;
        EXPECT_EQ(ReadDword(*step.key, L"Channel"), 4u) << step.what;
        EXPECT_EQ(ReadDword(*step.key, L"ComStatus"), 3u) << step.what;
        vig::CPollPrinterKey key(kPrinterName, L"", KEY_ALL_ACCESS, &m_Cache);
        EXPECT_EQ(vig::ReadComStatus(key), 3u) << step.what;
    }
}

TEST_F(PollPrinterKeyTest, AnotherPrintersKeyInThePlaceOfTheKeptOneIsNotWritten)
{
    ASSERT_EQ(Poll().status, vig::kStoreDone);
    DeleteTree(kKey);
    WriteString(kKey, L"Name", L"NORVA Other Printer");
    WriteString(kOtherKey, L"Name", kPrinterName);
    EXPECT_EQ(Poll().status, vig::kStoreDone);
    EXPECT_EQ(ReadBinary(kOtherKey, L"Status"), kReply);
    EXPECT_FALSE(ReadBinary(kKey, L"Status"));
}

TEST_F(PollPrinterKeyTest, NotifyChoicesAreReadAtEachPollWhateverHappensToTheirKey)
{
    const std::wstring notify = kKey + L"\\Notify";
    struct Step {
        const char* what;
        bool recreate; // the Notify key is removed and made again first
        bool present;  // the Notify key exists for the poll
        DWORD notifyValue, soundEnable;
        DWORD popup, sound;
    } steps[] = {
        {"no Notify key", false, false, 0, 1, 0, 1},    {"Notify key made", false, true, 1, 1, 1, 1},
        {"choice changed", false, true, 0, 1, 0, 0},    {"Notify key made again", true, true, 1, 0, 1, 0},
        {"sound switched on", false, true, 1, 1, 1, 1}, {"Notify key removed", true, false, 0, 0, 0, 0},
    };
    for (const Step& step : steps) {
        if (step.recreate) DeleteTree(notify);
        if (step.present) WriteDword(notify, L"012", step.notifyValue);
        WriteDword(kKey, L"SoundNotifyEnable", step.soundEnable);
        const PollResult result = Poll();
        EXPECT_EQ(result.popup, step.popup) << step.what;
        EXPECT_EQ(result.sound, step.sound) << step.what;
    }
}

TEST_F(PollPrinterKeyTest, WithTracingOnEveryWriterSearchesAsALookupByNameDoes)
{
    const TraceCapture trace;
    Poll();
    Poll();
    // Two polls of three lookups each (the two writes and the notification).
    EXPECT_EQ(trace.Count(L"Name : NORVA PX-S100, Network : 0\n"), 6);
    EXPECT_EQ(trace.Count(L"Key : " + kKey + L"\n"), 6);
}

} // namespace
