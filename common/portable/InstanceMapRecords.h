#pragma once
// The records of the shared instance map: which window of the user's session holds a printer's
// status window, preferences dialog and tray icon. Every program of the session may write the map,
// so its bytes are hostile: a key without its terminator, a missing end marker or a view of the wrong
// size never make these functions read or write outside the map.
//
// 500 records of 1,066 bytes. Bytes 0-1039: the key (printer name, or port name when there is none),
// UTF-16 LE, NUL-terminated, 520 units; a first unit of 255 marks the end of the used records, a first
// unit of 0 a free record. 1040-1041: terminator space. Then three 64-bit little-endian window
// handles at 2-byte-aligned offsets: status window at 1042, preferences dialog at 1050, tray program
// at 1058 (-1 while a tray program starts). The end marker never moves past the last record, so at
// most 499 records are in use.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string_view>

namespace vig {

inline constexpr std::size_t kInstanceRecordCount = 500;
inline constexpr std::size_t kInstanceRecordSize = 1066;
inline constexpr std::size_t kInstanceMapSize = kInstanceRecordCount * kInstanceRecordSize; // 533,000
inline constexpr std::size_t kInstanceKeyUnits = 520;
inline constexpr char16_t kInstanceEndMarker = 255;
// What a claimed slot holds until its owner stores its window.
inline constexpr std::int64_t kInstanceSlotClaimed = -1;

// The slots, by their offset in a record.
enum class InstanceSlot : std::size_t { StatusWindow = 1042, Preferences = 1050, Tray = 1058 };

// The slot of a caller's kind: 0 preferences, 1 and 2 status window, 3 tray program; none for others.
std::optional<InstanceSlot> InstanceSlotOfKind(int kind);

// True for a key the map can hold: not empty, at most 519 units, no NUL, and a first unit that does
// not read as the end marker.
bool IsInstanceKeyUsable(std::u16string_view key);

// Marks a newly created (all zero) map: record 0 is the end.
void MarkNewInstanceMap(std::span<std::uint8_t> map);

struct InstanceClaim {
    int result = 2;          // 0 the slot is the caller's (it holds -1 now), 1 a live window holds it, 2 unusable
    int how = 0;             // with result 0: 1 the slot was empty, 2 its window was dead, 3 a record was taken
    std::int64_t holder = 0; // with result 1: the live window
};

// Decides whether a window handle read from the map still belongs to a window.
using InstanceWindowCheck = std::function<bool(std::int64_t window)>;

// Walks the used records for `key` (ignoring case) and claims its slot: a slot holding a live window
// answers 1; an empty slot, or one whose window `isLive` calls dead, becomes -1 (0). Without a record
// the key takes the first free record, else the end record, whose marker moves to the next record;
// when the end record is the last one, or the map is shorter than 533,000 bytes, has no end marker or
// the key is unusable, the answer is 2.
InstanceClaim ClaimInstanceSlot(std::span<std::uint8_t> map, std::u16string_view key, InstanceSlot slot,
                                const InstanceWindowCheck& isLive);

// Stores `window` in the key's slot; false when the key has no record.
bool SetInstanceSlot(std::span<std::uint8_t> map, std::u16string_view key, InstanceSlot slot, std::int64_t window);

// Empties the key's slot; a record whose three slots are then empty becomes free. False when the key
// has no record.
bool ClearInstanceSlot(std::span<std::uint8_t> map, std::u16string_view key, InstanceSlot slot);

// The index of the key's record among the used ones, if any.
std::optional<std::size_t> FindInstanceRecord(std::span<const std::uint8_t> map, std::u16string_view key);

// The value of one slot of a record (0 when the record lies outside the map).
std::int64_t InstanceSlotValue(std::span<const std::uint8_t> map, std::size_t record, InstanceSlot slot);

} // namespace vig
