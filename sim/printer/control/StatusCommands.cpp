// Commands that change what the printer reports: set, ink, inks, refill, warn, field, format, channel.

#include "CommandCall.h"
#include "Numbers.h"
#include "Words.h"

#include "../model/PrinterModel.h"

#include <algorithm>

namespace vigsim::printer {
namespace {

// Letter case does not matter, so None and NONE count too.
bool IsNone(const std::string& word) { return SameWord(word, "none"); }

// "N" or "none" into an optional byte; false when it is neither.
bool ParseOptionalByte(const std::string& word, std::optional<std::uint8_t>& out)
{
    if (IsNone(word)) {
        out.reset();
        return true;
    }
    // The 0xFF limit makes the cast to a byte lossless. When parsing fails, out keeps its old
    // value, so a bad word changes nothing.
    const std::optional<std::uint32_t> value = ParseNumber(word, 0xFF);
    if (!value) return false;
    out = static_cast<std::uint8_t>(*value);
    return true;
}

// Empty text passes. Bytes above 0x7E fail whether char is signed (they turn negative, below 0x20)
// or unsigned.
bool IsPrintableText(const std::string& text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c <= 0x7E; });
}

void SetDeviceId(CommandCall& call)
{
    // Words from the third on are joined with one space each, so an ID with spaces needs no
    // quotes, but runs of blanks survive only inside quotes. Quoted empty text gives an empty ID.
    const std::string text = Join(call.words, 2);
    if (text.size() > kMaxDeviceId || !IsPrintableText(text))
        return call.Fail("a device ID is printable ASCII of at most " + std::to_string(kMaxDeviceId) + " characters");
    call.Printer().deviceId = text;
}

// The inks that a word names: a name, a slot number (1 = first) or "all".
std::vector<Ink*> SelectInks(CommandCall& call, const std::string& word)
{
    // The result points into this vector, so the pointers hold only until inks are added, removed
    // or replaced.
    std::vector<Ink>& inks = call.Printer().status.inks;
    std::vector<Ink*> chosen;
    if (SameWord(word, "all")) {
        for (Ink& ink : inks) chosen.push_back(&ink);
    } else if (const std::optional<std::uint32_t> slot = ParseNumber(word, static_cast<std::uint32_t>(kMaxInks))) {
        // Slot 1 is index 0. A number outside the current slots leaves the list empty, which the
        // caller reports as no such ink.
        if (*slot >= 1 && *slot <= inks.size()) chosen.push_back(&inks[*slot - 1]);
    } else {
        // Several slots may hold the same name, so one name can choose more than one ink.
        for (Ink& ink : inks)
            if (SameWord(ink.name, word)) chosen.push_back(&ink);
    }
    return chosen;
}

// Reads the words from first to the end as bytes and stops at the first that is not one, with ok
// false and the codes before it still returned. Callers must therefore test ok before using the
// result. With no words to read, ok is true and the result is empty.
std::vector<std::uint8_t> ParseCodes(CommandCall& call, std::size_t first, bool& ok)
{
    std::vector<std::uint8_t> codes;
    ok = true;
    for (std::size_t i = first; i < call.Count() && ok; ++i) {
        const std::optional<std::uint32_t> code = ParseNumber(call.Word(i), 0xFF);
        ok = code.has_value();
        if (ok) codes.push_back(static_cast<std::uint8_t>(*code));
    }
    return codes;
}

// The limit is the full range of Channel::number.
std::optional<std::uint32_t> ParseChannelNumber(const std::string& word) { return ParseNumber(word, 0xFFFFFFFF); }

