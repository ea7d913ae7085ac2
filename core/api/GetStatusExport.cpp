// PrGetStatus: one poll of the session's printer. The reply is classified, stored in the printer's
// key, and the caller learns the status numbers and whether to pop up and play a sound.

#include "api/vigcore.h"

#include "api/CMonitorBuffer.h"
#include "base/CBaseInfo.h"
#include "comm/CBdApi.h"
#include "comm/portable/SizeProtocol.h"
#include "registry/NotifyDecision.h"
#include "registry/PrinterStatusStore.h"
#include "status/portable/StatusNumbers.h"
#include "status/CPrinterStatus.h"
#include "status/CStatusInfo.h"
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

void Decide(const PrinterIdentity& info, int number, Outputs& out)
{
    // Local variables take the decision, so DecideNotification needs no null checks for the
    // caller's pointers; Set does them when copying.
    DWORD popup = 0;
    DWORD sound = 0;
    vig::DecideNotification(info.szPrinterName, info.szPortName, number, popup, sound);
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

// Fetches the reply with the size protocol: kFetchReady with the reply in `ask`, or a failure.
int FetchReply(TraceScope& trace, vig::CBdApi& bdApi, int handle, vig::SizeProtocol<DWORD>& ask)
{
    auto call = [&](BYTE* buffer, DWORD* size) { return bdApi.BDGetStatus(handle, buffer, size); };
    int result = ask.AskSize(call);
    trace.Print(L"PrGetStatus : BDGetStatus(1st) : %d\n", result);
    if (result == 0) return kFetchNoStatus;
    // Tested apart from the other failures because PrGetStatus answers this one with -1 and does
    // not build a substitute status for it.
    if (result == vig::kBdReportedApart) return kFetchBusyOrNoMemory;
    if (result < 0 && result != vig::kBdMoreData) return kFetchFailed;
    // Without a length there is nothing to fetch, even if the library's result was not negative.
    if (ask.Asked() == 0) return kFetchFailed;
    if (ask.Fetch(call) != vig::SizeStep::Fetched) return kFetchBusyOrNoMemory;
    result = ask.Result();
    trace.Print(L"PrGetStatus : BDGetStatus(2nd) : %d\n", result);
    if (result == 0) return kFetchNoStatus;
    if (result == vig::kBdReportedApart) return kFetchBusyOrNoMemory;
    if (result < 0) return kFetchFailed;
    return kFetchReady;
}

} // namespace

