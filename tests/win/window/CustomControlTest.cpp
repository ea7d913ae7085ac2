// The custom control base through a control that lives in a library of its own (windowswatch.dll),
// as the real controls do: where and how often its class is registered, the object that each window
// gets, the off-screen painting as it reaches the screen, and the class leaving with the library.
#include "ColourText.h"
#include "WindowTestSupport.h"

#include "win/Handles.h"
#include "win/MessagePump.h"
#include "win/Window.h"

#include <gtest/gtest.h>

#include <windows.h>

namespace {

using vigtest::ColourText;
using wintest::SwatchLibrary;

// Gives each test the library with its class already registered and a top-level window to hold the
// controls. A test that needs the class absent has to unload the library itself.
class CustomControlTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_library.IsLoaded()) << "windowswatch.dll not loaded, error " << ::GetLastError();
        ASSERT_NE(m_library.Register(), 0);
        m_parent = wintest::TopLevelWindow(L"Custom controls", 40, 40, 320, 200);
        ASSERT_TRUE(m_parent) << "no top-level window: is the virtual display running?";
    }

    // Paints what is pending and lets the display catch up.
    static void Settle(HWND window)
    {
        ::UpdateWindow(window);
        vig::PumpMessagesFor(100);
    }

    static bool IsClassRegistered(HINSTANCE instance)
    {
        WNDCLASSEXW info{};
        info.cbSize = sizeof info;
        // The lookup goes by module and name together, which lets the tests tell a class
        // registered by the library from one registered by the program.
        return ::GetClassInfoExW(instance, swatch::kClassName, &info) != FALSE;
    }

    // Declared before m_parent, so it is destroyed after the parent window and the controls still
    // inside it.
    SwatchLibrary m_library;
    vig::UniqueWindow m_parent;
};

TEST_F(CustomControlTest, TheClassIsRegisteredOnceInTheModuleHoldingTheControl)
{
    // SetUp has registered the class already, so this is the second call and the next line the
    // third.
    const ATOM first = m_library.Register();
    EXPECT_EQ(m_library.Register(), first) << "a second registration must answer the same class";
    EXPECT_TRUE(IsClassRegistered(m_library.Module()));
    EXPECT_FALSE(IsClassRegistered(::GetModuleHandleW(nullptr))) << "registered in the program, not the library";

    const vig::UniqueWindow control(m_library.CreateSwatch(m_parent.Get(), 1, 10, 10, 100, 50));
    ASSERT_TRUE(control);
    EXPECT_EQ(::GetClassLongPtrW(control.Get(), GCW_ATOM), first);
    EXPECT_EQ(reinterpret_cast<HMODULE>(::GetClassLongPtrW(control.Get(), GCLP_HMODULE)), m_library.Module());
}

TEST_F(CustomControlTest, EachWindowGetsItsOwnObjectForItsLifetime)
{
    // Guards the counts below: an object left over from elsewhere would make the later 2 and 0
    // meaningless.
    ASSERT_EQ(m_library.LiveCount(), 0);
    {
        const vig::UniqueWindow first(m_library.CreateSwatch(m_parent.Get(), 1, 10, 10, 100, 50));
        // Starts at y 70, clear of the first control, which ends at 60, so neither hides the other
        // and both have to paint.
        const vig::UniqueWindow second(m_library.CreateSwatch(m_parent.Get(), 2, 10, 70, 100, 50));
        ASSERT_TRUE(first && second);
        EXPECT_EQ(m_library.LiveCount(), 2);
        Settle(m_parent.Get());
        // Each object answers for its own window only.
        EXPECT_GE(m_library.PaintCount(first.Get()), 1);
        EXPECT_GE(m_library.PaintCount(second.Get()), 1);
        EXPECT_EQ(m_library.PaintCount(m_parent.Get()), -1) << "a window of another class has no swatch object";
    }
    EXPECT_EQ(m_library.LiveCount(), 0) << "destroying the window deletes its object";
}

