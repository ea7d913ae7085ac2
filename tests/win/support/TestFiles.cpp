/*
 * Reads, writes and clears files for the tests, asks the spooler about drivers, and undoes file
 * changes when a scope ends. An edit goes from ReadBytes through a text replacement to
 * WriteProfileFile, which puts a cache flush on both sides of the raw write so that later profile
 * reads see the new bytes. EditedFile holds a RestoredFile that copies the old bytes before the
 * edit, and its destructor sends them back by the same route.
 */
#include "TestFiles.h"

#include <winspool.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace vigtest {

std::vector<unsigned char> ReadBytes(const std::wstring& path)
{
    std::ifstream in(std::filesystem::path(path), std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::wstring& path, const std::string& bytes)
{
    std::ofstream out(std::filesystem::path(path), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

bool Exists(const std::wstring& path) { return ::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

void MakeDirs(const std::wstring& dir)
{
    // The search starts at index 3 to step over a drive root such as C:\. For C:\a\b the first cut
    // is at 4 and creates C:\a; then find gives npos, substr takes the whole path, and the loop
    // ends. A folder that exists already only makes its call fail.
    for (std::size_t pos = dir.find(L'\\', 3);; pos = dir.find(L'\\', pos + 1)) {
        ::CreateDirectoryW(dir.substr(0, pos).c_str(), nullptr);
        if (pos == std::wstring::npos) break;
    }
}

static void RemoveTree(const std::wstring& dir)
{
    WIN32_FIND_DATAW data;
    HANDLE find = ::FindFirstFileW((dir + L"\\*").c_str(), &data);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            const std::wstring name = data.cFileName;
            // Without this skip the recursion would enter the folder itself and its parent. The
            // continue still runs FindNextFileW in the loop's condition.
            if (name == L"." || name == L"..") continue;
            const std::wstring path = dir + L"\\" + name;
            if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                RemoveTree(path);
            else
                ::DeleteFileW(path.c_str());
        } while (::FindNextFileW(find, &data));
        ::FindClose(find);
    }
    ::RemoveDirectoryW(dir.c_str());
}

std::wstring FreshTempDir(const std::wstring& name)
{
    wchar_t temp[MAX_PATH] = {};
    ::GetTempPathW(MAX_PATH, temp);
    std::wstring dir = std::wstring(temp) + name;
    // The folder has a fixed name, so what an earlier run left there must go first.
    RemoveTree(dir);
    MakeDirs(dir);
    return dir;
}

std::wstring U16LE(const std::vector<unsigned char>& bytes, std::size_t from)
{
    std::wstring out;
    // The low byte comes first: 41 00 gives 0x0041. An odd last byte is dropped, and a start past
    // the end gives an empty text.
    for (std::size_t i = from; i + 1 < bytes.size(); i += 2)
        out.push_back(static_cast<wchar_t>(bytes[i] | (bytes[i + 1] << 8)));
    return out;
}

std::wstring ProgramDir()
{
    wchar_t path[MAX_PATH] = {};
    const DWORD length = ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    // A length of MAX_PATH means that the path was cut, so it is treated as no path and the result
    // is empty.
    const std::wstring program(path, length < MAX_PATH ? length : 0);
    return program.substr(0, program.rfind(L'\\'));
}

std::wstring DriverDirectory()
{
    wchar_t folder[MAX_PATH] = {};
    DWORD needed = 0;
    if (!::GetPrinterDriverDirectoryW(nullptr, nullptr, 1, reinterpret_cast<BYTE*>(folder), sizeof folder, &needed))
        return {};
    return std::wstring(folder) + L"\\3";
}

bool DriverInstalled(const wchar_t* driverName)
{
    DWORD needed = 0;
    DWORD count = 0;
    ::EnumPrinterDriversW(nullptr, nullptr, 1, nullptr, 0, &needed, &count);
    std::vector<BYTE> buffer(needed);
    // The call above passes no buffer and only learns the size; zero bytes needed means that there
    // are no drivers to list.
    if (needed == 0 || !::EnumPrinterDriversW(nullptr, nullptr, 1, buffer.data(), needed, &needed, &count))
        return false;
    // The spooler fills the buffer with `count` records and the texts they point to.
    const auto* drivers = reinterpret_cast<const DRIVER_INFO_1W*>(buffer.data());
    for (DWORD i = 0; i < count && (i + 1) * sizeof(DRIVER_INFO_1W) <= buffer.size(); ++i)
        if (drivers[i].pName && ::lstrcmpiW(drivers[i].pName, driverName) == 0) return true;
    return false;
}

// The profile functions keep a file they read; this makes them read it afresh.
static void ForgetProfile(const std::wstring& path)
{
    ::WritePrivateProfileStringW(nullptr, nullptr, nullptr, path.c_str());
}

void WriteProfileFile(const std::wstring& path, const std::string& bytes)
{
    ForgetProfile(path); // what was written through them reaches the file first
    WriteBytes(path, bytes);
    ForgetProfile(path);
}

void WriteProfileSection(const std::wstring& path, const wchar_t* section, const std::wstring& lines)
{
    // The profile functions take a section as lines ending in NUL, with one more NUL at the end.
    std::wstring text;
    // "a=1\nb=2\n" becomes a=1 NUL b=2 NUL, and the push below adds the closing NUL.
    for (wchar_t c : lines) text.push_back(c == L'\n' ? L'\0' : c);
    text.push_back(L'\0');
    ::WritePrivateProfileSectionW(section, text.c_str(), path.c_str());
}

// m_restored is built before the body runs, so it holds the unedited bytes. Only the first
// occurrence of `from` is replaced.
EditedFile::EditedFile(const std::wstring& path, const std::string& from, const std::string& to) : m_restored(path)
{
    const std::vector<unsigned char> bytes = ReadBytes(path);
    std::string text(bytes.begin(), bytes.end());
    const std::size_t at = text.find(from);
    if (at == std::string::npos) return;
    text.replace(at, from.size(), to);
    WriteProfileFile(path, text);
    m_replaced = true;
}

// m_path is declared before m_existed and so is already set when Exists reads it; keep that order.
RestoredFile::RestoredFile(std::wstring path) : m_path(std::move(path)), m_existed(Exists(m_path))
{
    if (m_existed) m_bytes = ReadBytes(m_path);
}

RestoredFile::~RestoredFile()
{
    if (m_existed) {
        WriteProfileFile(m_path, std::string(m_bytes.begin(), m_bytes.end()));
        return;
    }
    ForgetProfile(m_path);
    ::DeleteFileW(m_path.c_str());
}

// The rename fails when the path is missing or the ".aside" name is taken; m_moved is then false
// and the destructor moves nothing.
MovedAside::MovedAside(std::wstring path)
    : m_path(std::move(path)), m_moved(::MoveFileW(m_path.c_str(), (m_path + L".aside").c_str()) != FALSE)
{
}

MovedAside::~MovedAside()
{
    if (m_moved) ::MoveFileW((m_path + L".aside").c_str(), m_path.c_str());
}

bool HardwareFaultsMisreported()
{
#if defined(_WIN64)
    return false;
#else
    wchar_t value[8] = {};
    return ::GetEnvironmentVariableW(L"VIG_I386_EMULATED", value, 8) > 0 && value[0] == L'1';
#endif
}

} // namespace vigtest
