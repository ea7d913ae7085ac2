#pragma once
// The warning and error marks of the ink meter: each is a pair of pictures, a mask (black where
// the mark is, white around it) and an image (the mark's colours on white). The mask goes on by
// MERGEPAINT, which whitens the mark's place, then the image by AND, which leaves the surroundings
// as they were.

#include <windows.h>

namespace vig {

enum class MarkKind { Warning, Error };

// Draws mark `kind` with its top-left corner at (x, y), `size` pixels square, into `dc`.
void DrawMeterMark(HDC dc, MarkKind kind, int x, int y, int size) noexcept;

} // namespace vig
