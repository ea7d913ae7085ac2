#include "SpooledJob.h"

#include <winspool.h>

namespace vigtest {

SpooledJob::SpooledJob(const std::wstring& printerName, const std::wstring& documentName)
{
    PRINTER_DEFAULTSW access = {nullptr, nullptr, PRINTER_ACCESS_USE};
    if (!::OpenPrinterW(const_cast<wchar_t*>(printerName.c_str()), m_printer.Put(), &access)) return;
    DOC_INFO_1W document = {};
    document.pDocName = const_cast<wchar_t*>(documentName.c_str());
    document.pDatatype = const_cast<wchar_t*>(L"RAW");
    m_dwJobId = ::StartDocPrinterW(m_printer.Get(), 1, reinterpret_cast<BYTE*>(&document));
}

SpooledJob::~SpooledJob() { Delete(); }

void SpooledJob::Delete()
{
    if (m_dwJobId == 0) return;
    ::SetJobW(m_printer.Get(), m_dwJobId, 0, nullptr, JOB_CONTROL_DELETE);
    // A job whose document is still open stays listed (as being deleted) until the document ends.
    ::EndDocPrinter(m_printer.Get());
    m_printer.Reset();
    m_dwJobId = 0;
}

} // namespace vigtest
