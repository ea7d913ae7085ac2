// The simulated LMW module against the interface the binding relies on.

#include "resource/LmwInterface.h"

#include "ResourceTestSupport.h"
#include "TestFiles.h"
#include "win/ProcAddress.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Loads the simulated module anew for each test and looks up its four functions by name, so the
// tests call it the way a client would, through raw pointers. Record() builds a valid driver
// record, Ask() wraps the path query, and the data file in the temporary folder decides the
// answers.
class LmwSimTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_module = ::LoadLibraryW(vigtest::SimModule(L"PXLMW.DLL").c_str());
        // A fatal failure here leaves SetUp before the lookups run on a null module.
        ASSERT_NE(m_module, nullptr);
        m_initialize = Find<vig::PFN_LMWInitialize>("LMWInitialize");
        m_unInitialize = Find<vig::PFN_LMWUnInitialize>("LMWUnInitialize");
        m_getLibraryPath = Find<vig::PFN_LMWGetLibraryPath>("LMWGetLibraryPath");
        m_getInformation = Find<vig::PFN_LMWGetInformation>("LMWGetInformation");
        ASSERT_TRUE(m_initialize && m_unInitialize && m_getLibraryPath && m_getInformation);
        m_dir = vigtest::FreshTempDir(L"vigres_lmw");
        m_dataFile = m_dir + L"\\DRIVER.DAT";
        // Three kinds of value are prepared: a bare file name, an absolute path and a key with
        // nothing after the equals sign.
        vigtest::WriteBytes(m_dataFile, "[User Mode Printer Driver Information]\r\nVIG3UIRESModuleI=UIRES.DLL\r\n"
                                        "Absolute=C:\\other\\X.DLL\r\nEmpty=\r\n");
    }
    void TearDown() override
    {
        // TearDown runs even when SetUp stopped early, so the handle may still be null.
        if (m_module) ::FreeLibrary(m_module);
    }

    template <typename Function>
    Function Find(const char* name)
    {
        // The function type comes from the caller and is not checked against the export, so name
        // and type have to be paired correctly at each call.
        return vig::ProcAddress<Function>(m_module, name);
    }

    vig::LMWDRIVERRECORD Record(const wchar_t* dataFile = nullptr) const
    {
        // Defaults describe a record that is accepted. Tests that want a refusal copy it and spoil
        // one field, or pass another data file.
        return {L"Sim Driver", dataFile ? dataFile : m_dataFile.c_str(), vig::kLmwRecordMark};
    }

    std::wstring Ask(HANDLE instance, const wchar_t* key, DWORD* result = nullptr)
    {
        wchar_t path[MAX_PATH] = {};
        // This size counts characters, unlike the byte count that GetLanguageSection takes.
        DWORD size = MAX_PATH;
        const DWORD answer =
            m_getLibraryPath(instance, L"User Mode Printer Driver Information", key, path, &size);
        if (result) *result = answer;
        // Only an answer of 1 counts as success. Failure also gives an empty string, so a test
        // that must tell the two apart asks for the raw answer through result.
        return answer == 1 ? std::wstring(path) : std::wstring();
    }

    // The function pointers below are valid only while this module stays loaded, so nothing may
    // call them after TearDown.
    HMODULE m_module = nullptr;
    vig::PFN_LMWInitialize m_initialize = nullptr;
    vig::PFN_LMWUnInitialize m_unInitialize = nullptr;
    vig::PFN_LMWGetLibraryPath m_getLibraryPath = nullptr;
    vig::PFN_LMWGetInformation m_getInformation = nullptr;
    std::wstring m_dir;
    std::wstring m_dataFile;
};

