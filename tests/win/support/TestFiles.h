#pragma once
// Small file and folder helpers for the Windows tests.

#include <windows.h>

#include <string>
#include <vector>

namespace vigtest {

std::vector<unsigned char> ReadBytes(const std::wstring& path);
void WriteBytes(const std::wstring& path, const std::string& bytes);
bool Exists(const std::wstring& path);
// Creates every missing folder of `dir`.
void MakeDirs(const std::wstring& dir);
// A fresh, empty folder under the temporary folder.
std::wstring FreshTempDir(const std::wstring& name);
std::wstring U16LE(const std::vector<unsigned char>& bytes, std::size_t from = 0);

// The folder of the running test program, where the build puts the libraries it uses.
std::wstring ProgramDir();
// This architecture's driver directory of the spooler, shared by all its drivers.
std::wstring DriverDirectory();

// True where 32-bit code runs under a user-mode emulator whose fault reports Wine cannot read
// (the test scripts say so in VIG_I386_EMULATED); such tests raise their exceptions in software.
bool HardwareFaultsMisreported();

} // namespace vigtest
