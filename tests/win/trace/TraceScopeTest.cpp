/*
 * Checks the trace log through the file it leaves behind: when it is created, its exact text, its
 * indentation and what happens when it cannot be written. The fixture starts each test without a
 * log file and with a fixed clock, so that whole lines can be compared. TraceScope's switch, depth
 * and tick source are static and shared by all tests, so each test turns the switch on itself and
 * TearDown turns it off again. Scopes sit in inner blocks where they must be closed before the
 * file is checked.
 */
#include "trace/TraceScope.h"

#include "RegistryValues.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <optional>
#include <string>

using vig::TraceScope;
using vigtest::ReadBytes;

namespace {

constexpr wchar_t kUserKey[] = L"Software\\Norva\\VIG3";

// 3723456 ms are 62 minutes (3720000 ms) and 3.456 seconds, which the log shows as "62:03.456".
DWORD FixedTick() { return 3723456; }

// Hands its thread id back to the test, which looks for the log line by it.
DWORD WINAPI WorkerScope(void* threadId)
{
    *static_cast<DWORD*>(threadId) = ::GetCurrentThreadId();
    TraceScope scope(L"Worker()");
    return 0;
}

// SetUp creates the log's folder, because a missing folder makes the log drop its lines, and
// leaves the switch to the test.
class TraceScopeTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_path = TraceScope::LogPath();
        vigtest::MakeDirs(m_path.substr(0, m_path.rfind(L'\\')));
        ::DeleteFileW(m_path.c_str());
        TraceScope::SetTickSourceForTest(FixedTick);
    }
    void TearDown() override
    {
        TraceScope::SetSwitchForTest(false);
        TraceScope::SetTickSourceForTest(nullptr);
        vigtest::DeleteValue(kUserKey, L"log");
        ::DeleteFileW(m_path.c_str());
    }
    // The start of a line as the calling thread writes it, so it does not match lines of another
    // thread. Process 0x1A4 and thread 0x2C give "01A4;002C;   62:03.456; "; longer ids are not
    // cut. The blanks for the depth come after it.
    std::wstring Prefix() const
    {
        wchar_t buf[64];
        swprintf(buf, 64, L"%04X;%04X;   62:03.456; ", static_cast<unsigned>(::GetCurrentProcessId()),
                 static_cast<unsigned>(::GetCurrentThreadId()));
        return buf;
    }
    std::wstring m_path;
};

TEST_F(TraceScopeTest, LogLivesInCommonApplicationData)
{
    EXPECT_EQ(m_path, L"C:\\ProgramData\\NORVA\\VIG3\\VIG4.LOG");
}

TEST_F(TraceScopeTest, SwitchOffOrMissingCreatesNoFile)
{
    for (const std::optional<DWORD> value : {std::optional<DWORD>(), std::optional<DWORD>(0)}) {
        // This asks whether there is a value, not whether it is zero, so the second round does
        // write 0.
        if (value)
            vigtest::WriteDword(kUserKey, L"log", *value);
        else
            vigtest::DeleteValue(kUserKey, L"log");
        TraceScope::ReadSwitch();
        EXPECT_FALSE(TraceScope::IsOn());
        {
            TraceScope scope(L"Off()");
            scope.Print(L"value : %d\n", 5);
            // Read while the scope is still open: a scope made with the switch off does not count
            // towards the depth.
            EXPECT_EQ(TraceScope::Depth(), 0u);
        }
        EXPECT_FALSE(vigtest::Exists(m_path)) << "switch value " << (value ? std::to_string(*value) : "missing");
    }
}

TEST_F(TraceScopeTest, RegistrySwitchTurnsTheLogOn)
{
    // Goes through the registry and ReadSwitch, where the tests of the log's text set the switch
    // directly.
    vigtest::WriteDword(kUserKey, L"log", 1);
    TraceScope::ReadSwitch();
    EXPECT_TRUE(TraceScope::IsOn());
    { TraceScope scope(L"On()"); }
    EXPECT_TRUE(vigtest::Exists(m_path));
}

TEST_F(TraceScopeTest, NewFileStartsWithByteOrderMarkAndExistingFileIsAppended)
{
    TraceScope::SetSwitchForTest(true);
    { TraceScope scope(L"First()"); }
    { TraceScope scope(L"Second()"); }

    const auto bytes = ReadBytes(m_path);
    // Stops the test here when the file is too short, as the indexing below would run past the
    // end.
    ASSERT_GE(bytes.size(), 2u);
    EXPECT_EQ(bytes[0], 0xFF);
    EXPECT_EQ(bytes[1], 0xFE);
    const std::wstring text = vigtest::U16LE(bytes, 2);
    const std::wstring p = Prefix();
    // A scope writes three lines when it opens: an empty one, the dashes and its name. The
    // comparison is exact, so it also shows that closing a scope writes nothing and that the
    // second scope is not indented.
    EXPECT_EQ(text, p + L"\n" + p + L"---\n" + p + L"First()\n" + p + L"\n" + p + L"---\n" + p + L"Second()\n");
    EXPECT_EQ(text.find(L'\xFEFF'), std::wstring::npos) << "a second byte-order mark";
    EXPECT_EQ(text.find(L'\r'), std::wstring::npos);
}

