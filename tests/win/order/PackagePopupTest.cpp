// PrPackagePopUp called as the driver's ink-monitor program calls it: the window runs on this
// thread, and a thread timer drives it from inside its own message loop, reading it back control by
// control (texts, the picture's pixels, the buttons' states), ticking the check box, pressing its
// buttons; the registry, the mutex, the shell's address and the printed page are looked at after.

#include "BrowserHook.h"
#include "ChildProcess.h"
#include "DialogDriver.h"
#include "PrinterKeyValues.h"
#include "ReferencePrinter.h"
#include "RegistryValues.h"
#include "Screenshot.h"
#include "TestFiles.h"

#include "sim/resmod/AlertIds.h"
#include "sim/resmod/PackagePopupIds.h"

#include <gtest/gtest.h>

#include <windows.h>
#include <winspool.h>

#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using PackagePopUpFunction = int(WINAPI*)(LPCWSTR, LPCWSTR, LPCWSTR, LPCWSTR, LPCWSTR, LPCWSTR);

struct Printer {
    const wchar_t* name;
    const wchar_t* driver;
    const wchar_t* port;
    const wchar_t* model;
};

const Printer kEnglish{vigtest::kPrinter, vigtest::kDriver, vigtest::kPort, vigtest::kModel};
// The test package (packages/ppopde): the German module, whose ink table has no end marker.
const Printer kGerman{L"VIG Package Popup Printer", L"VIG Package Popup Test Driver", L"PPOPDE01", L"PX-PP200"};
// Wine's PostScript driver printing into a file (sim/psprinter), with the reference driver's values.
constexpr wchar_t kPicturePrinterName[] = L"VIG Package Picture Printer";
constexpr wchar_t kPicturePrinterDriver[] = L"VIG Package Picture Printer Driver";

constexpr wchar_t kShopFile[] = L"C:\\ProgramData\\NORVA\\VENDIJP.DAT";
constexpr wchar_t kShopKey[] = L"software\\NORVA\\VENDI_JP";
constexpr COLORREF kBorder = RGB(64, 64, 64); // the pictures' frame (sim/resmod/tools/make-package-resources.py)
constexpr DWORD kSecondCallerMs = 60000;

// Colours of the packages' fronts, by the picture.
constexpr COLORREF kBlack = RGB(30, 30, 30);
constexpr COLORREF kBlue = RGB(30, 70, 200);
constexpr COLORREF kCyan = RGB(0, 170, 230);
constexpr COLORREF kLightGray = RGB(190, 190, 190);

// What a running pop-up shows, read control by control.
struct Shown {
    std::wstring caption;
    std::wstring print, close, check, shop;
    bool hasShop = false;
    bool printEnabled = false;
    int pictureWidth = 0;
    int pictureHeight = 0;
    int frameLeft = -1;           // the first column of the picture's frame on the middle row
    COLORREF front = CLR_INVALID; // the package's front, 20 pixels in from the frame
};

