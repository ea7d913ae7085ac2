// PrGetStatus: one poll of the session's printer. The reply is classified, stored in the printer's
// key, and the caller learns the status numbers and whether to pop up and play a sound.

#include "api/vigcore.h"

#include "api/CMonitorBuffer.h"
#include "base/CBaseInfo.h"
#include "comm/CBdApi.h"
#include "comm/portable/StatusRead.h"
#include "registry/NotifyDecision.h"
#include "registry/PrinterStatusStore.h"
#include "status/CPrinterStatus.h"
#include "status/CStatusInfo.h"
#include "status/portable/StatusNumbers.h"
#include "trace/TraceScope.h"

#include <cstdint>
#include <memory>
#include <span>

namespace {

using vig::CBaseInfo;
using vig::PrinterIdentity;
using vig::TraceScope;
using vig::kComFailedQuiet, vig::kComFailedReported, vig::kComOffline, vig::kComOtherModel, vig::kComStored;
using vig::kFetchBusyOrNoMemory, vig::kFetchFailed, vig::kFetchNoStatus, vig::kFetchReady;
using vig::kSimpleWarning, vig::kStatusCommunicationQuiet, vig::kStatusCommunicationReported, vig::kStatusOffline,
    vig::kStatusOtherModel;

// The caller's outputs; the pointers are required, but a null one is skipped rather than written.
struct Outputs {
    DWORD* popup;
    DWORD* sound;
    DWORD* printing;
    int* realStatusNo;
    int* simpleStatusNo;

    static void Set(DWORD* p, DWORD v)
    {
        if (p) *p = v;
    }
    static void Set(int* p, int v)
    {
        if (p) *p = v;
    }
};

void Decide(vig::CPollPrinterKey& printerKey, int number, Outputs& out)
{
    DWORD popup = 0;
    DWORD sound = 0;
    vig::DecideNotification(printerKey, number, popup, sound);
    Outputs::Set(out.popup, popup);
    Outputs::Set(out.sound, sound);
}

void TraceOutputs(TraceScope& trace, int enableErr, const Outputs& out)
{
    // Reads the values back through the caller's pointers; a null pointer is traced as 0.
    auto v = [](const auto* p) { return p ? static_cast<int>(*p) : 0; };
    trace.Print(L"iEnableGetStatusErr : %d, pbPopup : %d, pbSoundPlay : %d, bPrinting : %d, pnRealStatusNo : %d, "
                L"pnSimpleStatusNo : %d\n",
                enableErr, v(out.popup), v(out.sound), v(out.printing), v(out.realStatusNo), v(out.simpleStatusNo));
}

// PrGetStatus's results.
constexpr int kPollAnswered = 1; // the outputs hold a status (also: no poll was possible, nothing written)
constexpr int kPollNoStatus = 0;
constexpr int kPollFailed = -1;

// bPrinting: what the parsed reply says of printing.
constexpr DWORD kPrintingNoReply = 0; // the status object holds no parsed reply
constexpr DWORD kPrintingOther = 1;
constexpr DWORD kPrintingState3 = 2; // the reply's printer state is 3
constexpr std::uint8_t kPrinterState3 = 3;

// The forced status of a status object made without a reply: none.
constexpr int kNotForced = 0;

// One poll of the session's printer: what every part of it reads and writes.
struct Poll {
    TraceScope& trace;
    const PrinterIdentity& info;
    vig::CStatusInfo& statusInfo;
    vig::CPollPrinterKey& printerKey; // the printer key, kept open by the session between polls
    DWORD channel;
    int handle;
    int enableErr;
    Outputs out;

