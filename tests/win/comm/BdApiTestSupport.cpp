/*
 * Runs the simulated printers for the binding's tests and brings the process to a known state
 * around each test. One simulator is started by the first SetUp and shared by the tests after it
 * until StopPrinters. Sim sends it commands and returns only when a power change or reset has
 * taken effect or the wait has run out, so a test can call the binding straight afterwards. SetUp
 * relies on this before it sets the identity and checks that the binding is unloaded.
 */
#include "BdApiTestSupport.h"

#include "TestFiles.h"
#include "base/CBaseInfo.h"
#include "comm/CBdApiBase.h"

#include <memory>

namespace bdapitest {

namespace {

std::unique_ptr<vigtest::SimulatedPrinters>& PrinterSlot()
{
    static std::unique_ptr<vigtest::SimulatedPrinters> printers;
    return printers;
}

} // namespace

bool StartPrinters(std::string& error)
{
    auto& printers = PrinterSlot();
    if (printers) return true;
    // Stored in the slot only after Start succeeds, so a failed start leaves it empty and the next
    // test tries again.
    auto started = std::make_unique<vigtest::SimulatedPrinters>();
    if (!started->Start(error, kCallTimeoutMs)) return false;
    printers = std::move(started);
    return true;
}

void StopPrinters() { PrinterSlot().reset(); }

namespace {

// Waits up to five seconds for `done`.
template <typename Done>
bool WaitFor(Done done)
{
    // 250 rounds of 20 ms make the five seconds; the time `done` itself takes comes on top.
    for (int i = 0; i < 250; ++i) {
        if (done()) return true;
        ::Sleep(20);
    }
    return false;
}

bool Mentions(const std::vector<std::string>& lines, const std::string& word)
{
    for (const std::string& line : lines)
        if (line.find(word) != std::string::npos) return true;
    return false;
}

// A printer that is switched on but does not listen yet shows as "starting".
bool AllListening()
{
    std::string output;
    // A refused command counts as not listening, so WaitFor asks again. "show all" covers both
    // printers: one still starting prolongs the wait even if the command was for the other.
    return PrinterSlot()->Control({"show all"}, &output) && output.find(": starting,") == std::string::npos;
}

} // namespace

testing::AssertionResult Sim(const std::vector<std::string>& lines)
{
    std::string output;
    if (!PrinterSlot()) return testing::AssertionFailure() << "the simulator is not running";
    // Taken before the commands run, so the search for "switched off" starts behind the entries of
    // earlier power cuts.
    const std::size_t logged = SimLog().size();
    std::string all;
    for (const std::string& line : lines) all += line + "; ";
    if (!PrinterSlot()->Control(lines, &output))
        return testing::AssertionFailure() << "simulator refused [" << all << "]: " << output;
    // The printers' listeners follow the power switch a moment later; tests expect it done.
    if (Mentions(lines, "power off") &&
        !WaitFor([&] { return SimLog().find("switched off", logged) != std::string::npos; }))
        return testing::AssertionFailure() << "not switched off after [" << all << "]";
    if ((Mentions(lines, "power on") || Mentions(lines, "reset")) && !WaitFor(AllListening))
        return testing::AssertionFailure() << "not listening after [" << all << "]";
    return testing::AssertionSuccess();
}

std::string SimLog() { return PrinterSlot() ? PrinterSlot()->Log() : std::string(); }

void UseIdentity(const wchar_t* printer, const wchar_t* driver, const wchar_t* port, const wchar_t* model)
{
    vig::CBaseInfo::Instance().SetPrinterInformation(printer, driver, port, model, nullptr, nullptr);
}

std::wstring LoadedLibraryPath()
{
    // GetModuleHandleW adds no reference, so asking does not keep the library loaded.
    const HMODULE module = ::GetModuleHandleW(L"BDAPI.DLL");
    if (!module) return {};
    wchar_t path[MAX_PATH] = {};
    const DWORD length = ::GetModuleFileNameW(module, path, MAX_PATH);
    // A path that does not fit gives a length of MAX_PATH and counts as not found, rather than
    // being returned cut short.
    return length > 0 && length < MAX_PATH ? std::wstring(path, length) : std::wstring();
}

bool SamePath(const std::wstring& a, const std::wstring& b)
{
    // Ignores case but compares text only: a short and a long name of one file differ.
    return ::CompareStringOrdinal(a.c_str(), -1, b.c_str(), -1, TRUE) == CSTR_EQUAL;
}

std::string Narrow(const std::wstring& text)
{
    std::string out;
    for (wchar_t ch : text) out.push_back(ch < 0x80 ? static_cast<char>(ch) : '?');
    return out;
}

void BdApiTest::SetUp()
{
    std::string error;
    ASSERT_TRUE(StartPrinters(error)) << error;
    FaultHook::Disarm();
    ASSERT_TRUE(Sim({"printer net", "reset", "printer local", "reset"}));
    UseIdentity(kLocalPrinter, kDriver, kLocalPort, kModel);
    vig::CBdApiBase& base = vig::CBdApiBase::Instance();
    // The cached ID outlasts unloading, so it has to be emptied separately.
    base.ClearDeviceIdForTest();
    // A handle left over would keep the library loaded, and the identity set above would not
    // decide which file is used.
    ASSERT_EQ(base.RefCount(), 0);
    ASSERT_FALSE(base.IsLoaded());
}

void BdApiTest::TearDown()
{
    // Covers a test that an ASSERT ended while the fault was armed.
    FaultHook::Disarm();
    const vig::CBdApiBase& base = vig::CBdApiBase::Instance();
    EXPECT_EQ(base.RefCount(), 0) << "a handle outlived its test";
    EXPECT_FALSE(base.IsLoaded());
}

} // namespace bdapitest
