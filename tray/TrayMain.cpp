#include "trace/TrayLog.h"

#include <windows.h>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, LPWSTR, int)
{
    vig::TrayLogInit();
    vig::TrayLog(L"***** LOG START ******");
    vig::TrayLog(L"***** LOG END ******");
    return 0;
}
