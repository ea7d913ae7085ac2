// PrVendiPopUp called as the driver's ink-order pop-up program calls it (this program is the
// driver's "DepExe" for the test package's printer): the dialog runs on this thread, and a thread
// timer drives it from inside its own message loop, reading it back control by control (texts,
// which buttons are enabled, the check box, the gauges' states and pixels) and pressing its
// buttons; the registry, the mutex and a second process are looked at meanwhile and after. The
// printer is the simulated six-ink printer. Pictures of each mode in English and German go to the
// output folder.

#include "BrowserHook.h"
#include "ChildProcess.h"
#include "DialogDriver.h"
#include "PrinterKeyValues.h"
#include "RegistryValues.h"
#include "Screenshot.h"
#include "SimulatedPrinters.h"
#include "TestFiles.h"
#include "TraceCapture.h"

#include "api/vigcore.h"
#include "sim/resmod/InkOrderIds.h"
#include "window/InkMeterBlock.h"
#include "window/WindowStateBlock.h"
#include "window/portable/InkMeterCommands.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <array>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using VendiPopUpFunction = int(WINAPI*)(LPCWSTR, LPCWSTR, LPCWSTR, LPCWSTR, const VendiPopUpParams*);

// These names must agree with the installed test package and with each other: the ordering key is
// the driver name followed by " IO_URL", and the model ID also names a section of the model
// profile.
constexpr wchar_t kPrinterName[] = L"VIG Ink Order Printer";
constexpr wchar_t kDriverName[] = L"VIG Ink Order Test Driver";
constexpr wchar_t kPortName[] = L"IORDER01";
constexpr wchar_t kModelId[] = L"PX-S100";
constexpr wchar_t kOrderingKey[] = L"Software\\NORVA\\VIG Ink Order Test Driver IO_URL";
constexpr wchar_t kOrderAddress[] = L"https://ink.example.test/order?model=PX-S100";
// The slot table's ink codes and their notify codes, slot by slot (BK CY LC MA LM YE).
constexpr wchar_t kInkCodes[] = L"010306040705";
// Two digits for each slot, so 01, 02, 05, 03, 06, 04. The gauges are expected to show these very
// numbers as their types.
constexpr wchar_t kNotifyCodes[] = L"010205030604";
constexpr DWORD kSecondCallerMs = 60000;
constexpr COLORREF kWarningMark = RGB(255, 204, 0);
// Sizes the arrays of Shown and bounds the loops over the controls. The code and level strings
// carry two characters per ink, twelve in all.
constexpr int kInks = 6;

