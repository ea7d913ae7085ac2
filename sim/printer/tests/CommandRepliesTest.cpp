// The remote-mode commands "ii", "ex" and "rj", and the control commands that change their answers.

#include "ByteText.h"

#include "control/ControlRunner.h"
#include "reply/StatusReply.h"
#include "server/CommandReplies.h"

#include <gtest/gtest.h>

namespace vigsim::printer {
namespace {

using test::Bytes;
using test::Concat;
using V = std::vector<std::uint8_t>;
using Reply = std::optional<V>;

// The default end byte of a chip reply; the \"end\" control setting can replace or remove it.
const V kFormFeed{0x0C};

// Two command letters, a length of 2 with its low byte first, then 0x01 and the slot. Slots count
// from 1.
V ChipQuery(std::uint8_t slot) { return {'i', 'i', 0x02, 0x00, 0x01, slot}; }
const V kChipReplacement{'e', 'x', 0x06, 0x00, 0x00, 0x00, 0x00, 0x00, 0x19, 0x00};
// Job 0x8001, type 1, name "AB".
const V kJobReset{'r', 'j', 0x08, 0x00, 0x00, 0x01, 0x01, 0x80, 0x00, 0x00, 'A', 'B'};

// Builds the full expected chip reply from its items, so a test using it also checks the header
// and the closing form feed.
V ChipText(const char* items) { return Concat({Bytes("@BDC PS\r\n"), Bytes(items), kFormFeed}); }

// GoogleTest makes a new fixture for each test, so settings made through Control do not reach the
// next one. Control changes m_set and Send answers from its only printer, which is how a control
// line shows up in a later reply.
class CommandRepliesTest : public testing::Test {
protected:
    // Each call really runs the command, so it also uses up an answer that was set for a limited
    // number of times.
    CommandOutcome Send(const V& bytes) { return AnswerCommand(Printer(), ReplyFormat::Binary, bytes); }
    Reply ReplyTo(const V& bytes) { return Send(bytes).reply; }
    void Control(std::string_view line)
    {
        // A failed ASSERT here leaves only this helper; the test itself goes on.
        const ControlResult result = RunCommand(m_set, m_context, line);
        ASSERT_TRUE(result.ok) << line << ": " << result.error;
    }
    // Empty when the line was accepted, in which case its change has been made.
    std::string ControlError(std::string_view line) { return RunCommand(m_set, m_context, line).error; }
    SimPrinter& Printer() { return m_set.printers[0]; }

