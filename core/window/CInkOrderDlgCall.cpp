/*
 * Runs the ink-order dialog in nested scopes: the resource module is loaded first, then the gauge
 * classes, the printer data and the bitmap module follow, and the dialog comes last. Scope objects
 * undo these steps in reverse order on every return path.
 */
#include "window/CInkOrderDlgCall.h"

#include "base/CBaseInfo.h"
#include "order/CInkOrderInfo.h"
#include "resource/ResourceModuleScope.h"
#include "trace/TraceScope.h"
#include "window/CInkOrderDialog.h"
#include "window/MeterClasses.h"

#include <optional>
#include <utility>

namespace vig {

namespace {

// Has the same value as the dialog's own end code, so the result does not tell a closed dialog
// from one that never appeared.
constexpr int kNotShown = 2;

// The gauges' classes for one showing.
class MeterClassesHeld {
public:
    explicit MeterClassesHeld(HINSTANCE instance) noexcept : m_hInstance(instance)
    {
        // A failed registration is remembered, so the destructor does not unregister classes that
        // this object did not register.
        m_bRegistered = RegisterMeterClasses(instance);
    }
    ~MeterClassesHeld()
    {
        if (m_bRegistered) UnregisterMeterClasses(m_hInstance);
    }
    MeterClassesHeld(const MeterClassesHeld&) = delete;
    MeterClassesHeld& operator=(const MeterClassesHeld&) = delete;

private:
    HINSTANCE m_hInstance;
    bool m_bRegistered = false;
};

} // namespace

int CInkOrderDlgCall::DoModal(const std::wstring& resourcePath, const order::InkOrderExpInfo& params)
{
    TraceScope trace(L"CInkOrderDlgCall::DoModal() : start");
    if (resourcePath.empty()) return kNotShown;
    // Must outlive the call below, because the dialog takes its template and texts from this
    // module.
    const ResourceModuleScope resources(resourcePath);
    if (!resources.IsLoaded()) return kNotShown;
    trace.Print(L"Before InkOrder DoModal\n");
    const int result = ExpInkOrderDoModal(reinterpret_cast<HINSTANCE>(resources.Module()), &params);
    trace.Print(L"After InkOrder DoModal\n");
    return result;
}

int ExpInkOrderDoModal(HINSTANCE resources, const order::InkOrderExpInfo* params)
{
    TraceScope trace(L"ExpInkOrderDoModal");
    trace.Print(L"Resource = %#x, lpExpInfo = %#x\n", static_cast<unsigned>(reinterpret_cast<UINT_PTR>(resources)),
                static_cast<unsigned>(reinterpret_cast<UINT_PTR>(params)));
    if (!resources || !params) return kNotShown;
    // Declared before the dialog and therefore destroyed after it: Windows refuses to unregister a
    // class that still has windows.
    const MeterClassesHeld classes(resources);

    // Comes before the snapshot below and before the dialog, since both read the printer's data
    // from CBaseInfo.
    CBaseInfo::Instance().SetPrinterInformation(params->printerName.c_str(), params->driverName.c_str(),
                                                params->portName.c_str(), params->modelId.c_str(), nullptr, nullptr);
    const std::wstring bitmapPath = CBaseInfo::Instance().Snapshot().szBmpResName;
    // Held outside the if so that the module stays loaded while the dialog runs. It stays empty
    // when the printer names no bitmap module.
    std::optional<ResourceModuleScope> bitmaps;
    if (!bitmapPath.empty()) {
        trace.Print(L"BmpResName : %s\n", bitmapPath.c_str());
        bitmaps.emplace(bitmapPath, ResourceModuleScope::Role::kBitmaps);
    }

    order::CInkOrderInfo info;
    if (info.ReBuildOrderInfo(reinterpret_cast<HMODULE>(resources), params) != 1) return kNotShown;
    CInkOrderDialog dialog(resources, std::move(info));
    return dialog.Run();
}

} // namespace vig
