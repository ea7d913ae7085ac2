// CBdApiEx2: building the remote-mode commands in the channel's form, the commands sent at once and
// the print-server check of the network channel.
#include "comm/CBdApiEx2.h"

#include "comm/portable/CommandForm.h"
#include "comm/portable/PrintServerCheck.h"
#include "comm/portable/RemoteCommands.h"
#include "portable/ReplyBytes.h"
#include "trace/ScopeTraceSink.h"
#include "portable/TracePrint.h"
#include "trace/TraceScope.h"

#include <string>

namespace vig {
namespace {

constexpr DWORD kLocalCommandChannel = kCommandChannel;

// Shared by every path that builds an SNMP packet, so wrapped packets show up in the trace under
// one scope name whichever method made them. The dump covers the packet as built, before it is
// queued or sent.
void TraceSnmpPacket(const CommandBytes& packet)
{
    TraceScope trace(L"CBdApiEx2::MakeSnmpPacket");
    trace.Print(L"packet length = %d\n", static_cast<int>(packet.size()));
    ScopeTraceSink sink(trace);
    TraceHexDump(SinkIfOn(sink), "Binary_Data:", ReplyBytes(packet.data(), packet.size()));
}

} // namespace

// Names the form outright instead of asking FixedCommandForm, so it works while the print-server
// type is still -1. CheckPrintServer depends on this, as its probe is what sets the type.
CommandBytes CBdApiEx2::SnmpD4Packet(const CommandBytes& command) const
{
    CommandBytes packet = BuildFixedCommandIn(CommandForm::SnmpD4, command, GetSnmpSettings());
    TraceSnmpPacket(packet);
    return packet;
}

void CBdApiEx2::SetSnmpSettings(const SnmpSettings& settings)
{
    CCsHold hold(m_csSettings);
    m_Snmp = settings;
}

SnmpSettings CBdApiEx2::GetSnmpSettings() const
{
    CCsHold hold(m_csSettings);
    return m_Snmp;
}

std::vector<std::uint8_t> CBdApiEx2::WrapFixed(const std::vector<std::uint8_t>& command, DWORD channel)
{
    // Channel and type are read at the time of the call, so the same command can come out plain or
    // wrapped depending on what is open and what CheckPrintServer last stored.
    const CommandForm form = FixedCommandForm(channel, PrintServerType());
    CommandBytes bytes = BuildFixedCommandIn(form, command, GetSnmpSettings());
    if (form == CommandForm::SnmpD4) TraceSnmpPacket(bytes);
    return bytes;
}

int CBdApiEx2::QueueFixed(const std::vector<std::uint8_t>& command)
{
    // The form is settled here, when the command is queued; the worker later sends these bytes
    // unchanged. An empty result from the builder makes QueueCommand return 0.
    const CommandBytes bytes = WrapFixed(command, OpenChannelNumber());
    return QueueCommand(bytes.data(), bytes.size());
}

int CBdApiEx2::ResetPrinterRJ(DWORD jobId, BYTE jobNameType, const BYTE* jobName, std::size_t count)
{
    TraceScope trace(L"CBdCmdChnl::ResetPrinterRJ");
    trace.Print(L"JobName table size = %d\n", static_cast<int>(count));
    trace.Print(L"JobNameType = %d\n", jobNameType);
    // A null name is accepted only with a count of 0, which gives an empty span; with any other
    // count the span would cover memory that is not there.
    if (!jobName && count != 0) return 0;
    const CommandForm form = RjCommandForm(OpenChannelNumber(), PrintServerType());
    const CommandBytes command =
        BuildRjCommandIn(form, jobId, jobNameType, std::span<const std::uint8_t>(jobName, count), GetSnmpSettings());
    trace.Print(L"rj command length = %d\n", static_cast<int>(command.size()));
    // An empty command means it could not be built. It is not dumped, and QueueCommand turns it
    // into the 0 returned to the caller.
    if (form == CommandForm::SnmpD4 && !command.empty()) TraceSnmpPacket(command);
    return QueueCommand(command.data(), command.size());
}

int CBdApiEx2::QueueSlotQuery(int slot) { return QueueFixed(InkInfoCommand(slot)); }

int CBdApiEx2::QueueChipReplacement() { return QueueFixed(ChipReplacementCommand()); }

int CBdApiEx2::GetChipReplacementReset(CountedBytes& reply)
{
    TraceScope trace(L"CBdApiEx2::GetChipReplacementReset");
    reply = CountedBytes{};
    if (OpenChannelHandle() < 0) return kCmdNoChannel;
    const DWORD channel = OpenChannelNumber();
    // Channel 0x4 without a confirmed "D4" type falls through to the next test, fails it too, and
    // so ends as kCmdNotOnThisChannel with nothing sent.
    if (channel == kNetworkChannel && PrintServerType() == kPrintServerD4) return GetChipReplacementResetNetWork(reply);
    if (channel != kLocalCommandChannel) return kCmdNotOnThisChannel;
    const CommandBytes command = ChipReplacementCommand();
    return CommonBDSend(command.data(), static_cast<DWORD>(command.size()), reply);
}

int CBdApiEx2::GetChipReplacementResetNetWork(CountedBytes& reply)
{
    TraceScope trace(L"CBdApiEx2::GetChipReplacementResetNetWork");
    reply = CountedBytes{};
    const CommandBytes packet = SnmpD4Packet(ChipReplacementCommand());
    if (packet.empty()) return kCmdNotOnThisChannel;
    return CommonBDSend(packet.data(), static_cast<DWORD>(packet.size()), reply);
}

int CBdApiEx2::CheckPrintServer()
{
    TraceScope trace(L"CBdApiEx2::CheckPrintServer");
    // A closed channel gives the same result here as a wrong one, unlike GetChipReplacementReset,
    // which reports kCmdNoChannel for it.
    if (OpenChannelHandle() < 0 || OpenChannelNumber() != kNetworkChannel) return kCmdNotOnThisChannel;
    const std::wstring& deviceId = GetDeviceID(Kind(), Name().c_str());
    const std::u16string id16(deviceId.begin(), deviceId.end());
    if (!DeviceIdOffersD4(id16)) return kCmdNotOnThisChannel;

    // The request goes out in the "D4" form whatever the type is now.
    const CommandBytes packet = SnmpD4Packet(StatusRequestCommand());
    CountedBytes reply;
    const int result =
        packet.empty() ? kCmdNotOnThisChannel : CommonBDSend(packet.data(), static_cast<DWORD>(packet.size()), reply);
    // Just a reply with at least one byte proves the type: 12 bytes store kPrintServerD4, while 0
    // (no answer) and -16 (no channel) both store kPrintServerWithoutD4.
    const int type = result > 0 ? kPrintServerD4 : kPrintServerWithoutD4;
    m_iPrintServerType.store(type);
    trace.Print(L"result : Print Server Type = %d\n", type);
    return type;
}

} // namespace vig
