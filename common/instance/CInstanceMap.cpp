#include "instance/CInstanceMap.h"

#include "datfile/CDatReader.h"
#include "datfile/DriverPaths.h"
#include "portable/InstanceMapRecords.h"
#include "trace/ScopeTraceSink.h"
#include "trace/TraceScope.h"
#include "win/WinText.h"

#include <optional>

namespace vig {

namespace {

// A claim takes microseconds; a holder that keeps the lock this long is stuck, and claiming unguarded
// beats refusing the window.
constexpr DWORD kLockWaitMs = 10000;

// One traced call: lines go to the given sink, else into a scope of the library's log.
class MapTrace {
public:
    MapTrace(TraceSink* sink, const wchar_t* function)
    {
        if (sink) {
            m_pSink = sink;
            return;
        }
        m_Scope.emplace(function);
        if (TraceScope::IsOn()) m_pSink = &m_ScopeSink.emplace(*m_Scope);
    }
    void Line(std::wstring_view text)
    {
        if (!m_pSink) return;
        std::u16string line(text.begin(), text.end());
        line.push_back(u'\n');
        m_pSink->Write(line);
    }
    void Pair(std::wstring_view name, std::wstring_view value)
    {
        if (m_pSink) Line(std::wstring(name) + L" : " + std::wstring(value));
    }

private:
    std::optional<TraceScope> m_Scope;
    std::optional<ScopeTraceSink> m_ScopeSink;
    TraceSink* m_pSink = nullptr;
};

// The signed intptr_t extends the sign in a 32-bit build: 0x80001234 is stored as
// 0xFFFFFFFF80001234, and ToWindow cuts it back to the same handle.
std::int64_t ToSlot(HWND window) { return static_cast<std::int64_t>(reinterpret_cast<std::intptr_t>(window)); }

// A 64-bit value written by a process of the other architecture: window handles are 32-bit values,
// so the cast keeps what identifies the window.
HWND ToWindow(std::int64_t value) { return reinterpret_cast<HWND>(static_cast<std::intptr_t>(value)); }

bool IsLiveWindow(std::int64_t value) { return value != 0 && ::IsWindow(ToWindow(value)) != FALSE; }

} // namespace

// The mutex handle is copied, not owned, so the map must stay open for as long as a lock on it
// lives.
CInstanceMap::ClaimLock::ClaimLock(const CInstanceMap& map) : m_hMutex(map.m_hMutex.Get())
{
    // Without a mutex, or after a timeout, the caller still goes on, unguarded; m_bHeld records
    // whether there is something to release.
    if (!m_hMutex) return;
    const DWORD wait = ::WaitForSingleObject(m_hMutex, kLockWaitMs);
    // An abandoned lock is owned now; the records it guarded are whole, as each is written key last.
    m_bHeld = wait == WAIT_OBJECT_0 || wait == WAIT_ABANDONED;
}

CInstanceMap::ClaimLock::~ClaimLock()
{
    if (m_bHeld) ::ReleaseMutex(m_hMutex);
}

bool CInstanceMap::Open(const std::wstring& mapName)
{
    Close();
    MapTrace trace(m_pTraceSink, L"CInstanceMap::Open");
    m_szMapName = mapName.empty() ? kDefaultInstanceMapName : mapName;
    trace.Pair(L"MapName", m_szMapName);
    // Made before the mapping, since the lock inside mapView needs it. If this fails the map is
    // still opened, without a lock.
    m_hMutex.Reset(::CreateMutexW(nullptr, FALSE, (m_szMapName + kInstanceMapLockSuffix).c_str()));
    // A lambda, so that the lock ends when it returns. The Close after a failure would otherwise
    // close the mutex handle before ReleaseMutex had used it.
    const auto mapView = [this, &trace] {
        // Creating and marking a new map is one step for the others: a process that opens the map
        // while it is being created waits for the end marker.
        const ClaimLock lock(*this);
        const HANDLE mapping = ::CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0,
                                                    static_cast<DWORD>(kInstanceMapSize), m_szMapName.c_str());
        // Read at once, before later calls can overwrite it: on success it tells a new mapping
        // from an existing one, on failure it gives the reason.
        const DWORD error = ::GetLastError();
        m_hMapping.Reset(mapping);
        if (!m_hMapping) {
            trace.Pair(L"error : CreateFileMapping", std::to_wstring(error));
            return false;
        }
        const bool created = error != ERROR_ALREADY_EXISTS;
        // A mapping of that name that is shorter than the map (made by another program) cannot be
        // viewed whole.
        m_pView.Reset(::MapViewOfFile(m_hMapping.Get(), FILE_MAP_READ | FILE_MAP_WRITE, 0, 0, kInstanceMapSize));
        if (!m_pView) {
            trace.Pair(L"error : MapViewOfFile", std::to_wstring(::GetLastError()));
            return false;
        }
        if (created) MarkNewInstanceMap(Bytes());
        trace.Pair(L"Created", created ? L"1" : L"0");
        return true;
    };
    if (mapView()) return true;
    Close();
    return false;
}

void CInstanceMap::Close()
{
    // The view goes before the mapping it was made from. Slots this process claimed are not
    // cleared here; that takes ClearSlot while the map is open.
    m_pView.Reset();
    m_hMapping.Reset();
    m_hMutex.Reset();
}

std::span<std::uint8_t> CInstanceMap::Bytes() const
{
    if (!m_pView) return {};
    return {static_cast<std::uint8_t*>(m_pView.Get()), kInstanceMapSize};
}

