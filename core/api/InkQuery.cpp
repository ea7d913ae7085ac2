#include "api/InkQuery.h"

#include "api/InkModelCheck.h"
#include "api/VigDrvRegData.h"
#include "base/CBaseInfo.h"
#include "cartridge/portable/InkQueryResults.h"
#include "datfile/DriverPaths.h"
#include "registry/SpoolerPrinter.h"
#include "resource/ResPath.h"
#include "trace/TraceScope.h"

namespace vig {

InkQuery::InkQuery(const std::wstring& printerName, TraceScope& trace) : m_szPrinterName(printerName), m_Trace(trace) {}

int InkQuery::Resolve(ContextFiles files)
{
    m_Session.emplace(m_szPrinterName);
    if (!m_Session->Opened()) {
        m_Trace.Print(L"Error UsrDatRegistry::Initialize\n");
        return kInkNoUsrDat;
    }
    InkQueryContext& context = m_Context;
    context.printerName = m_szPrinterName;
    PrinterSummary summary;
    if (QueryPrinterSummary(m_szPrinterName, summary)) context.driverName = summary.driverName;
    m_Trace.Print(L"csDrv = %s\n", context.driverName.c_str());
    if (context.driverName.empty()) return kInkNoDriver;

    m_Trace.Print(L"G_csCommonKey = %s\n", DriverKeyPath(context.driverName).c_str());
    if (GetVigDrvRegData(m_szPrinterName, L"ModelID", context.modelId) != 0) context.modelId.clear();
    m_Trace.Print(L"csMdlId = %s\n", context.modelId.c_str());
    if (context.modelId.empty()) return kInkNoModelId;

    if (files != ContextFiles::None) {
        const DriverIdentity id{context.driverName, context.modelId, m_szPrinterName};
        if (!GetProfilePath(id, context.datFile)) context.datFile.clear();
        m_Trace.Print(L"DatFile = %s\n", context.datFile.c_str());
        if (context.datFile.empty() && files == ContextFiles::DataFileRequired) return kInkNoDataFile;
        if (!GetResPath(id, context.resourcePath)) context.resourcePath.clear();
        m_Trace.Print(L"csResPath = %s\n", context.resourcePath.c_str());
    }
    CBaseInfo::Instance().SetQueryContext(m_szPrinterName, context.driverName, context.modelId, context.datFile,
                                          context.resourcePath);
    return kInkOk;
}

int InkQuery::LoadResources()
{
    m_Resources.emplace(m_Context.resourcePath);
    return m_Resources->IsLoaded() ? kInkOk : kInkNoResources;
}

int InkQuery::TakeLibrary()
{
    m_Lock.emplace();
    if (m_Lock->Held()) return kInkOk;
    m_Trace.Print(L"Multi BDAPI error : thread = %#x\n", static_cast<unsigned>(m_Lock->Thread()));
    return kInkLibraryBusy;
}

int InkQuery::CheckModel()
{
    const int model = CheckInkModel(m_szPrinterName, m_Context.modelId, m_Trace);
    m_Trace.Print(L"iCheck = %d\n", model);
    return model;
}

} // namespace vig