TEST_F(CustomControlTest, PaintingGoesThroughAnOffScreenPictureToTheWindow)
{
    const vig::UniqueWindow control(m_library.CreateSwatch(m_parent.Get(), 1, 10, 10, 120, 60));
    ASSERT_TRUE(control);
    Settle(m_parent.Get());
    // A memory device context here means that Paint drew into a bitmap; drawing straight to the
    // window would report OBJ_DC.
    EXPECT_EQ(m_library.LastPaintDcType(control.Get()), static_cast<DWORD>(OBJ_MEMDC));

    struct Probe {
        int x, y;
        COLORREF colour;
    };
    struct Source {
        const char* name;
        COLORREF (*read)(HWND, int, int);
    };
    const Source sources[] = {{"on the screen", &wintest::ShownPixel},
                              {"printed (WM_PRINTCLIENT)", &wintest::PrintedPixel}};
    // The control is 120 wide, so the halves meet at 120 / 2 = 60: column 59 is the last of the
    // left colour and column 60 the first of the right. (119, 59) is the last pixel inside 120 by
    // 60.
    for (const Source& source : sources) {
        SCOPED_TRACE(source.name);
        // The corners and both sides of the middle line.
        for (const Probe& p : {Probe{0, 0, swatch::kLeft}, Probe{59, 30, swatch::kLeft}, Probe{60, 30, swatch::kRight},
                               Probe{119, 59, swatch::kRight}}) {
            const COLORREF got = source.read(control.Get(), p.x, p.y);
            EXPECT_EQ(got, p.colour) << "at (" << p.x << ", " << p.y << "): " << ColourText(got);
        }
    }

    // A wider control is painted whole again, at its new size.
    ASSERT_TRUE(vig::Window(control.Get()).Move(10, 10, 200, 60));
    Settle(m_parent.Get());
    // The middle has moved from 60 to 200 / 2 = 100. Column 99 had the right colour before, so
    // repainting just the newly exposed strip from 120 on would fail here.
    EXPECT_EQ(wintest::ShownPixel(control.Get(), 99, 30), swatch::kLeft);
    EXPECT_EQ(wintest::ShownPixel(control.Get(), 100, 30), swatch::kRight);
    EXPECT_EQ(wintest::ShownPixel(control.Get(), 199, 30), swatch::kRight);
}

TEST_F(CustomControlTest, AnExceptionInAControlStaysInsideItsWindowProcedure)
{
    const vig::UniqueWindow control(m_library.CreateSwatch(m_parent.Get(), 1, 10, 10, 100, 50));
    ASSERT_TRUE(control);
    // The handler throws before it can return a value; 0 is what the sender gets once the
    // exception has been caught.
    EXPECT_EQ(vig::Window(control.Get()).Send(swatch::kThrowMessage), 0);
    // The control goes on working.
    ::InvalidateRect(control.Get(), nullptr, FALSE);
    // Invalidating only marks the area for painting, so this count is still the old one and must
    // rise during Settle.
    const int before = m_library.PaintCount(control.Get());
    Settle(control.Get());
    EXPECT_GT(m_library.PaintCount(control.Get()), before);
}

TEST_F(CustomControlTest, TheClassLeavesWithItsLibraryAndComesBackWithIt)
{
    // Kept as a plain value: after Unload it serves only as the key for the class lookup.
    const HMODULE module = m_library.Module();
    ASSERT_TRUE(IsClassRegistered(module));
    m_library.Unload();
    // A null handle shows that no reference to the library remains, without which the next check
    // would prove nothing about unloading.
    ASSERT_EQ(::GetModuleHandleW(swatch::kLibrary), nullptr) << "the library is still loaded";
    EXPECT_FALSE(IsClassRegistered(module));

    // A fresh load starts without the class, so it must be registered again. The control below is
    // declared later and is therefore destroyed before this library object.
    SwatchLibrary again;
    ASSERT_TRUE(again.IsLoaded());
    EXPECT_NE(again.Register(), 0);
    const vig::UniqueWindow control(again.CreateSwatch(m_parent.Get(), 1, 10, 10, 100, 50));
    EXPECT_TRUE(control);
}

} // namespace
