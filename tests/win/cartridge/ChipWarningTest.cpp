// The cartridge warnings on the simulated driver's modules: each variant run through the entry point
// as the wait dialogs call it, driven by messages from a timer of its modal loop and read back (texts,
// controls, owner, result), its fonts and colours probed in the pixels it shows, the help viewers and
// the shell replaced by recorders, and a real progress meter following a spooled job for the job's
// notices. A picture of each variant in each language goes to the output folder.

#include "BrowserHook.h"
#include "ColourText.h"
#include "DialogDriver.h"
#include "RecordingWindow.h"
#include "ReferencePrinter.h"
#include "Screenshot.h"
#include "SimulatedPrinters.h"
#include "SpooledJob.h"
#include "TestFiles.h"
#include "TraceCapture.h"

#include "ChipWarningIds.h"

#include "base/CBaseInfo.h"
#include "base/WindowMessages.h"
#include "cartridge/CChipFY06WrDlg2.h"
#include "cartridge/CChipFY06WrDlg3.h"
#include "cartridge/CChipFY06WrDlg4.h"
#include "cartridge/ChipWarningDialogs.h"
#include "progress/CProgressMeter.h"
#include "resource/HelpViewer.h"
#include "resource/ResourceModule.h"
#include "win/MessagePump.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

using vigtest::Click;
using vigtest::DialogDriver;
using vigtest::Text;
using vigtest::Visible;

// The longest time StartWaitingJob pumps messages for the meter's first wait notice before it
// gives up.
constexpr DWORD kPassesMs = 15000;

// The pixels of the icons (tools/make-chip-warning-resources.py): the English group's cartridge body
// and the bitmap module's red disc.
constexpr COLORREF kCartridgeBody = RGB(70, 70, 160);
constexpr COLORREF kErrorRed = RGB(210, 40, 40);

// Plain handles without ownership; the static objects in LoadedModules own the modules.
struct Modules {
    HMODULE english;
    HMODULE german;
    HMODULE none; // a module without the warnings' templates
    HMODULE bitmaps;
};

// Loads the modules on the first call and keeps them until the process ends, so the handles stay
// valid for both fixtures. `modules` is declared last because it copies the handles of the four
// owners above it.
const Modules& LoadedModules()
{
    static vig::UniqueModule english(vig::LoadResourceModule(vigtest::ProgramDir() + L"\\PXRES409.DLL"));
    static vig::UniqueModule german(vig::LoadResourceModule(vigtest::ProgramDir() + L"\\PXRES407.DLL"));
    static vig::UniqueModule none(vig::LoadResourceModule(vigtest::ProgramDir() + L"\\PXRES40D.DLL"));
    static vig::UniqueModule bitmaps(vig::LoadResourceModule(vigtest::ProgramDir() + L"\\PXBMP.DLL"));
    static const Modules modules{english.Get(), german.Get(), none.Get(), bitmaps.Get()};
    return modules;
}

// Cuts each character down to one byte, which is right for ASCII only. It is used for picture
// names and trace lines, not for the German texts.
std::string Narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

// A picture that cannot be saved fails the test but does not stop it, so the dialog is still
// answered and closed.
void Photograph(const std::wstring& name)
{
    std::string error;
    const std::wstring path = vigtest::SaveScreenshot(name, error);
    EXPECT_FALSE(path.empty()) << error;
}

// What a window shows on the screen, pixel by pixel (it must be visible and uncovered).
struct Shown {
    int width = 0;
    int height = 0;
    std::vector<COLORREF> pixels;
    // Rows lie one after another from the top: in a window 100 wide, (8, 8) is element 808. There
    // is no range check, so callers keep to coordinates inside the captured area.
    COLORREF At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
    // Counts exact matches. Smoothed edges of letters have mixed colours and are left out, which
    // is why the tests ask for just a few pixels of a text's colour.
    int Count(COLORREF colour) const
    {
        int count = 0;
        for (const COLORREF pixel : pixels) count += pixel == colour ? 1 : 0;
        return count;
    }
};