// "set cdtray|feedtray in|out": one bit of the trays field. The field goes when no tray is out, as a
// printer without trays out of place reports none.
void SetTray(CommandCall& call, std::uint8_t bit, const std::string& value)
{
    const bool out = SameWord(value, "out");
    if (!out && !SameWord(value, "in")) return call.Fail("usage: set " + call.Word(1) + " in|out");
    // A reference to the live map, so the changes below take effect at once.
    auto& fields = call.Printer().status.rawFields;
    const auto found = fields.find(kFieldTrays);
    // Starts from the stored bits so that the other tray keeps its state. A missing or empty field
    // counts as 0, and the empty test must come before back().
    std::uint8_t bits = found != fields.end() && !found->second.empty() ? found->second.back() : 0;
    // The arithmetic runs in int, hence the cast back. For example, stored bits 0x03 with bit 0x01
    // become 0x02 for "in" and stay 0x03 for "out".
    bits = static_cast<std::uint8_t>(out ? (bits | bit) : (bits & ~bit));
    if (bits == 0) fields.erase(kFieldTrays);
    else fields[kFieldTrays] = {bits};
}

// "set stacker open|closed|none": the stacker field.
void SetStacker(CommandCall& call, const std::string& value)
{
    // Each accepted word replaces or removes the whole field; an unknown word leaves it as it was.
    auto& fields = call.Printer().status.rawFields;
    if (SameWord(value, "open")) fields[kFieldStacker] = {kStackerOpen};
    else if (SameWord(value, "closed")) fields[kFieldStacker] = {kStackerClosed};
    else if (IsNone(value)) fields.erase(kFieldStacker);
    else call.Fail("usage: set stacker open|closed|none");
}

} // namespace

// The second word picks the setting and the third gives its value. Most branches write straight
// into the printer's status through the references below, while the trays, the stacker and the
// device ID have helpers that report their own errors.
void CommandSet(CommandCall& call)
{
    if (call.Count() < 3)
        return call.Fail(
            "usage: set state|error|cancel|inkentry|rc|record|logocheck|rccode|cdtray|feedtray|stacker|deviceid VALUE");
    const std::string& what = call.Word(1);
    const std::string& value = call.Word(2);
    StatusFields& status = call.Printer().status;
    // Handled before the exact word count is checked, because a device ID may span several words.
    if (SameWord(what, "deviceid")) return SetDeviceId(call);
    if (call.Count() != 3) return call.Fail("set " + what + " takes one value");
    if (SameWord(what, "state")) {
        if (!ParseOptionalByte(value, status.printerState)) call.Fail("usage: set state 0-255|none");
    } else if (SameWord(what, "error")) {
        if (!ParseOptionalByte(value, status.errorCode)) call.Fail("usage: set error 0-255|none");
    } else if (SameWord(what, "rc")) {
        if (!ParseOptionalByte(value, status.textRc)) call.Fail("usage: set rc 0-255|none");
    } else if (SameWord(what, "record")) {
        if (!ParseOptionalByte(value, status.recordStatus)) call.Fail("usage: set record 0-255|none");
    } else if (SameWord(what, "logocheck") || SameWord(what, "rccode")) {
        // Both names take numbers of the same form, so they share one path and differ only in the
        // field code.
        const std::uint8_t code = SameWord(what, "rccode") ? kFieldRcCode : kFieldLogoCheck;
        // "none" removes the entry, whereas 0 is stored as a value like the others.
        if (IsNone(value)) {
            status.rawFields.erase(code);
            return;
        }
        const std::optional<std::uint32_t> bits = ParseNumber(value, 0xFFFFFFFF);
        if (!bits) return call.Fail("usage: set " + what + " BITS|none (a number of up to 32 bits)");
        status.rawFields[code] = NumberField(*bits);
    } else if (SameWord(what, "cdtray")) {
        SetTray(call, kCdDvdTrayOut, value);
    } else if (SameWord(what, "feedtray")) {
        SetTray(call, kFeederTrayOut, value);
    } else if (SameWord(what, "stacker")) {
        SetStacker(call, value);
    } else if (SameWord(what, "cancel")) {
        // Three states: on and off store a value, and none leaves the optional empty, which is not
        // the same as off.
        if (SameWord(value, "on")) status.cancel = true;
        else if (SameWord(value, "off")) status.cancel = false;
        else if (IsNone(value)) status.cancel.reset();
        else call.Fail("usage: set cancel on|off|none");
    } else if (SameWord(what, "inkentry")) {
        // Compared as text, so only these two single digits pass and value[0] - '0' below yields 3
        // or 4.
        if (value != "3" && value != "4") return call.Fail("usage: set inkentry 3|4");
        status.inkEntrySize = static_cast<std::uint8_t>(value[0] - '0');
    } else {
        call.Fail("nothing to set named " + what);
    }
}

