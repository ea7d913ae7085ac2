// vigsim-probe: looks at the installed driver package the way the product does, from a process of
// this build's architecture, and prints what it finds. A debugging aid for the simulated driver.
//
//   vigsim-probe [PRINTER...]   (default: the reference package's two printers)
//
// Exit code 0 when every printer's driver, data file and install script are found.

#include "Owned.h"

#include <windows.h>
#include <winspool.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Must equal the name the spooler lists, character for character; ProbeDriverList compares the
// whole string.
constexpr wchar_t kDriverName[] = L"NORVA PX-S100 Series";
constexpr const wchar_t* kDefaultPrinters[] = {L"NORVA PX-S100", L"NORVA PX-S100 (Network)"};

// Asks for the size, then fills; the records and their strings share the block. An empty answer
// (an enumeration without entries) leaves the buffer empty.
template <typename Call>
bool Fetch(std::vector<BYTE>& buffer, Call call)
{
    DWORD needed = 0;
    buffer.clear();
    // Success without a buffer means there is nothing to deliver, so callers that need a record
    // must check the buffer's size themselves.
    if (call(nullptr, 0, &needed)) return true;
    // No size means the call failed for another reason than the lack of a buffer. The 16 MiB limit
    // keeps an absurd size from being allocated.
    if (needed == 0 || needed > (16u << 20)) return false;
    buffer.assign(needed, 0);
    return call(buffer.data(), needed, &needed) != FALSE;
}

// A null pointer would be undefined behaviour in the wstring constructor, and the spooler's
// records may hold null strings.
std::wstring Wide(const wchar_t* text) { return text ? text : L"(null)"; }
std::wstring Wide(const char* text)
{
    if (!text) return L"(null)";
    std::wstring out;
    // Goes through unsigned char so that bytes from 0x80 up are not sign-extended: 0xE9 becomes
    // U+00E9, not U+FFE9. No code page is applied.
    for (; *text; ++text) out.push_back(static_cast<wchar_t>(static_cast<unsigned char>(*text)));
    return out;
}

