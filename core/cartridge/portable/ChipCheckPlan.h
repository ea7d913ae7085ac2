#pragma once
// Which ink positions a cartridge check judges and reads, from its mode and the RC code that the
// printer's status reply carries (a bit field: bits 0 to 5 are the positions the printer asks to
// have checked, 0 asks for all of them; absent is all ones).

#include <cstdint>
#include <optional>

namespace vig {

inline constexpr std::uint32_t kFieldAbsent = 0xFFFFFFFF;

// Check modes: 1 follows the RC code, 0 takes all six positions.
inline constexpr int kCheckAllPositions = 0;
inline constexpr int kCheckRcPositions = 1;

// The mask under which the printer's logo check result is read: all positions in mode 0; in
// mode 1 the RC code's positions (all of them for an RC code of 0), nothing when it is absent.
std::optional<std::uint32_t> StatusCheckMask(int mode, std::uint32_t rcCode) noexcept;

// The chips to read: `checkMask` judges the logos (0 meaning all), `pendingMask` names the
// positions still to read. `ok` is false when mode 1 requires an RC code that the reply lacks.
struct ChipReadPlan {
    bool ok = false;
    std::uint32_t checkMask = 0;
    std::uint32_t pendingMask = 0;
};
ChipReadPlan PlanChipReads(int mode, std::uint32_t rcCode, bool allowMissingRc) noexcept;

// The lowest position 0 to 5 whose bit is set; -1 when none is.
int LowestPendingPosition(std::uint32_t pendingMask) noexcept;

} // namespace vig
