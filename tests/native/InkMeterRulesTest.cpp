// The ink meter's byte-only rules: what each command does to the meter's state, how values are
// clamped and foreign indexes refused, and what the meter shows for a state (style, level, colour,
// marks, bands) and where (lid, body, level line, mark, label).

#include "window/portable/InkMeterCommands.h"
#include "window/portable/InkMeterLook.h"
#include "window/portable/InkTankGeometry.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <utility>

namespace {

using vig::InkMeterState;
using Block = std::array<std::int32_t, vig::kMeterBlockWords>;

InkMeterState FreshMeter()
{
    // The braces set every member to zero first, so whatever the start values leave alone is still
    // defined.
    InkMeterState state{};
    vig::InitInkMeterState(state);
    return state;
}

// A meter set up on slot `slot` with type `type`, as the ink tank view does it.
InkMeterState SlotMeter(int type, int slot)
{
    InkMeterState state = FreshMeter();
    // Words that are not set below reach the command as 0.
    Block block{};
    block[vig::kBlockType] = type;
    block[vig::kBlockSlot] = slot;
    // A maximum of 100 lets the tank use its full height. The geometry tests lower it to 50 to get
    // half a tank.
    block[vig::kBlockSlotMax] = 100;
    block[vig::kBlockFlag] = -1;
    // The set-up runs as a command instead of writing the fields, so it also empties the slot's
    // value and becomes the last command. Tests that need other values or another last command
    // must set them afterwards.
    vig::ApplyMeterCommand(state, vig::kMeterSetUpSlot, block.data());
    return state;
}

TEST(InkMeterCommands, StartValues)
{
    const InkMeterState state = FreshMeter();
    EXPECT_EQ(state.enabled, 1);
    // The warning value starts at 1, which lets a warning show its label without any command
    // having set it.
    EXPECT_EQ(state.warningValue, 1);
    EXPECT_EQ(state.clickCommand, -1);
    EXPECT_EQ(state.background, vig::Rgb(0, 128, 128));
    EXPECT_EQ(state.opaque, 0);
}

TEST(InkMeterCommands, EachCommandChangesWhatItsRowSays)
{
    struct Case {
        const char* name;
        int type; // the meter's type before the command
        int command;
        // Commands that need no input leave this null, and the block then stays all zero.
        std::function<void(Block&)> fill;
        std::function<void(const InkMeterState&)> check;
    };
    // Values 1-12 of the meter start at 10 + index, so that a changed value shows.
    const Case cases[] = {
        {"0 takes the type and the attribute, value 1 to 0", 1, 0,
         [](Block& b) {
             b[0] = 9;
             // The attribute is 64 bits wide and spread over two words, the low half in word 2 and
             // the high half in word 3.
             b[2] = 0x12345678;
             // The constant is larger than a signed 32-bit number can hold, so the cast passes its
             // bits on as a negative word.
             b[3] = static_cast<std::int32_t>(0x9ABCDEF0u);
         },
         [](const InkMeterState& s) {
             EXPECT_EQ(s.type, 9);
             EXPECT_EQ(s.value[1], 0);
             // With its top bit set the signed attribute is negative, so it is compared as
             // unsigned.
             EXPECT_EQ(static_cast<std::uint64_t>(s.attribute), 0x9ABCDEF012345678u);
         }},
        {"1 copies value 1", 1, 1, [](Block& b) { b[1] = 42; },
         [](const InkMeterState& s) { EXPECT_EQ(s.value[1], 42); }},
        {"2 sets value 1 low", 1, 2, nullptr, [](const InkMeterState& s) { EXPECT_EQ(s.value[1], 5); }},
        {"3 empties value 1", 1, 3, nullptr, [](const InkMeterState& s) { EXPECT_EQ(s.value[1], 0); }},
        {"5 empties values 2-7", 1, 5, [](Block& b) { b[0] = 6; },
         [](const InkMeterState& s) {
             // Besides emptying the values, the command takes over the type from word 0. Value 8
             // still being 10 + 8 = 18 shows that the clearing stops at 7.
             EXPECT_EQ(s.type, 6);
             for (int i = 2; i <= 7; ++i) EXPECT_EQ(s.value[i], 0) << i;
             EXPECT_EQ(s.value[8], 18);
         }},
        {"6 copies values 2-6", 5, 6,
         [](Block& b) {
             for (int i = 1; i <= 12; ++i) b[i] = 60 + i;
         },
         [](const InkMeterState& s) {
             EXPECT_EQ(s.value[2], 62);
             EXPECT_EQ(s.value[6], 66);
             // Only type 7 uses value 7. For type 5 it keeps its start of 17, although the block
             // offered 67.
             EXPECT_EQ(s.value[7], 17);
         }},
        {"6 copies values 2-7 for type 7", 7, 6,
         [](Block& b) {
             for (int i = 1; i <= 12; ++i) b[i] = 60 + i;
         },
         [](const InkMeterState& s) { EXPECT_EQ(s.value[7], 67); }},
        {"7 copies for the two-ink kinds", 2, 7, [](Block& b) { b[5] = 33; },
         [](const InkMeterState& s) { EXPECT_EQ(s.value[5], 33); }},
        {"7 says low for the others", 4, 7, nullptr,
         [](const InkMeterState& s) {
             // Low is the fixed level 5. Types other than the two-ink kinds ignore the block here,
             // so it may be missing its levels.
             EXPECT_EQ(s.value[2], 5);
             EXPECT_EQ(s.value[6], 5);
             EXPECT_EQ(s.value[7], 17);
         }},
        {"8 clears values 2-7 for type 7", 7, 8, nullptr,
         [](const InkMeterState& s) {
             EXPECT_EQ(s.value[7], 0);
             EXPECT_EQ(s.value[8], 18);
         }},
        {"9 empties the value of the new type", 1, 9, [](Block& b) { b[0] = 4; },
         [](const InkMeterState& s) {
             // The type changes first and then picks the value to empty: value 4 becomes 0, not
             // value 1 of the old type.
             EXPECT_EQ(s.type, 4);
             EXPECT_EQ(s.value[4], 0);
         }},
        {"11 copies the value of the type", 3, 11, [](Block& b) { b[3] = 71; },
         [](const InkMeterState& s) { EXPECT_EQ(s.value[3], 71); }},
        {"12 empties the value of the type", 3, 12, nullptr, [](const InkMeterState& s) { EXPECT_EQ(s.value[3], 0); }},
        {"13 sets up a slot", 1, 13,
         [](Block& b) {
             // The set-up block has the type in word 0. Words 64 to 69 carry the low and high half
             // of the attribute, the slot, its maximum, the alignment and the click command.
             b[0] = 2;
             b[64] = 7;
             b[65] = 1;
             b[66] = 4;
             b[67] = 80;
             b[68] = 1;
             b[69] = 1234;
         },
         [](const InkMeterState& s) {
             EXPECT_EQ(s.type, 2);
             // Word 65 is the high half, so 1 there and 7 in word 64 make 4294967303.
             EXPECT_EQ(s.attribute, (std::int64_t{1} << 32) + 7);
             EXPECT_EQ(s.slot, 4);
             EXPECT_EQ(s.slotMax, 80);
             EXPECT_EQ(s.bottomAlign, 1);
             EXPECT_EQ(s.clickCommand, 1234);
             // Only the new slot is emptied. Its neighbour keeps 13, so setting up one slot leaves
             // the other levels alone.
             EXPECT_EQ(s.value[4], 0);
             EXPECT_EQ(s.value[3], 13);
         }},
        {"15 copies the slot's value and the warning value", 1, 15,
         [](Block& b) {
             // The meter sits on slot 2, so its level is read from word 2. Word 68 is the warning
             // value here, while for commands 18 to 20 the same word carries the error value.
             b[2] = 8;
             b[68] = 0;
         },
         [](const InkMeterState& s) {
             EXPECT_EQ(s.value[2], 8);
             EXPECT_EQ(s.warningValue, 0);
         }},
        {"16 empties the slot", 1, 16, nullptr, [](const InkMeterState& s) { EXPECT_EQ(s.value[2], 0); }},
        {"17 clears the warning value", 1, 17, nullptr, [](const InkMeterState& s) { EXPECT_EQ(s.warningValue, 0); }},
        {"18 copies the slot's value and the error", 1, 18,
         [](Block& b) {
             b[2] = 40;
             b[68] = 1;
             b[69] = 1;
         },
         [](const InkMeterState& s) {
             // Level and error arrive together in one command, the error value from word 68 and
             // its flag from word 69.
             EXPECT_EQ(s.value[2], 40);
             EXPECT_EQ(s.errorValue, 1);
             EXPECT_EQ(s.errorFlag, 1);
         }},
        {"19 copies value 1 and the error", 1, 19,
         [](Block& b) {
             b[1] = 30;
             b[68] = 2;
             b[69] = 3;
         },
         [](const InkMeterState& s) {
             EXPECT_EQ(s.value[1], 30);
             EXPECT_EQ(s.errorValue, 2);
             EXPECT_EQ(s.errorFlag, 3);
         }},
        {"20 copies values 2-6 and the error", 5, 20,
         [](Block& b) {
             b[6] = 1;
             b[7] = 2;
             b[68] = 1;
         },
         [](const InkMeterState& s) {
             EXPECT_EQ(s.value[6], 1);
             // As with command 6, type 5 takes values 2 to 6 only, so the 2 in word 7 is ignored.
             EXPECT_EQ(s.value[7], 17);
             EXPECT_EQ(s.errorValue, 1);
         }},
        {"24 sets the slot to 1", 1, 24, nullptr, [](const InkMeterState& s) { EXPECT_EQ(s.value[2], 1); }},
        {"26 makes the meter opaque on the colour", 1, 26, [](Block& b) { b[0] = 0x00FFFFFF; },
         [](const InkMeterState& s) {
             // The colour travels in word 0, where other commands have the type. A case that fills
             // word 0 must therefore know which command reads it.
             EXPECT_EQ(s.opaque, 1);
             EXPECT_EQ(s.background, vig::Rgb(255, 255, 255));
         }},
        {"27 sets its flag", 1, 27, nullptr, [](const InkMeterState& s) { EXPECT_EQ(s.lightBlack, 1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Slot 2 differs from the type in nearly all cases, so a command that picks its value by
        // the wrong one of the two changes the wrong number.
        InkMeterState state = SlotMeter(c.type, 2);
        // This has to follow the set-up, which would otherwise set the slot's value back to 0.
        for (int i = 1; i <= 12; ++i) state.value[i] = 10 + i;
        Block block{};
        if (c.fill) c.fill(block);
        EXPECT_EQ(vig::ApplyMeterCommand(state, c.command, block.data()), vig::kMeterCommandDone);
        // The last command is part of the state because it decides style, level, colour and marks
        // later on.
        EXPECT_EQ(state.lastCommand, c.command);
        c.check(state);
    }
}

TEST(InkMeterCommands, ValuesAreClampedAfterEveryCommand)
{
    InkMeterState state = SlotMeter(2, 1);
    Block block{};
    block[1] = 150;
    vig::ApplyMeterCommand(state, vig::kMeterSetLevel, block.data());
    // The range of a value is 0 to 100, so 150 ends at 100 and, below, -20 at 0.
    EXPECT_EQ(state.value[1], 100);
    block[1] = -20;
    vig::ApplyMeterCommand(state, vig::kMeterSetLevel, block.data());
    EXPECT_EQ(state.value[1], 0);
    // Words 2 and 3 are an attribute for command 0 and values for command 6: a large attribute
    // never shows as a value.
    block[2] = 0x7FFFFFFF;
    block[3] = -1;
    // Type 2 copies values 2 to 6 here, and the block still holds -20 in word 1, which this
    // command does not read.
    vig::ApplyMeterCommand(state, 6, block.data());
    EXPECT_EQ(state.value[2], 100);
    EXPECT_EQ(state.value[3], 0);
}

TEST(InkMeterCommands, TypesAndSlotsOutsideTheValuesWriteNothing)
{
    // Values exist for the indexes 1 to 12. The list takes the nearest numbers outside, 0 and 13,
    // a negative one and two that lie far beyond the array.
    for (const int index : {0, 13, -1, 70, 1 << 30}) {
        SCOPED_TRACE(index);
        // Type and slot both get the bad index, so commands that choose by type and those that
        // choose by slot are covered together.
        InkMeterState state = SlotMeter(index, index);
        for (int i = 1; i <= 12; ++i) state.value[i] = 50;
        Block block{};
        // Command 9 takes its type from the block, so the bad index has to stand there as well.
        block[0] = index;
        for (const int command : {9, 10, 12, 14, 15, 16, 18, 24}) vig::ApplyMeterCommand(state, command, block.data());
        for (int i = 1; i <= 12; ++i) EXPECT_EQ(state.value[i], 50) << "value " << i;
        // Reading is guarded like writing: the last command was 24, which shows the slot's level,
        // and a slot without a value shows 0.
        EXPECT_EQ(vig::ShownLevel(state), 0);
    }
}

TEST(InkMeterCommands, UnknownCommandsAndMissingBlocksChangeNothing)
{
    InkMeterState state = SlotMeter(2, 3);
    state.value[3] = 60;
    const InkMeterState before = state;
    // An unknown number is answered with 7 before any block is read, so a null block does no harm
    // here.
    for (const int command : {28, 100, -1}) EXPECT_EQ(vig::ApplyMeterCommand(state, command, nullptr), 7) << command;
    // A known command that needs its block refuses a null one instead of reading it.
    EXPECT_EQ(vig::ApplyMeterCommand(state, vig::kMeterSetLevel, nullptr), vig::kMeterCommandRefused);
    // Comparing the whole state also covers the last command: a refused or unknown command is not
    // recorded, so the meter keeps its look.
    EXPECT_EQ(std::memcmp(&state, &before, sizeof state), 0);

    // Type 7 answers 8.
    state.type = 7;
    EXPECT_EQ(vig::ApplyMeterCommand(state, 28, nullptr), 8);
    // The commands that read no block work without one.
    state.type = 2;
    EXPECT_EQ(vig::ApplyMeterCommand(state, vig::kMeterLevelEmpty, nullptr), vig::kMeterCommandDone);
    // The meter has type 2 and slot 3. Value 3 going to 0 shows that this command picks by slot
    // and not by type.
    EXPECT_EQ(state.value[3], 0);
}

TEST(InkMeterCommands, DisablingClearsTheValues)
{
    InkMeterState state = SlotMeter(2, 3);
    for (int i = 1; i <= 12; ++i) state.value[i] = 70;
    // Disabling empties all twelve values, so the old levels are gone from the state and have to
    // be sent again after enabling.
    vig::EnableMeter(state, false);
    EXPECT_EQ(state.enabled, 0);
    for (int i = 1; i <= 12; ++i) EXPECT_EQ(state.value[i], 0);
    vig::EnableMeter(state, true);
    EXPECT_EQ(state.enabled, 1);
}

TEST(InkMeterLook, StyleLevelAndColourFollowTheLastCommand)
{
    struct Case {
        int command;
        vig::MeterStyle style;
        int level;          // values: 1 -> 11, type (3) -> 13, slot (2) -> 12, multi kind 3 -> min(13, 16)
        vig::Colour colour; // for type 3 (magenta)
    };
    const vig::Colour black = vig::Rgb(0, 0, 0);
    const vig::Colour magenta = vig::Rgb(255, 0, 255);
    const Case cases[] = {
        {0, vig::MeterStyle::Tank, 11, black},        {3, vig::MeterStyle::Tank, 11, black},
        {4, vig::MeterStyle::None, 0, black},         {5, vig::MeterStyle::MultiInk, 13, black},
        {8, vig::MeterStyle::MultiInk, 13, black},    {9, vig::MeterStyle::Tank, 13, magenta},
        {12, vig::MeterStyle::Tank, 13, magenta},     {13, vig::MeterStyle::Tank, 12, magenta},
        {17, vig::MeterStyle::None, 0, black},        {18, vig::MeterStyle::Tank, 12, magenta},
        {19, vig::MeterStyle::Tank, 11, black},       {20, vig::MeterStyle::MultiInk, 13, black},
        {21, vig::MeterStyle::Cylinder, 12, magenta}, {25, vig::MeterStyle::Cylinder, 12, magenta},
        {26, vig::MeterStyle::None, 0, black},        {27, vig::MeterStyle::None, 0, black},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        // Type 3, slot 2 and value 1 hold the different levels 13, 12 and 11, so the level shown
        // tells which index a command uses.
        InkMeterState state = SlotMeter(3, 2);
        for (int i = 1; i <= 12; ++i) state.value[i] = 10 + i;
        // The last command is set directly, since running the command would change the values that
        // are being read.
        state.lastCommand = c.command;
        // The style depends on the command alone, while level and colour also need the state.
        EXPECT_EQ(vig::StyleOf(c.command), c.style);
        EXPECT_EQ(vig::ShownLevel(state), c.level);
        EXPECT_EQ(vig::InkColour(state), c.colour);
    }
}

TEST(InkMeterLook, ColoursOfTheTypes)
{
    const vig::Colour expected[] = {vig::Rgb(0, 0, 0),     vig::Rgb(0, 255, 255),   vig::Rgb(255, 0, 255),
                                    vig::Rgb(255, 255, 0), vig::Rgb(128, 255, 255), vig::Rgb(255, 128, 255),
                                    vig::Rgb(128, 128, 0), vig::Rgb(128, 128, 128), vig::Rgb(255, 0, 80),
                                    vig::Rgb(80, 0, 255),  vig::Rgb(192, 192, 192), vig::Rgb(196, 196, 196)};
    // Types count from 1 and the array from 0. Type 0, like type 1, gives black.
    for (int type = 1; type <= 12; ++type) EXPECT_EQ(vig::TypeColour(type), expected[type - 1]) << type;
    EXPECT_EQ(vig::TypeColour(0), vig::Rgb(0, 0, 0));

    // Black in error turns light grey once command 27 came.
    InkMeterState state = SlotMeter(1, 1);
    // Command 18 reports an error. The flag changes the colour only after such a command, so
    // command 14 below goes back to black while the flag is still set.
    state.lastCommand = 18;
    EXPECT_EQ(vig::InkColour(state), vig::Rgb(0, 0, 0));
    state.lightBlack = 1;
    EXPECT_EQ(vig::InkColour(state), vig::Rgb(192, 192, 192));
    state.lastCommand = 14;
    EXPECT_EQ(vig::InkColour(state), vig::Rgb(0, 0, 0));
}

TEST(InkMeterLook, MarksAndLabel)
{
    struct Case {
        int command;
        int errorValue;
        int warningValue;
        vig::MeterMark mark;
        bool label;
    };
    // Command 16 shows the error mark by itself, but 18 and 25 need an error value other than 0.
    // Command 15 warns even with a warning value of 0, and that value only decides about the
    // label. Command 2 warns without a label.
    const Case cases[] = {
        {14, 0, 1, vig::MeterMark::None, false},    {15, 0, 1, vig::MeterMark::Warning, true},
        {15, 0, 0, vig::MeterMark::Warning, false}, {16, 0, 1, vig::MeterMark::Error, false},
        {18, 0, 1, vig::MeterMark::None, false},    {18, 1, 1, vig::MeterMark::Error, false},
        {25, 1, 0, vig::MeterMark::Error, false},   {2, 0, 1, vig::MeterMark::Warning, false},
        {11, 0, 1, vig::MeterMark::Warning, true},  {23, 0, 1, vig::MeterMark::Warning, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        InkMeterState state = SlotMeter(2, 1);
        state.lastCommand = c.command;
        state.errorValue = c.errorValue;
        state.warningValue = c.warningValue;
        EXPECT_EQ(vig::MarkOf(state), c.mark);
        EXPECT_EQ(vig::ShowsLabel(state), c.label);
        // Disabling goes through the field alone, so the values and the last command stay and the
        // missing mark can only come from the flag.
        state.enabled = 0;
        EXPECT_EQ(vig::MarkOf(state), vig::MeterMark::None) << "a disabled meter shows no mark";
    }
    // Command 7 labels only the two-ink kinds.
    InkMeterState state = SlotMeter(3, 1);
    state.lastCommand = 7;
    EXPECT_TRUE(vig::ShowsLabel(state));
    state.type = 4;
    EXPECT_FALSE(vig::ShowsLabel(state));
}

TEST(InkMeterLook, BandsOfTheMultiInkKinds)
{
    struct Case {
        int kind;
        std::size_t bands;
        int share;
        bool toEdge;
        int level; // values 2-7 are 70, 60, 50, 40, 30, 20
    };
    // The shares are rounded up: three bands of 34 make 102 and six of 17 also make 102. For these
    // two kinds the last band runs to the edge instead of using its share, while 50, 25 and 20
    // divide evenly.
    const Case cases[] = {{2, 2, 50, false, 40}, {3, 2, 50, false, 30}, {4, 3, 34, true, 50},
                          {5, 4, 25, false, 40}, {6, 5, 20, false, 30}, {7, 6, 17, true, 20},
                          {8, 4, 25, false, 40}, {1, 0, 0, false, 0},   {9, 0, 0, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        InkMeterState state = FreshMeter();
        state.type = c.kind;
        // The values fall from 70 to 20, so the lowest one names the last value in use. Kind 3
        // shows 30, which is value 6, and kind 4 shows 50, which is value 4.
        for (int i = 2; i <= 7; ++i) state.value[i] = 90 - 10 * i;
        const vig::MultiInkLook look = vig::MultiInkLookOf(state);
        EXPECT_EQ(look.bands.size(), c.bands);
        EXPECT_EQ(look.sharePercent, c.share);
        EXPECT_EQ(look.lastReachesEdge, c.toEdge);
        // The level of a multi-ink meter is that of its emptiest ink. Kinds without bands, here 1
        // and 9, give 0.
        EXPECT_EQ(look.level, c.level);
    }
    InkMeterState state = FreshMeter();
    state.type = 8;
    EXPECT_EQ(vig::MultiInkLookOf(state).bands.front().colour, vig::Rgb(0, 0, 0)) << "kind 8 starts with black";
}

TEST(InkMeterLook, GreyPalette)
{
    EXPECT_EQ(vig::GreyPaletteLevel(0), 0u);
    EXPECT_EQ(vig::GreyPaletteLevel(32), 127u);
    // The scale stops short of white: 63 gives 251, not 255.
    EXPECT_EQ(vig::GreyPaletteLevel(63), 251u);
}

TEST(InkTankGeometry, LidBodyAndLevelLine)
{
    // 30 x 100: unit min(100 / 10 + 1, 30 / 7 + 1) = 5, lid 7, usable height 100 - 7 - 2 = 91.
    InkMeterState state = SlotMeter(2, 1);
    state.lastCommand = vig::kMeterSetLevel;
    struct Case {
        int level;
        int levelY;
    };
    // The line lies below the lid by the empty share of the usable height, with fractions cut off.
    // At 50 that is 91 x 50 / 100 = 45, so 7 + 45 = 52. At 1 it is 90, so 97, one pixel above the
    // bottom.
    for (const Case c : {Case{100, 7}, Case{50, 52}, Case{0, 98}, Case{1, 97}}) {
        const vig::InkTankGeometry g =
            vig::ComputeInkTankGeometry(30, 100, state, c.level, vig::MeterMark::None, false);
        EXPECT_EQ(g.unit, 5);
        EXPECT_EQ(g.lidHeight, 7);
        EXPECT_EQ(g.bodyTop, 7);
        EXPECT_EQ(g.bodyBottom, 98);
        EXPECT_EQ(g.levelY, c.levelY) << "level " << c.level;
        // The first and the last of the five ticks lie on the top and bottom of the body.
        EXPECT_EQ(g.tickY[0], 7);
        EXPECT_EQ(g.tickY[4], 98);
        EXPECT_LT(g.bodyLeft, g.bodyRight);
    }

    // A slot maximum of 50 halves the tank; bottom-aligned, it moves down by the other half.
    state.slotMax = 50;
    vig::InkTankGeometry g = vig::ComputeInkTankGeometry(30, 100, state, 100, vig::MeterMark::None, false);
    // Half of 91 is cut to 45, and the other 46 pixels become the shift when the tank is
    // bottom-aligned. Shift and height still add up to 91, so the bottom stays at 7 + 46 + 45 =
    // 98.
    EXPECT_EQ(g.bodyBottom - g.bodyTop, 45);
    EXPECT_EQ(g.shift, 0);
    state.bottomAlign = 1;
    g = vig::ComputeInkTankGeometry(30, 100, state, 100, vig::MeterMark::None, false);
    EXPECT_EQ(g.shift, 46);
    EXPECT_EQ(g.bodyBottom, 98);
    // At level 100 the line is the top of the tank, which moved down with the shift.
    EXPECT_EQ(g.levelY, 7 + 46);
    // Commands that are not slot levels use the whole height.
    state.lastCommand = 1;
    // The maximum of 50 and the alignment are still set, but command 1 does not show a slot, so
    // both are ignored.
    g = vig::ComputeInkTankGeometry(30, 100, state, 0, vig::MeterMark::None, false);
    EXPECT_EQ(g.bodyBottom - g.bodyTop, 91);
}

TEST(InkTankGeometry, TheMarkNeverCoversTheLevelLine)
{
    InkMeterState state = SlotMeter(2, 1);
    state.lastCommand = 15;
    // Low: the mark sits in the empty part at the top.
    vig::InkTankGeometry g = vig::ComputeInkTankGeometry(30, 100, state, 5, vig::MeterMark::Warning, false);
    // The position counts only when the flag is set, so the test stops here rather than compare
    // coordinates without a meaning.
    ASSERT_TRUE(g.hasMark);
    EXPECT_EQ(g.markX, 30 - vig::kMeterMarkSize);
    // At level 5 the line is at 7 + 91 x 95 / 100 = 93, which leaves the room above it for the
    // mark.
    EXPECT_LT(g.markY + vig::kMeterMarkSize, g.levelY);
    // Full: it goes into the ink below the line.
    g = vig::ComputeInkTankGeometry(30, 100, state, 100, vig::MeterMark::Error, false);
    ASSERT_TRUE(g.hasMark);
    // At level 100 the line lies at the lid, so there is no empty part and the mark has to start
    // below it.
    EXPECT_GT(g.markY, g.levelY);
    // A label takes the mark's place and pushes the mark down by its height.
    g = vig::ComputeInkTankGeometry(30, 100, state, 5, vig::MeterMark::Warning, true);
    ASSERT_TRUE(g.hasLabel);
    // The mark follows directly under the label, and both together must still end above the line.
    EXPECT_EQ(g.markY, g.labelTop + vig::kMeterLabelHeight);
    EXPECT_LT(g.markY + vig::kMeterMarkSize, g.levelY);
    EXPECT_TRUE(g.labelSpansClient) << "the body of a 30-pixel meter is too narrow for the label";
    // No room on either side of the line: no mark.
    g = vig::ComputeInkTankGeometry(30, 30, state, 50, vig::MeterMark::Warning, false);
    EXPECT_FALSE(g.hasMark);
    // No mark asked for, none placed.
    g = vig::ComputeInkTankGeometry(30, 100, state, 5, vig::MeterMark::None, true);
    // The label depends on the mark: asking for a label alone places neither of them.
    EXPECT_FALSE(g.hasMark || g.hasLabel);
}

TEST(InkTankGeometry, TinyAndEmptyControlsGiveAnEmptyBody)
{
    const InkMeterState state = SlotMeter(2, 1);
    // Zero, very small and negative sizes must all pass through the arithmetic without a usable
    // body coming out.
    for (const auto& [w, h] : {std::pair{0, 0}, std::pair{3, 2}, std::pair{-5, -5}}) {
        const vig::InkTankGeometry g = vig::ComputeInkTankGeometry(w, h, state, 50, vig::MeterMark::Error, true);
        // The edges may meet or even cross, in width or in height. Drawing code has to test for
        // both before it takes the body as a rectangle.
        EXPECT_TRUE(g.bodyRight <= g.bodyLeft || g.bodyBottom <= g.bodyTop);
        EXPECT_FALSE(g.hasMark);
    }
}

} // namespace
