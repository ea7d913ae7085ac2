// The shared instance map's records: claims, reuse of free records, the end marker and its limit,
// matching without regard to case, and maps that another program left damaged.

#include "portable/InstanceMapRecords.h"
#include "portable/Text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using vig::InstanceSlot;
using vig::kInstanceRecordSize;

// Exercises the instance map, a byte buffer of fixed-size records, by claiming, filling and
// clearing slots and then looking at the raw bytes. The tests build an empty map with NewMap and
// claim through the Claim helper, which passes a window check that says whether a stored handle is
// still alive. A claim only reserves its slot, so SetInstanceSlot has to follow with the real
// handle, and ClearInstanceSlot gives the slot back. FirstUnit reads the unit that tells a
// record's state: 0 for free, 255 for the end marker, otherwise the start of a key.
std::vector<std::uint8_t> NewMap()
{
    std::vector<std::uint8_t> map(vig::kInstanceMapSize, 0);
    vig::MarkNewInstanceMap(map);
    return map;
}

char16_t FirstUnit(const std::vector<std::uint8_t>& map, std::size_t record)
{
    // Records lie back to back, so record 1 starts at byte kInstanceRecordSize.
    const std::size_t at = record * kInstanceRecordSize;
    // The low byte comes first: an end marker stored as the bytes 255, 0 reads as 255.
    return static_cast<char16_t>(map[at] | (map[at + 1] << 8));
}

std::u16string KeyOf(const std::vector<std::uint8_t>& map, std::size_t record)
{
    std::u16string key;
    // The bound keeps a key without a terminator from being read on into the slots behind it.
    for (std::size_t i = 0; i < vig::kInstanceKeyUnits; ++i) {
        const std::size_t at = record * kInstanceRecordSize + 2 * i;
        const auto unit = static_cast<char16_t>(map[at] | (map[at + 1] << 8));
        if (unit == 0) break;
        key.push_back(unit);
    }
    return key;
}

// These two replace a real window query, so a test decides whether a filled slot blocks a claim
// (live) or is taken over (dead).
const vig::InstanceWindowCheck kAllDead = [](std::int64_t) { return false; };
const vig::InstanceWindowCheck kAllLive = [](std::int64_t) { return true; };

vig::InstanceClaim Claim(std::vector<std::uint8_t>& map, const std::string& key, InstanceSlot slot,
                         const vig::InstanceWindowCheck& isLive = kAllDead)
{
    return vig::ClaimInstanceSlot(map, vig::U16(key), slot, isLive);
}

// Joins the three numbers so one comparison covers the whole outcome. Result is 0 for a granted
// claim, 1 when a live holder keeps the slot and 2 for a refusal. Among granted claims, how is 1
// for an empty slot in a known record, 2 for a dead holder replaced and 3 for a newly taken
// record.
std::string Describe(const vig::InstanceClaim& claim)
{
    return std::to_string(claim.result) + "/" + std::to_string(claim.how) + "/" + std::to_string(claim.holder);
}

// Kinds 1 and 2 share one slot, so they compete for the same claim. Numbers on either side of 0 to
// 3 give no slot at all.
TEST(InstanceMapRecords, KindsChooseTheirSlot)
{
    EXPECT_EQ(vig::InstanceSlotOfKind(0), InstanceSlot::Preferences);
    EXPECT_EQ(vig::InstanceSlotOfKind(1), InstanceSlot::StatusWindow);
    EXPECT_EQ(vig::InstanceSlotOfKind(2), InstanceSlot::StatusWindow);
    EXPECT_EQ(vig::InstanceSlotOfKind(3), InstanceSlot::Tray);
    EXPECT_FALSE(vig::InstanceSlotOfKind(-1));
    EXPECT_FALSE(vig::InstanceSlotOfKind(4));
}

