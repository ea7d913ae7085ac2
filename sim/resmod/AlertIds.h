/* Resource ids of the alert dialogs in the simulated resource modules (shared by every language's
   texts and by tests). */
#pragma once

#define IDD_AL_DOUBLE_SIDED 105
#define IDD_AL_CONFIRM 121
#define IDD_AL_SCRAPE 125
#define IDD_AL_STACKER 126
#define IDD_AL_CDDVD_TRAY 141
#define IDD_AL_FEEDER_TRAY 142

#define IDC_AL_DS_STOP 308
#define IDC_AL_DS_CONTINUE 309
#define IDC_AL_DS_MESSAGE 390
#define IDC_AL_DS_PICTURE 391
#define IDC_AL_SCRAPE_RESUME 31310
#define IDC_AL_SCRAPE_STOP 31311
#define IDC_AL_SCRAPE_LINE_1 31312
#define IDC_AL_SCRAPE_LINE_2 31313
#define IDC_AL_SCRAPE_FY06 31315
#define IDC_AL_STACKER_RESUME 31320
#define IDC_AL_STACKER_STOP 31321
#define IDC_AL_CONFIRM_TEXT_1 31135
#define IDC_AL_CONFIRM_TEXT_2 31136
#define IDC_AL_CONFIRM_TEXT_3 31137
/* The tray and stacker dialogs' message lines. */
#define IDC_AL_LINE_1 1411
#define IDC_AL_LINE_2 1412

#define IDS_AL_DOUBLE_SIDED_MESSAGE 4000
#define IDS_AL_CONFIRM_CAPTION 31131
#define IDS_AL_CONFIRM_TEXT_1 31135
#define IDS_AL_CONFIRM_TEXT_2 31136
#define IDS_AL_CONFIRM_TEXT_3 31137
#define IDS_AL_SCRAPE_MESSAGE_FY06 31316

#define IDB_AL_DOUBLE_SIDED 30500
