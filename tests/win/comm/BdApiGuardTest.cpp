// An access violation inside any library function the binding calls ends that call, not the
// process. BDSetOption and BDGetOption are only required to be exported; nothing calls them.
#include "BdApiTestSupport.h"

#include "comm/CBdApiChannel.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace bdapitest;
using vig::CBdApi;
using vig::CBdApiBase;
using vig::CBdApiChannel;
using vig::kAddressByPrinter;

class BdApiGuardTest : public BdApiTest {};

// Each case brings the binding to the point of the call, arms the fault and makes the call; the
// result is what the binding's caller sees.
struct GuardCase {
    // Goes to the FaultHook as the function to fail and labels the round in the test output.
    const wchar_t* function;
    // The case gets the hook unarmed and arms it itself, so loading the library and opening a
    // channel still succeed.
    int (*call)(FaultHook& fault);
    // Cases return 1 when the set-up fails or a side condition does not hold. No row expects 1, so
    // such a round fails.
    int result;
    const wchar_t* trace; // the line that records the failed call
};

// Arms the fault around `call` alone: the open before it and the CloseChannel after it reach the
// working library. In the BDCloseChannel case the channel is therefore closed a second time, now
// without the fault.
int StatusCall(FaultHook& fault, int (*call)(CBdApiChannel& channel))
{
    CBdApiChannel channel(kAddressByPrinter, kLocalPrinter, 0x4, vig::kModeStatus);
    if (channel.OpenChannel() <= 0) return 1;
    fault.Arm();
    const int result = call(channel);
    fault.Disarm();
    channel.CloseChannel();
    return result;
}

int CommandCall(FaultHook& fault, int (*call)(CBdApiChannel& channel))
{
    CBdApiChannel channel(kAddressByPrinter, kLocalPrinter, vig::kCommandChannel, vig::kModeCommand);
    if (channel.OpenChannel() <= 0) return 1;
    fault.Arm();
    const int result = call(channel);
    fault.Disarm();
    // Runs with the fault off, so in the BDReceiveCancel case this is a second cancel after the
    // one that failed.
    channel.BDReceiveCancel(channel.ChannelHandle());
    channel.CloseChannel();
    return result;
}