TEST(InstanceMapRecords, AFirstClaimTakesTheEndRecordAndMovesTheMarker)
{
    std::vector<std::uint8_t> map = NewMap();
    EXPECT_EQ(FirstUnit(map, 0), 255);

    EXPECT_EQ(Describe(Claim(map, "NORVA PX-S100", InstanceSlot::Tray)), "0/3/0");
    EXPECT_TRUE(KeyOf(map, 0) == u"NORVA PX-S100");
    // The marker has to move to the next record, or a walk over the map would not know where the
    // used records end.
    EXPECT_EQ(FirstUnit(map, 1), 255);
    // A claimed slot holds -1 until a window handle is stored; 0 means empty, as in the other two
    // slots.
    EXPECT_EQ(vig::InstanceSlotValue(map, 0, InstanceSlot::Tray), -1);
    EXPECT_EQ(vig::InstanceSlotValue(map, 0, InstanceSlot::StatusWindow), 0);
    EXPECT_EQ(vig::InstanceSlotValue(map, 0, InstanceSlot::Preferences), 0);
    // The key's terminator and the terminator space are zero.
    EXPECT_EQ(map[2 * 13], 0);
    // Byte 1040 is 2 * 520, the unit just behind the key's 520 units and just before the first
    // slot at 1042.
    EXPECT_EQ(map[1040], 0);
    EXPECT_EQ(map[1041], 0);
}

TEST(InstanceMapRecords, SlotsAreLittleEndianAtTheirOffsets)
{
    std::vector<std::uint8_t> map = NewMap();
    // SetInstanceSlot finds its record by key and adds none, so the key must be claimed first.
    ASSERT_EQ(Claim(map, "P", InstanceSlot::StatusWindow).result, 0);
    const struct {
        InstanceSlot slot;
        std::size_t offset;
    } slots[] = {{InstanceSlot::StatusWindow, 1042}, {InstanceSlot::Preferences, 1050}, {InstanceSlot::Tray, 1058}};
    for (const auto& s : slots) {
        ASSERT_TRUE(vig::SetInstanceSlot(map, u"P", s.slot, 0x0102030405060708));
        // The value's bytes count down from 8 at the lowest offset to 1 at the highest, so a
        // swapped byte order or a wrong offset shows at once.
        for (std::size_t i = 0; i < 8; ++i) EXPECT_EQ(map[s.offset + i], 8 - i) << s.offset << "+" << i;
        EXPECT_EQ(vig::InstanceSlotValue(map, 0, s.slot), 0x0102030405060708);
    }
    // A window handle of a 32-bit process is stored sign-extended and read back whole.
    ASSERT_TRUE(vig::SetInstanceSlot(map, u"P", InstanceSlot::Tray, -2));
    EXPECT_EQ(vig::InstanceSlotValue(map, 0, InstanceSlot::Tray), -2);
    // Byte 1065 is the last of the tray slot (1058 + 7). It is 0xFF only if the sign was carried
    // through all eight bytes; zero extension would read back as 4294967294.
    EXPECT_EQ(map[1065], 0xFF);
}

TEST(InstanceMapRecords, AKnownKeyAnswersByItsSlot)
{
    std::vector<std::uint8_t> map = NewMap();
    ASSERT_EQ(Claim(map, "NORVA PX-S100", InstanceSlot::Tray).result, 0);
    ASSERT_TRUE(vig::SetInstanceSlot(map, u"NORVA PX-S100", InstanceSlot::Tray, 0x10044));

    // The cases run in order on one map and build on each other. The stored 0x10044 is 65604 in
    // the first answer; the third case replaces it with -1, which the fourth then reports as the
    // holder.
    struct Case {
        const char* name;
        std::string key;
        InstanceSlot slot;
        const vig::InstanceWindowCheck* isLive;
        std::string expected; // result/how/holder
    } cases[] = {
        {"live window, other case", "norva px-s100", InstanceSlot::Tray, &kAllLive, "1/0/65604"},
        {"empty slot of the same record", "NORVA PX-S100", InstanceSlot::StatusWindow, &kAllLive, "0/1/0"},
        {"dead window is taken over", "NORVA px-S100", InstanceSlot::Tray, &kAllDead, "0/2/0"},
        {"a claimed slot counts as its check says", "NORVA PX-S100", InstanceSlot::Tray, &kAllLive, "1/0/-1"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Describe(Claim(map, c.key, c.slot, *c.isLive)), c.expected) << c.name;
        EXPECT_EQ(FirstUnit(map, 1), 255) << c.name << ": no record was added";
    }
}

