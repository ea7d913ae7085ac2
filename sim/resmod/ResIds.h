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

/* Display names of the colours of a colour mask: 34100 + colour index 0 to 14, and 34199. */
#define IDS_COLOUR_FIRST 34100
#define IDS_COLOUR_OTHER 34199
/* What "@" stands for in the chip table of the data file. */
#define IDS_CHIP_TABLE_AT 30696

/* The window of a running cartridge check (English and German modules; a module without it, such as
   the Hebrew one, makes the check run without a window). */
#define IDD_CHIP_CHECK 107

/* Long strings around the string loader's buffer sizes (512 characters, then +256). */
#define IDS_LONG_510 9001
#define IDS_LONG_511 9002
#define IDS_LONG_512 9003
#define IDS_LONG_767 9004
#define IDS_LONG_1100 9005
/* A right-to-left (Hebrew) text. */
#define IDS_RTL_SAMPLE 9010

/* Ink names under the gauges, by ink code: 31700 + code. */
#define IDS_INK_LABEL_BASE 31700

/* Icons over the dial gauge. */
#define IDI_DIAL_INK 15110
#define IDI_DIAL_WARNING 15111

/* The gauge test dialog: the ink tank view's controls (ids of the status window's template), a
   dial placeholder and a track bar. */
#define IDD_GAUGE_TEST 9100
#define IDC_GAUGE_TRACKBAR 9101

/* Bitmaps of the bitmap module. */
#define IDB_INK_DROP 200
#define IDB_PRINTER 201
