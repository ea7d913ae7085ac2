/*
 * Applies one numbered command to the ink meter's state, taking its arguments from a block of
 * 32-bit words. ApplyMeterCommand turns away unknown numbers and missing blocks, changes the
 * state, then records the command and clamps the values. The set-up commands store the type or
 * slot by which later commands pick the value they write, so they have to come first. The recorded
 * command is what the rules in InkMeterLook.cpp go by.
 */
#include "window/portable/InkMeterCommands.h"

namespace vig {

namespace {

constexpr int kLowLevel = 5;

// Joins two words, low word first. Both pass through uint32_t so that a negative low word does not
// spread its sign over the high half: words -1 and 0 give 4294967295, not -1.
std::int64_t Read64(const std::int32_t* block, int index) noexcept
{
    const auto low = static_cast<std::uint32_t>(block[index]);
    const auto high = static_cast<std::uint32_t>(block[index + 1]);
    return static_cast<std::int64_t>((static_cast<std::uint64_t>(high) << 32) | low);
}

int Clamp(std::int32_t value) noexcept
{
    if (value < 0) return 0;
    return value > kMeterLevelMax ? kMeterLevelMax : value;
}

// Type and slot come unchecked from the block, so an index that names no value is ignored here
// instead of writing outside the array.
void SetValue(InkMeterState& state, std::int64_t index, std::int32_t value) noexcept
{
    if (IsMeterValueIndex(index)) state.value[index] = value;
}

// Block word and value share one index: for slot 3, block[3] goes to value[3].
void CopyValue(InkMeterState& state, std::int64_t index, const std::int32_t* block) noexcept
{
    if (IsMeterValueIndex(index)) state.value[index] = block[index];
}

// The multi-ink commands work on values 2-6, or 2-7 for the six-ink kind 7.
int LastMultiValue(const InkMeterState& state) noexcept { return state.type == 7 ? 7 : 6; }

void CopyMultiValues(InkMeterState& state, const std::int32_t* block) noexcept
{
    for (int i = 2; i <= LastMultiValue(state); ++i) state.value[i] = block[i];
}

void SetMultiValues(InkMeterState& state, std::int32_t value) noexcept
{
    for (int i = 2; i <= LastMultiValue(state); ++i) state.value[i] = value;
}

void TakeError(InkMeterState& state, const std::int32_t* block) noexcept
{
    state.errorValue = block[kBlockState];
    state.errorFlag = block[kBlockFlag];
}

// A new command that needs no block must be listed here, or it is refused when the block is null.
// Command 7 is judged by the type an earlier command stored.
bool ReadsBlock(const InkMeterState& state, int command) noexcept
{
    switch (command) {
    case 2:
    case 3:
    case 4:
    case 8:
    case 12:
    case 16:
    case 17:
    case 24:
    case 27:
        return false;
    case 7:
        return state.type == 2 || state.type == 3;
    default:
        return true;
    }
}

} // namespace

int ApplyMeterCommand(InkMeterState& state, int command, const std::int32_t* block) noexcept
{
    // Both early returns leave the whole state as it was, lastCommand included.
    if (command < 0 || command > 27) return state.type == 7 ? kMeterUnknownCommandType7 : kMeterUnknownCommand;
    if (!block && ReadsBlock(state, command)) return kMeterCommandRefused;

    switch (command) {
    case 0:
        state.type = block[kBlockType];
        state.value[1] = 0;
        state.attribute = Read64(block, kBlockAttribute);
        break;
    case 1:
        state.value[1] = block[kBlockValue1];
        break;
    case 2:
        state.value[1] = kLowLevel;
        break;
    case 3:
        state.value[1] = 0;
        break;
    case 4:
        break;
    case 5:
        state.type = block[kBlockType];
        state.attribute = Read64(block, kBlockAttribute);
        // Clears up to value 7 whatever the new type is, so nothing lingers there when the kind
        // changes from 7.
        for (int i = 2; i <= 7; ++i) state.value[i] = 0;
        break;
    case 6:
        CopyMultiValues(state, block);
        break;
    case 7:
        // The two-ink kinds take their values; the others only say "low".
        if (state.type == 2 || state.type == 3)
            CopyMultiValues(state, block);
        else
            SetMultiValues(state, kLowLevel);
        break;
    case 8:
        SetMultiValues(state, 0);
        break;
    case 9:
        state.type = block[kBlockType];
        state.attribute = Read64(block, kBlockAttribute);
        // The type was replaced just above, so this clears the new ink's value, not the old one's.
        SetValue(state, state.type, 0);
        break;
    case 10:
    case 11:
        CopyValue(state, state.type, block);
        break;
    case 12:
        SetValue(state, state.type, 0);
        break;
    case 13:
    case 21:
        state.type = block[kBlockType];
        state.attribute = Read64(block, kBlockSlotAttribute);
        state.slot = block[kBlockSlot];
        state.slotMax = Clamp(block[kBlockSlotMax]);
        // The same two words have another meaning here: command 18 reads them as error value and
        // error flag.
        state.bottomAlign = block[kBlockState];
        state.clickCommand = block[kBlockFlag];
        SetValue(state, state.slot, 0);
        break;
    case 14:
    case 22:
        CopyValue(state, state.slot, block);
        break;
    case 15:
    case 23:
        CopyValue(state, state.slot, block);
        state.warningValue = block[kBlockState];
        break;
    case 16:
        SetValue(state, state.slot, 0);
        break;
    case 17:
        state.warningValue = 0;
        break;
    case 18:
    case 25:
        CopyValue(state, state.slot, block);
        TakeError(state, block);
        break;
    case 19:
        state.value[1] = block[kBlockValue1];
        TakeError(state, block);
        break;
    case 20:
        CopyMultiValues(state, block);
        TakeError(state, block);
        break;
    case 24:
        // Level 1, not 0: MarkOf treats this command as a warning, but command 16, which writes 0,
        // as an error.
        SetValue(state, state.slot, 1);
        break;
    case 26:
        state.opaque = 1;
        state.background = static_cast<Colour>(block[kBlockType]) & 0x00FFFFFFu;
        break;
    case 27:
        state.lightBlack = 1;
        break;
    default:
        break;
    }
    // Even command 4, whose case is empty, is recorded, and StyleOf then answers None.
    state.lastCommand = command;
    // One pass covers the raw copies above: a block value of 130 is kept as 100, and -3 as 0.
    for (int i = 1; i <= kMeterValues; ++i) state.value[i] = Clamp(state.value[i]);
    return kMeterCommandDone;
}

void EnableMeter(InkMeterState& state, bool enable) noexcept
{
    state.enabled = enable ? 1 : 0;
    // Enabling again does not bring the levels back; they stay 0 until a command sets them.
    if (!enable)
        for (int i = 1; i <= kMeterValues; ++i) state.value[i] = 0;
}

} // namespace vig
