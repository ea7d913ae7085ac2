#pragma once
// Where portable code sends its trace lines; the library adapts it to its trace log.
// Each line ends in "\n". Code that is given no sink formats nothing.

#include <string_view>

namespace vig {

class TraceSink {
public:
    virtual ~TraceSink() = default;
    virtual void Write(std::u16string_view line) = 0;
};

} // namespace vig
