/*
 * Cuts the model out of a device ID and compares it with the expected one, ignoring case for A to
 * Z only.
 */
#include "comm/portable/DeviceIdModel.h"

namespace vig {

namespace {

wchar_t AsciiLower(wchar_t c) { return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c - L'A' + L'a') : c; }

} // namespace

std::wstring ModelOfDeviceId(std::wstring_view deviceId)
{
    constexpr std::wstring_view kKey = L"MDL:";
    const std::size_t key = deviceId.find(kKey);
    if (key == std::wstring_view::npos) return {};
    const std::size_t start = key + kKey.size();
    const std::size_t end = deviceId.find(L';', start);
    // The closing semicolon is required: "MDL:AB 1;" gives "AB 1", while a cut-off "MDL:AB" gives
    // nothing rather than part of a name.
    if (end == std::wstring_view::npos) return {};
    return std::wstring(deviceId.substr(start, end - start));
}

int CompareModel(std::wstring_view deviceId, std::wstring_view modelId)
{
    const std::wstring model = ModelOfDeviceId(deviceId);
    if (model.empty()) return kModelUndecided;
    // Equal lengths also keep the index below inside both strings.
    if (model.size() != modelId.size()) return kModelDiffers;
    for (std::size_t i = 0; i < model.size(); ++i)
        if (AsciiLower(model[i]) != AsciiLower(modelId[i])) return kModelDiffers;
    return kModelMatches;
}

} // namespace vig
