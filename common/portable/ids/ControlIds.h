#pragma once
// Controls of the library's dialog templates (TemplateIds.h) and the command numbers its windows
// handle, by template. A number means one control in one template; where two templates carry the
// same button under one number (stop, 308), it has one name.

#include <array>

namespace vig {

// The status window (kIddStatusWindow), by view; each view's band ends at the top of a hidden marker.
// Status view.
inline constexpr int kIdcStatusBanner = 377; // animated picture, bitmap kIdbBanner
inline constexpr int kIdcStatusPicture = 210;
inline constexpr int kIdcStatusMessage = 212;
inline constexpr int kIdcStatusTitle = 384;
inline constexpr int kIdcTroubleIcon = 241;
inline constexpr int kIdcTroubleShootButton = 215; // IDC_TROUBLE_SHOOT_BTN
inline constexpr int kIdcDocumentLine = 307;
inline constexpr int kIdcStatusEnd = 380; // marker: the support view begins
// Support view.
inline constexpr int kIdcSupportButton = 386;
inline constexpr int kIdcSupportEnd = 385; // marker: the ink tank view begins
// Ink tank view.
inline constexpr std::array kIdcInkMeters{390, 391, 392, 393, 394, 395};
inline constexpr std::array kIdcInkLabels{359, 360, 361, 362, 363, 364};
inline constexpr int kIdcInkNote = 311;
inline constexpr int kIdcInkEnd = 381;           // marker: the normal layout ends
inline constexpr int kIdcChipInfoButton = 30600; // IDC_CHIPINFO_BTN; detail mode only
inline constexpr int kIdcRemainingPrints = 30601;
inline constexpr int kIdcCartridgeLine = 30602;
inline constexpr int kIdcInkDetailEnd = 30603; // marker: the detail layout ends
// Button view.
inline constexpr int kIdcSubButton = 325; // IDC_SUB_BTN; the main button is IDOK
inline constexpr int kIdcInkOrderButton = 388;
inline constexpr int kIdcLauncherButton = 410;
inline constexpr int kIdcButtonsEnd = 379; // marker: the button view ends
// Progress view.
inline constexpr int kIdcProgressBanner = 378; // animated picture, bitmap kIdbBanner
inline constexpr int kIdcDocumentName = 300;
inline constexpr int kIdcSheets = 301;
inline constexpr int kIdcRemainingTime = 302;
inline constexpr int kIdcPrintingAnimation = 304;
inline constexpr int kIdcProgressBar = 305;
inline constexpr int kIdcPaper = 306;
inline constexpr int kIdcStopButton = 308;   // IDC_PRNSTOP_BTN; the double-sided dialog's stop too
inline constexpr int kIdcPauseButton = 309;  // IDC_PRNPAUSE_BTN
inline constexpr int kIdcCancelButton = 310; // IDC_PRNCANCEL_BTN: a command, the template has no such button
inline constexpr int kIdcProgressInkOrder = 389;
inline constexpr int kIdcProgressLauncher = 411;
// Tip view.
inline constexpr int kIdcTipRule = 216; // the rule above the tips; the progress view ends at it
inline constexpr int kIdcTipsButton = 317;
inline constexpr int kIdcTipText = 318;
inline constexpr int kIdcTipIcon = 319;
inline constexpr int kIdcTipHelp = 320;
inline constexpr int kIdcTipEnd = 382; // marker: the tips end
// Commands without a control.
inline constexpr int kIdcServiceCall = 91;
inline constexpr int kIdmVersion = 912;     // the system menu's version item
inline constexpr int kIdmVersionLast = 927; // system commands from kIdmVersion to here open the version information

// The trouble-shooting steps (kIddTroubleSteps).
inline constexpr int kIdcStepPicture = 230; // 160 x 120
inline constexpr int kIdcStepText = 231;
inline constexpr int kIdcStepBack = 232;
inline constexpr int kIdcStepNext = 233;
inline constexpr int kIdcStepExtra = 234; // closes the dialog as well

// The version information (kIddVersion): a version text each, some with a label.
inline constexpr int kIdcVersionDriver = 289;
inline constexpr int kIdcVersionLauncher = 290;
inline constexpr int kIdcVersionLibrary = 291;
inline constexpr int kIdcVersionCommLabel = 292;
inline constexpr int kIdcVersionComm = 293;
inline constexpr int kIdcVersionSrcvLabel = 294;
inline constexpr int kIdcVersionSrcv = 295;
inline constexpr int kIdcVersionEnvLabel = 296;
inline constexpr int kIdcVersionEnv = 297;

// Double-sided printing (kIddDoubleSided); its stop button is kIdcStopButton.
inline constexpr int kIdcDsContinue = 309;
inline constexpr int kIdcDsMessage = 390;
inline constexpr int kIdcDsPicture = 391;
inline constexpr int kIdcDsRichEdit = 3999; // made by the dialog for right-to-left text

// Scrape reduction (kIddScrape).
inline constexpr int kIdcScrapeResume = 31310;
inline constexpr int kIdcScrapeStop = 31311;
inline constexpr int kIdcScrapeLine1 = 31312;
inline constexpr int kIdcScrapeLine2 = 31313;
inline constexpr int kIdcScrapeOneText = 31315; // hidden unless the one-text message is there

// Stacker position check (kIddStacker).
inline constexpr int kIdcStackerResume = 31320;
inline constexpr int kIdcStackerStop = 31321;

// Confirmation (kIddConfirm): the texts' controls carry their strings' numbers.
inline constexpr std::array kIdcConfirmTexts{31135, 31136, 31137};

// Cartridge information (kIddInkInfo), one row per ink position: production date, cartridge name,
// cartridge number, genuine verdict and the ink icon.
inline constexpr std::array kIdcChipDates{30615, 30620, 30625, 30630, 30635, 30640};
inline constexpr std::array kIdcChipNames{30616, 30621, 30626, 30631, 30636, 30641};
inline constexpr std::array kIdcChipNumbers{30618, 30623, 30628, 30633, 30638, 30643};
inline constexpr std::array kIdcChipVerdicts{30619, 30624, 30629, 30634, 30639, 30644};
inline constexpr std::array kIdcInkIcons{420, 421, 422, 423, 424, 425};

// The package pop-up (kIddPackagePopup, kIddPackagePopupShop; the shop button only in the latter).
inline constexpr int kIdcPackagePrint = 31141;
inline constexpr int kIdcPackageClose = 31142;
inline constexpr int kIdcPackagePicture = 31143;      // owner-drawn
inline constexpr int kIdcPackageNoMoreNotice = 31144; // check box
inline constexpr int kIdcPackageShop = 31145;

// The dial gauge's placeholder, in the templates that show a dial.
inline constexpr int kIdcDialPlaceholder = 31002;

// The ink-order dialog (kIddInkOrder): picture, headline, main message, the three buttons and the
// check box; the gauge area's header texts, the sector graph's placeholder (kIdcDialPlaceholder) and
// its texts, the progress bar; per ink i the gauge kIdcInkOrderGauge + i and its first and second
// cartridge texts.
inline constexpr int kIdcInkOrderAreaTitle = 31000;
inline constexpr int kIdcInkOrderMessage = 31001;
inline constexpr int kIdcInkOrderDialLow = 31003;
inline constexpr int kIdcInkOrderDialHigh = 31004;
inline constexpr int kIdcInkOrderBar = 31005;
inline constexpr int kIdcInkOrderFirstGauge = 31010;  // gauge type 1
inline constexpr int kIdcInkOrderSecondGauge = 31011; // gauge type 6
inline constexpr int kIdcInkOrderGauge = 31012;
inline constexpr int kIdcInkOrderBuyNow = 31020; // drawn by the dialog
inline constexpr int kIdcInkOrderRemindLater = 31021;
inline constexpr int kIdcInkOrderCancel = 31023;
inline constexpr int kIdcInkOrderKeepOn = 31036; // check box: reminders on
inline constexpr int kIdcInkOrderFirstText0 = 31040;
inline constexpr int kIdcInkOrderFirstText1 = 31041;
inline constexpr int kIdcInkOrderPicture = 31083;
inline constexpr int kIdcInkOrderHeadline = 31084;
inline constexpr int kIdcInkOrderFirstText = 31450;
inline constexpr int kIdcInkOrderSecondText = 31470;
inline constexpr std::array kInkOrderControls{
    kIdcInkOrderAreaTitle,
    kIdcInkOrderMessage,
    kIdcInkOrderDialLow,
    kIdcInkOrderDialHigh,
    kIdcInkOrderBar,
    kIdcInkOrderFirstGauge,
    kIdcInkOrderSecondGauge,
    kIdcInkOrderGauge,
    kIdcInkOrderGauge + 1,
    kIdcInkOrderGauge + 2,
    kIdcInkOrderGauge + 3,
    kIdcInkOrderGauge + 4,
    kIdcInkOrderGauge + 5,
    kIdcInkOrderBuyNow,
    kIdcInkOrderRemindLater,
    kIdcInkOrderCancel,
    kIdcInkOrderKeepOn,
    kIdcInkOrderFirstText0,
    kIdcInkOrderFirstText1,
    kIdcInkOrderPicture,
    kIdcInkOrderHeadline,
    kIdcInkOrderFirstText,
    kIdcInkOrderFirstText + 1,
    kIdcInkOrderFirstText + 2,
    kIdcInkOrderFirstText + 3,
    kIdcInkOrderFirstText + 4,
    kIdcInkOrderFirstText + 5,
    kIdcInkOrderSecondText,
    kIdcInkOrderSecondText + 1,
    kIdcInkOrderSecondText + 2,
    kIdcInkOrderSecondText + 3,
    kIdcInkOrderSecondText + 4,
    kIdcInkOrderSecondText + 5,
};

// Cartridge warnings (kIddChipWarning..4); the cancel button is IDCANCEL. The first two variants
// have no text 6, the first three no how-to-buy button.
inline constexpr int kIdcWarnGoOn = 32102;
inline constexpr int kIdcWarnHelp = 32103;
inline constexpr int kIdcWarnHowToBuy = 32104;
inline constexpr int kIdcWarnText1 = 32110;
inline constexpr int kIdcWarnText2 = 32111; // kept hidden
inline constexpr int kIdcWarnText3 = 32112;
inline constexpr int kIdcWarnText4 = 32113;
inline constexpr int kIdcWarnText5 = 32114;
inline constexpr int kIdcWarnText6 = 32115;
// The failing cartridges' lines.
inline constexpr std::array kIdcWarnLines{32900, 32901, 32902, 32903, 32904, 32905};

// Every control and command above, by template.
inline constexpr std::array kStatusWindowControls{
    kIdcStatusBanner,      kIdcStatusPicture,    kIdcStatusMessage,
    kIdcStatusTitle,       kIdcTroubleIcon,      kIdcTroubleShootButton,
    kIdcDocumentLine,      kIdcStatusEnd,        kIdcSupportButton,
    kIdcSupportEnd,        kIdcInkMeters[0],     kIdcInkMeters[1],
    kIdcInkMeters[2],      kIdcInkMeters[3],     kIdcInkMeters[4],
    kIdcInkMeters[5],      kIdcInkLabels[0],     kIdcInkLabels[1],
    kIdcInkLabels[2],      kIdcInkLabels[3],     kIdcInkLabels[4],
    kIdcInkLabels[5],      kIdcInkNote,          kIdcInkEnd,
    kIdcChipInfoButton,    kIdcRemainingPrints,  kIdcCartridgeLine,
    kIdcInkDetailEnd,      kIdcSubButton,        kIdcInkOrderButton,
    kIdcLauncherButton,    kIdcButtonsEnd,       kIdcProgressBanner,
    kIdcDocumentName,      kIdcSheets,           kIdcRemainingTime,
    kIdcPrintingAnimation, kIdcProgressBar,      kIdcPaper,
    kIdcStopButton,        kIdcPauseButton,      kIdcCancelButton,
    kIdcProgressInkOrder,  kIdcProgressLauncher, kIdcTipRule,
    kIdcTipsButton,        kIdcTipText,          kIdcTipIcon,
    kIdcTipHelp,           kIdcTipEnd,           kIdcServiceCall,
    kIdmVersion,           kIdmVersionLast,
};
inline constexpr std::array kTroubleStepsControls{kIdcStepPicture, kIdcStepText, kIdcStepBack, kIdcStepNext,
                                                  kIdcStepExtra};
inline constexpr std::array kVersionControls{kIdcVersionDriver,    kIdcVersionLauncher, kIdcVersionLibrary,
                                             kIdcVersionCommLabel, kIdcVersionComm,     kIdcVersionSrcvLabel,
                                             kIdcVersionSrcv,      kIdcVersionEnvLabel, kIdcVersionEnv};
inline constexpr std::array kDoubleSidedControls{kIdcStopButton, kIdcDsContinue, kIdcDsMessage, kIdcDsPicture,
                                                 kIdcDsRichEdit};
inline constexpr std::array kScrapeControls{kIdcScrapeResume, kIdcScrapeStop, kIdcScrapeLine1, kIdcScrapeLine2,
                                            kIdcScrapeOneText};
inline constexpr std::array kStackerControls{kIdcStackerResume, kIdcStackerStop};
inline constexpr std::array kConfirmControls{kIdcConfirmTexts[0], kIdcConfirmTexts[1], kIdcConfirmTexts[2]};
inline constexpr std::array kPackagePopupControls{kIdcPackagePrint, kIdcPackageClose, kIdcPackagePicture,
                                                  kIdcPackageNoMoreNotice, kIdcPackageShop};
inline constexpr std::array kDialControls{kIdcDialPlaceholder};
inline constexpr std::array kInkInfoControls{
    kIdcChipDates[0],    kIdcChipDates[1],    kIdcChipDates[2],    kIdcChipDates[3],    kIdcChipDates[4],
    kIdcChipDates[5],    kIdcChipNames[0],    kIdcChipNames[1],    kIdcChipNames[2],    kIdcChipNames[3],
    kIdcChipNames[4],    kIdcChipNames[5],    kIdcChipNumbers[0],  kIdcChipNumbers[1],  kIdcChipNumbers[2],
    kIdcChipNumbers[3],  kIdcChipNumbers[4],  kIdcChipNumbers[5],  kIdcChipVerdicts[0], kIdcChipVerdicts[1],
    kIdcChipVerdicts[2], kIdcChipVerdicts[3], kIdcChipVerdicts[4], kIdcChipVerdicts[5], kIdcInkIcons[0],
    kIdcInkIcons[1],     kIdcInkIcons[2],     kIdcInkIcons[3],     kIdcInkIcons[4],     kIdcInkIcons[5],
};
inline constexpr std::array kChipWarningControls{
    kIdcWarnGoOn,     kIdcWarnHelp,     kIdcWarnHowToBuy, kIdcWarnText1,    kIdcWarnText2,
    kIdcWarnText3,    kIdcWarnText4,    kIdcWarnText5,    kIdcWarnText6,    kIdcWarnLines[0],
    kIdcWarnLines[1], kIdcWarnLines[2], kIdcWarnLines[3], kIdcWarnLines[4], kIdcWarnLines[5],
};

} // namespace vig