Shown ReadBack(HWND popup)
{
    Shown shown;
    shown.caption = vigtest::Text(popup);
    shown.print = vigtest::Text(::GetDlgItem(popup, IDC_PP_PRINT));
    shown.close = vigtest::Text(::GetDlgItem(popup, IDC_PP_CLOSE));
    shown.check = vigtest::Text(::GetDlgItem(popup, IDC_PP_NO_MORE_NOTICE));
    const HWND shop = ::GetDlgItem(popup, IDC_PP_SHOP);
    shown.hasShop = shop != nullptr;
    if (shop) shown.shop = vigtest::Text(shop);
    shown.printEnabled = ::IsWindowEnabled(::GetDlgItem(popup, IDC_PP_PRINT)) != FALSE;
    const HWND picture = ::GetDlgItem(popup, IDC_PP_PICTURE);
    ::RedrawWindow(picture, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    RECT client{};
    ::GetClientRect(picture, &client);
    shown.pictureWidth = client.right;
    shown.pictureHeight = client.bottom;
    const HDC dc = ::GetDC(picture);
    const int middle = client.bottom / 2;
    for (int x = 0; x < client.right; ++x) {
        if (::GetPixel(dc, x, middle) == kBorder) {
            shown.frameLeft = x;
            break;
        }
    }
    if (shown.frameLeft >= 0) shown.front = ::GetPixel(dc, shown.frameLeft + 20, middle);
    ::ReleaseDC(picture, dc);
    return shown;
}

struct WindowSearch {
    HWND owner;
    std::vector<HWND> found;
};

BOOL CALLBACK CollectDialogs(HWND window, LPARAM data)
{
    auto& search = *reinterpret_cast<WindowSearch*>(data);
    wchar_t name[16] = {};
    ::GetClassNameW(window, name, 16);
    if (std::wstring(name) == L"#32770" && ::GetWindow(window, GW_OWNER) == search.owner && ::IsWindowVisible(window))
        search.found.push_back(window);
    return TRUE;
}

// The visible dialogs of this thread that `owner` owns (null: the pop-ups, which have no owner).
std::vector<HWND> Dialogs(HWND owner)
{
    WindowSearch search{owner, {}};
    ::EnumThreadWindows(::GetCurrentThreadId(), &CollectDialogs, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// The steps of one pop-up, in order: each is handed the pop-up (null while none shows) until it
// returns true; the last one should end the window.
using Step = std::function<bool(HWND popup)>;

// Steps that read the pop-up back into `shown` (with a picture of the screen when named), press the
// shop button when asked, and then close it (ticking the box first when asked).
std::vector<Step> ReadAndClose(Shown& shown, bool tick = false, const wchar_t* screenshot = nullptr, bool shop = false)
{
    return {
        [&shown, screenshot, shop](HWND popup) {
            if (!popup) return false;
            shown = ReadBack(popup);
            if (screenshot) {
                std::string error;
                EXPECT_FALSE(vigtest::SaveScreenshot(screenshot, error).empty()) << error;
            }
            if (shop) vigtest::Click(popup, IDC_PP_SHOP);
            return true;
        },
        [tick](HWND popup) {
            if (!popup) return false;
            if (tick) ::SendMessageW(::GetDlgItem(popup, IDC_PP_NO_MORE_NOTICE), BM_SETCHECK, BST_CHECKED, 0);
            vigtest::Click(popup, IDC_PP_CLOSE);
            return true;
        },
    };
}

// Wine's PostScript driver with the simulated picture printer's description (sim/psprinter) and a
// file as its port, added for one test and deleted after it.
class PicturePrinter {
public:
    explicit PicturePrinter(std::wstring outputFile) : m_output(std::move(outputFile))
    {
        ::DeleteFileW(m_output.c_str());
        const std::wstring description = vigtest::DriverDirectory() + L"\\PXPICT.PPD";
        if (!::CopyFileW((vigtest::ProgramDir() + L"\\PXPICT.PPD").c_str(), description.c_str(), FALSE)) {
            m_error = "the description cannot be copied into the driver directory";
            return;
        }
        DRIVER_INFO_3W driver{};
        driver.cVersion = 3;
        driver.pName = const_cast<LPWSTR>(kPicturePrinterDriver);
        driver.pDriverPath = const_cast<LPWSTR>(L"wineps.drv");
        driver.pDataFile = const_cast<LPWSTR>(description.c_str());
        driver.pConfigFile = const_cast<LPWSTR>(L"wineps.drv");
        driver.pDefaultDataType = const_cast<LPWSTR>(L"RAW");
        if (!::AddPrinterDriverW(nullptr, 3, reinterpret_cast<BYTE*>(&driver)) &&
            ::GetLastError() != ERROR_PRINTER_DRIVER_ALREADY_INSTALLED) {
            m_error = "AddPrinterDriver: " + std::to_string(::GetLastError());
            return;
        }
        PRINTER_INFO_2W printer{};
        printer.pPrinterName = const_cast<LPWSTR>(kPicturePrinterName);
        printer.pPortName = const_cast<LPWSTR>(m_output.c_str());
        printer.pDriverName = const_cast<LPWSTR>(kPicturePrinterDriver);
        printer.pPrintProcessor = const_cast<LPWSTR>(L"winprint");
        printer.pDatatype = const_cast<LPWSTR>(L"RAW");
        printer.Attributes = PRINTER_ATTRIBUTE_LOCAL;
        const HANDLE added = ::AddPrinterW(nullptr, 2, reinterpret_cast<BYTE*>(&printer));
        if (!added) {
            m_error = "AddPrinter: " + std::to_string(::GetLastError());
            return;
        }
        ::ClosePrinter(added);
        m_added = true;
    }
    ~PicturePrinter()
    {
        if (!m_added) return;
        HANDLE printer = nullptr;
        PRINTER_DEFAULTSW defaults{nullptr, nullptr, PRINTER_ALL_ACCESS};
        if (::OpenPrinterW(const_cast<LPWSTR>(kPicturePrinterName), &printer, &defaults)) {
            ::DeletePrinter(printer);
            ::ClosePrinter(printer);
        }
    }
    PicturePrinter(const PicturePrinter&) = delete;
    PicturePrinter& operator=(const PicturePrinter&) = delete;

    const std::string& Error() const { return m_error; }
    const std::wstring& Output() const { return m_output; }

private:
    std::wstring m_output;
    std::string m_error;
    bool m_added = false;
};

// Runs the second caller (SecondCaller.cpp), another process, for `printer` and `ink` and waits
// for it: 1 it showed nothing, 2 it showed a window; -1 when it could not be run.
long RunSecondCaller(const Printer& printer, const wchar_t* ink)
{
    return vigtest::RunProgram(vigtest::ProgramDir() + L"\\package_popup_second.exe",
                               {printer.name, printer.driver, printer.port, printer.model, ink, L"L"}, kSecondCallerMs);
}

std::vector<Step> ReadShopAndClose(Shown& shown, const wchar_t* screenshot)
{
    return ReadAndClose(shown, false, screenshot, true);
}

class PackagePopupTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_library = ::LoadLibraryW(VIGCORE_NAME);
        if (s_library)
            s_popUp = reinterpret_cast<PackagePopUpFunction>(
                reinterpret_cast<void*>(::GetProcAddress(s_library, "PrPackagePopUp")));
    }

    void SetUp() override
    {
        ASSERT_NE(s_popUp, nullptr) << "vigcore with PrPackagePopUp";
        for (const Printer* printer : {&kEnglish, &kGerman}) PrepareKeys(printer->name);
    }

    // The printer's key (made when missing) with an "IC_JP" that allows notices and no ink's key.
    static std::wstring PrepareKeys(const wchar_t* printer)
    {
        std::wstring key = vigtest::PrinterKey(printer);
        if (key.empty()) {
            for (int i = 1; key.empty() || vigtest::KeyExists(key); ++i) {
                wchar_t sub[32] = {};
                std::swprintf(sub, 32, L"P99%014d", i);
                key = std::wstring(vigtest::kLocalList) + L"\\" + sub;
            }
            vigtest::MakePrinterKey(vigtest::kLocalList, key.substr(key.rfind(L'\\') + 1).c_str(), printer);
        }
        vigtest::DeleteTree(key + L"\\IC_JP");
        vigtest::WriteDword(key + L"\\IC_JP", L"Disable", 0);
        return key;
    }

    static std::wstring InkKey(const wchar_t* printer, const wchar_t* ink)
    {
        return vigtest::PrinterKey(printer) + L"\\IC_JP\\PopupInk" + ink;
    }

    // The ink's key with its colour code (none when null).
    static void SetColour(const wchar_t* printer, const wchar_t* ink, const wchar_t* colour)
    {
        vigtest::CreateKey(InkKey(printer, ink));
        if (colour) vigtest::WriteString(InkKey(printer, ink), L"Color", colour);
    }

    // Calls the export on this thread with the driver running `steps` inside the window's loop.
    static bool Run(const Printer& printer, const wchar_t* ink, const wchar_t* status, std::vector<Step> steps,
                    const wchar_t* printerName = nullptr)
    {
        vigtest::DialogDriver driver(nullptr, vigtest::StepSequence(std::move(steps)));
        const int result =
            s_popUp(printerName ? printerName : printer.name, printer.driver, printer.port, printer.model, ink, status);
        EXPECT_EQ(result, 1);
        return driver.SawVisible();
    }

    // The shop's site number: from the shop file, or from the registry (an empty value when
    // `registry` is empty), or from neither; both are put back afterwards.
    struct ShopSource {
        explicit ShopSource(const wchar_t* fileSite, const wchar_t* registrySite = nullptr)
            : file(kShopFile), value(kShopKey, L"SiteNo", HKEY_LOCAL_MACHINE)
        {
            if (fileSite) {
                vigtest::MakeDirs(L"C:\\ProgramData\\NORVA");
                vigtest::WriteProfileFile(kShopFile, "[ShopInfo]\r\nSiteNo=" + Narrow(fileSite) + "\r\n");
            } else {
                ::DeleteFileW(kShopFile);
                vigtest::WriteProfileFile(kShopFile, "");
                ::DeleteFileW(kShopFile);
            }
            if (registrySite)
                value.SetString(registrySite);
            else
                vigtest::DeleteTree(kShopKey, HKEY_LOCAL_MACHINE);
        }
        static std::string Narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }
        vigtest::RestoredFile file;
        vigtest::ScopedRegValue value;
    };

    static inline HMODULE s_library = nullptr;
    static inline PackagePopUpFunction s_popUp = nullptr;
};

