// A printer that stops answering, answers late, answers garbage or drops the connection makes
// each call fail within the library's time-outs; the binding passes the failure on and the same
// channel works again once the printer does.
#include "BdApiTestSupport.h"

#include "comm/CBdApiChannel.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

namespace {

using namespace bdapitest;
using vig::CBdApiChannel;
using vig::kAddressByPrinter;

class BdApiPrinterFaultTest : public BdApiTest {};

constexpr DWORD kReceiveTimeoutMs = 500;
const BYTE kStatusRequest[] = {0x73, 0x74, 0x01, 0x00, 0x01};

// One call of the binding that makes one request of the printer. Calls on a handle get `channel`,
// open on the command channel (status bit included); the others make their own objects, so that
// the binding's caches are empty. The result as the binding's caller sees it.
struct RequestCase {
    const char* request;
    bool onOpenChannel;
    int (*call)(CBdApiChannel* channel);
};

const RequestCase kRequests[] = {
    {"deviceid", false,
     [](CBdApiChannel*) {
         vig::CBdApi handle;
         return static_cast<int>(handle.GetDeviceID(kAddressByPrinter, kLocalPrinter).size());
     }},
    {"channels", false,
     [](CBdApiChannel*) {
         CBdApiChannel channel(kAddressByPrinter, kLocalPrinter);
         return channel.SelectChannel(0x4, vig::kModeStatus);
     }},
    {"open", false,
     [](CBdApiChannel*) {
         CBdApiChannel channel(kAddressByPrinter, kLocalPrinter, 0x4, vig::kModeStatus);
         const int handle = channel.OpenChannel();
         channel.CloseChannel();
         return handle;
     }},
    {"status", true,
     [](CBdApiChannel* c) {
         DWORD size = 0;
         return c->BDGetStatus(c->ChannelHandle(), nullptr, &size);
     }},
    {"send", true,
     [](CBdApiChannel* c) { return c->BDSend(c->ChannelHandle(), kStatusRequest, sizeof kStatusRequest); }},
    {"receive", true,
     [](CBdApiChannel* c) {
         DWORD size = 0;
         c->BDSend(c->ChannelHandle(), kStatusRequest, sizeof kStatusRequest);
         return c->BDReceive(c->ChannelHandle(), nullptr, &size, kReceiveTimeoutMs);
     }},
};

// What each request gives while the printer is well: the device ID's length, a selection, a
// handle, the size protocol's -4 for status and reply, the bytes sent.
bool Healthy(const char* request, int result)
{
    const std::string r = request;
    if (r == "deviceid") return result > 0;
    if (r == "channels") return result == 1;
    if (r == "open") return result > 0;
    if (r == "send") return result == static_cast<int>(sizeof kStatusRequest);
    return result == vig::kBdMoreData;
}

struct FaultCase {
    const char* fault;
    // Results for deviceid (length), channels, open, status, send, receive.
    int results[6];
};

// -8 time-out, -9 broken connection or no answer, -10 no reply; the device ID is empty and no
// channel can be selected whatever the library's reason.
const FaultCase kFaults[] = {
    {"noreply", {0, -1, -8, -8, -8, -10}},
    {"slow 3000", {0, -1, -8, -8, -8, -10}},
    {"garbage", {0, -1, -9, -9, -9, -9}},
    {"drop", {0, -1, -9, -9, -9, -9}},
};

TEST_F(BdApiPrinterFaultTest, EveryCallEndsWithinTheTimeOuts)
{
    // Far beyond the library's longest wait (a receive waits its time-out plus a second); it only
    // tells a hang from a failure.
    const auto hang = std::chrono::milliseconds(kCallTimeoutMs + kReceiveTimeoutMs + 1000) * 4;
    for (const FaultCase& f : kFaults) {
        for (std::size_t i = 0; i < std::size(kRequests); ++i) {
            const RequestCase& r = kRequests[i];
            SCOPED_TRACE(std::string(f.fault) + " " + r.request);
            ASSERT_TRUE(Sim({"printer local", "reset"}));
            vig::CBdApiBase::Instance().ClearDeviceIdForTest();
            std::optional<CBdApiChannel> channel;
            if (r.onOpenChannel) {
                channel.emplace(kAddressByPrinter, kLocalPrinter, vig::kCommandChannel, vig::kModeCommand);
                ASSERT_GT(channel->OpenChannel(), 0);
            }
            CBdApiChannel* open = channel ? &*channel : nullptr;
            ASSERT_TRUE(Sim({"printer local", "fault " + std::string(f.fault) + " " + r.request}));

            const auto start = std::chrono::steady_clock::now();
            EXPECT_EQ(r.call(open), f.results[i]);
            EXPECT_LT(std::chrono::steady_clock::now() - start, hang);

            ASSERT_TRUE(Sim({"printer local", "fault none"}));
            if (open) open->BDReceiveCancel(open->ChannelHandle());
            EXPECT_TRUE(Healthy(r.request, r.call(open))) << "not well again";
            if (open) {
                open->BDReceiveCancel(open->ChannelHandle());
                open->CloseChannel();
            }
        }
    }
}

TEST_F(BdApiPrinterFaultTest, PrinterSwitchedOffAndOn)
{
    CBdApiChannel channel(kAddressByPrinter, kLocalPrinter, 0x4, vig::kModeStatus);
    ASSERT_GT(channel.OpenChannel(), 0);
    ASSERT_TRUE(Sim({"printer local", "power off"}));
    DWORD size = 0;
    const int off = channel.BDGetStatus(channel.ChannelHandle(), nullptr, &size);
    EXPECT_TRUE(off == -7 || off == -9) << off;
    EXPECT_EQ(channel.GetDeviceID(kAddressByPrinter, kLocalPrinter), L"");
    ASSERT_TRUE(Sim({"printer local", "power on"}));
    EXPECT_EQ(channel.BDGetStatus(channel.ChannelHandle(), nullptr, &size), vig::kBdMoreData);
    channel.CloseChannel();
}

} // namespace
