#pragma once
// Which generation (1 to 4) of the bidirectional module serves a driver.

#include <string>

namespace vig {

class CCheckBid {
public:
    CCheckBid(const wchar_t* driverName, const wchar_t* printerName);
    int Level() const { return m_iLevel; }

    // The judgement itself, from the driver's "BDAPI_VERSION" and "BDAPI32" values.
    static int Judge(long bdapiVersion, const std::wstring& libraryFile);

private:
    int m_iLevel = 1;
};

} // namespace vig