TEST_F(PackagePopupTest, PlainWindowShowsTheBlackPackageAndTheTickedBoxStopsTheInksNotices)
{
    ShopSource noShop(nullptr);
    SetColour(kEnglish.name, L"01", L"BK");
    Shown shown;
    ASSERT_TRUE(Run(kEnglish, L"01", L"L", ReadAndClose(shown, true, L"package-popup-plain-en.png")));
    EXPECT_EQ(shown.caption, L"Print Package Information");
    EXPECT_EQ(shown.print, L"Print");
    EXPECT_EQ(shown.close, L"Close");
    EXPECT_EQ(shown.check, L"Do not show this notice again for this ink");
    EXPECT_FALSE(shown.hasShop);
    EXPECT_TRUE(shown.printEnabled);
    EXPECT_EQ(shown.frameLeft, (shown.pictureWidth - 120) / 2) << "the 120-pixel picture is centred";
    EXPECT_EQ(shown.front, kBlack);
    EXPECT_EQ(vigtest::ReadDword(InkKey(kEnglish.name, L"01"), L"IsPopup"), 1u);
}

TEST_F(PackagePopupTest, ClosingWithoutTheBoxWritesNothing)
{
    ShopSource noShop(nullptr);
    SetColour(kEnglish.name, L"02", L"C");
    Shown shown;
    ASSERT_TRUE(Run(kEnglish, L"02", L"L", ReadAndClose(shown)));
    EXPECT_EQ(shown.front, kCyan);
    EXPECT_EQ(vigtest::ReadDword(InkKey(kEnglish.name, L"02"), L"IsPopup"), std::nullopt);
}

