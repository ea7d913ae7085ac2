/*
 * Binds the process to one printer communication library and passes calls through to it. Attach
 * and Detach count the users: the first successful Attach loads the library, resolves its
 * functions and calls BDInitialize, and the Detach that brings the count to zero undoes this
 * through Destroy. Names are converted to the ANSI code page before they reach the library. The
 * channel list and device ID are fetched by asking for the size first and the data second, then
 * cached, each under its own lock. Channel calls go straight through the resolved function
 * pointers, without those locks.
 */
#include "comm/CBdApiBase.h"

#include "base/CBaseInfo.h"
#include "comm/SehGuard.h"
#include "comm/portable/ChannelList.h"
#include "comm/portable/SizeProtocol.h"
#include "datfile/CDatReader.h"
#include "datfile/DriverPaths.h"
#include "resource/ModulePaths.h"
#include "trace/TraceScope.h"
#include "win/LibraryLoad.h"
#include "win/WinText.h"

namespace vig {

namespace {

// The size protocol for one of the cached answers, between its "Before:" and "After:" lines. True
// when the second call was made: the answer and its result are in `ask`.
template <typename LibraryCall>
bool AskTraced(TraceScope& trace, const wchar_t* function, const wchar_t* secondResultName, SizeProtocol<DWORD>& ask,
               LibraryCall&& libraryCall)
{
    auto call = [&](BYTE* buffer, DWORD* size) {
        // A call without a buffer is the size query and one with a buffer is the fetch; the trace
        // name tells them apart.
        const std::wstring what = std::wstring(function) + (buffer ? L"(2nd)" : L"(1st)");
        return CallLibrary(trace, what.c_str(), [&] { return libraryCall(buffer, size); });
    };
    trace.Print(L"Before:%s(1st)\n", function);
    const int result = ask.AskSize(call);
    trace.Print(L"After:%s(1st), result : %d\n", function, result);
    // Only a "more data" result with a nonzero, believable size leads to a second call. On any
    // other outcome the caller can still read the first result through ask.First().
    if (result != kBdMoreData || ask.Asked() == 0 || !ask.Believable()) return false;
    trace.Print(L"Before:%s(2nd)\n", function);
    if (ask.Fetch(call) != SizeStep::Fetched) return false;
    trace.Print(L"After:%s(2nd), %s : %d\n", function, secondResultName, ask.Result());
    return true;
}

} // namespace

CBdApiBase& CBdApiBase::Instance()
{
    // Built on first use; C++ makes this initialization thread-safe.
    static CBdApiBase base;
    return base;
}

CBdApiBase::CBdApiBase()
{
    TraceScope trace(L"CBdApiBase::CBdApiBase");
    // A lock that could not be created is just traced here; Initialize then refuses to load the
    // library.
    if (!m_CsBDGetAvailableChannel.IsInitialized()) trace.Print(L"m_CsBDGetAvailableChannel failed\n");
    if (!m_CsBDGetDeviceID.IsInitialized()) trace.Print(L"m_CsBDGetDeviceID failed\n");
}

// The process is going away: the library may already be gone, so nothing is called into it.
CBdApiBase::~CBdApiBase() { m_hInst.Release(); }

// Converts a name to the ANSI code page. `out` is empty unless the conversion succeeds, and an
// empty name succeeds with an empty result. `error` is nonzero only when Windows itself reported a
// failure, so a null or overlong name returns false with error 0.
bool ToLibraryName(const wchar_t* name, std::string& out, DWORD& error)
{
    out.clear();
    error = 0;
    if (!name) return false;
    const std::size_t length = wcslen(name);
    if (length == 0) return true;
    // The limit keeps the buffer size within an int: 0x3FFFFFFF * 2 + 1 is exactly 0x7FFFFFFF.
    if (length > 0x3FFFFFFF) return false;
    std::string buffer(length * 2 + 1, '\0');
    const int written = ::WideCharToMultiByte(CP_ACP, 0, name, static_cast<int>(length), buffer.data(),
                                              static_cast<int>(buffer.size()), nullptr, nullptr);
    if (written <= 0) {
        error = ::GetLastError();
        return false;
    }
    // The length was passed explicitly, so `written` counts no terminator and is the exact text
    // length.
    buffer.resize(static_cast<std::size_t>(written));
    out = std::move(buffer);
    return true;
}

void CBdApiBase::LoadLibraryFile()
{
    TraceScope trace(L"CBdApiBase::LoadLibraryFile");
    const PrinterIdentity info = CBaseInfo::Instance().Snapshot();
    CDatReader reader;
    std::wstring fileName;
    // If the printer's data cannot be read, the name stays empty and the driver's own library is
    // skipped.
    if (reader.LoadByPrinter(info.szPrinterName))
        fileName = reader.GetPrivateRegString(DriverKeyPath(info.szDriverName), L"BDAPI32");
    if (!fileName.empty()) {
        trace.Print(L"Before:LoadLibrary(%s)\n", fileName.c_str());
        // The install path ends in a backslash; nothing is inserted between it and the name.
        std::wstring path;
        if (JoinInstallPath(DriverIdentity{info.szDriverName, info.szModelID, info.szPrinterName}, fileName, path)) {
            trace.Print(L"strBdapiFileName = %s\n", path.c_str());
            m_hInst.Reset(LoadLibraryFromPath(path));
        }
        trace.Print(L"After:LoadLibrary(), m_hInst : %d\n", static_cast<int>(reinterpret_cast<INT_PTR>(m_hInst.Get())));
    }
    // Reached with no module when no name was configured, the path could not be joined or the load
    // failed.
    if (!m_hInst) {
        trace.Print(L"Before:[2nd]LoadLibrary(BDAPI.DLL)\n");
        // Only the program's and the system's folders: a file of that name in the current folder or
        // on PATH is nobody's communication library.
        m_hInst.Reset(LoadLibraryFromDefaultDirs(L"BDAPI.DLL"));
        trace.Print(L"After:[2nd]LoadLibrary(), m_hInst : %d\n",
                    static_cast<int>(reinterpret_cast<INT_PTR>(m_hInst.Get())));
    }
}

bool CBdApiBase::Attach()
{
    CCsHold hold(m_CsLife);
    // The reference is counted even if Initialize fails, so a false result still has to be matched
    // by a Detach. While the library is not enabled, each further Attach tries again.
    ++m_lRefCount;
    if (!m_bEnable.load()) Initialize();
    return m_bEnable.load();
}

void CBdApiBase::Detach()
{
    CCsHold hold(m_CsLife);
    // The count stops at zero, so a surplus Detach cannot make it negative and block Destroy's
    // test for zero.
    if (m_lRefCount.load() > 0) --m_lRefCount;
    // Destroy returns at once while references remain.
    Destroy();
}

void CBdApiBase::AddRef()
{
    CCsHold hold(m_CsLife);
    ++m_lRefCount;
}

void CBdApiBase::Release()
{
    CCsHold hold(m_CsLife);
    // Unlike Detach, this lowers the count without unloading. If it drops the last reference, the
    // library stays loaded until Destroy next runs.
    if (m_lRefCount.load() > 0) --m_lRefCount;
}

bool CBdApiBase::Initialize()
{
    // Attach already holds m_CsLife when it calls this, so the lock must allow the same thread to
    // enter again. The same holds for Destroy under Detach.
    CCsHold hold(m_CsLife);
    TraceScope trace(L"CBdApiBase::Initialize");
    if (!m_CsBDGetAvailableChannel.IsInitialized() || !m_CsBDGetDeviceID.IsInitialized()) return false;
    if (!m_hInst) LoadLibraryFile();
    // A negative m_hBdApi means not initialized. A module that is already loaded is kept, so a
    // retry repeats only the resolving and BDInitialize.
    if (m_hBdApi < 0 && m_hInst) {
        if (m_Fn.Resolve(m_hInst.Get())) {
            trace.Print(L"Before:BDInitialize()\n");
            m_hBdApi = CallLibrary(trace, L"BDInitialize", [&] { return m_Fn.BDInitialize(); });
            // Only a result of exactly 0 enables the binding.
            m_bEnable.store(m_hBdApi == 0);
            trace.Print(L"After:BDInitialize(), m_hBdApi : %d, m_bEnable : %d\n", m_hBdApi, m_bEnable.load() ? 1 : 0);
        }
    }
    return m_bEnable.load();
}

void CBdApiBase::Destroy()
{
    CCsHold hold(m_CsLife);
    if (m_lRefCount.load() != 0) return;
    TraceScope trace(L"CBdApiBase::Destroy");
    {
        // Taken while m_CsLife is held. Code that needs both locks must take them in this order,
        // or two threads could deadlock.
        CCsHold list(m_CsBDGetAvailableChannel);
        m_ChannelList.clear();
        m_iChannelCount = -1;
    }
    // BDRelease has to run before the module is freed, because its code lies in that module.
    if (m_hBdApi >= 0 && m_Fn.BDRelease) {
        trace.Print(L"Before:BDRelease()\n");
        const int result = CallLibrary(trace, L"BDRelease", [&] { return m_Fn.BDRelease(); });
        trace.Print(L"After:BDRelease(), result : %d\n", result);
    }
    if (m_hInst) {
        trace.Print(L"Before:FreeLibrary(%d)\n", static_cast<int>(reinterpret_cast<INT_PTR>(m_hInst.Get())));
        m_hInst.Reset();
        trace.Print(L"After:FreeLibrary()\n");
    }
    m_bEnable.store(false);
    // The pointers would dangle after the unload. Once they are null, the Call functions return
    // kBdNoBase instead of jumping through them.
    m_Fn.Clear();
    m_hBdApi = -1;
}

std::vector<BYTE> CBdApiBase::ChannelList() const
{
    CCsHold hold(m_CsBDGetAvailableChannel);
    // Returns a copy made under the lock, so the caller's list is unaffected by a later refresh or
    // Destroy.
    return m_ChannelList;
}

int CBdApiBase::ChannelCount() const
{
    CCsHold hold(m_CsBDGetAvailableChannel);
    return m_iChannelCount;
}

int CBdApiBase::BDGetAvailableChannel(int kind, const wchar_t* name, std::vector<BYTE>* list)
{
    CCsHold hold(m_CsBDGetAvailableChannel);
    TraceScope trace(L"enter : CBdApiBase::BDGetAvailableChannel");
    if (list) list->clear();
    // `exit` only numbers the way out for the trace; `result` is what the caller gets. The list is
    // copied out only with a positive count.
    auto leave = [&](int exit, int result) {
        if (list && result > 0) *list = m_ChannelList;
        trace.Print(L"leave : CBdApiBase::BDGetAvailableChannel : %d\n", exit);
        return result;
    };
    if (!m_bEnable) return leave(1, -1);
    if (!name) return leave(2, -1);
    // The cached list answers whatever kind and name are passed, until Destroy clears it.
    if (m_iChannelCount > 0 && !m_ChannelList.empty()) return leave(3, m_iChannelCount);

    std::string narrow;
    DWORD error = 0;
    if (!ToLibraryName(name, narrow, error)) {
        trace.Print(L"PrinterName Convert Error : %d\n", static_cast<int>(error));
        return leave(4, -1);
    }
    m_ChannelList.clear();
    m_iChannelCount = -1;
    SizeProtocol<DWORD> ask(kMaxAnswerBytes);
    if (AskTraced(trace, L"BDGetAvailableChannel", L"result(ChannelCount)", ask, [&](BYTE* buffer, DWORD* size) {
            return m_Fn.BDGetAvailableChannel(kind, narrow.c_str(), buffer, size);
        })) {
        // A count the answer cannot hold is cut to what it holds.
        const std::span<const std::uint8_t> list = ask.Answer();
        // Whole entries only: if the library reports 8 channels but the answer has room for 5, the
        // count becomes 5.
        const int fits = static_cast<int>(list.size() / kChannelEntryBytes);
        const int count = ask.Result() < fits ? ask.Result() : fits;
        // With no usable entry the cache stays empty and the count -1, so the next call asks the
        // library again.
        if (count > 0) {
            m_ChannelList.assign(list.begin(), list.end());
            m_iChannelCount = count;
        }
    }
    return leave(5, m_iChannelCount);
}

std::wstring CBdApiBase::BDGetDeviceID(int kind, const wchar_t* name, int* libraryResult)
{
    CCsHold hold(m_CsBDGetDeviceID);
    // Stays 0 on the early exits and when the cached ID is returned; it is set again only after
    // the library has been asked.
    if (libraryResult) *libraryResult = 0;
    TraceScope trace(L"enter : CBdApiBase::BDGetDeviceID");
    auto leave = [&](int exit) {
        trace.Print(L"leave : CBdApiBase::BDGetDeviceID : %d\n", exit);
        return m_szDeviceID;
    };
    if (!m_bEnable) {
        trace.Print(L"leave : CBdApiBase::BDGetDeviceID : %d\n", 1);
        return {};
    }
    if (!name) {
        trace.Print(L"leave : CBdApiBase::BDGetDeviceID : %d\n", 2);
        return {};
    }
    // Once an ID has been read it is returned for later calls, whatever kind and name they pass.
    if (!m_szDeviceID.empty()) return leave(3);

    std::string narrow;
    DWORD error = 0;
    if (!ToLibraryName(name, narrow, error)) {
        trace.Print(L"PrinterName Convert Error : %d\n", static_cast<int>(error));
        trace.Print(L"leave : CBdApiBase::BDGetDeviceID : %d\n", 4);
        return {};
    }
    m_szDeviceID.clear();
    SizeProtocol<DWORD> ask(kMaxAnswerBytes);
    const bool fetched =
        AskTraced(trace, L"BDGetDeviceID", L"result(DeviceID Length)", ask, [&](BYTE* buffer, DWORD* size) {
            return m_Fn.BDGetDeviceID(kind, narrow.c_str(), reinterpret_cast<char*>(buffer), size);
        });
    // Without a completed fetch, the size query's own result is reported, so the caller can see
    // why no ID came back.
    if (libraryResult) *libraryResult = fetched ? ask.Result() : ask.First();
    // A negative result leaves the ID empty, and an empty ID is not taken as cached, so the next
    // call tries again.
    if (fetched && ask.Result() >= 0) {
        m_szDeviceID = FromCodePage(TextOfAnswer(ask.Answer()));
        trace.Print(L"DeviceID : %s\n", m_szDeviceID.c_str());
    }
    return leave(5);
}

int CBdApiBase::BDOpenChannel(int kind, const wchar_t* name, DWORD channel)
{
    TraceScope trace(L"CBdApiBase::BDOpenChannel");
    // A disabled binding, a null name and a failed conversion all give -1 without reaching the
    // library; otherwise its result is passed on as the channel handle.
    if (!m_bEnable || !name) return -1;
    std::string narrow;
    DWORD error = 0;
    if (!ToLibraryName(name, narrow, error)) {
        trace.Print(L"PrinterName Convert Error : %d\n", static_cast<int>(error));
        return -1;
    }
    trace.Print(L"Before:BDOpenChannel\n");
    const int result =
        CallLibrary(trace, L"BDOpenChannel", [&] { return m_Fn.BDOpenChannel(kind, narrow.c_str(), channel); });
    trace.Print(L"After:BDOpenChannel, result(ChannelHandle) : %d\n", result);
    return result;
}

int CBdApiBase::CallCloseChannel(int handle)
{
    TraceScope trace(L"CBdApiBase::BDCloseChannel");
    // The pointer is null before the functions are resolved and after Destroy. The other Call
    // functions make the same test, and none of them looks at m_bEnable.
    if (!m_Fn.BDCloseChannel) return kBdNoBase;
    return CallLibrary(trace, L"BDCloseChannel", [&] { return m_Fn.BDCloseChannel(handle); });
}

int CBdApiBase::CallGetStatus(int handle, BYTE* buffer, DWORD* size)
{
    TraceScope trace(L"CBdApiBase::BDGetStatus");
    if (!m_Fn.BDGetStatus) return kBdNoBase;
    return CallLibrary(trace, L"BDGetStatus", [&] { return m_Fn.BDGetStatus(handle, buffer, size); });
}

int CBdApiBase::CallReceiveCancel(int handle)
{
    TraceScope trace(L"CBdApiBase::BDReceiveCancel");
    if (!m_Fn.BDReceiveCancel) return kBdNoBase;
    return CallLibrary(trace, L"BDReceiveCancel", [&] { return m_Fn.BDReceiveCancel(handle); });
}

int CBdApiBase::CallSend(int handle, const BYTE* bytes, DWORD count)
{
    TraceScope trace(L"CBdApiBase::BDSend");
    if (!m_Fn.BDSend) return kBdNoBase;
    return CallLibrary(trace, L"BDSend", [&] { return m_Fn.BDSend(handle, bytes, count); });
}

int CBdApiBase::CallReceive(int handle, BYTE* buffer, DWORD* size, DWORD timeoutMs)
{
    TraceScope trace(L"CBdApiBase::BDReceive");
    if (!m_Fn.BDReceive) return kBdNoBase;
    // `size` goes to the library unchanged, so the caller must set it as the library expects and
    // read it back afterwards.
    return CallLibrary(trace, L"BDReceive", [&] { return m_Fn.BDReceive(handle, buffer, size, timeoutMs); });
}

} // namespace vig
