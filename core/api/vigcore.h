#pragma once
// The library's exported functions, as its callers declare them. All strings are UTF-16 except the
// printer name of PrGetPrinterStatus.

#include <windows.h>

#include <cstddef>

extern "C" {

// Fills a printer's per-user defaults from the model profile. 0 done, 1 no identity or no printer
// key, 4 the notification defaults could not be written.
int WINAPI PrSetRegDefaultValue(LPCWSTR PrinterName, LPCWSTR DriverName, LPCWSTR PortName, LPCWSTR ModelID,
                                LPCWSTR DatFileName);

// Sets the process's printer identity and nothing else. 0 when it could be set, else 1.
int WINAPI PrReleaseRegistry(LPCWSTR PrinterName, LPCWSTR DriverName, LPCWSTR PortName, LPCWSTR ModelID);

// Opens the process's monitoring session on a printer. pJobInfo: the printing side's job attribute
// block, or null. 0 session open, 1 not opened (a job printing to a port file opens none).
int WINAPI PrMonitoringStart(HWND hMonWnd, LPCWSTR PrinterName, LPCWSTR DriverName, LPCWSTR PortName,
                             LPCWSTR ModelID, LPCWSTR DatFileName, LPCWSTR ResourceName, LPVOID pJobInfo);

// Finds and opens the session printer's status channel; its number goes to *pdwChannel (0 until one
// is chosen). 0 open, 1 failure.
int WINAPI PrGetChannel(LPDWORD pdwChannel);

// 1 when the printer's device ID names the session's model, 2 when it names another, 0 undecided.
int WINAPI PrCheckModelID(void);

// The polling interval in seconds for the channel, or -1; *pbNetwork: 1 for a network channel.
int WINAPI PrGetTimerValue(DWORD dwChannel, LPDWORD pbNetwork);

// One poll: fetches, classifies and stores the printer's status. 1 with status numbers, 0 when the
// printer had no status, -1 on failure.
int WINAPI PrGetStatus(int iEnableGetStatusErr, LPDWORD pbPopup, LPDWORD pbSoundPlay, LPDWORD bPrinting,
                       LPINT pnRealStatusNo, LPINT pnSimpleStatusNo);

// Closes the session. 0 closed, 1 the communication library could not be bound.
int WINAPI PrMonitoringEnd(void);

// One status reply of a printer, without a session. *ppBuffer receives a buffer (reply, then a zero
// byte) that is the caller's even when the call fails afterwards; release it with
// PrReleasePrinterStatus. The reply's size, 0 when the printer had no status, -50 to -58 or -99 for
// the query's own failures, other negative values from the communication library.
// PrinterName: in the system code page.
int WINAPI PrGetPrinterStatus(LPCSTR PrinterName, LPBYTE* ppBuffer);

// The same on a thread of its own. pbGenuine: null, or a byte that receives the genuine-cartridge
// flag (0 unknown, 1 not genuine, 2 genuine).
int WINAPI PrGetPrinterStatus2(LPCWSTR PrinterName, LPBYTE* ppBuffer, LPBYTE pbGenuine);

// Frees a buffer of PrGetPrinterStatus or PrGetPrinterStatus2; null is ignored.
void WINAPI PrReleasePrinterStatus(LPBYTE pBuffer);

// Ink and capability queries ------------------------------------------------------------------
// Results: 0 success, negative failures (-50 null argument, -51 empty name, -52 no driver, -54 no
// model ID, -55 another model, -56 no model profile, -57 buffer too small with the size needed
// written back, -58 level not supported with the highest written back, -59 no memory, -60 and -61
// no communication, -62 to -66 the cartridge check failed, -68 no such colour, -69 the driver's
// user-data library failed, -71 no resource module, -72 another caller uses the communication
// library, -99 unexpected); other negative values are the communication library's.
// The records are laid out as declared here, on both architectures: records that hold a pointer
// are 8 bytes shorter in the i386 build (each pointer takes 4 bytes there).

// Level 1 of PrGetVigSpec.
struct VigSpec1 {
    DWORD dwTimeOut;        // always 20
    WCHAR szNvwver[16];     // the model's "NVWVER"
    WCHAR szDrvName[260];   // the model's "DRVNAME"
    BYTE bChip;             // 1 when the model's inks carry chips
    BYTE byIInum;           // the number of chip-bearing inks
    BYTE byMainteTankNum;   // the number of maintenance tanks
    BYTE byReserved;
};

// Level 1 of PrGetStaticInkInfo: six of them, leftmost ink position first.
struct StaticInkInfo {
    WCHAR szName[20];
    DWORD dwColorCode; // colour mask
};

// One ink position of PrGetInkStatus.
struct IcStatus {
    WCHAR szName[20];
    DWORD dwColorCode;  // 0 when the printer reports a cartridge of no known colour
    BYTE byRemain;      // 0-100, or 'r' (replace), 'n' (not available), 'i' (unrecognised)
    BYTE byCondition;   // 0 normal, 1 ink end warned, 2 empty, 3 'n', 4 'r', 5 'i'
    BYTE byGenuine;     // 1 genuine, 0 not, 0xFF unknown
    BYTE byCapacity;    // 0xFF when not reported
};

// Level 1 of PrGetInkStatus, partly filled in by the caller.
struct InkStatus {
    BYTE bCheckValid;       // out: 1 when the genuine verdicts mean something
    DWORD cbIcStatus;       // in/out: the size of pIcStatus's buffer, 288 (six IcStatus)
    IcStatus* pIcStatus;    // in
    BYTE abyStatus1F[10];   // out: status field 0x1F, 0xFF each without it
    BYTE abyReserved[2];
    DWORD cbMainte;         // in/out: the size of pMainte's buffer, two bytes a maintenance tank
    BYTE* pMainte;          // in, may be null: (level, 0) pairs
};

// One ink position of PrGetInkStatusEx.
struct IcStatusEx {
    BYTE byGenuine;     // 0 when the chip's logo failed the check, else 1
    BYTE byReserved;
    WCHAR Logo[20];     // the chip's logo
    WCHAR szName[20];   // the cartridge's name from the chip table
    BYTE abyReserved[2];
    DWORD dwColorCode;
    BYTE byYear;        // 0xFF when the chip gave none
    BYTE byMonth;       // 0xFF when the chip gave none
    BYTE abyReserved2[2];
};

// Level 1 of PrGetInkStatusEx, partly filled in by the caller.
struct InkStatusEx {
    DWORD dwChecked;        // out: the positions whose chip was read and judged
    DWORD cbIcStatusEx;     // in/out: the size of pIcStatusEx's buffer, 552 (six IcStatusEx)
    IcStatusEx* pIcStatusEx; // in
};

// The four level exports: FriendlyName and lpdwData are required; a Level other than 1 writes 1
// to lpdwSupportLevel (when given) and returns -58; lpdwData below the record's size is set to it
// and gives -57.
int WINAPI PrGetVigSpec(LPCWSTR FriendlyName, DWORD Level, LPDWORD lpdwSupportLevel, LPVOID lpData, LPDWORD lpdwData);
// Taken from the driver's data file alone.
int WINAPI PrGetStaticInkInfo(LPCWSTR FriendlyName, DWORD Level, LPDWORD lpdwSupportLevel, LPVOID lpData,
                              LPDWORD lpdwData);
// One live status query: lpData is an InkStatus, lpdwData its size.
int WINAPI PrGetInkStatus(LPCWSTR FriendlyName, DWORD Level, LPDWORD lpdwSupportLevel, LPVOID lpData,
                          LPDWORD lpdwData);
// One live read of the cartridges' chips: lpData is an InkStatusEx, lpdwData its size.
int WINAPI PrGetInkStatusEx(LPCWSTR FriendlyName, DWORD Level, LPDWORD lpdwSupportLevel, LPVOID lpData,
                            LPDWORD lpdwData);

// The display name of a colour mask, several colours joined by "/". lpdwData: the size of lpName
// in characters, the terminator included; too small, it is set to the size needed (-57).
int WINAPI PrGetInkName(LPCWSTR FriendlyName, DWORD dwColorCode, LPWSTR lpName, LPDWORD lpdwData);

// Whether the printer is reached over the network, and its monitoring interval in seconds.
int WINAPI PrGetVigMonitorTimer(LPCWSTR FriendlyName, LPDWORD lpdwNetwork, LPDWORD lpdwTimer);

// Opens the printer's queue window, owned by hwnd. 0, or -1 for a null or empty name.
int WINAPI PrDisplaySpoolJob(LPCWSTR FriendlyName, HWND hwnd);
// Genuine-cartridge query ---------------------------------------------------------------------
// The records are packed: the same bytes on both architectures.
#pragma pack(push, 1)
// The answer: whether a cartridge failed the logo check, and what the user chose.
struct GenuineAnswer {
    DWORD dwLogoError; // 1 when at least one cartridge failed, else 0
    DWORD dwDecision;  // 1 go on (also when no warning was shown), 2 cancel
};

// One ink position of the detail record.
struct GenuineEntry {
    BYTE byInkCode;   // the cartridge code the printer reports at the position
    BYTE byInkColour; // the colour code it reports
    BYTE abyReserved[2];
    DWORD dwLogoError; // 1 failed, 0 passed
};

// The detail record: six entries, and the address of the first as a 64-bit number.
struct GenuineDetail {
    DWORD dwCount;        // always 6
    ULONGLONG qwEntries;  // the address of aEntry[0]
    GenuineEntry aEntry[6];
};
#pragma pack(pop)

// Whether the printer's cartridges pass the logo check; when one fails, the user is asked in the
// cartridge warning whether to go on. lpDetailSize: in, the size of lpDetail (at least 60).
// Results: 0 success; -50 no printer name; -51 lpDetailSize null; -1 the driver's user-data
// library failed; -62 lpDetailSize below 60 (set to 60) or a null record; -52 no driver, -53 no
// port, -54 no model ID, -55 the resource or bitmap module is missing; the model check's negative
// result; -50, -63, -64 or -65 from the check. On a failure only lpDetailSize may be written.
int WINAPI PrCheckGenuineCartridgeW(LPCWSTR lpFriendlyName, GenuineAnswer* lpAnswer, GenuineDetail* lpDetail,
                                    LPDWORD lpDetailSize);
// The same with the printer name in the system code page.
int WINAPI PrCheckGenuineCartridgeA(LPCSTR lpFriendlyName, GenuineAnswer* lpAnswer, GenuineDetail* lpDetail,
                                    LPDWORD lpDetailSize);

// Runs the status window of a printer on the caller's thread until it closes. ViewType: 1 pop-up,
// 2 detail, 3 follow the print job of pRequestBlock (dwBlockSize bytes), 4 follow jobs hidden.
// 0 after the window ran, 1 when it could not start.
int WINAPI PrStartView(int ViewType, LPCWSTR PrinterName, LPCWSTR DriverName, LPCWSTR PortName, LPCWSTR ModelID,
                       LPCWSTR DatFileName, LPCWSTR ResourceName, LPVOID pRequestBlock, DWORD dwBlockSize);

// Shows the package pop-up of one ink on the caller's thread until it closes: the picture of the
// ink's cartridge package, print, close, no further notice for the ink and (when the ink shop is
// known) the shop page. InkNumber: the ink's position, two digits; InkStatus: "L" low, "LH" the
// second low stage, anything else ended. Always 1; nothing is shown when one is open for the same
// printer and ink, in any process.
int WINAPI PrPackagePopUp(LPCWSTR PrinterName, LPCWSTR DriverName, LPCWSTR PortName, LPCWSTR ModelID,
                          LPCWSTR InkNumber, LPCWSTR InkStatus);

// The four texts the driver's ink-order pop-up program passes back: the mode ("MENU", "AUTO20",
// "AUTO10", "AUTO05", "AUTO00"), the ink-left text, the colour notify-code text and the ink-code text.
struct VendiPopUpParams {
    LPCWSTR Mode;
    LPCWSTR InkLeft;
    LPCWSTR NotifyCode;
    LPCWSTR InkCode;
};

// Shows the ink-order dialog for the printer on the caller's thread until it closes, when the
// caller is the printer's ink-order pop-up program; nothing when one is open for the printer in
// any process. Always 1.
int WINAPI PrVendiPopUp(LPCWSTR PrinterName, LPCWSTR DriverName, LPCWSTR PortName, LPCWSTR ModelID,
                        const VendiPopUpParams* Params);

// Starts the calling program once for every printer of the driver (mode "MENU" only). Always 1.
int WINAPI PrVendSameDrvs(LPCWSTR DriverName, LPCWSTR ModelID, LPCWSTR Mode);

// The driver's address of one category (6 support, 2 ordering, 7 smart ordering, 11 its
// promotion, any other through the driver's URL-lookup library). *lpdwSize: the buffer's size in
// bytes, set to the bytes needed (terminator included). 0 copied, 2 buffer too small (left
// untouched), 1 not found, -1 the printer could not be stored.
int WINAPI PrGetNavixUrl(LPCWSTR PrinterName, LPCWSTR DriverName, LPCWSTR PortName, LPCWSTR ModelID, DWORD Category,
                         LPCWSTR Additional, LPDWORD lpdwSize, LPWSTR lpBuffer);

} // extern "C"

