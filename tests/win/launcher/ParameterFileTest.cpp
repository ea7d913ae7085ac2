// The library's parameter files: where they are made, what they hold and how they are named, and
// that the writer gives up without a temporary folder.

#include "launch/ParameterFile.h"
#include "launch/LauncherStart.h"

#include "TestFiles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The result ends with a backslash, so a file name can be appended directly. The system looks at
// TMP first, which is why ScopedTmp changes that variable.
std::wstring TempFolder()
{
    wchar_t folder[MAX_PATH] = {};
    ::GetTempPathW(MAX_PATH, folder);
    return folder;
}

// Low byte first: U+4E00 becomes 00 4E.
std::vector<unsigned char> Utf16Bytes(const std::wstring& text)
{
    std::vector<unsigned char> bytes;
    for (wchar_t c : text) {
        bytes.push_back(static_cast<unsigned char>(c & 0xFF));
        bytes.push_back(static_cast<unsigned char>(c >> 8));
    }
    return bytes;
}

// Sets the variable the temporary folder comes from for one test and puts it back.
class ScopedTmp {
public:
    explicit ScopedTmp(const wchar_t* value)
    {
        wchar_t old[MAX_PATH] = {};
        // An empty variable also returns 0 and is treated as not set.
        m_had = ::GetEnvironmentVariableW(L"TMP", old, MAX_PATH) != 0;
        m_old = old;
        ::SetEnvironmentVariableW(L"TMP", value);
    }
    // A null value removes the variable, so one that did not exist before doesn't stay behind as
    // an empty one.
    ~ScopedTmp() { ::SetEnvironmentVariableW(L"TMP", m_had ? m_old.c_str() : nullptr); }

private:
    bool m_had = false;
    std::wstring m_old;
};

TEST(ParameterFile, ATemporaryUtf16FileWithoutByteOrderMark)
{
    // The length 15 counts characters, not bytes; the two beyond ASCII show that both bytes of a
    // code unit are written.
    const std::wstring text = L"/TD\n/P15 \"Drucker \u00C4rger \u4E00\"";
    for (const bool bare : {true, false}) {
        SCOPED_TRACE(bare ? "bare name" : "full path");
        std::wstring name;
        ASSERT_TRUE(vig::WriteParameterFile(text, name, bare));
        const std::wstring path = vig::ParameterFilePath(name);
        if (bare) {
            EXPECT_EQ(name.find(L'\\'), std::wstring::npos);
            EXPECT_EQ(path, TempFolder() + name);
        } else {
            EXPECT_EQ(name.rfind(TempFolder(), 0), 0u) << "in the temporary folder";
            EXPECT_EQ(path, name);
        }
        const std::wstring file = path.substr(path.rfind(L'\\') + 1);
        EXPECT_EQ(file.rfind(L"N_S", 0), 0u);
        // Compares the whole file, so a byte order mark in front would fail here.
        EXPECT_EQ(vigtest::ReadBytes(path), Utf16Bytes(text));
        // Wine keeps no temporary attribute (it reads back as 0x20), so that one goes unchecked.
        EXPECT_TRUE(vig::DeleteParameterFile(name));
        EXPECT_FALSE(vigtest::Exists(path));
    }
}

TEST(ParameterFile, EachFileIsNewAndATerminatingZeroIsWrittenWhenTheTextHoldsOne)
{
    std::wstring first;
    std::wstring second;
    // The explicit length of 7 takes in the zero after the closing quote; without it the string
    // would end after 6 characters.
    const std::wstring withZero(L"/P \"x\"\0", 7);
    ASSERT_TRUE(vig::WriteParameterFile(withZero, first, true));
    // An empty text is no error: it makes a file of 0 bytes.
    ASSERT_TRUE(vig::WriteParameterFile(L"", second, true));
    EXPECT_NE(first, second);
    EXPECT_EQ(vigtest::ReadBytes(vig::ParameterFilePath(first)), Utf16Bytes(withZero));
    EXPECT_TRUE(vigtest::ReadBytes(vig::ParameterFilePath(second)).empty());
    vig::DeleteParameterFile(first);
    vig::DeleteParameterFile(second);
}

TEST(ParameterFile, WithoutAUsableTemporaryFolderNothingIsWritten)
{
    const ScopedTmp tmp(L"C:\\no\\such\\folder\\");
    // Filled beforehand to show that a failed write clears the name and doesn't leave the old one.
    std::wstring name = L"stale";
    EXPECT_FALSE(vig::WriteParameterFile(L"/TD\n", name, true));
    EXPECT_TRUE(name.empty());
    EXPECT_FALSE(vig::DeleteParameterFile(L"N_Snothing.tmp"));
}

TEST(ParameterFile, TheLaunchersCommandLine)
{
    // Only the parameter file's name is quoted; the launcher's path goes in as it is.
    EXPECT_EQ(vig::LauncherCommandLine(L"C:\\drv\\VGRUN01.EXE", L"N_S1A2.tmp"),
              L"C:\\drv\\VGRUN01.EXE /FU \"N_S1A2.tmp\"");
    // A start that fails is reported by the return value, for a missing program as well as for an
    // empty path.
    EXPECT_FALSE(vig::StartLauncher(L"C:\\no\\such\\VGRUN01.EXE", L"N_S1A2.tmp"));
    EXPECT_FALSE(vig::StartLauncher(L"", L"N_S1A2.tmp"));
}

} // namespace
