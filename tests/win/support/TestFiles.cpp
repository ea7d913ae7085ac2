#include "TestFiles.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace vigtest {

std::wstring ProgramDir()
{
    wchar_t path[MAX_PATH] = {};
    const DWORD length = ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring program(path, length < MAX_PATH ? length : 0);
    return program.substr(0, program.rfind(L'\\'));
}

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
    for (std::size_t pos = dir.find(L'\\', 3); ; pos = dir.find(L'\\', pos + 1)) {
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
    RemoveTree(dir);
    MakeDirs(dir);
    return dir;
}

std::wstring U16LE(const std::vector<unsigned char>& bytes, std::size_t from)
{
    std::wstring out;
    for (std::size_t i = from; i + 1 < bytes.size(); i += 2)
        out.push_back(static_cast<wchar_t>(bytes[i] | (bytes[i + 1] << 8)));
    return out;
}

void SetUserDword(const wchar_t* key, const wchar_t* name, long long value)
{
    HKEY handle = nullptr;
    if (::RegCreateKeyExW(HKEY_CURRENT_USER, key, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &handle, nullptr) !=
        ERROR_SUCCESS)
        return;
    if (value < 0) {
        ::RegDeleteValueW(handle, name);
    } else {
        const DWORD data = static_cast<DWORD>(value);
        ::RegSetValueExW(handle, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&data), sizeof data);
    }
    ::RegCloseKey(handle);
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
