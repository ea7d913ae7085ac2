#include "comm/SehGuard.h"

#include "TestFiles.h"
#include "win/ProcAddress.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <thread>

namespace {

using NoArg = int(WINAPI*)();
using OneArg = int(WINAPI*)(DWORD);
using AddFn = int(WINAPI*)(int, int);

// Each case runs with a real fault inside the callee and with the same exception raised in
// software. Where 32-bit code runs under an emulator that misreports hardware faults, only the
// raised form can be checked; the dispatch to the guard is the same for both.
struct Form {
    const char* name;
    bool hardware;
};
const Form kForms[] = {{"hardware fault", true}, {"raised exception", false}};

class SehGuardTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_module = ::LoadLibraryW(L"seh_probe.dll");
        ASSERT_NE(m_module, nullptr);
    }
    void TearDown() override { ::FreeLibrary(m_module); }
    template <typename T>
    T Probe(const char* name)
    {
        return vig::ProcAddress<T>(m_module, name);
    }
    // A callee that ends in an access violation of the given form.
    vig::GuardedResult Violate(bool hardware)
    {
        auto fault = Probe<NoArg>("ProbeAccessViolation");
        auto raise = Probe<OneArg>("ProbeRaise");
        return hardware ? vig::CallGuarded([&] { return fault(); })
                        : vig::CallGuarded([&] { return raise(EXCEPTION_ACCESS_VIOLATION); });
    }
    static bool Skip(const Form& form) { return form.hardware && vigtest::HardwareFaultsMisreported(); }
    HMODULE m_module = nullptr;
};

TEST_F(SehGuardTest, NormalCallPassesResultThrough)
{
    auto add = Probe<AddFn>("ProbeAdd");
    const vig::GuardedResult r = vig::CallGuarded([&] { return add(40, 2); });
    EXPECT_TRUE(r.completed);
    EXPECT_EQ(r.value, 42);
    EXPECT_EQ(r.exceptionCode, 0u);
}

TEST_F(SehGuardTest, AccessViolationInsideTheCalleeEndsTheCall)
{
    for (const Form& form : kForms) {
        if (Skip(form)) continue;
        const vig::GuardedResult r = Violate(form.hardware);
        EXPECT_FALSE(r.completed) << form.name;
        EXPECT_EQ(r.exceptionCode, static_cast<DWORD>(EXCEPTION_ACCESS_VIOLATION)) << form.name;
    }
}

TEST_F(SehGuardTest, RaisedExceptionCodeIsReported)
{
    auto raise = Probe<OneArg>("ProbeRaise");
    const vig::GuardedResult r = vig::CallGuarded([&] { return raise(0xE0001234); });
    EXPECT_FALSE(r.completed);
    EXPECT_EQ(r.exceptionCode, 0xE0001234u);
}

TEST_F(SehGuardTest, ExceptionsTheCalleeHandlesItselfAreLeftAlone)
{
    auto handled = Probe<OneArg>("ProbeHandledInside");
    for (const Form& form : kForms) {
        if (Skip(form)) continue;
        const vig::GuardedResult r = vig::CallGuarded([&] { return handled(form.hardware); });
        EXPECT_TRUE(r.completed) << form.name;
        EXPECT_EQ(r.value, 42) << form.name;
    }
    auto cxx = Probe<NoArg>("ProbeCxxHandledInside");
    const vig::GuardedResult c = vig::CallGuarded([&] { return cxx(); });
    EXPECT_TRUE(c.completed);
    EXPECT_EQ(c.value, 7);
}

TEST_F(SehGuardTest, RepeatedFaultsLeaveTheCallerIntact)
{
    auto add = Probe<AddFn>("ProbeAdd");
    // Values live across the calls check that the guard restores the caller's registers and stack.
    volatile int a = 3, b = 5, c = 7, d = 11;
    for (const Form& form : kForms) {
        if (Skip(form)) continue;
        for (int i = 0; i < 50; ++i) {
            EXPECT_FALSE(Violate(form.hardware).completed) << form.name;
            EXPECT_EQ(vig::CallGuarded([&] { return add(i, 1); }).value, i + 1) << form.name;
        }
        // An inner guard that took its exception leaves the outer one working.
        const vig::GuardedResult outer = vig::CallGuarded([&] {
            return Violate(form.hardware).completed ? 1 : Violate(form.hardware).completed ? 2 : 3;
        });
        EXPECT_TRUE(outer.completed);
        EXPECT_EQ(outer.value, 3);
    }
    EXPECT_EQ(a * b * c * d, 1155);
}

TEST_F(SehGuardTest, GuardWorksOnAWorkerThread)
{
    auto handled = Probe<OneArg>("ProbeHandledInside");
    for (const Form& form : kForms) {
        if (Skip(form)) continue;
        vig::GuardedResult faulted, inside;
        std::thread worker([&] {
            faulted = Violate(form.hardware);
            inside = vig::CallGuarded([&] { return handled(form.hardware); });
        });
        worker.join();
        EXPECT_FALSE(faulted.completed) << form.name;
        EXPECT_EQ(faulted.exceptionCode, static_cast<DWORD>(EXCEPTION_ACCESS_VIOLATION)) << form.name;
        EXPECT_TRUE(inside.completed) << form.name;
        EXPECT_EQ(inside.value, 42) << form.name;
    }
}

} // namespace
