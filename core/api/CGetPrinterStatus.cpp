#include "api/CGetPrinterStatus.h"

#include "api/OsVersionCheck.h"
#include "api/VigDrvRegData.h"
#include "comm/ChannelList.h"
#include "comm/DeviceIdModel.h"
#include "comm/SehGuard.h"
#include "datfile/DriverPaths.h"
#include "status/ScopeTraceSink.h"
#include "status/StatusTrace.h"
#include "text/Text.h"
#include "trace/TraceScope.h"
#include "win/WinText.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

namespace vig {

namespace {

constexpr int kAddressKind = kAddressByPrinter;

// Device IDs, channel lists and status replies are a few hundred bytes; a library asking for more
// than this is not believed.
constexpr DWORD kMaxLibraryBytes = 1u << 20;

// The library's generations from which on it lives in the driver's folder.
constexpr DWORD kLastSearchedGeneration = 3;

// The number of status channels in the table of preference.
constexpr int kStatusChannelCount = 5;

template <typename Fn>
bool Resolve(HMODULE module, const char* name, Fn& fn)
{
    fn = reinterpret_cast<Fn>(reinterpret_cast<void*>(::GetProcAddress(module, name)));
    return fn != nullptr;
}

// Calls into the library under the exception guard; an exception is traced and becomes -99.
template <typename F>
int Guarded(TraceScope& trace, const wchar_t* exceptionLine, F&& call)
{
    const GuardedResult r = CallGuarded(call);
    if (r.completed) return r.value;
    trace.Print(L"%s", exceptionLine);
    return kQueryException;
}

// The name in the system code page, as the library takes it; empty when it cannot be converted
// into the room the library's callers give it (two bytes per character).
std::string AnsiName(const std::wstring& printerName)
{
    std::string ansi = ToCodePage(printerName);
    if (ansi.size() > 2 * printerName.size()) ansi.clear();
    return ansi;
}

// A size the library asked for, as a count of bytes to allocate; false when it is not believable.
bool BelievableSize(DWORD size) { return size <= kMaxLibraryBytes; }

bool LibraryInDriverFolder(DWORD version, const std::wstring& fileName)
{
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
    if (handle <= 0) {
        trace.Print(L"Error : SelectChannel() : %d\n", handle);
        EndProc(0);
        return handle;
    }
    result = GetPrnStatus(handle, buffer);
    if (result <= 0) {
        trace.Print(L"Error : GetPrnStatus() : %d\n", result);
        EndProc(handle);
        return result;
    }
    EndProc(handle);
    // The buffer holds `result` bytes and a zero after them.
    const char* reply = reinterpret_cast<const char*>(*buffer);
    trace.Print(L"Status : %s\n", FromCodePage(std::string_view(reply, strnlen(reply, result))).c_str());
    ScopeTraceSink sink(trace);
    TraceHexDump(SinkIfOn(sink), "Binary_Data:", ReplyBytes(*buffer, static_cast<std::size_t>(result)));
    trace.Print(L"StatusSize : %d\n", result);
    return result;
}

int CGetPrinterStatus::StartProc(const std::wstring& printerName)
{
    TraceScope trace(L"CGetPrinterStatus::StartProc");
    if (!LoadBdapi(printerName)) return kQueryNoLibrary;
    const HMODULE module = m_hBdapi.Get();
    const bool all = Resolve(module, "BDInitialize", m_pBDInitialize) & Resolve(module, "BDRelease", m_pBDRelease) &
                     Resolve(module, "BDGetAvailableChannel", m_pBDGetAvailableChannel) &
                     Resolve(module, "BDOpenChannel", m_pBDOpenChannel) &
                     Resolve(module, "BDCloseChannel", m_pBDCloseChannel) &
                     Resolve(module, "BDGetStatus", m_pBDGetStatus) &
                     Resolve(module, "BDGetDeviceID", m_pBDGetDeviceID);
    if (!all) return kQueryMissingFunction;
    const int result = Guarded(trace, L"Exception Error : BDInitialize\n", [this] { return m_pBDInitialize(); });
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
    m_hBdapi.Reset(::LoadLibraryW(path.c_str()));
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

    DWORD size = 0;
    int result = Guarded(trace, L"Exception Error : BDGetDeviceID(1st)\n",
                         [&] { return m_pBDGetDeviceID(kAddressKind, ansiName.c_str(), nullptr, &size); });
    if (result != kBdMoreData) return result;
    if (static_cast<int>(size) <= 0) return kBdMoreData;
    if (!BelievableSize(size)) return kQueryNoMemory;

    std::vector<char> deviceId(size + 1, '\0');
    DWORD bufferSize = size;
    result = Guarded(trace, L"Exception Error : BDGetDeviceID(2nd)\n",
                     [&] { return m_pBDGetDeviceID(kAddressKind, ansiName.c_str(), deviceId.data(), &bufferSize); });
    if (result < 0) return result;
    // Only what the library says it wrote, and never past the buffer.
    const std::size_t written = std::min<std::size_t>(size, static_cast<std::size_t>(result));
    const std::size_t length = strnlen(deviceId.data(), written);
    const std::wstring text = FromCodePage(std::string_view(deviceId.data(), length));
    trace.Print(L"DeviceID : %s\n", text.c_str());
    return ModelOfDeviceId(text) == target ? 1 : kQueryOtherModel;
}

int CGetPrinterStatus::SelectChannel(const std::wstring& printerName)
{
    TraceScope trace(L"CGetPrinterStatus::SelectChannel");
    const std::string ansiName = AnsiName(printerName);
    if (ansiName.empty()) return kQueryNoMemory;

    DWORD size = 0;
    int result = Guarded(trace, L"Exception Error : BDGetAvailableChannel(1st)\n",
                         [&] { return m_pBDGetAvailableChannel(kAddressKind, ansiName.c_str(), nullptr, &size); });
    // A count without a buffer would be no list at all.
    if (result > 0) return kQueryNoChannel;
    if (result != kBdMoreData) return result;
    if (!BelievableSize(size)) return kQueryNoMemory;

    std::vector<BYTE> list(size + 1, 0);
    DWORD bufferSize = size;
    result = Guarded(trace, L"Exception Error : BDGetAvailableChannel(2nd)\n", [&] {
        return m_pBDGetAvailableChannel(kAddressKind, ansiName.c_str(), list.data(), &bufferSize);
    });
    if (result <= 0) return result;
    const int count = result;

    for (int target = 0; target < kStatusChannelCount; ++target) {
        const DWORD channel = StatusChannelAt(target);
        trace.Print(L"Target Channel : 0x%08x\n", static_cast<unsigned>(channel));
        ChannelEntry entry;
        // ReadChannelEntry keeps within both the count and the bytes the library was given.
        for (int index = 0; ReadChannelEntry(list.data(), size, count, index, entry); ++index) {
            trace.Print(L"ChanBuff.Channel : 0x%08x, ChanBuff.Mode : 0x%04x\n", static_cast<unsigned>(entry.dwChannel),
                        static_cast<unsigned>(entry.wMode));
            if (entry.dwChannel != channel || (entry.wMode & kModeStatus) == 0) continue;
            trace.Print(L"Open Channel : 0x%08x\n", static_cast<unsigned>(channel));
            m_dwChannel = channel;
            m_wMode = entry.wMode;
            return Guarded(trace, L"Exception Error : BDOpenChannel\n",
                           [&] { return m_pBDOpenChannel(kAddressKind, ansiName.c_str(), channel); });
        }
    }
    return kQueryNoChannel;
}

int CGetPrinterStatus::GetPrnStatus(int handle, BYTE** buffer)
{
    TraceScope trace(L"CGetPrinterStatus::GetPrnStatus");
    DWORD size = 0;
    int result = Guarded(trace, L"Exception Error : BDGetStatus(1st)\n",
                         [&] { return m_pBDGetStatus(handle, nullptr, &size); });
    trace.Print(L"hChannel = %#x, iRet = %d\n", static_cast<unsigned>(handle), result);
    // A size without a buffer is no reply the caller could read.
    if (result > 0) return 0;
    if (result != kBdMoreData) return result;
    if (!BelievableSize(size)) return kQueryNoMemory;

    BYTE* reply = static_cast<BYTE*>(::GlobalAlloc(GMEM_FIXED | GMEM_ZEROINIT, size + 1));
    if (!reply) return kQueryNoMemory;
    *buffer = reply; // the caller's from here on, whatever follows
    DWORD bufferSize = size;
    result = Guarded(trace, L"Exception Error : BDGetStatus(2nd)\n",
                     [&] { return m_pBDGetStatus(handle, reply, &bufferSize); });
    trace.Print(L"iSize = %d\n", result);
    // Never more than the buffer holds.
    return result > 0 && static_cast<DWORD>(result) > size ? static_cast<int>(size) : result;
}

void CGetPrinterStatus::EndProc(int handle)
{
    TraceScope trace(L"CGetPrinterStatus::EndProc");
    if (handle > 0 && m_pBDCloseChannel)
        Guarded(trace, L"Exception Error : BDCloseChannel;\n", [&] { return m_pBDCloseChannel(handle); });
    if (m_bInitialized && m_pBDRelease)
        Guarded(trace, L"Exception Error : BDRelease\n", [this] { return m_pBDRelease(); });
    m_bInitialized = false;
    m_pBDInitialize = nullptr;
    m_pBDRelease = nullptr;
    m_pBDGetAvailableChannel = nullptr;
    m_pBDOpenChannel = nullptr;
    m_pBDCloseChannel = nullptr;
    m_pBDGetStatus = nullptr;
    m_pBDGetDeviceID = nullptr;
    m_hBdapi.Reset();
}

} // namespace vig
