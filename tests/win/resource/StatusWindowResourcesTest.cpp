// The status window's resources in the simulated driver modules: template 102 with every control of
// the six views, grouped in bands between their markers, its strings in both languages, its icons,
// its pictures in the bitmap module and the status sounds in the sound modules.

#include "resource/ResString.h"
#include "resource/ResourceModule.h"
#include "win/Handles.h"

#include "ResIds.h"
#include "ResourceTestSupport.h"
#include "StatusWindowIds.h"

#include <gtest/gtest.h>

#include <mmsystem.h>

#include <string>
#include <vector>

namespace {

using vigtest::SimModule;

std::string Narrow(const std::wstring& text)
{
    std::string out;
    for (wchar_t c : text) out.push_back(c < 0x80 ? static_cast<char>(c) : '?');
    return out;
}

// The modules of both languages, and the user-interface module (the English texts again).
struct LanguageModule {
    const wchar_t* file;
    const wchar_t* caption;
    // The text expected on the IDOK button, which the status window labels as a close button.
    const wchar_t* close;
};
const LanguageModule kLanguages[] = {
    {L"PXRES409.DLL", L"Printer Status", L"Close"},
    {L"PXRES407.DLL", L"Druckerstatus", L"Schlie\u00DFen"},
    {L"PXUIRES.DLL", L"Printer Status", L"Close"},
};

// Returns TRUE for WM_INITDIALOG, which leaves the initial focus to the dialog manager, and FALSE
// for other messages, which gives them their default handling. The tests need the created
// controls, not any behaviour.
INT_PTR CALLBACK QuietDialog(HWND, UINT message, WPARAM, LPARAM) { return message == WM_INITDIALOG; }

// The ink meters' class, which the status window registers before it creates the dialog. The
// dialog's controls are made with the resource module as their instance, so the class must be global.
class InkMeterClass {
public:
    // The default window procedure is enough, since the tests look at the meters' class and
    // position and not at their drawing. Without a registered class of this name the dialog could
    // not create its meters.
    InkMeterClass()
    {
        WNDCLASSW windowClass = {};
        windowClass.style = CS_GLOBALCLASS;
        windowClass.lpfnWndProc = ::DefWindowProcW;
        windowClass.hInstance = ::GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"NVInkMeterLIB";
        m_atom = ::RegisterClassW(&windowClass);
    }
    // Windows refuses to unregister a class while a window of it exists. The tests therefore
    // declare this object before the dialog, so that it is destroyed after it.
    ~InkMeterClass() { ::UnregisterClassW(L"NVInkMeterLIB", ::GetModuleHandleW(nullptr)); }
    bool Registered() const { return m_atom != 0; }

private:
    ATOM m_atom = 0;
};

// A null window, as GetDlgItem returns for a missing control, gives an empty string, so the
// comparison fails with a readable message. Names are cut at 63 characters.
std::wstring ClassOf(HWND window)
{
    wchar_t name[64] = {};
    ::GetClassNameW(window, name, 64);
    return name;
}

// Holds up to 255 characters and cuts longer texts, which is ample for the caption and button text
// compared here.
std::wstring TextOf(HWND window)
{
    wchar_t text[256] = {};
    ::GetWindowTextW(window, text, 256);
    return text;
}

// Gives the control's rectangle in client coordinates of the dialog. GetWindowRect answers in
// screen coordinates, and mapping the RECT as two points moves both corners. The title bar is thus
// left out, and 0 means the top of the client area.
RECT RectIn(HWND dialog, int id)
{
    RECT rect = {};
    ::GetWindowRect(::GetDlgItem(dialog, id), &rect);
    ::MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// One view's horizontal strip of the template, with the controls that must lie completely inside
// it.
struct Band {
    const char* view;
    int top;    // marker whose top starts the band; 0: the dialog's top
    int bottom; // marker whose top ends the band
    std::vector<int> controls;
};

// The bands run from top to bottom without gaps: the marker that ends one band starts the next.
// Keep that order when adding a view. The progress and tip views meet at IDC_SW_TIP_RULE, which is
// itself a control of the tip view.
const Band kBands[] = {
    {"status view",
     0,
     IDC_SW_STATUS_END,
     {IDC_SW_STATUS_ANIMATION, IDC_SW_STATUS_TITLE, IDC_SW_STATUS_PICTURE, IDC_SW_STATUS_MESSAGE, IDC_SW_DOCUMENT_LINE,
      IDC_SW_TROUBLE_ICON, IDC_SW_TROUBLE_BUTTON}},
    {"support view", IDC_SW_STATUS_END, IDC_SW_SUPPORT_END, {IDC_SW_SUPPORT_BUTTON}},
    {"ink tank view",
     IDC_SW_SUPPORT_END,
     IDC_SW_INK_END,
     {IDC_SW_INK_METER_1, IDC_SW_INK_METER_2, IDC_SW_INK_METER_3, IDC_SW_INK_METER_4, IDC_SW_INK_METER_5,
      IDC_SW_INK_METER_6, IDC_SW_INK_LABEL_1, IDC_SW_INK_LABEL_2, IDC_SW_INK_LABEL_3, IDC_SW_INK_LABEL_4,
      IDC_SW_INK_LABEL_5, IDC_SW_INK_LABEL_6, IDC_SW_INK_NOTE}},
    {"ink tank view, detail part",
     IDC_SW_INK_END,
     IDC_SW_INK_DETAIL_END,
     {IDC_SW_CARTRIDGE_LABEL, IDC_SW_CARTRIDGE_BUTTON, IDC_SW_REMAINING_PRINTS}},
    {"button view",
     IDC_SW_INK_DETAIL_END,
     IDC_SW_BUTTONS_END,
     {IDC_SW_SUB_BUTTON, IDC_SW_INK_ORDER_BUTTON, IDC_SW_LAUNCHER_BUTTON, IDOK}},
    {"progress view",
     IDC_SW_BUTTONS_END,
     IDC_SW_TIP_RULE,
     {IDC_SW_PROGRESS_ANIMATION, IDC_SW_DOCUMENT_NAME, IDC_SW_SHEETS, IDC_SW_REMAINING_TIME, IDC_SW_PRINTING_ANIMATION,
      IDC_SW_PROGRESS_BAR, IDC_SW_PAPER, IDC_SW_STOP_BUTTON, IDC_SW_PAUSE_BUTTON, IDC_SW_PROGRESS_INK_ORDER,
      IDC_SW_PROGRESS_LAUNCHER}},
    {"tip view",
     IDC_SW_TIP_RULE,
     IDC_SW_PROGRESS_END,
     {IDC_SW_TIP_RULE, IDC_SW_TIPS_BUTTON, IDC_SW_TIP_TEXT, IDC_SW_TIP_ICON, IDC_SW_TIP_HELP}},
};

// The markers that must stay hidden. IDC_SW_TIP_RULE also bounds two bands but is missing here,
// because it belongs to the tip view's own controls.
constexpr int kMarkers[] = {IDC_SW_STATUS_END,     IDC_SW_SUPPORT_END, IDC_SW_INK_END,
                            IDC_SW_INK_DETAIL_END, IDC_SW_BUTTONS_END, IDC_SW_PROGRESS_END};

// Builds the real dialog from each module's template and measures it, so a control that one
// language's layout pushes into a neighbouring view is found for that language.
TEST(StatusWindowResources, TheTemplateHoldsEveryViewInItsBand)
{
    const InkMeterClass meters;
    ASSERT_TRUE(meters.Registered());
    for (const LanguageModule& language : kLanguages) {
        SCOPED_TRACE(Narrow(language.file));
        const vig::UniqueModule module = vig::LoadResourceModule(SimModule(language.file));
        ASSERT_TRUE(module);
        const vig::UniqueWindow dialog(
            ::CreateDialogParamW(module.Get(), MAKEINTRESOURCEW(IDD_STATUS_WINDOW), nullptr, QuietDialog, 0));
        ASSERT_TRUE(dialog) << "error " << ::GetLastError();
        EXPECT_EQ(TextOf(dialog.Get()), language.caption);
        EXPECT_EQ(TextOf(::GetDlgItem(dialog.Get(), IDOK)), language.close);

        for (const Band& band : kBands) {
            // The first band has no marker above it and starts at 0, the client top; the others
            // start at the top edge of their marker.
            const LONG top = band.top ? RectIn(dialog.Get(), band.top).top : 0;
            const LONG bottom = RectIn(dialog.Get(), band.bottom).top;
            // Fails when two markers are swapped or lie at the same height, which would leave the
            // view no room.
            EXPECT_LT(top, bottom) << band.view;
            for (int id : band.controls) {
                // Stops the test here, because the rectangle of a missing control would mean
                // nothing in the two comparisons below.
                ASSERT_NE(::GetDlgItem(dialog.Get(), id), nullptr) << band.view << ": control " << id;
                const RECT rect = RectIn(dialog.Get(), id);
                // Edges may touch: a control that ends exactly at the top of the closing marker
                // still belongs to its band.
                EXPECT_GE(rect.top, top) << band.view << ": control " << id;
                EXPECT_LE(rect.bottom, bottom) << band.view << ": control " << id;
            }
        }
        // Reads each marker's own style bit. IsWindowVisible would not do, since it also depends
        // on whether the dialog itself is shown.
        for (int marker : kMarkers)
            EXPECT_FALSE(::GetWindowLongW(::GetDlgItem(dialog.Get(), marker), GWL_STYLE) & WS_VISIBLE) << marker;
        // Folded, the tip view keeps its rule and button above the tip text.
        EXPECT_LE(RectIn(dialog.Get(), IDC_SW_TIPS_BUTTON).bottom, RectIn(dialog.Get(), IDC_SW_TIP_TEXT).top);
    }
}

TEST(StatusWindowResources, ControlsAreOfTheKindsTheViewsUse)
{
    const InkMeterClass meters;
    const vig::UniqueModule module = vig::LoadResourceModule(SimModule(L"PXRES409.DLL"));
    const vig::UniqueWindow dialog(
        ::CreateDialogParamW(module.Get(), MAKEINTRESOURCEW(IDD_STATUS_WINDOW), nullptr, QuietDialog, 0));
    ASSERT_TRUE(dialog);
    // Counts through the ids, so the six meters must keep consecutive numbers.
    for (int id = IDC_SW_INK_METER_1; id <= IDC_SW_INK_METER_6; ++id)
        EXPECT_EQ(ClassOf(::GetDlgItem(dialog.Get(), id)), L"NVInkMeterLIB") << id;
    for (int id : {IDC_SW_INK_ORDER_BUTTON, IDC_SW_PROGRESS_INK_ORDER}) {
        const HWND button = ::GetDlgItem(dialog.Get(), id);
        EXPECT_EQ(ClassOf(button), L"Button") << id;
        // The kind of a button is a number in the low style bits, not a flag of its own, so it is
        // masked out and compared as a whole. The static controls below are treated the same way
        // with SS_TYPEMASK.
        EXPECT_EQ(::GetWindowLongW(button, GWL_STYLE) & BS_TYPEMASK, BS_OWNERDRAW) << id;
    }
    const HWND paper = ::GetDlgItem(dialog.Get(), IDC_SW_PAPER);
    EXPECT_EQ(ClassOf(paper), L"Edit");
    EXPECT_TRUE(::GetWindowLongW(paper, GWL_STYLE) & ES_READONLY);
    for (int id : {IDC_SW_TROUBLE_ICON, IDC_SW_TIP_ICON}) {
        const HWND icon = ::GetDlgItem(dialog.Get(), id);
        EXPECT_EQ(::GetWindowLongW(icon, GWL_STYLE) & SS_TYPEMASK, SS_ICON) << id;
        // A static control keeps its SS_ICON style even when its icon could not be loaded; asking
        // for the handle shows whether the icon was really found.
        EXPECT_NE(::SendMessageW(icon, STM_GETICON, 0, 0), 0) << id << ": icon 631 from the module";
    }
    EXPECT_EQ(::GetWindowLongW(::GetDlgItem(dialog.Get(), IDC_SW_TIP_RULE), GWL_STYLE) & SS_TYPEMASK, SS_ETCHEDHORZ);
    EXPECT_TRUE(::GetWindowLongW(::GetDlgItem(dialog.Get(), IDOK), GWL_STYLE) & BS_DEFPUSHBUTTON);
    const LONG style = ::GetWindowLongW(dialog.Get(), GWL_STYLE);
    EXPECT_TRUE(style & WS_SYSMENU);
    EXPECT_FALSE(style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME)) << "the window adds a minimize box itself";
}

// Compares complete texts in both modules, so a missing string, a wrong id or a damaged umlaut
// shows up under the id of the string.
TEST(StatusWindowResources, StringsInBothLanguages)
{
    const vig::UniqueModule english = vig::LoadResourceModule(SimModule(L"PXRES409.DLL"));
    const vig::UniqueModule german = vig::LoadResourceModule(SimModule(L"PXRES407.DLL"));
    struct Case {
        UINT id;
        std::wstring english;
        std::wstring german;
    } cases[] = {
        {IDS_SW_CAPTION, L"Printer Status", L"Druckerstatus"},
        {IDS_SW_VERSION_MENU, L"&Version Information...", L"&Versionsinformationen..."},
        {IDS_SW_ALREADY_OPEN, L"The Printer Status window cannot be opened now. Close other programs and try again.",
         L"Das Fenster Druckerstatus kann jetzt nicht ge\u00F6ffnet werden. Schlie\u00DFen Sie andere Programme, und "
         L"versuchen Sie es erneut."},
        {IDS_SW_NO_DRIVER_KEY, L"The printer driver is not installed correctly. Install the printer driver again.",
         L"Der Druckertreiber ist nicht richtig installiert. Installieren Sie den Druckertreiber erneut."},
        {IDS_SW_RESTART_NEEDED,
         L"The printer communication software has been updated. Restart your computer before you print.",
         L"Die Software f\u00FCr die Druckerkommunikation wurde aktualisiert. Starten Sie den Computer neu, bevor Sie "
         L"drucken."},
        {IDS_SW_BDAPI_IN_USE,
         L"The printer communication software is being used by another program. Close that program and try again.",
         L"Die Software f\u00FCr die Druckerkommunikation wird von einem anderen Programm verwendet. Schlie\u00DFen "
         L"Sie "
         L"dieses Programm, und versuchen Sie es erneut."},
        {IDS_SW_BDAPI_FAILED,
         L"The printer communication software could not be started. Install the printer driver again.",
         L"Die Software f\u00FCr die Druckerkommunikation konnte nicht gestartet werden. Installieren Sie den "
         L"Druckertreiber erneut."},
        {IDS_LOCAL_TIMER_DEFAULT, L"10", L"10"},
        {IDS_STATUS_READY, L"Ready", L"Bereit"},
    };
    for (const Case& c : cases) {
        std::wstring text;
        EXPECT_TRUE(vig::LoadResString(text, c.id, english.Get())) << c.id;
        EXPECT_EQ(text, c.english) << c.id;
        EXPECT_TRUE(vig::LoadResString(text, c.id, german.Get())) << c.id;
        EXPECT_EQ(text, c.german) << c.id << ": " << Narrow(text);
    }
}

TEST(StatusWindowResources, IconsInTheResourceAndBitmapModules)
{
    // The same two icons are expected in all four modules, each at both sizes, which makes sixteen
    // loads.
    for (const wchar_t* file : {L"PXRES409.DLL", L"PXRES407.DLL", L"PXUIRES.DLL", L"PXBMP.DLL"}) {
        const vig::UniqueModule module = vig::LoadResourceModule(SimModule(file));
        ASSERT_TRUE(module) << Narrow(file);
        for (int id : {IDI_SW_PRINTER, IDI_SW_HINT})
            for (int size : {32, 16}) {
                // LoadImageW without LR_SHARED creates a new icon that the caller has to destroy,
                // hence the owning wrapper inside the innermost loop.
                const vig::UniqueIcon icon(
                    static_cast<HICON>(::LoadImageW(module.Get(), MAKEINTRESOURCEW(id), IMAGE_ICON, size, size, 0)));
                EXPECT_TRUE(icon) << Narrow(file) << ": icon " << id << " at " << size;
            }
    }
}

TEST(StatusWindowResources, PicturesOfTheBitmapModuleHaveTheirSizesAndNoTransparentColour)
{
    const vig::UniqueModule module = vig::LoadResourceModule(SimModule(L"PXBMP.DLL"));
    ASSERT_TRUE(module);
    struct Case {
        int id;
        LONG width;
        LONG height;
    } cases[] = {{IDB_SW_STATUS_WARNING, 111, 88}, {IDB_SW_STATUS_READY, 111, 88}, {IDB_SW_STATUS_ERROR, 111, 88},
                 {IDB_SW_PRINTING_1, 111, 88},     {IDB_SW_PRINTING_2, 111, 88},   {IDB_SW_PRINTING_3, 111, 88},
                 {IDB_SW_BANNER, 120, 42}};
    // One memory device context serves all pictures. Each bitmap is selected for reading its
    // pixels and must be selected out again before it is deleted at the end of its pass, since GDI
    // does not delete a selected bitmap.
    const vig::UniqueDc dc(::CreateCompatibleDC(nullptr));
    for (const Case& c : cases) {
        // Width and height 0 without LR_DEFAULTSIZE load the picture at its stored size; other
        // values would scale it and make the size checks pointless.
        const vig::UniqueBitmap bitmap(
            static_cast<HBITMAP>(::LoadImageW(module.Get(), MAKEINTRESOURCEW(c.id), IMAGE_BITMAP, 0, 0, 0)));
        ASSERT_TRUE(bitmap) << c.id;
        BITMAP info = {};
        ::GetObjectW(bitmap.Get(), sizeof info, &info);
        EXPECT_EQ(info.bmWidth, c.width) << c.id;
        EXPECT_EQ(info.bmHeight, c.height) << c.id;
        // Magenta is the transparent colour of the animated pictures: none of it may be drawn.
        const HGDIOBJ old = ::SelectObject(dc.Get(), bitmap.Get());
        int magenta = 0;
        int white = 0;
        for (int y = 0; y < info.bmHeight; ++y)
            for (int x = 0; x < info.bmWidth; ++x) {
                const COLORREF pixel = ::GetPixel(dc.Get(), x, y);
                // A comparison adds 1 when it holds and 0 otherwise, so both totals come from one
                // walk over the pixels.
                magenta += pixel == RGB(255, 0, 255);
                white += pixel == RGB(255, 255, 255);
            }
        ::SelectObject(dc.Get(), old);
        EXPECT_EQ(magenta, 0) << c.id;
        // For a picture of 111 by 88, which has 9768 pixels, more than 3256 must be white and at
        // least one must not be. For the banner of 120 by 42 the bounds are 1680 and 5040.
        EXPECT_GT(white, info.bmWidth * info.bmHeight / 3) << c.id << ": drawn on the views' white";
        EXPECT_LT(white, info.bmWidth * info.bmHeight) << c.id << ": not blank";
    }
}

TEST(StatusWindowResources, StatusSoundsAreWaveResourcesOfTheSoundModules)
{
    const int sounds[] = {IDW_SW_STATUS5,   IDW_SW_PAPER_JAM, IDW_SW_STATUS20, IDW_SW_INK_TROUBLE,
                          IDW_SW_NO_ANSWER, IDW_SW_ERROR,     IDW_SW_STATUS32};
    for (const wchar_t* file : {L"PXWAV409.DLL", L"PXWAV407.DLL"}) {
        // The module must stay loaded while a sound plays from it. SND_ASYNC returns at once, so
        // the last call in this pass, PlaySoundW with a null name, stops the sound before the
        // module goes out of scope.
        const vig::UniqueModule module = vig::LoadResourceModule(SimModule(file));
        ASSERT_TRUE(module) << Narrow(file);
        for (int id : sounds) {
            // WAVE is a resource type given by name, the one under which PlaySoundW looks for
            // sounds with SND_RESOURCE.
            const HRSRC found = ::FindResourceW(module.Get(), MAKEINTRESOURCEW(id), L"WAVE");
            ASSERT_NE(found, nullptr) << Narrow(file) << ": " << id;
            // LockResource gives a pointer into the loaded module: there is nothing to free, and
            // it is valid as long as the module is.
            const auto* bytes = static_cast<const char*>(::LockResource(::LoadResource(module.Get(), found)));
            // 44 bytes are the header of a plain PCM wave file: 12 for RIFF, 24 for the format
            // chunk and 8 for the start of the data chunk. Checking this first keeps the reads
            // below, up to byte 15, inside the resource.
            ASSERT_GE(::SizeofResource(module.Get(), found), 44u);
            EXPECT_EQ(std::string(bytes, 4), "RIFF");
            // Bytes 4 to 7 are skipped because they hold the length, which differs from sound to
            // sound.
            EXPECT_EQ(std::string(bytes + 8, 8), "WAVEfmt ");
        }
        // As the status window plays them: asynchronously, without a default sound.
        EXPECT_TRUE(
            ::PlaySoundW(MAKEINTRESOURCEW(IDW_SW_PAPER_JAM), module.Get(), SND_RESOURCE | SND_ASYNC | SND_NODEFAULT));
        ::PlaySoundW(nullptr, nullptr, 0);
    }
}

} // namespace
