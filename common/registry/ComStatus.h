#pragma once
// The communication states a printer's key holds as "ComStatus": written by the session's poll and
// the status window's thread, read by both. Byte-only, so that portable rules can name them.

#include <cstdint>

namespace vig {

inline constexpr std::uint32_t kComFailedQuiet = 0;    // communication failed while errors were not reported
inline constexpr std::uint32_t kComStored = 1;         // a reply was read and stored
inline constexpr std::uint32_t kComTaken = 2;          // the status window's thread took the stored state
inline constexpr std::uint32_t kComOtherModel = 3;     // written elsewhere; read as status 16
inline constexpr std::uint32_t kComFailedReported = 4; // communication failed while errors were reported
inline constexpr std::uint32_t kComOffline = 5;        // the spooler has the printer offline

} // namespace vig
