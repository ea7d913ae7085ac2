/*
 * Brings one job to the waiting state in a fixed order: spool it, start it at the simulator under
 * the spooler's id, then let the meter follow it.
 */
#include "WaitingJob.h"

#include "ReferencePrinter.h"

#include "base/WindowMessages.h"
#include "progress/portable/WaitReasons.h"
#include "win/MessagePump.h"

#include <cstdint>
#include <cstdio>

namespace vigtest {

bool WaitingJob::Start(SimulatedPrinters& printers, const std::string& waits, RecordingWindow& owner, DWORD ms)
{
    m_pSpooled = std::make_unique<SpooledJob>(kPrinter, L"Waiting.pdf");
    m_dwId = m_pSpooled->Id();
    if (m_dwId == 0) return false;
    char start[96] = {};
    // Id 26 waiting for "chip" gives "job start id 0x1A pages 4 wait chip".
    std::snprintf(start, sizeof start, "job start id 0x%lX pages 4 wait %s", static_cast<unsigned long>(m_dwId),
                  waits.c_str());
    if (!printers.Local({start})) return false;
    if (m_Meter.Initialize(kPrinter, kPort) != 1) return false;
    m_Meter.SetSetting(vig::CProgressMeter::kNoticeWindow, reinterpret_cast<std::uintptr_t>(owner.Handle()));
    m_Meter.SetSetting(vig::CProgressMeter::kAutoClearFlag, vig::kStatusWindowAutoClear);
    if (!m_Meter.AddPMJob(m_dwId, 1)) return false;
    // The notice arrives as a window message, so this thread must pump while it waits.
    return vig::PumpMessagesUntil([&] { return owner.Count(vig::WM_PROGRESSIF_WAIT) > 0; }, ms);
}

} // namespace vigtest
