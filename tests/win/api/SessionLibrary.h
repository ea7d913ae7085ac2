#pragma once
// vigcore loaded the way a printing-side program loads it, with the monitoring-session exports
// bound. VIGCORE_NAME is the library's file name for the architecture.

#include "win/ProcAddress.h"

#include <windows.h>

namespace vigtest {

struct SessionLibrary {
    using StartFn = int(WINAPI*)(HWND, LPCWSTR, LPCWSTR, LPCWSTR, LPCWSTR, LPCWSTR, LPCWSTR, LPVOID);
    using ChannelFn = int(WINAPI*)(LPDWORD);
    using NoArgFn = int(WINAPI*)();
    using TimerFn = int(WINAPI*)(DWORD, LPDWORD);
    using StatusFn = int(WINAPI*)(int, LPDWORD, LPDWORD, LPDWORD, LPINT, LPINT);

    HMODULE module = nullptr;
    StartFn start = nullptr;
    ChannelFn channel = nullptr;
    NoArgFn checkModel = nullptr;
    TimerFn timer = nullptr;
    StatusFn status = nullptr;
    NoArgFn end = nullptr;

    bool Load()
    {
        module = ::LoadLibraryW(VIGCORE_NAME);
        if (!module) return false;
        return vig::BindProc(module, "PrMonitoringStart", start) & vig::BindProc(module, "PrGetChannel", channel) &
               vig::BindProc(module, "PrCheckModelID", checkModel) & vig::BindProc(module, "PrGetTimerValue", timer) &
               vig::BindProc(module, "PrGetStatus", status) & vig::BindProc(module, "PrMonitoringEnd", end);
    }
};

} // namespace vigtest
