#pragma once
// The fixture of the tests that call the library's exports against the simulated printers: the
// library with the exports a Library type binds (its Load()), and the simulator, both set up once
// per suite; every test starts with both printers as they started and no fault armed in the
// communication library's stand-in.

#include "SimulatedPrinters.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>

namespace vigtest {

template <typename Library>
class ExportsTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        if (!s_library.Load()) s_error = "vigcore with its exports";
        else if (!s_printers.Start(s_error, 1500)) s_error = "simulator: " + s_error;
    }
    static void TearDownTestSuite() { s_printers.Stop(); }

    void SetUp() override
    {
        ASSERT_TRUE(s_error.empty()) << s_error;
        ASSERT_TRUE(s_printers.Reset());
        NoFault();
    }
    void TearDown() override
    {
        NoFault();
        if (HasFailure()) std::printf("simulator log:\n%s\n", s_printers.Log().c_str());
    }

    // The stand-in's function `function` ends in an access violation from its next call on: a real
    // one, or a raised one where hardware faults are misreported.
    static void FaultIn(const wchar_t* function)
    {
        const wchar_t* kind = HardwareFaultsMisreported() ? L"raise" : L"read";
        SetFaultValue(L"FaultKind", kind);
        SetFaultValue(L"FaultIn", function);
    }
    static void NoFault() { ::RegDeleteKeyW(HKEY_CURRENT_USER, kFaultKey); }

    static inline Library s_library;
    static inline SimulatedPrinters s_printers;
    static inline std::string s_error;

private:
    static constexpr wchar_t kFaultKey[] = L"Software\\NORVA\\SimBDAPI";

    static void SetFaultValue(const wchar_t* name, const wchar_t* value)
    {
        ::RegSetKeyValueW(HKEY_CURRENT_USER, kFaultKey, name, REG_SZ, value,
                          static_cast<DWORD>((std::wcslen(value) + 1) * sizeof(wchar_t)));
    }
};

} // namespace vigtest
