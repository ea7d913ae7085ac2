#pragma once
// The reference printers of the simulated driver package (sim/driver), as the test prefix has them.

namespace vigtest {

inline constexpr wchar_t kPrinter[] = L"NORVA PX-S100";
inline constexpr wchar_t kNetPrinter[] = L"NORVA PX-S100 (Network)";
inline constexpr wchar_t kPort[] = L"USB001";
inline constexpr wchar_t kNetPort[] = L"NVNET_127.0.0.1";
inline constexpr wchar_t kDriver[] = L"NORVA PX-S100 Series";
inline constexpr wchar_t kModel[] = L"PX-S100";

} // namespace vigtest