void CommandInk(CommandCall& call)
{
    if (call.Count() < 3) return call.Fail("usage: ink INK LEVEL | ink INK code CART COLOUR | ink INK extra N");
    // The pointers stay valid to the end of this function, since it changes the inks in place and
    // never the vector itself.
    const std::vector<Ink*> inks = SelectInks(call, call.Word(1));
    if (inks.empty()) return call.Fail("the printer holds no ink " + call.Word(1) + " (see show)");
    if (SameWord(call.Word(2), "code")) {
        // The count is tested before words 3 and 4 are read. A wrong count becomes nullopt and
        // ends in the same usage message as a bad number.
        const auto cartridge = call.Count() == 5 ? ParseNumber(call.Word(3), 0xFF) : std::nullopt;
        const auto colour = call.Count() == 5 ? ParseNumber(call.Word(4), 0xFF) : std::nullopt;
        // Both codes are checked before the loop, so no ink is left with only one of them changed.
        if (!cartridge || !colour) return call.Fail("usage: ink INK code CART COLOUR (bytes)");
        for (Ink* ink : inks) {
            ink->cartridge = static_cast<std::uint8_t>(*cartridge);
            ink->colour = static_cast<std::uint8_t>(*colour);
        }
    } else if (SameWord(call.Word(2), "extra")) {
        const auto extra = call.Count() == 4 ? ParseNumber(call.Word(3), 0xFF) : std::nullopt;
        if (!extra) return call.Fail("usage: ink INK extra N (sent with set inkentry 4)");
        for (Ink* ink : inks) ink->extra = static_cast<std::uint8_t>(*extra);
    } else {
        // A third word other than "code" or "extra" must be a level and the last word: "ink 1 80"
        // sets the first slot to 80, "ink all r" marks every slot for replacement.
        const std::optional<std::uint8_t> level = call.Count() == 3 ? ParseLevel(call.Word(2)) : std::nullopt;
        if (!level) return call.Fail("usage: ink INK LEVEL (0-100, n, r, w, i or a byte)");
        for (Ink* ink : inks) ink->level = *level;
    }
}

void CommandInks(CommandCall& call)
{
    // The test for fewer than two words comes first, which keeps Count() - 1 from wrapping around.
    if (call.Count() < 2 || call.Count() - 1 > kMaxInks)
        return call.Fail("usage: inks NAME... (1 to " + std::to_string(kMaxInks) + " of BK CY MA YE LC LM)");
    // The new set is built aside, so one unknown name leaves the printer's inks untouched.
    std::vector<Ink> inks;
    for (std::size_t i = 1; i < call.Count(); ++i) {
        const std::optional<Ink> ink = KnownInk(call.Word(i));
        if (!ink) return call.Fail("unknown ink " + call.Word(i) + " (BK CY MA YE LC LM; ink N code sets others)");
        // Order and repeats are kept: "inks BK BK CY" gives three slots, with CY in slot 3.
        inks.push_back(*ink);
    }
    // Replaces the whole set. Each ink starts with its table codes, level 100 and extra 0, so
    // earlier levels and codes are gone.
    call.Printer().status.inks = std::move(inks);
}

