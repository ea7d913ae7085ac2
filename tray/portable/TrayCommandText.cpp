#include "portable/TrayCommandText.h"

#include "portable/Text.h"

namespace vig {

std::vector<int> ParseSeparatorList(std::u16string_view text)
{
    std::vector<int> list;
    if (Trim(text).empty()) return list;
    std::size_t at = 0;
    while (list.size() < static_cast<std::size_t>(kExtraItemCount)) {
        const std::size_t comma = text.find(u',', at);
        const std::u16string_view entry = Trim(text.substr(at, comma == std::u16string_view::npos ? text.npos : comma - at));
        int value = 0;
        bool number = !entry.empty() && entry.size() <= 9;
        for (char16_t c : entry) {
            if (!number || c < u'0' || c > u'9') {
                number = false;
                break;
            }
            value = value * 10 + (c - u'0');
        }
        list.push_back(number ? value : 0);
        if (comma == std::u16string_view::npos) break;
        at = comma + 1;
    }
    return list;
}

bool ParseUtilityCommand(std::u16string_view command, std::u16string& libraryPath, int& code)
{
    const std::size_t marker = command.find(u" /U");
    if (marker == std::u16string_view::npos) return false;
    libraryPath.assign(command.substr(0, marker));
    code = 0;
    for (std::size_t i = marker + 3; i < command.size() && command[i] >= u'0' && command[i] <= u'9'; ++i) {
        if (code > 100000) break; // no code is that long; stays out of the table
        code = code * 10 + (command[i] - u'0');
    }
    return true;
}

std::u16string UtilityCallSemaphoreName(std::u16string_view printerName)
{
    std::u16string name = u"VIG_UtyCall_OBJ_";
    for (char16_t c : printerName) name.push_back(c == u'\\' ? u'/' : c);
    return name;
}

ProgramAndParameters SplitShellItem(std::u16string_view param)
{
    ProgramAndParameters parts;
    std::size_t bar = param.find(u'|');
    if (bar != std::u16string_view::npos) {
        parts.program.assign(Trim(param.substr(0, bar)));
        parts.parameters.assign(Trim(param.substr(bar + 1)));
        return parts;
    }
    const std::size_t slash = param.find(u'/');
    if (slash != std::u16string_view::npos) {
        parts.program.assign(Trim(param.substr(0, slash)));
        parts.parameters.assign(Trim(param.substr(slash)));
        return parts;
    }
    parts.program.assign(Trim(param));
    return parts;
}

ProgramAndParameters SplitDriverUpdateCommand(std::u16string_view command)
{
    ProgramAndParameters parts;
    const std::size_t slash = command.find(u'/');
    std::u16string_view program = command.substr(0, slash);
    while (!program.empty() && IsBlank(program.back())) program.remove_suffix(1);
    parts.program.assign(program);
    if (slash != std::u16string_view::npos) parts.parameters.assign(command.substr(slash));
    return parts;
}

std::u16string ExpandDriverUpdateCommand(std::u16string_view param, std::u16string_view folder)
{
    std::u16string out;
    bool replaced = false;
    for (std::size_t i = 0; i < param.size(); ++i) {
        if (param[i] == u'%' && i + 1 < param.size()) {
            if (param[i + 1] == u'%') {
                out.push_back(u'%');
                ++i;
                continue;
            }
            if (param[i + 1] == u's' && !replaced) {
                out.append(folder);
                replaced = true;
                ++i;
                continue;
            }
        }
        out.push_back(param[i]);
    }
    return out;
}

} // namespace vig