TEST_F(PackagePopupTest, TheStateDecidesWhetherThePictureCanBePrinted)
{
    struct Case {
        const wchar_t* status;
        bool shop;
        bool printEnabled;
    };
    const Case cases[] = {
        {L"L", false, true},  {L"LH", false, false}, // version 1 knows no second low stage: "End"
        {L"l", false, false}, {L"E", false, false},  {L"L", true, true}, {L"LH", true, true}, // "Low2" prints
        {L"l", true, false},  {L"", true, true}, // an empty status shows nothing at all
    };
    for (const Case& c : cases) {
        ShopSource shop(c.shop ? L"4711" : nullptr);
        SetColour(kEnglish.name, L"03", L"M");
        Shown shown;
        const bool seen = Run(kEnglish, L"03", c.status, ReadAndClose(shown));
        if (*c.status == L'\0') {
            EXPECT_FALSE(seen) << "an empty argument ends the call";
            continue;
        }
        ASSERT_TRUE(seen) << c.status;
        EXPECT_EQ(shown.hasShop, c.shop) << c.status;
        EXPECT_EQ(shown.printEnabled, c.printEnabled) << c.status << (c.shop ? " shop" : " plain");
    }
}

TEST_F(PackagePopupTest, ColourCodesChooseThePictureInBothVersions)
{
    struct Case {
        const wchar_t* colour; // null: no "Color" value
        bool shop;
        COLORREF front;
    };
    const Case cases[] = {
        {nullptr, false, kBlack}, {nullptr, true, kBlack}, {L"OR", false, kBlue}, {L"OR", true, kBlue},
        {L"XX", false, kBlack},   {L"XX", true, kBlack},   {L"CL", false, kCyan}, {L"CL", true, kCyan},
    };
    for (const Case& c : cases) {
        ShopSource shop(c.shop ? L"4711" : nullptr);
        vigtest::DeleteTree(InkKey(kEnglish.name, L"04"));
        SetColour(kEnglish.name, L"04", c.colour);
        Shown shown;
        ASSERT_TRUE(Run(kEnglish, L"04", L"L", ReadAndClose(shown))) << (c.colour ? c.colour : L"(none)");
        EXPECT_EQ(shown.hasShop, c.shop);
        EXPECT_EQ(shown.front, c.front) << (c.colour ? c.colour : L"(none)") << (c.shop ? " shop" : " plain");
    }
}

