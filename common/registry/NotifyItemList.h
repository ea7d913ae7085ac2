#pragma once
// The notification items the preferences offer, from the driver's resource module: string 1000 holds
// their number n (1 to 999; anything else counts as none), string 1001 + i the text of item i.

#include <windows.h>

#include <string>

namespace vig {

// Status number of item i: 12, 11, 9, 501 for items 0 to 3, 0 beyond.
int NotifyItemStatusNumber(int item);

// Gives the item `index` and advances it: result 0. Past the last item (or with no items) `index`
// returns to 0 and the result is 1. An item whose text is missing or longer than 260 characters
// gives an empty text and -1, and the index still advances.
int GetNotifyItem(HMODULE resources, int& index, std::wstring& text, int& statusNumber);

} // namespace vig
