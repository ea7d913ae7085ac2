/* Resource ids of the status window in the simulated resource modules: its dialog template, the
   controls of its six views, its strings, icons, bitmaps and sounds. The monitor uses its own
   constants for these numbers; only the simulated modules and tests include this file. */
#pragma once

#define IDD_STATUS_WINDOW 102

/* Status view (pop-up and detail layouts). */
#define IDC_SW_STATUS_ANIMATION 377   /* animated picture, bitmap 595 */
#define IDC_SW_STATUS_PICTURE 210     /* status picture, 111 x 88 */
#define IDC_SW_STATUS_MESSAGE 212
#define IDC_SW_STATUS_TITLE 384
#define IDC_SW_TROUBLE_ICON 241       /* icon 631 */
#define IDC_SW_TROUBLE_BUTTON 215
#define IDC_SW_DOCUMENT_LINE 307
#define IDC_SW_STATUS_END 380         /* hidden marker: the status view ends, the support view begins */

/* Progress view (printing layouts). */
#define IDC_SW_PROGRESS_ANIMATION 378 /* animated picture, bitmap 595 */
#define IDC_SW_DOCUMENT_NAME 300
#define IDC_SW_SHEETS 301
#define IDC_SW_REMAINING_TIME 302
#define IDC_SW_PRINTING_ANIMATION 304 /* bitmaps 589, 590, 591 in turn, 111 x 88 */
#define IDC_SW_PROGRESS_BAR 305
#define IDC_SW_PAPER 306
#define IDC_SW_STOP_BUTTON 308
#define IDC_SW_PAUSE_BUTTON 309
#define IDC_SW_PROGRESS_INK_ORDER 389
#define IDC_SW_PROGRESS_LAUNCHER 411
#define IDC_SW_PROGRESS_END 382       /* hidden marker: the progress view and the tips shown end here */

/* Support view. */
#define IDC_SW_SUPPORT_BUTTON 386
#define IDC_SW_SUPPORT_END 385        /* hidden marker: the support view ends, the ink tank view begins */

/* Ink tank view: six meters (class NVInkMeterLIB) with their ink names. */
#define IDC_SW_INK_METER_1 390
#define IDC_SW_INK_METER_2 391
#define IDC_SW_INK_METER_3 392
#define IDC_SW_INK_METER_4 393
#define IDC_SW_INK_METER_5 394
#define IDC_SW_INK_METER_6 395
#define IDC_SW_INK_LABEL_1 359
#define IDC_SW_INK_LABEL_2 360
#define IDC_SW_INK_LABEL_3 361
#define IDC_SW_INK_LABEL_4 362
#define IDC_SW_INK_LABEL_5 363
#define IDC_SW_INK_LABEL_6 364
#define IDC_SW_INK_NOTE 311           /* shown in the pop-up and hidden-progress modes */
#define IDC_SW_INK_END 381            /* hidden marker: the normal ink tank layout ends */
#define IDC_SW_CARTRIDGE_LABEL 30602  /* detail mode only */
#define IDC_SW_CARTRIDGE_BUTTON 30600 /* detail mode only */
#define IDC_SW_REMAINING_PRINTS 30601 /* detail mode only */
#define IDC_SW_INK_DETAIL_END 30603   /* hidden marker: the detail ink tank layout ends */

/* Button view. */
#define IDC_SW_SUB_BUTTON 325
#define IDC_SW_INK_ORDER_BUTTON 388
#define IDC_SW_LAUNCHER_BUTTON 410
#define IDC_SW_BUTTONS_END 379        /* hidden marker: the button view ends */

/* Tip view. */
#define IDC_SW_TIP_RULE 216           /* the rule above the tips, moved with the view */
#define IDC_SW_TIPS_BUTTON 317
#define IDC_SW_TIP_TEXT 318
#define IDC_SW_TIP_ICON 319           /* icon 631 */
#define IDC_SW_TIP_HELP 320