TEST_F(LmwSimTest, InitializeChecksKindAndRecord)
{
    const std::wstring missing = m_dir + L"\\MISSING.DAT";
    vig::LMWDRIVERRECORD wrongMark = Record();
    wrongMark.wMark = 0;
    vig::LMWDRIVERRECORD noDriver = Record();
    noDriver.pDriverName = L"";
    const vig::LMWDRIVERRECORD good = Record();
    const vig::LMWDRIVERRECORD missingFile = Record(missing.c_str());
    // Each case breaks exactly one condition and keeps the rest valid, so a refusal can be traced
    // to the field its label names.
    struct Case {
        const char* what;
        DWORD kind;
        const vig::LMWDRIVERRECORD* record;
    } refused[] = {
        {"kind 2", 2, &good},        {"kind 0", 0, &good},        {"no record", 1, nullptr},
        {"mark 0", 1, &wrongMark},   {"no driver name", 1, &noDriver}, {"data file missing", 1, &missingFile},
    };
    for (const Case& c : refused) {
        // A non-null start value makes the check below meaningful: the refused call itself has to
        // set the instance to null.
        HANDLE instance = reinterpret_cast<HANDLE>(1);
        EXPECT_EQ(m_initialize(c.kind, c.record, &instance), 0u) << c.what;
        EXPECT_EQ(instance, nullptr) << c.what;
    }
    // Without a place to put the instance the call must fail, even for a valid kind and record.
    EXPECT_EQ(m_initialize(1, &good, nullptr), 0u);

    HANDLE instance = nullptr;
    ASSERT_EQ(m_initialize(vig::kLmwKindDriver, &good, &instance), 1u);
    EXPECT_NE(instance, nullptr);
    EXPECT_EQ(m_unInitialize(instance), 1u);
    // Closing twice is reported as 0, so the module has to keep track of which instances are open.
    EXPECT_EQ(m_unInitialize(instance), 0u) << "a closed instance is unknown";
}

TEST_F(LmwSimTest, LibraryPathJoinsTheDataFilesFolder)
{
    const vig::LMWDRIVERRECORD record = Record();
    HANDLE instance = nullptr;
    ASSERT_EQ(m_initialize(vig::kLmwKindDriver, &record, &instance), 1u);

    // A bare file name is joined to the folder of the data file, not to the folder of the module
    // or the current one.
    EXPECT_EQ(Ask(instance, L"VIG3UIRESModuleI"), m_dir + L"\\UIRES.DLL");
    // An absolute value comes back as it stands, with no folder put in front.
    EXPECT_EQ(Ask(instance, L"Absolute"), L"C:\\other\\X.DLL");
    // 9 is neither success nor failure, so the check below shows that the answer was really
    // stored.
    DWORD result = 9;
    // A key that is present but empty fails in the same way as a key that does not exist.
    EXPECT_EQ(Ask(instance, L"Empty", &result), L"");
    EXPECT_EQ(result, 0u);
    EXPECT_EQ(Ask(instance, L"Missing", &result), L"");
    EXPECT_EQ(result, 0u);
    // The address of a local variable is a handle the module never gave out, and it must be turned
    // down without an answer.
    int other = 0;
    EXPECT_EQ(Ask(reinterpret_cast<HANDLE>(&other), L"VIG3UIRESModuleI", &result), L"");
    EXPECT_EQ(result, 0u);

    // Size: the length on success; the characters needed when the buffer is too small.
    const std::wstring expected = m_dir + L"\\UIRES.DLL";
    wchar_t path[MAX_PATH] = {};
    DWORD size = MAX_PATH;
    ASSERT_EQ(m_getLibraryPath(instance, L"User Mode Printer Driver Information", L"VIG3UIRESModuleI", path, &size), 1u);
    EXPECT_EQ(size, expected.size());
    // The count now equals the path's length, which leaves no room for the terminator. The real
    // array is still MAX_PATH long; only the stated size shrinks.
    size = static_cast<DWORD>(expected.size());
    EXPECT_EQ(m_getLibraryPath(instance, L"User Mode Printer Driver Information", L"VIG3UIRESModuleI", path, &size), 0u);
    // Read directly after the failed call, because a later platform call could replace the
    // thread's last error.
    EXPECT_EQ(::GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
    // The needed size includes the terminator, while the size on success does not, so the two
    // differ by one for the same path.
    EXPECT_EQ(size, expected.size() + 1);

    DWORD bytes = 0;
    // A query with no buffer answers 0 even though the instance is open, and the instance can
    // still be closed normally afterwards.
    EXPECT_EQ(m_getInformation(instance, 1, nullptr, &bytes), 0u);
    EXPECT_EQ(m_unInitialize(instance), 1u);
}

TEST_F(LmwSimTest, DataFileCanMakeItRefuse)
{
    // This replaces the data file from SetUp. The record stays valid in every field, so the
    // refusal can only come from the key in the file.
    vigtest::WriteBytes(m_dataFile, "[User Mode Printer Driver Information]\r\nSimLMWRefuse=1\r\n");
    const vig::LMWDRIVERRECORD record = Record();
    HANDLE instance = nullptr;
    EXPECT_EQ(m_initialize(vig::kLmwKindDriver, &record, &instance), 0u);
    EXPECT_EQ(instance, nullptr);
}

} // namespace
