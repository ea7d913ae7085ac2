#include "api/UsrDatSession.h"

#include "registry/UsrDatRegistry.h"

namespace vig {

UsrDatSession::UsrDatSession(const std::wstring& printerName)
    : m_iResult(UsrDatRegistry::Initialize(UsrDatRegistry::kByPrinter, printerName))
{
}

UsrDatSession::~UsrDatSession()
{
    // A system where the session does not apply opened nothing.
    if (m_iResult > 0) UsrDatRegistry::Release();
}

} // namespace vig
