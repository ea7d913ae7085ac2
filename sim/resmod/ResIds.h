/* Resource ids of the simulated driver resource modules (shared by every language's .rc and by tests). */
#pragma once

/* Notify items of the preferences dialog: the count, then one text per item. */
#define IDS_NOTIFY_ITEM_COUNT 1000
#define IDS_NOTIFY_ITEM_1 1001
#define IDS_NOTIFY_ITEM_2 1002
#define IDS_NOTIFY_ITEM_3 1003
#define IDS_NOTIFY_ITEM_4 1004

/* Status texts. */
#define IDS_STATUS_READY 1105 /* 1100 is the status window's caption */
#define IDS_STATUS_PRINTING 1101
#define IDS_STATUS_PAPER_JAM 1102
#define IDS_STATUS_INK_LOW 1103
#define IDS_STATUS_OFFLINE 1104

/* Default local monitoring interval in seconds. */
#define IDS_LOCAL_TIMER_DEFAULT 1340

/* Long strings around the string loader's buffer sizes (512 characters, then +256). */
#define IDS_LONG_510 9001
#define IDS_LONG_511 9002
#define IDS_LONG_512 9003
#define IDS_LONG_767 9004
#define IDS_LONG_1100 9005
/* A right-to-left (Hebrew) text. */
#define IDS_RTL_SAMPLE 9010

/* Bitmaps of the bitmap module. */
#define IDB_INK_DROP 200
#define IDB_PRINTER 201
