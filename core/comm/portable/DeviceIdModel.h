#pragma once
// The model named by a printer's IEEE 1284 device ID, and how it compares with a model ID.

#include <string>
#include <string_view>

namespace vig {

// The text after "MDL:" up to the next ";". Empty when there is no "MDL:" key or no ";" follows it.
std::wstring ModelOfDeviceId(std::wstring_view deviceId);

enum : int {
    kModelUndecided = 0,
    kModelMatches = 1,
    kModelDiffers = 2,
};

// kModelUndecided for an empty model text; otherwise equal ignoring the case of ASCII letters.
int CompareModel(std::wstring_view deviceId, std::wstring_view modelId);

} // namespace vig