TEST_F(PackagePopupTest, APictureWiderThanTheControlIsDrawnFromItsLeftEdge)
{
    for (const bool shopVersion : {false, true}) {
        ShopSource shop(shopVersion ? L"4711" : nullptr);
        SetColour(kEnglish.name, L"05", L"LGY");
        Shown shown;
        ASSERT_TRUE(Run(kEnglish, L"05", L"L", ReadAndClose(shown)));
        ASSERT_LT(shown.pictureWidth, 420) << "the picture is wider than the control";
        EXPECT_EQ(shown.frameLeft, 0);
        EXPECT_EQ(shown.front, kLightGray);
    }
}

TEST_F(PackagePopupTest, OneWindowPerPrinterAndInkAcrossProcesses)
{
    ShopSource noShop(nullptr);
    SetColour(kEnglish.name, L"06", L"BK");
    SetColour(kEnglish.name, L"07", L"C");
    bool mutexWhileOpen = false;
    std::size_t windowsDuringSecondCall = 0;
    long otherProcessWhileOpen = 0;
    std::size_t otherInkWindows = 0;
    std::vector<Step> steps{
        [&](HWND popup) {
            if (!popup) return false;
            const HANDLE mutex = ::OpenMutexW(SYNCHRONIZE, FALSE, L"NORVA PX-S10006");
            mutexWhileOpen = mutex != nullptr;
            if (mutex) ::CloseHandle(mutex);
            // The same printer and ink again: returns at once, nothing shown.
            EXPECT_EQ(s_popUp(kEnglish.name, kEnglish.driver, kEnglish.port, kEnglish.model, L"06", L"L"), 1);
            windowsDuringSecondCall = Dialogs(nullptr).size();
            // And from another process, as a second ink-monitor program would call it.
            otherProcessWhileOpen = RunSecondCaller(kEnglish, L"06");
            return true;
        },
        [&](HWND popup) {
            if (!popup) return false;
            vigtest::Click(popup, IDC_PP_CLOSE);
            return true;
        },
    };
    ASSERT_TRUE(Run(kEnglish, L"06", L"L", std::move(steps)));
    EXPECT_TRUE(mutexWhileOpen);
    EXPECT_EQ(windowsDuringSecondCall, 1u);
    EXPECT_EQ(otherProcessWhileOpen, 1) << "the other process shows nothing while the window is open";
    EXPECT_EQ(RunSecondCaller(kEnglish, L"06"), 2) << "once it has closed, the other process shows its window";
    const HANDLE after = ::OpenMutexW(SYNCHRONIZE, FALSE, L"NORVA PX-S10006");
    EXPECT_EQ(after, nullptr) << "the mutex goes with the window";
    if (after) ::CloseHandle(after);

    // Another ink of the same printer has a window of its own.
    Shown shown;
    std::vector<Step> other = ReadAndClose(shown);
    other.insert(other.begin(), [&](HWND popup) {
        if (!popup) return false;
        otherInkWindows = Dialogs(nullptr).size();
        return true;
    });
    ASSERT_TRUE(Run(kEnglish, L"07", L"L", std::move(other)));
    EXPECT_EQ(otherInkWindows, 1u);
    EXPECT_EQ(shown.front, kCyan);
}

TEST_F(PackagePopupTest, NothingShowsWhenNoticesAreDisabledOrTheInkIsUnknown)
{
    ShopSource noShop(nullptr);
    SetColour(kEnglish.name, L"08", L"BK");
    vigtest::WriteDword(vigtest::PrinterKey(kEnglish.name) + L"\\IC_JP", L"Disable", 1);
    Shown shown;
    EXPECT_FALSE(Run(kEnglish, L"08", L"L", ReadAndClose(shown))) << "\"Disable\" = 1";
    vigtest::WriteDword(vigtest::PrinterKey(kEnglish.name) + L"\\IC_JP", L"Disable", 0);
    EXPECT_FALSE(Run(kEnglish, L"09", L"L", ReadAndClose(shown))) << "no key for the ink";
    EXPECT_FALSE(Run(kEnglish, L"08", L"L", ReadAndClose(shown), L"VIG No Such Printer")) << "no printer";
}

