// The model profile's values a monitoring session keeps between polls: read again exactly when the
// file's last-write time or size changed, never otherwise.
#include "status/ModelProfileCache.h"

#include "StatusTestSetup.h"
#include "TestFiles.h"
#include "win/Handles.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>

namespace {

using statustest::ProfileOptions;
using statustest::UseProfile;

// Rewrites the model profile with this ink count. The tests rely on every call writing to the same
// path, since they go on using the path returned by the first one.
std::wstring ProfileWithInks(int inkColorNum)
{
    ProfileOptions options;
    options.inkColorNum = inkColorNum;
    return UseProfile(options);
}

// If the file cannot be read, the expectation fails and a zero time is returned, so the test
// carries on.
FILETIME LastWrite(const std::wstring& path)
{
    WIN32_FILE_ATTRIBUTE_DATA data{};
    EXPECT_TRUE(::GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data));
    return data.ftLastWriteTime;
}

// Changes the last-write time only; the null arguments leave creation and access time alone. A
// failed assertion here returns from this helper, not from the calling test.
void SetLastWrite(const std::wstring& path, const FILETIME& time)
{
    vig::UniqueHandle file(::CreateFileW(path.c_str(), FILE_WRITE_ATTRIBUTES,
                                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                         FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(file);
    EXPECT_TRUE(::SetFileTime(file.Get(), nullptr, nullptr, &time));
}

// FILETIME counts units of 100 nanoseconds in two halves. Adding in 64 bits carries into the high
// half: a low part of 0xFFFFFFFF becomes 0x0098967F and the high part grows by one.
FILETIME Later(FILETIME time)
{
    ULARGE_INTEGER value{};
    value.LowPart = time.dwLowDateTime;
    value.HighPart = time.dwHighDateTime;
    value.QuadPart += 10'000'000; // one second
    return {value.LowPart, value.HighPart};
}

TEST(ModelProfileCache, ValuesAreReadAgainExactlyWhenTheFileChanged)
{
    const std::wstring model = L"PX-S100";
    const std::wstring dat = ProfileWithInks(2);
    vig::ModelProfileCache cache;
    cache.Examine(dat);
    ASSERT_EQ(cache.InkColorNum(dat, model), 2);

    // The same size and time: what the file holds now is not read.
    const FILETIME written = LastWrite(dat);
    // One digit replaces another, so the size stays the same; with the old time put back, the
    // cache has no sign of the change and must still answer 2.
    ProfileWithInks(3);
    SetLastWrite(dat, written);
    cache.Examine(dat);
    EXPECT_EQ(cache.InkColorNum(dat, model), 2) << "the stamp did not change";

    // The steps build on each other, so their order matters: 5 is as long as the 3 before it and
    // differs by time, 12 is a digit longer under an unchanged time, and 13 is again as long as 12
    // but later.
    struct Step {
        const char* what;
        int inkColorNum;
        bool replace; // deleted and written anew
        bool later;   // the last-write time moves on
    } steps[] = {
        {"a later write of the same size", 5, false, true},
        {"a write of another size", 12, false, false},
        {"the file deleted and written anew", 13, true, true},
    };
    for (const Step& step : steps) {
        // Taken before the file is deleted or rewritten, as either would lose it. Setting the time
        // explicitly afterwards keeps the clock from deciding the outcome.
        const FILETIME before = LastWrite(dat);
        if (step.replace) {
            ASSERT_TRUE(::DeleteFileW(dat.c_str()));
        }
        ProfileWithInks(step.inkColorNum);
        SetLastWrite(dat, step.later ? Later(before) : before);
        cache.Examine(dat);
        EXPECT_EQ(cache.InkColorNum(dat, model), step.inkColorNum) << step.what;
    }

    // Without a file nothing is kept: each question reads what is there.
    ASSERT_TRUE(::DeleteFileW(dat.c_str()));
    cache.Examine(dat);
    EXPECT_EQ(cache.InkColorNum(dat, model), 4) << "the default of a missing profile";
    ProfileWithInks(6);
    // There is no Examine in between, so the default 4 answered just before must not have been
    // kept.
    EXPECT_EQ(cache.InkColorNum(dat, model), 6) << "a file made after the examination";
}

TEST(ModelProfileCache, TheLanguageSectionAndItsFlagsFollowTheFile)
{
    ProfileOptions options;
    const std::wstring dat = UseProfile(options);
    vig::ModelProfileCache cache;
    cache.Examine(dat);
    std::wstring section;
    ASSERT_TRUE(cache.LanguageSection(dat, section));
    EXPECT_EQ(section, L"ENU");
    EXPECT_EQ(cache.SectionNumber(dat, section, L"TSS001"), 1u);
    EXPECT_EQ(cache.SectionNumber(dat, section, L"TSS000"), 0u);

    const FILETIME before = LastWrite(dat);
    // The flags swap values while the text keeps its length, so only the later time set below
    // reveals the change.
    options.troubleKeys = "TSS000=1\r\nTSS001=0\r\nTSS002=1\r\n";
    UseProfile(options);
    SetLastWrite(dat, Later(before));
    cache.Examine(dat);
    EXPECT_EQ(cache.SectionNumber(dat, section, L"TSS001"), 0u);
    EXPECT_EQ(cache.SectionNumber(dat, section, L"TSS000"), 1u);

    options.languageSection = false;
    UseProfile(options);
    cache.Examine(dat);
    // Two answers are accepted for a profile without the section: false, whatever the string still
    // holds from before, or true with an empty name.
    EXPECT_FALSE(cache.LanguageSection(dat, section) && !section.empty());
}

} // namespace
