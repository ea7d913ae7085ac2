#pragma once
// What the tray program was started for: the printer identity and switches from its command line and
// the parameter file that names ("/FU"), completed from the spooler and the driver's install script.

#include <string>

namespace vig {

class CCommandInfo {
public:
    std::wstring m_szPrinterName;
    std::wstring m_szDriverName;
    std::wstring m_szPortName;
    std::wstring m_szModelID;
    bool m_fRemove = false;
    bool m_fIconInstall = false;
    int m_IconFrom = 0; // 1: the user's log-on list ("HKCU"), 2: the machine's ("HKLM")
    std::wstring m_szParameterFile;     // as given with the last "/FU"
    std::wstring m_szParameterFilePath; // where it was read as a parameter file; empty when it was not
    std::wstring m_szWindowHandle;  // "/HWND", stored only

    // Reads the options of the command line, then those of its parameter file (which win), deletes
    // that file unless a log-on list owns it, and completes the identity. A bare file name is looked
    // for in the temporary folder only. False when the file cannot be read as a parameter file (it
    // is then left where it is) or the identity cannot be completed.
    bool Parse(const std::wstring& commandLine);

    // The log-on entry's value name and the instance map's key: the printer name, else the port name.
    const std::wstring& Key() const { return m_szPrinterName.empty() ? m_szPortName : m_szPrinterName; }

private:
    void Apply(const std::wstring& text);
    bool ReadParameterFile(std::wstring& path, std::wstring& text) const;
    bool CompleteIdentity();
};

} // namespace vig