int CInstanceMap::CheckMapPrinter(const std::wstring& key, int kind, HWND* other)
{
    MapTrace trace(m_pTraceSink, L"CInstanceMap::CheckMapPrinter");
    if (other) *other = nullptr;
    const std::optional<InstanceSlot> slot = InstanceSlotOfKind(kind);
    if (!IsOpen() || !slot) {
        trace.Line(L"exit : CheckMapPrinter(2)");
        return 2;
    }
    InstanceClaim claim;
    {
        // The block ends this hold before the result is traced. IsLiveWindow is handed in so that
        // the claim can tell a holder that still exists from one that is gone.
        const ClaimLock lock(*this);
        claim = ClaimInstanceSlot(Bytes(), ToU16(key), *slot, IsLiveWindow);
    }
    switch (claim.result) {
    case 0:
        trace.Line(L"exit : CheckMapPrinter(0)[" + std::to_wstring(claim.how) + L"]");
        break;
    case 1:
        if (other) *other = ToWindow(claim.holder);
        trace.Line(L"exit : CheckMapPrinter(1)");
        break;
    default:
        trace.Line(L"exit : CheckMapPrinter(2)");
        break;
    }
    return claim.result;
}

bool CInstanceMap::SethWindow(const std::wstring& key, int kind, HWND window)
{
    return SethWindow(key, std::wstring(), kind, window);
}

bool CInstanceMap::SethWindow(const std::wstring& printerName, const std::wstring& portName, int kind, HWND window)
{
    MapTrace trace(m_pTraceSink, L"CInstanceMap::SethWindow");
    trace.Line(L"enter : SethWindowSub");
    trace.Pair(L"MapName", m_szMapName);
    trace.Pair(L"PrnName", printerName);
    trace.Pair(L"PortName", portName);
    trace.Pair(L"hWnd", std::to_wstring(ToSlot(window)));
    trace.Pair(L"AppSel", std::to_wstring(kind));
    const bool stored = SetSlot(InstanceKey(printerName, portName), kind, window);
    if (!stored) trace.Line(L"error : the printer has no record in the map");
    return stored;
}

bool CInstanceMap::SetSlot(const std::wstring& key, int kind, HWND window)
{
    const std::optional<InstanceSlot> slot = InstanceSlotOfKind(kind);
    if (!IsOpen() || !slot) return false;
    const ClaimLock lock(*this);
    return SetInstanceSlot(Bytes(), ToU16(key), *slot, ToSlot(window));
}

void CInstanceMap::ClearSlot(const std::wstring& key, int kind)
{
    MapTrace trace(m_pTraceSink, L"CInstanceMap::ClearSlot");
    trace.Pair(L"Key", key);
    trace.Pair(L"AppSel", std::to_wstring(kind));
    const std::optional<InstanceSlot> slot = InstanceSlotOfKind(kind);
    if (!IsOpen() || !slot) return;
    const ClaimLock lock(*this);
    ClearInstanceSlot(Bytes(), ToU16(key), *slot);
}

HWND CInstanceMap::SlotWindow(const std::wstring& key, int kind) const
{
    const std::optional<InstanceSlot> slot = InstanceSlotOfKind(kind);
    if (!IsOpen() || !slot) return nullptr;
    const ClaimLock lock(*this);
    const std::optional<std::size_t> record = FindInstanceRecord(Bytes(), ToU16(key));
    return record ? ToWindow(InstanceSlotValue(Bytes(), *record, *slot)) : nullptr;
}

std::wstring InstanceKey(const std::wstring& printerName, const std::wstring& portName)
{
    return printerName.empty() ? portName : printerName;
}

std::wstring InstanceMapName(const std::wstring& printerName, const std::wstring& driverName)
{
    TraceScope trace(L"InstanceMapName");
    CDatReader reader;
    const bool loaded = printerName.empty() ? !driverName.empty() && reader.LoadByDriver(driverName)
                                            : reader.LoadByPrinter(printerName);
    std::wstring name;
    if (loaded) {
        // Prefers the driver name the spooler reported over the caller's, which may be empty when
        // a printer name was given.
        const std::wstring& driver = reader.DriverName().empty() ? driverName : reader.DriverName();
        name = reader.GetPrivateRegString(DriverKeyPath(driver), L"MapFileName");
    }
    if (name.empty() || !FitsPathBuffer(name)) name = kDefaultInstanceMapName;
    trace.Print(L"MapName : %s\n", name.c_str());
    return name;
}

int MultiExecuteCheck(CInstanceMap& map, const std::wstring& key, int kind, HWND own, HWND* other)
{
    MapTrace trace(map.GetTraceSink(), L"MultiExecuteCheck");
    trace.Line(L"enter : MultiExecuteCheck");
    if (other) *other = nullptr;
    int result = 2;
    if (map.IsOpen()) {
        // Another process sees the claim only with this window in it, never the -1 placeholder.
        const CInstanceMap::ClaimLock lock(map);
        result = map.CheckMapPrinter(key, kind, other);
        // A claim whose window could not be stored is reported as 2, so the caller does not take
        // the slot for its own.
        if (result == 0 && !map.SethWindow(key, kind, own)) result = 2;
    }
    trace.Pair(L"Result", std::to_wstring(result));
    trace.Line(L"exit : MultiExecuteCheck");
    return result;
}

} // namespace vig
