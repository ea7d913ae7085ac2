/* Resource ids of the cartridge warnings in the simulated resource modules (shared by every
   language's texts and by tests). Each variant's own strings are held by bare number in
   ChipWarningTexts4xx.rc: texts from its first text's number on, icon and colour strings at + 10 to
   + 14, each text block's attributes from + 100 on (see ChipWarningDialogs.rc). */
#pragma once

#define IDD_CHIP_WARNING 132
#define IDD_CHIP_WARNING_2 133
#define IDD_CHIP_WARNING_3 134
#define IDD_CHIP_WARNING_4 135

#define IDC_CW_GO_ON 32102
#define IDC_CW_HELP 32103
#define IDC_CW_HOW_TO_BUY 32104
#define IDC_CW_TEXT_1 32110
#define IDC_CW_TEXT_2 32111
#define IDC_CW_TEXT_3 32112
#define IDC_CW_TEXT_4 32113
#define IDC_CW_TEXT_5 32114
#define IDC_CW_TEXT_6 32115
#define IDC_CW_LINE_1 32900
#define IDC_CW_LINE_2 32901
#define IDC_CW_LINE_3 32902
#define IDC_CW_LINE_4 32903
#define IDC_CW_LINE_5 32904
#define IDC_CW_LINE_6 32905

/* The cartridge type names by ink position: IDS_CW_CARTRIDGE_TYPE + position. */
#define IDS_CW_CARTRIDGE_TYPE 30665
#define IDS_CW_TITLE 32122
#define IDS_CW_HOW_TO_BUY_LINK 33012

#define IDI_CW_BITMAP_MODULE 32124
#define IDI_CW_GROUP 32125
