#pragma once
// One classified printer status, as the session API, the status thread and the status window
// consume it. Created by CStatusInfo::CreateStatusObject; its receiver deletes it.

#include "status/portable/StatusBuff.h"
#include "status/portable/StatusTables.h"

#include <windows.h>

#include <cstdint>
#include <string>

namespace vig {

struct StatusClassInfo;

class CPrinterStatus {
public:
    CPrinterStatus(const StatusClassInfo& info, int value);
    virtual ~CPrinterStatus();
    CPrinterStatus(const CPrinterStatus&) = delete;
    CPrinterStatus& operator=(const CPrinterStatus&) = delete;

    // 1 when a parsed reply is held; Buff() is all zero otherwise.
    int HasReply() const { return m_bHasReply; }
    const StatusBuff& Buff() const { return m_Buff; }

    const StatusInfoRow& Row() const { return m_Row; }
    int GetRealStatusNo() const { return m_Row.statusNo; }
    int GetSimpleStatusNo() const { return m_Row.simpleStatusNo; }
    int GetNotifyNo() const { return m_Row.notifyNo; }
    int GetTitleId() const { return m_Row.titleId; }
    int GetDetailId() const { return m_Row.detailId; }
    int GetSoundId() const { return m_Row.soundId; }
    int GetMainButton() const { return m_Row.mainButton; }
    int GetSubButton() const { return m_Row.subButton; }
    int GetTopic() const { return m_Row.topic; }

    // All zero when the row's picture key has no picture row.
    const PictureRow& Picture() const { return m_Picture; }

    DWORD GetType() const { return m_dwType; }
    const std::wstring& GetTroubleText() const { return m_szTroubleText; }
    HRSRC GetTroubleResource() const { return m_hTrouble; }
    HMODULE GetTroubleModule() const { return m_hTroubleModule; }
    // -1: no ink window.
    std::int16_t GetInkWindowParam() const { return m_nInkWindow; }
    int GetValue() const { return m_iValue; }

    // The text the status view shows as the status message, from the current resource module and
    // the "InkInfo" section of the printer's driver data file; its length, 0 when it could not be made.
    int GetStatusMessage(const wchar_t* printerName, std::wstring& message) const;

    // 1 when the spooler holds job `jobId` of the printer (by name, else by port name) with a data
    // type containing "EMF"; else 0.
    static int IsEMFSpool(DWORD jobId, const wchar_t* printerName, const wchar_t* portName);

private:
    int m_bHasReply = 0;
    StatusBuff m_Buff{};
    StatusInfoRow m_Row{};
    PictureRow m_Picture{};
    DWORD m_dwType = 0;
    std::wstring m_szTroubleText;
    HRSRC m_hTrouble = nullptr;
    HMODULE m_hTroubleModule = nullptr;
    std::int16_t m_nInkWindow = -1;
    int m_iValue = 0;
};

} // namespace vig