    PrinterSet m_set{{MakePrinter("local", 9101, false)}};
    ControlContext m_context;
};

TEST_F(CommandRepliesTest, StatusRequestGetsTheStatusReply)
{
    // The same request is answered in the format of the channel it came on, binary or text.
    const V st{'s', 't', 0x01, 0x00, 0x01};
    EXPECT_EQ(ReplyTo(st), EncodeBinaryReply(Printer().status));
    EXPECT_EQ(AnswerCommand(Printer(), ReplyFormat::Text, st).reply, EncodeTextReply(Printer().status));
}

TEST_F(CommandRepliesTest, EachSlotAnswersWithItsInksDefaultChip)
{
    // The default chip takes its codes from the ink: slot 2 has cartridge code 0x03 and colour
    // code 0x01, which appear as IC1:0003 and IC2:0001 and again as IK1:03 and IK2:01.
    EXPECT_EQ(ReplyTo(ChipQuery(1)), ChipText("II:01;PDY:18;PDM:03;IC1:0001;IC2:0000;IK1:01;IK2:00;LOG:NORVA;"));
    EXPECT_EQ(ReplyTo(ChipQuery(2)), ChipText("II:01;PDY:18;PDM:03;IC1:0003;IC2:0001;IK1:03;IK2:01;LOG:NORVA;"));
    EXPECT_EQ(ReplyTo(ChipQuery(4)), ChipText("II:01;PDY:18;PDM:03;IC1:0005;IC2:0003;IK1:05;IK2:03;LOG:NORVA;"));
    EXPECT_EQ(Send(ChipQuery(3)).description, "ii slot 3");
    // Slots beyond the printer's inks, and slot 0, hold no chip.
    for (const std::uint8_t slot : {0, 5, 6, 13, 255}) {
        // An absent chip still gets a reply, II:NA;, rather than silence.
        EXPECT_EQ(ReplyTo(ChipQuery(slot)), ChipText("II:NA;")) << int(slot);
        EXPECT_EQ(Send(ChipQuery(slot)).description, "ii slot " + std::to_string(slot) + " (no chip)");
    }
    // A changed ink list brings its own defaults.
    Control("inks LM BK");
    EXPECT_EQ(ReplyTo(ChipQuery(1)), ChipText("II:01;PDY:18;PDM:03;IC1:0007;IC2:0005;IK1:07;IK2:05;LOG:NORVA;"));
    EXPECT_EQ(ReplyTo(ChipQuery(3)), ChipText("II:NA;"));
}

TEST_F(CommandRepliesTest, ChipCommandsChangeOneSlot)
{
    // A slot can be named by number or by its ink, so BK means slot 1 here. Values come back in
    // hexadecimal at a fixed width (0x123 as 0123), and \"none\" drops the item from the reply.
    for (const char* line : {"chip 1 year 8", "chip 1 month 0x0A", "chip 1 ic1 0x123", "chip BK ic2 none",
                             "chip 1 ik1 none", "chip 1 ik2 none", "chip 1 logo ABC"})
        Control(line);
    EXPECT_EQ(ReplyTo(ChipQuery(1)), ChipText("II:01;PDY:08;PDM:0A;IC1:0123;LOG:ABC;"));
    // Slot 2 must still show its defaults after all the changes to slot 1.
    EXPECT_EQ(ReplyTo(ChipQuery(2)), ChipText("II:01;PDY:18;PDM:03;IC1:0003;IC2:0001;IK1:03;IK2:01;LOG:NORVA;"));
    Control("chip 2 version 0x02");
    Control("chip CY logo \"NORVA X\"");
    Control("chip 2 year none");
    Control("chip 2 logo none");
    EXPECT_EQ(ReplyTo(ChipQuery(2)), ChipText("II:02;PDM:03;IC1:0003;IC2:0001;IK1:03;IK2:01;"));
    Control("chip 3 answer none");
    // Answer \"none\" means no reply at all, while \"error\" sends II:NA;.
    EXPECT_EQ(ReplyTo(ChipQuery(3)), std::nullopt);
    Control("chip 3 answer error");
    EXPECT_EQ(ReplyTo(ChipQuery(3)), ChipText("II:NA;"));
    Control("chip 3 answer data");
    // Switching back to data brings the chip's items back.
    EXPECT_EQ(ReplyTo(ChipQuery(3)), ChipText("II:01;PDY:18;PDM:03;IC1:0004;IC2:0002;IK1:04;IK2:02;LOG:NORVA;"));
    Control("chip all answer error");
    EXPECT_EQ(ReplyTo(ChipQuery(4)), ChipText("II:NA;"));
    Control("chip all reset");
    // Also undoes the items dropped from slot 1 at the start, not just the answer mode.
    EXPECT_EQ(ReplyTo(ChipQuery(1)), ChipText("II:01;PDY:18;PDM:03;IC1:0001;IC2:0000;IK1:01;IK2:00;LOG:NORVA;"));
    Control("chip 2 logo XYZ");
    Control("reset");
    EXPECT_EQ(ReplyTo(ChipQuery(2)), ChipText("II:01;PDY:18;PDM:03;IC1:0003;IC2:0001;IK1:03;IK2:01;LOG:NORVA;"));
}

TEST_F(CommandRepliesTest, ChipTagAndEndByteMakeRepliesAReaderMustRefuse)
{
    // The tag replaces the II of the first item and is sent in the case given.
    Control("chip 1 tag ii");
    EXPECT_EQ(ReplyTo(ChipQuery(1)), ChipText("ii:01;PDY:18;PDM:03;IC1:0001;IC2:0000;IK1:01;IK2:00;LOG:NORVA;"));
    Control("chip 1 tag IX");
    Control("chip 1 end 0xFF");
    EXPECT_EQ(ReplyTo(ChipQuery(1)), Concat({Bytes("@BDC PS\r\nIX:01;PDY:18;PDM:03;IC1:0001;IC2:0000;IK1:01;IK2:00;LOG:NORVA;"), V{0xFF}}));
    // Without an end byte the reply stops right after its last item.
    Control("chip 2 end none");
    Control("chip 2 logo none");
    EXPECT_EQ(ReplyTo(ChipQuery(2)), Bytes("@BDC PS\r\nII:01;PDY:18;PDM:03;IC1:0003;IC2:0001;IK1:03;IK2:01;"));
    // A chip without data answers as it always did.
    Control("chip 2 answer error");
    // The end setting made above does not touch this reply, which still closes with a form feed.
    EXPECT_EQ(ReplyTo(ChipQuery(2)), ChipText("II:NA;"));
    // The tag may not be empty, contain the separators ; or :, or run to nine characters. The end
    // byte may not be 0x0D.
    for (const char* line : {"chip 1 tag \"\"", "chip 1 tag A;B", "chip 1 tag A:B", "chip 1 tag 123456789", "chip 1 end 0x0D",
                             "chip 1 end soon"})
        EXPECT_FALSE(ControlError(line).empty()) << line;
}

TEST_F(CommandRepliesTest, WrongChipCommandsAreRefused)
{
    // Covers missing words, slots outside 1 to 12, unknown inks, values too wide for their item
    // (0x10000, 256), a separator in the logo, a 34-character logo and an unquoted space.
    for (const char* line : {"chip", "chip 1", "chip 13 logo A", "chip 0 logo A", "chip XX logo A", "chip 1 ic1 0x10000",
                             "chip 1 year 256", "chip 1 logo a;b", "chip 1 logo 0123456789012345678901234567890123",
                             "chip 1 answer maybe", "chip 1 colour 1", "chip 1 logo A B"})
        EXPECT_FALSE(ControlError(line).empty()) << line;
    // Comparing with default chips shows that a refused line leaves no partial change behind.
    EXPECT_EQ(Printer().chips, (decltype(Printer().chips){})) << "nothing changed";
}

TEST_F(CommandRepliesTest, ChipReplacementIsAcknowledged)
{
    const CommandOutcome outcome = Send(kChipReplacement);
    EXPECT_EQ(outcome.reply, Bytes("ex:OK;"));
    EXPECT_EQ(outcome.description, "ex");
}

TEST_F(CommandRepliesTest, JobResetIsLoggedAndAnswered)
{
    // The length of 8 is one 0x00, the name type, four job id bytes and two name bytes. The id has
    // its low byte first, so 01 80 00 00 is 0x00008001.
    const CommandOutcome outcome = Send(kJobReset);
    EXPECT_EQ(outcome.reply, Bytes("rj:OK;"));
    EXPECT_EQ(outcome.description, "rj job 0x00008001, name type 1, 2 name bytes: 41 42 \"AB\"");
    const V unnamed{'r', 'j', 0x06, 0x00, 0x00, 0x02, 0x78, 0x56, 0x34, 0x12};
    EXPECT_EQ(Send(unnamed).description, "rj job 0x12345678, name type 2, 0 name bytes");
    // 0x4E is 78: the six fixed bytes and the 72 name bytes added below.
    V longName{'r', 'j', 0x4E, 0x00, 0x00, 0x01, 0x01, 0x00, 0x00, 0x00};
    longName.resize(longName.size() + 72, 0x07);
    const std::string described = Send(longName).description;
    EXPECT_NE(described.find("72 name bytes: 07 07"), std::string::npos) << described;
    // A long name is cut short with \"...\" in the log, and unprintable bytes appear as dots in
    // its text.
    EXPECT_NE(described.find("07 ... \"......"), std::string::npos) << described;
}

// Replies are listed in sending order, one for each job reset sent after the control line.
struct JobAnswerCase {
    const char* control;
    std::vector<const char*> replies;  // nullptr: no reply
};

TEST_F(CommandRepliesTest, JobResetAnswersOnDemand)
{
    // \"once\" and \"times 2\" run out and fall back to OK; \"always\" or no count keeps the
    // answer.
    const JobAnswerCase cases[] = {
        {"rj answer na once", {"rj:NA;", "rj:OK;", "rj:OK;"}},
        {"rj answer busy times 2", {"rj:BUSY;", "rj:BUSY;", "rj:OK;"}},
        {"rj answer busy always", {"rj:BUSY;", "rj:BUSY;", "rj:BUSY;"}},
        {"rj answer na", {"rj:NA;", "rj:NA;", "rj:NA;"}},
        {"rj answer none once", {nullptr, "rj:OK;"}},
        {"rj answer none", {nullptr, nullptr, nullptr}},
        {"rj answer ok", {"rj:OK;", "rj:OK;"}},
    };
    for (const JobAnswerCase& c : cases) {
        SCOPED_TRACE(c.control);
        // Clears what the case before left, since an answer without a count would otherwise carry
        // over.
        Control("reset");
        Control(c.control);
        for (const char* expected : c.replies)
            EXPECT_EQ(ReplyTo(kJobReset), expected ? Reply(Bytes(expected)) : std::nullopt);
    }
    // A standing answer must also end with a reset.
    Control("rj answer busy");
    Control("reset");
    EXPECT_EQ(ReplyTo(kJobReset), Bytes("rj:OK;"));
    for (const char* line : {"rj", "rj answer", "rj answer later", "rj answer na times 0", "rj answer na twice", "rj reply ok"})
        EXPECT_FALSE(ControlError(line).empty()) << line;
}

TEST_F(CommandRepliesTest, MalformedCommandsAreNotAnswered)
{
    // Each entry breaks one rule. A length of 5 leaves three of the four job id bytes, and a
    // length of 3 is followed by only two bytes.
    const V cases[] = {
        {'i', 'i', 0x01, 0x00, 0x01},             // no slot
        {'i', 'i', 0x02, 0x00, 0x02, 0x01},       // not 01 before the slot
        {'r', 'j', 0x05, 0x00, 0x00, 0x01, 0x01, 0x00, 0x00},  // job id cut short
        {'r', 'j', 0x06, 0x00, 0x01, 0x01, 0x01, 0x00, 0x00, 0x00},  // no 00 first
        {'i', 'i', 0x03, 0x00, 0x01, 0x01},       // length past the end
        {'z', 'z', 0x00, 0x00},
        {0x30, 0x03, 0x02, 0x01, 0x00},           // SNMP belongs to UDP
    };
    // Every one must get silence, not an error reply; the description is there to identify a
    // failing case.
    for (const V& bytes : cases) EXPECT_EQ(ReplyTo(bytes), std::nullopt) << Send(bytes).description;
}

} // namespace
} // namespace vigsim::printer
