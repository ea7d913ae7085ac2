// The library's and the tray program's resource numbers stay the simulated resource modules'
// numbers, in both directions: every number the library names that the modules' headers give is the
// same there, and every number those headers give for the library or the tray program has its name
// on the product's side. The modules' headers are read as text too, so a number added there without
// a name here fails.

#include "portable/TrayCommandText.h"
#include "portable/ids/BitmapIds.h"
#include "portable/ids/ControlIds.h"
#include "portable/ids/IconIds.h"
#include "portable/ids/StringIds.h"
#include "portable/ids/TemplateIds.h"
#include "portable/ids/TimerIds.h"
#include "sim/resmod/AlertIds.h"
#include "sim/resmod/InkInfoIds.h"
#include "sim/resmod/InkOrderIds.h"
#include "sim/resmod/PackagePopupIds.h"
#include "sim/resmod/ChipWarningIds.h"
#include "sim/resmod/OrderingIds.h"
#include "sim/resmod/ResIds.h"
#include "sim/resmod/StatusWindowIds.h"
#include "sim/resmod/TrayMenuIds.h"
#include "status/portable/StatusTables.h"
#include "tray/portable/TrayResourceIds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <span>
#include <string>
#include <vector>

namespace {

// The product's number families; controls by the template they belong to.
enum class Family {
    // Besides the dialog templates this family holds the package pop-up's ink table. The lists of
    // the second test whose controls have no header names carry it too, but there it is never
    // looked up.
    Template,
    // Control numbers are grouped by dialog because they may repeat between dialogs:
    // vig::kIdcStopButton is paired both here and under DoubleSided.
    StatusWindow,
    DoubleSided,
    Scrape,
    Stacker,
    Confirm,
    PackagePopup,
    ChipWarning,
    // Serves two of the product's lists, the general strings and the ink-order strings, so either
    // may draw on any pair marked String.
    String,
    Bitmap,
    Icon,
    // Pairs of this family are compared by value in the first test only; no list in the second
    // test asks for them.
    Tray,
    InkInfo,
    InkOrder
};

// Ties one name from the modules' headers to the product's number for the same resource. The name
// is kept as text so that it can be matched with the headers read as files, and both numbers are
// kept so that a difference shows up as a failed check with the name beside it.
struct Pair {
    // Points to a string literal made by SAME, so it stays valid for the whole run and nothing has
    // to free it.
    const char* simName;
    int simValue;
    int productValue;
    // Selects the pairs ProductValues gathers. A pair put in the wrong family still passes the
    // value comparison, but its number is then missing when the list of its real family is
    // checked.
    Family family;
};

// A macro because one argument is needed in two forms: #simName keeps the spelling,
// "IDD_STATUS_WINDOW", while the plain simName expands to the number. Both sides are real
// identifiers, so a name removed from either one stops the build before any test runs.
#define SAME(simName, product, family)                                                                                 \
    Pair { #simName, simName, product, Family::family }

// Every name of the modules' headers that a product name stands for.
const std::vector<Pair>& Pairs()
{
    // Built on the first call and shared by the tests after that. Several product values are a
    // base plus an offset, such as vig::kIdsNotifyItemFirst + 1 for IDS_NOTIFY_ITEM_2. These pairs
    // hold the headers to an unbroken run, because the product has no separate name for each
    // member; renumbering one item in the middle fails its pair.
    static const std::vector<Pair> pairs{
        SAME(IDD_STATUS_WINDOW, vig::kIddStatusWindow, Template),
        SAME(IDD_AL_DOUBLE_SIDED, vig::kIddDoubleSided, Template),
        SAME(IDD_AL_CONFIRM, vig::kIddConfirm, Template),
        SAME(IDD_AL_SCRAPE, vig::kIddScrape, Template),
        SAME(IDD_AL_STACKER, vig::kIddStacker, Template),
        SAME(IDD_AL_CDDVD_TRAY, vig::kIddCdDvdTray, Template),
        SAME(IDD_AL_FEEDER_TRAY, vig::kIddFeederTray, Template),
        SAME(IDD_CHIP_CHECK, vig::kIddChipCheck, Template),
        SAME(IDD_PP_PLAIN, vig::kIddPackagePopup, Template),
        SAME(IDD_PP_SHOP, vig::kIddPackagePopupShop, Template),
        SAME(IDD_CHIP_WARNING, vig::kIddChipWarning, Template),
        SAME(IDD_CHIP_WARNING_2, vig::kIddChipWarning2, Template),
        SAME(IDD_CHIP_WARNING_3, vig::kIddChipWarning3, Template),
        SAME(IDD_CHIP_WARNING_4, vig::kIddChipWarning4, Template),

        SAME(IDC_SW_STATUS_ANIMATION, vig::kIdcStatusBanner, StatusWindow),
        SAME(IDC_SW_STATUS_PICTURE, vig::kIdcStatusPicture, StatusWindow),
        SAME(IDC_SW_STATUS_MESSAGE, vig::kIdcStatusMessage, StatusWindow),
        SAME(IDC_SW_STATUS_TITLE, vig::kIdcStatusTitle, StatusWindow),
        SAME(IDC_SW_TROUBLE_ICON, vig::kIdcTroubleIcon, StatusWindow),
        SAME(IDC_SW_TROUBLE_BUTTON, vig::kIdcTroubleShootButton, StatusWindow),
        SAME(IDC_SW_DOCUMENT_LINE, vig::kIdcDocumentLine, StatusWindow),
        SAME(IDC_SW_STATUS_END, vig::kIdcStatusEnd, StatusWindow),
        SAME(IDC_SW_PROGRESS_ANIMATION, vig::kIdcProgressBanner, StatusWindow),
        SAME(IDC_SW_DOCUMENT_NAME, vig::kIdcDocumentName, StatusWindow),
        SAME(IDC_SW_SHEETS, vig::kIdcSheets, StatusWindow),
        SAME(IDC_SW_REMAINING_TIME, vig::kIdcRemainingTime, StatusWindow),
        SAME(IDC_SW_PRINTING_ANIMATION, vig::kIdcPrintingAnimation, StatusWindow),
        SAME(IDC_SW_PROGRESS_BAR, vig::kIdcProgressBar, StatusWindow),
        SAME(IDC_SW_PAPER, vig::kIdcPaper, StatusWindow),
        SAME(IDC_SW_STOP_BUTTON, vig::kIdcStopButton, StatusWindow),
        SAME(IDC_SW_PAUSE_BUTTON, vig::kIdcPauseButton, StatusWindow),
        SAME(IDC_SW_PROGRESS_INK_ORDER, vig::kIdcProgressInkOrder, StatusWindow),
        SAME(IDC_SW_PROGRESS_LAUNCHER, vig::kIdcProgressLauncher, StatusWindow),
        SAME(IDC_SW_PROGRESS_END, vig::kIdcTipEnd, StatusWindow),
        SAME(IDC_SW_SUPPORT_BUTTON, vig::kIdcSupportButton, StatusWindow),
        SAME(IDC_SW_SUPPORT_END, vig::kIdcSupportEnd, StatusWindow),
        SAME(IDC_SW_INK_METER_1, vig::kIdcInkMeters[0], StatusWindow),
        SAME(IDC_SW_INK_METER_2, vig::kIdcInkMeters[1], StatusWindow),
        SAME(IDC_SW_INK_METER_3, vig::kIdcInkMeters[2], StatusWindow),
        SAME(IDC_SW_INK_METER_4, vig::kIdcInkMeters[3], StatusWindow),
        SAME(IDC_SW_INK_METER_5, vig::kIdcInkMeters[4], StatusWindow),
        SAME(IDC_SW_INK_METER_6, vig::kIdcInkMeters[5], StatusWindow),
        SAME(IDC_SW_INK_LABEL_1, vig::kIdcInkLabels[0], StatusWindow),
        SAME(IDC_SW_INK_LABEL_2, vig::kIdcInkLabels[1], StatusWindow),
        SAME(IDC_SW_INK_LABEL_3, vig::kIdcInkLabels[2], StatusWindow),
        SAME(IDC_SW_INK_LABEL_4, vig::kIdcInkLabels[3], StatusWindow),
        SAME(IDC_SW_INK_LABEL_5, vig::kIdcInkLabels[4], StatusWindow),
        SAME(IDC_SW_INK_LABEL_6, vig::kIdcInkLabels[5], StatusWindow),
        SAME(IDC_SW_INK_NOTE, vig::kIdcInkNote, StatusWindow),
        SAME(IDC_SW_INK_END, vig::kIdcInkEnd, StatusWindow),
        SAME(IDC_SW_CARTRIDGE_LABEL, vig::kIdcCartridgeLine, StatusWindow),
        SAME(IDC_SW_CARTRIDGE_BUTTON, vig::kIdcChipInfoButton, StatusWindow),
        SAME(IDC_SW_REMAINING_PRINTS, vig::kIdcRemainingPrints, StatusWindow),
        SAME(IDC_SW_INK_DETAIL_END, vig::kIdcInkDetailEnd, StatusWindow),
        SAME(IDC_SW_SUB_BUTTON, vig::kIdcSubButton, StatusWindow),
        SAME(IDC_SW_INK_ORDER_BUTTON, vig::kIdcInkOrderButton, StatusWindow),
        SAME(IDC_SW_LAUNCHER_BUTTON, vig::kIdcLauncherButton, StatusWindow),
        SAME(IDC_SW_BUTTONS_END, vig::kIdcButtonsEnd, StatusWindow),
        SAME(IDC_SW_TIP_RULE, vig::kIdcTipRule, StatusWindow),
        SAME(IDC_SW_TIPS_BUTTON, vig::kIdcTipsButton, StatusWindow),
        SAME(IDC_SW_TIP_TEXT, vig::kIdcTipText, StatusWindow),
        SAME(IDC_SW_TIP_ICON, vig::kIdcTipIcon, StatusWindow),
        SAME(IDC_SW_TIP_HELP, vig::kIdcTipHelp, StatusWindow),

        SAME(IDC_AL_DS_STOP, vig::kIdcStopButton, DoubleSided),
        SAME(IDC_AL_DS_CONTINUE, vig::kIdcDsContinue, DoubleSided),
        SAME(IDC_AL_DS_MESSAGE, vig::kIdcDsMessage, DoubleSided),
        SAME(IDC_AL_DS_PICTURE, vig::kIdcDsPicture, DoubleSided),
        SAME(IDC_AL_SCRAPE_RESUME, vig::kIdcScrapeResume, Scrape),
        SAME(IDC_AL_SCRAPE_STOP, vig::kIdcScrapeStop, Scrape),
        SAME(IDC_AL_SCRAPE_LINE_1, vig::kIdcScrapeLine1, Scrape),
        SAME(IDC_AL_SCRAPE_LINE_2, vig::kIdcScrapeLine2, Scrape),
        SAME(IDC_AL_SCRAPE_FY06, vig::kIdcScrapeOneText, Scrape),
        SAME(IDC_AL_STACKER_RESUME, vig::kIdcStackerResume, Stacker),
        SAME(IDC_AL_STACKER_STOP, vig::kIdcStackerStop, Stacker),
        SAME(IDC_AL_CONFIRM_TEXT_1, vig::kIdcConfirmTexts[0], Confirm),
        SAME(IDC_AL_CONFIRM_TEXT_2, vig::kIdcConfirmTexts[1], Confirm),
        SAME(IDC_AL_CONFIRM_TEXT_3, vig::kIdcConfirmTexts[2], Confirm),
        SAME(IDC_PP_PRINT, vig::kIdcPackagePrint, PackagePopup),
        SAME(IDC_PP_CLOSE, vig::kIdcPackageClose, PackagePopup),
        SAME(IDC_PP_PICTURE, vig::kIdcPackagePicture, PackagePopup),
        SAME(IDC_PP_NO_MORE_NOTICE, vig::kIdcPackageNoMoreNotice, PackagePopup),
        SAME(IDC_PP_SHOP, vig::kIdcPackageShop, PackagePopup),
        SAME(IDC_CW_GO_ON, vig::kIdcWarnGoOn, ChipWarning),
        SAME(IDC_CW_HELP, vig::kIdcWarnHelp, ChipWarning),
        SAME(IDC_CW_HOW_TO_BUY, vig::kIdcWarnHowToBuy, ChipWarning),
        SAME(IDC_CW_TEXT_1, vig::kIdcWarnText1, ChipWarning),
        SAME(IDC_CW_TEXT_2, vig::kIdcWarnText2, ChipWarning),
        SAME(IDC_CW_TEXT_3, vig::kIdcWarnText3, ChipWarning),
        SAME(IDC_CW_TEXT_4, vig::kIdcWarnText4, ChipWarning),
        SAME(IDC_CW_TEXT_5, vig::kIdcWarnText5, ChipWarning),
        SAME(IDC_CW_TEXT_6, vig::kIdcWarnText6, ChipWarning),
        SAME(IDC_CW_LINE_1, vig::kIdcWarnLines[0], ChipWarning),
        SAME(IDC_CW_LINE_2, vig::kIdcWarnLines[1], ChipWarning),
        SAME(IDC_CW_LINE_3, vig::kIdcWarnLines[2], ChipWarning),
        SAME(IDC_CW_LINE_4, vig::kIdcWarnLines[3], ChipWarning),
        SAME(IDC_CW_LINE_5, vig::kIdcWarnLines[4], ChipWarning),
        SAME(IDC_CW_LINE_6, vig::kIdcWarnLines[5], ChipWarning),

        SAME(IDS_NOTIFY_ITEM_COUNT, vig::kIdsNotifyItemCount, String),
        SAME(IDS_NOTIFY_ITEM_1, vig::kIdsNotifyItemFirst, String),
        SAME(IDS_NOTIFY_ITEM_2, vig::kIdsNotifyItemFirst + 1, String),
        SAME(IDS_NOTIFY_ITEM_3, vig::kIdsNotifyItemFirst + 2, String),
        SAME(IDS_NOTIFY_ITEM_4, vig::kIdsNotifyItemFirst + 3, String),
        SAME(IDS_SW_CAPTION, vig::kIdsCaption, String),
        SAME(IDS_SW_VERSION_MENU, vig::kIdsVersionItem, String),
        SAME(IDS_SW_ALREADY_OPEN, vig::kIdsAlreadyOpen, String),
        SAME(IDS_SW_NO_DRIVER_KEY, vig::kIdsNoDriverKey, String),
        SAME(IDS_SW_RESTART_NEEDED, vig::kIdsRestartNeeded, String),
        SAME(IDS_SW_BDAPI_IN_USE, vig::kIdsBdApiInUse, String),
        SAME(IDS_SW_BDAPI_FAILED, vig::kIdsBdApiFailed, String),
        SAME(IDS_LOCAL_TIMER_DEFAULT, vig::kIdsLocalTimerDefault, String),
        SAME(IDS_SW_PAPER_SIZE, vig::kIdsPaperSize, String),
        SAME(IDS_SW_MEDIA_TYPE, vig::kIdsMediaType, String),
        SAME(IDS_SW_BTN_CLOSE, vig::kButtonClose, String),
        SAME(IDS_SW_BTN_STOP, vig::kButtonStop, String),
        SAME(IDS_SW_BTN_PAUSE, vig::kIdsPause, String),
        SAME(IDS_SW_BTN_RESUME, vig::kIdsResume, String),
        SAME(IDS_SW_BTN_DISCHARGE, vig::kButtonDischargePaper, String),
        SAME(IDS_SW_BTN_INK_CANCEL, vig::kButtonInkCancel, String),
        SAME(IDS_SW_BTN_INK_RETURN, vig::kButtonInkReturn, String),
        SAME(IDS_SW_BTN_STOP_RESET, vig::kButtonInkStopReset, String),
        SAME(IDS_SW_BTN_OFFLINE_CANCEL, vig::kButtonOfflineCancel, String),
        SAME(IDS_SW_SHEETS, vig::kIdsSheets, String),
        SAME(IDS_SW_MINUTES_LEFT, vig::kIdsMinutesLeft, String),
        SAME(IDS_SW_SECONDS_LEFT, vig::kIdsSecondsLeft, String),
        SAME(IDS_SW_INK_ORDER, vig::kIdsInkOrder, String),
        SAME(IDS_SW_SPECIAL_TIP, vig::kIdsSpecialTipText, String),
        SAME(IDS_SW_SPECIAL_TIP_HELP, vig::kIdsSpecialTipHelp, String),
        SAME(IDS_SW_TIP_COUNT, vig::kIdsTipCount, String),
        SAME(IDS_SW_TIP_FIRST, vig::kIdsTipTextBase, String),
        SAME(IDS_SW_TIP_HELP_FIRST, vig::kIdsTipHelpBase, String),
        SAME(IDS_AL_DOUBLE_SIDED_MESSAGE, vig::kIdsDoubleSidedMessage, String),
        SAME(IDS_AL_CONFIRM_CAPTION, vig::kIdsConfirmCaption, String),
        SAME(IDS_AL_CONFIRM_TEXT_1, vig::kIdsConfirmTexts[0], String),
        SAME(IDS_AL_CONFIRM_TEXT_2, vig::kIdsConfirmTexts[1], String),
        SAME(IDS_AL_CONFIRM_TEXT_3, vig::kIdsConfirmTexts[2], String),
        SAME(IDS_AL_SCRAPE_MESSAGE_FY06, vig::kIdsScrapeOneText, String),
        SAME(IDS_PP_PRINT, vig::kIdsPackagePrint, String),
        SAME(IDS_PP_CLOSE, vig::kIdsPackageClose, String),
        SAME(IDS_PP_NO_MORE_NOTICE, vig::kIdsPackageNoMoreNotice, String),
        SAME(IDS_PP_SHOP, vig::kIdsPackageShop, String),
        SAME(IDS_PP_SHOP_ADDRESS, vig::kIdsPackageShopAddress, String),
        SAME(IDR_PP_INK_TABLE, vig::kRcPackageInkTable, Template),
        SAME(IDS_CHIP_TABLE_AT, vig::kIdsChipTableAt, String),
        SAME(IDS_INK_LABEL_BASE, vig::kIdsInkLabelBase, String),
        SAME(IDS_COLOUR_FIRST, vig::kIdsColourBase, String),
        SAME(IDS_COLOUR_OTHER, vig::kIdsColourBase + 99, String), // colour index 99: any other colour
        SAME(IDS_CW_CARTRIDGE_TYPE, vig::kIdsCartridgeTypeBase, String),
        SAME(IDS_CW_TITLE, vig::kIdsChipWarningTitle, String),
        SAME(IDS_CW_HOW_TO_BUY_LINK, vig::kIdsHowToBuyLink, String),

        SAME(IDB_SW_BANNER, vig::kIdbBanner, Bitmap),
        SAME(IDB_SW_PRINTING_1, vig::kIdbPrinting[0], Bitmap),
        SAME(IDB_SW_PRINTING_2, vig::kIdbPrinting[1], Bitmap),
        SAME(IDB_SW_PRINTING_3, vig::kIdbPrinting[2], Bitmap),
        SAME(IDB_AL_DOUBLE_SIDED, vig::kIdbDoubleSided, Bitmap),

        SAME(IDI_SW_PRINTER, vig::kIdiPrinter, Icon),
        SAME(IDI_SW_HINT, vig::kIdiHint, Icon),
        SAME(IDI_DIAL_INK, vig::kIdiDialInk, Icon),
        SAME(IDI_DIAL_WARNING, vig::kIdiDialWarning, Icon),
        SAME(IDI_CW_BITMAP_MODULE, vig::kIdiChipWarningBitmapModule, Icon),
        SAME(IDI_CW_GROUP, vig::kIdiChipWarningGroup, Icon),

        SAME(IDD_INK_INFO, vig::kIddInkInfo, Template),
        SAME(IDC_II_DATE_1, vig::kIdcChipDates[0], InkInfo),
        SAME(IDC_II_NAME_1, vig::kIdcChipNames[0], InkInfo),
        SAME(IDC_II_NUMBER_1, vig::kIdcChipNumbers[0], InkInfo),
        SAME(IDC_II_VERDICT_1, vig::kIdcChipVerdicts[0], InkInfo),
        SAME(IDC_II_ICON_1, vig::kIdcInkIcons[0], InkInfo),
        SAME(IDC_II_DATE_2, vig::kIdcChipDates[1], InkInfo),
        SAME(IDC_II_NAME_2, vig::kIdcChipNames[1], InkInfo),
        SAME(IDC_II_NUMBER_2, vig::kIdcChipNumbers[1], InkInfo),
        SAME(IDC_II_VERDICT_2, vig::kIdcChipVerdicts[1], InkInfo),
        SAME(IDC_II_ICON_2, vig::kIdcInkIcons[1], InkInfo),
        SAME(IDC_II_DATE_3, vig::kIdcChipDates[2], InkInfo),
        SAME(IDC_II_NAME_3, vig::kIdcChipNames[2], InkInfo),
        SAME(IDC_II_NUMBER_3, vig::kIdcChipNumbers[2], InkInfo),
        SAME(IDC_II_VERDICT_3, vig::kIdcChipVerdicts[2], InkInfo),
        SAME(IDC_II_ICON_3, vig::kIdcInkIcons[2], InkInfo),
        SAME(IDC_II_DATE_4, vig::kIdcChipDates[3], InkInfo),
        SAME(IDC_II_NAME_4, vig::kIdcChipNames[3], InkInfo),
        SAME(IDC_II_NUMBER_4, vig::kIdcChipNumbers[3], InkInfo),
        SAME(IDC_II_VERDICT_4, vig::kIdcChipVerdicts[3], InkInfo),
        SAME(IDC_II_ICON_4, vig::kIdcInkIcons[3], InkInfo),
        SAME(IDC_II_DATE_5, vig::kIdcChipDates[4], InkInfo),
        SAME(IDC_II_NAME_5, vig::kIdcChipNames[4], InkInfo),
        SAME(IDC_II_NUMBER_5, vig::kIdcChipNumbers[4], InkInfo),
        SAME(IDC_II_VERDICT_5, vig::kIdcChipVerdicts[4], InkInfo),
        SAME(IDC_II_ICON_5, vig::kIdcInkIcons[4], InkInfo),
        SAME(IDC_II_DATE_6, vig::kIdcChipDates[5], InkInfo),
        SAME(IDC_II_NAME_6, vig::kIdcChipNames[5], InkInfo),
        SAME(IDC_II_NUMBER_6, vig::kIdcChipNumbers[5], InkInfo),
        SAME(IDC_II_VERDICT_6, vig::kIdcChipVerdicts[5], InkInfo),
        SAME(IDC_II_ICON_6, vig::kIdcInkIcons[5], InkInfo),
        SAME(IDS_II_UNKNOWN, vig::kIdsUnknownValue, String),
        SAME(IDS_II_DATE, vig::kIdsProductionDate, String),
        SAME(IDS_II_GENUINE, vig::kIdsGenuine, String),
        SAME(IDS_II_PENDING, vig::kIdsVerdictPending, String),
        SAME(IDS_II_NOT_GENUINE, vig::kIdsNotGenuine, String),
        SAME(IDS_II_BLACK_NUMBER_0, vig::kIdsBlackCartridgeBase, String),
        SAME(IDS_II_COLOR_NUMBER_0, vig::kIdsColorCartridgeBase, String),
        SAME(IDI_II_BLACK, vig::kIdiInkBlack, Icon),
        SAME(IDI_II_MATTE_BLACK, vig::kIdiInkMatteBlack, Icon),
        SAME(IDI_II_CYAN, vig::kIdiInkCyan, Icon),
        SAME(IDI_II_MAGENTA, vig::kIdiInkMagenta, Icon),
        SAME(IDI_II_LIGHT_CYAN, vig::kIdiInkLightCyan, Icon),
        SAME(IDI_II_LIGHT_MAGENTA, vig::kIdiInkLightMagenta, Icon),
        SAME(IDI_II_YELLOW, vig::kIdiInkYellow, Icon),
        SAME(IDI_II_CODE_09, vig::kIdiInkCode09, Icon),
        SAME(IDI_II_CODE_0C, vig::kIdiInkCode0C, Icon),
        SAME(IDI_II_CODE_0D, vig::kIdiInkCode0D, Icon),
        SAME(IDI_II_CODE_0E, vig::kIdiInkCode0E, Icon),
        SAME(IDI_II_CODE_0F, vig::kIdiInkCode0F, Icon),
        SAME(IDI_II_CODE_10, vig::kIdiInkCode10, Icon),

        // The ink-order dialog (InkOrderIds.h).
        SAME(IDD_INK_ORDER, vig::kIddInkOrder, Template),
        SAME(IDC_IO_AREA_TITLE, vig::kIdcInkOrderAreaTitle, InkOrder),
        SAME(IDC_IO_MESSAGE, vig::kIdcInkOrderMessage, InkOrder),
        SAME(IDC_IO_DIAL, vig::kIdcDialPlaceholder, InkOrder),
        SAME(IDC_IO_DIAL_LOW, vig::kIdcInkOrderDialLow, InkOrder),
        SAME(IDC_IO_DIAL_HIGH, vig::kIdcInkOrderDialHigh, InkOrder),
        SAME(IDC_IO_GAUGE_1, vig::kIdcInkOrderGauge + 0, InkOrder),
        SAME(IDC_IO_GAUGE_2, vig::kIdcInkOrderGauge + 1, InkOrder),
        SAME(IDC_IO_GAUGE_3, vig::kIdcInkOrderGauge + 2, InkOrder),
        SAME(IDC_IO_GAUGE_4, vig::kIdcInkOrderGauge + 3, InkOrder),
        SAME(IDC_IO_GAUGE_5, vig::kIdcInkOrderGauge + 4, InkOrder),
        SAME(IDC_IO_GAUGE_6, vig::kIdcInkOrderGauge + 5, InkOrder),
        SAME(IDC_IO_BUY_NOW, vig::kIdcInkOrderBuyNow, InkOrder),
        SAME(IDC_IO_REMIND_LATER, vig::kIdcInkOrderRemindLater, InkOrder),
        SAME(IDC_IO_CANCEL, vig::kIdcInkOrderCancel, InkOrder),
        SAME(IDC_IO_KEEP_ON, vig::kIdcInkOrderKeepOn, InkOrder),
        SAME(IDC_IO_PICTURE, vig::kIdcInkOrderPicture, InkOrder),
        SAME(IDC_IO_HEADLINE, vig::kIdcInkOrderHeadline, InkOrder),
        SAME(IDC_IO_FIRST_TEXT_1, vig::kIdcInkOrderFirstText + 0, InkOrder),
        SAME(IDC_IO_FIRST_TEXT_2, vig::kIdcInkOrderFirstText + 1, InkOrder),
        SAME(IDC_IO_FIRST_TEXT_3, vig::kIdcInkOrderFirstText + 2, InkOrder),
        SAME(IDC_IO_FIRST_TEXT_4, vig::kIdcInkOrderFirstText + 3, InkOrder),
        SAME(IDC_IO_FIRST_TEXT_5, vig::kIdcInkOrderFirstText + 4, InkOrder),
        SAME(IDC_IO_FIRST_TEXT_6, vig::kIdcInkOrderFirstText + 5, InkOrder),
        SAME(IDC_IO_SECOND_TEXT_1, vig::kIdcInkOrderSecondText + 0, InkOrder),
        SAME(IDC_IO_SECOND_TEXT_2, vig::kIdcInkOrderSecondText + 1, InkOrder),
        SAME(IDC_IO_SECOND_TEXT_3, vig::kIdcInkOrderSecondText + 2, InkOrder),
        SAME(IDC_IO_SECOND_TEXT_4, vig::kIdcInkOrderSecondText + 3, InkOrder),
        SAME(IDC_IO_SECOND_TEXT_5, vig::kIdcInkOrderSecondText + 4, InkOrder),
        SAME(IDC_IO_SECOND_TEXT_6, vig::kIdcInkOrderSecondText + 5, InkOrder),
        SAME(IDS_IO_DIAL_LOW, vig::kIdsInkOrderDialLow, String),
        SAME(IDS_IO_DIAL_HIGH, vig::kIdsInkOrderDialHigh, String),
        SAME(IDS_IO_OUT_OLD, vig::kIdsInkOrderOutOld, String),
        SAME(IDS_IO_LOW_OLD, vig::kIdsInkOrderLowOld, String),
        SAME(IDS_IO_OUT, vig::kIdsInkOrderOut, String),
        SAME(IDS_IO_LOW, vig::kIdsInkOrderLow, String),
        SAME(IDS_IO_AREA_TITLE, vig::kIdsInkOrderAreaTitle, String),
        SAME(IDS_IO_WHERE_TO_BUY, vig::kIdsInkOrderWhereToBuy, String),
        SAME(IDS_IO_REMIND_LATER, vig::kIdsInkOrderRemindLater, String),
        SAME(IDS_IO_STYLE, vig::kIdsInkOrderStyle, String),
        SAME(IDS_IO_MESSAGE_MENU, vig::kIdsInkOrderMessages + 0, String),
        SAME(IDS_IO_MESSAGE_OFF_MENU, vig::kIdsInkOrderMessagesOff + 0, String),
        SAME(IDS_IO_MESSAGE_20, vig::kIdsInkOrderMessages + 1, String),
        SAME(IDS_IO_MESSAGE_OFF_20, vig::kIdsInkOrderMessagesOff + 1, String),
        SAME(IDS_IO_MESSAGE_10, vig::kIdsInkOrderMessages + 2, String),
        SAME(IDS_IO_MESSAGE_OFF_10, vig::kIdsInkOrderMessagesOff + 2, String),
        SAME(IDS_IO_MESSAGE_05, vig::kIdsInkOrderMessages + 3, String),
        SAME(IDS_IO_MESSAGE_OFF_05, vig::kIdsInkOrderMessagesOff + 3, String),
        SAME(IDS_IO_MESSAGE_00, vig::kIdsInkOrderMessages + 4, String),
        SAME(IDS_IO_MESSAGE_OFF_00, vig::kIdsInkOrderMessagesOff + 4, String),
        SAME(IDS_IO_CARTRIDGE_1, vig::kIdsInkOrderCartridgeBase + 0, String),
        SAME(IDS_IO_CARTRIDGE_2, vig::kIdsInkOrderCartridgeBase + 1, String),
        SAME(IDS_IO_CARTRIDGE_3, vig::kIdsInkOrderCartridgeBase + 2, String),
        SAME(IDS_IO_CARTRIDGE_4, vig::kIdsInkOrderCartridgeBase + 3, String),
        SAME(IDS_IO_CARTRIDGE_5, vig::kIdsInkOrderCartridgeBase + 4, String),
        SAME(IDS_IO_CARTRIDGE_6, vig::kIdsInkOrderCartridgeBase + 5, String),

        SAME(IDM_TRAY_MENU, vig::kIdmTrayMenu, Tray),
        SAME(IDM_TRAY_STATUS, vig::kIdmOpenStatus, Tray),
        SAME(IDM_TRAY_PREFERENCES, vig::kIdmOpenPreferences, Tray),
        SAME(IDI_TRAY_0, vig::kIdiTrayIcons[0], Tray),
        SAME(IDI_TRAY_1, vig::kIdiTrayIcons[1], Tray),
        SAME(IDI_TRAY_2, vig::kIdiTrayIcons[2], Tray),

        SAME(IDS_OU_BUY_NOW_QUESTION, vig::kIdsBuyNowQuestion, String),
        SAME(IDS_OU_ADDRESS_PREFIX, vig::kIdsOrderAddressPrefix, String),
        SAME(IDS_OU_INK_STATUS, vig::kIdsInkStatusUrl, String),
        SAME(IDS_OU_INK_STATUS_HEADER, vig::kIdsInkStatusUrlHeader, String),
        SAME(IDS_OU_BUY_NOW_CAPTION, vig::kIdsBuyNowCaption, String),
    };
    // Returned by reference to the static list, so callers may keep references and the simName
    // pointers without copying.
    return pairs;
}

#undef SAME

// Names of the modules' headers whose numbers tables carry as data: status pictures, the icons that
// blink over them, the status sounds (the status tables), the package pictures (the pop-up's colour
// table and the resource module's ink table).
const std::regex kTableHeld{"IDB_SW_STATUS_.*|IDI_SW_BLINK_.*|IDW_SW_.*|IDB_PP_.*"};
// The tray menu's extra items: the driver's install script gives their numbers.
const std::regex kExtraItems{"IDM_TRAY_(NOZZLE_CHECK|HEAD_CLEANING|INK_REPLACEMENT|PRINTER_PANEL|DRIVER_UPDATE|"
                             "ORDER_INK|INK_SHOP)"};
// Names that only the tests use, and the texts of the tray alerts' templates, which the library
// never addresses.
const std::set<std::string> kNotTheProducts{
    "IDS_STATUS_READY", "IDS_STATUS_PRINTING", "IDS_STATUS_PAPER_JAM", "IDS_STATUS_INK_LOW", "IDS_STATUS_OFFLINE",
    "IDS_LONG_510",     "IDS_LONG_511",        "IDS_LONG_512",         "IDS_LONG_767",       "IDS_LONG_1100",
    "IDS_RTL_SAMPLE",   "IDD_GAUGE_TEST",      "IDC_GAUGE_TRACKBAR",   "IDB_INK_DROP",       "IDB_PRINTER",
    "IDC_AL_LINE_1",    "IDC_AL_LINE_2",
};

// The product's numbers that the modules' headers do not name: templates and strings that the
// modules hold by bare number, commands without a control, and controls the windows make themselves.
const std::set<int> kNotInTheHeaders{
    vig::kIddTroubleSteps,         vig::kIddVersion,         vig::kIdcCancelButton,
    vig::kIdcServiceCall,          vig::kIdmVersion,         vig::kIdmVersionLast,
    vig::kIdcDsRichEdit,           vig::kIdcDialPlaceholder, vig::kIdsSupportFailed,
    vig::kIdsSupportFailedCaption, vig::kIdsSupportQuestion, vig::kIdsSupportQuestionCaption,
    vig::kIdsFirstCountMany,       vig::kIdsFirstCountFew,   vig::kIdsFirstCountNone,
    vig::kIdsSecondCountMany,      vig::kIdsSecondCountFew,  vig::kIdsSecondCountNone,
};
// The ink-order dialog's progress bar and first two gauges with their texts, which the simulated
// template leaves out.
const std::set<int> kInkOrderNotInTheHeaders{
    vig::kIdcInkOrderBar,        vig::kIdcInkOrderFirstGauge, vig::kIdcInkOrderSecondGauge,
    vig::kIdcInkOrderFirstText0, vig::kIdcInkOrderFirstText1,
};

// Every "#define NAME number" of one of the modules' headers.
std::map<std::string, int> HeaderDefines(const std::string& file)
{
    // The header is opened while the test runs, not only included at build time, so the folder
    // named by the macro has to be reachable on the machine that runs the test.
    std::ifstream in(std::string(VIG_SIM_RESMOD_DIR) + "/" + file);
    // A file that does not open is reported here, but the function carries on: the loop reads
    // nothing and an empty map is returned. Callers therefore have to cope with an empty result.
    EXPECT_TRUE(in.good()) << file;
    // Takes plain decimal numbers only. An include guard has no number and is passed over. So is a
    // hexadecimal value: in 0x10 the digits stop after the 0, and \b fails because x is a word
    // character as well. A value in brackets or made from another name does not match either, so
    // an ID written in such a way would go unseen by the checks below.
    static const std::regex define{R"(^\s*#define\s+(\w+)\s+(\d+)\b)"};
    // Ordered by name, so failures for one file are reported in alphabetical order and not in the
    // order of the header.
    std::map<std::string, int> defines;
    for (std::string line; std::getline(in, line);) {
        std::smatch match;
        // match refers into line, so both parts are copied out before the next line is read. A
        // name defined twice keeps its last number. A number too large for int makes std::stoi
        // throw, which ends the test as a failure.
        if (std::regex_search(line, match, define)) defines[match[1]] = std::stoi(match[2]);
    }
    return defines;
}

// Collects the product's side of the pairs, not the header's. That is enough for asking whether a
// header names a number, because the first test checks that the two sides are equal; when that
// test fails, the answers based on this set are in doubt too.
std::set<int> ProductValues(Family family)
{
    // A set, since two pairs may give one number and only its presence matters.
    std::set<int> values;
    for (const Pair& pair : Pairs())
        if (pair.family == family) values.insert(pair.productValue);
    return values;
}

// Fails when a list holds one number twice. It is a template because it is called both with spans
// of int and with the timer list directly; it asks only for begin and end and for elements that
// convert to long long.
template <typename List>
void ExpectUnique(const List& list, const char* what)
{
    // Works on a copy, so the product's list keeps its own order and may be constant.
    std::vector<long long> sorted(list.begin(), list.end());
    // adjacent_find sees only neighbours, so equal numbers must first be brought together: 5, 3, 5
    // becomes 3, 5, 5 and the pair of fives is found. Unsorted, the same list would pass.
    std::sort(sorted.begin(), sorted.end());
    const auto twice = std::adjacent_find(sorted.begin(), sorted.end());
    // Names the first doubled number only; with several, the next one shows once that is cleared.
    // The choice of 0 in the message keeps the end iterator from being dereferenced.
    EXPECT_TRUE(twice == sorted.end()) << what << ": " << (twice == sorted.end() ? 0 : *twice) << " has two names";
}

// The direction from the headers to the product. First the pairs are compared by value, then the
// headers are read as text to find names that no pair mentions. The second step is what catches an
// addition: a new #define changes no existing pair, so the comparison alone would go on passing.
TEST(ResourceIds, EveryNumberOfTheModulesHeadersIsTheProductsNumber)
{
    // Holds std::string and not the pointers from Pair, so that count below compares the text of
    // the names.
    std::set<std::string> paired;
    for (const Pair& pair : Pairs()) {
        EXPECT_EQ(pair.productValue, pair.simValue) << pair.simName;
        // Noted even when the values differ, so a wrong number gives one failure and is not
        // reported again below as a name without a pair.
        paired.insert(pair.simName);
    }
    // Only the headers named here are read. A further header of the modules has to be added to
    // this list as well as to the includes, or its names are never looked for.
    for (const char* file : {"StatusWindowIds.h", "ResIds.h", "AlertIds.h", "TrayMenuIds.h", "InkInfoIds.h",
                             "PackagePopupIds.h", "ChipWarningIds.h", "InkOrderIds.h", "OrderingIds.h"}) {
        const auto defines = HeaderDefines(file);
        // Without this check a header that could not be read, or whose lines no longer fit the
        // pattern, would leave the loop below with nothing to do and the test would pass.
        EXPECT_FALSE(defines.empty()) << file;
        for (const auto& [name, value] : defines) {
            // A name is accounted for in one of four ways: it has a pair, only the tests use it, a
            // table carries its number, or it is an extra tray item. regex_match wants the whole
            // name to fit, so IDB_SW_STATUS_ with any ending is covered by the table pattern,
            // while IDB_SW_BANNER and IDB_SW_PRINTING_1 fit no pattern and need their pairs.
            const bool known = paired.count(name) || kNotTheProducts.count(name) ||
                               std::regex_match(name, kTableHeld) || std::regex_match(name, kExtraItems);
            EXPECT_TRUE(known) << file << ": " << name << " (" << value << ") has no name on the product's side";
        }
    }
}

// The opposite direction, from the product's lists to the headers: a number in a list must have a
// pair in the list's family or stand in one of the two sets of exceptions. The lists are also
// checked for doubles, which neither direction would notice, since a repeated number is found in
// the headers just as well as a single one.
TEST(ResourceIds, EveryNumberTheLibraryNamesIsInTheModulesHeaders)
{
    struct List {
        const char* what;
        // A view of the product's own array, not a copy, so a number added there is checked here
        // without any change to this test.
        std::span<const int> numbers;
        // Says which pairs may vouch for the numbers. A control that is paired only under another
        // dialog does not count, even if the number is the same.
        Family family;
        bool inHeaders; // false: a template the headers do not name, whose controls are all the library's own
    };
    // A new list of the product has to be entered here to be checked at all. Doubles are looked
    // for within one row, so controls of different dialogs may share a number without a failure.
    const List lists[] = {
        {"templates", vig::kTemplateIds, Family::Template, true},
        {"status window", vig::kStatusWindowControls, Family::StatusWindow, true},
        {"double-sided dialog", vig::kDoubleSidedControls, Family::DoubleSided, true},
        {"scrape dialog", vig::kScrapeControls, Family::Scrape, true},
        {"stacker dialog", vig::kStackerControls, Family::Stacker, true},
        {"confirmation", vig::kConfirmControls, Family::Confirm, true},
        {"cartridge information", vig::kInkInfoControls, Family::InkInfo, true},
        {"package pop-up", vig::kPackagePopupControls, Family::PackagePopup, true},
        {"cartridge warnings", vig::kChipWarningControls, Family::ChipWarning, true},
        {"strings", vig::kStringIds, Family::String, true},
        {"bitmaps", vig::kBitmapIds, Family::Bitmap, true},
        {"icons", vig::kIconIds, Family::Icon, true},
        {"trouble-shooting steps", vig::kTroubleStepsControls, Family::Template, false},
        {"version information", vig::kVersionControls, Family::Template, false},
        {"dial", vig::kDialControls, Family::Template, false},
        {"ink-order dialog", vig::kInkOrderControls, Family::InkOrder, true},
        {"ink-order strings", vig::kInkOrderStringIds, Family::String, true},
    };
    for (const List& list : lists) {
        // Comes before the skip below, so that the lists without header names are still checked
        // for doubles; it is the only check they get.
        ExpectUnique(list.numbers, list.what);
        // Going on would fail for these lists: their rows name the Template family, which holds
        // the numbers of dialogs, while the lists hold the numbers of controls.
        if (!list.inHeaders) continue;
        // Built once for each list, not once for each number, as ProductValues walks through all
        // the pairs.
        const std::set<int> inHeaders = ProductValues(list.family);
        // The two sets of exceptions are not divided by family, so a number in them is accepted in
        // whichever list it turns up. A new entry there should therefore be a number that no other
        // list needs to have checked.
        for (const int number : list.numbers)
            EXPECT_TRUE(inHeaders.count(number) || kNotInTheHeaders.count(number) ||
                        kInkOrderNotInTheHeaders.count(number))
                << list.what << ": " << number << " is not in the modules' headers";
    }
    // Timers are no resources and have no header to be compared with, but they must differ: on
    // Windows, setting a timer with a number already in use in the same window replaces the
    // running one.
    ExpectUnique(vig::kStatusWindowTimers, "status window timers");
}

// Covers the pictures, blinking icons and sounds that the first test lets through by their name
// pattern alone. Here their numbers are compared as whole sets, so it fails both when a table uses
// a number the header lacks and when the header has one that no table row uses.
TEST(ResourceIds, TheStatusTablesPicturesIconsAndSoundsAreTheModulesOwn)
{
    // Sets, because several rows may share a picture, icon or sound, and the order of the rows has
    // no bearing on the comparison.
    std::set<int> pictures, icons, sounds;
    for (const vig::PictureRow& row : vig::PictureTable()) {
        pictures.insert(row.group);
        // Zero marks a row without a blinking icon. Put into the set, it would count as a resource
        // number and spoil the comparison with the header.
        if (row.animatedIcon != 0) icons.insert(row.animatedIcon);
    }
    // Goes through a different table from the one above: sounds hang on the status rows, pictures
    // and icons on the picture rows. Zero again means that there is none.
    for (const vig::StatusInfoRow& row : vig::StatusInfoTable())
        if (row.soundId != 0) sounds.insert(row.soundId);
    std::set<int> simPictures, simIcons, simSounds;
    // The map returned here is a temporary, which the range-based for keeps alive until the loop
    // ends.
    for (const auto& [name, value] : HeaderDefines("StatusWindowIds.h")) {
        // These three prefixes are the ones kTableHeld excuses for the status window. A new kind
        // of table-held name needs both places changed: the pattern, so that the first test
        // accepts it, and a set here, so that its numbers are checked.
        if (name.starts_with("IDB_SW_STATUS_")) simPictures.insert(value);
        if (name.starts_with("IDI_SW_BLINK_")) simIcons.insert(value);
        if (name.starts_with("IDW_SW_")) simSounds.insert(value);
    }
    // Whole sets are compared, so a failure prints both and the odd number can be read off
    // directly.
    EXPECT_EQ(pictures, simPictures);
    EXPECT_EQ(icons, simIcons);
    EXPECT_EQ(sounds, simSounds);
}

// The first test excuses these items by name because the product has no constant for each of them.
// What the product does fix is the range they must lie in, and that is checked here with the
// numbers from the modules' header.
TEST(ResourceIds, TheTrayMenusExtraItemsAreInTheTrayProgramsRange)
{
    // Written out by hand with the same seven names as kExtraItems, so an item added to that
    // pattern has to be added here too.
    for (const int item : {IDM_TRAY_NOZZLE_CHECK, IDM_TRAY_HEAD_CLEANING, IDM_TRAY_INK_REPLACEMENT,
                           IDM_TRAY_PRINTER_PANEL, IDM_TRAY_DRIVER_UPDATE, IDM_TRAY_ORDER_INK, IDM_TRAY_INK_SHOP}) {
        // Both ends belong to the range: an item equal to the first or the last number is
        // accepted.
        EXPECT_GE(item, vig::kFirstExtraItemId) << item;
        EXPECT_LE(item, vig::kLastExtraItemId) << item;
    }
    // A second limit divides the range. The shop item lies at or above vig::kFirstShellItemId and
    // the order item below it, so moving either across that number changes which group it falls
    // into.
    EXPECT_GE(IDM_TRAY_INK_SHOP, vig::kFirstShellItemId);
    EXPECT_LT(IDM_TRAY_ORDER_INK, vig::kFirstShellItemId);
    // The extra items may reach up to vig::kIdmLastUniAux but not past it, so widening their range
    // means looking at that limit as well.
    EXPECT_LE(vig::kLastExtraItemId, vig::kIdmLastUniAux);
    // The two timers need different numbers, or a handler that goes by the number could not tell
    // which of them has fired.
    EXPECT_NE(vig::kTimerPrinterCheck, vig::kTimerMonitoringCheck);
}

} // namespace
