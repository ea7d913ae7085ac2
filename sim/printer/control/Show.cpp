// Commands that only look: show, dump, printers.

#include "CommandCall.h"
#include "Numbers.h"
#include "Words.h"

#include "../model/ReportedStatus.h"
#include "../reply/StatusReply.h"

namespace vigsim::printer {

// Pads to a fixed column of 13: two blanks, up to ten characters of label and at least one blank.
// A longer label is cut by resize. An empty label gives 13 blanks, which the callers use for
// continuation rows.
std::string Label(const char* label)
{
    std::string text = "  ";
    text += label;
    text.resize(13, ' ');
    return text;
}

namespace {

// Shows both notations, as in "0x1A (26)", and "none" for a field that is not set, so a missing
// field cannot be taken for zero.
std::string Optional(const std::optional<std::uint8_t>& value)
{
    return value ? HexByte(*value) + " (" + std::to_string(*value) + ")" : "none";
}

std::string Where(const SimPrinter& printer)
{
    std::string text = printer.powered ? "127.0.0.1:" + std::to_string(printer.boundPort) : "switched off";
    // A powered printer whose port is still 0 has no address to show yet, so this replaces the
    // text built above.
    if (printer.powered && printer.boundPort == 0) text = "starting";
    return text + (printer.network ? ", network printer" : ", local printer");
}

std::string HexBytes(const std::vector<std::uint8_t>& bytes)
{
    std::string text;
    // HexByte adds "0x", which substr(2) removes again: the bytes 15 and 26 read "0F 1A".
    for (const std::uint8_t b : bytes) text += (text.empty() ? "" : " ") + HexByte(b).substr(2);
    return text;
}

// Slots 1 to 6 named by bits 0 to 5.
std::string Slots(std::uint32_t bits)
{
    std::string text;
    // Bits above the sixth are ignored. For example, 0x05 has bits 0 and 2 set and reads "1 3".
    for (int i = 0; i < 6; ++i)
        if ((bits >> i) & 1u) text += (text.empty() ? "" : " ") + std::to_string(i + 1);
    return text.empty() ? "none" : text;
}

// The logo check field: its low and its high byte each mark the slots whose cartridge failed.
void ShowChipFields(CommandCall& call, const StatusFields& s)
{
    // Folding the high byte onto the low one lists a slot if either byte marks it. With 0x0102 the
    // bytes 0x01 and 0x02 combine to 0x03, so slots 1 and 2 are shown as failed.
    if (const std::optional<std::uint32_t> logo = FieldNumber(s, kFieldLogoCheck))
        call.Say(Label("logo check") + HexNumber(*logo, 4) + " (failed: " + Slots((*logo >> 8 | *logo) & 0x3F) + ")");
    // Zero needs its own case: it stands for all slots here, while Slots(0) would say "none".
    if (const std::optional<std::uint32_t> rc = FieldNumber(s, kFieldRcCode))
        call.Say(Label("RC code") + HexNumber(*rc, 2) + " (check: " + (*rc == 0 ? "all" : Slots(*rc)) + ")");
}

// The media fields: the trays out of place and the stacker.
void ShowMediaFields(CommandCall& call, const StatusFields& s)
{
    // A field that is missing or holds no data prints no line. The emptiness test must come before
    // back(), and before front() for the stacker below.
    const auto trays = s.rawFields.find(kFieldTrays);
    if (trays != s.rawFields.end() && !trays->second.empty()) {
        // The trays are read from the last byte of their field, the stacker from the first byte of
        // its own.
        const std::uint8_t bits = trays->second.back();
        std::string out;
        if (bits & kCdDvdTrayOut) out += " CD/DVD";
        if (bits & kFeederTrayOut) out += " feeder";
        call.Say(Label("trays") + HexNumber(bits, 2) + " (out of place:" + (out.empty() ? " none" : out) + ")");
    }
    const auto stacker = s.rawFields.find(kFieldStacker);
    if (stacker != s.rawFields.end() && !stacker->second.empty()) {
        const std::uint8_t value = stacker->second.front();
        const char* state = value == kStackerOpen ? "open" : value == kStackerClosed ? "closed" : "unknown";
        call.Say(Label("stacker") + HexNumber(value, 2) + " (" + state + ")");
    }
}

// Prints stored values from p.status, not the result of ReportedStatus. The two can differ while a
// job prints, which JobSummary points out in the jobs line.
void ShowPrinter(CommandCall& call, const SimPrinter& p)
{
    const StatusFields& s = p.status;
    call.Say("printer " + p.name + ": " + Where(p) + ", model " + p.model);
    call.Say(Label("device ID") + "\"" + p.deviceId + "\"");
    for (std::size_t i = 0; i < p.channels.size(); ++i) {
        const Channel& c = p.channels[i];
        call.Say(Label(i == 0 ? "channels" : "") + HexNumber(c.number, 8) + "  mode " + HexNumber(c.mode, 4) + "  " +
                 std::string(FormatName(c.format)) + " replies");
    }
    if (p.channels.empty()) call.Say(Label("channels") + "none");
    // Cancel has three cases: on, off and no such field at all.
    call.Say(Label("state") + Optional(s.printerState) + "    error " + Optional(s.errorCode) + "    cancel " +
             (s.cancel ? (*s.cancel ? "on" : "off") : "none"));
    std::string inks;
    for (std::size_t i = 0; i < s.inks.size(); ++i) {
        const Ink& ink = s.inks[i];
        inks += (i ? "  " : "") + ink.name + " " + DescribeLevel(ink.level);
    }
    call.Say(Label("inks") + (inks.empty() ? "none" : inks) + "   [" + std::to_string(s.inkEntrySize) + "-byte entries]");
    std::string codes;
    // The extra byte is shown only for 4-byte ink entries, and the legend at the end of the line
    // changes with it.
    for (const Ink& ink : s.inks)
        codes += (codes.empty() ? "" : "  ") + ink.name + " " + HexByte(ink.cartridge) + "/" + HexByte(ink.colour) +
                 (s.inkEntrySize == 4 ? "/" + HexByte(ink.extra) : "");
    if (!codes.empty()) call.Say(Label("ink codes") + codes + "   (cartridge/colour" + (s.inkEntrySize == 4 ? "/extra)" : ")"));
    call.Say(Label("warnings") + (s.warnings.empty() ? "none" : HexBytes(s.warnings)));
    std::string tanks;
    for (const std::uint8_t level : s.tanks) tanks += (tanks.empty() ? "" : "  ") + std::to_string(level);
    call.Say(Label("tanks") + (tanks.empty() ? "none" : tanks));
    // Lists every raw field as plain bytes, including the trays and stacker that ShowMediaFields
    // explains further down.
    for (const auto& [code, data] : s.rawFields)
        call.Say(Label("field") + HexByte(code) + ": " + (data.empty() ? "(no data)" : HexBytes(data)));
    ShowChipFields(call, s);
    ShowMediaFields(call, s);
    call.Say(Label("text RC") + Optional(s.textRc) + "    record status " + Optional(s.recordStatus));
    // ChipOfSlot takes slots counted from 1, while p.chips is indexed from 0, hence the slot - 1
    // below.
    for (std::size_t slot = 1; slot <= s.inks.size(); ++slot) {
        const std::optional<ChipData> chip = ChipOfSlot(p, slot);
        // A slot without a chip and a chip without a reply both end as "no reply".
        const std::optional<std::vector<std::uint8_t>> reply = chip ? EncodeChipReply(*chip) : std::nullopt;
        std::string text = reply ? DescribeChipReply(*reply, *chip) : "no reply";
        // Marks a slot with no stored chip, which is the state that "chip SLOT reset" restores.
        if (!p.chips[slot - 1]) text += "  (defaults)";
        call.Say(Label(slot == 1 ? "chips" : "") + std::to_string(slot) + " " + text);
    }
    call.Say(Label("rj answer") + DescribeJobAnswer(p.jobAnswer));
    call.Say(Label("jobs") + JobSummary(p) + "   (show jobs)");
    // SNMP settings are shown for network printers only, though CommandSnmp does not check for
    // that.
    if (p.network) call.Say(Label("snmp") + DescribeSnmp(p.snmp, p.snmpError));
    call.Say(Label("fault") + DescribeFault(p.fault));
    std::string recent;
    for (const std::string& command : p.recentCommands) recent += (recent.empty() ? "" : "; ") + command;
    call.Say(Label("requests") + std::to_string(p.requestCount) + (recent.empty() ? "" : "; last commands: " + recent));
}

char Printable(std::uint8_t b) { return b >= 0x20 && b < 0x7F ? static_cast<char>(b) : '.'; }

} // namespace

// One command serves two views: ShowJobs and ShowPrinter take the same arguments, so the choice is
// made once and the handling of names is shared.
void CommandShow(CommandCall& call)
{
    const bool jobs = call.Count() >= 2 && SameWord(call.Word(1), "jobs");
    // "show jobs all" has its target at index 2, "show all" at index 1. As "jobs" is tested first,
    // a printer of that name needs "show all", or must be the current one, to appear.
    const std::size_t named = jobs ? 2 : 1;  // where a printer's name or "all" may stand
    if (call.Count() > named + 1) return call.Fail("usage: show [jobs] [NAME|all]");
    const auto show = jobs ? ShowJobs : ShowPrinter;
    // With no target the current printer is shown.
    if (call.Count() == named) return show(call, call.Printer());
    if (SameWord(call.Word(named), "all")) {
        for (const SimPrinter& printer : call.printers.printers) show(call, printer);
        return;
    }
    const SimPrinter* printer = call.printers.Find(call.Word(named));
    if (printer == nullptr) return call.Fail("no printer named " + call.Word(named));
    show(call, *printer);
}

void CommandDump(CommandCall& call)
{
    // Uses the format named in the command, else that of the printer's first channel, else binary
    // when it has no channels.
    const SimPrinter& printer = call.Printer();
    std::optional<ReplyFormat> format;
    if (call.Count() == 2) format = ParseFormat(call.Word(1));
    else if (call.Count() == 1 && !printer.channels.empty()) format = printer.channels.front().format;
    else if (call.Count() == 1) format = ReplyFormat::Binary;
    // An unset format means that no branch above applied or that the word was not understood, so
    // it must be tested before it is dereferenced.
    if (!format || call.Count() > 2) return call.Fail("usage: dump [binary|text|record]");
    // Encodes the reported status rather than the stored one, so the bytes reflect what
    // ReportedStatus makes of a running job.
    const std::vector<std::uint8_t> reply = EncodeStatusReply(ReportedStatus(printer), *format);
    call.Say(std::string(FormatName(*format)) + " reply, " + std::to_string(reply.size()) + " bytes:");
    for (std::size_t at = 0; at < reply.size(); at += 16) {
        std::string hex;
        std::string text;
        // Runs over all 16 places even in a short last row, where three blanks per missing byte
        // keep the text column aligned. A reply of 20 bytes gives a second row with 4 bytes and 12
        // gaps.
        for (std::size_t i = at; i < at + 16; ++i) {
            hex += i < reply.size() ? HexByte(reply[i]).substr(2) + " " : "   ";
            if (i < reply.size()) text += Printable(reply[i]);
        }
        // Offsets are hexadecimal with at least four digits, so the second row starts with "0010".
        std::string offset = HexNumber(static_cast<std::uint32_t>(at), 4).substr(2);
        call.Say("  " + offset + "  " + hex + " " + text);
    }
}

void CommandPrinters(CommandCall& call)
{
    for (std::size_t i = 0; i < call.printers.printers.size(); ++i) {
        const SimPrinter& printer = call.printers.printers[i];
        // The star marks the printer whose index the context holds as the current one.
        call.Say(std::string(i == call.context.printer ? "* " : "  ") + printer.name + "  " + Where(printer));
    }
}

} // namespace vigsim::printer
