// Claims, stores and clears slots in an instance map that another program may have damaged: a fresh
// map with a few records, patched byte by byte as the input says, in a buffer of exactly the map's
// size (or one byte less), so that any access outside it is caught.
//
// Input: [flags] [key length] [key, 2 bytes a unit] then patches of 4 bytes {offset (3 bytes), value}.
// Flags: bits 0-1 the slot's kind, bit 2 every window is live, bit 3 the buffer is one byte short.
#include "portable/InstanceMapRecords.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2) return 0;
    const std::uint8_t flags = data[0];
    const std::size_t keyUnits = data[1] % 64;
    if (size < 2 + 2 * keyUnits) return 0;
    std::u16string key;
    for (std::size_t i = 0; i < keyUnits; ++i)
        key.push_back(static_cast<char16_t>(data[2 + 2 * i] | (data[3 + 2 * i] << 8)));
    const vig::InstanceSlot slot = *vig::InstanceSlotOfKind(flags & 3);
    const bool allLive = (flags & 4) != 0;

    const std::size_t mapSize = vig::kInstanceMapSize - ((flags & 8) ? 1 : 0);
    const std::unique_ptr<std::uint8_t[]> buffer(new std::uint8_t[mapSize]());
    const std::span<std::uint8_t> map(buffer.get(), mapSize);
    vig::MarkNewInstanceMap(map);
    const vig::InstanceWindowCheck dead = [](std::int64_t) { return false; };
    vig::ClaimInstanceSlot(map, u"first", vig::InstanceSlot::Tray, dead);
    vig::ClaimInstanceSlot(map, u"second", vig::InstanceSlot::StatusWindow, dead);
    for (std::size_t at = 2 + 2 * keyUnits; at + 4 <= size; at += 4) {
        const std::size_t offset = (data[at] | (data[at + 1] << 8) | (data[at + 2] << 16)) % mapSize;
        buffer[offset] = data[at + 3];
    }

    bool asked = false;
    const vig::InstanceWindowCheck isLive = [&asked, allLive](std::int64_t window) {
        if (window == 0) std::abort(); // empty slots are never live
        asked = true;
        return allLive;
    };
    const vig::InstanceClaim claim = vig::ClaimInstanceSlot(map, key, slot, isLive);
    if (claim.result == 1 && (!asked || !allLive)) std::abort();
    if (claim.result == 0) {
        const std::optional<std::size_t> record = vig::FindInstanceRecord(map, key);
        if (!record || *record >= vig::kInstanceRecordCount - 1) std::abort();
        if (vig::InstanceSlotValue(map, *record, slot) != vig::kInstanceSlotClaimed) std::abort();
        if (!vig::SetInstanceSlot(map, key, slot, 0x1234)) std::abort();
        if (!vig::ClearInstanceSlot(map, key, slot)) std::abort();
    }
    return 0;
}
