/*
 * Swaps one entry of the reference model's section for a scope and writes the earlier text back at
 * the end.
 */
#include "ProfileValue.h"

#include "ReferencePrinter.h"
#include "TestFiles.h"

#include <windows.h>

namespace vigtest {

// Only the key's pointer is kept, so the caller's text must outlive the object.
ProfileValue::ProfileValue(const wchar_t* key, const wchar_t* value) : m_key(key)
{
    wchar_t old[256] = {};
    ::GetPrivateProfileStringW(kModel, key, L"", old, 256, Profile().c_str());
    m_old = old;
    ::WritePrivateProfileStringW(kModel, key, value, Profile().c_str());
}

ProfileValue::~ProfileValue() { ::WritePrivateProfileStringW(kModel, m_key, m_old.c_str(), Profile().c_str()); }

std::wstring ProfileValue::Profile() { return DriverDirectory() + L"\\PXS100.INI"; }

} // namespace vigtest
