#pragma once
// Trace lines of the reply parsers. Formatting happens on the stack and only when a sink is given.

#include "portable/ReplyBytes.h"
#include "portable/TraceSink.h"

#if defined(__GNUC__) || defined(__clang__)
#define VIG_PRINTF_LIKE(formatIndex, firstArg) __attribute__((format(printf, formatIndex, firstArg)))
#else
#define VIG_PRINTF_LIKE(formatIndex, firstArg)
#endif

namespace vig {

// One printf-style line (the format ends in "\n"); a line longer than 159 characters is cut.
void TracePrint(TraceSink* sink, const char* format, ...) VIG_PRINTF_LIKE(2, 3);

// "title\n", then 16 bytes a line: "0000: 40 42 44 43 ...\n".
void TraceHexDump(TraceSink* sink, const char* title, ReplyBytes bytes);

} // namespace vig
