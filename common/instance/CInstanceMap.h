#pragma once
// The shared instance map of the user's session: one status window, one preferences dialog and one
// tray program per printer. A page-file-backed named mapping of 533,000 bytes (portable/
// InstanceMapRecords.h has its records); a named mutex (the map's name + "_ClaimLock") serialises the
// walks and claims of all processes, so two claims of one key at the same moment never make two
// records.
//
// Trace lines go to the library's log unless a sink is set (the tray program sets its own log's).

#include "portable/TraceSink.h"
#include "win/Handles.h"

#include <windows.h>

#include <cstdint>
#include <span>
#include <string>

namespace vig {

inline constexpr int kPreferencesKind = 0, kStatusWindowKind = 1,
                     kTrayKind = 3; // kind 2 uses the status window slot too
inline constexpr wchar_t kDefaultInstanceMapName[] = L"VigV5MapFile_Ink";
inline constexpr wchar_t kInstanceMapLockSuffix[] = L"_ClaimLock";

class CInstanceMap {
public:
    CInstanceMap() = default;
    ~CInstanceMap() { Close(); }
    CInstanceMap(const CInstanceMap&) = delete;
    CInstanceMap& operator=(const CInstanceMap&) = delete;

    // Opens or creates the map of that name (empty: "VigV5MapFile_Ink"); false when it cannot be used.
    bool Open(const std::wstring& mapName);
    void Close();
    bool IsOpen() const { return m_pView.IsValid(); }
    const std::wstring& MapName() const { return m_szMapName; }

    // 0: the slot of `key` is claimed for the caller (set to -1); 1: a live window holds it (*other = it);
    // 2: the map cannot be used or is full.
    int CheckMapPrinter(const std::wstring& key, int kind, HWND* other);
    bool SethWindow(const std::wstring& key, int kind, HWND window);
    // The same with the printer's two names: the key is the printer name, or the port name when the
    // printer name is empty; both are traced.
    bool SethWindow(const std::wstring& printerName, const std::wstring& portName, int kind, HWND window);
    // Clears the slot; when all three slots are empty the record becomes free.
    void ClearSlot(const std::wstring& key, int kind);

    // The window a slot holds now (null when none, or the key has no record).
    HWND SlotWindow(const std::wstring& key, int kind) const;

    // Null: the library's log.
    void SetTraceSink(TraceSink* sink) { m_pTraceSink = sink; }
    TraceSink* GetTraceSink() const { return m_pTraceSink; }

    // Holds the claim lock for several steps that must look like one to other processes (a claim and
    // the storing of the window). Recursive on the owning thread.
    class ClaimLock {
    public:
        explicit ClaimLock(const CInstanceMap& map);
        ~ClaimLock();
        ClaimLock(const ClaimLock&) = delete;
        ClaimLock& operator=(const ClaimLock&) = delete;

    private:
        HANDLE m_hMutex = nullptr;
        bool m_bHeld = false;
    };

private:
    std::span<std::uint8_t> Bytes() const;
    bool SetSlot(const std::wstring& key, int kind, HWND window);

    UniqueHandle m_hMutex;
    UniqueHandle m_hMapping;
    UniqueMappedView m_pView;
    std::wstring m_szMapName;
    TraceSink* m_pTraceSink = nullptr;
};

// The key of a printer in the map: its printer name, or its port name when that is empty.
std::wstring InstanceKey(const std::wstring& printerName, const std::wstring& portName);

// The map name for a printer's driver: install-script "MapFileName" under the driver key, else the
// default. Without a printer name the driver name (when given) finds the install script.
std::wstring InstanceMapName(const std::wstring& printerName, const std::wstring& driverName = L"");

// CheckMapPrinter then, on 0, SethWindow(own), under one hold of the claim lock: 0, 1 (with *other) or
// 2 (also when the map is not open). Traced "enter : MultiExecuteCheck" ... "exit : MultiExecuteCheck".
int MultiExecuteCheck(CInstanceMap& map, const std::wstring& key, int kind, HWND own, HWND* other);

} // namespace vig
