#pragma once
// The status window's row of six ink gauges with their ink names, the cartridge-information button
// and two text lines. It turns the ink part of each status into commands for the ink meters.

#include "portable/ids/ControlIds.h"
#include "window/CDialogViewBase.h"
#include "window/portable/InkMeterState.h"
#include "window/portable/InkTankRules.h"

#include <windows.h>

#include <array>
#include <cstdint>
#include <string>

namespace vig {

class TraceScope;

class CInkTankView : public CDialogViewBase {
public:
    // Its controls are the ink tank view's of the status window (portable/ids/ControlIds.h): a
    // meter and a label per slot.
    static_assert(kIdcInkMeters.size() == kInkTankSlots && kIdcInkLabels.size() == kInkTankSlots);
    // The view's modes: 2 is the detail layout.
    static constexpr int kModeDetail = 2;
    // The status that greys the cartridge-information button.
    static constexpr int kStatusNoChipInfo = 16;

    bool Initialize(HWND dialog, HINSTANCE resources, const ViewNames& names) override;
    // Unregisters the meter classes.
    void Release() override;
    // Disabling puts every meter out of error and greys it, the labels and the line; enabling brings
    // labels and line back only while the levels are valid (the meters follow with the next status).
    bool Enable(bool enable) override;
    bool Show(bool show) override;
    // The detail layout in mode 2, else the normal one.
    void GetSize(int& width, int& height) const override;
    void SetViewStatus(const CPrinterStatus* status, const CProgressInfo* job) override;
    // Sets the six meters up for the ink codes: the colour of each code, opaque on white.
    virtual void SetupMeters(const std::array<std::uint16_t, kInkTankSlots>& codes);

    // The mode the view composite gives for its dialog type (1, 2 or 4).
    void SetMode(int mode);
    int Mode() const { return m_iMode; }
    bool LevelsValid() const { return m_bLevelsValid; }
    int InkColorNum() const { return m_nInkColorNum; }
    const std::array<std::uint16_t, kInkTankSlots>& InkCodes() const { return m_wInkCode; }

private:
    Window Item(int id) const { return Dialog().Item(id); }
    void SendMeter(int slot, int command, const std::int32_t* block) const;
    void SendMaskCommand(const MeterMaskCommand& command, TraceScope& trace);
    void RefreshLabels() const;
    void ShowInvalidLevels(int statusNo);
    // The line of the current mode: 30602 in the detail layout, 311 otherwise.
    void EnableModeLine(bool enable) const;
    void ShowModeControls() const;
    void EnableChipButton(int statusNo) const;

    std::array<std::int32_t, kMeterBlockWords> m_Block{};
    std::array<std::uint16_t, kInkTankSlots> m_wInkCode = kDefaultInkCodes;
    // The ink set the meters are set up for: a status's first six ink codes and their count.
    bool m_bInkSetKnown = false;
    std::uint8_t m_byInkCodeCount = 0;
    std::array<HWND, kInkTankSlots> m_hMeter{};
    std::array<HWND, kInkTankSlots> m_hLabel{};
    int m_nInkColorNum = 4;
    std::wstring m_szDatFileName;
    std::wstring m_szModelID;
    int m_iMode = 1;
    bool m_bLevelsValid = false;
    int m_nDetailHeight = 0;
};

} // namespace vig
