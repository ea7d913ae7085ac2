/*
 * Runs lines of the control language against two printers held in memory and checks what they
 * leave behind. Two tables drive most of it: one pairs accepted command sequences with a predicate
 * on the resulting printers, the other lists single lines that must be refused with a message and
 * without effect. The tests after them look at the result itself: its text lines and the requests
 * it passes to its caller. Each test builds its own session, so no state passes between tests and
 * their order doesn't matter. Nothing here starts a server, so ports are only numbers.
 */
#include "control/ControlRunner.h"

#include <gtest/gtest.h>

#include <functional>

namespace vigsim::printer {
namespace {

// The order matters: predicates reach the printers by index, so 0 must stay "local" and 1 must
// stay "net". A fresh context addresses index 0, which is why commands without a "printer" line
// before them act on "local".
PrinterSet ReferencePrinters()
{
    PrinterSet set;
    set.printers.push_back(MakePrinter("local", 9101, false));
    set.printers.push_back(MakePrinter("net", 9102, true));
    return set;
}

// One user's dialogue with the simulator. The set and the context live together because a
// "printer" command changes only the context, and the lines after it must run with that same
// context.
struct ControlSession {
    PrinterSet set = ReferencePrinters();
    ControlContext context;
    ControlResult Do(std::string_view line) { return RunCommand(set, context, line); }
    // Looks the printer up anew at each call, so after "printer net" it gives the network printer.
    // A reference taken before such a command would still mean the old one.
    SimPrinter& Current() { return set.printers[context.printer]; }
    StatusFields& Status() { return Current().status; }
};

// The predicate takes a mutable session because std::map's operator[] on rawFields inserts an
// empty vector for a missing code. A missing field therefore compares unequal to expected bytes
// instead of failing to compile or throwing, while cases that expect no field at all use empty()
// or count(), which insert nothing.
struct ChangeCase {
    const char* commands;  // lines separated by "|"
    std::function<bool(ControlSession&)> holds;
};

// Every row starts from fresh reference printers: state 4, the four inks of the reference model,
// all full. Rows with several commands test how they combine, such as 0x01 for the CD tray and
// 0x02 for the feeder tray giving 0x03 in field 0x18. Numbers may be decimal or 0x hex in most
// commands, but the data of "field" is bare hex pairs.
const ChangeCase kChanges[] = {
    {"set state 4", [](ControlSession& r) { return r.Status().printerState == 4; }},
    {"set state 0x0A", [](ControlSession& r) { return r.Status().printerState == 10; }},
    {"set state none", [](ControlSession& r) { return !r.Status().printerState; }},
    {"set error 0x04", [](ControlSession& r) { return r.Status().errorCode == 4; }},
    {"SET ERROR 26|set error none", [](ControlSession& r) { return !r.Status().errorCode; }},
    {"set cancel on", [](ControlSession& r) { return r.Status().cancel == true; }},
    {"set cancel off", [](ControlSession& r) { return r.Status().cancel == false; }},
    {"set cancel on|set cancel none", [](ControlSession& r) { return !r.Status().cancel; }},
    {"set inkentry 4", [](ControlSession& r) { return r.Status().inkEntrySize == 4; }},
    {"set rc 0x05", [](ControlSession& r) { return r.Status().textRc == 5; }},
    {"set record 22", [](ControlSession& r) { return r.Status().recordStatus == 22; }},
    {"set record none", [](ControlSession& r) { return !r.Status().recordStatus; }},
    {"set deviceid MFG:X;MDL:PX-OTHER;", [](ControlSession& r) { return r.Current().deviceId == "MFG:X;MDL:PX-OTHER;"; }},
    {"set deviceid \"MDL:A  B;\"", [](ControlSession& r) { return r.Current().deviceId == "MDL:A  B;"; }},
    {"set deviceid MDL:A B;", [](ControlSession& r) { return r.Current().deviceId == "MDL:A B;"; }},
    {"ink BK 5", [](ControlSession& r) { return r.Status().inks[0].level == 5; }},
    {"ink bk n", [](ControlSession& r) { return r.Status().inks[0].level == kLevelNotAvailable; }},
    {"ink 2 R", [](ControlSession& r) { return r.Status().inks[1].level == kLevelReplace; }},
    {"ink YE 0x96", [](ControlSession& r) { return r.Status().inks[3].level == 0x96; }},
    {"ink all 7", [](ControlSession& r) { return r.Status().inks[0].level == 7 && r.Status().inks[3].level == 7; }},
    {"ink all 7|refill", [](ControlSession& r) { return r.Status().inks[2].level == 100; }},
    {"ink MA code 0x20 0x21", [](ControlSession& r) { return r.Status().inks[2].cartridge == 0x20 && r.Status().inks[2].colour == 0x21; }},
    {"ink CY extra 9", [](ControlSession& r) { return r.Status().inks[1].extra == 9; }},
    {"inks BK CY MA YE LC LM", [](ControlSession& r) { return r.Status().inks.size() == 6 && r.Status().inks[5].cartridge == 7; }},
    {"inks LC", [](ControlSession& r) { return r.Status().inks.size() == 1 && r.Status().inks[0].colour == 4; }},
    {"warn add 0x10 0x11|warn add 0x10", [](ControlSession& r) { return r.Status().warnings == std::vector<std::uint8_t>{0x10, 0x11}; }},
    {"warn add 0x10 0x11|warn remove 0x10", [](ControlSession& r) { return r.Status().warnings == std::vector<std::uint8_t>{0x11}; }},
    {"warn add 16|warn clear", [](ControlSession& r) { return r.Status().warnings.empty(); }},
    {"field 0x24 00 00 01 02", [](ControlSession& r) { return r.Status().rawFields[0x24] == std::vector<std::uint8_t>{0, 0, 1, 2}; }},
    {"field 0x24 00000102", [](ControlSession& r) { return r.Status().rawFields[0x24] == std::vector<std::uint8_t>{0, 0, 1, 2}; }},
    {"field 0x0E 3f", [](ControlSession& r) { return r.Status().rawFields[0x0E] == std::vector<std::uint8_t>{0x3F}; }},
    {"field 0x24 01|field 0x24 none", [](ControlSession& r) { return r.Status().rawFields.empty(); }},
    {"set logocheck 0x0102", [](ControlSession& r) { return r.Status().rawFields[0x24] == std::vector<std::uint8_t>{1, 2}; }},
    {"set logocheck 0x10000", [](ControlSession& r) { return r.Status().rawFields[0x24] == std::vector<std::uint8_t>{0, 1, 0, 0}; }},
    {"set rccode 0x41", [](ControlSession& r) { return r.Status().rawFields[0x0E] == std::vector<std::uint8_t>{0, 0x41}; }},
    {"set rccode 0|set logocheck 1|set rccode none|set logocheck none", [](ControlSession& r) { return r.Status().rawFields.empty(); }},
    {"model six|cartridge 2 foreign", [](ControlSession& r) {
         // The printer's verdict, the RC code asking for the slot, and the chip's logo all say foreign.
         return r.Status().rawFields[0x24] == std::vector<std::uint8_t>{0, 0x02} &&
                r.Status().rawFields[0x0E] == std::vector<std::uint8_t>{0, 0x02} && r.Current().chips[1] &&
                r.Current().chips[1]->logo == "OTHER" && r.Current().chips[1]->chip1 == 3;
     }},
    {"model six|cartridge LM foreign FAKE|cartridge 1 foreign", [](ControlSession& r) {
         // Slot N has bit N-1. LM is slot 5 of model six, so it gives 0x10, and slot 1 gives 0x01:
         // together 0x11, sent as the two bytes 00 11. The second command must add its bit without
         // dropping the first.
         return r.Status().rawFields[0x24] == std::vector<std::uint8_t>{0, 0x11} &&
                r.Status().rawFields[0x0E] == std::vector<std::uint8_t>{0, 0x11} && r.Current().chips[4]->logo == "FAKE";
     }},
    {"model six|set rccode 0x40|cartridge 6 foreign|cartridge 6 genuine", [](ControlSession& r) {
         // Slot 6 is bit 0x20. Making it genuine again clears that bit alone, so the 0x40 set
         // beforehand survives in the RC code. The logo check field stays present with the value
         // zero.
         return r.Status().rawFields[0x24] == std::vector<std::uint8_t>{0, 0} &&
                r.Status().rawFields[0x0E] == std::vector<std::uint8_t>{0, 0x40} && r.Current().chips[5]->logo == "NORVA";
     }},
    {"model six|cartridge 3 foreign|cartridge 3 genuine", [](ControlSession& r) {
         // An RC code that would name no slot would ask for all of them: it is left out.
         return r.Status().rawFields.count(0x0E) == 0 && r.Status().rawFields[0x24] == std::vector<std::uint8_t>{0, 0};
     }},
    {"set cdtray out", [](ControlSession& r) { return r.Status().rawFields[0x18] == std::vector<std::uint8_t>{0x01}; }},
    {"set cdtray out|set feedtray OUT", [](ControlSession& r) { return r.Status().rawFields[0x18] == std::vector<std::uint8_t>{0x03}; }},
    {"set cdtray out|set feedtray out|set cdtray in", [](ControlSession& r) { return r.Status().rawFields[0x18] == std::vector<std::uint8_t>{0x02}; }},
    {"field 0x18 80|set feedtray out", [](ControlSession& r) { return r.Status().rawFields[0x18] == std::vector<std::uint8_t>{0x82}; }},
    {"set feedtray out|set feedtray in", [](ControlSession& r) { return r.Status().rawFields.empty(); }},
    {"set stacker open", [](ControlSession& r) { return r.Status().rawFields[0x06] == std::vector<std::uint8_t>{1}; }},
    {"set stacker closed", [](ControlSession& r) { return r.Status().rawFields[0x06] == std::vector<std::uint8_t>{2}; }},
    {"set stacker closed|set stacker none", [](ControlSession& r) { return r.Status().rawFields.empty(); }},
    {"set stacker closed|set cdtray out|reset", [](ControlSession& r) { return r.Status() == IdleStatus(); }},
    {"tanks 10 0x6E", [](ControlSession& r) { return r.Status().tanks == std::vector<std::uint8_t>{10, 0x6E}; }},
    {"tanks 1 2|tanks none", [](ControlSession& r) { return r.Status().tanks.empty(); }},
    {"model six", [](ControlSession& r) {
         // The list is in slot order but counted from zero: inks[2] is slot 3. The slot numbers in
         // the cartridge and chip rows depend on this order.
         const StatusFields& s = r.Status();
         return r.Current().model == "six" && s.inks.size() == 6 && s.inks[2].name == "LC" && s.inks[4].name == "LM" &&
                s.inks[5].name == "YE" && s.tanks == std::vector<std::uint8_t>{10, 10};
     }},
    {"model six|ink LC 5|tanks 90|chip 3 logo OTHER|reset", [](ControlSession& r) {
         // The model is what the printer is: reset goes back to it, with full inks and default chips.
         return r.Current().model == "six" && r.Status().inks.size() == 6 && r.Status().inks[2].level == 100 &&
                r.Status().tanks == std::vector<std::uint8_t>{10, 10} && !r.Current().chips[2];
     }},
    {"model six|model FOUR", [](ControlSession& r) { return r.Status() == IdleStatus() && r.Current().model == "four"; }},
    {"format text", [](ControlSession& r) {
         // Without a channel number the format goes to both channels; the next row names one and
         // must leave the other binary.
         return r.Current().channels[0].format == ReplyFormat::Text && r.Current().channels[1].format == ReplyFormat::Text;
     }},
    {"format record 0x10000005", [](ControlSession& r) {
         return r.Current().channels[0].format == ReplyFormat::Binary && r.Current().channels[1].format == ReplyFormat::Record;
     }},
    {"channel add 0x2000001 0x8004 record", [](ControlSession& r) {
         // A new channel goes to the end of the list, so it is found at index 2 behind the two
         // that a local printer starts with.
         return r.Current().channels.size() == 3 &&
                r.Current().channels[2] == Channel{0x2000001, 0x8004, ReplyFormat::Record};
     }},
    {"channel remove 0x4", [](ControlSession& r) { return r.Current().channels.size() == 1 && r.Current().channels[0].number == 0x10000005; }},
    {"channel mode 0x4 0x8007", [](ControlSession& r) { return r.Current().channels[0].mode == 0x8007; }},
    {"fault slow 3000 status once", [](ControlSession& r) {
         // The request mask has one bit per wire operation, at the position of the operation's
         // number. "once" is stored as a remaining count of 1.
         const Fault& f = r.Current().fault;
         return f.kind == FaultKind::Slow && f.delayMs == 3000 && f.remaining == 1 &&
                f.requests == 1u << static_cast<unsigned>(wire::Op::Status);
     }},
    {"fault noreply", [](ControlSession& r) { return r.Current().fault.kind == FaultKind::NoReply && r.Current().fault.requests == kAllRequests; }},
    {"fault drop status open times 3", [](ControlSession& r) {
         // Several request names are joined into one mask, and "times 3" counts for the fault as a
         // whole: there is one remaining count, not one per request.
         const Fault& f = r.Current().fault;
         return f.kind == FaultKind::Drop && f.remaining == 3 &&
                f.requests == ((1u << static_cast<unsigned>(wire::Op::Status)) | (1u << static_cast<unsigned>(wire::Op::Open)));
     }},
    {"fault garbage|fault none", [](ControlSession& r) { return r.Current().fault == Fault{}; }},
    {"power off", [](ControlSession& r) { return !r.Current().powered; }},
    {"power off|power on", [](ControlSession& r) { return r.Current().powered; }},
    {"printer net|set state 2", [](ControlSession& r) {
         // Checks both printers, since a command that ignored the selection would change "local"
         // instead, whose idle state is 4.
         return r.set.printers[1].status.printerState == 2 && r.set.printers[0].status.printerState == 4;
     }},
    {"printer NET|printer local|set state 3", [](ControlSession& r) { return r.set.printers[0].status.printerState == 3; }},
    {"set state 0|ink BK 0|fault busy|power off|reset", [](ControlSession& r) {
         // Each command before the reset disturbs a different part: status, ink level, fault and
         // power. All must be back, not just the status fields.
         return r.Status() == IdleStatus() && r.Current().powered && r.Current().fault == Fault{};
     }},
    {"   # only a comment", [](ControlSession& r) { return r.Status() == IdleStatus(); }},
    {"set state 3   # printing", [](ControlSession& r) { return r.Status().printerState == 3; }},
};

class ControlChange : public testing::TestWithParam<ChangeCase> {};

// Runs a row's commands in one session, so that later lines build on earlier ones, and asks the
// predicate only about the final state.
TEST_P(ControlChange, CommandsChangeTheModel)
{
    ControlSession run;
    std::string_view commands = GetParam().commands;
    while (!commands.empty()) {
        // For the last command find gives npos, and substr then takes all that is left. The bar
        // always separates commands here, so a row can't hold one inside a command's text.
        const std::size_t bar = commands.find('|');
        const std::string_view line = commands.substr(0, bar);
        const ControlResult result = run.Do(line);
        // Stops at the first refused line, since the final state would mean nothing after it, and
        // names that line, which the row's full text alone would not.
        ASSERT_TRUE(result.ok) << line << ": " << result.error;
        // "power off|power on" has its bar at 9, so 10 characters go and "power on" remains; that
        // has no bar, so its whole size goes and the loop ends. Without the npos case, npos + 1
        // would wrap to 0, nothing would be removed and the loop would never end.
        commands.remove_prefix(bar == std::string_view::npos ? commands.size() : bar + 1);
    }
    EXPECT_TRUE(GetParam().holds(run)) << GetParam().commands;
}

// Each row becomes a test of its own, numbered by its position in the table, so a row inserted in
// the middle renumbers those after it.
INSTANTIATE_TEST_SUITE_P(Commands, ControlChange, testing::ValuesIn(kChanges));

// Each is refused and leaves the printers as they were.
const char* const kRefused[] = {
    "set state 256",
    "cartridge 7 foreign",
    "cartridge ZZ foreign",
    "cartridge 1 fake",
    "cartridge 1 genuine NORVA",
    "cartridge 1 foreign \"A;B\"",
    "cartridge 1",
    "set state",
    "set state 4 5",
    "set state -1",
    "set state 0x",
    "set error four",
    "set colour 4",
    "set cancel maybe",
    "set inkentry 5",
    "set deviceid \"MDL:\tX\"",
    "ink ZZ 5",
    "ink 5 50",
    "ink BK 256",
    "ink BK x",
    "ink BK code 1",
    "ink BK extra",
    "inks",
    "inks BK PK",
    "inks BK BK BK BK BK BK BK BK BK BK BK BK BK",
    "warn add",
    "warn add 0x100",
    "warn drop 0x10",
    "field 0x01 04",
    "field 0x0F 00",
    "field 0x24 0",
    "field 0x24 zz",
    "field 0x124 00",
    "field 0x24",
    "field 0x25 01",
    "set logocheck",
    "set logocheck 0x100000000",
    "set rccode lots",
    "set cdtray",
    "set cdtray half",
    "set feedtray none",
    "set stacker ajar",
    "set stacker open closed",
    "tanks",
    "tanks 256",
    "tanks 1 2 3 4 5 6 7 8 9 10 11",
    "model",
    "model eight",
    "model six four",
    "format purple",
    "format text 0x99",
    "channel add 0x4 0x4",
    "channel remove 0x99",
    "channel mode 0x4 0x10000",
    "channel add 0x5 0x4 purple",
    "fault",
    "fault slow",
    "fault slow soon",
    "fault drop sometimes",
    "fault drop times 0",
    "fault none status",
    "fault flood",
    "power",
    "power maybe",
    "printer nobody",
    "preset nothing",
    "preset inkend PK",
    "preset paperjam BK",
    "wait",
    "wait 600001",
    "quit now",
    "help nothing",
    "frobnicate",
    "set state \"4",
};

class ControlRefusal : public testing::TestWithParam<const char*> {};

// Runs one line as it stands, without splitting at bars, so each entry must be refused on a fresh
// session and not because of an earlier command.
TEST_P(ControlRefusal, RefusesWithAMessageAndChangesNothing)
{
    ControlSession run;
    // A full copy, taken before the command runs; the members are values, so the command can't
    // change it through run.set.
    const PrinterSet before = run.set;
    const ControlResult result = run.Do(GetParam());
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.error.empty());
    // Goes through both printers, so a refused line that touched the one not selected shows as
    // well. SimPrinter has no operator== of its own, hence the comparison part by part.
    for (std::size_t i = 0; i < before.printers.size(); ++i) {
        EXPECT_EQ(run.set.printers[i].status, before.printers[i].status) << GetParam();
        EXPECT_EQ(run.set.printers[i].channels, before.printers[i].channels) << GetParam();
        EXPECT_EQ(run.set.printers[i].fault, before.printers[i].fault) << GetParam();
        EXPECT_EQ(run.set.printers[i].deviceId, before.printers[i].deviceId) << GetParam();
    }
}

INSTANTIATE_TEST_SUITE_P(Commands, ControlRefusal, testing::ValuesIn(kRefused));

TEST(ControlLanguage, LongLineIsRefused)
{
    // The prefix makes the line four characters longer than kMaxControlLine. "say" takes free
    // text, so the length is what gets it refused.
    ControlSession run;
    EXPECT_FALSE(run.Do("say " + std::string(kMaxControlLine, 'x')).ok);
}

// These commands concern the program around the printers, so the result carries them as requests:
// a wait in milliseconds, a flag to quit, a file to play, a flag to stop playing.
TEST(ControlLanguage, RequestsForTheCaller)
{
    ControlSession run;
    EXPECT_EQ(run.Do("wait 1500").waitMs, 1500u);
    EXPECT_TRUE(run.Do("quit").quit);
    EXPECT_EQ(run.Do("play scenarios/demo.scn").play, "scenarios/demo.scn");
    EXPECT_TRUE(run.Do("stop").stopPlaying);
    // The words after "say" come back as one line, not one per word.
    EXPECT_EQ(run.Do("say paper jam now").lines, std::vector<std::string>{"paper jam now"});
}

TEST(ControlLanguage, HelpListsEveryCommand)
{
    ControlSession run;
    const ControlResult all = run.Do("help");
    EXPECT_EQ(all.lines, HelpLines());
    // The equality above would also hold for two empty lists; the minimum rules that out.
    EXPECT_GE(all.lines.size(), 20u);
    const ControlResult one = run.Do("help fault");
    // Must stop the test on failure, as both lines are indexed below.
    ASSERT_EQ(one.lines.size(), 2u) << "a long usage stands on a line of its own";
    // rfind with position 0 can match only at the start, so this tests a prefix.
    EXPECT_EQ(one.lines[0].rfind("fault KIND", 0), 0u);
    EXPECT_NE(one.lines[1].find("noreply"), std::string::npos);
}

// Looks for the text anywhere within a single line, so tests need not repeat a whole line's
// layout. A text split over two lines isn't found, and an empty list gives false.
bool Contains(const std::vector<std::string>& lines, std::string_view text)
{
    for (const std::string& line : lines)
        if (line.find(text) != std::string::npos) return true;
    return false;
}

// Puts something into each part of the report first, then looks for each part in a single "show".
TEST(ControlLanguage, ShowTellsWhatThePrinterReports)
{
    ControlSession run;
    // Set by hand because no server binds a port in this test; 0 would mean that the printer isn't
    // listening.
    run.set.printers[0].boundPort = 9101;
    ASSERT_TRUE(run.Do("preset paperjam").ok);
    ASSERT_TRUE(run.Do("ink CY r").ok);
    // The same two bytes are expected twice below: as raw data, 01 02, and as the logo check
    // number, 0x0102, first byte most significant.
    ASSERT_TRUE(run.Do("field 0x24 0102").ok);
    ASSERT_TRUE(run.Do("set rccode 0x41").ok);
    ASSERT_TRUE(run.Do("tanks 10 20").ok);
    ASSERT_TRUE(run.Do("set cdtray out").ok);
    ASSERT_TRUE(run.Do("set feedtray out").ok);
    ASSERT_TRUE(run.Do("set stacker closed").ok);
    ASSERT_TRUE(run.Do("fault slow 3000 status").ok);
    const ControlResult shown = run.Do("show");
    // Both tray commands write to one field: 0x01 for the CD/DVD tray and 0x02 for the feeder make
    // 0x03.
    EXPECT_TRUE(Contains(shown.lines, "0x03 (out of place: CD/DVD feeder)"));
    EXPECT_TRUE(Contains(shown.lines, "0x02 (closed)"));
    ASSERT_TRUE(shown.ok);
    EXPECT_TRUE(Contains(shown.lines, "printer local: 127.0.0.1:9101, local printer"));
    EXPECT_TRUE(Contains(shown.lines, "MDL:PX-S100;"));
    EXPECT_TRUE(Contains(shown.lines, "0x10000005  mode 0x0007  binary replies"));
    // No command here sets an error code directly; it comes from the paperjam preset.
    EXPECT_TRUE(Contains(shown.lines, "error 0x04 (4)"));
    EXPECT_TRUE(Contains(shown.lines, "CY r (replace)"));
    EXPECT_TRUE(Contains(shown.lines, "0x24: 01 02"));
    EXPECT_TRUE(Contains(shown.lines, "logo check 0x0102 (failed: 1 2)"));
    EXPECT_TRUE(Contains(shown.lines, "RC code    0x41 (check: 1)"));
    EXPECT_TRUE(Contains(shown.lines, "tanks      10  20"));
    EXPECT_TRUE(Contains(shown.lines, ", model four"));
    EXPECT_TRUE(Contains(shown.lines, "slow 3000 ms, requests: status"));
    const ControlResult all = run.Do("show all");
    EXPECT_TRUE(Contains(all.lines, "printer local:"));
    EXPECT_TRUE(Contains(all.lines, "printer net:"));
    EXPECT_TRUE(Contains(run.Do("show net").lines, "network printer"));
    EXPECT_FALSE(run.Do("show nobody").ok);
}

TEST(ControlLanguage, PowerOffShows)
{
    ControlSession run;
    ASSERT_TRUE(run.Do("power off").ok);
    EXPECT_TRUE(Contains(run.Do("show").lines, "switched off"));
    // The star stands before "local", the printer this session's commands go to.
    EXPECT_TRUE(Contains(run.Do("printers").lines, "* local  switched off"));
}

TEST(ControlLanguage, DumpShowsTheReplyBytes)
{
    ControlSession run;
    const ControlResult dump = run.Do("dump binary");
    ASSERT_TRUE(dump.ok);
    ASSERT_GE(dump.lines.size(), 3u);
    // The header takes 12 bytes: 8 for "@BDC ST2", 2 for CR LF and 2 for the length. The fields
    // take 18: 3 for the state (01 01 04) and 15 for the inks, whose data is 13 bytes, the four
    // entries of 3 and one more. A change to the idle status or the ink entry size changes this
    // total.
    EXPECT_EQ(dump.lines[0], "binary reply, 30 bytes:");
    // The bytes 12 00 are the field length, 0x0012 = 18, low byte first. The row holds 16 bytes,
    // so the 30 need two rows; with the title that makes the three lines asked for above.
    EXPECT_EQ(dump.lines[1], "  0000  40 42 44 43 20 53 54 32 0D 0A 12 00 01 01 04 0F  @BDC ST2........");
    const ControlResult text = run.Do("dump text");
    ASSERT_TRUE(text.ok);
    EXPECT_EQ(text.lines[0], "text reply, 52 bytes:");
    EXPECT_FALSE(run.Do("dump purple").ok);
}

} // namespace
} // namespace vigsim::printer
