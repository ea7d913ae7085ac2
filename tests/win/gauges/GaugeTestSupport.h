#pragma once
// What the gauge tests share: the simulated driver's English resource module with the meter
// classes registered in it, its gauge test dialog, copies of what a window paints, a window's
// recorded meter commands, and PNG files of the pictures for a person to look at.

#include "status/CPrinterStatus.h"
#include "window/portable/InkMeterState.h"

#include "MessageRecorder.h"

#include "win/Handles.h"

#include <windows.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace gaugetest {

// PXRES409.DLL beside the test program, loaded for its resources, with the ink meter and track bar
// classes registered in it for the life of the object.
class GaugeResources {
public:
    GaugeResources();
    ~GaugeResources();
    GaugeResources(const GaugeResources&) = delete;
    GaugeResources& operator=(const GaugeResources&) = delete;

    HMODULE Module() const { return m_module.Get(); }
    bool Ready() const { return m_module && m_registered; }

private:
    vig::UniqueModule m_module;
    bool m_registered = false;
};

// The module's gauge test dialog (IDD_GAUGE_TEST), modeless, at the screen's top-left corner,
// on white as the status window paints its views; destroyed with the object.
class GaugeDialog {
public:
    explicit GaugeDialog(HMODULE resources, bool visible = true);
    HWND Handle() const { return m_window.Get(); }
    HWND Item(int id) const { return ::GetDlgItem(m_window.Get(), id); }

private:
    static INT_PTR CALLBACK Procedure(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
    vig::UniqueWindow m_window;
};

// The ink part of a status as a printer reports it: a level byte per ink, the warning and error
// masks (four bits per slot), the number of inks and their codes.
struct InkReport {
    std::array<std::uint8_t, 6> levels{};
    std::uint32_t warning = 0;
    std::uint32_t error = 0;
    int count = 6;
    std::array<std::uint16_t, 6> codes = {1, 3, 6, 4, 7, 5};
    int statusNo = 0;
};
// A status record holding `ink` as its parsed reply.
std::unique_ptr<vig::CPrinterStatus> InkStatus(const InkReport& ink);

// A picture of what a window painted, pixel by pixel.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<COLORREF> pixels;
    COLORREF At(int x, int y) const;
};

// What `window` paints when asked to print its client area (WM_PRINTCLIENT) into an off-screen
// picture first filled with `ground` (what shows through where the window leaves pixels out).
Picture PrintClient(HWND window, COLORREF ground = RGB(255, 0, 255));
// What the screen shows of `window`'s client area.
Picture ShownClient(HWND window);
// The pictures side by side, `gap` pixels of `ground` apart.
Picture SideBySide(const std::vector<Picture>& pictures, int gap = 8, COLORREF ground = RGB(255, 255, 255));

// Writes `picture` as `name` into the test's output folder (VIG_TEST_OUTPUT_DIR); false without one.
bool SavePicture(const Picture& picture, const std::string& name);
// The output folder as Windows sees it; empty when none is named.
std::wstring OutputDir();

// A copy of an ink meter's state, read from its global memory block.
vig::InkMeterState MeterState(HWND meter);

// Records the commands that reach ink meters: WM_USER with wParam = command and, as lParam, the
// block's state value (word 68) when a block came, else -1. The meters are subclassed for the life
// of the object.
class MeterCommandSpy {
public:
    explicit MeterCommandSpy(const std::vector<HWND>& meters);
    ~MeterCommandSpy();
    MeterCommandSpy(const MeterCommandSpy&) = delete;
    MeterCommandSpy& operator=(const MeterCommandSpy&) = delete;

    vigtest::MessageRecorder& Of(HWND meter);
    void Clear();

private:
    static LRESULT CALLBACK Procedure(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
    std::vector<HWND> m_meters;
};

// Paints what is pending and lets the display catch up.
void Settle(HWND window);

} // namespace gaugetest
