#include "registry/UsrDatSession.h"

namespace vig {

UsrDatSession::UsrDatSession(const std::wstring& printerName) : UsrDatSession(UsrDatRegistry::kByPrinter, printerName)
{
}

UsrDatSession::UsrDatSession(UsrDatRegistry::Kind kind, const std::wstring& name)
    : m_iResult(UsrDatRegistry::Initialize(kind, name))
{
}

UsrDatSession::~UsrDatSession()
{
    // A system where the session does not apply opened nothing.
    if (m_iResult > 0) UsrDatRegistry::Release();
}

} // namespace vig
