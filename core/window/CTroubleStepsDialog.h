#pragma once
// The trouble-shooting steps dialog (template 103): one step at a time, its text and its picture
// frames cycling every 500 ms, with Back, Next and Finish. The steps come from a resource of the
// driver's resource module (window/portable/TroubleSteps.h).

#include "portable/ids/ControlIds.h"
#include "portable/ids/TemplateIds.h"
#include "portable/ids/TimerIds.h"
#include "ui/CModelessDialog.h"
#include "win/Handles.h"
#include "window/portable/TroubleSteps.h"

#include <windows.h>

namespace vig {

class CTroubleStepsDialog : public CModelessDialog {
public:
    // The steps are read from `resource` of `troubleModule`; texts come from `resources`.
    CTroubleStepsDialog(HWND owner, HINSTANCE resources, HMODULE troubleModule, HRSRC resource);

    // Whether the resource holds at least one step.
    bool HasSteps() const { return !m_Steps.steps.empty(); }
    std::size_t StepIndex() const { return m_nIndex; }

protected:
    BOOL OnInit() override;
    void OnTimer(UINT_PTR id) override;
    void OnCommand(int id, UINT code) override;
    void OnClose() override;

private:
    void ShowStep(std::size_t index);
    void ShowFrame();

    HMODULE m_hTroubleModule = nullptr;
    TroubleSteps m_Steps;
    std::size_t m_nIndex = 0;
    unsigned m_nTick = 0;
    UniqueBitmap m_hFrame;
};

} // namespace vig