// Copies the client area from the window's own device context into a 32-bit bitmap whose memory
// can be read directly. It does not ask the window to paint, so a caller that needs fresh content
// calls UpdateWindow first.
Shown Capture(HWND window)
{
    Shown shown;
    RECT client{};
    ::GetClientRect(window, &client);
    shown.width = client.right;
    shown.height = client.bottom;
    const HDC screen = ::GetDC(window);
    const HDC copy = ::CreateCompatibleDC(screen);
    BITMAPINFO info{};
    // The negative height puts the top row first, as Shown::At expects. At 32 bits a pixel the
    // rows need no padding, so the memory can be read as one run of width times height values.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), shown.width, -shown.height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    const HBITMAP bitmap = ::CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    // The previous bitmap is kept so that it can be selected back before the deletion; a bitmap
    // must not be deleted while a device context holds it.
    const HGDIOBJ old = ::SelectObject(copy, bitmap);
    ::BitBlt(copy, 0, 0, shown.width, shown.height, screen, 0, 0, SRCCOPY);
    ::GdiFlush();
    // GDI may batch its drawing, so the bits are read only after the flush above.
    const auto* raw = static_cast<const DWORD*>(bits);
    // The bitmap stores 0x00RRGGBB while a COLORREF is 0x00BBGGRR, so red and blue change places:
    // 0x00FFFFE0 in memory becomes 0x00E0FFFF.
    for (int i = 0; raw && i < shown.width * shown.height; ++i)
        shown.pixels.push_back(RGB((raw[i] >> 16) & 0xFF, (raw[i] >> 8) & 0xFF, raw[i] & 0xFF));
    ::SelectObject(copy, old);
    ::DeleteObject(bitmap);
    ::DeleteDC(copy);
    ::ReleaseDC(window, screen);
    return shown;
}

// Copies the description of the font the control uses; the font itself stays with its owner. A
// control without a font set leaves the structure zeroed.
LOGFONTW FontOf(HWND control)
{
    LOGFONTW font{};
    ::GetObjectW(reinterpret_cast<HFONT>(::SendMessageW(control, WM_GETFONT, 0, 0)), sizeof font, &font);
    return font;
}

// The help viewers' calls, recorded instead of opening a viewer.
struct HelpCall {
    // "html" or "classic", according to the recorder that took the call.
    std::string viewer;
    HWND owner;
    std::wstring file;
    UINT command;
};
// Global because the recorders are plain functions with the viewers' signatures and get no pointer
// to the test. It is emptied before each test and again before each help case.
std::vector<HelpCall> g_helpCalls;

// A null file name is recorded as an empty string, since a std::wstring cannot be built from null.
// The null result stands for no viewer window.
HWND WINAPI RecordHtmlHelp(HWND owner, LPCWSTR file, UINT command, DWORD_PTR)
{
    g_helpCalls.push_back({"html", owner, file ? file : L"", command});
    return nullptr;
}

// Reports success, as the real call does when it has opened the help.
BOOL WINAPI RecordWinHelp(HWND owner, LPCWSTR file, UINT command, ULONG_PTR)
{
    g_helpCalls.push_back({"classic", owner, file ? file : L"", command});
    return TRUE;
}

// Builds the warning as an object, for tests that must set or read its members around DoModal;
// Show goes through the entry point and returns only the result. Family 0 and unknown numbers get
// the base class.
std::unique_ptr<vig::CChipFY06WrDlg> MakeWarning(int family, HWND owner, HMODULE module)
{
    switch (family) {
    case 1:
        return std::make_unique<vig::CChipFY06WrDlg2>(owner, module);
    case 2:
        return std::make_unique<vig::CChipFY06WrDlg3>(owner, module);
    case 3:
        return std::make_unique<vig::CChipFY06WrDlg4>(owner, module);
    default:
        return std::make_unique<vig::CChipFY06WrDlg>(owner, module);
    }
}

// Show runs a warning through the entry point and MakeWarning builds one directly. The bitmap
// module and the help recorders are set for the whole suite, while the resource module is chosen
// by each run and cleared after each test.
class ChipWarningTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        vig::SetCurrentBitmapModule(LoadedModules().bitmaps);
        // The printer whose data file names the cartridges and whose driver key gives the install
        // folder.
        vig::CBaseInfo::Instance().SetPrinterInformation(vigtest::kPrinter, vigtest::kDriver, vigtest::kPort,
                                                         vigtest::kModel, nullptr, nullptr);
        vig::SetHtmlHelpCallForTest(&RecordHtmlHelp);
        vig::SetWinHelpCallForTest(&RecordWinHelp);
    }
    static void TearDownTestSuite()
    {
        vig::SetHtmlHelpCallForTest(nullptr);
        vig::SetWinHelpCallForTest(nullptr);
        vig::SetCurrentBitmapModule(nullptr);
    }

    void SetUp() override
    {
        const Modules& modules = LoadedModules();
        // The module without templates must load as well; with a null handle the missing-template
        // test could pass for the wrong reason.
        ASSERT_TRUE(modules.english && modules.german && modules.none && modules.bitmaps);
        g_helpCalls.clear();
    }
    void TearDown() override { vig::SetCurrentResourceModule(nullptr); }

    // Runs the warning of `family` from `module` for `flags`, with `step` driving it.
    static int Show(HMODULE module, int family, const std::array<int, 6>& flags, HWND owner,
                    const DialogDriver::Step& step, int dialogFlag = 1, vig::CProgressMeter* meter = nullptr)
    {
        // The request carries no module, so the language is chosen through the current resource
        // module.
        vig::SetCurrentResourceModule(module);
        vig::ChipWarningRequest request;
        request.hOwner = owner;
        request.pMeter = meter;
        request.nDialogFlag = dialogFlag;
        request.anLogoError = flags;
        // Must be constructed before the call below, which blocks until the warning closes. The
        // step then runs from inside that modal loop.
        DialogDriver driver(owner, step);
        return vig::ShowChipWarning(family, request);
    }

    // Used both to install a help file and as the path expected from the warning, so the two agree
    // on the driver's folder.
    static std::wstring HelpPath(const wchar_t* name) { return vigtest::DriverDirectory() + L"\\" + name; }
};