void CommandTanks(CommandCall& call)
{
    std::vector<std::uint8_t>& tanks = call.Printer().status.tanks;
    if (call.Count() == 2 && IsNone(call.Word(1))) {
        tanks.clear();
        return;
    }
    bool ok = false;
    // Parsed into a separate list so that a bad level leaves the current tanks alone.
    std::vector<std::uint8_t> levels = ParseCodes(call, 1, ok);
    // ParseCodes reports ok for a command without levels, so the empty list needs its own test.
    if (!ok || levels.empty() || levels.size() > kMaxTanks)
        return call.Fail("usage: tanks LEVEL... (1 to " + std::to_string(kMaxTanks) + " bytes) | tanks none");
    tanks = std::move(levels);
}

void CommandModel(CommandCall& call)
{
    // A wrong word count and an unknown name both end as nullptr, and either way the answer lists
    // the names that can be used.
    const PrinterModel* model = call.Count() == 2 ? FindModel(call.Word(1)) : nullptr;
    if (!model) {
        std::string names;
        for (const PrinterModel& each : PrinterModels()) names += (names.empty() ? "" : "|") + std::string(each.name);
        return call.Fail("usage: model " + names);
    }
    ApplyModel(call.Printer(), *model);
}

void CommandRefill(CommandCall& call)
{
    if (call.Count() != 1) return call.Fail("usage: refill");
    // Also overwrites the special level bytes, such as the one for replace. Ink codes, extra bytes
    // and the separate tank levels stay as they are.
    for (Ink& ink : call.Printer().status.inks) ink.level = 100;
}

void CommandWarn(CommandCall& call)
{
    std::vector<std::uint8_t>& warnings = call.Printer().status.warnings;
    if (call.Count() == 2 && SameWord(call.Word(1), "clear")) {
        warnings.clear();
        return;
    }
    // Both forms need at least one code. The two flags cannot both be true, which the loop below
    // relies on.
    const bool add = call.Count() >= 3 && SameWord(call.Word(1), "add");
    const bool remove = call.Count() >= 3 && SameWord(call.Word(1), "remove");
    bool ok = false;
    const std::vector<std::uint8_t> codes = ParseCodes(call, 2, ok);
    // The flags must be tested as well as ok, since ParseCodes accepts an empty list of codes.
    if ((!add && !remove) || !ok) return call.Fail("usage: warn add|remove CODE... | warn clear");
    // Adding a code already listed or removing one that is not does nothing. From {5, 9}, adding 9
    // and 7 gives {5, 9, 7}, and removing 5 then gives {9, 7}.
    for (const std::uint8_t code : codes) {
        const auto found = std::find(warnings.begin(), warnings.end(), code);
        // erase() makes found invalid, but the next test stops at add, which is false here.
        if (remove && found != warnings.end()) warnings.erase(found);
        if (add && found == warnings.end()) {
            // Reached only for a code not yet listed, so repeating a known code succeeds even when
            // the list is full.
            if (warnings.size() == kMaxWarnings) return call.Fail("at most " + std::to_string(kMaxWarnings) + " warnings");
            warnings.push_back(code);
        }
    }
}

void CommandField(CommandCall& call)
{
    const auto code = call.Count() >= 3 ? ParseNumber(call.Word(1), 0xFF) : std::nullopt;
    if (!code) return call.Fail("usage: field CODE HEX... | field CODE none");
    const auto byteCode = static_cast<std::uint8_t>(*code);
    // These fields have members of their own in the status. Keeping them in rawFields too would
    // give one field two values.
    if (IsStructuredField(byteCode))
        return call.Fail("field " + HexByte(byteCode) +
                         " has its own command (set state, set error, warn, ink, set cancel, tanks)");
    auto& fields = call.Printer().status.rawFields;
    if (call.Count() == 3 && IsNone(call.Word(2))) {
        fields.erase(byteCode);
        return;
    }
    std::vector<std::uint8_t> data;
    for (std::size_t i = 2; i < call.Count(); ++i) {
        const std::string& word = call.Word(i);
        // An even length guarantees that each substr below has two characters. "0001" and "00 01"
        // both give the bytes 0x00 and 0x01.
        if (word.size() % 2 != 0) return call.Fail("field data is hex pairs, such as 00 01 or 0001");
        for (std::size_t at = 0; at < word.size(); at += 2) {
            const std::optional<std::uint8_t> byte = ParseHexPair(std::string_view(word).substr(at, 2));
            if (!byte) return call.Fail("not a hex pair in " + word);
            data.push_back(*byte);
        }
    }
    // The stored field is replaced only after all words are parsed and the total fits.
    if (data.size() > kMaxFieldData) return call.Fail("a field holds at most " + std::to_string(kMaxFieldData) + " bytes");
    fields[byteCode] = std::move(data);
}

