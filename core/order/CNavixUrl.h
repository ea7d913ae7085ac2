#pragma once
// The driver's URL-lookup library: asked for an address of a category when the driver's own values
// do not hold one (or hold the marker "NAVIX"). The library is found through the printer's driver
// data file, loaded by its full path from the data file's folder for one question and unloaded
// again; its answer is copied into this object, which keeps it until it is destroyed.

#include <windows.h>

#include <cstdint>
#include <string>

namespace vig::order {

class CNavixUrl {
public:
    // The address of `category` for the printer, with `additional` (may be null) handed on to the
    // library, answered by the copy rule (order/portable/UrlAnswer.h): 0 copied, 2 buffer too small,
    // 1 no address (no data file, no library or function, or no answer).
    int GetNavixUrl(const std::wstring& printerName, DWORD category, const wchar_t* additional,
                    std::uint32_t& sizeBytes, void* buffer);

    // The address of the last answer; empty when there was none.
    const std::wstring& Url() const noexcept { return m_szUrl; }

private:
    std::wstring m_szUrl;
};

} // namespace vig::order
