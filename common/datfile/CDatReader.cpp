#include "datfile/CDatReader.h"

#include "trace/TraceScope.h"
#include "win/Handles.h"
#include "win/OsVersion.h"
#include "win/WinText.h"

namespace vig {

namespace {

// Install scripts are small; anything larger is not one.
constexpr DWORD kMaxScriptBytes = 4u << 20;

bool ReadWholeFile(const std::wstring& path, std::string& bytes)
{
    UniqueHandle file(::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return false;
    DWORD high = 0;
    const DWORD size = ::GetFileSize(file.Get(), &high);
    // A high part other than 0 means 4 GB or more. An empty file is refused here too, so the
    // buffer below has at least one byte.
    if (size == INVALID_FILE_SIZE || high != 0 || size == 0 || size > kMaxScriptBytes) return false;
    bytes.assign(size, '\0');
    DWORD read = 0;
    if (!::ReadFile(file.Get(), bytes.data(), size, &read, nullptr)) return false;
    // ReadFile may deliver fewer bytes than asked for; the zero padding left over must not reach
    // the parser.
    bytes.resize(read);
    return !bytes.empty();
}

std::wstring SystemDirectory()
{
    wchar_t dir[MAX_PATH] = {};
    const UINT length = ::GetSystemDirectoryW(dir, MAX_PATH);
    // When the buffer is too small the function returns the size it needs, which is MAX_PATH or
    // more, so such a length gives an empty string instead of a cut path.
    return length > 0 && length < MAX_PATH ? std::wstring(dir, length) : std::wstring();
}

} // namespace

PlatformInfo CurrentPlatform()
{
    PlatformInfo platform;
    OSVERSIONINFOW version;
    if (ReadOsVersion(version)) {
        platform.ntBased = version.dwPlatformId == VER_PLATFORM_WIN32_NT;
        platform.major = version.dwMajorVersion;
        platform.minor = version.dwMinorVersion;
    }
    platform.build64 = sizeof(void*) == 8;
    return platform;
}

void CDatReader::Clear()
{
    CCsHold hold(m_csLock);
    m_Paths.clear();
    m_Entries.clear();
}

bool CDatReader::LoadByPrinter(const std::wstring& printerName)
{
    TraceScope trace(L"CDatReader::LoadByPrinter");
    Clear();
    m_Files = DriverFiles{};
    return FindDriverFilesByPrinter(printerName, m_Files) && LoadFiles();
}

bool CDatReader::LoadByDriver(const std::wstring& driverName)
{
    TraceScope trace(L"CDatReader::LoadByDriver");
    Clear();
    m_Files = DriverFiles{};
    return FindDriverFilesByDriver(driverName, m_Files) && LoadFiles();
}

bool CDatReader::LoadFiles()
{
    const std::wstring script = InstallScriptPath(m_Files);
    if (script.empty()) return false;
    return LoadScript(script, m_Files.driverDir);
}

bool CDatReader::LoadScript(const std::wstring& scriptPath, const std::wstring& driverDir)
{
    TraceScope trace(L"CDatReader::LoadScript");
    Clear();
    std::string bytes;
    if (!ReadWholeFile(scriptPath, bytes)) {
        trace.Print(L"cannot read %s\n", scriptPath.c_str());
        return false;
    }
    const std::u16string text = ToU16(FromCodePage(bytes));

    CCsHold hold(m_csLock);
    m_Paths = ParseRegPaths(text);
    if (!m_Paths.empty() && !driverDir.empty()) {
        InstallScriptContext context;
        context.driverDir = ToU16(driverDir);
        context.systemDir = ToU16(SystemDirectory());
        context.platform = CurrentPlatform();
        m_Entries = ParseRegEntries(text, context);
    }
    trace.Print(L"paths : %u, entries : %u\n", static_cast<unsigned>(m_Paths.size()),
                static_cast<unsigned>(m_Entries.size()));
    if (m_Paths.empty() || m_Entries.empty()) {
        m_Paths.clear();
        m_Entries.clear();
        return false;
    }
    return true;
}

const InstallEntryRecord* CDatReader::Find(std::wstring_view registryPath, std::wstring_view valueName) const
{
    CCsHold hold(m_csLock);
    const std::u16string path = ToU16(registryPath);
    const std::u16string name = ToU16(valueName);
    return FindInstallEntry(m_Paths, m_Entries, path, name);
}

std::wstring CDatReader::GetPrivateRegString(std::wstring_view registryPath, std::wstring_view valueName) const
{
    const InstallEntryRecord* entry = Find(registryPath, valueName);
    if (!entry || entry->type != RegValueType::String) return {};
    return ToWide(entry->text);
}

long CDatReader::GetPrivateRegDword(std::wstring_view registryPath, std::wstring_view valueName) const
{
    const InstallEntryRecord* entry = Find(registryPath, valueName);
    if (!entry || entry->type != RegValueType::Dword) return -1;
    return entry->number;
}

} // namespace vig
