#pragma once
// Status interpretation: the reply parsers and the classification are portable; the status object,
// the trouble-shooting choice and the spooler queries exist in the Windows build only. The header
// itself needs no <windows.h>: `unsigned long` and `unsigned char` are DWORD and BYTE there.

#include "status/StatusBuff.h"
#include "trace/TraceSink.h"

#include <cstddef>
#if defined(_WIN32)
#include <string>
#endif

namespace vig {

class CPrinterStatus;
struct StatusClassInfo;

class CStatusInfo {
public:
    // Sets `buffer` to its initial values and parses a binary or text reply, chosen by the header.
    // 1 when the reply was well formed and held at least one printer state, else 0.
    // Whenever the result is 0 the buffer is left at its initial values.
    static int ConvertStatusInfo(StatusBuff& buffer, const unsigned char* reply, std::size_t length,
                                 TraceSink* trace = nullptr);
    // The same for one format; the reply starts with that format's header.
    static int ConvertBinaryStatus(StatusBuff& buffer, const unsigned char* reply, std::size_t length,
                                   TraceSink* trace = nullptr);
    static int ConvertAsciiStatus(StatusBuff& buffer, const unsigned char* reply, std::size_t length,
                                  TraceSink* trace = nullptr);

    // The status number carried by a record reply; false (and `statusNumber` untouched) when the
    // reply carries none or is malformed.
    static bool ReadRecordStatus(const unsigned char* reply, std::size_t length, int& statusNumber);

    // The StatusCode table's status number for a parsed buffer (0 when no row matches); the ink
    // state bits use the first `inkColorNum` inks (the model's "INKCOLORNUM").
    static int GetStatusNo(const StatusBuff& buffer, int inkColorNum = 4, TraceSink* trace = nullptr);
    // Index of the StatusInfo row for (reply format, status number); -1 when there is none.
    static int SearchStatusInfo(int format, int statusNo, TraceSink* trace = nullptr);

#if defined(_WIN32)
    // `datFileName`: the model profile (DatFileName of the identity); null or empty for none.
    explicit CStatusInfo(const wchar_t* datFileName);

    // Classifies a reply of `channel` (or, with `forcedStatus` other than 0, that status number).
    // A new status object the caller deletes, or null. `networkFlag`: the channel's mode bit 0x8000;
    // `value`: the caller's flag, kept in the object.
    CPrinterStatus* CreateStatusObject(unsigned long channel, const unsigned char* reply, unsigned long length,
                                       int forcedStatus, int networkFlag, int value);

    // Fills dwType, the trouble-shooting resource and the ink-window parameter of `pTsInfo`.
    void SetTroubleDialogInfo(StatusClassInfo& pTsInfo) const;

    // 1 when the spooler marks the printer offline; any failure answers 0.
    static int CheckPrinterOffline(const wchar_t* printerName);

    const std::wstring& DatFileName() const { return m_szDatFileName; }
    // 1 when HKEY_CLASSES_ROOT holds ".HTM" (read once, at construction).
    int HasHtmClass() const { return m_bHtmClass; }

private:
    std::wstring m_szDatFileName;
    int m_bHtmClass = 0;
#endif
};

} // namespace vig
