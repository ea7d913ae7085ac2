// The communication library's size protocol against a scripted library that asks for sizes, claims
// lengths and writes bytes as a faulty or hostile one might. Under the sanitizers a read or write
// outside the buffer it was given fails the run.

#include "comm/portable/SizeProtocol.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

using vig::SizeProtocol;
using vig::SizeStep;

constexpr int kMoreData = -4;
constexpr std::uint32_t kCap = 64;

// A library function with the size protocol. Without a buffer it answers `first` and asks for
// `asked`; with one it writes its bytes (never more than it was given), reports `reported` through
// the size and answers `second`.
struct ScriptedLibrary {
    std::string bytes;
    int first = kMoreData;
    std::uint32_t asked = 0;
    std::uint32_t reported = 0;
    int second = 0;

    int calls = 0;
    std::uint32_t given = 0; // the size the call with a buffer was given

    int operator()(std::uint8_t* buffer, std::uint32_t* size)
    {
        ++calls;
        if (!buffer) {
            *size = asked;
            return first;
        }
        given = *size;
        std::memcpy(buffer, bytes.data(), bytes.size() < given ? bytes.size() : given);
        *size = reported;
        return second;
    }
};

// An ordinary answer: the library asks for as much as it writes and reports that.
ScriptedLibrary Honest(const std::string& bytes)
{
    const auto n = static_cast<std::uint32_t>(bytes.size());
    return ScriptedLibrary{bytes, kMoreData, n, n, static_cast<int>(n)};
}

struct Case {
    const char* name;
    ScriptedLibrary library;
    SizeStep step;
    std::string answer; // what the caller reads
};

TEST(SizeProtocol, AnswerIsWhatTheLibraryReportsWithinWhatItAskedFor)
{
    ScriptedLibrary claimsMore = Honest("ABCD");
    claimsMore.reported = 0xFFFFFFFFu;
    ScriptedLibrary reportsLess = Honest("ABCD");
    reportsLess.reported = 2;
    ScriptedLibrary resultClaimsMore = Honest("ABCD");
    resultClaimsMore.second = 4000;
    ScriptedLibrary writesText = Honest("MDL:X;");
    ScriptedLibrary asksNothing = Honest("");
    ScriptedLibrary atTheCap = Honest(std::string(kCap, 'x'));
    ScriptedLibrary aboveTheCap = Honest(std::string(kCap + 1, 'x'));
    ScriptedLibrary asksForAll = Honest("AB");
    asksForAll.asked = 0xFFFFFFFFu;
    const Case cases[] = {
        {"ordinary", Honest("ABCD"), SizeStep::Fetched, "ABCD"},
        {"size claims more", claimsMore, SizeStep::Fetched, "ABCD"},
        {"size reports less", reportsLess, SizeStep::Fetched, "AB"},
        {"result claims more", resultClaimsMore, SizeStep::Fetched, "ABCD"},
        {"text", writesText, SizeStep::Fetched, "MDL:X;"},
        {"nothing asked for", asksNothing, SizeStep::Fetched, ""},
        {"at the cap", atTheCap, SizeStep::Fetched, std::string(kCap, 'x')},
        {"above the cap", aboveTheCap, SizeStep::Refused, ""},
        {"the largest size", asksForAll, SizeStep::Refused, ""},
    };
    for (const Case& c : cases) {
        ScriptedLibrary library = c.library;
        SizeProtocol<std::uint32_t> ask(kCap);
        EXPECT_EQ(ask.AskSize(library), kMoreData) << c.name;
        EXPECT_EQ(ask.Asked(), library.asked) << c.name;
        ASSERT_EQ(ask.Fetch(library), c.step) << c.name;
        const std::string answer(reinterpret_cast<const char*>(ask.Answer().data()), ask.Answer().size());
        EXPECT_EQ(answer, c.answer) << c.name;
        if (c.step != SizeStep::Fetched) {
            EXPECT_EQ(library.calls, 1) << c.name << ": nothing is allocated or asked again";
            continue;
        }
        EXPECT_EQ(library.calls, 2) << c.name;
        EXPECT_EQ(ask.Result(), library.second) << c.name;
        // The library is told the whole buffer: the size it asked for and the zero after it.
        EXPECT_EQ(library.given, library.asked + 1) << c.name;
        EXPECT_EQ(ask.Answer().data()[ask.Answer().size()], 0) << c.name << ": a zero follows the answer";
    }
}

TEST(SizeProtocol, CallerBufferReceivesTheAnswer)
{
    ScriptedLibrary library = Honest("STATUS");
    library.reported = 100;
    SizeProtocol<std::uint32_t> ask(kCap);
    ask.AskSize(library);
    ASSERT_TRUE(ask.Believable());
    std::vector<std::uint8_t> callers(ask.BufferBytes(), 0);
    ASSERT_EQ(ask.FetchInto(library, callers.data()), SizeStep::Fetched);
    EXPECT_EQ(ask.Answer().data(), callers.data());
    EXPECT_EQ(ask.Length(), 6u);
    EXPECT_EQ(std::string(callers.begin(), callers.end()), std::string("STATUS\0", 7));

    ScriptedLibrary huge = Honest("X");
    huge.asked = 0xFFFFFF00u;
    SizeProtocol<std::uint32_t> refused(vig::kMaxAnswerBytes);
    refused.AskSize(huge);
    EXPECT_EQ(refused.FetchInto(huge, callers.data()), SizeStep::Refused);
    EXPECT_EQ(huge.calls, 1);
    EXPECT_TRUE(refused.Answer().empty());
}

TEST(SizeProtocol, FirstAnswerIsTheCallersToJudge)
{
    // The protocol passes the first call's result on; callers decide whether to ask again.
    for (const int first : {0, 11, -10, -17, -99}) {
        ScriptedLibrary library = Honest("AB");
        library.first = first;
        SizeProtocol<std::uint32_t> ask(kCap);
        EXPECT_EQ(ask.AskSize(library), first);
        EXPECT_EQ(ask.First(), first);
        EXPECT_EQ(library.calls, 1);
        EXPECT_TRUE(ask.Answer().empty());
    }
}

TEST(SizeProtocol, Rules)
{
    EXPECT_TRUE(vig::SizeBelievable(0, kCap));
    EXPECT_TRUE(vig::SizeBelievable(kCap, kCap));
    EXPECT_FALSE(vig::SizeBelievable(kCap + 1, kCap));
    EXPECT_FALSE(vig::SizeBelievable(0xFFFFFFFFu, vig::kMaxAnswerBytes));
    EXPECT_LT(vig::kMaxCommandReplyBytes, vig::kMaxAnswerBytes);

    EXPECT_EQ(vig::BelievedLength(10, 4), 4u);
    EXPECT_EQ(vig::BelievedLength(10, 10), 10u);
    EXPECT_EQ(vig::BelievedLength(10, 11), 10u);
    EXPECT_EQ(vig::BelievedLength(0, 0xFFFFFFFFu), 0u);

    const std::uint8_t text[] = {'M', 'D', 'L', 0, 'X'};
    EXPECT_EQ(vig::TextOfAnswer(text), std::string_view("MDL"));
    EXPECT_EQ(vig::TextOfAnswer(std::span(text, 3)), std::string_view("MDL"));
    EXPECT_EQ(vig::TextOfAnswer({}), std::string_view());
}

} // namespace
