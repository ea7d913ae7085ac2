/*
 * Gives the gauge tests a dialog with meters, ink statuses to feed them, and ways to see the
 * result: pixel copies of a window, PNG files and a log of the commands a meter received. The
 * resources come first, since they register the meter classes, and must outlive the windows made
 * from them. Pictures go through one capture routine, whether a window prints itself or the screen
 * is copied, and can then be joined and saved. Spied meters share one map from window to original
 * procedure and recorder.
 */
#include "GaugeTestSupport.h"

#include "PngWriter.h"
#include "TestFiles.h"

#include "resource/ResourceModule.h"
#include "status/StatusClassInfo.h"
#include "win/MemoryDc.h"
#include "win/MessagePump.h"
#include "win/Window.h"
#include "win/WindowDc.h"
#include "window/InkMeterBlock.h"
#include "window/MeterClasses.h"
#include "window/WindowStateBlock.h"

#include "ResIds.h"

#include <algorithm>
#include <cstdlib>
#include <map>

namespace gaugetest {

namespace {

struct Subclass {
    WNDPROC original = nullptr;
    vigtest::MessageRecorder recorder{WM_USER};
};
// The spy's window procedure is static and gets just a window handle, so this map leads it to the
// meter's original procedure and recorder. With one entry per window, a meter can be in one spy at
// a time.
std::map<HWND, Subclass> g_spied;

// The output folder's Linux path as Wine shows it: drive Z: is the Linux root.
std::wstring WindowsPathOf(const std::string& linuxPath)
{
    // Widens byte by byte, which suits ASCII paths: /tmp/out becomes Z:\tmp\out.
    std::wstring path = L"Z:" + std::wstring(linuxPath.begin(), linuxPath.end());
    for (wchar_t& c : path)
        if (c == L'/') c = L'\\';
    return path;
}

} // namespace

GaugeResources::GaugeResources() : m_module(vig::LoadResourceModule(vigtest::ProgramDir() + L"\\PXRES409.DLL"))
{
    if (m_module) m_registered = vig::RegisterMeterClasses(m_module.Get());
}

GaugeResources::~GaugeResources()
{
    // Runs before the member m_module is released, so the classes go while their module is still
    // loaded.
    if (m_registered) vig::UnregisterMeterClasses(m_module.Get());
}

GaugeDialog::GaugeDialog(HMODULE resources, bool visible)
{
    m_window.Reset(::CreateDialogParamW(resources, MAKEINTRESOURCEW(IDD_GAUGE_TEST), nullptr, &Procedure, 0));
    if (!m_window) return;
    ::SetWindowPos(m_window.Get(), HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE | (visible ? SWP_SHOWWINDOW : 0));
    Settle(m_window.Get());
}

INT_PTR CALLBACK GaugeDialog::Procedure(HWND, UINT message, WPARAM, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG:
        return TRUE;
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSTATIC:
        // For these messages a dialog procedure returns the brush itself as its result; a stock
        // brush needs no deleting.
        return reinterpret_cast<INT_PTR>(::GetStockObject(WHITE_BRUSH));
    default:
        return FALSE;
    }
}

std::unique_ptr<vig::CPrinterStatus> InkStatus(const InkReport& ink)
{
    vig::StatusClassInfo info;
    info.cls.hasBuffer = true;
    vig::StatusBuff& buff = info.cls.buffer;
    buff.byInkCount = static_cast<std::uint8_t>(ink.count);
    // All six levels are copied whatever the count, so a test can report 4 inks and still fill six
    // slots.
    std::copy(ink.levels.begin(), ink.levels.end(), buff.byInkLevel.begin());
    buff.byInkCodeCount = static_cast<std::uint8_t>(ink.count);
    std::copy(ink.codes.begin(), ink.codes.end(), buff.wInkCode.begin());
    buff.dwWarningBits = ink.warning;
    buff.dwInkStateBits = ink.error;
    info.cls.row.statusNo = ink.statusNo;
    return std::make_unique<vig::CPrinterStatus>(info, 0);
}

COLORREF Picture::At(int x, int y) const
{
    // Outside the picture the answer is a value that no RGB colour equals, so a comparison with a
    // colour fails there instead of reading past the pixels.
    if (x < 0 || y < 0 || x >= width || y >= height) return CLR_INVALID;
    return pixels[static_cast<std::size_t>(y) * width + x];
}

namespace {

template <typename Fill>
Picture Capture(HWND window, Fill fill)
{
    Picture picture;
    const vig::WindowDc screen(window);
    const RECT client = vig::Window(window).ClientRect();
    const vig::MemoryDc copy(screen.Get(), client.right, client.bottom);
    // On failure the picture keeps width 0, which SavePicture turns down.
    if (!copy.IsValid()) return picture;
    fill(copy.Get(), screen.Get(), client);
    picture.width = client.right;
    picture.height = client.bottom;
    picture.pixels.reserve(static_cast<std::size_t>(picture.width) * picture.height);
    // Row by row from the top, the order that At relies on for y * width + x.
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) picture.pixels.push_back(::GetPixel(copy.Get(), x, y));
    return picture;
}

} // namespace