TEST(InstanceMapRecords, TheWindowCheckSeesOnlyFilledSlots)
{
    std::vector<std::uint8_t> map = NewMap();
    std::vector<std::int64_t> asked;
    // Answers false for each window, so claims go through while the handles asked about are
    // collected.
    const vig::InstanceWindowCheck record = [&asked](std::int64_t window) {
        asked.push_back(window);
        return false;
    };
    Claim(map, "P", InstanceSlot::Tray, record);
    Claim(map, "P", InstanceSlot::Preferences, record);
    vig::SetInstanceSlot(map, u"P", InstanceSlot::Preferences, 77);
    Claim(map, "P", InstanceSlot::Tray, record);
    Claim(map, "P", InstanceSlot::Preferences, record);
    // The first two claims meet empty slots and ask nothing. The third asks about the -1 left by
    // the first, and the fourth about the stored 77.
    EXPECT_EQ(asked, (std::vector<std::int64_t>{-1, 77}));
}

TEST(InstanceMapRecords, KeysMatchWithoutRegardToCase)
{
    std::vector<std::uint8_t> map = NewMap();
    // The hex escape ends after C4 because r is not a hex digit; a letter from a to f there would
    // become part of the escape.
    ASSERT_EQ(Claim(map, "Drucker \xC4rger", InstanceSlot::Tray).result, 0); // Latin-1 A umlaut
    EXPECT_TRUE(vig::FindInstanceRecord(map, vig::U16("DRUCKER \xC4RGER")));
    EXPECT_TRUE(vig::FindInstanceRecord(map, vig::U16("drucker \xE4rger")));
    // One unit less and one unit more both fail, so a key matches over its whole length and not as
    // a prefix.
    EXPECT_FALSE(vig::FindInstanceRecord(map, vig::U16("Drucker \xC4rge")));
    EXPECT_FALSE(vig::FindInstanceRecord(map, vig::U16("Drucker \xC4rgerX")));
}

TEST(InstanceMapRecords, ARecordWithAllSlotsEmptyIsFreedAndReusedFirst)
{
    std::vector<std::uint8_t> map = NewMap();
    ASSERT_EQ(Claim(map, "A", InstanceSlot::Tray).result, 0);
    ASSERT_EQ(Claim(map, "B", InstanceSlot::Tray).result, 0);
    // A second slot under the same key shares record 0, which is why the marker stays at record 2.
    ASSERT_EQ(Claim(map, "A", InstanceSlot::StatusWindow).result, 0);
    EXPECT_EQ(FirstUnit(map, 2), 255);

    EXPECT_TRUE(vig::ClearInstanceSlot(map, u"a", InstanceSlot::Tray));
    EXPECT_EQ(FirstUnit(map, 0), u'A') << "the status window still holds the record";
    EXPECT_TRUE(vig::ClearInstanceSlot(map, u"A", InstanceSlot::StatusWindow));
    EXPECT_EQ(FirstUnit(map, 0), 0) << "all three slots empty: the record is free";
    EXPECT_FALSE(vig::FindInstanceRecord(map, u"A"));
    // Once the record is free its key is gone, so clearing and setting both report failure instead
    // of creating a record.
    EXPECT_FALSE(vig::ClearInstanceSlot(map, u"A", InstanceSlot::Tray));
    EXPECT_FALSE(vig::SetInstanceSlot(map, u"A", InstanceSlot::Tray, 5));

    // A new key takes the free record; the end marker stays where it is.
    EXPECT_EQ(Describe(Claim(map, "A much longer printer name", InstanceSlot::Preferences)), "0/3/0");
    EXPECT_TRUE(KeyOf(map, 0) == u"A much longer printer name");
    EXPECT_EQ(vig::InstanceSlotValue(map, 0, InstanceSlot::Preferences), -1);
    EXPECT_EQ(vig::InstanceSlotValue(map, 0, InstanceSlot::StatusWindow), 0);
    EXPECT_EQ(FirstUnit(map, 2), 255);
    // A shorter key in a reused record is not followed by the longer one's rest.
    EXPECT_TRUE(vig::ClearInstanceSlot(map, u"A much longer printer name", InstanceSlot::Preferences));
    // KeyOf stops at the first zero unit, so reading back just C shows that the new key was
    // terminated over the old one.
    ASSERT_EQ(Claim(map, "C", InstanceSlot::Tray).result, 0);
    EXPECT_TRUE(KeyOf(map, 0) == u"C");
}

