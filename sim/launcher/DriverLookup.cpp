/*
 * Completes a partly filled target in stages, each of which needs what the one before it found:
 * the spooler, the list of installed drivers, the driver's data file, the install script, the
 * model profile. FindStatusWindowTarget runs them in that order. The lookup helpers report a
 * missing item as an empty string, which it turns into a problem text, a fallback or an empty
 * field. Driver, port and model names that the caller set are kept, while the profile, library and
 * resource paths are overwritten. After a false return the target may be partly filled.
 */
#include "DriverLookup.h"

#include "Owned.h"

#include <windows.h>
#include <winspool.h>

#include <cwchar>
#include <cwctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace vigsim {

namespace {

constexpr wchar_t kDataSection[] = L"User Mode Printer Driver Information";

// The ordinal compare ignores case without using the user's locale, so "regenter" matches
// "REGENTER" under Turkish settings too.
bool SameText(const std::wstring& a, const std::wstring& b)
{
    return a.size() == b.size() && ::CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(),
                                                          static_cast<int>(b.size()), TRUE) == CSTR_EQUAL;
}

// "C:\d\x.dll" gives "C:\d", without the closing backslash, so callers add one when they join. A
// path without a backslash gives an empty string.
std::wstring Folder(const std::wstring& path)
{
    const std::size_t slash = path.rfind(L'\\');
    return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash);
}

// A printer that cannot be opened or queried leaves the target as it was; the caller notices only
// by the driver name still being empty.
void CompleteFromSpooler(StatusWindowTarget& target)
{
    if (target.printerName.empty()) return;
    OwnedPrinter printer;
    // OpenPrinterW takes a non-const string, hence the copy.
    std::wstring name = target.printerName;
    if (!::OpenPrinterW(name.data(), printer.Receive(), nullptr) || !printer) return;
    // The first call has no buffer and serves only to learn the size in bytes; if that stays 0,
    // there is nothing to read.
    DWORD needed = 0;
    ::GetPrinterW(printer.Get(), 2, nullptr, 0, &needed);
    std::vector<BYTE> buffer(needed);
    if (needed == 0 || !::GetPrinterW(printer.Get(), 2, buffer.data(), needed, &needed)) return;
    const auto* info = reinterpret_cast<const PRINTER_INFO_2W*>(buffer.data());
    // The strings of the info block lie inside the buffer, so they are copied into the target
    // before the buffer goes.
    if (target.driverName.empty() && info->pDriverName) target.driverName = info->pDriverName;
    if (target.portName.empty() && info->pPortName) target.portName = info->pPortName;
}

// Searches the local machine's drivers for the current environment; the first entry with the name
// and a data file wins.
std::wstring DriverDataFile(const std::wstring& driverName)
{
    DWORD needed = 0;
    DWORD count = 0;
    ::EnumPrinterDriversW(nullptr, nullptr, 3, nullptr, 0, &needed, &count);
    std::vector<BYTE> buffer(needed);
    // If the list has grown since the size was asked, this call fails and the driver counts as not
    // found.
    if (needed == 0 || !::EnumPrinterDriversW(nullptr, nullptr, 3, buffer.data(), needed, &needed, &count)) return {};
    const auto* drivers = reinterpret_cast<const DRIVER_INFO_3W*>(buffer.data());
    for (DWORD i = 0; i < count; ++i)
        if (drivers[i].pName && drivers[i].pDataFile && SameText(drivers[i].pName, driverName))
            return drivers[i].pDataFile;
    return {};
}

// A missing file, section or key all give an empty string. The file needs its full path, because
// Windows looks for a bare name in its own folder.
std::wstring ProfileString(const wchar_t* section, const wchar_t* key, const std::wstring& file)
{
    wchar_t value[MAX_PATH] = {};
    ::GetPrivateProfileStringW(section, key, L"", value, MAX_PATH, file.c_str());
    return value;
}

std::wstring Trim(const std::wstring& text)
{
    std::size_t begin = 0, end = text.size();
    while (begin < end && std::iswspace(text[begin])) ++begin;
    while (end > begin && std::iswspace(text[end - 1])) --end;
    return text.substr(begin, end - begin);
}

