#pragma once
// Small file and registry helpers for the Windows tests.

#include <windows.h>

#include <string>
#include <vector>

namespace vigtest {

// The folder of the running test program, where the build puts the programs and libraries.
std::wstring ProgramDir();

std::vector<unsigned char> ReadBytes(const std::wstring& path);
void WriteBytes(const std::wstring& path, const std::string& bytes);
bool Exists(const std::wstring& path);
// Creates every missing folder of `dir`.
void MakeDirs(const std::wstring& dir);
// A fresh, empty folder under the temporary folder.
std::wstring FreshTempDir(const std::wstring& name);
std::wstring U16LE(const std::vector<unsigned char>& bytes, std::size_t from = 0);

// Sets (or with `value` < 0, deletes) a DWORD value under HKEY_CURRENT_USER.
void SetUserDword(const wchar_t* key, const wchar_t* name, long long value);

// True where 32-bit code runs under a user-mode emulator whose fault reports Wine cannot read
// (the test scripts say so in VIG_I386_EMULATED); such tests raise their exceptions in software.
bool HardwareFaultsMisreported();

} // namespace vigtest