// True for folders too, which is why Report tests for an empty script name separately.
bool Exists(const std::wstring& path) { return ::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// From the driver path and data file: the driver directory, then the install script named by the
// data file's SADatI key. True when both files are there.
template <typename Info>
bool Report(const wchar_t* how, const Info& info)
{
    const std::wstring driverPath = Wide(info.pDriverPath);
    const std::wstring dataFile = Wide(info.pDataFile);
    std::wprintf(L"  %ls: environment %ls\n", how, Wide(info.pEnvironment).c_str());
    std::wprintf(L"    driver path  %ls\n    data file    %ls (%ls)\n    config file  %ls\n", driverPath.c_str(),
                 dataFile.c_str(), Exists(dataFile) ? L"exists" : L"MISSING", Wide(info.pConfigFile).c_str());
    wchar_t script[64] = {};
    ::GetPrivateProfileStringW(L"User Mode Printer Driver Information", L"SADatI", L"", script, 64, dataFile.c_str());
    // Cuts at the last backslash; a path without one is kept whole.
    const std::wstring folder = driverPath.substr(0, driverPath.find_last_of(L'\\'));
    const std::wstring scriptPath = folder + L"\\" + script;
    // With an empty name the path would be the driver folder itself, which exists, so the name is
    // tested first.
    const bool found = script[0] != L'\0' && Exists(scriptPath);
    std::wprintf(L"    SADatI       \"%ls\" -> %ls (%ls)\n", script, scriptPath.c_str(), found ? L"exists" : L"MISSING");
    return found && Exists(dataFile);
}

bool ProbePrinterW(const std::wstring& name)
{
    vigsim::OwnedPrinter printer;
    std::vector<BYTE> buffer;
    // The steps run left to right and stop at the first failure. The size test comes last because
    // Fetch also succeeds with an empty buffer, which must not be read as a record.
    if (!::OpenPrinterW(const_cast<wchar_t*>(name.c_str()), printer.Receive(), nullptr) ||
        !Fetch(buffer, [&](BYTE* data, DWORD size, DWORD* needed) {
            return ::GetPrinterDriverW(printer.Get(), nullptr, 3, data, size, needed);
        }) ||
        buffer.size() < sizeof(DRIVER_INFO_3W)) {
        std::wprintf(L"  OpenPrinterW/GetPrinterDriverW(3) failed, error %lu\n", ::GetLastError());
        return false;
    }
    // The record's strings point into the buffer, so the report has to finish before the buffer
    // goes.
    return Report(L"OpenPrinterW + GetPrinterDriverW(3)", *reinterpret_cast<const DRIVER_INFO_3W*>(buffer.data()));
}

bool ProbePrinterA(const std::wstring& name)
{
    std::string narrow;
    // Keeps the low byte of each character, so only names within the ANSI code page's ASCII range
    // are sure to come through unchanged.
    for (const wchar_t c : name) narrow.push_back(static_cast<char>(c));
    vigsim::OwnedPrinter printer;
    std::vector<BYTE> buffer;
    if (!::OpenPrinterA(narrow.data(), printer.Receive(), nullptr) ||
        !Fetch(buffer, [&](BYTE* data, DWORD size, DWORD* needed) {
            return ::GetPrinterDriverA(printer.Get(), nullptr, 3, data, size, needed);
        }) ||
        buffer.size() < sizeof(DRIVER_INFO_3A)) {
        std::wprintf(L"  OpenPrinterA/GetPrinterDriverA(3) failed, error %lu\n", ::GetLastError());
        return false;
    }
    return Report(L"OpenPrinterA + GetPrinterDriverA(3)", *reinterpret_cast<const DRIVER_INFO_3A*>(buffer.data()));
}

template <typename Info, typename Enum>
bool ProbeDriverList(const wchar_t* how, Enum enumerate)
{
    std::vector<BYTE> buffer;
    DWORD count = 0;
    // The enumeration writes count through the captured reference. Comparing it with the buffer's
    // size ensures that the loop below stays inside the block.
    if (!Fetch(buffer, [&](BYTE* data, DWORD size, DWORD* needed) { return enumerate(data, size, needed, &count); }) ||
        count > buffer.size() / sizeof(Info)) {
        std::wprintf(L"%ls failed, error %lu\n", how, ::GetLastError());
        return false;
    }
    const auto* drivers = reinterpret_cast<const Info*>(buffer.data());
    for (DWORD i = 0; i < count; ++i) {
        if (Wide(drivers[i].pName) != kDriverName) continue;
        std::wprintf(L"%ls lists \"%ls\":\n", how, kDriverName);
        // The first entry with the name decides; later ones are not looked at.
        return Report(how, drivers[i]);
    }
    std::wprintf(L"%ls does not list \"%ls\"\n", how, kDriverName);
    return false;
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    BOOL wow64 = FALSE;
    ::IsWow64Process(::GetCurrentProcess(), &wow64);
    // Zeroed so that a failed query prints as an empty string. The size passed below is in bytes,
    // 520 for 260 characters, as the spooler expects.
    wchar_t directory[MAX_PATH] = {};
    DWORD needed = 0;
    ::GetPrinterDriverDirectoryW(nullptr, nullptr, 1, reinterpret_cast<BYTE*>(directory), sizeof directory, &needed);
    std::wprintf(L"vigsim-probe: %d-bit process, WOW64 %ls, driver directory %ls\n",
                 static_cast<int>(sizeof(void*) * 8), wow64 ? L"yes" : L"no", directory);

    std::vector<std::wstring> printers(argv + 1, argv + argc);
    if (printers.empty()) printers.assign(std::begin(kDefaultPrinters), std::end(kDefaultPrinters));
    bool ok = true;
    for (const std::wstring& printer : printers) {
        std::wprintf(L"printer \"%ls\"\n", printer.c_str());
        // The probe stands before "&& ok" so that it runs even after an earlier failure; the other
        // way round, the first failure would silence the rest.
        ok = ProbePrinterW(printer) && ok;
        // The ANSI calls are tried in a 32-bit build only.
        if (sizeof(void*) == 4) ok = ProbePrinterA(printer) && ok;
    }
    ok = ProbeDriverList<DRIVER_INFO_2W>(L"EnumPrinterDriversW(2)", [](BYTE* data, DWORD size, DWORD* need, DWORD* count) {
        return ::EnumPrinterDriversW(nullptr, nullptr, 2, data, size, need, count);
    }) && ok;
    if (sizeof(void*) == 4)
        ok = ProbeDriverList<DRIVER_INFO_2A>(L"EnumPrinterDriversA(2)", [](BYTE* data, DWORD size, DWORD* need, DWORD* count) {
            return ::EnumPrinterDriversA(nullptr, nullptr, 2, data, size, need, count);
        }) && ok;
    std::wprintf(L"%ls\n", ok ? L"probe: all found" : L"probe: something is MISSING");
    return ok ? 0 : 1;
}
