// The channel list and the device ID: fetched through the library's size protocol and cached.
#include "BdApiTestSupport.h"

#include "comm/CBdApi.h"
#include "comm/CBdApiChannel.h"
#include "comm/portable/ChannelList.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <utility>
#include <vector>

namespace {

using namespace bdapitest;
using vig::CBdApi;
using vig::CBdApiBase;
using vig::kAddressByPort;
using vig::kAddressByPrinter;

class BdApiCacheTest : public BdApiTest {};

std::vector<std::pair<DWORD, WORD>> CachedChannels()
{
    const CBdApiBase& base = CBdApiBase::Instance();
    const std::vector<BYTE> list = base.ChannelList();
    const int count = base.ChannelCount();
    std::vector<std::pair<DWORD, WORD>> channels;
    vig::ChannelEntry entry;
    for (int i = 0; i < count; ++i)
        if (vig::ReadChannelEntry(list.data(), list.size(), count, i, entry))
            channels.emplace_back(entry.dwChannel, entry.wMode);
    return channels;
}

using Channels = std::vector<std::pair<DWORD, WORD>>;
// The comparisons are between vectors, so the order of the entries counts as well as their values.
const Channels kLocalChannels = {{0x4, 0x4}, {0x10000005, 0x7}};

// Makes the printer's answer to the second request of a kind fail: the first is answered late,
// and while it is on its way the printer is told to drop the connections of later ones.
class SecondRequestFails {
public:
    // The fault must be armed before the test makes its call, and the thread must already be
    // watching by then, because the call blocks the test's own thread. The delay of 1000 ms
    // against a poll every 20 ms leaves time to set the second fault before the late first answer
    // arrives.
    explicit SecondRequestFails(const std::string& request)
    {
        // The length of the log before the fault is armed; the search starts there, so that a slow
        // answer from an earlier test is not taken for this one.
        const std::size_t logged = SimLog().size();
        EXPECT_TRUE(Sim({"printer local", "fault slow 1000 " + request + " once"}));
        // The request is captured by value: the thread goes on after the constructor returns, when
        // the string behind the reference may be gone.
        m_changer = std::thread([request, logged] {
            // Waits for about 5 seconds at most (250 times 20 ms), then sets the drop fault
            // anyway, so the join in the destructor cannot wait forever for a log line.
            for (int i = 0; i < 250; ++i) {
                if (SimLog().find("fault slow", logged) != std::string::npos) break;
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
            Sim({"printer local", "fault drop " + request});
        });
    }
    ~SecondRequestFails()
    {
        // Joined before the faults are cleared; otherwise the thread could set the drop fault
        // after "fault none" and spoil the requests that follow.
        m_changer.join();
        Sim({"printer local", "fault none"});
    }
    SecondRequestFails(const SecondRequestFails&) = delete;
    SecondRequestFails& operator=(const SecondRequestFails&) = delete;

private:
    std::thread m_changer;
};

TEST_F(BdApiCacheTest, SizeProtocolGivesTheDeviceId)
{
    CBdApi handle;
    EXPECT_EQ(handle.GetDeviceID(kAddressByPrinter, kLocalPrinter), kDeviceId);
    // Longer than the usual answer: the second call gets a buffer of the size the first told.
    const std::string longId = "MFG:NORVA;MDL:" + std::string(1000, 'L') + ";";
    // Without this the cached ID of the first call would answer, and the long one would never be
    // fetched.
    CBdApiBase::Instance().ClearDeviceIdForTest();
    ASSERT_TRUE(Sim({"printer local", "set deviceid " + longId}));
    EXPECT_EQ(handle.GetDeviceID(kAddressByPort, kLocalPort), std::wstring(longId.begin(), longId.end()));
}

TEST_F(BdApiCacheTest, SizeProtocolGivesTheChannelList)
{
    CBdApiBase& base = CBdApiBase::Instance();
    // Not used by name, but it keeps the library loaded while the base object is asked.
    CBdApi handle;
    EXPECT_EQ(base.BDGetAvailableChannel(kAddressByPrinter, kLocalPrinter), 2);
    EXPECT_EQ(CachedChannels(), kLocalChannels);
}

// The commands in "printer" run before the query. An empty "expected" stands for a failure, since
// GetDeviceID reports one as an empty string.
struct DeviceIdCase {
    const char* why;
    std::vector<std::string> printer;
    int kind;
    const wchar_t* name;
    std::wstring expected;
};

TEST_F(BdApiCacheTest, DeviceIdByNameOrFailure)
{
    const DeviceIdCase cases[] = {
        {"printer name", {}, kAddressByPrinter, kLocalPrinter, kDeviceId},
        {"port name", {}, kAddressByPort, kLocalPort, kDeviceId},
        {"network printer", {"printer net", "set deviceid MFG:NORVA;MDL:PX-N;"}, kAddressByPort, kNetworkPort,
         L"MFG:NORVA;MDL:PX-N;"},
        {"empty device ID", {"printer local", "fault empty deviceid"}, kAddressByPrinter, kLocalPrinter, L""},
        {"connection dropped", {"printer local", "fault drop deviceid"}, kAddressByPrinter, kLocalPrinter, L""},
        {"printer busy", {"printer local", "fault busy deviceid"}, kAddressByPrinter, kLocalPrinter, L""},
        {"printer off", {"printer local", "power off"}, kAddressByPrinter, kLocalPrinter, L""},
        {"unknown printer", {}, kAddressByPrinter, L"No Such Printer", L""},
        {"port name asked as a printer name", {}, kAddressByPrinter, kLocalPort, L""},
        {"unknown kind", {}, 2, kLocalPrinter, L""},
    };
    CBdApiBase& base = CBdApiBase::Instance();
    CBdApi handle;
    for (const DeviceIdCase& c : cases) {
        SCOPED_TRACE(c.why);
        // Each row must start with an empty cache, because a cached ID answers for any name and
        // would hide the failure rows.
        base.ClearDeviceIdForTest();
        ASSERT_TRUE(Sim(c.printer));
        EXPECT_EQ(handle.GetDeviceID(c.kind, c.name), c.expected);
        ASSERT_TRUE(Sim({"printer net", "reset", "printer local", "reset"}));
        // A failure leaves the cache empty: the next call asks the library again.
        if (!c.expected.empty()) base.ClearDeviceIdForTest();
        // The faults are gone by now, so a failure row gets the ID here only if its empty result
        // was not cached. After a success the cache was cleared first; otherwise the network row
        // would still give its PX-N ID for the local printer.
        EXPECT_EQ(handle.GetDeviceID(kAddressByPrinter, kLocalPrinter), kDeviceId);
    }
}

TEST_F(BdApiCacheTest, FailedSecondDeviceIdCallLeavesTheCacheEmpty)
{
    CBdApi handle;
    {
        SecondRequestFails failing("deviceid");
        // The first call tells the size and the second loses its connection. The closing brace
        // then ends the fault, so the query after the block meets a working printer.
        EXPECT_EQ(handle.GetDeviceID(kAddressByPrinter, kLocalPrinter), L"");
    }
    EXPECT_EQ(handle.GetDeviceID(kAddressByPrinter, kLocalPrinter), kDeviceId);
}

TEST_F(BdApiCacheTest, FirstDeviceIdServesTheWholeProcess)
{
    // The network printer gets an ID of its own, so that a fresh fetch could be told from the
    // cached answer.
    ASSERT_TRUE(Sim({"printer net", "set deviceid MFG:NORVA;MDL:PX-N;"}));
    CBdApi first;
    ASSERT_EQ(first.GetDeviceID(kAddressByPrinter, kLocalPrinter), kDeviceId);
    CBdApi second;
    for (const auto& [kind, name] : {std::pair{kAddressByPrinter, kNetworkPrinter}, std::pair{kAddressByPort, kNetworkPort},
                                     std::pair{kAddressByPrinter, L"No Such Printer"}}) {
        // Even an unknown printer gets the cached ID, and so does a second handle: the cache
        // belongs to the process, not to the handle or the name.
        EXPECT_EQ(second.GetDeviceID(kind, name), kDeviceId);
    }
    // No name, no device ID, whatever is cached.
    EXPECT_EQ(second.GetDeviceID(kAddressByPrinter, nullptr), L"");
    EXPECT_EQ(CBdApiBase::Instance().BDGetDeviceID(kAddressByPrinter, nullptr), L"");
    // The handle keeps the last one it obtained.
    EXPECT_EQ(first.GetDeviceID(kAddressByPrinter, kLocalPrinter), kDeviceId);
}

struct ChannelListCase {
    const char* why;
    std::vector<std::string> printer;
    int kind;
    const wchar_t* name;
    int count;
    Channels channels;
};

TEST_F(BdApiCacheTest, ChannelListByNameOrFailure)
{
    std::vector<std::string> sixteen = {"printer local"};
    Channels sixteenChannels = kLocalChannels;
    // Adds 14 channels to the two the printer has, 16 in all. The expected list grows in the same
    // order, the printer's own channels first.
    for (DWORD ch = 0x20000001; ch < 0x20000001 + 14; ++ch) {
        sixteen.push_back("channel add " + std::to_string(ch) + " 0x8003");
        sixteenChannels.emplace_back(ch, 0x8003);
    }
    const ChannelListCase cases[] = {
        {"printer name", {}, kAddressByPrinter, kLocalPrinter, 2, kLocalChannels},
        {"port name", {}, kAddressByPort, kLocalPort, 2, kLocalChannels},
        {"network printer", {}, kAddressByPrinter, kNetworkPrinter, 1, {{0x4, 0x8007}}},
        {"sixteen channels", sixteen, kAddressByPrinter, kLocalPrinter, 16, sixteenChannels},
        {"no channels", {"printer local", "fault empty channels"}, kAddressByPrinter, kLocalPrinter, -1, {}},
        {"connection dropped", {"printer local", "fault drop channels"}, kAddressByPrinter, kLocalPrinter, -1, {}},
        {"garbage", {"printer local", "fault garbage channels"}, kAddressByPrinter, kLocalPrinter, -1, {}},
        {"printer busy", {"printer local", "fault busy channels"}, kAddressByPrinter, kLocalPrinter, -1, {}},
        {"printer off", {"printer local", "power off"}, kAddressByPrinter, kLocalPrinter, -1, {}},
        {"unknown printer", {}, kAddressByPrinter, L"No Such Printer", -1, {}},
        {"no name", {}, kAddressByPrinter, nullptr, -1, {}},
    };
    CBdApiBase& base = CBdApiBase::Instance();
    for (const ChannelListCase& c : cases) {
        SCOPED_TRACE(c.why);
        ASSERT_TRUE(Sim({"printer net", "reset", "printer local", "reset"}));
        ASSERT_TRUE(Sim(c.printer));
        CBdApi handle; // the list is cached while the library stays loaded: each case loads it anew
        EXPECT_EQ(base.BDGetAvailableChannel(c.kind, c.name), c.count);
        // A failure is also visible in the stored count, which is -1 and not 0.
        EXPECT_EQ(base.ChannelCount(), c.count);
        EXPECT_EQ(CachedChannels(), c.channels);
    }
}

TEST_F(BdApiCacheTest, ChannelListIsCachedWhateverNameIsAsked)
{
    CBdApiBase& base = CBdApiBase::Instance();
    CBdApi handle;
    {
        // A failed fetch caches nothing.
        SecondRequestFails failing("channels");
        EXPECT_EQ(base.BDGetAvailableChannel(kAddressByPrinter, kLocalPrinter), -1);
    }
    // The same handle is still alive, so this success comes from a new fetch and not from loading
    // the library again. It fills the cache for the calls below.
    EXPECT_EQ(base.BDGetAvailableChannel(kAddressByPrinter, kLocalPrinter), 2);
    // With the printer off, the answers below can only come from the cache. The network printer
    // has one channel of its own, so a count of 2 for its name shows whose list is returned.
    ASSERT_TRUE(Sim({"printer local", "power off"}));
    EXPECT_EQ(base.BDGetAvailableChannel(kAddressByPrinter, kNetworkPrinter), 2);
    EXPECT_EQ(base.BDGetAvailableChannel(kAddressByPort, kLocalPort), 2);
    EXPECT_EQ(CachedChannels(), kLocalChannels);
    // No name is refused before the cache is looked at.
    EXPECT_EQ(base.BDGetAvailableChannel(kAddressByPrinter, nullptr), -1);
}

// Handles come and go on several threads at once, so the binding is loaded and unloaded and its
// list dropped and fetched anew by one thread while others choose channels: each chooses from the
// copy it was given with its count, never from the cache that another thread may be changing.
TEST_F(BdApiCacheTest, ChannelsAreChosenWhileOtherThreadsDropAndFetchTheList)
{
    constexpr int kThreads = 4;
    constexpr int kRounds = 20;
    std::atomic<int> chosen{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&chosen] {
            for (int round = 0; round < kRounds; ++round) {
                vig::CBdApiChannel channel(kAddressByPrinter, kLocalPrinter);
                const bool status = channel.SelectStatusChannel() == 0x4 && channel.Selected().wMode == 0x4;
                const bool command = channel.SelectChannel(vig::kCommandChannel, vig::kModeCommand) == 1 &&
                                     channel.Selected().wMode == 0x7;
                if (status && command) ++chosen;
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(chosen.load(), kThreads * kRounds);
    // The last handle took the library and its list with it.
    EXPECT_EQ(CBdApiBase::Instance().ChannelCount(), -1);
    EXPECT_TRUE(CachedChannels().empty());
}

} // namespace
