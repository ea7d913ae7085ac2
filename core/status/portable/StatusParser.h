#pragma once
// The byte-only half of the status interpretation: parsing the printer's status replies and finding
// their status numbers. CStatusInfo adds the status object, the trouble-shooting choice and the
// spooler queries on Windows; portable code, its tests and the fuzz targets use this half alone.

#include "status/portable/StatusBuff.h"
#include "portable/TraceSink.h"

#include <cstddef>

namespace vig {

class StatusParser {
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

    // The StatusCode table's status number for a parsed buffer (0 when no row matches); the ink
    // state bits use the first `inkColorNum` inks (the model's "INKCOLORNUM").
    static int GetStatusNo(const StatusBuff& buffer, int inkColorNum = 4, TraceSink* trace = nullptr);
    // Index of the StatusInfo row for (reply format, status number); -1 when there is none.
    static int SearchStatusInfo(int format, int statusNo, TraceSink* trace = nullptr);
};

} // namespace vig
