#pragma once
// Whether the attached printer is the model its driver names, for the ink queries.

#include <string>

namespace vig {

class TraceScope;

// 1 when the device ID's "MDL:" text equals `modelId` ignoring ASCII case; -1 when it differs,
// names no model or the communication library is not available; the library's own (negative)
// result when it could not give the device ID.
int CheckInkModel(const std::wstring& printerName, const std::wstring& modelId, TraceScope& trace);

} // namespace vig
