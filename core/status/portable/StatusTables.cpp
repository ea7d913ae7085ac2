// The classification tables as data. Rows are searched from the first, so their order matters.

#include "status/portable/StatusTables.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <iterator>

namespace vig {
namespace {

constexpr int A = kMatchAny;
constexpr int N = kMatchNone;

constexpr StatusCodeRow kStatusCodes[] = {
    {0, N, kNoWarnings, 0, 21},
    {0, 0, A, 0, 14},
    {0, 1, A, 0, 18},
    {0, 2, A, 0, 34},
    {0, 4, A, 0, 6},
    {0, 5, A, 0x44444444, 25},
    {0, 5, A, 0x22222222, 60},
    {0, 5, A, 0x11111111, 2},
    {0, 5, A, 0x88888888, 61},
    {0, 6, A, 0, 5},
    {0, 16, A, 0, 31},
    {0, 18, A, 0, 30},
    {0, 26, A, 0, 43},
    {0, 41, A, 0, 67},
    {0, 42, A, 0, 62},
    {0, 55, A, 0, 68},
    {0, A, A, 0, 9},
    {8, A, A, 0, 19},
    {10, A, A, 0, 58},
    // Warnings come before the remaining states.
    {A, A, 0x10, 0, 20},
    {A, A, 0x11, 0, 20},
    {A, A, 0x12, 0, 20},
    {A, A, 0x13, 0, 20},
    {A, A, 0x14, 0, 20},
    {A, A, 0x15, 0, 20},
    {A, A, 0x20, 0, 32},
    {2, A, A, 0, 11},
    {3, A, A, 0, 11},
    {4, A, A, 0, 1},
    {7, A, A, 0, 10},
    {A, A, A, 0, 21},
};

// format, status, simple, notify, title, detail, picture, ink window, topic, spare, sound, main, sub
constexpr StatusInfoRow kStatusInfos[] = {
    {1, 14, 12, 12, 3506, 3006, 7, 65535, 0, 0, 16010, 1601, 0},
    {1, 18, 999, 12, 3507, 3007, 1, 65535, 0, 0, 0, 1612, 0},
    {1, 34, 6, 12, 3508, 3008, 10, 65535, 0, 0, 16010, 1606, 0},
    {1, 6, 5, 12, 3510, 3010, 4, 65535, 2, 0, 16003, 1605, 0},
    {1, 2, 10, 12, 3524, 3024, 2, 0, 1, 0, 16008, 1612, 0},
    {1, 25, 10, 12, 3533, 3029, 2, 0, 1, 0, 16008, 1612, 0},
    {1, 60, 10, 12, 3536, 3032, 2, 0, 1, 0, 16008, 1612, 0},
    {1, 61, 10, 12, 3597, 3103, 2, 0, 1, 0, 16008, 1612, 0},
    {1, 5, 3, 12, 3512, 3012, 16, 65535, 0, 0, 16001, 1606, 1608},
    {1, 31, 12, 12, 3532, 3028, 7, 65535, 0, 0, 16010, 1601, 0},
    {1, 30, 12, 12, 3531, 3027, 9, 65535, 0, 0, 16010, 1612, 0},
    {1, 43, 6, 12, 3550, 3046, 13, 65535, 0, 0, 16010, 1606, 0},
    {1, 67, 12, 12, 3584, 3081, 15, 65535, 0, 0, 16010, 1606, 1608},
    {1, 62, 12, 12, 3586, 3083, 3, 65535, 0, 0, 16010, 1606, 0},
    {1, 68, 12, 12, 4013, 3107, 7, 65535, 0, 0, 16010, 1606, 0},
    {1, 9, 12, 12, 3514, 3014, 7, 65535, 0, 0, 16010, 1601, 0},
    {1, 17, 999, 12, 3501, 3001, 1, 65535, 0, 0, 0, 1601, 0},
    {1, 11, 999, 999, 3502, 3002, 1, 65535, 0, 0, 0, 1600, 0},
    {1, 1, 1, 1, 3504, 3004, 1, 65535, 0, 0, 0, 1600, 0},
    {1, 10, 1, 1, 3523, 3023, 1, 65535, 0, 0, 0, 1601, 0},
    {1, 19, 12, 12, 3526, 3026, 2, 0, 1, 0, 16010, 1601, 0},
    {1, 58, 1, 1, 3554, 3050, 1, 65535, 0, 0, 0, 1601, 0},
    {1, 20, 9, 9, 3555, 3051, 5, 1, 1, 0, 16007, 1601, 0},
    {1, 32, 13, 501, 3541, 3036, 8, 65535, 0, 0, 16011, 1601, 0},
    {1, 16, 12, 12, 3525, 3025, 7, 65535, 0, 0, 16010, 1601, 0},
    {1, 21, 11, 11, 3528, 2002, 6, 65535, 0, 0, 16009, 1601, 0},
    {1, 22, 14, 14, 3528, 2002, 6, 65535, 0, 0, 16009, 1601, 0},
    {1, 59, 12, 12, 3582, 3079, 7, 65535, 0, 0, 16010, 1600, 1614},
    {1, -1, 12, 12, 3529, 2101, 7, 65535, 0, 0, 16010, 1601, 0},
    {2, 22, 11, 11, 3528, 2002, 6, 65535, 0, 0, 16009, 1601, 0},
    {2, -1, 11, 11, 3530, 2102, 6, 65535, 0, 0, 16009, 1601, 0},
    {0, 1000, 1, 1, 3527, 2001, 1, 65535, 0, 0, 0, 1600, 0},
    {0, -1, 11, 11, 3528, 2002, 6, 65535, 0, 0, 16009, 1600, 0},
};

// key, group, constant, picture, animated icon, alternate
constexpr PictureRow kPictures[] = {
    {1, 511, 1, 759, 0, 0},    {2, 512, 1, 761, 0, 1},   {3, 512, 1, 760, 771, 1}, {4, 512, 1, 752, 0, 1},
    {5, 510, 1, 761, 0, 1},    {6, 512, 1, 750, 0, 1},   {7, 512, 1, 758, 0, 1},   {8, 510, 1, 758, 0, 1},
    {9, 512, 1, 760, 0, 1},    {10, 512, 1, 758, 820, 1}, {11, 512, 1, 760, 814, 1}, {12, 512, 1, 760, 770, 1},
    {13, 512, 1, 762, 830, 1}, {14, 512, 1, 758, 814, 1}, {15, 512, 1, 760, 820, 1}, {16, 512, 1, 760, 821, 1},
};

// string id, ink key index, colour code, slot
constexpr CartridgeNameRow kCartridgeNames[] = {
    {4150, 0, 1, 0}, {4151, 2, 3, 1}, {4152, 5, 6, 2}, {4153, 3, 4, 3}, {4154, 6, 7, 4}, {4155, 4, 5, 5},
};

// The indexes below are derived from the tables at compile time, so the order of the rows stays
// the one thing that decides which row a search finds.

constexpr std::size_t kStatusCodeCount = std::size(kStatusCodes);
static_assert(kStatusCodeCount < 256, "the StatusCode index counts its rows in single bytes");

// The StatusCode rows a printer state can match: those naming it and those taking any state, in
// table order. States that no row names share the first group.
struct StatusCodeGroups {
    struct Group {
        std::array<const StatusCodeRow*, kStatusCodeCount> rows{};
        std::uint8_t count = 0;
    };
    std::array<std::uint8_t, 256> groupOfState{};
    std::array<Group, kStatusCodeCount + 1> groups{};
};

constexpr StatusCodeGroups MakeStatusCodeGroups()
{
    StatusCodeGroups index{};
    auto collect = [&](StatusCodeGroups::Group& group, int state) {
        for (std::size_t r = 0; r < kStatusCodeCount; ++r) {
            const int column = kStatusCodes[r].printerState;
            if (column == kMatchAny || column == state) group.rows[group.count++] = &kStatusCodes[r];
        }
    };
    collect(index.groups[0], kMatchAny);
    std::size_t next = 1;
    for (int state = 0; state < 256; ++state) {
        const bool named = std::any_of(std::begin(kStatusCodes), std::end(kStatusCodes),
                                       [state](const StatusCodeRow& row) { return row.printerState == state; });
        if (!named) continue;
        index.groupOfState[static_cast<std::size_t>(state)] = static_cast<std::uint8_t>(next);
        collect(index.groups[next++], state);
    }
    return index;
}

constexpr StatusCodeGroups kStatusCodeGroups = MakeStatusCodeGroups();

// The first StatusInfo row of each (format, status number), in one array indexed by both; every
// format and status number of the table lies in the array's range.
constexpr int kLowestStatusNo = kDefaultStatusNo;

constexpr int LargestOf(std::int32_t StatusInfoRow::*column)
{
    int largest = 0;
    for (const StatusInfoRow& row : kStatusInfos) largest = std::max<int>(largest, row.*column);
    return largest;
}

constexpr std::size_t kFormatCount = static_cast<std::size_t>(LargestOf(&StatusInfoRow::format)) + 1;
constexpr std::size_t kStatusNoCount =
    static_cast<std::size_t>(LargestOf(&StatusInfoRow::statusNo) - kLowestStatusNo) + 1;
static_assert(std::size(kStatusInfos) < 128, "row numbers of the StatusInfo index are signed bytes");

using StatusInfoRowsByKey = std::array<std::array<std::int8_t, kStatusNoCount>, kFormatCount>;

constexpr StatusInfoRowsByKey MakeStatusInfoRowsByKey()
{
    StatusInfoRowsByKey index{};
    for (auto& format : index) format.fill(-1);
    for (std::size_t r = std::size(kStatusInfos); r-- > 0;) {
        const StatusInfoRow& row = kStatusInfos[r];
        if (row.format < 0 || row.statusNo < kLowestStatusNo) throw "a row outside the index's range";
        // From the last row up, so the first row of a repeated key is the one left.
        index[static_cast<std::size_t>(row.format)][static_cast<std::size_t>(row.statusNo - kLowestStatusNo)] =
            static_cast<std::int8_t>(r);
    }
    return index;
}

constexpr StatusInfoRowsByKey kStatusInfoRowsByKey = MakeStatusInfoRowsByKey();

// The first Picture row of each key from 0 to the largest.
constexpr int LargestPictureKey()
{
    int largest = 0;
    for (const PictureRow& row : kPictures) largest = std::max<int>(largest, row.key);
    return largest;
}

using PictureRowsByKey = std::array<std::int8_t, static_cast<std::size_t>(LargestPictureKey()) + 1>;
static_assert(std::size(kPictures) < 128, "row numbers of the Picture index are signed bytes");

constexpr PictureRowsByKey MakePictureRowsByKey()
{
    PictureRowsByKey index{};
    index.fill(-1);
    for (std::size_t r = std::size(kPictures); r-- > 0;) {
        if (kPictures[r].key < 0) throw "a picture key below the index's range";
        index[static_cast<std::size_t>(kPictures[r].key)] = static_cast<std::int8_t>(r);
    }
    return index;
}

constexpr PictureRowsByKey kPictureRowsByKey = MakePictureRowsByKey();

// Each (format, status number) with its StatusInfo row and that row's Picture row as addresses:
// the classification of every reply takes both with one look-up instead of a chain of them.
using StatusInfoEntries = std::array<std::array<StatusInfoEntry, kStatusNoCount>, kFormatCount>;

constexpr StatusInfoEntries MakeStatusInfoEntries()
{
    StatusInfoEntries entries{};
    for (std::size_t format = 0; format < kFormatCount; ++format) {
        for (std::size_t number = 0; number < kStatusNoCount; ++number) {
            const int row = kStatusInfoRowsByKey[format][number];
            if (row < 0) continue;
            const StatusInfoRow& info = kStatusInfos[static_cast<std::size_t>(row)];
            const int key = info.pictureKey;
            const int picture = key < 0 || static_cast<std::size_t>(key) >= kPictureRowsByKey.size()
                                    ? -1
                                    : kPictureRowsByKey[static_cast<std::size_t>(key)];
            entries[format][number] = {&info, picture < 0 ? nullptr : &kPictures[static_cast<std::size_t>(picture)],
                                       row};
        }
    }
    return entries;
}

constexpr StatusInfoEntries kStatusInfoEntries = MakeStatusInfoEntries();

bool InStatusInfoIndex(int format, int statusNo) noexcept
{
    return format >= 0 && static_cast<std::size_t>(format) < kFormatCount && statusNo >= kLowestStatusNo &&
           static_cast<std::size_t>(statusNo - kLowestStatusNo) < kStatusNoCount;
}

} // namespace

std::span<const StatusCodeRow* const> StatusCodeRowsForState(std::uint8_t printerState) noexcept
{
    const auto& group = kStatusCodeGroups.groups[kStatusCodeGroups.groupOfState[printerState]];
    return {group.rows.data(), group.count};
}

int StatusInfoRowIndex(int format, int statusNo) noexcept
{
    if (!InStatusInfoIndex(format, statusNo)) return -1;
    return kStatusInfoRowsByKey[static_cast<std::size_t>(format)][static_cast<std::size_t>(statusNo - kLowestStatusNo)];
}

const StatusInfoEntry* StatusInfoEntryOf(int format, int statusNo) noexcept
{
    if (!InStatusInfoIndex(format, statusNo)) return nullptr;
    const StatusInfoEntry& entry =
        kStatusInfoEntries[static_cast<std::size_t>(format)][static_cast<std::size_t>(statusNo - kLowestStatusNo)];
    return entry.row == nullptr ? nullptr : &entry;
}

int PictureRowIndex(int key) noexcept
{
    if (key < 0 || static_cast<std::size_t>(key) >= kPictureRowsByKey.size()) return -1;
    return kPictureRowsByKey[static_cast<std::size_t>(key)];
}

std::span<const StatusCodeRow> StatusCodeTable() noexcept { return kStatusCodes; }
std::span<const StatusInfoRow> StatusInfoTable() noexcept { return kStatusInfos; }
std::span<const PictureRow> PictureTable() noexcept { return kPictures; }
std::span<const CartridgeNameRow> CartridgeNameTable() noexcept { return kCartridgeNames; }

} // namespace vig
