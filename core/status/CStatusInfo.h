#pragma once
// The status interpretation of the library: the reply parsing of StatusParser, and the status object,
// the trouble-shooting choice and the spooler queries.

#include "status/portable/StatusParser.h"

#include <string>

namespace vig {

class CPrinterStatus;
class ModelProfileCache;
struct StatusClassInfo;

class CStatusInfo : public StatusParser {
public:
    // `datFileName`: the model profile (DatFileName of the identity); null or empty for none.
    // `profile`: where the profile's values are kept between polls (the session's), examined here
    // once for this object's status objects; null: each status object reads them from the file.
    explicit CStatusInfo(const wchar_t* datFileName, ModelProfileCache* profile = nullptr);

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
    // 1 when HKEY_CLASSES_ROOT holds ".HTM" (read once, when first asked: a status poll never asks).
    int HasHtmClass() const;

private:
    int InkColorNum() const;

    std::wstring m_szDatFileName;
    ModelProfileCache* m_pProfile;
    mutable int m_bHtmClass = -1; // -1: not read yet
};

} // namespace vig
