#pragma once
// What the ink query exports share: the entry checks of the four level exports, the guard around
// their workers and the fixed-size name fields of their records.

#include "trace/TraceScope.h"

#include <windows.h>

#include <cstddef>
#include <new>
#include <string_view>

namespace vig {

// The only level of the level exports.
inline constexpr DWORD kInkQueryLevel = 1;

// Logs the arguments and checks them in the exports' order: a null name or size pointer -50, an
// empty name -51, a level other than 1 -58 (with 1 written to `supportLevel` when it is given).
// 0 lets the export go on to its worker.
int CheckLevelEntry(TraceScope& trace, LPCWSTR name, DWORD level, LPDWORD supportLevel, LPVOID data, LPDWORD size);

// Runs a worker; what it throws becomes -59 (no memory) or -99.
template <typename Worker>
int RunInkWorker(Worker&& worker) noexcept;

// `text` into a name field of `N` characters: cut to N - 1 and terminated, the rest zero.
template <std::size_t N>
void CopyName(WCHAR (&field)[N], std::wstring_view text) noexcept
{
    const std::size_t length = text.size() < N - 1 ? text.size() : N - 1;
    for (std::size_t i = 0; i < N; ++i) field[i] = i < length ? text[i] : L'\0';
}

int InkWorkerFailure(bool outOfMemory) noexcept;

template <typename Worker>
int RunInkWorker(Worker&& worker) noexcept
{
    try {
        return worker();
    } catch (const std::bad_alloc&) {
        return InkWorkerFailure(true);
    } catch (...) {
        return InkWorkerFailure(false);
    }
}

// A level export: its trace scope, the entry checks, then the level-1 worker.
template <typename Worker>
int RunLevelExport(const wchar_t* exportName, LPCWSTR name, DWORD level, LPDWORD supportLevel, LPVOID data,
                   LPDWORD size, Worker&& worker) noexcept
{
    TraceScope trace(exportName);
    if (const int entry = CheckLevelEntry(trace, name, level, supportLevel, data, size); entry != 0) return entry;
    return RunInkWorker(worker);
}

} // namespace vig
