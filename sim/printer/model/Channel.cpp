/*
 * Maps reply formats to words and back, with ParseFormat matching against FormatName so that each
 * spelling stands in one place.
 */
#include "Channel.h"

#include "../control/Words.h"

namespace vigsim::printer {

std::string_view FormatName(ReplyFormat format) noexcept
{
    switch (format) {
    case ReplyFormat::Binary: return "binary";
    case ReplyFormat::Text: return "text";
    case ReplyFormat::Record: return "record";
    }
    return "?";
}

std::optional<ReplyFormat> ParseFormat(std::string_view word)
{
    // A format left out here could be named but not parsed.
    for (const ReplyFormat format : {ReplyFormat::Binary, ReplyFormat::Text, ReplyFormat::Record})
        if (SameWord(word, FormatName(format))) return format;
    return std::nullopt;
}

} // namespace vigsim::printer
