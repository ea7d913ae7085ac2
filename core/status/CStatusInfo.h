#pragma once
// Status interpretation. This header holds the reply parsers, which are portable.

#include "status/StatusBuff.h"
#include "trace/TraceSink.h"

#include <cstddef>

namespace vig {

class CStatusInfo {
public:
    // Sets `buffer` to its initial values and parses a binary or text reply, chosen by the header.
    // 1 when the reply was well formed and held at least one printer state, else 0.
    // Whenever the result is 0 the buffer is left at its initial values.
    static int ConvertStatusInfo(StatusBuff& buffer, const unsigned char* reply, std::size_t length,
                                 TraceSink* trace = nullptr);
    // The same for one format; the reply starts with that format's header.
    static int ConvertBinaryStatus(StatusBuff& buffer, const unsigned char* reply, std::size_t length,
                                   TraceSink* trace = nullptr);
    static int ConvertAsciiStatus(StatusBuff& buffer, const unsigned char* reply, std::size_t length,
                                  TraceSink* trace = nullptr);

    // The status number carried by a record reply; false (and `statusNumber` untouched) when the
    // reply carries none or is malformed.
    static bool ReadRecordStatus(const unsigned char* reply, std::size_t length, int& statusNumber);
};

} // namespace vig
