#pragma once
// Shows the package pop-up of one ink on the caller's thread and returns when it has closed: the
// driver's modules, the version (the shop version when the site number, the shop page's address
// template, template 129 and the ink table are all there) and one window per printer and ink across
// processes. Every failure before the window exists ends the call with its trace line only.

#include <string>

namespace vig::order {

struct PackagePopupRequest {
    std::wstring printerName;
    std::wstring driverName;
    std::wstring portName;
    std::wstring modelId;
    std::wstring inkNumber; // two digits
    std::wstring inkStatus; // "L", "LH", or anything else for an ended ink
};

void CallPackagePopUp(const PackagePopupRequest& request);

} // namespace vig::order
