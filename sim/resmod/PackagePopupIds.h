/* Resource ids of the package pop-up in the simulated resource and bitmap modules (shared by every
   language's texts and by tests). Its caption is the confirmation's caption, IDS_AL_CONFIRM_CAPTION
   (31131). */
#pragma once

#define IDD_PP_PLAIN 120
#define IDD_PP_SHOP 129

#define IDC_PP_PRINT 31141
#define IDC_PP_CLOSE 31142
#define IDC_PP_PICTURE 31143
#define IDC_PP_NO_MORE_NOTICE 31144
#define IDC_PP_SHOP 31145

#define IDS_PP_PRINT 31132
#define IDS_PP_CLOSE 31133
#define IDS_PP_NO_MORE_NOTICE 31134
#define IDS_PP_SHOP 31138
#define IDS_PP_SHOP_ADDRESS 31139

/* The ink table (RCDATA): colour index, bitmap, colour name string. */
#define IDR_PP_INK_TABLE 31190

/* The package pictures in the bitmap module, by the numbers the pop-up's colour table gives. */
#define IDB_PP_COLOR 31199
#define IDB_PP_BLACK 31200
#define IDB_PP_CYAN 31201
#define IDB_PP_MAGENTA 31202
#define IDB_PP_YELLOW 31203
#define IDB_PP_LIGHT_CYAN 31204
#define IDB_PP_LIGHT_MAGENTA 31205
#define IDB_PP_DARK_YELLOW 31206
#define IDB_PP_GRAY 31207
#define IDB_PP_PHOTO_BLACK 31208
#define IDB_PP_MATTE_BLACK 31209
#define IDB_PP_RED 31210
#define IDB_PP_BLUE 31221
#define IDB_PP_CLEAR 31222
#define IDB_PP_LIGHT_GRAY 31223 /* 420 pixels wide: wider than the picture control */
