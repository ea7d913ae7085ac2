#pragma once
// What one package pop-up shows and acts on: the printer's identity, the ink, the notice's state
// text, the shop page's parts, and where the ink's own key is.

#include <string>

namespace vig::order {

struct PackagePopupTexts {
    std::wstring printerName;
    std::wstring driverName;
    std::wstring portName;
    std::wstring inkNumber;      // the ink's position, two digits
    std::wstring stateText;      // "Low", "Low2" or "End"
    std::wstring modelId;        // the driver's "ModelID"
    std::wstring siteNumber;     // version 2
    std::wstring urlPattern;     // version 2: the shop page's address template
    std::wstring colourName;     // version 2: from the ink table
    std::wstring printerKeyPath; // the printer's per-user key under HKEY_CURRENT_USER
};

} // namespace vig::order