/* Strings. */
#define IDS_SW_CAPTION 1100           /* caption of the window and its messages */
#define IDS_SW_VERSION_MENU 1131      /* the system menu's version item */
#define IDS_SW_ALREADY_OPEN 1202      /* the instance map cannot be used */
#define IDS_SW_NO_DRIVER_KEY 1223
#define IDS_SW_RESTART_NEEDED 1233    /* RST_FREPLACE */
#define IDS_SW_BDAPI_IN_USE 1234      /* ERR_BDAPIINUSE */
#define IDS_SW_BDAPI_FAILED 1235      /* ERR_OTHERS */
#define IDS_SW_PAPER_SIZE 1500        /* paper information: "Paper size" label */
#define IDS_SW_MEDIA_TYPE 1560        /* paper information: "Media type" label */
#define IDS_SW_BTN_CLOSE 1600         /* button captions by button type */
#define IDS_SW_BTN_STOP 1601          /* IDS_STOP */
#define IDS_SW_BTN_PAUSE 1602
#define IDS_SW_BTN_RESUME 1603
#define IDS_SW_BTN_DISCHARGE 1605     /* IDS_DISCHARGE_PAPER */
#define IDS_SW_BTN_INK_CANCEL 1606    /* IDS_INK_CANCEL */
#define IDS_SW_BTN_INK_RETURN 1608    /* IDS_INK_RETURN */
#define IDS_SW_BTN_STOP_RESET 1612    /* IDS_INK_STOPRESET */
#define IDS_SW_BTN_OFFLINE_CANCEL 1614 /* IDS_INK_OFFLINE_CANCEL */
#define IDS_SW_SHEETS 1700            /* two numbers: sheets printed, sheets in all */
#define IDS_SW_MINUTES_LEFT 1702      /* one number: whole minutes */
#define IDS_SW_SECONDS_LEFT 1703      /* one number: seconds */
#define IDS_SW_INK_ORDER 31299        /* the ink-order buttons' caption */
#define IDS_SW_SPECIAL_TIP 2201       /* the low-ink tip and its help context */
#define IDS_SW_SPECIAL_TIP_HELP 2202
#define IDS_SW_TIP_COUNT 2203         /* tips in all, the special tip included */
#define IDS_SW_TIP_FIRST 2300         /* tip k: text 2300 + k, help context 2400 + k */
#define IDS_SW_TIP_HELP_FIRST 2400
/* 1340, the default monitoring interval, is IDS_LOCAL_TIMER_DEFAULT (ResIds.h). */

/* Icons (resource modules and bitmap module). */
#define IDI_SW_PRINTER 621            /* the window's icon */
#define IDI_SW_HINT 631               /* trouble-shooting and tips */
/* Icons that blink over the status picture, 111 x 88, by the picture table's animated-icon column. */
#define IDI_SW_BLINK_FEED 770
#define IDI_SW_BLINK_INK 771
#define IDI_SW_BLINK_CARTRIDGE 814
#define IDI_SW_BLINK_JAM 820
#define IDI_SW_BLINK_COVER 821
#define IDI_SW_BLINK_SERVICE 830

/* Bitmaps (bitmap module). */
#define IDB_SW_STATUS_WARNING 510     /* status pictures, by the picture table's group */
#define IDB_SW_STATUS_READY 511
#define IDB_SW_STATUS_ERROR 512
#define IDB_SW_PRINTING_1 589         /* the printing animation's frames */
#define IDB_SW_PRINTING_2 590
#define IDB_SW_PRINTING_3 591
#define IDB_SW_BANNER 595             /* the animated picture over both views, 120 x 42 */

/* Sounds (sound modules PXWAV409.DLL and PXWAV407.DLL), by the status table's sound ids. */
#define IDW_SW_STATUS5 16001          /* status 5 */
#define IDW_SW_PAPER_JAM 16003        /* status 6 */
#define IDW_SW_STATUS20 16007         /* status 20 */
#define IDW_SW_INK_TROUBLE 16008      /* statuses 2, 25, 60 and 61 */
#define IDW_SW_NO_ANSWER 16009        /* communication errors 21 and 22 */
#define IDW_SW_ERROR 16010            /* the other errors */
#define IDW_SW_STATUS32 16011         /* status 32 */
