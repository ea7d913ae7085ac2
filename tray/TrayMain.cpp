/*
 * Hands the command line to the tray program and returns its exit code to Windows.
 */
#include "CTrayIconApp.h"

#include <windows.h>

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, LPWSTR commandLine, int)
{
    vig::CTrayIconApp app;
    return app.Run(instance, commandLine ? commandLine : L"");
}