const GuardCase kCases[] = {
    {L"BDInitialize",
     [](FaultHook& fault) {
         // The constructor initialises the library, so the hook must be armed before the handle
         // exists.
         fault.Arm();
         CBdApi handle;
         fault.Disarm();
         // The library stays loaded and the next handle initialises it.
         const bool failed = !handle.IsEnable() && CBdApiBase::Instance().IsLoaded();
         // The first handle is still alive here, so this one finds the library loaded but not
         // enabled.
         CBdApi next;
         // A constructor returns no code, so the case reports kBdException itself when both
         // conditions hold.
         return failed && next.IsEnable() ? vig::kBdException : 1;
     },
     vig::kBdException, L"After:BDInitialize(), m_hBdApi : -99, m_bEnable : 0\n"},
    {L"BDRelease",
     [](FaultHook& fault) {
         {
             CBdApi handle;
             // Armed last in the block: the handle's destructor at the closing brace makes the
             // release that faults. The library must be unloaded even so.
             fault.Arm();
         }
         return CBdApiBase::Instance().IsLoaded() ? 1 : vig::kBdException;
     },
     vig::kBdException, L"After:BDRelease(), result : -99\n"},
    {L"BDGetDeviceID",
     [](FaultHook& fault) {
         CBdApi handle;
         fault.Arm();
         // Needs the empty device-ID cache that SetUp leaves. A cached ID outlasts unloading and
         // would be returned here with a length above 0.
         return static_cast<int>(handle.GetDeviceID(kAddressByPrinter, kLocalPrinter).size());
     },
     0, L"Exception Error : BDGetDeviceID(1st)\n"},
    {L"BDGetAvailableChannel",
     [](FaultHook& fault) {
         CBdApiChannel channel(kAddressByPrinter, kLocalPrinter);
         fault.Arm();
         return channel.SelectChannel(0x4, vig::kModeStatus);
     },
     -1, L"Exception Error : BDGetAvailableChannel(1st)\n"},
    {L"BDOpenChannel",
     [](FaultHook& fault) {
         CBdApiChannel channel(kAddressByPrinter, kLocalPrinter, 0x4, vig::kModeStatus);
         fault.Arm();
         const int result = channel.OpenChannel();
         channel.CloseChannel();
         // The failure code also stays behind as the channel's handle, and CloseChannel leaves it
         // there. If the two differed, the case would give 1 instead of -99.
         return channel.ChannelHandle() == result ? result : 1;
     },
     vig::kBdException, L"Exception Error : BDOpenChannel\n"},
    {L"BDCloseChannel",
     [](FaultHook& fault) {
         return StatusCall(fault, [](CBdApiChannel& c) { return c.BDCloseChannel(c.ChannelHandle()); });
     },
     vig::kBdException, L"Exception Error : BDCloseChannel\n"},
    {L"BDGetStatus",
     [](FaultHook& fault) {
         return StatusCall(fault, [](CBdApiChannel& c) {
             // A null buffer with size 0 asks for the reply's size. A working call answers
             // kBdMoreData, which cannot be mistaken for kBdException.
             DWORD size = 0;
             return c.BDGetStatus(c.ChannelHandle(), nullptr, &size);
         });
     },
     vig::kBdException, L"Exception Error : BDGetStatus\n"},
    {L"BDReceiveCancel",
     [](FaultHook& fault) {
         return CommandCall(fault, [](CBdApiChannel& c) { return c.BDReceiveCancel(c.ChannelHandle()); });
     },
     vig::kBdException, L"Exception Error : BDReceiveCancel\n"},
    {L"BDSend",
     [](FaultHook& fault) {
         return CommandCall(fault, [](CBdApiChannel& c) {
             // A send that got through would return 5, the size of this request.
             const BYTE request[] = {0x73, 0x74, 0x01, 0x00, 0x01};
             return c.BDSend(c.ChannelHandle(), request, sizeof request);
         });
     },
     vig::kBdException, L"Exception Error : BDSend\n"},
    {L"BDReceive",
     [](FaultHook& fault) {
         return CommandCall(fault, [](CBdApiChannel& c) {
             DWORD size = 0;
             return c.BDReceive(c.ChannelHandle(), nullptr, &size, 300);
         });
     },
     vig::kBdException, L"Exception Error : BDReceive\n"},
};

TEST_F(BdApiGuardTest, FaultInsideEachFunctionEndsOnlyThatCall)
{
    for (const wchar_t* kind : FaultKinds()) {
        for (const GuardCase& c : kCases) {
            SCOPED_TRACE(Narrow(c.function) + ", " + Narrow(kind));
            // Made anew for each round, so the count below covers this call alone.
            TraceCapture trace;
            {
                // The hook is gone at the end of this block, before the checks that need a working
                // library.
                FaultHook fault(c.function, kind);
                EXPECT_EQ(c.call(fault), c.result);
            }
            // No such line would mean that the fault was not hit or not recorded, two that the
            // call was made again.
            EXPECT_EQ(trace.Count(c.trace), 1) << Narrow(trace.Text());
            // The case's own handles are destroyed by now, so a fault must not leave a reference
            // or the loaded library behind.
            EXPECT_EQ(CBdApiBase::Instance().RefCount(), 0);
            EXPECT_FALSE(CBdApiBase::Instance().IsLoaded());

            // The process and the library go on: a status reply, read from scratch.
            CBdApiChannel channel(kAddressByPrinter, kLocalPrinter);
            ASSERT_EQ(channel.SelectStatusChannel(), 0x4u);
            ASSERT_GT(channel.OpenChannel(), 0);
            DWORD size = 0;
            EXPECT_EQ(channel.BDGetStatus(channel.ChannelHandle(), nullptr, &size), vig::kBdMoreData);
            EXPECT_GT(size, 0u);
            channel.CloseChannel();
        }
    }
}

} // namespace