TEST_F(ChipWarningTest, EachVariantShowsItsTextsAndEndsAsTheUserChooses)
{
    vigtest::RecordingWindow owner({});
    // `text6` says whether the template has a sixth text at all, `howToBuy` whether the purchase
    // button shows. In family 3 the English module shows that button and the German one does not,
    // so it depends on the module as well as on the variant.
    struct Case {
        int family;
        bool german;
        const wchar_t* picture;
        std::wstring text1;
        bool text6;
        bool howToBuy;
        int answer; // a button, or 0 for the close box
        int result;
    };
    const Case cases[] = {
        {0, false, L"chip-warning-1.png", L"The printer reports ink cartridges", false, false, IDC_CW_GO_ON, 1},
        {0, true, L"chip-warning-1-de.png", L"Der Drucker meldet Tintenpatronen", false, false, IDCANCEL, 2},
        {1, false, L"chip-warning-2.png", L"These ink cartridges are not", false, false, 0, 2},
        {1, true, L"chip-warning-2-de.png", L"Diese Tintenpatronen werden", false, false, IDC_CW_GO_ON, 1},
        {2, false, L"chip-warning-3.png", L"The printer cannot confirm", true, false, IDCANCEL, 2},
        {2, true, L"chip-warning-3-de.png", L"Der Drucker kann nicht", true, false, IDC_CW_GO_ON, 1},
        {3, false, L"chip-warning-4.png", L"Non-genuine ink cartridges", true, true, IDC_CW_GO_ON, 1},
        {3, true, L"chip-warning-4-de.png", L"Tintenpatronen, die keine", true, false, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Narrow(c.picture));
        const HMODULE module = c.german ? LoadedModules().german : LoadedModules().english;
        // The flags set positions 0, 2 and 5, so three lines are filled and the fourth stays
        // empty. The step returns false until the window is visible, and is then called again.
        const int result = Show(module, c.family, {1, 0, 1, 0, 0, 1}, owner.Handle(), [&](HWND shown) {
            if (!shown || !::IsWindowVisible(shown)) return false;
            EXPECT_EQ(::GetWindow(shown, GW_OWNER), owner.Handle());
            EXPECT_EQ(Text(shown), c.german ? L"Patronenpr\u00FCfung" : L"Cartridge Check");
            // rfind with start 0 can match only at the beginning, so a result of 0 means the text
            // starts with `text1`; the rest of the wording is left open.
            EXPECT_EQ(Text(::GetDlgItem(shown, IDC_CW_TEXT_1)).rfind(c.text1, 0), 0u);
            EXPECT_FALSE(Visible(shown, IDC_CW_TEXT_2));
            for (const int id : {IDC_CW_TEXT_3, IDC_CW_TEXT_4, IDC_CW_TEXT_5}) {
                EXPECT_TRUE(Visible(shown, id)) << id;
                EXPECT_FALSE(Text(::GetDlgItem(shown, id)).empty()) << id;
            }
            // Looks for the control itself, not its visibility: a variant without a sixth text has
            // no such control.
            EXPECT_EQ(::GetDlgItem(shown, IDC_CW_TEXT_6) != nullptr, c.text6);
            if (c.text6) {
                EXPECT_FALSE(Text(::GetDlgItem(shown, IDC_CW_TEXT_6)).empty());
            }
            EXPECT_EQ(Visible(shown, IDC_CW_HOW_TO_BUY), c.howToBuy);
            EXPECT_FALSE(Visible(shown, IDC_CW_HELP)) << "no help file is installed";
            for (const int id : {IDC_CW_GO_ON, IDCANCEL}) {
                EXPECT_TRUE(Visible(shown, id)) << id;
                EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(shown, id))) << id;
            }
            // GetFocus knows only the calling thread's focus; it works here because the step runs
            // on the dialog's thread.
            EXPECT_EQ(::GetFocus(), ::GetDlgItem(shown, IDC_CW_GO_ON));
            // Three cartridges: black, light cyan and yellow, in position order.
            const std::wstring black = c.german ? L"Schwarz: PX-S100 Black" : L"Black: PX-S100 Black";
            EXPECT_EQ(Text(::GetDlgItem(shown, IDC_CW_LINE_1)), black);
            EXPECT_EQ(Text(::GetDlgItem(shown, IDC_CW_LINE_3)).find(L"PX-S100 Yellow") != std::wstring::npos, true);
            EXPECT_EQ(Text(::GetDlgItem(shown, IDC_CW_LINE_4)), L"");
            // Whole on the 1024 x 768 screen.
            RECT frame{};
            ::GetWindowRect(shown, &frame);
            EXPECT_GE(frame.left, 0);
            EXPECT_GE(frame.top, 0);
            EXPECT_LE(frame.right, 1024);
            EXPECT_LE(frame.bottom, 768);
            Photograph(c.picture);
            // The close box is imitated by a posted WM_CLOSE, so the step can return before the
            // dialog ends. It gives the same result as Cancel, 2.
            if (c.answer)
                Click(shown, c.answer);
            else
                ::PostMessageW(shown, WM_CLOSE, 0, 0);
            return true;
        });
        EXPECT_EQ(result, c.result);
    }
}

