#pragma once
// The command channel: one bidirectional channel of a printer, a queue of remote-mode commands and
// a worker thread that sends them one at a time, keeps each reply in a reply queue and tells the
// owner (base/WindowMessages.h).
//
// Its operations belong to three layers and are named as the owners know them: CBdApiEx sends
// and receives, CBdCmdChnl keeps the queues and runs the worker, CBdApiEx2 builds the commands,
// checks for a print server and wraps commands in SNMP for the network channel 0x4.
//
// Threads: the owner queues commands and reads replies; the worker opens the channel, sends and
// adds replies. Only CommonBDSend, GetChipReplacementReset (and CheckPrintServer, which sends
// through CommonBDSend) wait for the printer on the caller's thread.

#include "base/WindowMessages.h"
#include "comm/CBdApiChannel.h"
#include "comm/CommandQueue.h"
#include "comm/portable/CountedBytes.h"
#include "comm/portable/SnmpSettings.h"
#include "win/WorkerThread.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace vig {

class TraceScope;

class CBdApiEx2 : public CBdApiChannel {
public:
    // As a CBdApiChannel whose channels need the command bits (3).
    CBdApiEx2(int kind, const wchar_t* name, DWORD channel = 0);
    ~CBdApiEx2() override;

    // The channel this object uses; the worker opens it from the candidate list. These hide the
    // CBdApiChannel ones so that the open channel is published to both threads.
    int OpenChannel();
    void CloseChannel();
    // The open channel's number and handle; 0 and -1 while none is open.
    DWORD OpenChannelNumber() const { return m_dwOpenChannel.load(); }
    int OpenChannelHandle() const { return m_hOpenChannel.load(); }

    // CBdApiEx: send and receive.
    // -16 without an open channel; a negative send result as it is; else GetPrinterReply's result.
    int CommonBDSend(const BYTE* bytes, DWORD count, CountedBytes& reply);
    // The reply's byte count, 0 for no reply, or a negative library result.
    virtual int GetPrinterReply(CountedBytes& reply);
    // The printer's answer taken out of an SNMP reply as received on channel 0x4: its byte count,
    // or 0 (no answer, a reply that does not decode, or an error status, which is kept).
    int ReplyFromSnmpPacket(std::span<const std::uint8_t> packet, CountedBytes& reply);
    std::uint8_t LastSnmpErrorStatus() const { return m_bLastSnmpError.load(); }

    // CBdCmdChnl: the queues and the worker. Both starts are refused (0) while the worker runs;
    // they end a stopped worker first (which empties the queues) and give 1 once the new one runs.
    // Results go to `window`; the channels (`channelBytes` bytes, up to a 0) join the candidates.
    int StartBlockingThread(HWND window, const DWORD* channels, std::size_t channelBytes);
    // Results go to `window` when it is set, else to `callback`; the candidates stay as they are.
    int StartBlockingThread(HWND window, BdSendRevCallback callback, LPVOID user);
    // wait 1 waits (without time-out) for the worker; both queues are emptied either way.
    void EndBlockingThread(int wait);
    // Waits without time-out until the worker has been ended (by its callback); not on the worker.
    void WaitBlockingThread();
    bool IsRunning() const { return m_Worker.IsRunning(); }
    DWORD LoopIntervalMs() const { return m_dwInterval; }

    // A copy of the bytes goes to the back of the send queue; 0 for no bytes.
    int QueueCommand(const BYTE* bytes, std::size_t count);
    // "rj" in the form the channel and print-server type call for; 0 when it cannot be built.
    int ResetPrinterRJ(DWORD jobId, BYTE jobNameType, const BYTE* jobName, std::size_t count);
    // "ii" for cartridge slot 1 to 6; 0 for another slot.
    int QueueSlotQuery(int slot);
    // "ex", queued.
    int QueueChipReplacement();
    std::size_t PendingCommands() const { return m_SendQueue.Size(); }

    // 1 with a copy of the oldest reply item, 0 when there is none.
    int CopyFrontReply(CommandItem& item) const { return m_ReplyQueue.CopyFront(item) ? 1 : 0; }
    void DropFrontReply() { m_ReplyQueue.PopFront(); }

    // CBdApiEx2: commands sent at once, the print-server check, SNMP.
    // -16 without an open channel; "ex" in SNMP on channel 0x4 of a "D4" print server, plain on
    // the command channel 0x10000005; -1 on any other channel.
    virtual int GetChipReplacementReset(CountedBytes& reply);
    int GetChipReplacementResetNetWork(CountedBytes& reply);
    // On channel 0x4 only (else -1): 1 or 0 when the device ID offers "D4" (whether the printer
    // answers an SNMP-wrapped "st"), else -1 with the type left as it was.
    int CheckPrintServer();
    int PrintServerType() const { return m_iPrintServerType.load(); }

    void SetSnmpSettings(const SnmpSettings& settings);
    SnmpSettings GetSnmpSettings() const;

private:
    int Start(HWND window, BdSendRevCallback callback, LPVOID user, DWORD intervalMs);
    void BdBlockingThreadMain();
    bool OpenFromCandidates();
    // Sends the oldest queued command, if any; false when the worker is to leave.
    bool SendFrontCommand(TraceScope& trace);
    void Notify(int result) const;
    int QueueFixed(const std::vector<std::uint8_t>& command);
    std::vector<std::uint8_t> WrapFixed(const std::vector<std::uint8_t>& command, DWORD channel);
    // The command in the "D4" SNMP form whatever the print-server type; empty when it does not fit.
    std::vector<std::uint8_t> SnmpD4Packet(const std::vector<std::uint8_t>& command) const;

    std::atomic<std::uint8_t> m_bLastSnmpError{0};
    std::atomic<int> m_iPrintServerType{-1};
    std::atomic<int> m_hOpenChannel{-1};
    std::atomic<DWORD> m_dwOpenChannel{0};

    CommandQueue m_SendQueue;
    CommandQueue m_ReplyQueue;
    // Set only while no worker runs.
    std::vector<DWORD> m_Candidates;
    DWORD m_dwInterval = 1000;
    HWND m_hNotifyWnd = nullptr;
    BdSendRevCallback m_pCallback = nullptr;
    LPVOID m_pUser = nullptr;

    mutable CCsLock m_csSettings;
    SnmpSettings m_Snmp;

    // Last, so that it is gone before anything the worker uses.
    WorkerThread m_Worker;
};

} // namespace vig
