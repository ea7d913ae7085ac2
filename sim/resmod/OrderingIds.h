/* Resource ids of the ordering page's texts in the simulated resource modules (shared by every
   language's texts and by tests). */
#pragma once

#define IDS_OU_BUY_NOW_QUESTION 31080
#define IDS_OU_ADDRESS_PREFIX 31085
/* The ink-level part of an ordering address: the number of levels, then six level texts. */
#define IDS_OU_INK_STATUS 31086
/* Its header: the model's text ("IOURLMDL"), then the user's nation. */
#define IDS_OU_INK_STATUS_HEADER 31087
#define IDS_OU_BUY_NOW_CAPTION 31090
