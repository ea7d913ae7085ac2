/*
 * Asks the print spooler which driver a printer uses, or searches the installed drivers by name,
 * and reduces the answer to a DriverFiles record. A lookup fetches driver structures into a byte
 * buffer, copies the strings out before the buffer goes away, and derives the driver directory and
 * the full data file path. The later helpers work from that filled record: they read keys of the
 * data file and turn file names into paths. The 32-bit build has its own versions of the two
 * spooler lookups.
 */
#include "datfile/DriverFiles.h"

#include "trace/TraceScope.h"
#include "win/Handles.h"
#include "win/WinText.h"

#include <winspool.h>

#include <vector>

namespace vig {

namespace {

// Spooler calls that fill a caller's buffer: ask for the size, then fetch. The byte vector is the
// structure's storage; its strings point into it.
template <typename Fetch>
bool FetchSpoolerBuffer(Fetch fetch, std::vector<BYTE>& buffer)
{
    DWORD needed = 0;
    // This first call is expected to fail; it is made for the size it stores in needed, so its
    // result is ignored.
    fetch(nullptr, 0, &needed);
    // Zero means there is nothing to fetch or the call failed for another reason. The upper bound
    // is 16,777,216 bytes.
    if (needed == 0 || needed > (16u << 20)) return false;
    buffer.assign(needed, 0);
    // If the data has grown since the size was asked for, this call fails and the lookup reports
    // not found; there is no retry.
    return fetch(buffer.data(), needed, &needed) != FALSE;
}

std::wstring OrEmpty(const wchar_t* text) { return text ? std::wstring(text) : std::wstring(); }

#if !defined(_WIN64)
std::wstring OrEmpty(const char* text) { return text ? FromCodePage(text) : std::wstring(); }
#endif

// Levels 2 and 3, narrow and wide, share these field names, and the OrEmpty overloads pick the
// conversion. A driver without a data file counts as not found, although files may then already
// hold its name and directory.
template <typename DriverInfo>
bool FromDriverInfo(const DriverInfo& info, DriverFiles& files)
{
    files.driverName = OrEmpty(info.pName);
    DeriveDriverFiles(OrEmpty(info.pDriverPath), OrEmpty(info.pDataFile), files);
    return !files.dataFile.empty();
}

// Level 3 also names the driver's own help file.
template <typename DriverInfo3>
bool FromDriverInfo3(const DriverInfo3& info, DriverFiles& files)
{
    files.helpFile = OrEmpty(info.pHelpFile);
    return FromDriverInfo(info, files);
}

#if defined(_WIN64)

bool DriverOfPrinter(const std::wstring& printerName, DriverFiles& files)
{
    UniquePrinter printer;
    if (!::OpenPrinterW(const_cast<wchar_t*>(printerName.c_str()), printer.Put(), nullptr)) return false;
    std::vector<BYTE> buffer;
    if (!FetchSpoolerBuffer([&](BYTE* data, DWORD size, DWORD* needed) {
            return ::GetPrinterDriverW(printer.Get(), nullptr, 3, data, size, needed);
        }, buffer))
        return false;
    return FromDriverInfo3(*reinterpret_cast<const DRIVER_INFO_3W*>(buffer.data()), files);
}

bool DriverByName(const std::wstring& driverName, DriverFiles& files)
{
    std::vector<BYTE> buffer;
    DWORD count = 0;
    if (!FetchSpoolerBuffer([&](BYTE* data, DWORD size, DWORD* needed) {
            return ::EnumPrinterDriversW(nullptr, nullptr, 2, data, size, needed, &count);
        }, buffer))
        return false;
    const auto* infos = reinterpret_cast<const DRIVER_INFO_2W*>(buffer.data());
    // Keeps the loop inside the buffer whatever count was reported, since the structures alone
    // need count times their size.
    if (count > buffer.size() / sizeof(DRIVER_INFO_2W)) return false;
    // Names are compared without regard to case, and the first match decides, even when it has no
    // data file.
    for (DWORD i = 0; i < count; ++i)
        if (infos[i].pName && ::lstrcmpiW(infos[i].pName, driverName.c_str()) == 0)
            return FromDriverInfo(infos[i], files);
    return false;
}

#else

// The 32-bit build speaks to the spooler in the system code page first, as older drivers expect.
bool DriverOfPrinter(const std::wstring& printerName, DriverFiles& files)
{
    std::vector<BYTE> buffer;
    UniquePrinter printer;
    std::string narrow = ToCodePage(printerName);
    // Once the narrow open succeeds its answer is final: a failed fetch returns false without
    // trying the wide call. The wide path serves names the narrow call cannot open.
    if (::OpenPrinterA(narrow.data(), printer.Put(), nullptr)) {
        if (!FetchSpoolerBuffer([&](BYTE* data, DWORD size, DWORD* needed) {
                return ::GetPrinterDriverA(printer.Get(), nullptr, 3, data, size, needed);
            }, buffer))
            return false;
        return FromDriverInfo3(*reinterpret_cast<const DRIVER_INFO_3A*>(buffer.data()), files);
    }
    if (!::OpenPrinterW(const_cast<wchar_t*>(printerName.c_str()), printer.Put(), nullptr)) return false;
    if (!FetchSpoolerBuffer([&](BYTE* data, DWORD size, DWORD* needed) {
            return ::GetPrinterDriverW(printer.Get(), nullptr, 3, data, size, needed);
        }, buffer))
        return false;
    return FromDriverInfo3(*reinterpret_cast<const DRIVER_INFO_3W*>(buffer.data()), files);
}

bool DriverByName(const std::wstring& driverName, DriverFiles& files)
{
    std::vector<BYTE> buffer;
    DWORD count = 0;
    if (!FetchSpoolerBuffer([&](BYTE* data, DWORD size, DWORD* needed) {
            return ::EnumPrinterDriversA(nullptr, nullptr, 2, data, size, needed, &count);
        }, buffer))
        return false;
    const auto* infos = reinterpret_cast<const DRIVER_INFO_2A*>(buffer.data());
    if (count > buffer.size() / sizeof(DRIVER_INFO_2A)) return false;
    for (DWORD i = 0; i < count; ++i)
        if (infos[i].pName && ::lstrcmpiW(OrEmpty(infos[i].pName).c_str(), driverName.c_str()) == 0)
            return FromDriverInfo(infos[i], files);
    return false;
}

#endif

} // namespace

// With driverPath "C:\drv\3\a.dll" and dataFileName "a.dat", driverDir becomes "C:\drv\3" and the
// data file is placed in it; a data file name that already holds a backslash is taken as it is.
// Without a backslash in driverPath the directory is empty.
void DeriveDriverFiles(const std::wstring& driverPath, const std::wstring& dataFileName, DriverFiles& files)
{
    const std::size_t slash = driverPath.rfind(L'\\');
    files.driverDir = slash == std::wstring::npos ? std::wstring() : driverPath.substr(0, slash);
    if (dataFileName.empty())
        files.dataFile.clear();
    else if (dataFileName.find(L'\\') == std::wstring::npos)
        files.dataFile = JoinPath(files.driverDir, dataFileName);
    else
        files.dataFile = dataFileName;
}

bool FindDriverFilesByPrinter(const std::wstring& printerName, DriverFiles& files)
{
    TraceScope trace(L"FindDriverFilesByPrinter");
    if (printerName.empty() || !FitsPathBuffer(printerName)) return false;
    const bool found = DriverOfPrinter(printerName, files);
    trace.Print(L"DataFile : %s\n", found ? files.dataFile.c_str() : L"(none)");
    return found;
}

bool FindDriverFilesByDriver(const std::wstring& driverName, DriverFiles& files)
{
    TraceScope trace(L"FindDriverFilesByDriver");
    if (driverName.empty() || !FitsPathBuffer(driverName)) return false;
    const bool found = DriverByName(driverName, files);
    trace.Print(L"DataFile : %s\n", found ? files.dataFile.c_str() : L"(none)");
    return found;
}

std::wstring ReadDriverInfoKey(const DriverFiles& files, const wchar_t* key, DWORD maxChars)
{
    if (files.dataFile.empty() || maxChars == 0) return {};
    // One spare character tells a value that fits from one the profile function had to cut.
    std::wstring value(static_cast<std::size_t>(maxChars) + 2, L'\0');
    const DWORD length = ::GetPrivateProfileStringW(kDriverInfoSection, key, L"", value.data(), maxChars + 2,
                                                    files.dataFile.c_str());
    // For maxChars 63 the buffer has 65 characters, and a cut value returns length 64. That is
    // over 63, so the value is dropped rather than passed on shortened; 63 or less is kept.
    value.resize(length <= maxChars ? length : 0);
    return value;
}

std::wstring ResolveDriverFile(const DriverFiles& files, const std::wstring& name)
{
    if (name.empty() || name.find(L'\\') != std::wstring::npos) return name;
    return JoinPath(files.driverDir, name);
}

std::wstring InstallScriptPath(const DriverFiles& files)
{
    const std::wstring name = ReadDriverInfoKey(files, L"SADatI", 63);
    if (name.empty()) return {};
    return JoinPath(files.driverDir, name);
}

} // namespace vig
