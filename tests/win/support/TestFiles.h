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
// Whether the spooler has the driver for this architecture (the test fixture installs the test
// packages' drivers for both).
bool DriverInstalled(const wchar_t* driverName);

// Writes a file that the profile functions may have read, and makes them read it afresh (they keep
// the files they read).
void WriteProfileFile(const std::wstring& path, const std::string& bytes);
// Replaces a section of a profile file with these lines ("key=value", each ending in "\n").
void WriteProfileSection(const std::wstring& path, const wchar_t* section, const std::wstring& lines);

// A file's bytes as they are now, written back on destruction (a file that was missing is deleted
// again), so that a test may change an installed file; profile reads see what was put back.
class RestoredFile {
public:
    explicit RestoredFile(std::wstring path);
    ~RestoredFile();
    RestoredFile(const RestoredFile&) = delete;
    RestoredFile& operator=(const RestoredFile&) = delete;

private:
    std::wstring m_path;
    bool m_existed;
    std::vector<unsigned char> m_bytes;
};

// An installed text file with one piece of its text replaced for the life of the object (then put
// back as RestoredFile does); Replaced() is false when the text was not found (nothing changed).
class EditedFile {
public:
    EditedFile(const std::wstring& path, const std::string& from, const std::string& to);
    bool Replaced() const { return m_replaced; }

private:
    RestoredFile m_restored;
    bool m_replaced = false;
};

// A file or folder moved aside (renamed with ".aside") for the life of the object, then put back.
class MovedAside {
public:
    explicit MovedAside(std::wstring path);
    ~MovedAside();
    MovedAside(const MovedAside&) = delete;
    MovedAside& operator=(const MovedAside&) = delete;
    bool Moved() const { return m_moved; }

private:
    std::wstring m_path;
    bool m_moved;
};

// True where 32-bit code runs under a user-mode emulator whose fault reports Wine cannot read
// (the test scripts say so in VIG_I386_EMULATED); such tests raise their exceptions in software.
bool HardwareFaultsMisreported();

} // namespace vigtest
