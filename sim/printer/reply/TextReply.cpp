/*
 * Builds the text reply as a string, appending a "TAG:value;" piece for each part the status holds
 * and nothing for the others, then copies it to bytes and adds the end byte. The order of the
 * statements is the order of the tags on the wire.
 */
#include "StatusReply.h"

#include <string>

namespace vigsim::printer {
namespace {

constexpr char kTextHeader[] = "@BDC ST\r\n";
constexpr std::uint8_t kEndOfReply = 0x0C;

std::string Hex(std::uint32_t value, int digits)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text(static_cast<std::size_t>(digits), '0');
    // Fills from the right, so short values get leading zeros and digits beyond the width are
    // lost: 0x1B with 4 digits gives "001B".
    for (int i = digits - 1; i >= 0; --i, value >>= 4) text[static_cast<std::size_t>(i)] = kDigits[value & 0xF];
    return text;
}

// Yields two characters in every case, which lets the IQ items stand side by side without a
// separator: levels 0x64 and 0x32 give "IQ:6432;".
std::string LevelItem(std::uint8_t level)
{
    switch (level) {
    case kLevelNotAvailable: return "NA";
    case kLevelReplace: return "RE";
    case kLevelWrong: return "WE";
    case kLevelUnrecognised: return "CI";
    default: return Hex(level, 2);
    }
}

} // namespace

std::vector<std::uint8_t> EncodeTextReply(const StatusFields& status)
{
    std::string text = kTextHeader;
    if (status.printerState) text += "ST:" + Hex(*status.printerState, 2) + ";";
    if (status.errorCode) text += "ER:" + Hex(*status.errorCode, 2) + ";";
    if (!status.inks.empty()) {
        text += "IQ:";
        for (const Ink& ink : status.inks) text += LevelItem(ink.level);
        text += ";";
    }
    if (!status.warnings.empty()) {
        text += "WR:";
        for (std::size_t i = 0; i < status.warnings.size(); ++i) text += (i ? "," : "") + Hex(status.warnings[i], 2);
        text += ";";
    }
    if (!status.inks.empty()) {
        // One code per ink: its cartridge code, the value a receiver reads as the ink's code.
        text += "INK:";
        for (std::size_t i = 0; i < status.inks.size(); ++i) text += (i ? "," : "") + Hex(status.inks[i].cartridge, 4);
        text += ";";
    }
    // Unset sends no tag, while false sends "CA:00;".
    if (status.cancel) text += "CA:" + Hex(*status.cancel ? kCancelRequested : 0, 2) + ";";
    if (status.textRc) text += "RC:" + Hex(*status.textRc, 2) + ";";
    std::vector<std::uint8_t> reply(text.begin(), text.end());
    reply.push_back(kEndOfReply);
    return reply;
}

} // namespace vigsim::printer
