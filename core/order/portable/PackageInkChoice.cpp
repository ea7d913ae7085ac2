/*
 * Maps an ink's colour code to a picture or to a colour index, looks that index up in the driver's
 * ink table, and turns an ink status into the state text that IsEndState later tests. The plain
 * window needs PlainPackageBitmap alone; the other takes the result of PackageColourIndex to
 * ChooseInkTableEntry. The functions share no state, and an unknown code or index falls back to a
 * default that the caller can tell from a real match.
 */
#include "order/portable/PackageInkChoice.h"

#include <array>

namespace vig::order {

namespace {

struct PlainRow {
    std::wstring_view colour;
    std::uint16_t bitmap;
};

// "OR" shows the same picture as "BL".
constexpr std::array kPlainRows{
    PlainRow{L"BK", 31200},  PlainRow{L"C", 31201},  PlainRow{L"M", 31202},  PlainRow{L"Y", 31203},
    PlainRow{L"LC", 31204},  PlainRow{L"LM", 31205}, PlainRow{L"DY", 31206}, PlainRow{L"GR", 31207},
    PlainRow{L"PH", 31208},  PlainRow{L"MB", 31209}, PlainRow{L"RD", 31210}, PlainRow{L"BL", 31221},
    PlainRow{L"CLR", 31222}, PlainRow{L"CL", 31199}, PlainRow{L"OR", 31221}, PlainRow{L"LGY", 31223},
};

struct IndexRow {
    std::wstring_view colour;
    int index;
};

// "OR" takes the index of "BL".
constexpr std::array kIndexRows{
    IndexRow{L"BK", 0},   IndexRow{L"C", 1},    IndexRow{L"M", 2},   IndexRow{L"Y", 3},
    IndexRow{L"LC", 4},   IndexRow{L"LM", 5},   IndexRow{L"DY", 6},  IndexRow{L"GR", 7},
    IndexRow{L"PH", 8},   IndexRow{L"MB", 9},   IndexRow{L"RD", 10}, IndexRow{L"BL", 11},
    IndexRow{L"CLR", 12}, IndexRow{L"LGY", 13}, IndexRow{L"CL", 99}, IndexRow{L"OR", 11},
};

std::uint16_t Word(const unsigned char* bytes) noexcept
{
    return static_cast<std::uint16_t>(bytes[0] | (bytes[1] << 8));
}

// The caller keeps `index` below the count of whole entries; nothing is checked here. The fields
// are put together from bytes, so the table needs no alignment.
InkTableEntry EntryAt(const unsigned char* data, std::size_t index) noexcept
{
    const unsigned char* entry = data + index * kInkTableEntrySize;
    return {Word(entry), Word(entry + 2), Word(entry + 4)};
}

} // namespace

std::uint16_t PlainPackageBitmap(std::wstring_view colour, bool& known) noexcept
{
    for (const PlainRow& row : kPlainRows) {
        // The whole code is compared, so "C" does not match the row of "CL", and the order of the
        // rows does not matter.
        if (row.colour == colour) {
            known = true;
            return row.bitmap;
        }
    }
    known = false;
    return kDefaultPackageBitmap;
}

int PackageColourIndex(std::wstring_view colour, bool& known) noexcept
{
    for (const IndexRow& row : kIndexRows) {
        if (row.colour == colour) {
            known = true;
            return row.index;
        }
    }
    known = false;
    return 0;
}

std::wstring PackageStateText(std::wstring_view inkStatus, PopupVersion version)
{
    if (inkStatus == L"L") return L"Low";
    // In the plain version "LH" falls through to "End", which IsEndState then reports as an end
    // state.
    if (version == PopupVersion::kShop && inkStatus == L"LH") return L"Low2";
    return L"End";
}

bool IsEndState(std::wstring_view stateText) noexcept
{
    constexpr std::wstring_view end = L"end";
    if (stateText.size() != end.size()) return false;
    for (std::size_t i = 0; i < end.size(); ++i) {
        wchar_t c = stateText[i];
        // Folds just A to Z by hand, so the answer does not depend on the locale.
        if (c >= L'A' && c <= L'Z') c = static_cast<wchar_t>(c - L'A' + L'a');
        if (c != end[i]) return false;
    }
    return true;
}

bool ChooseInkTableEntry(const unsigned char* data, std::size_t size, int colourIndex, InkTableChoice& choice) noexcept
{
    choice = {};
    if (!data) return false;
    // Rounds down to whole entries: 20 bytes hold 3 entries, and the last 2 bytes are not read.
    const std::size_t entries = size / kInkTableEntrySize;
    if (entries == 0) return false;
    // Bounded by the resource's size: a table without its end marker stops at its last whole entry.
    for (std::size_t i = 0; i < entries; ++i) {
        const InkTableEntry entry = EntryAt(data, i);
        // Tested before the match, so a colourIndex of 65535 cannot pick the end marker as an
        // entry.
        if (entry.wInkNo == kInkTableEnd) break;
        if (entry.wInkNo == colourIndex) {
            choice.found = true;
            choice.index = i;
            choice.entry = entry;
            return true;
        }
    }
    // Entry 0 exists, as `entries` is at least 1 here; `found` stays false so the caller can see
    // that it is the fallback.
    choice.entry = EntryAt(data, 0);
    return true;
}

} // namespace vig::order
