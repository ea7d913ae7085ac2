#include "cartridge/CInkMonitor.h"

#include "cartridge/portable/InkMonitorRules.h"
#include "datfile/CDatReader.h"
#include "launch/LauncherStart.h"
#include "launch/ParameterFile.h"
#include "registry/IcJpKey.h"
#include "registry/PrinterKeyLookup.h"
#include "registry/RegistryKey.h"
#include "status/portable/StatusBuff.h"
#include "trace/TraceScope.h"
#include "win/Handles.h"
#include "win/WinText.h"

#include <vector>

namespace vig {

namespace {

constexpr wchar_t kColor[] = L"Color";
constexpr wchar_t kInkRemain[] = L"InkRemain";
constexpr wchar_t kPopup[] = L"Popup";
constexpr wchar_t kIsPopup[] = L"IsPopup";
constexpr wchar_t kDisable[] = L"Disable";
// "Color" holds a colour code of two letters; a longer value is no code of ours.
constexpr DWORD kColorBytes = 16 * sizeof(wchar_t);

std::wstring IcJpPath(const std::wstring& printerKeyPath) { return printerKeyPath + L"\\IC_JP"; }

std::wstring PerInkPath(const std::wstring& printerKeyPath, int position)
{
    return IcJpPath(printerKeyPath) + L"\\PopupInk" + ToWide(TwoDigits(position));
}

InkRecord ReadRecord(const RegistryKey& key)
{
    InkRecord record;
    record.color = ToU16(key.ReadString(kColor, L"", kColorBytes));
    record.inkRemain = key.ReadNumber(kInkRemain, 0);
    record.popup = key.ReadNumber(kPopup, kPopupNone);
    record.isPopup = key.ReadNumber(kIsPopup, 0);
    return record;
}

void WriteRecord(RegistryKey& key, const InkRecordWrites& writes)
{
    if (!key.IsOpen()) return;
    for (const InkRecordWrite& write : writes) {
        switch (write.value) {
        case InkValue::Popup:
            key.WriteNumber(kPopup, write.number);
            break;
        case InkValue::InkRemain:
            key.WriteNumber(kInkRemain, write.number);
            break;
        case InkValue::IsPopup:
            key.WriteNumber(kIsPopup, write.number);
            break;
        case InkValue::Color:
            key.WriteString(kColor, ToWide(write.text));
            break;
        }
    }
}

bool MutexExists(const std::wstring& name)
{
    return UniqueHandle{::OpenMutexW(SYNCHRONIZE, FALSE, name.c_str())}.IsValid();
}

// The pass's own preparation of "IC_JP": as CheckIniFlagIC_JP, without "EnvCheck".
bool PrepareSettings(const InkMonitorTarget& target, TraceScope& trace)
{
    RegistryKey existing(HKEY_CURRENT_USER, IcJpPath(target.printerKeyPath), KEY_READ);
    if (existing.Open()) {
        trace.Print(L"HKCU IC_JP already exist\n");
        return true;
    }
    DWORD envCheck = 0;
    return PrepareIcJpKey(target.printerKeyPath, target.driverName, envCheck, false) >= 0;
}

} // namespace

int CheckIniFlagIC_JP(const std::wstring& printerKeyPath, const std::wstring& driverName, DWORD* envCheck)
{
    TraceScope trace(L"CheckIniFlagIC_JP");
    DWORD value = 1;
    const int result = PrepareIcJpKey(printerKeyPath, driverName, value, true);
    if (envCheck && result >= 0) *envCheck = value;
    return result;
}

int CInkMonitor::InkMonitorExec(const std::wstring& printerName, const std::wstring& driverName,
                                const std::wstring& portName, const std::wstring& modelId, const std::wstring& kind,
                                int position)
{
    TraceScope trace(L"CInkMonitor::InkMonitorExec");
    if (MutexExists(ToWide(InkMonitorInstanceName(ToU16(printerName), position)))) {
        trace.Print(L"Mutex Find\n");
        return 0;
    }
    std::wstring printerKey;
    bool allowed = false;
    if (FindPrinterKey(printerName, portName, printerKey)) {
        RegistryKey perInk(HKEY_CURRENT_USER, PerInkPath(printerKey, position), KEY_READ);
        const bool exists = perInk.Open();
        allowed = InkNoticeAllowed(exists, exists ? ReadRecord(perInk) : InkRecord{}, ToU16(kind));
    }
    if (!allowed) {
        trace.Print(L"PopupCheck FALSE\n");
        return 0;
    }
    std::wstring program;
    {
        CDatReader reader;
        if (reader.LoadByPrinter(printerName))
            program = reader.GetPrivateRegString(L"Software\\NORVA\\VIG3\\Driver\\" + driverName, L"INKMONITOR_NAME");
    }
    trace.Print(L"cDatReader.GetPrivateRegString : csInstallPath : %s\n", program.c_str());
    const std::u16string printer = ToU16(printerName), driver = ToU16(driverName), port = ToU16(portName),
                         model = ToU16(modelId);
    std::u16string missing;
    const std::optional<std::u16string> text =
        InkMonitorParameterText({printer, driver, port, model}, ToU16(kind), position, missing);
    if (!text) {
        if (!missing.empty()) trace.Print(L"%s", ToWide(missing).c_str());
        return 0;
    }
    if (program.empty()) return 0;
    // Written with its terminating zero, as the ink-order pop-up's file is.
    std::wstring fileName;
    if (!WriteParameterFile(ToWide(*text) + std::wstring(1, L'\0'), fileName, false)) return 0;
    trace.Print(L"CmdLine = %s\n", LauncherCommandLine(program, fileName).c_str());
    if (!StartLauncher(program, fileName)) {
        DeleteParameterFile(fileName);
        return 0;
    }
    RegistryKey perInk(HKEY_CURRENT_USER, PerInkPath(printerKey, position), KEY_READ | KEY_WRITE);
    if (perInk.Open()) perInk.WriteNumber(kPopup, PopupAfterNotice(ToU16(kind)));
    return 1;
}

void CInkMonitor::PopupInkMonitor(const InkMonitorTarget& target, const StatusBuff* status)
{
    TraceScope trace(L"CDetail::PopupInkMonitor");
    if (target.driverName.empty() || target.printerKeyPath.empty()) return;
    if (!PrepareSettings(target, trace)) return;
    {
        RegistryKey settings(HKEY_CURRENT_USER, IcJpPath(target.printerKeyPath), KEY_READ);
        if (!settings.Open()) return;
        if (const DWORD disable = settings.ReadNumber(kDisable, 0); disable == 1) {
            trace.Print(L"InkMonitorPopup Disable    = %d\n", static_cast<int>(disable));
            return;
        }
    }
    if (!status) {
        trace.Print(L"Don't Get Status\n");
        return;
    }
    const std::size_t positions = InkMonitorPositions(target.inkColorNum);
    for (std::size_t i = 0; i < positions; ++i) {
        RegistryKey perInk(HKEY_CURRENT_USER, PerInkPath(target.printerKeyPath, static_cast<int>(i)), KEY_ALL_ACCESS);
        perInk.Open(true);
        const char16_t* color = InkMonitorColor(status->wInkCode[i]);
        // A cartridge the monitor does not know: nothing more this time, no notice either.
        if (!color) return;
        const InkRecord stored = perInk.IsOpen() ? ReadRecord(perInk) : InkRecord{};
        WriteRecord(perInk, UpdateInkRecord(stored, color, status->byInkLevel[i]));
    }
    trace.Print(L"InkStatus Write Registry Complete\n");
    for (const InkNotice& notice : PlanInkNotices(*status, positions))
        InkMonitorExec(target.printerName, target.driverName, target.portName, target.modelId, ToWide(notice.kind),
                       notice.position);
}

} // namespace vig
