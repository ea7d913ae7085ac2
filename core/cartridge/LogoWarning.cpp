#include "cartridge/LogoWarning.h"

#include "cartridge/ChipWarningDialogs.h"
#include "trace/TraceScope.h"

#include <algorithm>

namespace vig {

namespace {

const wchar_t* AnswerName(int answer) noexcept
{
    switch (answer) {
    case IDOK:
        return L"IDOK";
    case IDCANCEL:
        return L"IDCANCEL";
    default:
        return L"OtherID";
    }
}

} // namespace

int ShowLogoWarning(TraceScope& trace, int family, HWND owner, CProgressMeter* meter, int dialogFlag,
                    const LogoFlags& flags)
{
    ChipWarningRequest request;
    request.hOwner = owner;
    request.pMeter = meter;
    request.nDialogFlag = dialogFlag;
    for (std::size_t p = 0; p < flags.size(); ++p) request.anLogoError[p] = flags[p] != 0 ? 1 : 0;
    const int answer = ShowChipWarning(family, request);
    trace.Print(L"Warning result : iRet = %s\n", AnswerName(answer));
    return answer;
}

bool AnyLogoError(const LogoFlags& flags) noexcept
{
    return std::any_of(flags.begin(), flags.end(), [](std::uint32_t flag) { return flag == 1; });
}

} // namespace vig