// The layouts, byte for byte.
static_assert(sizeof(VigSpec1) == 560 && offsetof(VigSpec1, szNvwver) == 4 && offsetof(VigSpec1, szDrvName) == 36 &&
              offsetof(VigSpec1, bChip) == 556 && offsetof(VigSpec1, byIInum) == 557 &&
              offsetof(VigSpec1, byMainteTankNum) == 558 && offsetof(VigSpec1, byReserved) == 559);
static_assert(sizeof(StaticInkInfo) == 44 && offsetof(StaticInkInfo, dwColorCode) == 40);
static_assert(sizeof(IcStatus) == 48 && offsetof(IcStatus, dwColorCode) == 40 && offsetof(IcStatus, byRemain) == 44 &&
              offsetof(IcStatus, byCondition) == 45 && offsetof(IcStatus, byGenuine) == 46 &&
              offsetof(IcStatus, byCapacity) == 47);
static_assert(sizeof(IcStatusEx) == 92 && offsetof(IcStatusEx, Logo) == 2 && offsetof(IcStatusEx, szName) == 42 &&
              offsetof(IcStatusEx, dwColorCode) == 84 && offsetof(IcStatusEx, byYear) == 88 &&
              offsetof(IcStatusEx, byMonth) == 89);
static_assert(sizeof(GenuineAnswer) == 8 && offsetof(GenuineAnswer, dwDecision) == 4);
static_assert(sizeof(GenuineEntry) == 8 && offsetof(GenuineEntry, byInkColour) == 1 &&
              offsetof(GenuineEntry, dwLogoError) == 4);
static_assert(sizeof(GenuineDetail) == 60 && offsetof(GenuineDetail, qwEntries) == 4 &&
              offsetof(GenuineDetail, aEntry) == 12);
static_assert(offsetof(InkStatus, cbIcStatus) == 4 && offsetof(InkStatus, pIcStatus) == 8);
static_assert(offsetof(InkStatusEx, cbIcStatusEx) == 4 && offsetof(InkStatusEx, pIcStatusEx) == 8);
#if defined(_WIN64)
static_assert(sizeof(InkStatus) == 40 && offsetof(InkStatus, abyStatus1F) == 16 && offsetof(InkStatus, cbMainte) == 28 &&
              offsetof(InkStatus, pMainte) == 32);
static_assert(sizeof(InkStatusEx) == 16);
#else
static_assert(sizeof(InkStatus) == 32 && offsetof(InkStatus, abyStatus1F) == 12 && offsetof(InkStatus, cbMainte) == 24 &&
              offsetof(InkStatus, pMainte) == 28);
static_assert(sizeof(InkStatusEx) == 12);
#endif
static_assert(sizeof(VendiPopUpParams) == 4 * sizeof(LPCWSTR));
