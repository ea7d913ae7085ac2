// The status window's byte-only action rules: the printer's "IR:" answer and the text it gives, the
// answers to the job reset and their retries, the job-name check before a reset, and the
// trouble-shooting steps resource.
#include "window/portable/InkRemainingReply.h"
#include "window/portable/JobNameCheck.h"
#include "window/portable/RemainingPrintsMessage.h"
#include "window/portable/ResetReply.h"
#include "window/portable/TroubleSteps.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// The bytes go by the string's size and not by a terminator, so the zero characters added to some
// job names below reach the code under test.
Bytes Of(const std::string& text) { return Bytes(text.begin(), text.end()); }

// Nine bytes long. A whole "IR" answer adds the 3 bytes of "IR:", 8 hex digits and the ";", which
// makes 21 bytes; the shorter cases below end somewhere before that.
const std::string kHeader = "@BDC PS\r\n";

TEST(InkRemainingReply, ReadsTheTwoCountsOrSaysWhyNot)
{
    // Result 1 means that both counts were read, each from four hex digits of either case. Result
    // 0 is an answer of full length that gives no counts, and -1 is one that is cut short, does
    // not end in ";" or has another header. Without result 1 both counts are -1, even when one
    // half was readable, as in "NAVL0123".
    const struct {
        std::string reply;
        int result, first, second;
    } cases[] = {
        {kHeader + "IR:00FF0010;", 1, 0x00FF, 0x0010},
        {kHeader + "IR:abcd1234;\x0C", 1, 0xABCD, 0x1234},
        {kHeader + "IR:NAVL0123;", 0, -1, -1},
        {kHeader + "IR:0123BUSY;", 0, -1, -1},
        {kHeader + "XR:00FF0010;", 0, -1, -1},   // another answer
        {kHeader + "IR:00G00010;", 0, -1, -1},   // no hex number
        {kHeader + "IR:00FF0010", -1, -1, -1},   // ends before ";"
        {kHeader + "IR:00FF0010:", -1, -1, -1},  // no ";"
        {kHeader + "IR:00FF", -1, -1, -1},       // short
        {kHeader + "IR", -1, -1, -1},            // 11 bytes
        {"@BDC ST\r\nIR:00FF0010;", -1, -1, -1}, // another header
        {"", -1, -1, -1},
    };
    for (const auto& c : cases) {
        const Bytes bytes = Of(c.reply);
        const vig::InkRemaining read = vig::ReadInkRemainingReply(bytes);
        EXPECT_EQ(read.result, c.result) << c.reply;
        EXPECT_EQ(read.first, c.first) << c.reply;
        EXPECT_EQ(read.second, c.second) << c.reply;
    }
}

TEST(RemainingPrintsMessage, TheSmallerCountChoosesTheText)
{
    // The id depends on which count is smaller and on its range. The first count gives 30650 to
    // 30652 and the second 30653 to 30655, in the order: 100 or more, 1 to 99, zero. Only the
    // middle range carries a number. With 300 and 42 the second is smaller and below 100, so the
    // answer is 30654 with 42. Equal counts go to the first, and id 0 stands for no message.
    const struct {
        bool inkLow;
        int first, second;
        unsigned id;
        int number;
    } cases[] = {
        {false, 5, 10, 0, -1},     // no ink at half or below
        {true, -1, 10, 0, -1},     // a count not known
        {true, 5, -1, 0, -1},
        {true, 100, 200, 30650, -1},
        {true, 99, 200, 30651, 99},
        {true, 1, 1, 30651, 1},
        {true, 0, 5, 30652, -1},
        {true, 300, 100, 30653, -1},
        {true, 300, 42, 30654, 42},
        {true, 300, 0, 30655, -1},
    };
    for (const auto& c : cases) {
        const vig::RemainingPrintsMessage message = vig::ChooseRemainingPrintsMessage(c.inkLow, c.first, c.second);
        EXPECT_EQ(message.stringId, c.id) << c.first << " " << c.second;
        EXPECT_EQ(message.number, c.number) << c.first << " " << c.second;
    }
}

TEST(ResetReply, BusyAndNotAvailableAreRetriedUntilThreeCommandsWentOut)
{
    EXPECT_EQ(vig::ClassifyResetReply(Of("rj:OK;")), vig::ResetReply::Ok);
    EXPECT_EQ(vig::ClassifyResetReply(Of("rj:NA;\x0C")), vig::ResetReply::NotAvailable);
    EXPECT_EQ(vig::ClassifyResetReply(Of("rj:BUSY;")), vig::ResetReply::Busy);
    // The match is exact: a missing ";" or capital letters make the answer Other, and Other is not
    // retried.
    for (const char* other : {"", "rj:BUSY", "rj:OK", "RJ:OK;", "ex:OK;"})
        EXPECT_EQ(vig::ClassifyResetReply(Of(other)), vig::ResetReply::Other) << other;
    // The argument counts the commands already sent, including the one just answered. After the
    // first and the second another may follow; at 3 the limit is reached, and 4 shows that it
    // holds beyond that value too.
    for (int sent = 1; sent <= 4; ++sent) {
        EXPECT_EQ(vig::ShouldRetryReset(vig::ResetReply::Busy, sent), sent < 3) << sent;
        EXPECT_EQ(vig::ShouldRetryReset(vig::ResetReply::NotAvailable, sent), sent < 3) << sent;
        EXPECT_FALSE(vig::ShouldRetryReset(vig::ResetReply::Ok, sent));
        EXPECT_FALSE(vig::ShouldRetryReset(vig::ResetReply::Other, sent));
    }
}

