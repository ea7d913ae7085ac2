#pragma once
// A static control drawn as a progress bar: the done part in the bar colour (the active caption's
// here), grown from one edge, the rest in the background colour (white here).

#include "ui/CSubclassedControl.h"
#include "window/portable/ProgressBarGeometry.h"

#include <windows.h>

namespace vig {

class CProgressBar : public CSubclassedControl {
public:
    void SetRange(int min, int max);
    void SetPos(int pos);
    int Min() const { return m_iMin; }
    int Max() const { return m_iMax; }
    int Pos() const { return m_iPos; }
    void SetDirection(BarDirection direction);
    void SetColours(COLORREF bar, COLORREF background);

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void Paint(HDC dc) override;

private:
    void Redraw() const;

    int m_iMin = 0;
    int m_iMax = 100;
    int m_iPos = 0;
    BarDirection m_Direction = BarDirection::FromLeft;
    COLORREF m_crBar = ::GetSysColor(COLOR_ACTIVECAPTION);
    COLORREF m_crBackground = RGB(255, 255, 255);
};

} // namespace vig
