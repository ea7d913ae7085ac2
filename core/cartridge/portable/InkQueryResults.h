#pragma once
// The results of the ink and capability queries and of the cartridge checks they run: 0 is
// success, a negative value a failure. The checks' results reach the queries' callers unchanged;
// results of the communication library pass through as they are.

namespace vig {

inline constexpr int kInkOk = 0;
inline constexpr int kInkNullArgument = -50;     // a required pointer is null
inline constexpr int kInkEmptyName = -51;        // the printer name is empty
inline constexpr int kInkNoDriver = -52;         // the spooler names no driver for the printer
inline constexpr int kInkNoModelId = -54;        // the driver has no model ID
inline constexpr int kInkOtherModel = -55;       // the printer's device ID names another model
inline constexpr int kInkNoDataFile = -56;       // the model profile cannot be found
inline constexpr int kInkTooSmall = -57;         // a buffer is too small; the size needed is written back
inline constexpr int kInkLevelUnsupported = -58; // the level is not supported; the highest is written back
inline constexpr int kInkNoMemory = -59;
inline constexpr int kInkNoLibrary = -60;         // the communication library is not available
inline constexpr int kInkNoChannel = -61;         // no usable channel, or the channel failed
inline constexpr int kCheckLibraryDisabled = -62; // the cartridge checks find the communication library disabled
inline constexpr int kCheckNoStatus = -63;        // no usable status reply
inline constexpr int kCheckNothingToRead = -64;   // no position to read, or a required RC code is missing
inline constexpr int kCheckCommandFailed = -65;   // the command channel failed
inline constexpr int kCheckChipUnreadable = -66;  // one chip's replies kept failing (print server)
inline constexpr int kInkNoColour = -68;          // the colour code names no ink
inline constexpr int kInkNoUsrDat = -69;          // the driver's user-data session cannot be opened
inline constexpr int kInkNoResources = -71;       // the driver's resource module cannot be loaded
inline constexpr int kInkLibraryBusy = -72;       // another caller uses the communication library
inline constexpr int kInkUnexpected = -99;

} // namespace vig
