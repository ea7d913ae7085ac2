/*
 * Keeps a record of the current launcher call in the registry and reads the switches that steer
 * it. The constructor opens the key, clears the per-call values and raises the counter; the
 * writers and switch readers then share that one handle until the destructor closes it. Write
 * errors are not reported.
 */
#include "LaunchRecord.h"

namespace vigsim {

namespace {

// Values that describe one call; a new call removes them first, so none is left from an older one.
// ("Calls" and the switches stay.)
constexpr const wchar_t* kPerCall[] = {L"LastCommandLine", L"LastOptions", L"LastFileName",   L"LastFileText",
                                       L"LastRequest",     L"LastView",    L"LastViewResult", L"LastOutcome"};

} // namespace

LaunchRecord::LaunchRecord()
{
    if (::RegCreateKeyExW(HKEY_CURRENT_USER, kLauncherKey, 0, nullptr, 0, KEY_READ | KEY_WRITE, nullptr, &m_key,
                          nullptr) != ERROR_SUCCESS) {
        // With a null key the writers do nothing and the switches read as off, so the launcher
        // still runs without a record.
        m_key = nullptr;
        return;
    }
    for (const wchar_t* name : kPerCall) ::RegDeleteValueW(m_key, name);
    DWORD calls = 0;
    DWORD size = sizeof calls;
    DWORD type = 0;
    // A missing value or one of another type or size counts as 0, so this call becomes number 1.
    if (::RegQueryValueExW(m_key, L"Calls", nullptr, &type, reinterpret_cast<BYTE*>(&calls), &size) != ERROR_SUCCESS ||
        type != REG_DWORD || size != sizeof calls)
        calls = 0;
    Number(L"Calls", calls + 1);
}

LaunchRecord::~LaunchRecord()
{
    if (m_key) ::RegCloseKey(m_key);
}

void LaunchRecord::Text(const wchar_t* name, const std::wstring& value) const
{
    if (!m_key) return;
    ::RegSetValueExW(m_key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                     static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
}

// Each text ends with a zero and the list with one more: {"P=x", "V"} is stored as P=x, zero, V,
// zero, zero.
void LaunchRecord::Texts(const wchar_t* name, const std::vector<std::wstring>& values) const
{
    if (!m_key) return;
    std::wstring data;
    for (const std::wstring& value : values) {
        data += value;
        data.push_back(L'\0');
    }
    // An empty list has no text to supply the first of the two closing zeros, so it is added here.
    if (values.empty()) data.push_back(L'\0');
    data.push_back(L'\0');
    ::RegSetValueExW(m_key, name, 0, REG_MULTI_SZ, reinterpret_cast<const BYTE*>(data.data()),
                     static_cast<DWORD>(data.size() * sizeof(wchar_t)));
}

void LaunchRecord::Number(const wchar_t* name, DWORD value) const
{
    if (m_key) ::RegSetValueExW(m_key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
}

// Only a DWORD of exactly 1 is on; a missing value, another type or another number is off.
bool LaunchRecord::Switch(const wchar_t* name) const
{
    DWORD value = 0;
    DWORD size = sizeof value;
    DWORD type = 0;
    return m_key &&
           ::RegQueryValueExW(m_key, name, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size) == ERROR_SUCCESS &&
           type == REG_DWORD && size == sizeof value && value == 1;
}

bool LaunchRecord::Quiet() const { return Switch(L"Quiet"); }

bool LaunchRecord::PassesResourceModule() const { return Switch(L"ResourceModule"); }

} // namespace vigsim
