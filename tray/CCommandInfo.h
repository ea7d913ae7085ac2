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
    std::wstring m_szParameterFile; // as given with the last "/FU"
    std::wstring m_szWindowHandle;  // "/HWND", stored only

    // Reads the options of the command line, then those of its parameter file (which win), deletes
    // that file unless a log-on list owns it, and completes the identity. False when the parameter
    // file cannot be read (it is then deleted where it exists) or the identity cannot be completed.
    bool Parse(const std::wstring& commandLine);

    // The log-on entry's value name and the instance map's key: the printer name, else the port name.
    const std::wstring& Key() const { return m_szPrinterName.empty() ? m_szPortName : m_szPrinterName; }

private:
    void Apply(const std::wstring& text);
    bool ReadParameterFile(std::wstring& path, std::wstring& text) const;
    bool CompleteIdentity();
};

} // namespace vig