    bool HasChannel() const { return channel != 0 && handle != 0; }
};

DWORD PrintingOf(const vig::CPrinterStatus& status)
{
    if (!status.HasReply()) return kPrintingNoReply;
    return status.Buff().byPrinterState == kPrinterState3 ? kPrintingState3 : kPrintingOther;
}

// A reply that gave a status: stored in the printer's key and reported, unless it repeats the
// warning that the last poll reported while the job prints.
void ReportStatus(Poll& poll, const vig::CPrinterStatus& status, std::span<const std::uint8_t> reply)
{
    vig::StorePrinterStatus(poll.printerKey, reply.data(), static_cast<DWORD>(reply.size()), poll.channel);
    vig::StoreComStatus(poll.printerKey, kComStored);
    poll.trace.Print(L"PrGetStatus : Status info to set Registry\n");

    const int real = status.GetRealStatusNo();
    const int simple = status.GetSimpleStatusNo();
    const DWORD printing = PrintingOf(status);
    Outputs::Set(poll.out.realStatusNo, real);
    Outputs::Set(poll.out.simpleStatusNo, simple);
    Outputs::Set(poll.out.printing, printing);

    // One exchange: a concurrent poll sees either this status or the one before, never half of both.
    const int previous = vig::RememberedRealStatusNo().exchange(real);
    if (printing == kPrintingOther && simple == kSimpleWarning && real == previous) {
        Outputs::Set(poll.out.popup, 0);
        Outputs::Set(poll.out.sound, 0);
        return;
    }
    Decide(poll.printerKey, status.GetNotifyNo(), poll.out);
    poll.trace.Print(L"PrGetStatus() : Success\n");
    TraceOutputs(poll.trace, poll.enableErr, poll.out);
}

// Reads the reply, classifies it and reports it: kFetchReady once reported, else the failure
// (kFetchNoStatus, kFetchBusyOrNoMemory or kFetchFailed) that the failure path reports.
int ReportReply(Poll& poll, vig::CBdApi& bdApi)
{
    if (!poll.HasChannel()) return kFetchFailed;
    vig::SizeProtocol<DWORD> ask(vig::kMaxAnswerBytes);
    auto call = [&](BYTE* buffer, DWORD* size) { return bdApi.BDGetStatus(poll.handle, buffer, size); };
    const int read = vig::ReadStatusReply(vig::kSessionPollReading, ask, call, [&](vig::StatusCall which, int result) {
        poll.trace.Print(which == vig::StatusCall::First ? L"PrGetStatus : BDGetStatus(1st) : %d\n"
                                                         : L"PrGetStatus : BDGetStatus(2nd) : %d\n",
                         result);
    });
    if (read != kFetchReady) return read;
    const std::span<const std::uint8_t> reply = ask.Answer();
    const std::unique_ptr<vig::CPrinterStatus> status(poll.statusInfo.CreateStatusObject(
        poll.channel, reply.data(), static_cast<DWORD>(reply.size()), kNotForced, 0, 0));
    if (!status) {
        poll.trace.Print(L"ERROR!! : NULL == pStatus\n");
        return kFetchFailed;
    }
    const int real = status->GetRealStatusNo();
    if (real == kStatusCommunicationQuiet || real == kStatusCommunicationReported) {
        poll.trace.Print(L"PrGetStatus : ERROR!! : CStatusInfo::COMMUNICATION_ERROR\n");
        return kFetchFailed;
    }
    ReportStatus(poll, *status, reply);
    return kFetchReady;
}

// The status that a failed poll reports, with the communication state it leaves in the key.
int StatusOfFailure(Poll& poll)
{
    const PrinterIdentity& info = poll.info;
    const bool reported = poll.enableErr > 0;
    const int communication = reported ? kStatusCommunicationReported : kStatusCommunicationQuiet;
    if (poll.HasChannel()) {
        const bool offline = vig::CStatusInfo::CheckPrinterOffline(info.szPrinterName.c_str());
        const DWORD comStatus = offline ? kComOffline : reported ? kComFailedReported : kComFailedQuiet;
        vig::StoreComStatus(poll.printerKey, comStatus);
        return offline ? kStatusOffline : communication;
    }
    if (vig::ReadComStatus(poll.printerKey) == kComOtherModel) return kStatusOtherModel;
    if (vig::CStatusInfo::CheckPrinterOffline(info.szPrinterName.c_str())) {
        vig::StoreComStatus(poll.printerKey, kComOffline);
        return kStatusOffline;
    }
    return communication;
}

// A poll that gave no status: nothing to report, or a forced status in place of the printer's.
int ReportFailure(Poll& poll, int failure)
{
    poll.trace.Print(L"PrGetStatus : error : %d\n", failure);
    if (failure == kFetchNoStatus) return kPollNoStatus;
    if (failure == kFetchBusyOrNoMemory) return kPollFailed;
    const int forced = StatusOfFailure(poll);
    const std::unique_ptr<vig::CPrinterStatus> status(
        poll.statusInfo.CreateStatusObject(poll.channel, nullptr, 0, forced, 0, 0));
    if (!status) {
        poll.trace.Print(L"PrGetStatus() : Error : status object == NULL\n");
        return kPollFailed;
    }
    const int simple = status->GetSimpleStatusNo();
    Outputs::Set(poll.out.simpleStatusNo, simple);
    Decide(poll.printerKey, simple, poll.out);
    poll.trace.Print(L"PrGetStatus() : Error\n");
    TraceOutputs(poll.trace, poll.enableErr, poll.out);
    return kPollAnswered;
}

} // namespace

extern "C" int WINAPI PrGetStatus(int iEnableGetStatusErr, LPDWORD pbPopup, LPDWORD pbSoundPlay, LPDWORD bPrinting,
                                  LPINT pnRealStatusNo, LPINT pnSimpleStatusNo)
{
    TraceScope trace(L"PrGetStatus()");
    // One identity for the whole poll, whatever an export on another thread sets meanwhile.
    const PrinterIdentity info = CBaseInfo::Instance().Snapshot();
    if (info.iEnablePrnInfo < 0) {
        trace.Print(L"PrGetStatus : error : 0 > pBaseInfo->IsEnablePrnInfo()\n");
        return kPollAnswered;
    }
    vig::CMonitorBuffer* session = vig::MonitorBuffer();
    if (!session) {
        trace.Print(L"PrGetStatus : error : NULL == pMonitorBuffer\n");
        return kPollAnswered;
    }
    const DWORD channel = session->dwStatusChannelNo;
    const int handle = session->StatusChannelHandle;
    trace.Print(L"dwChan : 0x%x, hChan : %d, lpszPrnName : %s, lpszPrnPath : %s, lpszPrnID : %s\n", channel, handle,
                info.szPrinterName.c_str(), info.szPortName.c_str(), info.szModelID.c_str());
    vig::CBdApi bdApi;
    if (!bdApi.IsEnable()) return kPollAnswered;

    vig::CStatusInfo statusInfo(info.szDatFileName.c_str(), &session->profile);
    vig::CPollPrinterKey printerKey(info.szPrinterName, info.szPortName, KEY_ALL_ACCESS, &session->printerKey);
    const Outputs out{pbPopup, pbSoundPlay, bPrinting, pnRealStatusNo, pnSimpleStatusNo};
    Poll poll{trace, info, statusInfo, printerKey, channel, handle, iEnableGetStatusErr, out};
    Outputs::Set(poll.out.popup, 0);
    Outputs::Set(poll.out.sound, 0);
    Outputs::Set(poll.out.printing, 0);
    Outputs::Set(poll.out.realStatusNo, 0);

    const int fetched = ReportReply(poll, bdApi);
    if (fetched == kFetchReady) return kPollAnswered;
    return ReportFailure(poll, fetched);
}
