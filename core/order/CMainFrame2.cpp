#include "order/CMainFrame2.h"

#include "order/portable/PackageInkChoice.h"
#include "order/portable/PerInkNames.h"
#include "order/portable/ShopAddress.h"
#include "portable/ids/TemplateIds.h"
#include "registry/RegistryKey.h"
#include "resource/ResString.h"
#include "trace/TraceScope.h"
#include "win/ShellOpen.h"

#include <algorithm>
#include <utility>

namespace vig::order {

namespace {

// A web address with nothing in it that the shell could read as more than one.
bool IsPlainWebAddress(const std::wstring& address)
{
    return IsWebAddress(address) &&
           std::none_of(address.begin(), address.end(), [](wchar_t c) { return c < L' ' || c == L'"'; });
}

} // namespace

CMainFrame2::CMainFrame2(HINSTANCE resources, PackagePopupTexts texts) noexcept
    : CMainFrameBase(kIddPackagePopupShop, resources, std::move(texts))
{
}

void CMainFrame2::OnCreate() { TakeControls(); }

BOOL CMainFrame2::OnInitDialog()
{
    TraceScope trace(L"CMainFrame2::OnInitDialog() : start");
    return FinishStart(SelectInkInfo(), true);
}

bool CMainFrame2::SelectInkInfo()
{
    TraceScope trace(L"CMainFrame2::SelectInkInfo() : start");
    RegistryKey key(HKEY_CURRENT_USER, PerInkKeyPath(m_Texts.printerKeyPath, m_Texts.inkNumber), KEY_READ);
    if (!key.Open()) return false;
    const std::wstring colour = key.ReadString(L"Color", L"BK");
    bool known = false;
    const int index = PackageColourIndex(colour, known);
    if (!known) trace.Print(L"Color Type = unknown\n");
    trace.Print(L"iInkCartridge = %d\n", index);
    m_wBitmapId = kDefaultPackageBitmap;
    m_Texts.colourName.clear();

    const auto module = reinterpret_cast<HMODULE>(m_hInstance);
    const HRSRC table = ::FindResourceW(module, MAKEINTRESOURCEW(kRcPackageInkTable), RT_RCDATA);
    if (!table) {
        trace.Print(L"FindResource : failed\n");
        return false;
    }
    trace.Print(L"hInkTblRsrc = %d\n", static_cast<int>(reinterpret_cast<INT_PTR>(table)));
    const HGLOBAL memory = ::LoadResource(module, table);
    if (!memory) {
        trace.Print(L"LoadResource : failed\n");
        return false;
    }
    trace.Print(L"hMemInkInfo = %d\n", static_cast<int>(reinterpret_cast<INT_PTR>(memory)));
    const auto* bytes = static_cast<const unsigned char*>(::LockResource(memory));
    if (!bytes) {
        trace.Print(L"LockResource : failed\n");
        return false;
    }
    trace.Print(L"pbResTop = %d\n", static_cast<int>(reinterpret_cast<INT_PTR>(bytes)));
    // The walk stops at the resource's size: a table without its end marker is not read past.
    InkTableChoice choice;
    if (!ChooseInkTableEntry(bytes, ::SizeofResource(module, table), index, choice)) {
        trace.Print(L"Target info not found !!\n");
        return false;
    }
    trace.Print(choice.found ? L"Target info found !!\n" : L"Target info not found !!\n");
    trace.Print(L"Selected Table No = %d\n", static_cast<int>(choice.index));
    trace.Print(L"  wInkNo = %d\n", static_cast<int>(choice.entry.wInkNo));
    trace.Print(L"  wBmpId = %d\n", static_cast<int>(choice.entry.wBmpId));
    trace.Print(L"  wStrId = %d\n", static_cast<int>(choice.entry.wStrId));
    m_wBitmapId = choice.entry.wBmpId;
    m_Texts.colourName = ResText(choice.entry.wStrId, module);
    return true;
}

void CMainFrame2::OnPrintImage()
{
    TraceScope trace(L"CMainFrame2::OnPrintImage() : start");
    ConfirmAndPrint();
}

void CMainFrame2::OnOpenUrl()
{
    TraceScope trace(L"CMainFrame2::OnOpenUrl() : start");
    const std::wstring address =
        FormatShopAddress(m_Texts.urlPattern, m_Texts.modelId, m_Texts.colourName, m_Texts.siteNumber);
    trace.Print(L"URL = %s\n", address.c_str());
    if (!IsPlainWebAddress(address)) {
        trace.Print(L"not a web address : not opened\n");
        return;
    }
    const int result = ShellOpen(m_hWnd, address);
    if (result <= 32) trace.Print(L"Open failed : Error = %d\n", result);
}

} // namespace vig::order
