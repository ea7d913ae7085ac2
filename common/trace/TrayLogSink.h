#pragma once
// Sends the trace lines of code shared with the library into the tray program's flat log: each line
// becomes one text line of "VGICON.LOG" ("name : value" lines read as the log's pair form).

#include "portable/TraceSink.h"
#include "trace/TrayLog.h"

#include <string>

namespace vig {

class TrayLogSink final : public TraceSink {
public:
    void Write(std::u16string_view line) override
    {
        if (!line.empty() && line.back() == u'\n') line.remove_suffix(1);
        const std::wstring text(line.begin(), line.end());
        TrayLog(text.c_str());
    }
};

} // namespace vig
