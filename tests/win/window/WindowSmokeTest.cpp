// A real top-level window on the test run's virtual display, photographed from outside: the
// screenshot "window-smoke.png" in the test's output folder shows what a person would have seen.
#include "Screenshot.h"
#include "TestFiles.h"
#include "WindowTestSupport.h"

#include "win/Handles.h"
#include "win/MessagePump.h"
#include "win/Window.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

namespace {

// PNG is the format the signature check at the end of the test expects.
constexpr wchar_t kShotName[] = L"window-smoke.png";

// Locals are destroyed in reverse order: swatch and label go before their parent window, and the
// library holding the swatch's code is unloaded last. Keep `library` declared first.
TEST(WindowSmoke, ATopLevelWindowAppearsOnTheDisplay)
{
    if (vigtest::TestOutputDir().empty()) GTEST_SKIP() << "VIG_TEST_OUTPUT_DIR names no folder for the screenshot";

    wintest::SwatchLibrary library;
    // Register calls through a pointer that can be null after a failed load, so the load is
    // checked first.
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
    // 20 + 320 leaves a 20 pixel margin in the 360 wide client area, and 60 + 80 ends at 140 of
    // 160.
    const vig::UniqueWindow swatch(library.CreateSwatch(window.Get(), 1, 20, 60, 320, 80));
    ASSERT_TRUE(label && swatch);
    ::SetForegroundWindow(window.Get());
    ::UpdateWindow(window.Get());
    // Painting arrives as messages, so the pixel is read after this thread has handled them.
    vig::PumpMessagesFor(300);
    ASSERT_TRUE(frame.IsVisible());
    // (10, 40) is in the left half of the 320 x 80 swatch, halfway down.
    EXPECT_EQ(wintest::ShownPixel(swatch.Get(), 10, 40), swatch::kLeft);

    // The window keeps answering (and repainting) while the picture is taken.
    std::string error;
    const std::wstring shotOnWindows = vigtest::SaveScreenshot(kShotName, error);
    ASSERT_FALSE(shotOnWindows.empty()) << error;

    const std::vector<unsigned char> png = vigtest::ReadBytes(shotOnWindows);
    const std::vector<unsigned char> signature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // std::equal below reads eight bytes from the start of the file, so a shorter file must stop
    // the test here.
    ASSERT_GE(png.size(), signature.size());
    EXPECT_TRUE(std::equal(signature.begin(), signature.end(), png.begin()));
}

} // namespace
