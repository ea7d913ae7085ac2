#pragma once
// The parameters of one ink-order dialog, as the ordering export fills them from what the driver's
// pop-up program passed back.

#include <string>

namespace vig::order {

struct InkOrderExpInfo {
    std::wstring printerName;
    std::wstring driverName;
    std::wstring portName;
    std::wstring modelId;
    int mode = 0; // 3 "MENU" ... 7 "AUTO00"
    std::wstring inkRemain;
    std::wstring orderUrl;
    std::wstring inkTankType;
    std::wstring notifyCodes;
    std::wstring inkCodes;
};

} // namespace vig::order