// SetUp enters this path as the driver's pop-up program; with another path there the export shows
// no dialog to this process.
std::wstring OwnPath()
{
    wchar_t path[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    return path;
}

// Replaces each UTF-16 unit outside ASCII by one question mark, so the result is for messages and
// for names known to be plain ASCII, not for comparing translated texts.
std::string Narrow(const std::wstring& text)
{
    std::string out;
    for (const wchar_t c : text) out += c < 0x80 ? static_cast<char>(c) : '?';
    return out;
}

// What a running dialog shows, read control by control.
struct Shown {
    std::wstring caption, headline, message, areaTitle, dialLow, dialHigh;
    std::wstring buyNow, remindLater, cancel, keepOn;
    bool buyNowEnabled = false, remindLaterEnabled = false, cancelEnabled = false;
    bool keepOnChecked = false;
    std::array<std::wstring, kInks> first, second;
    std::array<int, kInks> gaugeCommand{}; // the last meter command
    // The second element of the meter's value array, on a scale where 100 is full.
    std::array<int, kInks> gaugeLevel{};
    std::array<int, kInks> gaugeType{};
    int warningPixels0 = 0; // the warning mark's yellow in the first gauge
    int warningPixels1 = 0;
    bool picture = false;
    bool insideScreen = false;
};

// Reads the window's own surface pixel by pixel, so the window has to be painted and visible. A
// clipped pixel comes back as CLR_INVALID and is not counted.
int CountPixels(HWND window, COLORREF colour)
{
    RECT client{};
    ::GetClientRect(window, &client);
    const HDC dc = ::GetDC(window);
    int count = 0;
    for (int y = 0; y < client.bottom; ++y)
        for (int x = 0; x < client.right; ++x)
            if (::GetPixel(dc, x, y) == colour) ++count;
    ::ReleaseDC(window, dc);
    return count;
}

// Redraws the dialog and its children at once before anything is read; otherwise the pixel counts
// could be taken from gauges whose paint message is still waiting. Runs on the dialog's thread,
// from inside its message loop.
Shown ReadBack(HWND dialog)
{
    ::RedrawWindow(dialog, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    Shown shown;
    auto text = [dialog](int id) { return vigtest::Text(::GetDlgItem(dialog, id)); };
    auto enabled = [dialog](int id) { return ::IsWindowEnabled(::GetDlgItem(dialog, id)) != FALSE; };
    shown.caption = vigtest::Text(dialog);
    shown.headline = text(IDC_IO_HEADLINE);
    shown.message = text(IDC_IO_MESSAGE);
    shown.areaTitle = text(IDC_IO_AREA_TITLE);
    shown.dialLow = text(IDC_IO_DIAL_LOW);
    shown.dialHigh = text(IDC_IO_DIAL_HIGH);
    shown.buyNow = text(IDC_IO_BUY_NOW);
    shown.remindLater = text(IDC_IO_REMIND_LATER);
    shown.cancel = text(IDC_IO_CANCEL);
    shown.keepOn = text(IDC_IO_KEEP_ON);
    shown.buyNowEnabled = enabled(IDC_IO_BUY_NOW);
    shown.remindLaterEnabled = enabled(IDC_IO_REMIND_LATER);
    shown.cancelEnabled = enabled(IDC_IO_CANCEL);
    shown.keepOnChecked = ::IsDlgButtonChecked(dialog, IDC_IO_KEEP_ON) == BST_CHECKED;
    // Relies on the text and gauge controls having consecutive ids, so that the first id plus the
    // slot number finds each one.
    for (int i = 0; i < kInks; ++i) {
        shown.first[i] = text(IDC_IO_FIRST_TEXT_1 + i);
        shown.second[i] = text(IDC_IO_SECOND_TEXT_1 + i);
        const HWND gauge = ::GetDlgItem(dialog, IDC_IO_GAUGE_1 + i);
        // The lock lasts for one pass of the loop, so no gauge's state is held while the next is
        // read or while the pixels are counted below.
        const vig::LockedState<vig::InkMeterBlock> locked(gauge);
        // A gauge without a state block leaves its three zeros in place.
        if (const vig::InkMeterBlock* block = locked.Get()) {
            shown.gaugeCommand[i] = block->state.lastCommand;
            shown.gaugeLevel[i] = block->state.value[1];
            shown.gaugeType[i] = block->state.type;
        }
    }
    shown.warningPixels0 = CountPixels(::GetDlgItem(dialog, IDC_IO_GAUGE_1), kWarningMark);
    shown.warningPixels1 = CountPixels(::GetDlgItem(dialog, IDC_IO_GAUGE_2), kWarningMark);
    // The static control answers with its bitmap's handle, or 0 when no bitmap was set.
    shown.picture = ::SendDlgItemMessageW(dialog, IDC_IO_PICTURE, STM_GETIMAGE, IMAGE_BITMAP, 0) != 0;
    RECT window{};
    ::GetWindowRect(dialog, &window);
    // Besides lying wholly on the primary screen, the dialog must fit into 1024 by 768, however
    // large the screen of the test machine is.
    shown.insideScreen = window.left >= 0 && window.top >= 0 && window.right <= ::GetSystemMetrics(SM_CXSCREEN) &&
                         window.bottom <= ::GetSystemMetrics(SM_CYSCREEN) && window.right - window.left <= 1024 &&
                         window.bottom - window.top <= 768;
    return shown;
}

BOOL CALLBACK CollectVisibleDialog(HWND window, LPARAM data)
{
    wchar_t name[16] = {};
    ::GetClassNameW(window, name, 16);
    // "#32770" is the system's class name for dialogs. The short buffer is enough: a longer name
    // is cut to 15 characters and still cannot equal it.
    if (std::wstring(name) == L"#32770" && ::IsWindowVisible(window))
        reinterpret_cast<std::vector<HWND>*>(data)->push_back(window);
    // Goes on to the next window; FALSE would end the enumeration at the first one.
    return TRUE;
}

// The visible dialogs of this thread (the ink-order dialog has no owner).
std::vector<HWND> Dialogs()
{
    std::vector<HWND> found;
    ::EnumThreadWindows(::GetCurrentThreadId(), &CollectVisibleDialog, reinterpret_cast<LPARAM>(&found));
    return found;
}

using Step = std::function<bool(HWND dialog)>;

// Steps that read the dialog back into `shown` (with a picture of the screen when named), then
// press `button` (first clearing the check box when asked).
std::vector<Step> ReadAndPress(Shown& shown, int button, const wchar_t* screenshot = nullptr, bool clearBox = false)
{
    // Each step returns false while there is no dialog and true once its work is done. `shown` is
    // held by reference and the screenshot name as a bare pointer, so both must outlive the call
    // of Run that uses the steps.
    return {
        [&shown, screenshot](HWND dialog) {
            if (!dialog) return false;
            shown = ReadBack(dialog);
            if (screenshot) {
                std::string error;
                // The name of the saved picture comes back, empty on failure. A missing picture
                // fails the test but still lets the dialog be closed by the next step.
                EXPECT_FALSE(vigtest::SaveScreenshot(screenshot, error).empty()) << error;
            }
            return true;
        },
        [button, clearBox](HWND dialog) {
            if (!dialog) return false;
            // Setting the check directly sends the dialog no click notification, so it learns of
            // the change when it reads the box itself.
            if (clearBox) ::SendDlgItemMessageW(dialog, IDC_IO_KEEP_ON, BM_SETCHECK, BST_UNCHECKED, 0);
            vigtest::Click(dialog, button);
            return true;
        },
    };
}

// The library and the printer simulator are started once for all tests; SetUp gives each test
// fresh driver files, ordering values and a printer key without ink-order values. A test then
// calls Run, which blocks until the dialog has closed while the steps fill a Shown and press
// buttons, and finally reads the printer's registry values through Value.
class InkOrderDialogTest : public testing::Test {
protected:
    // Records a failure in s_error or as a null s_popUp; SetUp checks both, so each test stops
    // with the reason.
    static void SetUpTestSuite()
    {
        // The library's trace log, printed for a failing test.
        vigtest::LibraryLogOnAtLoad();
        // The log has to be switched on before this call, since it is set up for the library's
        // loading.
        s_library = ::LoadLibraryW(VIGCORE_NAME);
        if (s_library)
            s_popUp = reinterpret_cast<VendiPopUpFunction>(
                reinterpret_cast<void*>(::GetProcAddress(s_library, "PrVendiPopUp")));
        // The printer is mapped only once the simulator runs, and the text Start left behind is
        // kept. An empty s_error means that both worked.
        if (!s_printers.Start(s_error, 1500))
            s_error = "simulator: " + s_error;
        else if (!s_printers.MapPrinter(Narrow(kPrinterName), Narrow(kPortName), "local"))
            s_error = "the test printer cannot be mapped";
    }
    static void TearDownTestSuite()
    {
        s_printers.Stop();
        vigtest::LibraryLogOff();
    }

    void SetUp() override
    {
        ASSERT_NE(s_popUp, nullptr) << "vigcore with PrVendiPopUp";
        ASSERT_TRUE(s_error.empty()) << s_error;
        ASSERT_TRUE(vigtest::DriverInstalled(kDriverName)) << "the test package";
        // The simulator lives through the whole suite, so levels or a device ID set by an earlier
        // test must be cleared before the six-ink model is chosen.
        ASSERT_TRUE(s_printers.Reset());
        ASSERT_TRUE(s_printers.Local({"model six"}));
        // Both objects must exist before NameDepExe and Language overwrite the files they stand
        // for; TearDown resets them when the test is over.
        m_script.emplace(vigtest::DriverDirectory() + L"\\IORDER.INS");
        m_profile.emplace(vigtest::DriverDirectory() + L"\\IORDER.INI");
        NameDepExe(OwnPath());
        Language(L"PXRES409.DLL");
        // Clears the whole key first, so that custom texts written by another test cannot show up
        // in this one.
        vigtest::DeleteTree(kOrderingKey, HKEY_LOCAL_MACHINE);
        vigtest::WriteString(kOrderingKey, L"INK_OrderURL", kOrderAddress, HKEY_LOCAL_MACHINE);
        // The driver's default for the check box, which counts as long as the printer's key holds
        // no IoEnablePopup.
        vigtest::WriteDword(kOrderingKey, L"EnablePopup", 1, HKEY_LOCAL_MACHINE);
        m_key = PrepareKey();
        m_trace.emplace();
    }
    void TearDown() override
    {
        vigtest::DeleteTree(kOrderingKey, HKEY_LOCAL_MACHINE);
        m_profile.reset();
        m_script.reset();
        // The logs are printed before m_trace is reset, because the library's lines are read from
        // it.
        if (HasFailure()) {
            std::printf("simulator log:\n%s\n", s_printers.Log().c_str());
            std::printf("library log:\n%s\n", Narrow(m_trace->Text()).c_str());
        }
        m_trace.reset();
    }

    // The install script with `program` as the driver's ink-order pop-up program.
    static void NameDepExe(const std::wstring& program)
    {
        // Only the DepExe entry varies. DRV and IOR are the script's short names for two registry
        // paths, and each REGENTER line names the one it writes to. The tests call the export
        // right after rewriting the file, with no installation in between, so a change must count
        // from the next call on.
        const std::string script = "[Install]\r\n"
                                   "REGPATH = DRV, \"HKEY_LOCAL_MACHINE\\Software\\NORVA\\VIG3\\Driver\\VIG Ink Order "
                                   "Test Driver\"\r\n"
                                   "REGPATH = IOR, \"HKEY_LOCAL_MACHINE\\Software\\NORVA\\VIG3\\Driver\\VIG Ink Order "
                                   "Test Driver\\InkOrder\"\r\n"
                                   "REGENTER = DRV, \"InstallPath\", DRIVERDIR\r\n"
                                   "REGENTER = DRV, \"ModelID\", \"PX-S100\"\r\n"
                                   "REGENTER = DRV, \"Profile\", DRIVERDIR+\"\\IORDER.INI\"\r\n"
                                   "REGENTER = DRV, \"BDAPI_VERSION\", 4\r\n"
                                   "REGENTER = DRV, \"BDAPI32\", \"BDAPI.DLL\"\r\n"
                                   "REGENTER = DRV, \"DepExe\", \"" +
                                   Narrow(program) +
                                   "\"\r\n"
                                   "REGENTER = IOR, \"InkTankType\", \"IT6\"\r\n";
        vigtest::WriteBytes(vigtest::DriverDirectory() + L"\\IORDER.INS", script);
    }

    // The model profile naming `module` as the resource module of the user's language.
    static void Language(const wchar_t* module)
    {
        // The section stays ENU for German as well; only the module changes, from PXRES409.DLL to
        // PXRES407.DLL.
        vigtest::WriteProfileSection(vigtest::DriverDirectory() + L"\\IORDER.INI", L"ENU",
                                     std::wstring(L"ResDll=") + module + L"\n");
    }

    // The printer's key (made when missing) without any ink-order value.
    static std::wstring PrepareKey()
    {
        // Reuses the printer's key when there is one. Tests also call this between runs to get
        // back to a state without choices, and can ignore the result then, because an existing key
        // keeps its name.
        std::wstring key = vigtest::PrinterKey(kPrinterName);
        if (key.empty()) {
            // Looks for a free name: the empty key forces the first pass, and the loop goes on as
            // long as the name tried is already taken. The names are P98 and the number padded to
            // 14 digits.
            for (int i = 1; key.empty() || vigtest::KeyExists(key); ++i) {
                wchar_t sub[32] = {};
                std::swprintf(sub, 32, L"P98%014d", i);
                key = std::wstring(vigtest::kLocalList) + L"\\" + sub;
            }
            vigtest::MakePrinterKey(vigtest::kLocalList, key.substr(key.rfind(L'\\') + 1).c_str(), kPrinterName);
        }
        for (const wchar_t* value : {L"IoEnablePopup", L"InkOrderDisable"}) vigtest::DeleteValue(key, value);
        // Covers all eight level values the library writes, although the printer has six inks; one
        // left over would spoil a later check for a missing value.
        for (int i = 1; i <= 8; ++i) vigtest::DeleteValue(key, (L"InkOrderLevel_" + std::to_wstring(i)).c_str());
        return key;
    }

public:
    // Calls the export on this thread with the driver running `steps` inside the dialog's loop;
    // whether a dialog showed.
    static bool Run(const wchar_t* mode, const wchar_t* inkLeft, std::vector<Step> steps,
                    const wchar_t* notify = kNotifyCodes, const wchar_t* printer = kPrinterName)
    {
        // Must exist before the export is called, since that call returns only after the dialog
        // has closed, and the steps are what closes it.
        vigtest::DialogDriver driver(nullptr, vigtest::StepSequence(std::move(steps)));
        const VendiPopUpParams params{mode, inkLeft, notify, kInkCodes};
        // The export returns 1 whether or not it showed a dialog, also for an unknown mode or
        // printer. What tells the two apart is SawVisible, which is why Run returns that.
        EXPECT_EQ(s_popUp(printer, kDriverName, kPortName, kModelId, &params), 1);
        return driver.SawVisible();
    }

protected:
    // Gives nullopt when the value is missing, so the tests can tell "never written" from a stored
    // 0.
    std::optional<DWORD> Value(const wchar_t* name) const { return vigtest::ReadDword(m_key, name); }

    static inline HMODULE s_library = nullptr;
    // Stays null when the library or its export is not found; SetUp stops the test before it could
    // be called.
    static inline VendiPopUpFunction s_popUp = nullptr;
    static inline vigtest::SimulatedPrinters s_printers;
    static inline std::string s_error;
    // Optional, so that SetUp and TearDown decide when these come and go within the life of the
    // fixture.
    std::optional<vigtest::RestoredFile> m_script;
    std::optional<vigtest::RestoredFile> m_profile;
    std::optional<vigtest::TraceCapture> m_trace;
    // The full path of the printer's key. Value reads through it, so it must be fetched again when
    // the library has made a new key.
    std::wstring m_key;
};

// One mode's dialog in one language.
struct ModeCase {
    const wchar_t* mode;
    // Two hexadecimal digits for each ink, in slot order: "12" is 18, "64" is 100. Empty for the
    // menu's mode.
    const wchar_t* inkLeft;
    const wchar_t* headline;
    const wchar_t* message;
    // Whether the button can be pressed. It is disabled, not missing, for the menu and when ink
    // has run out.
    bool remindLater;
};

// The language's fixed texts of the dialog.
struct LanguageTexts {
    const wchar_t* caption;
    const wchar_t* buyNow;
    const wchar_t* remindLater;
    const wchar_t* cancel;
    const wchar_t* keepOn;
    const wchar_t* areaTitle;
    const wchar_t* dialLow;
    const wchar_t* dialHigh;
};

// Shows the dialog of one mode, photographs it as ink-order-<mode>-<language>.png, checks what every
// mode shows and cancels it.
Shown ShowMode(const ModeCase& c, const wchar_t* language, const LanguageTexts& texts)
{
    Shown shown;
    // For AUTO20 in English this is ink-order-AUTO20-en.png. The step keeps only a pointer to the
    // text, so it needs a variable that lasts until Run returns.
    const std::wstring picture = L"ink-order-" + std::wstring(c.mode) + L"-" + language + L".png";
    // Cancelling stores InkOrderDisable, yet the next mode is shown without clearing it: the value
    // does not keep the export from opening the dialog when it is called.
    EXPECT_TRUE(InkOrderDialogTest::Run(c.mode, c.inkLeft, ReadAndPress(shown, IDC_IO_CANCEL, picture.c_str())))
        << Narrow(c.mode);
    EXPECT_EQ(shown.headline, c.headline) << Narrow(c.mode);
    EXPECT_EQ(shown.message, c.message) << Narrow(c.mode);
    EXPECT_TRUE(shown.buyNowEnabled) << Narrow(c.mode);
    EXPECT_EQ(shown.remindLaterEnabled, c.remindLater) << Narrow(c.mode);
    EXPECT_TRUE(shown.cancelEnabled) << Narrow(c.mode);
    EXPECT_TRUE(shown.keepOnChecked) << "the driver's \"EnablePopup\" 1 holds while the user has no choice";
    EXPECT_TRUE(shown.picture) << Narrow(c.mode);
    EXPECT_TRUE(shown.insideScreen) << Narrow(c.mode);
    // Pairs each text read back with the expected one, so that one loop can compare them; the
    // pointers refer to `shown`, which outlives the array.
    const std::pair<const std::wstring*, const wchar_t*> fixed[] = {
        {&shown.caption, texts.caption}, {&shown.buyNow, texts.buyNow},     {&shown.remindLater, texts.remindLater},
        {&shown.cancel, texts.cancel},   {&shown.keepOn, texts.keepOn},     {&shown.areaTitle, texts.areaTitle},
        {&shown.dialLow, texts.dialLow}, {&shown.dialHigh, texts.dialHigh},
    };
    for (const auto& [text, expected] : fixed) EXPECT_EQ(*text, expected) << Narrow(c.mode);
    return shown;
}

TEST_F(InkOrderDialogTest, EachModeInEnglish)
{
    // The message lists the inks at or below the mode's border: 18 for AUTO20, 8 for AUTO10, 4 and
    // 3 for AUTO05 and 0 for AUTO00, while the inks at 100 are left out. AUTO05 has two low inks
    // to show that each gets a line of its own.
    const ModeCase cases[] = {
        {L"MENU", L"", L"", L"Click Buy Ink to order ink cartridges for VIG Ink Order Printer online.", false},
        {L"AUTO20", L"126464646464", L"Ink is running low",
         L"These ink cartridges are running low:\r\nNV-61 Black PX-S100 Black\r\nClick Buy Ink to order them for VIG "
         L"Ink Order Printer now, or Remind Me Later to be reminded when they are lower.",
         true},
        {L"AUTO10", L"086464646464", L"Ink is running low",
         L"These ink cartridges are low:\r\nNV-61 Black PX-S100 Black\r\nClick Buy Ink to order them for VIG Ink "
         L"Order Printer now, or Remind Me Later to be reminded when they are lower.",
         true},
        {L"AUTO05", L"040364646464", L"Ink is running low",
         L"These ink cartridges are very low:\r\nNV-61 Black PX-S100 Black\r\nNV-62 Cyan PX-S100 Cyan\r\nClick Buy "
         L"Ink to order them for VIG Ink Order Printer now, or Remind Me Later to be reminded when they have run out.",
         true},
        {L"AUTO00", L"006464646464", L"Ink has run out",
         L"These ink cartridges have run out:\r\nNV-61 Black PX-S100 Black\r\nClick Buy Ink to order them for VIG Ink "
         L"Order Printer.",
         false},
    };
    const LanguageTexts texts{L"Order Ink",
                              L"Buy Ink",
                              L"Remind Me Later",
                              L"Cancel",
                              L"Remind me when ink runs low",
                              L"Estimated ink levels",
                              L"Empty",
                              L"Full"};
    for (const ModeCase& c : cases) {
        const Shown shown = ShowMode(c, L"en", texts);
        // In slot order, so light cyan comes third and yellow last, whatever the numbers in the
        // names suggest. The texts do not depend on the mode or the levels.
        const std::array<std::wstring, kInks> first{L"NV-61 Black",   L"NV-62 Cyan",          L"NV-65 Light Cyan",
                                                    L"NV-63 Magenta", L"NV-66 Light Magenta", L"NV-64 Yellow"};
        const std::array<std::wstring, kInks> second{L"PX-S100 Black",
                                                     L"PX-S100 Cyan",
                                                     L"PX-S100\r\nLight Cyan",
                                                     L"PX-S100 Magenta",
                                                     L"PX-S100\r\nLight Magenta",
                                                     L"PX-S100 Yellow"};
        EXPECT_EQ(shown.first, first) << Narrow(c.mode);
        EXPECT_EQ(shown.second, second) << Narrow(c.mode);
        // The gauges' colours are the inks' notify codes: black, cyan, light cyan, magenta, light
        // magenta, yellow.
        EXPECT_EQ(shown.gaugeType, (std::array<int, kInks>{1, 2, 5, 3, 6, 4})) << Narrow(c.mode);
    }
}

TEST_F(InkOrderDialogTest, EachModeInGerman)
{
    // Replaces the English module SetUp entered. It must come before the first Run, as the dialog
    // takes its texts from the module named at that time.
    Language(L"PXRES407.DLL");
    // The first part of a cartridge's name is translated and the second is not, hence "NV-61
    // Schwarz PX-S100 Black".
    const ModeCase cases[] = {
        {L"MENU", L"", L"",
         L"Klicken Sie auf Tinte kaufen, um Tintenpatronen f\u00FCr VIG Ink Order Printer online zu bestellen.", false},
        {L"AUTO20", L"126464646464", L"Die Tinte geht zur Neige",
         L"Diese Tintenpatronen gehen zur Neige:\r\nNV-61 Schwarz PX-S100 Black\r\nKlicken Sie auf Tinte kaufen, um "
         L"sie jetzt f\u00FCr VIG Ink Order Printer zu bestellen, oder auf Sp\u00E4ter erinnern, um sp\u00E4ter "
         L"erinnert zu werden.",
         true},
        {L"AUTO10", L"086464646464", L"Die Tinte geht zur Neige",
         L"Diese Tintenpatronen sind fast leer:\r\nNV-61 Schwarz PX-S100 Black\r\nKlicken Sie auf Tinte kaufen, um "
         L"sie jetzt f\u00FCr VIG Ink Order Printer zu bestellen, oder auf Sp\u00E4ter erinnern, um sp\u00E4ter "
         L"erinnert zu werden.",
         true},
        {L"AUTO05", L"046464646464", L"Die Tinte geht zur Neige",
         L"Diese Tintenpatronen sind sehr knapp:\r\nNV-61 Schwarz PX-S100 Black\r\nKlicken Sie auf Tinte kaufen, um "
         L"sie jetzt f\u00FCr VIG Ink Order Printer zu bestellen, oder auf Sp\u00E4ter erinnern, um erinnert zu "
         L"werden, wenn sie leer sind.",
         true},
        {L"AUTO00", L"006464646464", L"Die Tinte ist verbraucht",
         L"Diese Tintenpatronen sind leer:\r\nNV-61 Schwarz PX-S100 Black\r\nKlicken Sie auf Tinte kaufen, um sie "
         L"f\u00FCr VIG Ink Order Printer zu bestellen.",
         false},
    };
    const LanguageTexts texts{L"Tinte bestellen",
                              L"Tinte kaufen",
                              L"Sp\u00E4ter erinnern",
                              L"Abbrechen",
                              L"Erinnern, wenn die Tinte zur Neige geht",
                              L"Gesch\u00E4tzte Tintenst\u00E4nde",
                              L"Leer",
                              L"Voll"};
    for (const ModeCase& c : cases) {
        const Shown shown = ShowMode(c, L"de", texts);
        EXPECT_EQ(shown.first[0], L"NV-61 Schwarz");
    }
}

TEST_F(InkOrderDialogTest, LevelsOfTheReminderSetTheGauges)
{
    // Black at 15 (low), cyan at 0 (empty), light cyan 100, magenta not available, light magenta to
    // replace, yellow 50.
    Shown shown;
    // Read in pairs: 0F is 15, 00 is 0, 64 is 100 and 32 is 50, while NA and RE stand in a level's
    // place without being numbers.
    ASSERT_TRUE(Run(L"AUTO20", L"0F0064NARE32", ReadAndPress(shown, IDC_IO_CANCEL)));
    EXPECT_EQ(shown.gaugeCommand,
              (std::array<int, kInks>{vig::kMeterLevelWarning, vig::kMeterLevelEmpty, vig::kMeterSetLevel,
                                      vig::kMeterLevelError, vig::kMeterLevelError, vig::kMeterSetLevel}));
    // The two inks without a number get a level of 100 along with the error command, so the level
    // alone does not tell them from a full one.
    EXPECT_EQ(shown.gaugeLevel, (std::array<int, kInks>{15, 0, 100, 100, 100, 50}));
    EXPECT_GT(shown.warningPixels0, 0) << "the low mark is drawn on black";
    EXPECT_EQ(shown.warningPixels1, 0) << "an empty ink has the error mark, not the low one";
}

TEST_F(InkOrderDialogTest, RefreshFromThePrinterWhenTheReminderBringsNoLevels)
{
    // The other four inks keep the 100 of the simulated model.
    ASSERT_TRUE(s_printers.Local({"ink BK 15", "ink MA 40"}));
    Shown shown;
    // The reminder's levels are all 10, a value neither the printer nor the expected gauges have,
    // so a gauge showing 10 would mean the text had been used.
    ASSERT_TRUE(Run(L"MENU", L"0A0A0A0A0A0A", ReadAndPress(shown, IDC_IO_CANCEL, L"ink-order-refreshed-en.png")))
        << "the menu's ink-left text is cleared: the levels come from the printer";
    EXPECT_EQ(shown.gaugeCommand,
              (std::array<int, kInks>{vig::kMeterLevelWarning, vig::kMeterSetLevel, vig::kMeterSetLevel,
                                      vig::kMeterSetLevel, vig::kMeterSetLevel, vig::kMeterSetLevel}));
    EXPECT_EQ(shown.gaugeLevel, (std::array<int, kInks>{15, 100, 100, 40, 100, 100}));
    EXPECT_GT(shown.warningPixels0, 0) << "the low mark at 15";
    EXPECT_EQ(shown.warningPixels1, 0);

    // A reminder without notify codes is refreshed too.
    Shown again;
    // The text claims 100 for black while the printer still reports 15; the empty notify codes are
    // what makes the printer's level win.
    ASSERT_TRUE(Run(L"AUTO20", L"646464646464", ReadAndPress(again, IDC_IO_CANCEL), L""));
    EXPECT_EQ(again.gaugeLevel[0], 15);
}

TEST_F(InkOrderDialogTest, RemindMeLaterStoresTheNextLowerBorder)
{
    struct Case {
        const wchar_t* mode;
        // The same number is expected in all eight level values.
        std::optional<DWORD> stored;
    };
    // Each mode stores the border below its own: after a reminder at 20 the next is due at 10,
    // then at 5, then at 0.
    const Case cases[] = {{L"AUTO20", 10}, {L"AUTO10", 5}, {L"AUTO05", 0}};
    for (const Case& c : cases) {
        // Removes what the case before stored; otherwise an old level could pass for the new one.
        PrepareKey();
        Shown shown;
        ASSERT_TRUE(Run(c.mode, L"086464646464", ReadAndPress(shown, IDC_IO_REMIND_LATER))) << Narrow(c.mode);
        for (int i = 1; i <= 8; ++i)
            EXPECT_EQ(Value((L"InkOrderLevel_" + std::to_wstring(i)).c_str()), c.stored) << Narrow(c.mode) << " " << i;
        EXPECT_EQ(Value(L"IoEnablePopup"), 1u) << "the box stays ticked";
        EXPECT_EQ(Value(L"InkOrderDisable"), std::nullopt) << "remind me later does not suppress reminders";
    }
}

TEST_F(InkOrderDialogTest, RemindMeLaterIsNotOfferedForTheMenuOrOutOfInk)
{
    // Both modes get the same levels, black at 0, so the disabled button is due to the mode and
    // not to different ink.
    for (const wchar_t* mode : {L"MENU", L"AUTO00"}) {
        PrepareKey();
        Shown shown;
        ASSERT_TRUE(Run(mode, L"006464646464", ReadAndPress(shown, IDC_IO_CANCEL))) << Narrow(mode);
        EXPECT_FALSE(shown.remindLaterEnabled) << Narrow(mode);
        EXPECT_TRUE(shown.cancelEnabled) << Narrow(mode);
        EXPECT_EQ(Value(L"InkOrderLevel_1"), std::nullopt) << Narrow(mode);
        // Cancel writes this in these modes too, in contrast to the missing level value, which
        // belongs to the other button.
        EXPECT_EQ(Value(L"InkOrderDisable"), 1u) << Narrow(mode) << ": cancel still suppresses reminders";
    }
}

TEST_F(InkOrderDialogTest, CancelWithTheBoxClearedSwitchesRemindersOff)
{
    Shown shown;
    // The last argument clears the box just before Cancel is pressed. The picture of the dialog
    // was read in the step before, so `shown` still has the box as it was opened.
    ASSERT_TRUE(Run(L"AUTO10", L"086464646464", ReadAndPress(shown, IDC_IO_CANCEL, nullptr, true)));
    EXPECT_EQ(Value(L"IoEnablePopup"), 0u);
    EXPECT_EQ(Value(L"InkOrderDisable"), 1u);
    EXPECT_EQ(Value(L"InkOrderLevel_1"), std::nullopt);

    // The user's choice now wins over the driver's: the box shows it.
    Shown again;
    // Runs again without PrepareKey on purpose: the stored 0 must beat the driver's EnablePopup of
    // 1. The dialog still opens, since a stored 0 does not hold back a direct call.
    ASSERT_TRUE(Run(L"AUTO10", L"086464646464", ReadAndPress(again, IDC_IO_CANCEL)));
    EXPECT_FALSE(again.keepOnChecked);
    EXPECT_EQ(Value(L"IoEnablePopup"), 0u);
}

TEST_F(InkOrderDialogTest, ClosingTheWindowIsCancel)
{
    Shown shown;
    // The close message is posted, not sent, so the step returns to the message loop before the
    // dialog starts to go away.
    std::vector<Step> steps{[&](HWND dialog) {
        if (!dialog) return false;
        ::PostMessageW(dialog, WM_CLOSE, 0, 0);
        return true;
    }};
    ASSERT_TRUE(Run(L"AUTO20", L"126464646464", std::move(steps)));
    EXPECT_EQ(Value(L"InkOrderDisable"), 1u);
    EXPECT_EQ(Value(L"IoEnablePopup"), 1u);
}

TEST_F(InkOrderDialogTest, BuyNowKeepsTheDialogOpen)
{
    // Whatever the ordering page opens goes to the test's browser hook, never to a browser.
    vigtest::BrowserHook browser;
    std::string error;
    // The hook must be in place before the button is pressed, and it lives until the end of the
    // test, past the dialog.
    ASSERT_TRUE(browser.Ready(error)) << error;
    bool stillOpen = false;
    // Pressing and looking are separate steps, so the dialog's loop handles the click in between.
    // Checking within the first step could find the window still open only because nothing had
    // been done yet.
    std::vector<Step> steps{
        [](HWND dialog) {
            if (!dialog) return false;
            vigtest::Click(dialog, IDC_IO_BUY_NOW);
            return true;
        },
        [&](HWND dialog) {
            if (!dialog) return false;
            stillOpen = ::IsWindowVisible(dialog) != FALSE;
            // Buy Ink leaves the dialog running, so the test has to end it or Run would not
            // return.
            vigtest::Click(dialog, IDC_IO_CANCEL);
            return true;
        },
    };
    ASSERT_TRUE(Run(L"AUTO20", L"126464646464", std::move(steps)));
    EXPECT_TRUE(stillOpen);
}

TEST_F(InkOrderDialogTest, TheDriversCustomTextsReplaceTheBuiltInOnes)
{
    // SetUp of the next test deletes the whole ordering key, so these texts need no cleaning up
    // here.
    vigtest::WriteString(kOrderingKey, L"Custom_BtnWhereToBuy", L"Shop Now", HKEY_LOCAL_MACHINE);
    vigtest::WriteString(kOrderingKey, L"Custom_BtnRemindMeLater", L"Not Now", HKEY_LOCAL_MACHINE);
    vigtest::WriteString(kOrderingKey, L"Custom_BtnCancel", L"Never", HKEY_LOCAL_MACHINE);
    // The driver's template is filled only with what the table names, in its order; printf's own
    // conversions stay as they are.
    vigtest::WriteString(kOrderingKey, L"Custom_Msg10", L"%s|%s|%s|%s|%s %n%x%d%% %", HKEY_LOCAL_MACHINE);
    // 011 and 111 replace the first and second text of the first gauge, 012 the first text of the
    // second gauge.
    vigtest::WriteString(kOrderingKey, L"011", L"Black XL", HKEY_LOCAL_MACHINE);
    vigtest::WriteString(kOrderingKey, L"111", L"Own line", HKEY_LOCAL_MACHINE);
    vigtest::WriteString(kOrderingKey, L"012", L"Cyan XL", HKEY_LOCAL_MACHINE); // without "112"
    Shown shown;
    // Black is at 8 and cyan at hexadecimal 30, which is 48, so only black belongs in the AUTO10
    // list although both have custom names.
    ASSERT_TRUE(Run(L"AUTO10", L"083064646464", ReadAndPress(shown, IDC_IO_CANCEL)));
    EXPECT_EQ(shown.buyNow, L"Shop Now");
    EXPECT_EQ(shown.remindLater, L"Not Now");
    EXPECT_EQ(shown.cancel, L"Never");
    EXPECT_EQ(shown.first[0], L"Black XL");
    EXPECT_EQ(shown.second[0], L"Own line");
    EXPECT_EQ(shown.first[1], L"Cyan XL");
    // A custom first text also switches off the built-in second one: with no second value stored,
    // the line is empty and does not fall back to "PX-S100 Cyan".
    EXPECT_EQ(shown.second[1], L"");
    // An ink without custom values keeps its built-in text, so the replacement works ink by ink.
    EXPECT_EQ(shown.first[2], L"NV-65 Light Cyan");
    // Kind 0, style 1 for AUTO10: the cartridges, the buy-now caption, the printer, remind me later.
    EXPECT_EQ(shown.message, L"\r\nBlack XL Own line\r\n|Shop Now|VIG Ink Order Printer|Not Now| %n%x% %");
}

TEST_F(InkOrderDialogTest, TheModelsShutOffSwitchChoosesTheOtherMessages)
{
    // Written into the section named after the model ID; the ResDll entry stands in another
    // section. Mode and levels are those of the ordinary AUTO20 case, so the different message
    // comes from this section.
    vigtest::WriteProfileSection(vigtest::DriverDirectory() + L"\\IORDER.INI", L"PX-S100",
                                 L"BmpDll=PXBMP.DLL\nINKCOLORNUM=6\nShutOffDefON=1\nBuyInkMsgDlg=0\n");
    Shown shown;
    ASSERT_TRUE(Run(L"AUTO20", L"126464646464", ReadAndPress(shown, IDC_IO_CANCEL)));
    EXPECT_EQ(shown.message, L"Ink is running low. Click Buy Ink to order these cartridges now:\r\nNV-61 Black "
                             L"PX-S100 Black\r\nor click Remind Me Later to be reminded later.");
}

TEST_F(InkOrderDialogTest, ModesAreReadWithoutCaseAndAnUnknownOneShowsNothing)
{
    Shown shown;
    ASSERT_TRUE(Run(L"auto10", L"086464646464", ReadAndPress(shown, IDC_IO_CANCEL)));
    EXPECT_EQ(shown.headline, L"Ink is running low");
    EXPECT_TRUE(shown.remindLaterEnabled);
    // A number between the known ones, an empty text and a trailing blank: apart from upper and
    // lower case the mode must match exactly.
    for (const wchar_t* mode : {L"AUTO15", L"", L"MENU "}) {
        Shown none;
        EXPECT_FALSE(Run(mode, L"086464646464", ReadAndPress(none, IDC_IO_CANCEL))) << Narrow(mode);
    }
}

TEST_F(InkOrderDialogTest, OnlyThePrintersPopUpProgramIsServed)
{
    // Any other path will do, as long as it is not this program's.
    NameDepExe(L"C:\\Program Files\\NORVA\\PXINKPOP.EXE");
    Shown shown;
    EXPECT_FALSE(Run(L"AUTO20", L"126464646464", ReadAndPress(shown, IDC_IO_CANCEL)));
    // Put back first, so that the next refusal can only come from the unknown printer name.
    NameDepExe(OwnPath());
    EXPECT_FALSE(
        Run(L"AUTO20", L"126464646464", ReadAndPress(shown, IDC_IO_CANCEL), kNotifyCodes, L"VIG No Such Printer"));
    // Without the ordering address or the ink tank type nothing shows either.
    vigtest::DeleteTree(kOrderingKey, HKEY_LOCAL_MACHINE);
    // Driver, printer and program are valid again here, which leaves the missing ordering key as
    // the reason.
    EXPECT_FALSE(Run(L"AUTO20", L"126464646464", ReadAndPress(shown, IDC_IO_CANCEL)));
}

TEST_F(InkOrderDialogTest, APrinterWithoutItsKeyGetsOne)
{
    vigtest::DeleteTree(m_key);
    Shown shown;
    ASSERT_TRUE(Run(L"AUTO20", L"126464646464", ReadAndPress(shown, IDC_IO_CANCEL)));
    // The library chooses the new key's name, so the path from SetUp may no longer be right and is
    // looked up again before Value uses it.
    m_key = vigtest::PrinterKey(kPrinterName);
    ASSERT_FALSE(m_key.empty()) << "the printer's default key was made";
    EXPECT_EQ(Value(L"InkOrderDisable"), 1u);
}

// Runs `program`, a copy of the second caller (InkOrderSecondCaller.cpp), as another process for the
// test printer in `mode` and waits for it: 1 it showed nothing, 2 it showed a dialog; -1 when it could
// not be run.
long RunSecondCaller(const std::wstring& program, const wchar_t* mode)
{
    // The exit code is the result. With VIG_INK_ORDER_GAUGES set the caller reports on the gauges
    // with codes from 100 up instead of 1 or 2.
    return vigtest::RunProgram(program, {kPrinterName, kDriverName, kPortName, kModelId, mode}, kSecondCallerMs);
}

TEST_F(InkOrderDialogTest, OneDialogPerPrinterAcrossProcesses)
{
    // The driver's pop-up program in another process: the second caller under this program's file
    // name, which the instance mutex is named after, in a folder of its own.
    const std::wstring ownPath = OwnPath();
    // The part after the last backslash. The copy must keep this name, or the two processes would
    // use different mutexes and both show a dialog.
    const std::wstring fileName = ownPath.substr(ownPath.rfind(L'\\') + 1);
    const std::wstring other = vigtest::FreshTempDir(L"vig-ink-order-second") + L"\\" + fileName;
    ASSERT_TRUE(::CopyFileW((vigtest::ProgramDir() + L"\\ink_order_second.exe").c_str(), other.c_str(), FALSE));
    // Built from the last part of the printer's key and the program's file name: a key ending in
    // P98x and a program a.exe give "/P P98x/M a.exe".
    const std::wstring mutexName = L"/P " + m_key.substr(m_key.rfind(L'\\') + 1) + L"/M " + fileName;
    ::SetEnvironmentVariableW(L"VIG_INK_ORDER_LIBRARY_DIR", vigtest::ProgramDir().c_str());

    std::size_t dialogsDuringSecondCall = 0;
    long otherProcessWhileOpen = 0;
    bool mutexWhileOpen = false;
    std::vector<Step> steps{
        [&](HWND dialog) {
            if (!dialog) return false;
            // Opening never creates the mutex, so a handle proves that the library holds one. It
            // is closed at once, because an open handle here would keep the mutex alive after the
            // dialog and break the later check.
            const HANDLE mutex = ::OpenMutexW(SYNCHRONIZE, FALSE, mutexName.c_str());
            mutexWhileOpen = mutex != nullptr;
            if (mutex) ::CloseHandle(mutex);
            // The same printer again from this process: returns at once, nothing more shown.
            const VendiPopUpParams params{L"AUTO20", L"126464646464", kNotifyCodes, kInkCodes};
            // Calls the export from inside the first call's message loop, on the same thread. If
            // it opened a second dialog, it would not return to this step.
            EXPECT_EQ(s_popUp(kPrinterName, kDriverName, kPortName, kModelId, &params), 1);
            dialogsDuringSecondCall = Dialogs().size();
            // And from another process, as a second pop-up program would call it.
            NameDepExe(other);
            // The other program is entered as DepExe just for this call, so that it is turned away
            // for the open dialog and not for being the wrong program. The wait blocks this
            // thread, and the dialog handles no messages meanwhile.
            otherProcessWhileOpen = RunSecondCaller(other, L"AUTO20");
            NameDepExe(ownPath);
            return true;
        },
        [&](HWND dialog) {
            if (!dialog) return false;
            vigtest::Click(dialog, IDC_IO_CANCEL);
            return true;
        },
    };
    ASSERT_TRUE(Run(L"AUTO20", L"126464646464", std::move(steps)));
    EXPECT_TRUE(mutexWhileOpen);
    EXPECT_EQ(dialogsDuringSecondCall, 1u);
    EXPECT_EQ(otherProcessWhileOpen, 1) << "the other process shows nothing while the dialog is open";
    const HANDLE after = ::OpenMutexW(SYNCHRONIZE, FALSE, mutexName.c_str());
    EXPECT_EQ(after, nullptr) << "the mutex goes with the dialog";
    // Reached with a handle only when the check above has failed; closing it keeps the mutex from
    // blocking the last call.
    if (after) ::CloseHandle(after);
    NameDepExe(other);
    // The same call as before with the same settings, now expected to show a dialog, which
    // confirms that the open dialog was the reason for the earlier refusal.
    EXPECT_EQ(RunSecondCaller(other, L"AUTO20"), 2) << "once it has closed, the other process shows its dialog";
    NameDepExe(ownPath);
    ::DeleteFileW(other.c_str());
}

TEST_F(InkOrderDialogTest, APrinterOfAnotherModelLeavesTheGaugesUnknown)
{
    // The library asks a printer for its device ID once per process: each case is a process of its
    // own, the pop-up program in the menu's mode, whose dialog refreshes from the printer.
    const std::wstring ownPath = OwnPath();
    // The file name need not match this program's here, since no dialog of this process is open at
    // the same time.
    const std::wstring other = vigtest::FreshTempDir(L"vig-ink-order-model") + L"\\ink_order_second.exe";
    ASSERT_TRUE(::CopyFileW((vigtest::ProgramDir() + L"\\ink_order_second.exe").c_str(), other.c_str(), FALSE));
    ::SetEnvironmentVariableW(L"VIG_INK_ORDER_LIBRARY_DIR", vigtest::ProgramDir().c_str());
    ::SetEnvironmentVariableW(L"VIG_INK_ORDER_GAUGES", L"1");
    // Stays entered for both runs; the path is put back at the end, as the driver file would
    // otherwise name a program that is deleted next.
    NameDepExe(other);
    ASSERT_TRUE(s_printers.Local({"ink BK 15"}));
    // The code is 100 plus the number of gauges left unknown: 100 for none, 106 for all six in the
    // second run.
    EXPECT_EQ(RunSecondCaller(other, L"MENU"), 100) << "the driver's model: every gauge has its level";
    // The MDL field is the one that matters: PX-Z900 in place of the driver's PX-S100. The levels
    // set before stay as they are, so the gauges turn unknown because of the model.
    ASSERT_TRUE(s_printers.Local({"set deviceid \"MFG:NORVA;CMD:ESCPL2,BDC,D4;MDL:PX-Z900;CLS:PRINTER;\""}));
    EXPECT_EQ(RunSecondCaller(other, L"MENU"), 106) << "another model: every gauge unknown";
    ::SetEnvironmentVariableW(L"VIG_INK_ORDER_GAUGES", nullptr);
    NameDepExe(ownPath);
    ::DeleteFileW(other.c_str());
}

} // namespace
