#pragma once
// The tray program's log-on entry ("Run" value): "PROGRAM /FU "PARAMETER FILE" /EF "HKCU"". The data
// is read from the registry, where anybody may have written it.

#include <string>
#include <string_view>

namespace vig {

// The parameter file a log-on entry names: the text between the two double quotes that follow its
// "/F" (or "/FU", ignoring case); empty when there is no "/F" or no closed pair of quotes.
std::u16string ParameterFileOfRunEntry(std::u16string_view data);

} // namespace vig
