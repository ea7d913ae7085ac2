// Helper of the instance map's two-process races: claims keys of a shared instance map at the same
// moment as a second instance of itself.
//
//   instance_race claim <map> <start event> <ready semaphore> <key prefix> <count> <output file>
//     CheckMapPrinter (tray kind) on prefix + "0" .. prefix + (count - 1); one line per key:
//     "key|result|last trace line of the claim".
//   instance_race execute <map> <start event> <ready semaphore> <key> <done event> <output file>
//     MultiExecuteCheck (status window kind) with a window of its own; writes "result|own|other" and
//     keeps its window until the done event is set.
//
// Each opens the map and the events, releases the ready semaphore once and waits for the start event.

#include "instance/CInstanceMap.h"
#include "portable/TraceSink.h"
#include "win/Handles.h"

#include <windows.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

constexpr DWORD kWaitMs = 600000;

class LastLine final : public vig::TraceSink {
public:
    void Write(std::u16string_view line) override { m_line.assign(line.begin(), line.end()); }
    std::string Take()
    {
        std::string text;
        for (char16_t c : m_line)
            if (c != u'\n') text.push_back(c < 0x80 ? static_cast<char>(c) : '?');
        m_line.clear();
        return text;
    }

private:
    std::u16string m_line;
};

std::string Narrow(const std::wstring& text)
{
    std::string out;
    for (wchar_t c : text) out.push_back(c < 0x80 ? static_cast<char>(c) : '?');
    return out;
}

bool WriteOut(const wchar_t* path, const std::string& text)
{
    std::ofstream out(std::filesystem::path(path), std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out);
}

std::string Handle(HWND window) { return std::to_string(reinterpret_cast<std::intptr_t>(window)); }

} // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc != 8) return 2;
    const std::wstring mode = argv[1];
    vig::CInstanceMap map;
    LastLine trace;
    map.SetTraceSink(&trace);
    if (!map.Open(argv[2])) return 3;
    const vig::UniqueHandle start(::OpenEventW(SYNCHRONIZE, FALSE, argv[3]));
    const vig::UniqueHandle ready(::OpenSemaphoreW(SEMAPHORE_MODIFY_STATE, FALSE, argv[4]));
    if (!start || !ready) return 4;

    if (mode == L"claim") {
        const std::wstring prefix = argv[5];
        const long count = std::wcstol(argv[6], nullptr, 10);
        if (count <= 0 || count > 499) return 5;
        ::ReleaseSemaphore(ready.Get(), 1, nullptr);
        if (::WaitForSingleObject(start.Get(), kWaitMs) != WAIT_OBJECT_0) return 6;
        std::string lines;
        for (long i = 0; i < count; ++i) {
            const std::wstring key = prefix + std::to_wstring(i);
            const int result = map.CheckMapPrinter(key, vig::kTrayKind, nullptr);
            lines += Narrow(key) + "|" + std::to_string(result) + "|" + trace.Take() + "\n";
        }
        return WriteOut(argv[7], lines) ? 0 : 7;
    }
    if (mode == L"execute") {
        const vig::UniqueHandle done(::OpenEventW(SYNCHRONIZE, FALSE, argv[6]));
        const vig::UniqueWindow own(
            ::CreateWindowExW(0, L"STATIC", L"instance race", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr));
        if (!done || !own) return 5;
        ::ReleaseSemaphore(ready.Get(), 1, nullptr);
        if (::WaitForSingleObject(start.Get(), kWaitMs) != WAIT_OBJECT_0) return 6;
        HWND other = nullptr;
        const int result = vig::MultiExecuteCheck(map, argv[5], vig::kStatusWindowKind, own.Get(), &other);
        if (!WriteOut(argv[7], std::to_string(result) + "|" + Handle(own.Get()) + "|" + Handle(other))) return 7;
        // The window stays alive until the other instance has looked at it.
        return ::WaitForSingleObject(done.Get(), kWaitMs) == WAIT_OBJECT_0 ? 0 : 8;
    }
    return 2;
}
