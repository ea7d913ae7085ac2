#pragma once
// Ready-made printer states: one for each row of the monitor's status table, named after what the
// printer shows where that is known, else after the raw value ("error16", "state7").

#include "../model/StatusFields.h"

#include <cstdint>
#include <optional>
#include <span>

namespace vigsim::printer {

inline constexpr int kAbsent = -1;

struct Preset {
    const char* name;
    const char* what;
    int state;            // printer state byte, or kAbsent for no state field
    int error;            // error code, or kAbsent for no error field
    int warning;          // kAbsent, or a warning code (of a per-ink preset: plus the ink's slot index)
    int inkLevel;         // kAbsent, or the level the chosen ink gets
    int statusNumber;     // the status number the monitor's table gives this state
    bool perInk;          // concerns one ink, the first unless another is named
};

std::span<const Preset> Presets();
const Preset* FindPreset(std::string_view name);

// Sets state, error, warnings and cancel as the preset says; a per-ink preset also concerns the
// ink at inkIndex (0 = first): its level, or its warning. Raw fields stay as they are.
void ApplyPreset(const Preset& preset, StatusFields& status, std::size_t inkIndex);

} // namespace vigsim::printer
