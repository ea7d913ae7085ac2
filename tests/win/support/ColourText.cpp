/*
 * Formats a colour for test messages, checking CLR_INVALID first because its bytes would otherwise
 * read as RGB(255, 255, 255).
 */
#include "ColourText.h"

#include <cstdio>

namespace vigtest {

std::string ColourText(COLORREF colour)
{
    if (colour == CLR_INVALID) return "no pixel";
    char text[32];
    std::snprintf(text, sizeof text, "RGB(%u, %u, %u)", GetRValue(colour), GetGValue(colour), GetBValue(colour));
    return text;
}

} // namespace vigtest
