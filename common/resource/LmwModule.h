#pragma once
// Binding of the driver's LMW module, which names the driver's user-interface resource module.
// Bound for one lookup: Bind, ask, and unbind (the destructor unbinds too).

#include "datfile/DriverPaths.h"
#include "resource/LmwInterface.h"
#include "win/Handles.h"

#include <string>

namespace vig {

class CLmwModule {
public:
    CLmwModule() = default;
    ~CLmwModule();
    CLmwModule(const CLmwModule&) = delete;
    CLmwModule& operator=(const CLmwModule&) = delete;

    // Loads the module named by the driver data file's "LMWModuleI" from the install path, finds its
    // four functions and opens an instance for the driver. False leaves nothing bound.
    bool Bind(const DriverIdentity& id);
    bool IsBound() const noexcept { return m_hInstance != nullptr; }

    // The module's answer for a key of the driver data file; false unless it answers 1 with a path
    // that fits 259 characters.
    bool GetLibraryPath(const wchar_t* section, const wchar_t* key, std::wstring& path) const;

    // Closes the instance and frees the module.
    void Unbind() noexcept;

private:
    UniqueModule m_hLibrary;
    PFN_LMWInitialize m_pfnInitialize = nullptr;
    PFN_LMWUnInitialize m_pfnUnInitialize = nullptr;
    PFN_LMWGetLibraryPath m_pfnGetLibraryPath = nullptr;
    PFN_LMWGetInformation m_pfnGetInformation = nullptr;
    HANDLE m_hInstance = nullptr;
    // What the instance was opened for; the record points into these while it is open.
    std::wstring m_szPrinterName;
    std::wstring m_szDriverName;
    std::wstring m_szModelId;
    std::wstring m_szDataFile;
    LMWDRIVERRECORD m_Record = {};
};

} // namespace vig
