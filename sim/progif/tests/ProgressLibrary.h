#pragma once
// A build of the progress interface's stand-in (progif10.dll or PXPROG.DLL) loaded from this
// program's folder, with its nine functions bound by ordinal, as the progress meter binds them.

#include <windows.h>

namespace vigsim::test {

struct ProgressLibrary {
    using Open = void*(WINAPI*)(const wchar_t*, const wchar_t*, DWORD, DWORD*);
    using Close = BOOL(WINAPI*)(void*);
    using OnHandle = DWORD(WINAPI*)(void*);
    using OnJob = DWORD(WINAPI*)(void*, DWORD);
    using SetJobInfo = BOOL(WINAPI*)(void*, DWORD, DWORD, const void*);
    using GetJobInfo = BOOL(WINAPI*)(void*, DWORD, DWORD, void*, DWORD, DWORD*);
    using Progress = void(WINAPI*)(void*, DWORD);

    struct Export {
        WORD ordinal;
        const char* name;
    };
    static const Export kExports[9];

    explicit ProgressLibrary(const wchar_t* file);
    ~ProgressLibrary();
    ProgressLibrary(const ProgressLibrary&) = delete;
    ProgressLibrary& operator=(const ProgressLibrary&) = delete;

    // Every function found by its ordinal.
    bool Bound() const;

    HMODULE module = nullptr;
    Open NVMA_Open = nullptr;              // @53
    Close NVMA_Close = nullptr;            // @4
    OnHandle NVMA_Test = nullptr;          // @5
    OnHandle NVMA_GetCurrentJob = nullptr; // @102
    OnJob NVMA_TestJob = nullptr;          // @103
    SetJobInfo NVMA_SetJobInfo = nullptr;  // @200
    GetJobInfo NVMA_GetJobInfo = nullptr;  // @202
    Progress NVMA_StartProgress = nullptr; // @300
    Progress NVMA_EndProgress = nullptr;   // @301
};

} // namespace vigsim::test