TEST_F(PackagePopupTest, ShopVersionOpensTheShopsPageForTheCartridge)
{
    vigtest::BrowserHook browser;
    std::string error;
    ASSERT_TRUE(browser.Ready(error)) << error;
    ShopSource shop(L"4711");
    SetColour(kEnglish.name, L"10", L"OR");
    Shown shown;
    ASSERT_TRUE(Run(kEnglish, L"10", L"L", ReadShopAndClose(shown, L"package-popup-shop-en.png")));
    EXPECT_TRUE(shown.hasShop);
    EXPECT_EQ(shown.shop, L"Buy Online");
    EXPECT_EQ(shown.front, kBlue);
    ASSERT_TRUE(browser.WaitForOpened(1, 20000));
    EXPECT_EQ(browser.Opened().front(), L"https://ink.example.test/package?model=PX-S100&color=Blue&site=4711");
}

TEST_F(PackagePopupTest, GermanWindowsAndTheInkTableWithoutItsEndMarker)
{
    ASSERT_TRUE(vigtest::DriverInstalled(kGerman.driver)) << "the test package";
    // Without a site number: the plain window.
    {
        ShopSource noShop(nullptr);
        SetColour(kGerman.name, L"01", L"Y");
        Shown shown;
        ASSERT_TRUE(Run(kGerman, L"01", L"L", ReadAndClose(shown, false, L"package-popup-plain-de.png")));
        EXPECT_EQ(shown.caption, L"Paketinformationen drucken");
        EXPECT_EQ(shown.print, L"Drucken");
        EXPECT_EQ(shown.close, L"Schlie\u00DFen");
        EXPECT_FALSE(shown.hasShop);
    }
    // A site number in the registry as an empty value still lets the model profile give one.
    const std::wstring profile = vigtest::DriverDirectory() + L"\\PPOPDE.INI";
    vigtest::RestoredFile restoreProfile(profile);
    const std::vector<unsigned char> original = vigtest::ReadBytes(profile);
    vigtest::WriteProfileFile(profile, std::string(original.begin(), original.end()) + "VendiJpSiteNum = 2207\r\n");
    vigtest::BrowserHook browser;
    std::string error;
    ASSERT_TRUE(browser.Ready(error)) << error;
    ShopSource emptyRegistry(nullptr, L"");
    // "CL" (index 99) is not in the table, which has no end marker: entry 0 (black) is taken.
    SetColour(kGerman.name, L"02", L"CL");
    Shown shown;
    ASSERT_TRUE(Run(kGerman, L"02", L"LH", ReadShopAndClose(shown, L"package-popup-shop-de.png")));
    EXPECT_TRUE(shown.hasShop);
    EXPECT_EQ(shown.shop, L"Online kaufen");
    EXPECT_TRUE(shown.printEnabled) << "\"Low2\"";
    EXPECT_EQ(shown.front, kBlack);
    ASSERT_TRUE(browser.WaitForOpened(1, 20000));
    EXPECT_EQ(browser.Opened().front(), L"https://ink.example.test/paket?modell=PX-PP200&farbe=Schwarz&site=2207");
}

// The picture's place on the printed page, in printer dots, read from what Wine's PostScript
// driver wrote for the image: "X Y translate" and "W H scale" after the page's set-up.
struct PrintedPlace {
    int x = -1, y = -1, width = -1, height = -1;
};

std::optional<PrintedPlace> ReadPrintedPlace(const std::vector<unsigned char>& page)
{
    const std::string text(page.begin(), page.end());
    const std::size_t setup = text.find("%%EndPageSetup");
    if (setup == std::string::npos) return std::nullopt;
    PrintedPlace place;
    bool translated = false;
    bool scaled = false;
    std::size_t at = setup;
    while (at < text.size() && !(translated && scaled)) {
        const std::size_t end = text.find('\n', at);
        const std::string line = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
        int a = 0, b = 0;
        char word[16] = {};
        if (std::sscanf(line.c_str(), "%d %d %15s", &a, &b, word) == 3) {
            if (!translated && std::string(word) == "translate") {
                place.x = a;
                place.y = b;
                translated = true;
            } else if (translated && std::string(word) == "scale") {
                place.width = a;
                place.height = b;
                scaled = true;
            }
        }
        if (end == std::string::npos) break;
        at = end + 1;
    }
    if (!scaled) return std::nullopt;
    return place;
}

