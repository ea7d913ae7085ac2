/*
 * Gets the printer's device ID from the communication library and compares it with the driver's
 * model ID; a disabled library or a failed ID request is traced and ends the check early.
 */
#include "api/InkModelCheck.h"

#include "comm/CBdApi.h"
#include "comm/portable/ChannelList.h"
#include "comm/portable/DeviceIdModel.h"
#include "trace/TraceScope.h"

namespace vig {

int CheckInkModel(const std::wstring& printerName, const std::wstring& modelId, TraceScope& trace)
{
    constexpr int kDiffers = -1;
    CBdApi bdApi;
    if (!bdApi.IsEnable()) {
        trace.Print(L"Error : bdapi is disable\n");
        return kDiffers;
    }
    int libraryResult = 0;
    const std::wstring deviceId = bdApi.Base()->BDGetDeviceID(kAddressByPrinter, printerName.c_str(), &libraryResult);
    // An empty ID without a negative result still goes to the comparison.
    if (deviceId.empty() && libraryResult < 0) {
        trace.Print(L"BDAPI last error = %d\n", libraryResult);
        return libraryResult;
    }
    return CompareModel(deviceId, modelId) == kModelMatches ? 1 : kDiffers;
}

} // namespace vig
