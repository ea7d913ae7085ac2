#pragma once
// Strings of the driver's resource modules that the library and the tray program load by number.
// The status tables' texts (titles, messages, cartridge names) are those tables' own numbers
// (status/portable/StatusTables.cpp).

#include <array>

namespace vig {

// The notice items of the preferences: their count, then item k (from 0) is kIdsNotifyItemFirst + k.
inline constexpr int kIdsNotifyItemCount = 1000;
inline constexpr int kIdsNotifyItemFirst = 1001;

// The status window.
inline constexpr int kIdsCaption = 1100;     // the window's caption and its messages' caption
inline constexpr int kIdsVersionItem = 1131; // the system menu's version item
inline constexpr int kIdsAlreadyOpen = 1202; // the instance map cannot be used
inline constexpr int kIdsNoDriverKey = 1223;
inline constexpr int kIdsSupportFailed = 1225;
inline constexpr int kIdsRestartNeeded = 1233; // the communication library's notices, by registry value
inline constexpr int kIdsBdApiInUse = 1234;
inline constexpr int kIdsBdApiFailed = 1235;
inline constexpr int kIdsLocalTimerDefault = 1340; // the default monitoring interval in seconds ("10")
inline constexpr int kIdsPaperSize = 1500;         // paper information labels
inline constexpr int kIdsMediaType = 1560;

// Button types of the status tables: each is the caption string of the main or sub button, and
// names the window's action for it.
inline constexpr int kButtonClose = 1600;
inline constexpr int kButtonStop = 1601;           // IDS_STOP
inline constexpr int kButtonDischargePaper = 1605; // IDS_DISCHARGE_PAPER
inline constexpr int kButtonInkCancel = 1606;      // IDS_INK_CANCEL
inline constexpr int kButtonInkReturn = 1608;      // IDS_INK_RETURN
inline constexpr int kButtonInkStopReset = 1612;   // IDS_INK_STOPRESET
inline constexpr int kButtonOfflineCancel = 1614;  // IDS_INK_OFFLINE_CANCEL

inline constexpr int kIdsPause = 1602; // the pause button's captions
inline constexpr int kIdsResume = 1603;
inline constexpr int kIdsSupportFailedCaption = 1609;
inline constexpr int kIdsSupportQuestion = 1610;
inline constexpr int kIdsSupportQuestionCaption = 1611;
inline constexpr int kIdsSheets = 1700;      // two numbers: sheets printed, sheets in all
inline constexpr int kIdsMinutesLeft = 1702; // one number: whole minutes
inline constexpr int kIdsSecondsLeft = 1703; // one number: seconds

// Tips: the special tip's text and help context, the number of tips, then tip k's text is
// kIdsTipTextBase + k and its help context kIdsTipHelpBase + k.
inline constexpr int kIdsSpecialTipText = 2201;
inline constexpr int kIdsSpecialTipHelp = 2202;
inline constexpr int kIdsTipCount = 2203;
inline constexpr int kIdsTipTextBase = 2300;
inline constexpr int kIdsTipHelpBase = 2400;

// The alert dialogs.
inline constexpr int kIdsDoubleSidedMessage = 4000;
inline constexpr int kIdsConfirmCaption = 31131;
inline constexpr std::array kIdsConfirmTexts{31135, 31136, 31137};
inline constexpr int kIdsScrapeOneText = 31316; // the scrape alert's message in one text (newer models)

// The package pop-up: its caption is the confirmation's caption string; the shop page's address
// template holds three "%s" (model ID, colour name, site number).
inline constexpr int kIdsPackageCaption = kIdsConfirmCaption;
inline constexpr int kIdsPackagePrint = 31132;
inline constexpr int kIdsPackageClose = 31133;
inline constexpr int kIdsPackageNoMoreNotice = 31134;
inline constexpr int kIdsPackageShop = 31138;
inline constexpr int kIdsPackageShopAddress = 31139;

// Ink ordering: the buy-now question and its caption, the text put in front of the ordering page's
// address, the ink-level part's template (the number of levels, then six level texts) and its header
// (the model's text, the nation).
inline constexpr int kIdsBuyNowQuestion = 31080;
inline constexpr int kIdsOrderAddressPrefix = 31085;
inline constexpr int kIdsInkStatusUrl = 31086;
inline constexpr int kIdsInkStatusUrlHeader = 31087;
inline constexpr int kIdsBuyNowCaption = 31090;

// The remaining prints under the ink gauges: 100 or more, 1 to 99, none; for the first count and
// then for the second.
inline constexpr int kIdsFirstCountMany = 30650;
inline constexpr int kIdsFirstCountFew = 30651;
inline constexpr int kIdsFirstCountNone = 30652;
inline constexpr int kIdsSecondCountMany = 30653;
inline constexpr int kIdsSecondCountFew = 30654;
inline constexpr int kIdsSecondCountNone = 30655;

// The cartridge information dialog: the placeholder of an unknown value, the production date (two
// numbers: year and month), the verdicts and the verdict column's placeholder; the cartridge number
// of the chip table's "BLACK%02d" entry n is kIdsBlackCartridgeBase + n, of "COLOR%02d" n
// kIdsColorCartridgeBase + n.
inline constexpr int kIdsUnknownValue = 30690;
inline constexpr int kIdsProductionDate = 30691;
inline constexpr int kIdsGenuine = 30692;
inline constexpr int kIdsVerdictPending = 30693;
inline constexpr int kIdsNotGenuine = 30694;
inline constexpr int kIdsBlackCartridgeBase = 30780;
inline constexpr int kIdsColorCartridgeBase = 30800;

// The ink-order dialog (kIddInkOrder): the gauge area's texts, the headlines (the second of each
// pair where the first is missing), the button captions, the message style (1 or 3), the main
// message templates by mode for message kind 1 (kIdsInkOrderMessages) and 0 (kIdsInkOrderMessagesOff),
// and the cartridge names by ink position (kIdsInkOrderCartridgeBase + slot).
inline constexpr int kIdsInkOrderDialLow = 2600;
inline constexpr int kIdsInkOrderDialHigh = 2601;
inline constexpr int kIdsInkOrderOutOld = 3524;
inline constexpr int kIdsInkOrderLowOld = 3555;
inline constexpr int kIdsInkOrderOut = 3599;
inline constexpr int kIdsInkOrderLow = 3600;
inline constexpr int kIdsInkOrderAreaTitle = 4200;
inline constexpr int kIdsInkOrderWhereToBuy = 31081;
inline constexpr int kIdsInkOrderRemindLater = 31082;
inline constexpr int kIdsInkOrderStyle = 31101;
inline constexpr int kIdsInkOrderMessages = 31250;
inline constexpr int kIdsInkOrderCartridgeBase = 31400;
inline constexpr int kIdsInkOrderMessagesOff = 31600;
inline constexpr std::array kInkOrderStringIds{
    kIdsInkOrderDialLow,     kIdsInkOrderDialHigh, kIdsInkOrderOutOld,    kIdsInkOrderLowOld,
    kIdsInkOrderOut,         kIdsInkOrderLow,      kIdsInkOrderAreaTitle, kIdsInkOrderWhereToBuy,
    kIdsInkOrderRemindLater, kIdsInkOrderStyle,    kIdsInkOrderMessages,  kIdsInkOrderCartridgeBase,
    kIdsInkOrderMessagesOff,
};

// Cartridges and ink.
inline constexpr int kIdsChipTableAt = 30696;  // what "@" stands for in the data file's chip table
inline constexpr int kIdsInkOrder = 31299;     // the ink-order buttons' caption
inline constexpr int kIdsInkLabelBase = 31700; // the ink name under a gauge: kIdsInkLabelBase + ink code
inline constexpr int kIdsColourBase = 34100;   // a colour mask's colour: kIdsColourBase + colour index

// Cartridge warnings (kIddChipWarning..4): the type names of the cartridges by ink position, the title,
// the how-to-buy link, and each variant's strings in template order. A variant's texts 1, 3, 4 ... are
// text1 + 0, 2, 3 ...; each text block's appearance is at blocks + 10 * block: + 0 point size,
// + 1 weight, + 2 face, + 3 colour.
inline constexpr int kIdsCartridgeTypeBase = 30665; // + ink position 0-5
inline constexpr int kIdsChipWarningTitle = 32122;
inline constexpr int kIdsHowToBuyLink = 33012;
struct ChipWarningStringIds {
    int text1;
    int iconSize;
    int background;
    int helpName;
    int iconPosition;
    int blocks;
};
inline constexpr std::array kIdsChipWarnings{
    ChipWarningStringIds{33000, 33010, 33011, 33013, 33014, 33100},
    ChipWarningStringIds{33200, 33210, 33211, 33212, 33213, 33300},
    ChipWarningStringIds{33400, 33410, 33411, 33412, 33413, 33500},
    ChipWarningStringIds{33600, 33610, 33611, 33612, 33613, 33700},
};

// Every string above (a base stands for the numbers counted from it).
inline constexpr std::array kStringIds{
    kIdsNotifyItemCount,
    kIdsNotifyItemFirst,
    kIdsCaption,
    kIdsVersionItem,
    kIdsAlreadyOpen,
    kIdsNoDriverKey,
    kIdsSupportFailed,
    kIdsRestartNeeded,
    kIdsBdApiInUse,
    kIdsBdApiFailed,
    kIdsLocalTimerDefault,
    kIdsPaperSize,
    kIdsMediaType,
    kButtonClose,
    kButtonStop,
    kButtonDischargePaper,
    kButtonInkCancel,
    kButtonInkReturn,
    kButtonInkStopReset,
    kButtonOfflineCancel,
    kIdsPause,
    kIdsResume,
    kIdsSupportFailedCaption,
    kIdsSupportQuestion,
    kIdsSupportQuestionCaption,
    kIdsSheets,
    kIdsMinutesLeft,
    kIdsSecondsLeft,
    kIdsSpecialTipText,
    kIdsSpecialTipHelp,
    kIdsTipCount,
    kIdsTipTextBase,
    kIdsTipHelpBase,
    kIdsDoubleSidedMessage,
    kIdsConfirmCaption,
    kIdsConfirmTexts[0],
    kIdsConfirmTexts[1],
    kIdsConfirmTexts[2],
    kIdsScrapeOneText,
    kIdsPackagePrint,
    kIdsPackageClose,
    kIdsPackageNoMoreNotice,
    kIdsPackageShop,
    kIdsPackageShopAddress,
    kIdsBuyNowQuestion,
    kIdsOrderAddressPrefix,
    kIdsInkStatusUrl,
    kIdsInkStatusUrlHeader,
    kIdsBuyNowCaption,
    kIdsFirstCountMany,
    kIdsFirstCountFew,
    kIdsFirstCountNone,
    kIdsSecondCountMany,
    kIdsSecondCountFew,
    kIdsSecondCountNone,
    kIdsUnknownValue,
    kIdsProductionDate,
    kIdsGenuine,
    kIdsVerdictPending,
    kIdsNotGenuine,
    kIdsBlackCartridgeBase,
    kIdsColorCartridgeBase,
    kIdsChipTableAt,
    kIdsInkOrder,
    kIdsInkLabelBase,
    kIdsColourBase,
    kIdsCartridgeTypeBase,
    kIdsChipWarningTitle,
    kIdsHowToBuyLink,
};

} // namespace vig
