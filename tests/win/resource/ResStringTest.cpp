// Strings and bitmaps from the driver's resource modules, the current modules and file versions.

#include "resource/FileVersion.h"
#include "resource/MessageBox.h"
#include "resource/ResString.h"
#include "resource/ResourceModule.h"

#include "ResIds.h"
#include "ResourceTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>

namespace {

using vigtest::SimModule;

// The sim module's long test strings: the alphabet repeated, cut to the length.
std::wstring Alphabet(std::size_t length)
{
    std::wstring text;
    // The pattern starts over every 26 characters: index 25 gives z and index 26 gives a again. A
    // text of 512 characters ends at index 511, where 511 % 26 is 17, an r.
    for (std::size_t i = 0; i < length; ++i) text.push_back(static_cast<wchar_t>(L'a' + i % 26));
    return text;
}

// Makes a module current for one test and restores the previous one.
class ScopedResourceModule {
public:
    // Setting a module returns the one that was current, and that is all the destructor needs.
    // Nested objects therefore restore correctly as long as they end in reverse order, which block
    // scope guarantees.
    explicit ScopedResourceModule(HMODULE module) : m_previous(vig::SetCurrentResourceModule(module)) {}
    ~ScopedResourceModule() { vig::SetCurrentResourceModule(m_previous); }

private:
    HMODULE m_previous;
};

// The simulated resource modules, loaded once for the whole program.
HMODULE English()
{
    // The static is initialised on the first call and keeps the module for the rest of the run.
    // Callers get the bare handle and must not free it.
    static const vig::UniqueModule module = vig::LoadResourceModule(SimModule(L"PXRES409.DLL"));
    return module.Get();
}

HMODULE German()
{
    static const vig::UniqueModule module = vig::LoadResourceModule(SimModule(L"PXRES407.DLL"));
    return module.Get();
}

TEST(ResString, ModulesLoadForTheirResources)
{
    ASSERT_NE(English(), nullptr);
    ASSERT_NE(German(), nullptr);
    // A missing file and, below, an empty name both give an empty module object rather than an
    // exception.
    EXPECT_EQ(vig::LoadResourceModule(SimModule(L"MISSING.DLL")).Get(), nullptr);
    EXPECT_EQ(vig::LoadResourceModule(L"").Get(), nullptr);
}

TEST(ResString, LoadsNamedModulesStrings)
{
    // Each case names its module explicitly, so the outcome does not depend on which module is
    // current.
    struct Case {
        bool german;
        UINT id;
        std::wstring text;
    } cases[] = {
        {false, IDS_LOCAL_TIMER_DEFAULT, L"10"},
        {false, IDS_NOTIFY_ITEM_COUNT, L"4"},
        {false, IDS_NOTIFY_ITEM_3, L"Paper has run out"},
        {true, IDS_NOTIFY_ITEM_3, L"Das Papier ist aufgebraucht"},
        {true, IDS_STATUS_OFFLINE, L"Nicht verf\u00FCgbar"},
        {false, IDS_RTL_SAMPLE, L"\u05E9\u05DC\u05D5\u05DD"},
    };
    for (const Case& c : cases) {
        std::wstring text = L"old";
        EXPECT_TRUE(vig::LoadResString(text, c.id, c.german ? German() : English())) << c.id;
        EXPECT_EQ(text, c.text) << c.id;
    }
}

TEST(ResString, LongStringsGrowTheBuffer)
{
    // 511 characters fill the first 512-character buffer to within one; 767 the second.
    struct Case {
        UINT id;
        std::size_t length;
    } cases[] = {
        {IDS_LONG_510, 510}, {IDS_LONG_511, 511}, {IDS_LONG_512, 512}, {IDS_LONG_767, 767}, {IDS_LONG_1100, 1100},
    };
    for (const Case& c : cases) {
        std::wstring text;
        EXPECT_TRUE(vig::LoadResString(text, c.id, English())) << c.id;
        EXPECT_EQ(text.size(), c.length) << c.id;
        // The length alone would not reveal a piece repeated or lost while the buffer grew; the
        // alphabet pattern does.
        EXPECT_EQ(text, Alphabet(c.length)) << c.id;
    }
}

TEST(ResString, MissingStringIsFalseAndEmpty)
{
    std::wstring text = L"old";
    // The old text must not survive a failed load, or a caller that ignores the result would show
    // the wrong string.
    EXPECT_FALSE(vig::LoadResString(text, 4242, English()));
    EXPECT_TRUE(text.empty());
    // The German module has no long test strings.
    EXPECT_FALSE(vig::LoadResString(text, IDS_LONG_1100, German()));
}

TEST(ResString, CurrentModuleIsUsedWhenNoneIsNamed)
{
    std::wstring text;
    {
        ScopedResourceModule current(German());
        EXPECT_EQ(vig::CurrentResourceModule(), German());
        EXPECT_TRUE(vig::LoadResString(text, IDS_STATUS_READY));
        EXPECT_EQ(text, L"Bereit");
        // CResString takes no module, so it reads from whichever one is current when it is
        // constructed.
        EXPECT_EQ(vig::CResString(IDS_STATUS_PAPER_JAM).Str(), L"Papierstau");
        {
            ScopedResourceModule inner(English());
            EXPECT_STREQ(vig::CResString(IDS_STATUS_PAPER_JAM).c_str(), L"Paper jam");
        }
        // The inner object's destructor has put German back, not the default that was current
        // before the test.
        EXPECT_EQ(vig::CurrentResourceModule(), German());
    }
    // With none set, strings come from the module holding the code: this test program has none.
    EXPECT_EQ(vig::CurrentResourceModule(), vig::OwnModule());
    // The code under test is linked into this program, so its own module is the executable itself.
    EXPECT_EQ(vig::OwnModule(), ::GetModuleHandleW(nullptr));
    EXPECT_FALSE(vig::LoadResString(text, IDS_STATUS_READY));
}

// Collects what the code under test writes to the debugger (OutputDebugString raises an exception
// that a vectored handler sees first; it lets the normal handling go on).
class DebugOutput {
public:
    // The first argument puts this handler ahead of those already registered.
    DebugOutput() { m_handler = ::AddVectoredExceptionHandler(1, &DebugOutput::Handler); }
    ~DebugOutput() { ::RemoveVectoredExceptionHandler(m_handler); }
    // The collected text is static because the callback gets no pointer to the object. It is
    // therefore shared by all instances and outlives them, which is why tests call Clear() before
    // they look.
    static std::wstring Text() { return s_text; }
    static void Clear() { s_text.clear(); }

private:
    static LONG CALLBACK Handler(EXCEPTION_POINTERS* info)
    {
        const EXCEPTION_RECORD* record = info->ExceptionRecord;
        // Both debugger exceptions carry the length first and the text pointer second. Exceptions
        // with fewer parameters are passed on before either is read.
        if (record->NumberParameters < 2) return EXCEPTION_CONTINUE_SEARCH;
        const std::size_t length = static_cast<std::size_t>(record->ExceptionInformation[0]);
        if (record->ExceptionCode == 0x4001000A /* DBG_PRINTEXCEPTION_WIDE_C */) {
            s_text += std::wstring(reinterpret_cast<const wchar_t*>(record->ExceptionInformation[1]), length);
            // The wide form can be followed by a narrow one for the same message. Once a wide one
            // has been seen, narrow ones are ignored, so no message is collected twice.
            s_sawWide = true;
        } else if (record->ExceptionCode == DBG_PRINTEXCEPTION_C && !s_sawWide) {
            const char* text = reinterpret_cast<const char*>(record->ExceptionInformation[1]);
            // Widens byte by byte, which is enough for the plain ASCII line the test looks for.
            s_text += std::wstring(text, text + length);
        }
        return EXCEPTION_CONTINUE_SEARCH;
    }
    static inline std::wstring s_text;
    static inline bool s_sawWide = false;
    PVOID m_handler = nullptr;
};

TEST(ResString, ImplicitLoadFailureWritesTheDebuggerLine)
{
    ScopedResourceModule current(English());
    DebugOutput output;
    // Text gathered before this point must not satisfy the search below.
    DebugOutput::Clear();
    const vig::CResString missing(4242);
    EXPECT_TRUE(missing.IsEmpty());
    EXPECT_NE(DebugOutput::Text().find(L"Warning: implicit LoadString(4242) failed\n"), std::wstring::npos)
        << "debugger output: " << std::string(DebugOutput::Text().begin(), DebugOutput::Text().end());

    // The counterpart: a string that loads must leave no warning behind.
    DebugOutput::Clear();
    EXPECT_FALSE(vig::CResString(IDS_STATUS_READY).IsEmpty());
    EXPECT_EQ(DebugOutput::Text().find(L"Warning"), std::wstring::npos);
}

TEST(ResString, RightToLeftTextFromTheModule)
{
    // English is current only while the lambda builds the string. The style check below runs after
    // the previous module is back, so it relies on the loaded text alone.
    const vig::CResString hebrew = [] {
        ScopedResourceModule current(English());
        return vig::CResString(IDS_RTL_SAMPLE);
    }();
    // Hebrew in the text is enough to add both right-to-left flags, although the caption is Latin.
    EXPECT_EQ(vig::MessageBoxStyleFor(hebrew.c_str(), L"Status", MB_OK), UINT(MB_OK | MB_RTLREADING | MB_RIGHT));
}

TEST(BitmapModule, CurrentBitmapModuleHoldsTheDriversBitmaps)
{
    EXPECT_EQ(vig::CurrentBitmapModule(), nullptr);
    vig::UniqueModule bitmaps = vig::LoadResourceModule(SimModule(L"PXBMP.DLL"));
    ASSERT_TRUE(bitmaps);
    // The setter returns the previous module, here null, since no test before this may leave one
    // set.
    EXPECT_EQ(vig::SetCurrentBitmapModule(bitmaps.Get()), nullptr);
    EXPECT_EQ(vig::CurrentBitmapModule(), bitmaps.Get());

    struct Case {
        UINT id;
        LONG width;
        LONG height;
    } cases[] = {{IDB_INK_DROP, 16, 16}, {IDB_PRINTER, 32, 8}};
    for (const Case& c : cases) {
        // Zero sizes without a default-size flag make LoadImage use the dimensions stored in the
        // resource, so the checks below measure the bitmap itself.
        HANDLE image = ::LoadImageW(vig::CurrentBitmapModule(), MAKEINTRESOURCEW(c.id), IMAGE_BITMAP, 0, 0, 0);
        ASSERT_NE(image, nullptr) << c.id;
        BITMAP info = {};
        EXPECT_EQ(::GetObjectW(image, sizeof info, &info), static_cast<int>(sizeof info));
        EXPECT_EQ(info.bmWidth, c.width);
        EXPECT_EQ(info.bmHeight, c.height);
        ::DeleteObject(image);
    }
    // Must happen before bitmaps goes out of scope; otherwise the current module would be a handle
    // to a library that is already released.
    EXPECT_EQ(vig::SetCurrentBitmapModule(nullptr), bitmaps.Get());
}

TEST(FileVersion, ProductVersionOfTheFirstTranslation)
{
    // The version text is taken for the first entry of the translation list, not the first string
    // block in the file. The German module has the two in different order, so it would expose a
    // reader that simply took the first block.
    struct Case {
        const wchar_t* file;
        bool found;
        std::wstring version;
    } cases[] = {
        {L"PXRES409.DLL", true, L"1.20.409"},
        {L"PXRES407.DLL", true, L"1.20.407 DE"}, // German is listed first, its block second
        {L"PXLMW.DLL", true, L"3.0.2.0"},
        {L"PXBMP.DLL", false, L""}, // no version resource
        {L"MISSING.DLL", false, L""},
    };
    for (const Case& c : cases) {
        // Files without a version and files that do not exist must both clear this text as well as
        // return false.
        std::wstring version = L"old";
        EXPECT_EQ(vig::GetFileVersionString(SimModule(c.file), version), c.found) << c.file;
        EXPECT_EQ(version, c.version) << c.file;
    }
    std::wstring version;
    EXPECT_FALSE(vig::GetFileVersionString(L"", version));
}

} // namespace