TEST_F(ChipWarningTest, TheFailingPositionsFillTheFirstLines)
{
    vigtest::RecordingWindow owner({});
    // Filled inside the step, because the controls are gone once the warning has closed.
    std::vector<std::wstring> lines;
    const int result = Show(LoadedModules().english, 3, {0, 1, 0, 0, 1, 0}, owner.Handle(), [&](HWND shown) {
        if (!shown || !::IsWindowVisible(shown)) return false;
        for (const int id :
             {IDC_CW_LINE_1, IDC_CW_LINE_2, IDC_CW_LINE_3, IDC_CW_LINE_4, IDC_CW_LINE_5, IDC_CW_LINE_6}) {
            EXPECT_TRUE(Visible(shown, id)) << id;
            lines.push_back(Text(::GetDlgItem(shown, id)));
        }
        Click(shown, IDC_CW_GO_ON);
        return true;
    });
    EXPECT_EQ(result, 1);
    const std::vector<std::wstring> expected{
        L"Cyan: PX-S100 Cyan", L"Light Magenta: PX-S100/Light Magenta", L"", L"", L"", L""};
    EXPECT_EQ(lines, expected);
}

TEST_F(ChipWarningTest, TheIconComesFromItsModuleAtItsPosition)
{
    vigtest::RecordingWindow owner({});
    struct Case {
        HMODULE module;
        int family;
        // The high word holds X or the width, the low word Y or the height: 0x00140008 gives 0x14
        // = 20 and 8.
        vig::WordPair position;
        vig::WordPair size;
        COLORREF colour; // at (8, 8) of a 32 x 32 icon
    };
    const Case cases[] = {
        // 0x00140008: X 20, Y 8; the English module's own icon group.
        {LoadedModules().english, 3, {20, 8}, {32, 32}, kCartridgeBody},
        // No position string: X 20, Y 10; no icon group: the bitmap module's icon.
        {LoadedModules().german, 3, {20, 10}, {32, 32}, kErrorRed},
        // 0x00300030: 48 x 48.
        {LoadedModules().english, 2, {20, 10}, {48, 48}, kCartridgeBody},
    };
    for (const Case& c : cases) {
        vig::SetCurrentResourceModule(c.module);
        const auto& layout = vig::LayoutOf(vig::VariantOfFamily(c.family));
        SCOPED_TRACE(layout.templateId);
        // Built directly, because the icon's position and size are read from the object after the
        // run.
        const std::unique_ptr<vig::CChipFY06WrDlg> warning = MakeWarning(c.family, owner.Handle(), c.module);
        Shown client;
        DialogDriver driver(owner.Handle(), [&](HWND shown) {
            if (!shown || !::IsWindowVisible(shown)) return false;
            ::UpdateWindow(shown);
            // UpdateWindow has just carried out any pending painting, so the icon is on the screen
            // when it is copied. The click has to come after the copy.
            client = Capture(shown);
            Click(shown, IDCANCEL);
            return true;
        });
        warning->SetLogoErrors({1, 0, 0, 0, 0, 0});
        EXPECT_EQ(warning->DoModal(), 2);
        // The object outlives its window, so what it worked out while opening can still be read.
        EXPECT_EQ(warning->IconPosition().high, c.position.high);
        EXPECT_EQ(warning->IconPosition().low, c.position.low);
        EXPECT_EQ(warning->IconSize().high, c.size.high);
        EXPECT_EQ(warning->IconSize().low, c.size.low);
        // A fatal check, as the lookups below index the pixels directly. If the warning never
        // became visible, the capture is empty and has width 0.
        ASSERT_GT(client.width, 60);
        // Scales the probe point to the icon: 8 for 32 x 32, and 8 * 48 / 32 = 12 for 48 x 48. The
        // large icon at (20, 10) is thus probed at (32, 22).
        const int inside = 8 * c.size.high / 32;
        EXPECT_EQ(client.At(c.position.high + inside, c.position.low + inside), c.colour)
            << vigtest::ColourText(client.At(c.position.high + inside, c.position.low + inside));
        // Beside the icon the dialog's ground shows.
        EXPECT_NE(client.At(c.position.high - 4, c.position.low + inside), c.colour);
    }
}

