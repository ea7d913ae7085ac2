#pragma once
// The driver's LMW module: the four functions it exports (WINAPI, undecorated names) and the record
// that opens it. Shared by the binding and by the simulated module, so both agree on the layout.
//
// Driver record, default packing (pointers aligned to their size):
//   offset 0                  pDriverName    wide text, the printer driver's name
//   offset sizeof(void*)      pDataFilePath  wide text, full path of the driver data file
//   offset 2 * sizeof(void*)  wMark          0xFFFF
//   size 12 bytes on i386, 24 on x86-64 (tail padding included)
// The texts stay valid from LMWInitialize until LMWUnInitialize of the instance it returned.
//
// All functions return 1 for success and 0 for failure.
//   LMWInitialize(kind, record, out instance)   kind 1 = a driver record; opens an instance.
//   LMWUnInitialize(instance)                   closes it.
//   LMWGetLibraryPath(instance, section, key, out path, in/out size)
//       size: in, the buffer's characters with the terminator; out, on 1 the length without the
//       terminator, on 0 with ERROR_INSUFFICIENT_BUFFER the characters needed with the terminator.
//   LMWGetInformation(instance, kind, out buffer, in/out size in bytes)  bound, never called.

#include <windows.h>

#include <cstddef>

namespace vig {

inline constexpr DWORD kLmwKindDriver = 1;
inline constexpr WORD kLmwRecordMark = 0xFFFF;
inline constexpr DWORD kLmwSuccess = 1;

struct LMWDRIVERRECORD {
    const wchar_t* pDriverName;
    const wchar_t* pDataFilePath;
    WORD wMark;
};

static_assert(offsetof(LMWDRIVERRECORD, pDataFilePath) == sizeof(void*));
static_assert(offsetof(LMWDRIVERRECORD, wMark) == 2 * sizeof(void*));
static_assert(sizeof(LMWDRIVERRECORD) == 3 * sizeof(void*));

using PFN_LMWInitialize = DWORD(WINAPI*)(DWORD dwKind, const LMWDRIVERRECORD* pRecord, HANDLE* phInstance);
using PFN_LMWUnInitialize = DWORD(WINAPI*)(HANDLE hInstance);
using PFN_LMWGetLibraryPath = DWORD(WINAPI*)(HANDLE hInstance, const wchar_t* pSection, const wchar_t* pKey,
                                             wchar_t* pPath, DWORD* pdwSize);
using PFN_LMWGetInformation = DWORD(WINAPI*)(HANDLE hInstance, DWORD dwKind, void* pBuffer, DWORD* pdwSize);

} // namespace vig