TEST_F(TraceScopeTest, UnnamedScopeWritesOnlyItsSeparators)
{
    TraceScope::SetSwitchForTest(true);
    { TraceScope scope(nullptr); }
    const std::wstring p = Prefix();
    EXPECT_EQ(vigtest::U16LE(ReadBytes(m_path), 2), p + L"\n" + p + L"---\n");
}

TEST_F(TraceScopeTest, NestedScopesIndentByTwoBlanksPerLevel)
{
    TraceScope::SetSwitchForTest(true);
    {
        TraceScope outer(L"Outer()");
        TraceScope middle(L"Middle()");
        TraceScope inner(L"Inner()");
        inner.Print(L"SelChannel = %#x, SelMode = %#x, Name : %s\n", 0x4, 0x8000, L"Printer");
        EXPECT_EQ(TraceScope::Depth(), 3u);
    }
    EXPECT_EQ(TraceScope::Depth(), 0u);

    const std::wstring p = Prefix();
    const std::wstring text = vigtest::U16LE(ReadBytes(m_path), 2);
    // The header lines of a scope stand at the depth before it opened.
    EXPECT_NE(text.find(p + L"    Inner()\n"), std::wstring::npos);
    // Three open scopes indent printed text by 3 * 2 = 6 blanks. Inner()'s name was written with
    // two open and has 4, and Middle()'s with one open has 2.
    EXPECT_NE(text.find(p + L"      SelChannel = 0x4, SelMode = 0x8000, Name : Printer\n"), std::wstring::npos);
    EXPECT_NE(text.find(p + L"  ---\n" + p + L"  Middle()\n"), std::wstring::npos);
}

TEST_F(TraceScopeTest, LineIsDroppedWhileAnotherWriterHoldsTheFile)
{
    TraceScope::SetSwitchForTest(true);
    {
        // The holder shares the file for reading only, so opening it for writing fails until the
        // handle is closed. CREATE_ALWAYS leaves it empty, so anything found later came from the
        // scope.
        HANDLE holder = ::CreateFileW(m_path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(holder, INVALID_HANDLE_VALUE);
        // The scope writes its lines on construction, while the holder is still open; not even a
        // byte-order mark may get through.
        TraceScope scope(L"Blocked()");
        ::CloseHandle(holder);
    }
    EXPECT_TRUE(ReadBytes(m_path).empty());
}

TEST_F(TraceScopeTest, MissingFolderDropsLinesSilently)
{
    // The folder may hold other programs' logs: it is moved aside, not emptied.
    const std::wstring dir = m_path.substr(0, m_path.rfind(L'\\'));
    const std::wstring aside = dir + L".aside";
    ASSERT_TRUE(::MoveFileW(dir.c_str(), aside.c_str())) << ::GetLastError();
    TraceScope::SetSwitchForTest(true);
    { TraceScope scope(L"NoFolder()"); }
    EXPECT_FALSE(vigtest::Exists(m_path));
    // The log must not create the folder itself; the rename back also needs the name to be free.
    EXPECT_FALSE(vigtest::Exists(dir));
    ::MoveFileW(aside.c_str(), dir.c_str());
}

TEST_F(TraceScopeTest, EveryThreadWritesItsOwnIdButSharesTheDepth)
{
    TraceScope::SetSwitchForTest(true);
    // Stays open during the whole test, so the worker's scope opens at depth 1.
    TraceScope outer(L"Outer()");
    DWORD otherThread = 0;
    // The thread writes into a local variable of this test; the wait below keeps that variable
    // alive and makes its value ready to read.
    HANDLE thread = ::CreateThread(nullptr, 0, WorkerScope, &otherThread, 0, nullptr);
    ASSERT_NE(thread, nullptr);
    ::WaitForSingleObject(thread, INFINITE);
    ::CloseHandle(thread);

    wchar_t id[16];
    swprintf(id, 16, L";%04X;", static_cast<unsigned>(otherThread));
    const std::wstring text = vigtest::U16LE(ReadBytes(m_path), 2);
    // Of the three blanks before Worker(), one ends the prefix and two are the indentation from
    // Outer(), which this thread opened.
    EXPECT_NE(text.find(std::wstring(id) + L"   62:03.456;   Worker()\n"), std::wstring::npos) << text.c_str();
}

} // namespace