// The button needs three things together: a flag that is not 0, a help file named by the module
// and that file on disk. The last three cases each lack one of them.
TEST_F(ChipWarningTest, TheHelpButtonOffersAnInstalledHelpFileWhenTheFlagAsks)
{
    vigtest::RecordingWindow owner({});
    struct Case {
        HMODULE module;
        int family;
        int dialogFlag;
        const wchar_t* file;   // installed for the case; null: none
        // Expected even where the file is not installed: the path is built first, and the missing
        // file then costs just the button.
        std::wstring helpPath; // the path the warning builds
        bool button;
        const char* viewer; // the viewer the button asks; null: no button to click
        UINT command;
    };
    const Case cases[] = {
        // Compiled help in the HTML help viewer, classic help with its force-file command.
        {LoadedModules().english, 3, 1, L"PXWARN.CHM", HelpPath(L"PXWARN.CHM"), true, "html",
         vig::kHtmlHelpDisplayTopic},
        {LoadedModules().german, 0, 1, L"PXWARN.HLP", HelpPath(L"PXWARN.HLP"), true, "classic", HELP_FORCEFILE},
        // Flag 0: no path is built, and no button even with the file there.
        {LoadedModules().english, 3, 0, L"PXWARN.CHM", L"", false, nullptr, 0},
        // The file is not installed.
        {LoadedModules().english, 2, 1, nullptr, HelpPath(L"PXWARN3.CHM"), false, nullptr, 0},
        // The variant names no help file.
        {LoadedModules().english, 1, 1, nullptr, L"", false, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "family " << c.family << ", flag " << c.dialogFlag);
        // SetUp empties the list once per test, but this test runs several cases.
        g_helpCalls.clear();
        vigtest::TraceCapture trace;
        const std::wstring installed = c.file ? HelpPath(c.file) : std::wstring();
        // The file must be there before the warning opens. Its content does not matter, since the
        // recorders take the place of the viewers.
        if (c.file) vigtest::WriteBytes(installed, "help");
        vig::SetCurrentResourceModule(c.module);
        const std::unique_ptr<vig::CChipFY06WrDlg> warning = MakeWarning(c.family, owner.Handle(), c.module);
        warning->SetDialogFlag(c.dialogFlag);
        warning->SetLogoErrors({1, 0, 0, 0, 0, 0});
        int step = 0;
        DialogDriver driver(owner.Handle(), [&](HWND shown) {
            if (!shown || !::IsWindowVisible(shown)) return false;
            // The first call checks and clicks the help button and returns false to be called
            // again. The second finds the warning still open and ends it with the go-on button.
            if (step++ == 0) {
                EXPECT_EQ(Visible(shown, IDC_CW_HELP), c.button);
                if (c.viewer) Click(shown, IDC_CW_HELP);
                return false;
            }
            // The help leaves the warning open.
            Click(shown, IDC_CW_GO_ON);
            return true;
        });
        EXPECT_EQ(warning->DoModal(), 1);
        EXPECT_EQ(warning->HelpFileName(), c.helpPath);
        // The line is written once in each case, also with nothing after the equals sign when no
        // path was built. The capture is made anew per case, so earlier lines do not count.
        EXPECT_EQ(trace.Count(L"HelpFileName = " + c.helpPath + L"\n"), 1);
        if (c.viewer) {
            // Fatal, because the lines below read the first entry.
            ASSERT_EQ(g_helpCalls.size(), 1u);
            EXPECT_EQ(g_helpCalls[0].viewer, c.viewer);
            // The viewer is owned by the desktop and not by the warning.
            EXPECT_EQ(g_helpCalls[0].owner, ::GetDesktopWindow());
            EXPECT_EQ(g_helpCalls[0].file, c.helpPath);
            EXPECT_EQ(g_helpCalls[0].command, c.command);
        } else {
            EXPECT_TRUE(g_helpCalls.empty());
        }
        // A file left behind would show the help button in later cases and in the test that
        // expects none to be installed.
        if (c.file) ::DeleteFileW(installed.c_str());
    }
}