void CommandFormat(CommandCall& call)
{
    const std::optional<ReplyFormat> format = call.Count() >= 2 ? ParseFormat(call.Word(1)) : std::nullopt;
    if (!format || call.Count() > 3) return call.Fail("usage: format binary|text|record [CHANNEL]");
    std::vector<Channel>& channels = call.Printer().channels;
    // Without a channel number the format goes to all channels.
    if (call.Count() == 2) {
        for (Channel& channel : channels) channel.format = *format;
        return;
    }
    const std::optional<std::uint32_t> number = ParseChannelNumber(call.Word(2));
    for (Channel& channel : channels) {
        // A word that is no number matches no channel and gets the same message as an unknown
        // number.
        if (number && channel.number == *number) {
            channel.format = *format;
            return;
        }
    }
    call.Fail("the printer offers no channel " + call.Word(2));
}

void CommandChannel(CommandCall& call)
{
    const char* usage = "usage: channel add CH MODE [FORMAT] | channel remove CH | channel mode CH MODE";
    std::vector<Channel>& channels = call.Printer().channels;
    const std::optional<std::uint32_t> number = call.Count() >= 3 ? ParseChannelNumber(call.Word(2)) : std::nullopt;
    if (!number) return call.Fail(usage);
    // One lookup serves the three actions: remove and mode need the channel to exist, add needs it
    // to be absent. The iterator must be used before the vector changes.
    const auto found = std::find_if(channels.begin(), channels.end(), [&](const Channel& c) { return c.number == *number; });
    const std::string& action = call.Word(1);
    // Settled before the mode is parsed, because remove has no mode word.
    if (SameWord(action, "remove") && call.Count() == 3) {
        if (found == channels.end()) return call.Fail("the printer offers no channel " + call.Word(2));
        channels.erase(found);
        return;
    }
    // The reply format stays Binary unless add names another. "channel add 2 4 text" ends as
    // number 2, mode 0x4, format Text.
    Channel channel{*number, 0, ReplyFormat::Binary};
    // The limit fits the 16-bit mode field, so the cast below loses nothing.
    const std::optional<std::uint32_t> mode = call.Count() >= 4 ? ParseNumber(call.Word(3), 0xFFFF) : std::nullopt;
    if (!mode) return call.Fail(usage);
    channel.mode = static_cast<std::uint16_t>(*mode);
    if (SameWord(action, "mode") && call.Count() == 4) {
        if (found == channels.end()) return call.Fail("the printer offers no channel " + call.Word(2));
        found->mode = channel.mode;
        return;
    }
    if (!SameWord(action, "add") || call.Count() > 5) return call.Fail(usage);
    if (call.Count() == 5) {
        const std::optional<ReplyFormat> format = ParseFormat(call.Word(4));
        if (!format) return call.Fail("unknown format " + call.Word(4));
        channel.format = *format;
    }
    // Refusing a known number keeps channel numbers unique here, which matters because the lookups
    // stop at the first match.
    if (found != channels.end()) return call.Fail("channel " + call.Word(2) + " exists; use channel mode or format");
    if (channels.size() == kMaxChannels) return call.Fail("at most " + std::to_string(kMaxChannels) + " channels");
    channels.push_back(channel);
}

} // namespace vigsim::printer
