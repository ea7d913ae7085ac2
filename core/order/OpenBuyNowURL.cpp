#include "order/OpenBuyNowURL.h"

#include "base/CBaseInfo.h"
#include "order/InkOrderSettings.h"
#include "portable/ids/StringIds.h"
#include "resource/MessageBox.h"
#include "resource/ResString.h"
#include "trace/TraceScope.h"
#include "win/ShellOpen.h"

#include <string>

namespace vig::order {

namespace {

constexpr wchar_t kDefaultCaption[] = L"Online Ink Purchase Utility";

// Asked unless the model's profile has "BuyInkMsgDlg" other than 1; without a profile always.
bool Confirmed(HWND owner, const PrinterIdentity& id)
{
    if (!id.szDatFileName.empty() &&
        ::GetPrivateProfileIntW(id.szModelID.c_str(), L"BuyInkMsgDlg", 1, id.szDatFileName.c_str()) != 1)
        return true;
    std::wstring caption = ResText(kIdsBuyNowCaption);
    if (caption.empty()) caption = kDefaultCaption;
    const std::wstring text = ResText(kIdsBuyNowQuestion);
    const int answer = ShowMessageBox(owner, text.c_str(), caption.c_str(), MB_OKCANCEL | MB_ICONINFORMATION);
    if (owner) ::RedrawWindow(owner, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    return answer == IDOK;
}

} // namespace

void OpenBuyNowURL(HWND owner, const wchar_t* levels)
{
    TraceScope trace(L"OpenBuyNowURL");
    trace.Print(L"OpenBuyNowURL() : start");
    const PrinterIdentity id = CBaseInfo::Instance().Snapshot();
    std::wstring url;
    if (!GetNewInkOrderURL(L"INK_OrderURL", id.szDriverName, kParamDriverName, url)) return;
    // The ordering page itself must be a web address, whatever is put in front of it.
    if (!IsWebAddress(url)) {
        trace.Print(L"not a web address : %s\n", url.c_str());
        return;
    }
    if (!Confirmed(owner, id)) return;
    std::wstring address = ResText(kIdsOrderAddressPrefix) + url;
    if (levels) address += levels;
    if (!IsWebAddress(address)) {
        trace.Print(L"not a web address : %s\n", address.c_str());
        return;
    }
    trace.Print(L"open url = %s\n", address.c_str());
    ShellOpen(owner, address);
}

} // namespace vig::order
