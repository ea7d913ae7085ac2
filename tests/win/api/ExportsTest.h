#pragma once
// The fixture of the tests that call the library's exports against the simulated printers: the
// library with the exports a Library type binds (its Load()), and the simulator, both set up once
// per suite; every test starts with both printers as they started and no fault armed in the
// communication library's stand-in.

#include "FaultHook.h"
#include "SimulatedPrinters.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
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

    // The stand-in's function `function` ends in an access violation from its next call on.
    static void FaultIn(const wchar_t* function) { ArmFault(function, FaultKind()); }
    static void NoFault() { DisarmFault(); }

    static inline Library s_library;
    static inline SimulatedPrinters s_printers;
    static inline std::string s_error;
};

} // namespace vigtest
