/*
 * Formats trace lines into a fixed stack buffer, widens them and hands them to the sink.
 * TracePrint and TraceHexDump both end in WriteNarrow, which holds the length limit, and both
 * return at once when the sink is null.
 */
#include "portable/TracePrint.h"

#include <cstdarg>
#include <cstdio>
#include <string_view>

namespace vig {
namespace {

constexpr std::size_t kLineChars = 160;
constexpr std::size_t kDumpBytesPerLine = 16;

// The texts are ASCII, so each byte widens to one character.
void WriteNarrow(TraceSink& sink, const char* text, int length)
{
    if (length <= 0) return;
    std::size_t count = static_cast<std::size_t>(length);
    // The printf family returns the length the full text would have had, which can exceed the
    // buffer. A line cut here also loses its closing line feed.
    if (count > kLineChars - 1) count = kLineChars - 1;
    char16_t wide[kLineChars];
    for (std::size_t i = 0; i < count; ++i) wide[i] = static_cast<unsigned char>(text[i]);
    sink.Write(std::u16string_view(wide, count));
}

} // namespace

void TracePrint(TraceSink* sink, const char* format, ...)
{
    if (!sink) return;
    char line[kLineChars];
    va_list args;
    va_start(args, format);
    const int length = std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    WriteNarrow(*sink, line, length);
}

void TraceHexDump(TraceSink* sink, const char* title, ReplyBytes bytes)
{
    if (!sink) return;
    // The title goes in as an argument, so a percent sign in it is not read as a format.
    TracePrint(sink, "%s\n", title);
    for (std::size_t start = 0; start < bytes.Size(); start += kDumpBytesPerLine) {
        char line[kLineChars];
        int length = std::snprintf(line, sizeof line, "%04X:", static_cast<unsigned>(start));
        std::uint8_t byte = 0;
        // At() refuses the first position past the end, which makes the last row shorter when
        // fewer than 16 bytes remain.
        for (std::size_t i = start; i < start + kDumpBytesPerLine && bytes.At(i, byte); ++i)
            length += std::snprintf(line + length, sizeof line - static_cast<std::size_t>(length), " %02X",
                                    static_cast<unsigned>(byte));
        length += std::snprintf(line + length, sizeof line - static_cast<std::size_t>(length), "\n");
        WriteNarrow(*sink, line, length);
    }
}

} // namespace vig