TEST(ResetRound, ARoundKeepsItsCommandAndEndsWithAnAnswerThatIsNotRetried)
{
    using vig::ResetReply;
    const Bytes name = Of("report.pdf");
    // Each case lists the answers in order and, at the same index, whether that answer asks for
    // another command. The two lists must have the same length, because the loop below indexes
    // both with one counter.
    const struct {
        const char* what;
        std::vector<ResetReply> answers; // after the first command, each retried answer sends again
        std::vector<bool> retried;
        int sentAfter;
    } cases[] = {
        {"busy twice: three commands, then the round ends", {ResetReply::Busy, ResetReply::Busy, ResetReply::Busy},
         {true, true, false}, 0},
        {"not available, then done", {ResetReply::NotAvailable, ResetReply::Ok}, {true, false}, 0},
        {"done at once", {ResetReply::Ok}, {false}, 0},
        {"anything else ends it", {ResetReply::Other}, {false}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        vig::ResetRound round;
        EXPECT_FALSE(round.HasCommand());
        round.Sent(0x42, 1, name);
        // In the busy case the count goes 1, 2, 3: the first two answers return true and are each
        // followed by SentAgain, while the third finds three commands sent and returns false.
        for (std::size_t i = 0; i < c.answers.size(); ++i) {
            const bool again = round.Answer(c.answers[i]);
            EXPECT_EQ(again, c.retried[i]) << i;
            // SentAgain takes no arguments, as it repeats the command the round already holds. It
            // belongs only after an Answer that returned true.
            if (again) round.SentAgain();
        }
        // The end of a round sets the count back to zero, so that the next command starts with its
        // full number of tries.
        EXPECT_EQ(round.SentCount(), c.sentAfter);
        // The command stays: the job and name of the round's first command.
        ASSERT_TRUE(round.HasCommand());
        EXPECT_EQ(round.JobId(), 0x42u);
        EXPECT_EQ(round.NameType(), 1);
        EXPECT_EQ(Bytes(round.Name().begin(), round.Name().end()), name);
    }
}

TEST(ResetRound, ANewCommandInARoundCountsOnAndTakesItsOwnJob)
{
    vig::ResetRound round;
    round.Sent(1, 0, Of("a"));
    EXPECT_TRUE(round.Answer(vig::ResetReply::Busy));
    // Sent within an open round replaces the job id and name but raises the count from 1 to 2.
    // Were the count restarted here, changing jobs would get round the limit of three commands.
    round.Sent(2, 1, Of("bb"));
    EXPECT_EQ(round.SentCount(), 2);
    EXPECT_EQ(round.JobId(), 2u);
    EXPECT_TRUE(round.Answer(vig::ResetReply::Busy));
    round.SentAgain();
    EXPECT_FALSE(round.Answer(vig::ResetReply::Busy)) << "three commands went out";
    EXPECT_EQ(round.SentCount(), 0);
}

// The length byte is given apart from the name, so that a test can declare a length that does not
// fit the text. HostInfo(33, 1, "JOB 7") has a five-character name and claims 33.
Bytes HostInfo(std::uint8_t length, std::uint8_t type, const std::string& name)
{
    // The zero fill also ends the name: a type 2 comparison reads up to the first zero after the
    // text.
    Bytes bytes(vig::kHostInfoBytes, 0);
    bytes[0] = length;
    bytes[1] = type;
    for (std::size_t i = 0; i < name.size() && i < vig::kHostNameBytes; ++i) bytes[2 + i] = static_cast<std::uint8_t>(name[i]);
    return bytes;
}

TEST(JobNameCheck, HostInformationGivesTheNameItsLengthAllows)
{
    const Bytes info = HostInfo(5, 1, "JOB 7");
    const vig::HostInfo host = vig::ReadHostInfo(info);
    EXPECT_EQ(host.type, 1);
    EXPECT_EQ(std::string(host.name.begin(), host.name.end()), "JOB 7");
    // No name, or a length beyond the 32-byte field or the bytes given: not valid.
    EXPECT_TRUE(vig::ReadHostInfo(HostInfo(0, 1, "JOB 7")).name.empty());
    EXPECT_TRUE(vig::ReadHostInfo(HostInfo(33, 1, "JOB 7")).name.empty());
    // Four bytes that declare a name of five characters and hold two of them. The name must come
    // back empty, not shortened to "JO".
    const Bytes shortInfo = {5, 1, 'J', 'O'};
    EXPECT_TRUE(vig::ReadHostInfo(shortInfo).name.empty());
    EXPECT_TRUE(vig::ReadHostInfo(Bytes{}).name.empty());
}

TEST(JobNameCheck, NamesCompareByLengthForTypeOneElseUpToTheirZero)
{
    // For type 1 the first five bytes decide, so "JOB 7 and more" matches. For type 2 the same
    // reply differs, because the host name has its zero where the reply goes on with a space.
    const struct {
        Bytes host;
        std::string reply;
        bool same;
    } cases[] = {
        {HostInfo(5, 1, "JOB 7"), std::string("JOB 7") + std::string(27, '\0'), true},
        {HostInfo(5, 1, "JOB 7"), "JOB 7 and more", true},  // only the length counts
        {HostInfo(5, 1, "JOB 7"), "JOB 8", false},
        {HostInfo(5, 1, "JOB 7"), "JOB", false},            // reply shorter than the length
        {HostInfo(5, 2, "JOB 7"), std::string("JOB 7") + '\0', true},
        {HostInfo(5, 2, "JOB 7"), "JOB 7 and more", false}, // up to the zero
        {HostInfo(5, 2, "JOB 7"), "JOB 7", true},           // the reply's end ends it too
        {HostInfo(0, 1, ""), "", false},                    // no name never matches
    };
    for (const auto& c : cases) {
        const vig::HostInfo host = vig::ReadHostInfo(c.host);
        const Bytes reply = Of(c.reply);
        EXPECT_EQ(vig::SameJobName(host, reply), c.same) << c.reply << " type " << int(host.type);
    }
}

// Low byte first, and 'T' becomes the two bytes 0x54 0x00, so one word list can hold both the step
// fields and the UTF-16 caption. Values must fit in 16 bits, as higher bits are dropped.
Bytes Le16s(std::initializer_list<unsigned> words)
{
    Bytes bytes;
    for (unsigned w : words) {
        bytes.push_back(static_cast<std::uint8_t>(w & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>(w >> 8));
    }
    return bytes;
}

TEST(TroubleSteps, ReadsStepsAndCaptionWithinTheResource)
{
    // The first word is the number of steps. Each step then takes four words: text id, number of
    // frames, first frame, flags. The caption follows the last step, so its position depends on
    // the count.
    const Bytes resource = Le16s({2, 4001, 3, 700, 0x2, 4002, 0, 0, 0x5, 'T', 'i', 0});
    const vig::TroubleSteps read = vig::ReadTroubleSteps(resource);
    ASSERT_EQ(read.steps.size(), 2u);
    EXPECT_EQ(read.steps[0].textId, 4001);
    EXPECT_EQ(read.steps[0].frames, 3);
    EXPECT_EQ(read.steps[0].firstFrame, 700);
    EXPECT_EQ(read.steps[0].flags, vig::kStepNext);
    EXPECT_EQ(read.steps[1].flags, vig::kStepBack | vig::kStepFinish);
    EXPECT_TRUE(read.caption == u"Ti");

    // A caption without its zero ends with the resource; a count beyond the end keeps the whole
    // steps and no caption; an odd last byte is no character.
    EXPECT_TRUE(vig::ReadTroubleSteps(Le16s({1, 4001, 0, 0, 1, 'A', 'B'})).caption == u"AB");
    Bytes odd = Le16s({1, 4001, 0, 0, 1, 'A'});
    odd.push_back('B');
    EXPECT_TRUE(vig::ReadTroubleSteps(odd).caption == u"A");
    // The count says five, but after the first step only three of the second one's four words are
    // left. That partial step is dropped, and no caption is looked for.
    const vig::TroubleSteps cut = vig::ReadTroubleSteps(Le16s({5, 4001, 0, 0, 1, 4002, 0, 0}));
    EXPECT_EQ(cut.steps.size(), 1u);
    EXPECT_TRUE(cut.caption.empty());
    EXPECT_TRUE(vig::ReadTroubleSteps(Bytes{7}).steps.empty());
}

TEST(TroubleSteps, FramesCycleFromTheFirstBitmap)
{
    // With three frames from 700 on, index 2 gives 702 and index 3 wraps to 700. A step without
    // frames gives 0 for each index, so the wrap must not divide by its frame count.
    const vig::TroubleStep step{4001, 3, 700, 0};
    EXPECT_EQ(vig::FrameBitmap(step, 0), 700u);
    EXPECT_EQ(vig::FrameBitmap(step, 2), 702u);
    EXPECT_EQ(vig::FrameBitmap(step, 3), 700u);
    EXPECT_EQ(vig::FrameBitmap(vig::TroubleStep{4001, 0, 700, 0}, 5), 0u);
    // Beyond the last resource number: no picture.
    EXPECT_EQ(vig::FrameBitmap(vig::TroubleStep{4001, 4, 0xFFFE, 0}, 3), 0u);
}

} // namespace