// The value of a "REGENTER = alias, "name", data" line: its pieces joined by "+", each DRIVERDIR or a
// quoted text. The later of two lines for one name wins; selectors after the data are not judged.
std::wstring ScriptValue(const std::wstring& scriptPath, const wchar_t* valueName, const std::wstring& driverDir)
{
    // A script that cannot be opened leaves no bytes, so the length below is 0 and the result is
    // empty.
    std::ifstream in(std::filesystem::path(scriptPath), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const int length = ::MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
    std::wstring text(static_cast<std::size_t>(length > 0 ? length : 0), L'\0');
    if (length > 0) ::MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(bytes.size()), text.data(), length);

    std::wstring found;
    std::wistringstream lines(text);
    for (std::wstring line; std::getline(lines, line);) {
        // Drops the comment after a semicolon; Trim also removes the carriage return that getline
        // leaves on the line.
        line = Trim(line.substr(0, line.find(L';')));
        const std::size_t equals = line.find(L'=');
        if (equals == std::wstring::npos || !SameText(Trim(line.substr(0, equals)), L"REGENTER")) continue;
        // alias, "name", data
        std::vector<std::wstring> fields;
        std::wstring field;
        bool quoted = false;
        // A comma inside quotes does not split. The quotes stay in the field, which is why the
        // name is compared with quotes around it.
        for (wchar_t c : line.substr(equals + 1)) {
            if (c == L'"') quoted = !quoted;
            if (c == L',' && !quoted) {
                fields.push_back(Trim(field));
                field.clear();
            } else {
                field.push_back(c);
            }
        }
        fields.push_back(Trim(field));
        if (fields.size() < 3 || !SameText(fields[1], std::wstring(L"\"") + valueName + L"\"")) continue;
        std::wstring value;
        std::wstring piece;
        std::wistringstream pieces(fields[2]);
        // With driverDir "C:\d", the data DRIVERDIR + "\x" becomes "C:\d\x". Pieces of another
        // form add nothing.
        while (std::getline(pieces, piece, L'+')) {
            piece = Trim(piece);
            if (SameText(piece, L"DRIVERDIR"))
                value += driverDir;
            else if (piece.size() >= 2 && piece.front() == L'"' && piece.back() == L'"')
                value += piece.substr(1, piece.size() - 2);
        }
        found = value;
    }
    return found;
}

std::wstring ResourceModule(const std::wstring& profile, const std::wstring& installPath)
{
    const unsigned language = PRIMARYLANGID(::GetUserDefaultLangID());
    std::vector<wchar_t> section(32767, L'\0');
    const DWORD length = ::GetPrivateProfileSectionW(L"Language", section.data(), static_cast<DWORD>(section.size()),
                                                     profile.c_str());
    // Lines "NAME = hh, hh", each ended by a zero, the section by a second one.
    for (std::size_t at = 0; at < length && section[at] != L'\0';) {
        // The string ends at the line's zero, and the step below moves past that zero to the next
        // line.
        const std::wstring line(section.data() + at);
        at += line.size() + 1;
        const std::size_t equals = line.find(L'=');
        if (equals == std::wstring::npos) continue;
        const std::wstring name = Trim(line.substr(0, equals));
        // Parsing stops at the comma, so "07, 01" gives 7. The second number is ignored, so German
        // (0x0407) and Austrian German (0x0C07) both match.
        if (std::wcstoul(line.c_str() + equals + 1, nullptr, 16) != language || name.empty()) continue;
        const std::wstring module = ProfileString(name.c_str(), L"ResDll", profile);
        // The first line that matches the language decides; later ones are not tried.
        if (module.empty()) return {};
        const std::wstring path = installPath + L"\\" + module;
        return ::GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES ? std::wstring() : path;
    }
    return {};
}

} // namespace

bool FindStatusWindowTarget(StatusWindowTarget& target, std::wstring& problem)
{
    // Must come first, because the driver name it may supply is the key for the data file search.
    CompleteFromSpooler(target);
    if (target.driverName.empty()) {
        problem = L"no driver for printer \"" + target.printerName + L"\" (port \"" + target.portName + L"\")";
        return false;
    }
    const std::wstring dataFile = DriverDataFile(target.driverName);
    if (dataFile.empty()) {
        problem = L"driver \"" + target.driverName + L"\" is not installed";
        return false;
    }
    const std::wstring driverDir = Folder(dataFile);
    const std::wstring script = ProfileString(kDataSection, L"SADatI", dataFile);
    if (script.empty()) {
        problem = L"no install script named in " + dataFile;
        return false;
    }
    const std::wstring scriptPath = driverDir + L"\\" + script;
    // Closing backslashes go, since the joins below add their own: "C:\d\" becomes "C:\d". Without
    // an install path the driver's folder is used.
    std::wstring installPath = ScriptValue(scriptPath, L"InstallPath", driverDir);
    while (!installPath.empty() && installPath.back() == L'\\') installPath.pop_back();
    if (installPath.empty()) installPath = driverDir;
    if (target.modelId.empty()) target.modelId = ScriptValue(scriptPath, L"ModelID", driverDir);
    target.profilePath = ScriptValue(scriptPath, L"Profile", driverDir);
    if (target.profilePath.empty() || target.modelId.empty()) {
        problem = L"no model profile or model in " + scriptPath;
        return false;
    }
    const std::wstring library = ProfileString(target.modelId.c_str(), L"PrnDll", target.profilePath);
    if (library.empty()) {
        problem = L"no PrnDll for " + target.modelId + L" in " + target.profilePath;
        return false;
    }
    // Only the path is built here; whether the library exists shows when the caller loads it.
    target.libraryPath = installPath + L"\\" + library;
    target.resourcePath = ResourceModule(target.profilePath, installPath);
    return true;
}

} // namespace vigsim
