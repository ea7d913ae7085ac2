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
    int Min() const { return m_min; }
    int Max() const { return m_max; }
    int Pos() const { return m_pos; }
    void SetDirection(BarDirection direction);
    void SetColours(COLORREF bar, COLORREF background);

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void Paint(HDC dc) override;

private:
    void Redraw() const;

    int m_min = 0;
    int m_max = 100;
    int m_pos = 0;
    BarDirection m_direction = BarDirection::FromLeft;
    COLORREF m_bar = ::GetSysColor(COLOR_ACTIVECAPTION);
    COLORREF m_background = RGB(255, 255, 255);
};

} // namespace vig