// The browser hook takes the place of the shell, so the address is recorded and no browser opens.
// The warning must survive the click and end only with Cancel.
TEST_F(ChipWarningTest, HowToBuyOpensTheModulesLinkAndKeepsTheWarningOpen)
{
    vigtest::BrowserHook browser;
    std::string error;
    ASSERT_TRUE(browser.Ready(error)) << error;
    vigtest::RecordingWindow owner({});
    vigtest::TraceCapture trace;
    int step = 0;
    const int result = Show(LoadedModules().english, 3, {1, 0, 0, 0, 0, 0}, owner.Handle(), [&](HWND shown) {
        if (!shown || !::IsWindowVisible(shown)) return false;
        // The click happens once, on the first call with a visible window; later calls wait for
        // its effect.
        if (step++ == 0) {
            EXPECT_TRUE(Visible(shown, IDC_CW_HOW_TO_BUY));
            Click(shown, IDC_CW_HOW_TO_BUY);
            return false;
        }
        // A waiting time of 0 only asks whether the address has arrived. The step runs inside the
        // warning's modal loop, so waiting here would hold up the messages that the click still
        // needs.
        if (!browser.WaitForOpened(1, 0)) return false;
        EXPECT_TRUE(::IsWindowVisible(shown));
        Click(shown, IDCANCEL);
        return true;
    });
    EXPECT_EQ(result, 2);
    ASSERT_EQ(browser.Opened().size(), 1u);
    EXPECT_EQ(browser.Opened()[0], L"http://www.norva.example/ink-shop/");
    EXPECT_EQ(trace.Count(L"CChipFY06WrDlg4::OnHowToBuyBtn\n"), 1);
}

TEST_F(ChipWarningTest, TheBlocksShowTheModulesFontsAndColours)
{
    vigtest::RecordingWindow owner({});
    const HDC screen = ::GetDC(nullptr);
    // Font sizes in the module are in points, while a LOGFONT counts pixels; this is the factor
    // between them.
    const int dotsPerInch = ::GetDeviceCaps(screen, LOGPIXELSY);
    ::ReleaseDC(nullptr, screen);
    const COLORREF ground = RGB(0xFF, 0xFF, 0xE0); // 0x00E0FFFF
    int result = Show(LoadedModules().english, 3, {1, 1, 0, 0, 0, 0}, owner.Handle(), [&](HWND shown) {
        if (!shown || !::IsWindowVisible(shown)) return false;
        ::UpdateWindow(shown);
        struct Block {
            int id;
            int points;
            int weight;
            COLORREF colour;
        };
        // One control from each differently styled block: heading, cartridge line, body text and
        // sixth text. Each is checked twice, by the font it was given and by the pixels it shows.
        for (const Block& b :
             {Block{IDC_CW_TEXT_1, 12, 700, RGB(0xC0, 0, 0)}, Block{IDC_CW_LINE_1, 9, 700, RGB(0, 0, 0x80)},
              Block{IDC_CW_TEXT_3, 8, 400, RGB(0x40, 0x40, 0x40)}, Block{IDC_CW_TEXT_6, 8, 700, RGB(0, 0x60, 0)}}) {
            SCOPED_TRACE(b.id);
            const HWND control = ::GetDlgItem(shown, b.id);
            const LOGFONTW font = FontOf(control);
            // A negative height means the size of the characters without the internal leading. At
            // 96 dots per inch 12 points give -16, 9 give -12, and 8 give -11 after rounding.
            EXPECT_EQ(font.lfHeight, -::MulDiv(b.points, dotsPerInch, 72));
            EXPECT_EQ(font.lfWeight, b.weight);
            EXPECT_EQ(std::wstring(font.lfFaceName), L"Arial");
            EXPECT_FALSE(font.lfItalic || font.lfUnderline || font.lfStrikeOut);
            const Shown text = Capture(control);
            EXPECT_GT(text.Count(b.colour), 5) << "the text's own colour";
            // More than half of the control must be plain background, which proves that the
            // control paints it too and not just the dialog around it.
            EXPECT_GT(text.Count(ground), text.width * text.height / 2) << "on the module's background";
        }
        // The dialog's ground too.
        EXPECT_EQ(Capture(shown).At(4, 4), ground);
        Click(shown, IDC_CW_GO_ON);
        return true;
    });
    EXPECT_EQ(result, 1);

    // The third variant reads texts 3-6 for colour and weight only: text 3's size string is left alone.
    LOGFONTW dialogFont{};
    result = Show(LoadedModules().english, 2, {1, 0, 0, 0, 0, 0}, owner.Handle(), [&](HWND shown) {
        if (!shown || !::IsWindowVisible(shown)) return false;
        ::GetObjectW(reinterpret_cast<HFONT>(::SendMessageW(shown, WM_GETFONT, 0, 0)), sizeof dialogFont, &dialogFont);
        const LOGFONTW text3 = FontOf(::GetDlgItem(shown, IDC_CW_TEXT_3));
        // Height and face equal the dialog's own font, so they were inherited; the weight of 700
        // and the colour do come from the module.
        EXPECT_EQ(text3.lfHeight, dialogFont.lfHeight);
        EXPECT_EQ(text3.lfWeight, 700);
        EXPECT_EQ(std::wstring(text3.lfFaceName), std::wstring(dialogFont.lfFaceName));
        EXPECT_GT(Capture(::GetDlgItem(shown, IDC_CW_TEXT_3)).Count(RGB(0x80, 0, 0x80)), 5);
        // The same variant still gives text 1 a face of its own, so the limit concerns the later
        // texts and not the whole variant.
        const LOGFONTW text1 = FontOf(::GetDlgItem(shown, IDC_CW_TEXT_1));
        EXPECT_EQ(std::wstring(text1.lfFaceName), L"Tahoma");
        Click(shown, IDC_CW_GO_ON);
        return true;
    });
    EXPECT_EQ(result, 1);
}

