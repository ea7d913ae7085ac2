#pragma once
// The ink-level part of an ordering address: the resource module's template (string 31086), filled
// with the number of levels and the six level texts, and when wanted its header (string 31087) with
// the model's "IOURLMDL" text and the user's nation in front. Both templates come from the driver's
// resource module and are filled by the safe formatter (portable/TemplateText.h).

#include <array>
#include <string>

namespace vig {
class CPrinterStatus;
struct StatusBuff;
} // namespace vig

namespace vig::order {

// Whether the ink-level part is made: the current resource module holds its template and the model's
// "EnableStatUrl" is 1.
bool IsInkStatusUrlOn();

// The ink-level part of an ordering address for six levels (0-100; 252-255 give "NA"), or empty
// when the model's data file does not switch it on. withHeader: put the header template in front.
std::wstring GetInkStatusURL(const std::array<unsigned char, 6>& levels, bool withHeader);
// The same for the first six remaining levels of a status record (a missing one counts as 252).
std::wstring GetInkStatusURL(const CPrinterStatus& status, bool withHeader);
// The same for a parsed status reply.
std::wstring GetInkStatusURL(const StatusBuff& buff, bool withHeader);

} // namespace vig::order
