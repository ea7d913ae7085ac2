#include "resource/CountryCode.h"

#include "resource/RegRead.h"

#include <climits>
#include <cwchar>
#include <string>

namespace vig {

namespace {

// Leading decimal digits after optional blanks and sign, clamped to the range of int; 0 when none.
int DecimalValue(const std::wstring& text)
{
    wchar_t* end = nullptr;
    const long long value = std::wcstoll(text.c_str(), &end, 10);
    if (value < INT_MIN) return INT_MIN;
    if (value > INT_MAX) return INT_MAX;
    return static_cast<int>(value);
}

} // namespace

int GetCountryCode()
{
    std::wstring text;
    if (ReadRegText(HKEY_CURRENT_USER, L"Software\\Norva\\VIG3\\Debug", L"Debug_Nation", text, 64) && !text.empty())
        return DecimalValue(text);
    if (ReadRegText(HKEY_CURRENT_USER, L"Control Panel\\International\\Geo", L"Nation", text, 64) && !text.empty())
        return DecimalValue(text);
    return -1;
}

} // namespace vig