TEST_F(ChipWarningTest, AMissingTemplateFallsBackToTheDefaultOrShowsNothing)
{
    vigtest::RecordingWindow owner({});
    // Family 7 has no variant of its own: the default warning.
    std::wstring title;
    // The opening words of text 1 show which variant came up, because the result 1 alone would fit
    // any of them.
    int result = Show(LoadedModules().english, 7, {1, 0, 0, 0, 0, 0}, owner.Handle(), [&](HWND shown) {
        if (!shown || !::IsWindowVisible(shown)) return false;
        title = Text(::GetDlgItem(shown, IDC_CW_TEXT_1));
        Click(shown, IDC_CW_GO_ON);
        return true;
    });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(title.rfind(L"The printer reports ink cartridges", 0), 0u);
    // A module without the warnings: nothing to show.
    DialogDriver none(owner.Handle(), nullptr);
    for (const int family : {0, 1, 3}) {
        // -1 tells the caller that no dialog could be made, apart from the user's answers 1 and 2.
        // The step is null as there should be nothing to click.
        EXPECT_EQ(Show(LoadedModules().none, family, {1, 0, 0, 0, 0, 0}, owner.Handle(), nullptr), -1) << family;
    }
}

// With the status window's progress meter following a job that waits at the printer.
class ChipWarningJobTest : public ChipWarningTest {
protected:
    static void SetUpTestSuite()
    {
        // A static function of the same name hides the base's, and the test framework calls just
        // this one, so the base's part has to be called here. The teardown runs in the opposite
        // order.
        ChipWarningTest::SetUpTestSuite();
        std::string error;
        s_started = s_printers.Start(error);
        s_error = error;
    }
    static void TearDownTestSuite()
    {
        s_printers.Stop();
        ChipWarningTest::TearDownTestSuite();
    }
    void SetUp() override
    {
        ChipWarningTest::SetUp();
        ASSERT_TRUE(s_started) << s_error;
        ASSERT_TRUE(s_printers.Reset());
    }

    // Writes the number as the simulator's command takes it, for example 26 as "0x1A". A DWORD
    // needs at most ten characters and the terminator, so 16 are enough.
    static std::string Hex(DWORD value)
    {
        char text[16];
        std::snprintf(text, sizeof text, "0x%lX", static_cast<unsigned long>(value));
        return text;
    }

    // A spooled job that the printer holds in a wait, followed by the meter for `owner`.
    bool StartWaitingJob(vigtest::RecordingWindow& owner)
    {
        // The job is spooled first because its id ties the parts together: the simulator is told
        // to hold that id, and the meter is then told to follow it.
        m_spooled = std::make_unique<vigtest::SpooledJob>(vigtest::kPrinter, L"Warning.pdf");
        m_id = m_spooled->Id();
        // No id means that the job was not spooled, so there is nothing to follow.
        if (m_id == 0) return false;
        // For id 26 the command reads "job start id 0x1A pages 4 wait stacker".
        if (!s_printers.Local({"job start id " + Hex(m_id) + " pages 4 wait stacker"})) return false;
        if (m_meter.Initialize(vigtest::kPrinter, vigtest::kPort) != 1) return false;
        // Set before the job is added, so that the first notice about it already has a window to
        // go to.
        m_meter.SetSetting(vig::CProgressMeter::kNoticeWindow, reinterpret_cast<std::uintptr_t>(owner.Handle()));
        if (!m_meter.AddPMJob(m_id, 1)) return false;
        // The notice arrives as a window message on this thread, so messages must be pumped while
        // waiting. The result is false if none came within kPassesMs.
        return vig::PumpMessagesUntil([&] { return owner.Count(vig::WM_PROGRESSIF_WAIT) > 0; }, kPassesMs);
    }

    static inline vigtest::SimulatedPrinters s_printers;
    static inline bool s_started = false;
    static inline std::string s_error;
    // Members are destroyed in reverse order, so the meter goes before the spooled job it follows.
    std::unique_ptr<vigtest::SpooledJob> m_spooled;
    DWORD m_id = 0;
    vig::CProgressMeter m_meter;
};

