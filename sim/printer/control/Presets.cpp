/*
 * Holds a fixed table of printer states and copies a chosen row into a printer's status fields.
 * CommandPreset finds the row by name, works out which ink it concerns and hands both to
 * ApplyPreset, which overwrites the status in place. CommandPresets prints the same table, so a
 * new row shows up in both commands without further code. The monitor status number is only
 * displayed and never written to the printer.
 */
#include "Presets.h"

#include "CommandCall.h"
#include "Numbers.h"
#include "Words.h"

#include <array>

namespace vigsim::printer {
namespace {

// Short alias that keeps the table columns narrow.
constexpr int A = kAbsent;

// Columns follow the member order of Preset: name, text, state, error, warning, ink level, status
// number, per-ink flag. The array size is spelled out, so it must grow with each added row.
constexpr std::array<Preset, 27> kPresets{{
    {"idle", "ready, nothing to report", 4, A, A, A, 1, false},
    {"printing", "printing a job", 3, A, A, A, 11, false},
    {"busy", "busy (state 2)", 2, A, A, A, 11, false},
    {"state7", "printer state 7", 7, A, A, A, 10, false},
    {"state8", "printer state 8", 8, A, A, A, 19, false},
    {"state10", "printer state 10", 10, A, A, A, 58, false},
    {"unknownstate", "printer state 5, which no row names", 5, A, A, A, 21, false},
    {"noerror", "error state without an error field", 0, A, A, A, 21, false},
    {"error0", "error state, error 0", 0, 0, A, A, 14, false},
    {"error1", "error state, error 1", 0, 1, A, A, 18, false},
    {"error2", "error state, error 2", 0, 2, A, A, 34, false},
    {"othererror", "error state, error 3 (no row of its own)", 0, 3, A, A, 9, false},
    {"paperjam", "paper jam (error 4)", 0, 4, A, A, 6, false},
    {"inkend", "an ink has run out: error 5, level 0", 0, 5, A, 0, 2, true},
    {"nocartridge", "error 5, a cartridge reports n (not available)", 0, 5, A, kLevelNotAvailable, 25, true},
    {"inkreplace", "error 5, a cartridge reports r (replace)", 0, 5, A, kLevelReplace, 60, true},
    {"wrongcartridge", "error 5, a cartridge reports w (wrong)", 0, 5, A, kLevelWrong, 60, true},
    {"unrecognised", "error 5, a cartridge reports i (unrecognised)", 0, 5, A, kLevelUnrecognised, 61, true},
    {"error6", "error state, error 6", 0, 6, A, A, 5, false},
    {"error16", "error state, error 16 (0x10)", 0, 16, A, A, 31, false},
    {"error18", "error state, error 18 (0x12)", 0, 18, A, A, 30, false},
    {"error26", "error state, error 26 (0x1A)", 0, 26, A, A, 43, false},
    {"error41", "error state, error 41 (0x29)", 0, 41, A, A, 67, false},
    {"error42", "error state, error 42 (0x2A)", 0, 42, A, A, 62, false},
    {"error55", "error state, error 55 (0x37)", 0, 55, A, A, 68, false},
    {"inklow", "ready with the ink-low warning of an ink (0x10 + its slot)", 4, A, 0x10, A, 20, true},
    {"warning20", "ready with warning 0x20", 4, A, 0x20, A, 32, false},
}};

std::optional<std::uint8_t> Byte(int value)
{
    // Without this test the cast would turn -1 into 0xFF, a real byte value instead of a missing
    // field.
    if (value == kAbsent) return std::nullopt;
    return static_cast<std::uint8_t>(value);
}

} // namespace

// The span points at the static table, so it stays valid for the whole run.
std::span<const Preset> Presets() { return kPresets; }

const Preset* FindPreset(std::string_view name)
{
    for (const Preset& preset : kPresets)
        if (SameWord(preset.name, name)) return &preset;
    return nullptr;
}

void ApplyPreset(const Preset& preset, StatusFields& status, std::size_t inkIndex)
{
    status.printerState = Byte(preset.state);
    status.errorCode = Byte(preset.error);
    status.warnings.clear();
    // For a per-ink preset the slot is added to the code: "inklow" on the third ink (index 2)
    // gives 0x10 + 2 = 0x12.
    if (preset.warning != kAbsent)
        status.warnings.push_back(static_cast<std::uint8_t>(preset.warning + (preset.perInk ? inkIndex : 0)));
    status.cancel.reset();
    // Only the chosen ink's level is written. Levels set by an earlier preset stay, so "idle"
    // after "inkend" leaves that ink at 0. The bounds test covers a printer without inks, where
    // index 0 names nothing.
    if (preset.perInk && preset.inkLevel != kAbsent && inkIndex < status.inks.size())
        status.inks[inkIndex].level = static_cast<std::uint8_t>(preset.inkLevel);
}

void CommandPreset(CommandCall& call)
{
    if (call.Count() < 2 || call.Count() > 3) return call.Fail("usage: preset NAME [INK] (see presets)");
    const Preset* preset = FindPreset(call.Word(1));
    if (preset == nullptr) return call.Fail("no preset named " + call.Word(1) + " (see presets)");
    const std::vector<Ink>& inks = call.Printer().status.inks;
    std::size_t index = 0;
    if (call.Count() == 3) {
        // An ink named for a preset that would ignore it is refused rather than dropped silently.
        if (!preset->perInk) return call.Fail(std::string("preset ") + preset->name + " concerns no single ink");
        const std::optional<std::uint32_t> slot = ParseNumber(call.Word(2), static_cast<std::uint32_t>(kMaxInks));
        // The size serves as the "not found" mark, since no valid index can equal it. The word may
        // be an ink's name or its slot counted from 1, so "2" selects index 1.
        index = inks.size();
        for (std::size_t i = 0; i < inks.size(); ++i)
            if (SameWord(inks[i].name, call.Word(2)) || (slot && *slot == i + 1)) index = i;
        if (index == inks.size()) return call.Fail("the printer holds no ink " + call.Word(2));
    }
    ApplyPreset(*preset, call.Printer().status, index);
}

void CommandPresets(CommandCall& call)
{
    for (const Preset& preset : kPresets) {
        std::string line = preset.name;
        // Pads the name to a 16-character column; resize would also cut a longer name, so new
        // names should stay below that.
        line.resize(16, ' ');
        call.Say(line + preset.what + " -> monitor status " + std::to_string(preset.statusNumber));
    }
}

} // namespace vigsim::printer
