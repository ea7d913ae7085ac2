// Ids of the tray program's resources in the simulated modules: its menu, the texts and bitmaps of the
// extra items of the driver's "Menu" description (by the items' command ids), and its three icons.
#pragma once

#define IDM_TRAY_MENU 801
#define IDM_TRAY_STATUS 900
#define IDM_TRAY_PREFERENCES 901

#define IDM_TRAY_NOZZLE_CHECK 920
#define IDM_TRAY_HEAD_CLEANING 921
#define IDM_TRAY_INK_REPLACEMENT 922
#define IDM_TRAY_PRINTER_PANEL 923
#define IDM_TRAY_DRIVER_UPDATE 924
#define IDM_TRAY_ORDER_INK 925
#define IDM_TRAY_INK_SHOP 950

#define IDI_TRAY_0 700
#define IDI_TRAY_1 701
#define IDI_TRAY_2 702
