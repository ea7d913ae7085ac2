/*
 * Keeps text keys and their window slots in fixed-size records inside a caller's byte buffer.
 * Claiming, setting, clearing and finding check the key first, then share one walk that locates
 * its record. A new map must be marked before the first claim, because a claim fails when the walk
 * meets no end marker. A claim leaves a placeholder in the slot until the setter stores the
 * window. No lock is taken here, so callers that change the map must serialise their calls.
 */
#include "portable/InstanceMapRecords.h"

#include "portable/Text.h"

#include <algorithm>

namespace vig {

namespace {

constexpr std::size_t kTerminatorOffset = kInstanceKeyUnits * 2; // 1040
constexpr InstanceSlot kAllSlots[] = {InstanceSlot::StatusWindow, InstanceSlot::Preferences, InstanceSlot::Tray};

char16_t Unit(const std::uint8_t* record, std::size_t index)
{
    return static_cast<char16_t>(record[2 * index] | (record[2 * index + 1] << 8));
}

void PutUnit(std::uint8_t* record, std::size_t index, char16_t unit)
{
    record[2 * index] = static_cast<std::uint8_t>(unit & 0xFF);
    record[2 * index + 1] = static_cast<std::uint8_t>(unit >> 8);
}

std::int64_t ReadSlot(const std::uint8_t* record, InstanceSlot slot)
{
    const std::uint8_t* p = record + static_cast<std::size_t>(slot);
    std::uint64_t value = 0;
    // Starts at the highest byte because the value is stored lowest byte first; eight 0xFF bytes
    // give -1.
    for (int i = 7; i >= 0; --i) value = (value << 8) | p[i];
    return static_cast<std::int64_t>(value);
}

void WriteSlot(std::uint8_t* record, InstanceSlot slot, std::int64_t window)
{
    std::uint8_t* p = record + static_cast<std::size_t>(slot);
    auto value = static_cast<std::uint64_t>(window);
    for (int i = 0; i < 8; ++i, value >>= 8) p[i] = static_cast<std::uint8_t>(value & 0xFF);
}

// The record's key ends at its first NUL, or after its 520 units when another program left none.
bool KeyMatches(const std::uint8_t* record, std::u16string_view key)
{
    for (std::size_t i = 0; i < kInstanceKeyUnits; ++i) {
        const char16_t unit = Unit(record, i);
        // Tested before key[i] is read, which keeps the index in range. Key "AB" matches A, B, 0
        // but not A, B, C.
        if (i == key.size()) return unit == 0;
        if (unit == 0 || FoldCase(unit) != FoldCase(key[i])) return false;
    }
    return false; // a usable key is shorter than the key field
}

// `end` has a meaning only when `endFound` is true; the two indexes can be set without it.
struct Walk {
    bool endFound = false;
    std::size_t end = 0;
    std::optional<std::size_t> match;
    std::optional<std::size_t> firstFree;
};

// The used records end at the end marker; without one the map is not usable.
Walk WalkRecords(std::span<const std::uint8_t> map, std::u16string_view key)
{
    Walk walk;
    // With the full size assured, each of the 500 record offsets below stays inside the map.
    if (map.size() < kInstanceMapSize) return walk;
    for (std::size_t i = 0; i < kInstanceRecordCount; ++i) {
        const std::uint8_t* record = map.data() + i * kInstanceRecordSize;
        const char16_t first = Unit(record, 0);
        if (first == kInstanceEndMarker) {
            walk.endFound = true;
            walk.end = i;
            return walk;
        }
        // A free record does not stop the walk: clearing leaves gaps, and the key may still follow
        // one.
        if (first == 0) {
            if (!walk.firstFree) walk.firstFree = i;
        } else if (!walk.match && KeyMatches(record, key)) {
            walk.match = i;
        }
    }
    return walk;
}

std::uint8_t* Record(std::span<std::uint8_t> map, std::size_t index)
{
    return map.data() + index * kInstanceRecordSize;
}

// The key's first unit is written last: a reader that does not take the claim lock sees either the
// free (or end) record it was or the whole new one.
void WriteRecord(std::uint8_t* record, std::u16string_view key, InstanceSlot slot)
{
    for (InstanceSlot each : kAllSlots) WriteSlot(record, each, 0);
    WriteSlot(record, slot, kInstanceSlotClaimed);
    // Clears bytes 2 to 1041, up to the first slot, so the key ends in a NUL whatever the record
    // held before.
    std::fill(record + 2, record + kTerminatorOffset + 2, std::uint8_t{0});
    for (std::size_t i = 1; i < key.size(); ++i) PutUnit(record, i, key[i]);
    PutUnit(record, 0, key[0]);
}

} // namespace

std::optional<InstanceSlot> InstanceSlotOfKind(int kind)
{
    switch (kind) {
    case 0:
        return InstanceSlot::Preferences;
    case 1:
    case 2:
        return InstanceSlot::StatusWindow;
    case 3:
        return InstanceSlot::Tray;
    default:
        return std::nullopt;
    }
}

bool IsInstanceKeyUsable(std::u16string_view key)
{
    return !key.empty() && key.size() < kInstanceKeyUnits && key[0] != kInstanceEndMarker &&
           key.find(u'\0') == std::u16string_view::npos;
}

void MarkNewInstanceMap(std::span<std::uint8_t> map)
{
    if (map.size() >= kInstanceRecordSize) PutUnit(map.data(), 0, kInstanceEndMarker);
}

InstanceClaim ClaimInstanceSlot(std::span<std::uint8_t> map, std::u16string_view key, InstanceSlot slot,
                                const InstanceWindowCheck& isLive)
{
    // Starts out as result 2, so the early returns below report an unusable map or key.
    InstanceClaim claim;
    if (!IsInstanceKeyUsable(key)) return claim;
    const Walk walk = WalkRecords(map, key);
    if (!walk.endFound) return claim;

    if (walk.match) {
        std::uint8_t* record = Record(map, *walk.match);
        const std::int64_t holder = ReadSlot(record, slot);
        // A placeholder of -1 is not zero, so `isLive` is asked about it too and decides whether a
        // pending claim still counts. Without a callback the slot is taken over.
        if (holder != 0 && isLive && isLive(holder)) {
            claim.result = 1;
            claim.holder = holder;
            return claim;
        }
        WriteSlot(record, slot, kInstanceSlotClaimed);
        claim.result = 0;
        claim.how = holder == 0 ? 1 : 2;
        return claim;
    }

    std::size_t target = 0;
    if (walk.firstFree) {
        target = *walk.firstFree;
    } else {
        // The end record may be taken only while a record follows it to carry the marker.
        if (walk.end + 1 >= kInstanceRecordCount) return claim;
        target = walk.end;
        // The new marker goes in before the old one is overwritten, so a walk in between still
        // finds an end. With the end at 498 it moves to 499; from there no further record can be
        // added.
        PutUnit(Record(map, walk.end + 1), 0, kInstanceEndMarker);
    }
    WriteRecord(Record(map, target), key, slot);
    claim.result = 0;
    claim.how = 3;
    return claim;
}

bool SetInstanceSlot(std::span<std::uint8_t> map, std::u16string_view key, InstanceSlot slot, std::int64_t window)
{
    if (!IsInstanceKeyUsable(key)) return false;
    const Walk walk = WalkRecords(map, key);
    if (!walk.match) return false;
    WriteSlot(Record(map, *walk.match), slot, window);
    return true;
}

bool ClearInstanceSlot(std::span<std::uint8_t> map, std::u16string_view key, InstanceSlot slot)
{
    if (!IsInstanceKeyUsable(key)) return false;
    const Walk walk = WalkRecords(map, key);
    if (!walk.match) return false;
    std::uint8_t* record = Record(map, *walk.match);
    WriteSlot(record, slot, 0);
    // The three windows share one record, so it stays in use while another slot holds a window or
    // a pending claim.
    const bool allEmpty = std::all_of(std::begin(kAllSlots), std::end(kAllSlots),
                                      [record](InstanceSlot each) { return ReadSlot(record, each) == 0; });
    // Zeroing the first unit is enough to free the record; the old key's remaining units are
    // cleared when it is taken again.
    if (allEmpty) PutUnit(record, 0, 0);
    return true;
}

std::optional<std::size_t> FindInstanceRecord(std::span<const std::uint8_t> map, std::u16string_view key)
{
    if (!IsInstanceKeyUsable(key)) return std::nullopt;
    return WalkRecords(map, key).match;
}

std::int64_t InstanceSlotValue(std::span<const std::uint8_t> map, std::size_t record, InstanceSlot slot)
{
    // The index is bounded first, so the multiplication cannot overflow. Index 499 needs the full
    // 533,000 bytes.
    if (record >= kInstanceRecordCount || map.size() < (record + 1) * kInstanceRecordSize) return 0;
    return ReadSlot(map.data() + record * kInstanceRecordSize, slot);
}

} // namespace vig