// A status or wait notice closes the warning with result 16, whatever the user would have chosen.
// The notice window then goes back to the owner, and a wait is passed on so that the owner can
// deal with it.
TEST_F(ChipWarningJobTest, AChangeOfTheJobClosesTheWarningAndHandsTheWaitBack)
{
    vigtest::RecordingWindow owner({vig::WM_PROGRESSIF_WAIT, vig::WM_PROGRESSIF_STATUS});
    ASSERT_TRUE(StartWaitingJob(owner)) << s_printers.LocalJobs();
    vigtest::TraceCapture trace;
    struct Case {
        int family;
        UINT notice;
        const wchar_t* line;
    };
    for (const Case& c : {Case{3, vig::WM_PROGRESSIF_STATUS, L"CChipFY06WrDlg4::OnProgressIFStatus\n"},
                          Case{0, vig::WM_PROGRESSIF_WAIT, L"CChipFY06WrDlg::OnProgressIFWait\n"},
                          Case{1, vig::WM_PROGRESSIF_WAIT, L"CChipFY06WrDlg2::OnProgressIFWait\n"}}) {
        SCOPED_TRACE(Narrow(c.line));
        // The marker 0x5A5A tells the test's own notice from those the meter sends. The count is
        // taken before each case because the recorder keeps the messages of earlier ones.
        const int waitsBefore = owner.Count(vig::WM_PROGRESSIF_WAIT, 0x5A5A);
        HWND notices = nullptr;
        HWND warning = nullptr;
        const int result = Show(
            LoadedModules().english, c.family, {1, 0, 0, 0, 0, 0}, owner.Handle(),
            [&](HWND shown) {
                if (!shown || !::IsWindowVisible(shown)) return false;
                // The meter notifies the warning meanwhile.
                warning = shown;
                // The exchange returns the window that was set before. Handing in the warning
                // itself therefore reads the current target without changing it.
                notices = m_meter.ExchangeNoticeWindow(shown);
                ::PostMessageW(shown, c.notice, 7, 0x5A5A);
                return true;
            },
            1, &m_meter);
        // Apart from 1 and 2, so the caller can tell that the job changed and the user did not
        // answer.
        EXPECT_EQ(result, 16);
        EXPECT_EQ(notices, warning) << "the warning had the notices";
        EXPECT_EQ(trace.Count(c.line), 1);
        // The notices are the owner's again.
        EXPECT_EQ(m_meter.ExchangeNoticeWindow(owner.Handle()), owner.Handle());
        // For the status notice no hand-over to the owner is checked.
        if (c.notice == vig::WM_PROGRESSIF_WAIT) {
            // The notice reaches the owner through the message queue, so it may arrive only after
            // the warning has returned; up to two seconds are allowed.
            EXPECT_TRUE(vig::PumpMessagesUntil(
                [&] { return owner.Count(vig::WM_PROGRESSIF_WAIT, 0x5A5A) > waitsBefore; }, 2000))
                << "the owner hears of the wait again";
            for (const vigtest::RecordedMessage& handed : owner.Recorder().Messages()) {
                if (handed.message == vig::WM_PROGRESSIF_WAIT && handed.lParam == 0x5A5A) {
                    EXPECT_EQ(handed.wParam, 7u) << "with the same parameters";
                }
            }
        }
    }
}

TEST_F(ChipWarningJobTest, AJobThatWaitsNoLongerEndsTheWarningAtOnce)
{
    vigtest::RecordingWindow owner({vig::WM_PROGRESSIF_WAIT});
    ASSERT_TRUE(StartWaitingJob(owner)) << s_printers.LocalJobs();
    // The user answered the wait elsewhere: the meter has no reason left.
    DWORD reason = 0;
    // Makes sure there is a reason to clear; without one, the early end below would prove nothing.
    ASSERT_TRUE(m_meter.GetWaitReason(&reason));
    m_meter.ClearWaitReason(reason);
    // With no step the driver only watches. It is made here and not through Show, because it must
    // be asked afterwards whether a window was ever visible.
    DialogDriver driver(owner.Handle(), nullptr);
    vig::SetCurrentResourceModule(LoadedModules().english);
    vig::ChipWarningRequest request;
    request.hOwner = owner.Handle();
    request.pMeter = &m_meter;
    request.anLogoError = {1, 0, 0, 0, 0, 0};
    EXPECT_EQ(vig::ShowChipWarning(3, request), 16);
    EXPECT_FALSE(driver.SawVisible());
    // The previous notice window is still the owner, so the early end leaves the meter's notices
    // where they were.
    EXPECT_EQ(m_meter.ExchangeNoticeWindow(owner.Handle()), owner.Handle());
}

} // namespace