TEST(InstanceMapRecords, AtMost499RecordsAreInUse)
{
    std::vector<std::uint8_t> map = NewMap();
    // Keys go in one after another, so printer N lands in record N and the marker ends up in
    // record 499.
    for (int i = 0; i < 499; ++i)
        ASSERT_EQ(Claim(map, "printer " + std::to_string(i), InstanceSlot::Tray).result, 0) << i;
    EXPECT_EQ(FirstUnit(map, 499), 255);
    EXPECT_EQ(Claim(map, "one more", InstanceSlot::Tray).result, 2) << "the end record is the last one";
    EXPECT_EQ(FirstUnit(map, 499), 255);
    // Known keys still answer, and a freed record makes room again.
    EXPECT_EQ(Claim(map, "PRINTER 498", InstanceSlot::StatusWindow).result, 0);
    ASSERT_TRUE(vig::ClearInstanceSlot(map, u"printer 17", InstanceSlot::Tray));
    EXPECT_EQ(Describe(Claim(map, "one more", InstanceSlot::Tray)), "0/3/0");
    // The new key sits in record 17, the one freed above, and with that the map is full again.
    EXPECT_EQ(vig::FindInstanceRecord(map, u"one more"), 17u);
    EXPECT_EQ(Claim(map, "and another", InstanceSlot::Tray).result, 2);
}

TEST(InstanceMapRecords, UnusableKeysAreRefused)
{
    std::vector<std::uint8_t> map = NewMap();
    // Each of these would break the layout: an empty key reads as a free record, 520 units leave
    // no room for the terminator, a leading 0xFF looks like the end marker, and an inner zero cuts
    // the key short. The explicit length 12 keeps that zero in the string.
    const std::u16string cases[] = {
        u"",
        std::u16string(520, u'x'),
        std::u16string(1, char16_t{0xFF}) + u"rst letter reads as the end marker",
        std::u16string(u"embedded\0nul", 12),
    };
    for (const std::u16string& key : cases) {
        EXPECT_EQ(vig::ClaimInstanceSlot(map, key, InstanceSlot::Tray, kAllDead).result, 2) << key.size();
        EXPECT_FALSE(vig::SetInstanceSlot(map, key, InstanceSlot::Tray, 1));
    }
    // Refused keys must leave the map as it was, with the marker still in record 0.
    EXPECT_EQ(FirstUnit(map, 0), 255);
    EXPECT_EQ(vig::ClaimInstanceSlot(map, std::u16string(519, u'x'), InstanceSlot::Tray, kAllDead).result, 0);
    EXPECT_EQ(FirstUnit(map, 1), 255);
}

TEST(InstanceMapRecords, DamagedMapsAreNotUsable)
{
    // Too short for 500 records.
    std::vector<std::uint8_t> shortMap(vig::kInstanceMapSize - 1, 0);
    vig::MarkNewInstanceMap(shortMap);
    EXPECT_EQ(Claim(shortMap, "P", InstanceSlot::Tray).result, 2);
    // A slot of the last record reads as 0, the empty value, when the map is too short to hold it.
    EXPECT_EQ(vig::InstanceSlotValue(shortMap, 499, InstanceSlot::Tray), 0);

    // No end marker anywhere (every record free): nothing is written.
    std::vector<std::uint8_t> zeros(vig::kInstanceMapSize, 0);
    EXPECT_EQ(Claim(zeros, "P", InstanceSlot::Tray).result, 2);
    EXPECT_EQ(zeros, std::vector<std::uint8_t>(vig::kInstanceMapSize, 0));

    // A record whose key fills all 520 units and the terminator space matches no key, not even its
    // own first 519 units, and the walk goes on past it.
    std::vector<std::uint8_t> map = NewMap();
    // 521 units cover bytes 0 to 1041, so the filling stops right before the first slot.
    for (std::size_t i = 0; i < 521; ++i) {
        map[2 * i] = 'A';
        map[2 * i + 1] = 0;
    }
    map[kInstanceRecordSize] = 255;
    EXPECT_FALSE(vig::FindInstanceRecord(map, std::u16string(519, u'A')));
    // Record 0 is neither a match nor free, so the claim takes the end record, which is record 1.
    EXPECT_EQ(Describe(Claim(map, std::string(519, 'A'), InstanceSlot::Tray)), "0/3/0");
    EXPECT_EQ(vig::FindInstanceRecord(map, std::u16string(519, u'a')), 1u);
}

} // namespace
