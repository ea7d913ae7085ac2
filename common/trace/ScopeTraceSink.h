#pragma once
// Sends the portable code's trace lines into a trace scope of the library's log.

#include "trace/TraceScope.h"
#include "portable/TraceSink.h"

#include <string>

namespace vig {

class ScopeTraceSink final : public TraceSink {
public:
    explicit ScopeTraceSink(TraceScope& scope) : m_Scope(scope) {}
    void Write(std::u16string_view line) override
    {
        const std::wstring text(line.begin(), line.end());
        m_Scope.Print(L"%s", text.c_str());
    }

private:
    TraceScope& m_Scope;
};

// The sink to hand to portable code: none while the log is off, so nothing is formatted.
inline TraceSink* SinkIfOn(ScopeTraceSink& sink) { return TraceScope::IsOn() ? &sink : nullptr; }

} // namespace vig
