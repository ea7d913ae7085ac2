// PrGetVigMonitorTimer: whether a printer is reached over the network, and the monitoring interval
// its driver sets for that.

#include "api/vigcore.h"

#include "api/InkQuery.h"
#include "api/InkQueryEntry.h"
#include "api/portable/TimerText.h"
#include "cartridge/portable/InkQueryResults.h"
#include "comm/CBdApiChannel.h"
#include "datfile/CDatReader.h"
#include "datfile/DriverPaths.h"
#include "trace/TraceScope.h"

#include <string>

namespace {

using namespace vig;

constexpr int kLocalDefaultSeconds = 10;
constexpr int kNetworkDefaultSeconds = 30;

// The driver's interval text in seconds; its default when the text is empty or holds no positive
// number (no interval is 0 seconds or less).
int Seconds(const std::wstring& text, int fallback)
{
    // A parsed value of 0 or -5 gives the fallback, while 15 stays 15.
    const int seconds = TimerSeconds(text);
    return seconds > 0 ? seconds : fallback;
}

// 1 or 0 for the network bit of the printer's status channel, or a failure.
int NetworkOfStatusChannel(const std::wstring& printer, TraceScope& trace, bool& network)
{
    // The library is addressed by printer name. The channel object is local, so every return below
    // also destroys it.
    CBdApiChannel channel(kAddressByPrinter, printer.c_str(), 0, kModeCommand);
    if (!channel.IsEnable()) {
        trace.Print(L"error : channel is disable\n");
        return kInkNoLibrary;
    }
    DWORD number = 0;
    // The number is assigned in the loop condition, and 0 marks the end of the list. The break
    // leaves `number` at the first channel that accepts status mode, so if the first is refused
    // and the second accepted, it holds the second. A 0 after the loop means that none was
    // accepted.
    for (int index = 0; (number = CBdApiChannel::EnumStatusChannel(index)) != 0; ++index)
        if (channel.SelectChannel(number, kModeStatus) > 0) break;
    trace.Print(L"dwReadWriteChannelNo = 0x%x\n", static_cast<unsigned>(number));
    if (number == 0) {
        trace.Print(L"error : 0 == dwReadWriteChannelNo\n");
        return kInkNoChannel;
    }
    if (channel.OpenChannel() <= 0) {
        trace.Print(L"error : 0 >= ReadWriteChannelHandle\n");
        return kInkNoChannel;
    }
    // The answer leaves through `network`; the return value is only the result code, and on
    // failure `network` is not written.
    network = (channel.Selected().wMode & kModeNetwork) != 0;
    channel.CloseChannel();
    return kInkOk;
}

int MonitorTimer(const std::wstring& printer, LPDWORD lpdwNetwork, LPDWORD lpdwTimer, TraceScope& trace)
{
    InkQuery query(printer, trace);
    // Neither the model profile nor the resource module is used here, so both lookups are skipped.
    if (const int resolved = query.Resolve(ContextFiles::None); resolved != kInkOk) return resolved;
    // The lock comes before the model check and the status channel, as both use the communication
    // library, and `query` holds it until this function returns.
    if (const int taken = query.TakeLibrary(); taken != kInkOk) return taken;
    if (const int model = query.CheckModel(); model < 0) return model;
    const InkQueryContext& context = query.Context();

    bool network = false;
    if (const int found = NetworkOfStatusChannel(printer, trace, network); found != kInkOk) return found;

    std::wstring local;
    std::wstring remote;
    CDatReader reader;
    // A data file that does not load is no failure: both texts stay empty and the defaults of 10
    // and 30 seconds apply.
    if (reader.LoadByPrinter(printer)) {
        local = reader.GetPrivateRegString(DriverKeyPath(context.driverName), L"LocalMonitoringTimer");
        remote = reader.GetPrivateRegString(DriverKeyPath(context.driverName), L"NetworkMonitoringTimer");
    }
    // Both intervals are worked out for the trace; the network bit then picks the one that is
    // returned. The outputs are written last, so a failure above leaves the caller's values as
    // they were.
    const int localSeconds = Seconds(local, kLocalDefaultSeconds);
    const int networkSeconds = Seconds(remote, kNetworkDefaultSeconds);
    trace.Print(L"Local = %d, NetWk = %d\n", localSeconds, networkSeconds);
    *lpdwNetwork = network ? 1 : 0;
    *lpdwTimer = static_cast<DWORD>(network ? networkSeconds : localSeconds);
    return kInkOk;
}

} // namespace

extern "C" int WINAPI PrGetVigMonitorTimer(LPCWSTR FriendlyName, LPDWORD lpdwNetwork, LPDWORD lpdwTimer)
{
    TraceScope trace(L"PrGetVigMonitorTimer");
    trace.Print(L"FriendlyName = %s\n", FriendlyName ? FriendlyName : L"(null)");
    // There is no size to negotiate here, so both output pointers are required from the start.
    if (!FriendlyName || !lpdwNetwork || !lpdwTimer) return kInkNullArgument;
    if (*FriendlyName == L'\0') return kInkEmptyName;
    // The name is converted to a std::wstring inside the guarded call, so running out of memory
    // there also becomes a result code.
    const int result = RunInkWorker([&] { return MonitorTimer(FriendlyName, lpdwNetwork, lpdwTimer, trace); });
    trace.Print(L"Exit PrGetVigMonitorTimer\n");
    return result;
}
