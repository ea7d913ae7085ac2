#include "registry/NotifyDecision.h"

#include "registry/NotifyValues.h"
#include "registry/RegistryKey.h"
#include "trace/TraceScope.h"

#include <cwchar>

namespace vig {

int DecideNotification(CPollPrinterKey& printerKey, int statusNumber, DWORD& popup, DWORD& sound)
{
    TraceScope trace(L"DecideNotification");
    popup = 0;
    sound = 0;
    const RegistryKey* key = printerKey.Open();
    if (!key) return 1;
    const DWORD soundEnabled = key->ReadNumber(kSoundNotifyEnableValue, 0);
    RegistryKey notify(key->Handle(), kNotifyKeyName, KEY_READ);
    if (!notify.Open()) {
        sound = soundEnabled;
        trace.Print(L"Notify not opened, sound : %u\n", static_cast<unsigned>(sound));
        return 1;
    }
    wchar_t name[16];
    std::swprintf(name, 16, L"%03d", statusNumber);
    popup = notify.ReadNumber(name, 0);
    sound = soundEnabled != 0 && popup != 0 ? 1 : 0;
    trace.Print(L"Status : %d, popup : %u, sound : %u\n", statusNumber, static_cast<unsigned>(popup),
                static_cast<unsigned>(sound));
    return 0;
}

int DecideNotification(const std::wstring& printerName, const std::wstring& portName, int statusNumber, DWORD& popup,
                       DWORD& sound)
{
    CPollPrinterKey key(printerName, portName, KEY_READ);
    return DecideNotification(key, statusNumber, popup, sound);
}

} // namespace vig