// Returns 1 when the outputs describe a status, real or substituted, 0 when the library had no
// status, and -1 when it was busy, memory ran out or no status object could be made. The early
// exits for a disabled identity, a missing session or an unavailable library also return 1, but
// they come before the outputs are reset and leave them untouched.
extern "C" int WINAPI PrGetStatus(int iEnableGetStatusErr, LPDWORD pbPopup, LPDWORD pbSoundPlay, LPDWORD bPrinting,
                                  LPINT pnRealStatusNo, LPINT pnSimpleStatusNo)
{
    TraceScope trace(L"PrGetStatus()");
    // One identity for the whole poll, whatever an export on another thread sets meanwhile.
    const PrinterIdentity info = CBaseInfo::Instance().Snapshot();
    if (info.iEnablePrnInfo < 0) {
        trace.Print(L"PrGetStatus : error : 0 > pBaseInfo->IsEnablePrnInfo()\n");
        return 1;
    }
    const vig::CMonitorBuffer* session = vig::MonitorBuffer();
    if (!session) {
        trace.Print(L"PrGetStatus : error : NULL == pMonitorBuffer\n");
        return 1;
    }
    const DWORD channel = session->dwStatusChannelNo;
    const int handle = session->StatusChannelHandle;
    trace.Print(L"dwChan : 0x%x, hChan : %d, lpszPrnName : %s, lpszPrnPath : %s, lpszPrnID : %s\n", channel, handle,
                info.szPrinterName.c_str(), info.szPortName.c_str(), info.szModelID.c_str());
    vig::CBdApi bdApi;
    if (!bdApi.IsEnable()) return 1;

    vig::CStatusInfo statusInfo(info.szDatFileName.c_str());
    Outputs out{pbPopup, pbSoundPlay, bPrinting, pnRealStatusNo, pnSimpleStatusNo};
    // These four are reset before the poll so that a later return of 0 or -1 leaves no old values
    // in them. The simple status number is not reset and keeps the caller's value on those
    // returns.
    Outputs::Set(out.popup, 0);
    Outputs::Set(out.sound, 0);
    Outputs::Set(out.printing, 0);
    Outputs::Set(out.realStatusNo, 0);

    // This default also covers the paths that set no other failure: no channel or handle, no
    // status object, and a reply that was classified as a communication error.
    int failure = kFetchFailed;
    if (channel != 0 && handle != 0) {
        vig::SizeProtocol<DWORD> ask(vig::kMaxAnswerBytes);
        const int fetched = FetchReply(trace, bdApi, handle, ask);
        if (fetched == kFetchReady) {
            const std::span<const std::uint8_t> reply = ask.Answer();
            const DWORD size = static_cast<DWORD>(reply.size());
            std::unique_ptr<vig::CPrinterStatus> status(
                statusInfo.CreateStatusObject(channel, reply.data(), size, 0, 0, 0));
            if (!status) {
                trace.Print(L"ERROR!! : NULL == pStatus\n");
            } else if (status->GetRealStatusNo() == kStatusCommunicationQuiet ||
                       status->GetRealStatusNo() == kStatusCommunicationReported) {
                trace.Print(L"PrGetStatus : ERROR!! : CStatusInfo::COMMUNICATION_ERROR\n");
            } else {
                // Stored only after the communication errors are ruled out, so an unusable reply
                // does not replace the printer's last stored status.
                vig::StorePrinterStatus(info.szPrinterName, info.szPortName, reply.data(), size, channel);
                vig::StoreComStatus(info.szPrinterName, info.szPortName, kComStored);
                trace.Print(L"PrGetStatus : Status info to set Registry\n");

                const int real = status->GetRealStatusNo();
                const int simple = status->GetSimpleStatusNo();
                Outputs::Set(out.realStatusNo, real);
                Outputs::Set(out.simpleStatusNo, simple);
                // 0 means the object holds no parsed reply, 2 stands for printer state 3, and 1
                // for any other state: state 4, for example, gives 1.
                const DWORD printing = !status->HasReply() ? 0 : status->Buff().byPrinterState == 3 ? 2 : 1;
                Outputs::Set(out.printing, printing);

                int& remembered = vig::RememberedRealStatusNo();
                // Keeps a standing warning from notifying on each poll. If real number 7 arrives
                // as a warning twice in a row with printing at 1, the first poll stores 7 and asks
                // Decide, and the second returns with popup and sound at 0. A different number in
                // between is stored and makes the next 7 count as new.
                if (printing == 1 && simple == kSimpleWarning && real == remembered) {
                    Outputs::Set(out.popup, 0);
                    Outputs::Set(out.sound, 0);
                    return 1;
                }
                // Failed polls do not reach this line, so the same warning stays quiet after a
                // short loss of communication.
                remembered = real;
                // The decision for a real reply uses the notify number, whereas the failure path
                // below uses the simple status number.
                Decide(info, status->GetNotifyNo(), out);
                trace.Print(L"PrGetStatus() : Success\n");
                TraceOutputs(trace, iEnableGetStatusErr, out);
                return 1;
            }
        } else {
            failure = fetched;
        }
    }

    trace.Print(L"PrGetStatus : error : %d\n", failure);
    // These two results leave before the stored communication state is touched, so a poll that was
    // merely busy or empty does not mark the printer as failed.
    if (failure == kFetchNoStatus) return 0;
    if (failure == kFetchBusyOrNoMemory) return -1;

    const bool reported = iEnableGetStatusErr > 0;
    int forced = reported ? kStatusCommunicationReported : kStatusCommunicationQuiet;
    // With an open channel the failure is recorded, and an offline printer overrides it. For
    // example, iEnableGetStatusErr 1 with the printer not offline stores kComFailedReported and
    // forces kStatusCommunicationReported; 0 selects the quiet pair.
    if (channel != 0 && handle != 0) {
        DWORD comStatus = reported ? kComFailedReported : kComFailedQuiet;
        if (vig::CStatusInfo::CheckPrinterOffline(info.szPrinterName.c_str())) {
            comStatus = kComOffline;
            forced = kStatusOffline;
        }
        // Without a channel, a stored other-model state comes first and is left in place, so the
        // offline check cannot overwrite it. If neither applies, nothing is stored and the forced
        // communication status stands.
        vig::StoreComStatus(info.szPrinterName, info.szPortName, comStatus);
    } else if (vig::ReadComStatus(info.szPrinterName, info.szPortName) == kComOtherModel) {
        forced = kStatusOtherModel;
    } else if (vig::CStatusInfo::CheckPrinterOffline(info.szPrinterName.c_str())) {
        vig::StoreComStatus(info.szPrinterName, info.szPortName, kComOffline);
        forced = kStatusOffline;
    }
    // There is no reply to classify, so the object is built from the forced number alone. This way
    // the failure gets its simple status number and its notification in the same manner as a real
    // status.
    std::unique_ptr<vig::CPrinterStatus> status(statusInfo.CreateStatusObject(channel, nullptr, 0, forced, 0, 0));
    if (!status) {
        trace.Print(L"PrGetStatus() : Error : status object == NULL\n");
        return -1;
    }
    const int simple = status->GetSimpleStatusNo();
    Outputs::Set(out.simpleStatusNo, simple);
    Decide(info, simple, out);
    trace.Print(L"PrGetStatus() : Error\n");
    TraceOutputs(trace, iEnableGetStatusErr, out);
    return 1;
}
