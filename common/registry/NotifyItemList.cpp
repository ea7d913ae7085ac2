/*
 * Steps a caller through the notification items of a resource module, with `index` as the only
 * state between calls. Each call reads the item count again from the module's strings, then pairs
 * the item's text with a status number fixed by its position.
 */
#include "registry/NotifyItemList.h"

#include "portable/ids/StringIds.h"

#include <array>
#include <cwchar>

namespace vig {

namespace {

constexpr int kMaxTextChars = 260;
constexpr std::array<int, 4> kStatusNumbers = {12, 11, 9, 501};

// False when the string is missing or longer than kMaxTextChars.
bool LoadText(HMODULE module, UINT id, std::wstring& text)
{
    text.clear();
    // Two spare characters tell a text that fits from one that LoadString had to cut.
    wchar_t buffer[kMaxTextChars + 2] = {};
    const int length = ::LoadStringW(module, id, buffer, kMaxTextChars + 2);
    if (length <= 0 || length > kMaxTextChars) return false;
    text.assign(buffer, static_cast<std::size_t>(length));
    return true;
}

int ItemCount(HMODULE module)
{
    std::wstring text;
    if (!LoadText(module, kIdsNotifyItemCount, text)) return 0;
    // Leading digits are enough: "12 items" gives 12, while "1000" or plain text gives 0.
    const long count = std::wcstol(text.c_str(), nullptr, 10);
    return count > 0 && count < 1000 ? static_cast<int>(count) : 0;
}

} // namespace

int NotifyItemStatusNumber(int item)
{
    return item >= 0 && static_cast<std::size_t>(item) < kStatusNumbers.size() ? kStatusNumbers[item] : 0;
}

int GetNotifyItem(HMODULE resources, int& index, std::wstring& text, int& statusNumber)
{
    text.clear();
    statusNumber = 0;
    const int count = resources ? ItemCount(resources) : 0;
    // A null module counts as zero items, so it also ends here with `index` back at 0.
    if (index < 0 || index >= count) {
        index = 0;
        return 1;
    }
    // Advancing before the text is loaded lets a caller go on past an item that returned -1.
    const int item = index++;
    statusNumber = NotifyItemStatusNumber(item);
    return LoadText(resources, kIdsNotifyItemFirst + static_cast<UINT>(item), text) ? 0 : -1;
}

} // namespace vig
