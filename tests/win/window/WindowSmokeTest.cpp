// A real top-level window on the test run's virtual display, photographed from outside: the
// screenshot "window-smoke.png" in the test's output folder shows what a person would have seen.
#include "TestFiles.h"
#include "WindowTestSupport.h"

#include "win/Handles.h"
#include "win/MessagePump.h"
#include "win/Window.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr wchar_t kShotName[] = L"window-smoke.png";

// The same Linux path as Wine shows it: drive Z: is the Linux root.
std::wstring WindowsPathOf(const std::wstring& linuxPath)
{
    std::wstring path = L"Z:" + linuxPath;
    for (wchar_t& c : path)
        if (c == L'/') c = L'\\';
    return path;
}

TEST(WindowSmoke, ATopLevelWindowAppearsOnTheDisplay)
{
    const char* outputDir = std::getenv("VIG_TEST_OUTPUT_DIR");
    if (!outputDir || !*outputDir) GTEST_SKIP() << "VIG_TEST_OUTPUT_DIR names no folder for the screenshot";
    const std::string dir(outputDir);
    const std::wstring linuxDir(dir.begin(), dir.end());
    vigtest::MakeDirs(WindowsPathOf(linuxDir));
    const std::wstring shot = linuxDir + L"/" + kShotName;
    const std::wstring shotOnWindows = WindowsPathOf(shot);
    ::DeleteFileW(shotOnWindows.c_str());

    wintest::SwatchLibrary library;
    ASSERT_TRUE(library.IsLoaded());
    ASSERT_NE(library.Register(), 0);
    const int width = 360;
    const int height = 160;
    const vig::UniqueWindow window = wintest::TopLevelWindow(L"VIG window smoke test", 0, 0, width, height);
    ASSERT_TRUE(window) << "no top-level window: is the virtual display running?";
    const vig::Window frame(window.Get());
    ASSERT_TRUE(frame.CentreOnScreen());
    const vig::UniqueWindow label(::CreateWindowExW(0, L"STATIC", L"Printer status monitor: window toolkit",
                                                    WS_CHILD | WS_VISIBLE, 20, 20, 320, 20, window.Get(), nullptr,
                                                    ::GetModuleHandleW(nullptr), nullptr));
    const vig::UniqueWindow swatch(library.CreateSwatch(window.Get(), 1, 20, 60, 320, 80));
    ASSERT_TRUE(label && swatch);
    ::SetForegroundWindow(window.Get());
    ::UpdateWindow(window.Get());
    vig::PumpMessagesFor(300);
    ASSERT_TRUE(frame.IsVisible());
    EXPECT_EQ(wintest::ShownPixel(swatch.Get(), 10, 40), swatch::kLeft);

    // ImageMagick, a Linux program, which Wine starts as it is (without a process handle to wait on):
    // it writes beside the final name (in PNG, which the extension no longer says) and renames when
    // done, so a file under the final name is whole.
    const std::wstring part = shot + L".part";
    std::wstring command =
        L"/bin/sh -c \"import -window root 'png:" + part + L"' && mv '" + part + L"' '" + shot + L"'\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    ASSERT_TRUE(::CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                                 &process))
        << "cannot start ImageMagick's import, error " << ::GetLastError();
    const vig::UniqueHandle processHandle(process.hProcess);
    const vig::UniqueHandle threadHandle(process.hThread);
    // The window keeps answering (and repainting) while the picture is taken.
    ASSERT_TRUE(vig::PumpMessagesUntil([&] { return vigtest::Exists(shotOnWindows); }, 30000))
        << "no screenshot at " << std::string(shot.begin(), shot.end());

    const std::vector<unsigned char> png = vigtest::ReadBytes(shotOnWindows);
    const std::vector<unsigned char> signature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    ASSERT_GE(png.size(), signature.size());
    EXPECT_TRUE(std::equal(signature.begin(), signature.end(), png.begin()));
}

} // namespace