TEST_F(PackagePopupTest, PrintingPutsThePictureOnAPageOfThePrintersOutput)
{
    const std::wstring folder = vigtest::TestOutputDir();
    ASSERT_FALSE(folder.empty());
    PicturePrinter printer(folder + L"\\package-page.ps");
    ASSERT_TRUE(printer.Error().empty()) << printer.Error();
    ShopSource noShop(nullptr);
    PrepareKeys(kPicturePrinterName);
    const HDC screen = ::GetDC(nullptr);
    const int screenX = ::GetDeviceCaps(screen, LOGPIXELSX);
    const int screenY = ::GetDeviceCaps(screen, LOGPIXELSY);
    ::ReleaseDC(nullptr, screen);
    constexpr double kDotsPerMm = 300 / 25.4; // the description's resolution
    struct Case {
        const wchar_t* colour;
        int bitmapWidth;
        bool fromLeftEdge; // wider than the 80 mm area
    };
    const Case cases[] = {{L"BK", 120, false}, {L"LGY", 420, true}};
    for (const Case& c : cases) {
        ::DeleteFileW(printer.Output().c_str());
        SetColour(kPicturePrinterName, L"01", c.colour);
        bool buttonsOffWhileAsked = false;
        bool buttonsBackAfter = false;
        std::vector<Step> steps{
            [&](HWND popup) {
                if (!popup) return false;
                vigtest::Click(popup, IDC_PP_PRINT);
                return true;
            },
            [&](HWND popup) {
                const std::vector<HWND> asked = popup ? Dialogs(popup) : std::vector<HWND>();
                if (asked.empty()) return false;
                buttonsOffWhileAsked = !::IsWindowEnabled(::GetDlgItem(popup, IDC_PP_PRINT)) &&
                                       !::IsWindowEnabled(::GetDlgItem(popup, IDC_PP_CLOSE));
                vigtest::Click(asked.front(), IDOK);
                return true;
            },
            [&](HWND popup) {
                if (!popup || !Dialogs(popup).empty()) return false;
                buttonsBackAfter = ::IsWindowEnabled(::GetDlgItem(popup, IDC_PP_PRINT)) &&
                                   ::IsWindowEnabled(::GetDlgItem(popup, IDC_PP_CLOSE));
                vigtest::Click(popup, IDC_PP_CLOSE);
                return true;
            },
        };
        ASSERT_TRUE(Run(kEnglish, L"01", L"L", std::move(steps), kPicturePrinterName)) << c.colour;
        EXPECT_TRUE(buttonsOffWhileAsked) << c.colour;
        EXPECT_TRUE(buttonsBackAfter) << c.colour;
        const std::vector<unsigned char> page = vigtest::ReadBytes(printer.Output());
        ASSERT_FALSE(page.empty()) << "no page in the printer's output for " << c.colour;
        const std::string text(page.begin(), page.end());
        EXPECT_NE(text.find("%%Title: Print Package Information"), std::string::npos) << "the window's caption";
        const std::optional<PrintedPlace> place = ReadPrintedPlace(page);
        ASSERT_TRUE(place.has_value()) << c.colour << ": no image placed on the page";
        // The size the picture has on screen (100 pixels high), in printer dots.
        const double width = c.bitmapWidth * 300.0 / screenX;
        const double height = 100 * 300.0 / screenY;
        EXPECT_EQ(place->width, static_cast<int>(width)) << c.colour;
        EXPECT_EQ(place->height, static_cast<int>(height)) << c.colour;
        const int centredX = static_cast<int>((80 - width / kDotsPerMm) * 0.5 * kDotsPerMm);
        EXPECT_EQ(place->x, c.fromLeftEdge ? 0 : centredX) << c.colour;
        EXPECT_EQ(place->y, static_cast<int>((100 - height / kDotsPerMm) * 0.5 * kDotsPerMm)) << c.colour;
        if (c.fromLeftEdge) {
            EXPECT_LT(centredX, 0) << "the case is one of a picture wider than 80 mm";
        }
    }
}

} // namespace