Picture PrintClient(HWND window, COLORREF ground)
{
    return Capture(window, [&](HDC copy, HDC, const RECT& client) {
        const vig::UniqueBrush brush(::CreateSolidBrush(ground));
        ::FillRect(copy, &client, brush.Get());
        ::SendMessageW(window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(copy), PRF_CLIENT);
    });
}

Picture ShownClient(HWND window)
{
    return Capture(window, [](HDC copy, HDC screen, const RECT& client) {
        ::BitBlt(copy, 0, 0, client.right, client.bottom, screen, 0, 0, SRCCOPY);
    });
}

Picture SideBySide(const std::vector<Picture>& pictures, int gap, COLORREF ground)
{
    Picture all;
    for (const Picture& p : pictures) {
        // The gap goes before each picture but the first: three of 30 pixels with a gap of 8 add
        // up to 30, 68, 106.
        all.width += p.width + (all.width ? gap : 0);
        all.height = std::max(all.height, p.height);
    }
    all.pixels.assign(static_cast<std::size_t>(all.width) * all.height, ground);
    int left = 0;
    for (const Picture& p : pictures) {
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x)
                all.pixels[static_cast<std::size_t>(y) * all.width + left + x] = p.At(x, y);
        left += p.width + gap;
    }
    return all;
}

std::wstring OutputDir()
{
    const char* dir = std::getenv("VIG_TEST_OUTPUT_DIR");
    return dir && *dir ? WindowsPathOf(dir) : std::wstring();
}

bool SavePicture(const Picture& picture, const std::string& name)
{
    const std::wstring dir = OutputDir();
    if (dir.empty() || picture.width <= 0) return false;
    vigtest::MakeDirs(dir);
    std::vector<std::uint32_t> rgb;
    rgb.reserve(picture.pixels.size());
    // COLORREF keeps red in the lowest byte, while the encoder is given red highest: RGB(255, 128,
    // 0) goes from 0x0080FF to 0xFF8000.
    for (const COLORREF c : picture.pixels)
        rgb.push_back((std::uint32_t{GetRValue(c)} << 16) | (std::uint32_t{GetGValue(c)} << 8) | GetBValue(c));
    const std::vector<std::uint8_t> png = vigtest::EncodePng(picture.width, picture.height, rgb);
    vigtest::WriteBytes(dir + L"\\" + std::wstring(name.begin(), name.end()), std::string(png.begin(), png.end()));
    return true;
}

vig::InkMeterState MeterState(HWND meter)
{
    // The state is copied out while the block is locked; without a block a default state comes
    // back.
    const vig::LockedState<vig::InkMeterBlock> locked(meter);
    return locked.Get() ? locked.Get()->state : vig::InkMeterState{};
}

MeterCommandSpy::MeterCommandSpy(const std::vector<HWND>& meters) : m_meters(meters)
{
    for (const HWND meter : m_meters) {
        Subclass& entry = g_spied[meter];
        entry.original =
            reinterpret_cast<WNDPROC>(::SetWindowLongPtrA(meter, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Procedure)));
    }
}

MeterCommandSpy::~MeterCommandSpy()
{
    for (const HWND meter : m_meters) {
        const auto found = g_spied.find(meter);
        if (found == g_spied.end()) continue;
        // A meter already destroyed has no procedure to restore, just its entry to drop.
        if (::IsWindow(meter))
            ::SetWindowLongPtrA(meter, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(found->second.original));
        g_spied.erase(found);
    }
}

vigtest::MessageRecorder& MeterCommandSpy::Of(HWND meter) { return g_spied.at(meter).recorder; }

void MeterCommandSpy::Clear()
{
    for (const HWND meter : m_meters) g_spied.at(meter).recorder.Clear();
}

LRESULT CALLBACK MeterCommandSpy::Procedure(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    Subclass& entry = g_spied.at(hWnd);
    if (message == WM_USER) {
        const auto* block = reinterpret_cast<const std::int32_t*>(lParam);
        // Takes the state value before the meter handles the command, so the record holds what the
        // sender passed in.
        entry.recorder.Record(message, wParam, block ? block[vig::kBlockState] : -1);
    }
    return ::CallWindowProcA(entry.original, hWnd, message, wParam, lParam);
}

void Settle(HWND window)
{
    ::UpdateWindow(window);
    // UpdateWindow paints this window alone; its child controls get their paint messages from the
    // pump.
    vig::PumpMessagesFor(50);
}

} // namespace gaugetest
