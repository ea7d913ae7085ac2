/*
 * Checks the text form of the status reply, field by field. Each case starts from the idle status,
 * changes it through a function and names the text expected between the fixed header and the form
 * feed. Both the text encoder and the general one that takes a format must give the same bytes.
 */
#include "ByteText.h"

#include "model/StatusFields.h"
#include "reply/StatusReply.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>

namespace vigsim::printer {
namespace {

using test::Bytes;

struct TextCase {
    const char* name;
    std::function<void(StatusFields&)> change;
    const char* fields;  // between the header and the form feed
};

// Levels are two hex digits per ink, so 30 is 1E and 200 is C8, not cut to 100; special levels
// become letters such as NA. Cartridge codes take four digits. Unset values and empty lists leave
// their field out: without inks both IQ and INK vanish, while a cancel of false still gives CA:00.
const TextCase kCases[] = {
    {"idle", [](StatusFields&) {}, "ST:04;IQ:64646464;INK:0001,0003,0004,0005;"},
    {"special and clamped levels", [](StatusFields& s) {
         s.inks[0].level = kLevelNotAvailable;
         s.inks[1].level = 30;
         s.inks[2].level = 100;
         s.inks[3].level = 200;
     }, "ST:04;IQ:NA1E64C8;INK:0001,0003,0004,0005;"},
    {"replace wrong unrecognised", [](StatusFields& s) {
         s.inks.resize(3);
         s.inks[0].level = kLevelReplace;
         s.inks[1].level = kLevelWrong;
         s.inks[2].level = kLevelUnrecognised;
     }, "ST:04;IQ:REWECI;INK:0001,0003,0004;"},
    {"error warnings cancel rc", [](StatusFields& s) {
         s.printerState = 0;
         s.errorCode = 0x1A;
         s.inks.clear();
         s.warnings = {0x10, 0x3F};
         s.cancel = true;
         s.textRc = 5;
     }, "ST:00;ER:1A;WR:10,3F;CA:81;RC:05;"},
    {"no state", [](StatusFields& s) {
         s.printerState.reset();
         s.inks.clear();
         s.cancel = false;
     }, "CA:00;"},
    {"odd ink codes", [](StatusFields& s) {
         s.inks.resize(1);
         s.inks[0].cartridge = 0xAB;
     }, "ST:04;IQ:64;INK:00AB;"},
};

class TextReplyTest : public testing::TestWithParam<TextCase> {};

TEST_P(TextReplyTest, EncodesFieldsBetweenHeaderAndFormFeed)
{
    StatusFields status = IdleStatus();
    GetParam().change(status);
    std::vector<std::uint8_t> expected = Bytes(std::string("@BDC ST\r\n") + GetParam().fields);
    expected.push_back(0x0C);
    EXPECT_EQ(EncodeTextReply(status), expected);
    EXPECT_EQ(EncodeStatusReply(status, ReplyFormat::Text), expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, TextReplyTest, testing::ValuesIn(kCases), [](const auto& info) {
    std::string name = info.param.name;
    // Spaces can't stand in a test name. The cast keeps a negative char from reaching isalnum,
    // which is undefined for it.
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
});

} // namespace
} // namespace vigsim::printer
