// Pictures of the gauges in their states, for a person to look at: the six meters of the ink tank
// view (full, half, low with a warning, empty, in error with state 1 and 0, without a level, without
// usable ink data, disabled), the dial in modes 1 to 6 at 0, 1, 50 and 100, and the track bar. One
// PNG per state in the test's output folder (VIG_TEST_OUTPUT_DIR), named after it.

#include "GaugeTestSupport.h"

#include "TestFiles.h"

#include "ResIds.h"
#include "resource/ResourceModule.h"
#include "status/CPrinterStatus.h"
#include "win/Window.h"
#include "window/CInkTankView.h"
#include "window/CSectorGraph.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

using gaugetest::Picture;
using gaugetest::PrintClient;
using vig::CInkTankView;

// The inks of the slots in the default order, by the names in the pictures' file names.
const char* const kColourNames[] = {"black", "cyan", "lightcyan", "magenta", "lightmagenta", "yellow"};

// The same level byte for all six inks.
std::unique_ptr<vig::CPrinterStatus> Status(std::uint8_t level, int count, std::uint32_t warning, std::uint32_t error)
{
    gaugetest::InkReport ink;
    ink.levels.fill(level);
    ink.count = count;
    ink.warning = warning;
    ink.error = error;
    return gaugetest::InkStatus(ink);
}

// The same bits for all six slots.
constexpr std::uint32_t Every(std::uint32_t bits) { return bits * 0x111111u; }

void ExpectSaved(const Picture& picture, const std::string& name)
{
    ASSERT_TRUE(gaugetest::SavePicture(picture, name)) << name;
    const std::vector<unsigned char> png =
        vigtest::ReadBytes(gaugetest::OutputDir() + L"\\" + std::wstring(name.begin(), name.end()));
    ASSERT_GT(png.size(), 8u) << name;
    EXPECT_EQ(png[1], 'P');
}

class GaugePictures : public testing::Test {
protected:
    void SetUp() override
    {
        if (gaugetest::OutputDir().empty()) GTEST_SKIP() << "VIG_TEST_OUTPUT_DIR names no folder for the pictures";
        ASSERT_TRUE(m_resources.Ready());
        ASSERT_TRUE(m_dialog.Handle());
        m_previousModule = vig::SetCurrentResourceModule(m_resources.Module());
        m_dir = vigtest::FreshTempDir(L"vig-gauge-pictures");
        m_profile = m_dir + L"\\GAUGE.DAT";
        vigtest::WriteBytes(m_profile, "[SIX-INK]\r\nINKCOLORNUM=6\r\n");
    }
    void TearDown() override { vig::SetCurrentResourceModule(m_previousModule); }

    gaugetest::GaugeResources m_resources;
    gaugetest::GaugeDialog m_dialog{m_resources.Module()};
    HMODULE m_previousModule = nullptr;
    std::wstring m_dir;
    std::wstring m_profile;
};

TEST_F(GaugePictures, InkMetersInTheirStates)
{
    CInkTankView view;
    ASSERT_TRUE(view.Initialize(m_dialog.Handle(), m_resources.Module(), {m_profile, L"SIX-INK"}));
    struct State {
        const char* name;
        std::uint8_t level;
        int count;
        std::uint32_t warning, error;
        bool enabled;
    };
    // The level bytes and masks a printer reports: low ink warns (bit 0x1), an empty ink sets bit
    // 0x1 of the error mask, a cartridge to replace 0x2 (level byte 254), one without a level 0x4
    // (255) and an unrecognised one 0x8 (253).
    const State states[] = {
        {"full", 100, 6, 0, 0, true},
        {"half", 50, 6, 0, 0, true},
        {"low", 8, 6, Every(0x1), 0, true},
        {"empty", 0, 6, 0, Every(0x1), true},
        {"error1", 254, 6, 0, Every(0x2), true},
        {"error0", 253, 6, 0, Every(0x8), true},
        {"nolevel", 255, 6, 0, Every(0x4), true},
        {"invalid", 60, 4, 0, 0, true},
        {"disabled", 60, 6, 0, 0, false},
    };
    for (const State& s : states) {
        SCOPED_TRACE(s.name);
        // Each state from a known start, as a printer would go through them.
        view.Enable(true);
        view.SetViewStatus(Status(50, 6, 0, 0).get(), nullptr);
        view.SetViewStatus(Status(s.level, s.count, s.warning, s.error).get(), nullptr);
        if (!s.enabled) view.Enable(false);
        gaugetest::Settle(m_dialog.Handle());
        std::vector<Picture> meters;
        for (int slot = 0; slot < 6; ++slot) {
            meters.push_back(PrintClient(m_dialog.Item(vig::kIdcInkMeters[slot])));
            ExpectSaved(meters.back(), std::string("meter-") + s.name + "-" + kColourNames[slot] + ".png");
        }
        ExpectSaved(gaugetest::SideBySide(meters), std::string("meters-") + s.name + ".png");
    }

    // The whole row as the dialog shows it, with a mix of states.
    view.Enable(true);
    // Slot 3 low; slot 4 empty, slot 5 to replace.
    const auto mixed = gaugetest::InkStatus({{90, 45, 8, 0, 254, 60}, 0x100, 0x21000});
    view.SetViewStatus(mixed.get(), nullptr);
    gaugetest::Settle(m_dialog.Handle());
    ExpectSaved(gaugetest::ShownClient(m_dialog.Handle()), "gauge-dialog.png");
}

TEST_F(GaugePictures, DialInEveryMode)
{
    vig::CSectorGraph gauge;
    ASSERT_TRUE(gauge.Create(m_dialog.Handle()));
    ExpectSaved(PrintClient(gauge.Handle()), "dial-default.png");
    const vig::SectorGeometry g = gauge.Geometry();
    gauge.SetMarker(true, g.cx + g.rx / 2, g.cy - g.ry / 2);
    gauge.SetLowThreshold(20);
    for (int mode = 1; mode <= 6; ++mode) {
        for (const int value : {0, 1, 50, 100}) {
            gauge.SetMode(mode);
            gauge.SetValue(value);
            ExpectSaved(PrintClient(gauge.Handle()),
                        "dial-mode" + std::to_string(mode) + "-" + std::to_string(value) + ".png");
        }
    }
}

TEST_F(GaugePictures, TrackBar)
{
    const HWND bar = m_dialog.Item(IDC_GAUGE_TRACKBAR);
    ASSERT_TRUE(bar);
    const vig::Window window(bar);
    window.Send(WM_USER, 0, MAKELPARAM(0, 20));
    window.Send(WM_USER, 4, 1);
    window.Send(WM_USER, 6, 5);
    window.Send(WM_USER, 2, 7);
    ExpectSaved(PrintClient(bar), "trackbar.png");
}

} // namespace
