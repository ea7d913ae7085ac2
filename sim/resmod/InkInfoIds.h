/* Resource ids of the cartridge information dialog in the simulated resource modules (shared by
   every language's texts, the bitmap module's icons and tests). */
#pragma once

#define IDD_INK_INFO 106

/* Row r (1-6): production date, cartridge name, cartridge number, verdict, ink icon. */
#define IDC_II_DATE_1 30615
#define IDC_II_NAME_1 30616
#define IDC_II_NUMBER_1 30618
#define IDC_II_VERDICT_1 30619
#define IDC_II_DATE_2 30620
#define IDC_II_NAME_2 30621
#define IDC_II_NUMBER_2 30623
#define IDC_II_VERDICT_2 30624
#define IDC_II_DATE_3 30625
#define IDC_II_NAME_3 30626
#define IDC_II_NUMBER_3 30628
#define IDC_II_VERDICT_3 30629
#define IDC_II_DATE_4 30630
#define IDC_II_NAME_4 30631
#define IDC_II_NUMBER_4 30633
#define IDC_II_VERDICT_4 30634
#define IDC_II_DATE_5 30635
#define IDC_II_NAME_5 30636
#define IDC_II_NUMBER_5 30638
#define IDC_II_VERDICT_5 30639
#define IDC_II_DATE_6 30640
#define IDC_II_NAME_6 30641
#define IDC_II_NUMBER_6 30643
#define IDC_II_VERDICT_6 30644
#define IDC_II_ICON_1 420
#define IDC_II_ICON_2 421
#define IDC_II_ICON_3 422
#define IDC_II_ICON_4 423
#define IDC_II_ICON_5 424
#define IDC_II_ICON_6 425

#define IDS_II_UNKNOWN 30690
#define IDS_II_DATE 30691
#define IDS_II_GENUINE 30692
#define IDS_II_PENDING 30693
#define IDS_II_NOT_GENUINE 30694
/* The cartridge numbers of the data file's chip table: "BLACK00" and "COLOR00" onwards. */
#define IDS_II_BLACK_NUMBER_0 30780
#define IDS_II_COLOR_NUMBER_0 30800

/* The ink icons by ink (bitmap module). */
#define IDI_II_BLACK 779
#define IDI_II_MATTE_BLACK 780
#define IDI_II_CYAN 781
#define IDI_II_MAGENTA 782
#define IDI_II_LIGHT_CYAN 783
#define IDI_II_LIGHT_MAGENTA 784
#define IDI_II_YELLOW 785
#define IDI_II_CODE_09 786
#define IDI_II_CODE_0C 787
#define IDI_II_CODE_0D 788
#define IDI_II_CODE_0E 789
#define IDI_II_CODE_0F 790
#define IDI_II_CODE_10 791
