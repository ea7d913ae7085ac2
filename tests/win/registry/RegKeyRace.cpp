// Helper of the printer-key race test: registers printer keys for `count` port names in a loop, all
// at once with a second instance.
//
//   regkey_race <start event> <ready semaphore> <name prefix> <count> <output file>
//
// It opens the start event, releases the ready semaphore once, waits for the event, then registers
// prefix + "0" .. prefix + (count - 1) and writes one line per name: "name|result|key path".

#include "registry/PrinterKey.h"
#include "win/Handles.h"

#include <windows.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

std::string Narrow(const std::wstring& text)
{
    std::string out;
    for (wchar_t c : text) out.push_back(c < 0x80 ? static_cast<char>(c) : '?');
    return out;
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc != 6) return 2;
    const vig::UniqueHandle start(::OpenEventW(SYNCHRONIZE, FALSE, argv[1]));
    const vig::UniqueHandle ready(::OpenSemaphoreW(SEMAPHORE_MODIFY_STATE, FALSE, argv[2]));
    if (!start || !ready) return 3;
    const std::wstring prefix = argv[3];
    const long count = std::wcstol(argv[4], nullptr, 10);
    if (count <= 0 || count > 10000) return 4;

    ::ReleaseSemaphore(ready.Get(), 1, nullptr);
    if (::WaitForSingleObject(start.Get(), 600000) != WAIT_OBJECT_0) return 5;

    std::string lines;
    for (long i = 0; i < count; ++i) {
        const std::wstring name = prefix + std::to_wstring(i);
        bool network = false;
        bool created = false;
        std::wstring path;
        const int result = vig::GetPrinterKey(L"", name, L"RACE", network, path, created);
        lines += Narrow(name) + "|" + std::to_string(result) + "|" + Narrow(path) + "\n";
    }
    std::ofstream out(std::filesystem::path(argv[5]), std::ios::binary | std::ios::trunc);
    out << lines;
    return out ? 0 : 6;
}
