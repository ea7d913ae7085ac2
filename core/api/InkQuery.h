#pragma once
// The steps every ink query takes before its own work, each when it needs it and in this order:
// the driver's user-data session and the printer's context (driver, model ID, model profile,
// resource module; stored as the library's current printer for the rest of the call), the driver's
// resource module as the current one, the communication library's use lock, and the check that
// the printer is the driver's model. What a step takes is released when the query ends, in
// reverse order.

#include "api/BdApiUseLock.h"
#include "registry/UsrDatSession.h"
#include "resource/ResourceModuleScope.h"

#include <memory>
#include <optional>
#include <string>

namespace vig {

class TraceScope;

struct InkQueryContext {
    std::wstring printerName;
    std::wstring driverName;
    std::wstring modelId;
    std::wstring datFile;      // the model profile; empty when it was not looked for
    std::wstring resourcePath; // empty when none was found or it was not looked for
};

enum class ContextFiles {
    None,             // driver and model only
    ResourceModule,   // also the model profile and the resource module, when they are there
    DataFileRequired, // the same, and no model profile is a failure
};

class InkQuery {
public:
    InkQuery(const std::wstring& printerName, TraceScope& trace);
    InkQuery(const InkQuery&) = delete;
    InkQuery& operator=(const InkQuery&) = delete;

    // 0, or -69 (no user-data session), -52 (no driver), -54 (no model ID), -56 (no model profile
    // where it is required).
    int Resolve(ContextFiles files);
    // 0, or -71 when the resource module does not load.
    int LoadResources();
    // 0, or -72 while another caller holds the lock.
    int TakeLibrary();
    // 1 for the driver's model, -1 for another (or no communication library), or the library's
    // own negative result.
    int CheckModel();

    const InkQueryContext& Context() const noexcept { return m_Context; }

private:
    std::wstring m_szPrinterName;
    TraceScope& m_Trace;
    std::optional<UsrDatSession> m_Session;
    InkQueryContext m_Context;
    std::optional<ResourceModuleScope> m_Resources;
    std::optional<BdApiUseHold> m_Lock;
};

} // namespace vig
