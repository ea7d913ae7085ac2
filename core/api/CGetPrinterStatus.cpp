#include "api/CGetPrinterStatus.h"

#include "api/OsVersionCheck.h"
#include "api/VigDrvRegData.h"
#include "comm/SehGuard.h"
#include "comm/portable/ChannelList.h"
#include "comm/portable/DeviceIdModel.h"
#include "comm/portable/SizeProtocol.h"
#include "datfile/DriverPaths.h"
#include "portable/Text.h"
#include "portable/TracePrint.h"
#include "trace/ScopeTraceSink.h"
#include "trace/TraceScope.h"
#include "win/LibraryLoad.h"
#include "win/WinText.h"

#include <span>

namespace vig {

namespace {

constexpr int kAddressKind = kAddressByPrinter;

// The library's generations from which on it lives in the driver's folder.
constexpr DWORD kLastSearchedGeneration = 3;

// The number of status channels in the table of preference.
constexpr int kStatusChannelCount = 5;

// The name in the system code page, as the library takes it; empty when it cannot be converted
// into the room the library's callers give it (two bytes per character).
std::string AnsiName(const std::wstring& printerName)
{
    std::string ansi = ToCodePage(printerName);
    // A name of 4 characters may take 8 bytes; if the code page needs 3 bytes for each, the 12
    // bytes exceed that and the name is dropped. CheckModelID and SelectChannel report an empty
    // result as kQueryNoMemory.
    if (ansi.size() > 2 * printerName.size()) ansi.clear();
    return ansi;
}

bool LibraryInDriverFolder(DWORD version, const std::wstring& fileName)
{
    // On a system that passes the version test, generation 4 is taken from the driver's folder and
    // generation 3 is not. Generation 0 is decided by the file name alone, compared without regard
    // to case.
    if (CheckOSVersion() < kOsWin2000OrLater) return false;
    return version > kLastSearchedGeneration || (version == 0 && EqualsNoCase(ToU16(fileName), u"BDAPI4.DLL"));
}

} // namespace

CGetPrinterStatus::~CGetPrinterStatus()
{
    // Every path of ProcMain ends the use itself; this covers an escape in between.
    if (m_bInitialized || m_hBdapi) EndProc(0);
}

int CGetPrinterStatus::ProcMain(const std::wstring& printerName, BYTE** buffer)
{
    TraceScope trace(L"CGetPrinterStatus::ProcMain");
    trace.Print(L"PrinterName = %s\n", printerName.c_str());
    if (printerName.empty()) return kQueryNoName;
    if (!buffer) return kQueryNoBufferPointer;
    *buffer = nullptr;

    int result = StartProc(printerName);
    // No EndProc is needed here: StartProc fails either before BDInitialize or with a negative
    // result from it, so no BDRelease is owed and no channel is open. Dropping the module is
    // enough, and the destructor then finds nothing to do.
    if (result < 0) {
        trace.Print(L"Error : StartProc() : %d\n", result);
        m_hBdapi.Reset();
        return result;
    }
    result = CheckModelID(printerName);
    if (result < 0) {
        trace.Print(L"Error : CheckModelID() : %d\n", result);
        EndProc(0);
        return result;
    }
    const int handle = SelectChannel(printerName);
    // A handle of 0 counts as not open and is returned as the query's result, so the caller can
    // get 0 without any reply having been read.
    if (handle <= 0) {
        trace.Print(L"Error : SelectChannel() : %d\n", handle);
        EndProc(0);
        return handle;
    }
    result = GetPrnStatus(handle, buffer);
    // The buffer may already be allocated when this fails. It is not freed here because *buffer
    // has passed it to the caller.
    if (result <= 0) {
        trace.Print(L"Error : GetPrnStatus() : %d\n", result);
        EndProc(handle);
        return result;
    }
    // The library can be unloaded before the reply is traced, since the reply lies in memory from
    // GlobalAlloc and not in the library.
    EndProc(handle);
    // The buffer holds `result` bytes and a zero after them.
    const std::span<const std::uint8_t> reply(*buffer, static_cast<std::size_t>(result));
    trace.Print(L"Status : %s\n", FromCodePage(TextOfAnswer(reply)).c_str());
    ScopeTraceSink sink(trace);
    TraceHexDump(SinkIfOn(sink), "Binary_Data:", ReplyBytes(reply.data(), reply.size()));
    trace.Print(L"StatusSize : %d\n", result);
    return result;
}

int CGetPrinterStatus::StartProc(const std::wstring& printerName)
{
    TraceScope trace(L"CGetPrinterStatus::StartProc");
    if (!LoadBdapi(printerName)) return kQueryNoLibrary;
    if (!m_Fn.ResolveQuerySet(m_hBdapi.Get())) return kQueryMissingFunction;
    const int result = CallLibrary(trace, L"BDInitialize", [this] { return m_Fn.BDInitialize(); });
    m_bInitialized = result >= 0;
    return result;
}

bool CGetPrinterStatus::LoadBdapi(const std::wstring& printerName)
{
    TraceScope trace(L"CGetPrinterStatus::LoadBdapi");
    std::wstring fileName;
    if (GetVigDrvRegData(printerName, L"BDAPI32", fileName) < 0) return false;
    if (fileName.empty()) fileName = L"BDAPI.DLL";
    std::wstring path = fileName;
    if (LibraryInDriverFolder(GetBdApiVersion(std::wstring(), printerName), fileName)) {
        std::wstring directory;
        if (GetVigDrvRegData(printerName, L"InstallPath", directory) < 0 || directory.empty()) {
            trace.Print(L"Error : Get Driver Directory\n");
            return false;
        }
        if (directory.back() == L'\\') directory.pop_back();
        path = JoinPath(directory, fileName);
    }
    trace.Print(L"BDAPI full path : %s\n", path.c_str());
    // The driver's file by its full path; an older generation's bare name only from the program's and
    // the system's folders, never the current folder or PATH.
    m_hBdapi.Reset(IsFullPath(path) ? LoadLibraryFromPath(path) : LoadLibraryFromDefaultDirs(path));
    trace.Print(L"BDAPI.DLL Instance Handle : 0x%08X\n",
                static_cast<unsigned>(reinterpret_cast<UINT_PTR>(m_hBdapi.Get())));
    return m_hBdapi.IsValid();
}

int CGetPrinterStatus::CheckModelID(const std::wstring& printerName)
{
    TraceScope trace(L"CGetPrinterStatus::CheckModelID");
    const std::string ansiName = AnsiName(printerName);
    if (ansiName.empty()) return kQueryNoMemory;
    std::wstring target;
    if (const int found = GetVigDrvRegData(printerName, L"ModelID", target); found < 0) return found;
    trace.Print(L"Target ModelID : %s\n", target.c_str());

    SizeProtocol<DWORD> ask(kMaxAnswerBytes);
    auto call = [&](BYTE* buffer, DWORD* size) {
        return CallLibrary(trace, buffer ? L"BDGetDeviceID(2nd)" : L"BDGetDeviceID(1st)", [&] {
            return m_Fn.BDGetDeviceID(kAddressKind, ansiName.c_str(), reinterpret_cast<char*>(buffer), size);
        });
    };
    int result = ask.AskSize(call);
    if (result != kBdMoreData) return result;
    if (static_cast<int>(ask.Asked()) <= 0) return kBdMoreData;
    if (ask.Fetch(call) != SizeStep::Fetched) return kQueryNoMemory;
    result = ask.Result();
    if (result < 0) return result;
    const std::wstring text = FromCodePage(TextOfAnswer(ask.Answer()));
    trace.Print(L"DeviceID : %s\n", text.c_str());
    return ModelOfDeviceId(text) == target ? 1 : kQueryOtherModel;
}

int CGetPrinterStatus::SelectChannel(const std::wstring& printerName)
{
    TraceScope trace(L"CGetPrinterStatus::SelectChannel");
    const std::string ansiName = AnsiName(printerName);
    if (ansiName.empty()) return kQueryNoMemory;

    SizeProtocol<DWORD> ask(kMaxAnswerBytes);
    auto call = [&](BYTE* buffer, DWORD* size) {
        return CallLibrary(trace, buffer ? L"BDGetAvailableChannel(2nd)" : L"BDGetAvailableChannel(1st)",
                           [&] { return m_Fn.BDGetAvailableChannel(kAddressKind, ansiName.c_str(), buffer, size); });
    };
    int result = ask.AskSize(call);
    // A count without a buffer would be no list at all.
    if (result > 0) return kQueryNoChannel;
    if (result != kBdMoreData) return result;
    if (ask.Fetch(call) != SizeStep::Fetched) return kQueryNoMemory;
    result = ask.Result();
    if (result <= 0) return result;
    const int count = result;
    const std::span<const std::uint8_t> list = ask.Answer();

    for (int target = 0; target < kStatusChannelCount; ++target) {
        const DWORD channel = StatusChannelAt(target);
        trace.Print(L"Target Channel : 0x%08x\n", static_cast<unsigned>(channel));
        ChannelEntry entry;
        // ReadChannelEntry keeps within both the count and the bytes the library was given.
        for (int index = 0; ReadChannelEntry(list.data(), list.size(), count, index, entry); ++index) {
            trace.Print(L"ChanBuff.Channel : 0x%08x, ChanBuff.Mode : 0x%04x\n", static_cast<unsigned>(entry.dwChannel),
                        static_cast<unsigned>(entry.wMode));
            if (entry.dwChannel != channel || (entry.wMode & kModeStatus) == 0) continue;
            trace.Print(L"Open Channel : 0x%08x\n", static_cast<unsigned>(channel));
            m_dwChannel = channel;
            m_wMode = entry.wMode;
            return CallLibrary(trace, L"BDOpenChannel",
                               [&] { return m_Fn.BDOpenChannel(kAddressKind, ansiName.c_str(), channel); });
        }
    }
    return kQueryNoChannel;
}

int CGetPrinterStatus::GetPrnStatus(int handle, BYTE** buffer)
{
    TraceScope trace(L"CGetPrinterStatus::GetPrnStatus");
    SizeProtocol<DWORD> ask(kMaxAnswerBytes);
    auto call = [&](BYTE* buffer, DWORD* size) {
        return CallLibrary(trace, buffer ? L"BDGetStatus(2nd)" : L"BDGetStatus(1st)",
                           [&] { return m_Fn.BDGetStatus(handle, buffer, size); });
    };
    int result = ask.AskSize(call);
    trace.Print(L"hChannel = %#x, iRet = %d\n", static_cast<unsigned>(handle), result);
    // A size without a buffer is no reply the caller could read.
    if (result > 0) return 0;
    if (result != kBdMoreData) return result;
    if (!ask.Believable()) return kQueryNoMemory;

    BYTE* reply = static_cast<BYTE*>(::GlobalAlloc(GMEM_FIXED | GMEM_ZEROINIT, ask.BufferBytes()));
    if (!reply) return kQueryNoMemory;
    *buffer = reply; // the caller's from here on, whatever follows
    ask.FetchInto(call, reply);
    result = ask.Result();
    trace.Print(L"iSize = %d\n", result);
    // The reply's size is the believed length, never what the library merely claims.
    return result > 0 ? static_cast<int>(ask.Length()) : result;
}

void CGetPrinterStatus::EndProc(int handle)
{
    TraceScope trace(L"CGetPrinterStatus::EndProc");
    // The query's own close line carries a semicolon.
    if (handle > 0 && m_Fn.BDCloseChannel)
        CallLibrary(trace, L"BDCloseChannel;", [&] { return m_Fn.BDCloseChannel(handle); });
    if (m_bInitialized && m_Fn.BDRelease) CallLibrary(trace, L"BDRelease", [this] { return m_Fn.BDRelease(); });
    m_bInitialized = false;
    m_Fn.Clear();
    m_hBdapi.Reset();
}

} // namespace vig
