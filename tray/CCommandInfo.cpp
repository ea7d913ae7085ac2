#include "CCommandInfo.h"

#include "datfile/DriverPaths.h"
#include "launch/ParameterFile.h"
#include "portable/OptionReader.h"
#include "portable/Text.h"
#include "registry/SpoolerPrinter.h"
#include "trace/TrayLog.h"
#include "win/Handles.h"
#include "win/WinText.h"

#include <vector>

namespace vig {

namespace {

// A parameter file holds a few lines; anything far larger is not one.
constexpr DWORD kMaxParameterFileBytes = 1u << 20;

// An empty file is a success with no bytes. The size is checked before the buffer is made, and the
// second resize drops what a short read did not fill.
bool ReadWholeFile(const std::wstring& path, std::vector<std::uint8_t>& bytes)
{
    UniqueHandle file(::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return false;
    LARGE_INTEGER size{};
    if (!::GetFileSizeEx(file.Get(), &size) || size.QuadPart > kMaxParameterFileBytes) return false;
    bytes.resize(static_cast<std::size_t>(size.QuadPart));
    DWORD read = 0;
    if (!bytes.empty() && !::ReadFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr))
        return false;
    bytes.resize(read);
    return true;
}

} // namespace

// A value option replaces what was there, while /R and /I can be set but not cleared by later
// text.
void CCommandInfo::Apply(const std::wstring& text)
{
    for (const ReadOption& option : ReadOptions(ToU16(text))) {
        const std::wstring value = ToWide(option.value);
        const std::u16string& name = option.name;
        if (name == u"P") m_szPrinterName = value;
        else if (name == u"D") m_szDriverName = value;
        else if (name == u"O") m_szPortName = value;
        else if (name == u"M") m_szModelID = value;
        else if (name == u"R") m_fRemove = true;
        else if (name == u"I") m_fIconInstall = true;
        else if (name == u"FU") m_szParameterFile = value;
        else if (name == u"EF") m_IconFrom = EqualsNoCase(option.value, u"HKCU") ? 1 : EqualsNoCase(option.value, u"HKLM") ? 2 : 0;
        else if (name == u"HWND") {
            TrayLog(L"/HWND");
            m_szWindowHandle = value;
        }
        // The launcher's own options are accepted and need nothing here.
    }
}

bool CCommandInfo::ReadParameterFile(std::wstring& path, std::wstring& text) const
{
    // A bare name only in the temporary folder, never the current folder.
    path = ParameterFilePath(m_szParameterFile);
    std::vector<std::uint8_t> bytes;
    if (path.empty() || !ReadWholeFile(path, bytes)) return false;
    // Only a file of the system's options is one; anything else "/FU" names is left alone.
    if (!IsParameterFileText(bytes.data(), bytes.size())) return false;
    text = ToWide(ParameterFileText(bytes.data(), bytes.size()));
    return true;
}

bool CCommandInfo::Parse(const std::wstring& commandLine)
{
    m_szParameterFile.clear();
    m_szParameterFilePath.clear();
    Apply(commandLine);
    if (!m_szParameterFile.empty()) {
        std::wstring path;
        std::wstring text;
        if (!ReadParameterFile(path, text)) {
            // Not read as a parameter file: whatever it is, it is not this program's to delete.
            TrayLogPair(L"Cannot read parameter file", m_szParameterFile.c_str());
            return false;
        }
        const std::wstring given = m_szParameterFile;
        Apply(text);
        m_szParameterFile = given; // a nested "/FU" is not followed
        m_szParameterFilePath = path;
        // With "/EF" the file belongs to the log-on entry that names it.
        if (m_IconFrom != 1 && m_IconFrom != 2) ::DeleteFileW(path.c_str());
    }
    return CompleteIdentity();
}

bool CCommandInfo::CompleteIdentity()
{
    // One missing name is enough to ask the spooler, and then both are replaced: a driver given
    // without a port gives way to the spooler's driver name. With no printer name there is nothing
    // to ask for, and that is not a failure.
    if (m_szDriverName.empty() || m_szPortName.empty()) {
        if (!m_szPrinterName.empty()) {
            PrinterSummary summary;
            if (!QueryPrinterSummary(m_szPrinterName, summary)) {
                TrayLogPair(L"can't open printer", m_szPrinterName.c_str());
                return false;
            }
            m_szDriverName = summary.driverName;
            m_szPortName = summary.portName;
        }
    }
    // Runs after the spooler step because the lookup needs the driver name. A model that is not
    // found stays empty, and the result is still true.
    if (m_szModelID.empty() && !m_szDriverName.empty()) {
        std::wstring model;
        if (GetDriverKeyString(L"ModelID", m_szDriverName, m_szPrinterName, model)) m_szModelID = model;
    }
    return true;
}

} // namespace vig
