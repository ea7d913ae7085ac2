#pragma once
// What the tests of the communication-library binding share: the simulated reference printers,
// the process identity, the stand-in library's fault hook and a look into the trace log.

#include "FaultHook.h"
#include "ReferencePrinter.h"
#include "SimulatedPrinters.h"
#include "TraceCapture.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

namespace bdapitest {

using vigtest::TraceCapture;

inline constexpr const wchar_t* kLocalPrinter = vigtest::kPrinter;
inline constexpr const wchar_t* kNetworkPrinter = vigtest::kNetPrinter;
inline constexpr const wchar_t* kLocalPort = vigtest::kPort;
inline constexpr const wchar_t* kNetworkPort = vigtest::kNetPort;
using vigtest::kDriver;
using vigtest::kModel;
inline constexpr wchar_t kDeviceId[] = L"MFG:NORVA;CMD:ESCPL2,BDC,D4;MDL:PX-S100;CLS:PRINTER;DES:NORVA PX-S100;";

// The library's time-out for each call that talks to a printer: short, so that faults end soon.
inline constexpr DWORD kCallTimeoutMs = 1500;

// The simulator, started by the first test that needs it and ended by StopPrinters.
bool StartPrinters(std::string& error);
void StopPrinters();
// Runs control commands on the simulator; the failure names the refused command.
testing::AssertionResult Sim(const std::vector<std::string>& lines);
// The simulator's log so far (to wait for a request to arrive).
std::string SimLog();

// The process identity that the binding reads the driver's library file name through.
void UseIdentity(const wchar_t* printer, const wchar_t* driver, const wchar_t* port, const wchar_t* model);

// Full path of the loaded BDAPI.DLL; empty when none is loaded.
std::wstring LoadedLibraryPath();
bool SamePath(const std::wstring& a, const std::wstring& b);
// ASCII text of a wide string, for test messages.
std::string Narrow(const std::wstring& text);

// The stand-in's hook that makes one named function end in an access violation.
using vigtest::FaultHook;
using vigtest::FaultKinds;

// Every test starts with the simulator reset, the reference local printer as the identity, the
// binding unloaded and its device-ID cache empty, and ends with no handle left.
class BdApiTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
};

} // namespace bdapitest
