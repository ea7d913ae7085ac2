/*
 * Turns a status number into pop-up and sound flags by reading up to two places in the printer's
 * key. The "Notify" sub-key is read first, since its answer decides whether the sound switch is
 * needed at all. Both reads go through one poll key after a single lookup, so they share one
 * search of the printer list.
 */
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
    // The sound switch counts only with a pop-up, or without the "Notify" sub-key: most polls
    // need not read it.
    DWORD soundEnabled = 0;
    const auto readSound = [&](const RegistryKey& key) {
        bool deleted = false;
        soundEnabled = key.ReadNumber(kSoundNotifyEnableValue, 0, deleted);
        return !deleted;
    };
    wchar_t name[16];
    // Status 9 reads the value "009", status 501 the value "501".
    std::swprintf(name, 16, L"%03d", statusNumber);
    const auto readPopup = [&](const RegistryKey& notify) {
        bool deleted = false;
        popup = notify.ReadNumber(name, 0, deleted);
        return !deleted;
    };
    printerKey.Lookup();
    const CPollPrinterKey::UseResult notify = printerKey.WithSubKey(kNotifyKeyName, readPopup);
    if (notify != CPollPrinterKey::UseResult::kDone && notify != CPollPrinterKey::UseResult::kNoSubKey) {
        popup = 0;
        return 1;
    }
    // With "Notify" present and popup 0 the sound switch is not read, and `soundEnabled` stays 0.
    if ((notify == CPollPrinterKey::UseResult::kNoSubKey || popup != 0) &&
        printerKey.With(readSound) != CPollPrinterKey::UseResult::kDone) {
        // Drops a popup already read, so that a failed key gives no half answer.
        popup = 0;
        return 1;
    }
    if (notify == CPollPrinterKey::UseResult::kNoSubKey) {
        popup = 0;
        sound = soundEnabled;
        trace.Print(L"Notify not opened, sound : %u\n", static_cast<unsigned>(sound));
        return 1;
    }
    // Here sound is reduced to 0 or 1: a stored 5 with popup 1 gives 1, while the branch without
    // "Notify" passes the 5 on.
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
