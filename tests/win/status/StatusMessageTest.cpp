// The status message: the detail text, with cartridge names where the text takes them. Texts come
// from the test resource module; the "InkInfo" names from the installed driver's data file.
#include "StatusTestSetup.h"
#include "status/CPrinterStatus.h"
#include "status/CStatusInfo.h"

#include "StatusReplyBuilder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace statustest;

namespace {

using Bytes = std::vector<unsigned char>;
using vigtest::StatusReply;

// Cartridge codes 1, 3, 4, 5 (black, cyan, magenta, yellow) at positions 0 to 3.
std::vector<Bytes> Inks(unsigned char black, unsigned char cyan, unsigned char magenta, unsigned char yellow)
{
    // Each entry is code, position, level. The level byte is either a number, where 0 means empty,
    // or a letter: 'n' for a cartridge that is not available and 'i' for one that is not
    // recognised.
    return {{1, 0, black}, {3, 1, cyan}, {4, 2, magenta}, {5, 3, yellow}};
}

// One reply and the message expected from it. The printer name is given to GetStatusMessage only,
// not to the creation of the status, so it affects the cartridge names but not detailId.
struct MessageCase {
    const char* what;
    Bytes reply;
    const wchar_t* printer;
    int detailId;
    const wchar_t* message; // null: none
};

// The reply decides the detail text, and the inks it concerns are then filled in. With only cyan
// at 0, the line is "[2] PX-S100 Cyan" for a known printer but "[2] " with a blank name when the
// printer is null or unknown. Percent signs such as "100%" and "%d" must come through unchanged,
// so the template cannot simply be used as a printf format.
TEST(StatusMessage, DetailTextsAndCartridgeNames)
{
    UseUnreachablePrinter();
    CurrentTestResources resources;
    const MessageCase cases[] = {
        {"plain text", StatusReply(0, 0, {}, Inks(0, 0, 0, 0)), kPrinter, 3006, L"The paper ran out."},
        // Magenta sits where the table expects light cyan, so it is not named.
        {"empty inks named", StatusReply(0, 5, {}, Inks(0, 0, 0, 50)), kPrinter, 3024,
         L"Replace 100% of:\r\n[1] PX-S100 Black\r\n[2] PX-S100 Cyan\r\n(end)"},
        {"without printer no ink info", StatusReply(0, 5, {}, Inks(50, 0, 50, 50)), nullptr, 3024,
         L"Replace 100% of:\r\n[2] \r\n(end)"},
        {"unknown printer no ink info", StatusReply(0, 5, {}, Inks(50, 0, 50, 50)), L"No Such Printer", 3024,
         L"Replace 100% of:\r\n[2] \r\n(end)"},
        {"not available ink", StatusReply(0, 5, {}, Inks('n', 50, 50, 50)), kPrinter, 3029,
         L"Not available:\r\n[1] PX-S100 Black\r\n"},
        {"warned ink, other percent signs kept", StatusReply(4, -1, {0x11}, Inks(50, 50, 50, 50)), kPrinter, 3051,
         L"Ink low %d:\r\n[2] PX-S100 Cyan\r\n"},
        {"unrecognised warned ink left out", StatusReply(4, -1, {0x11}, Inks(50, 'i', 50, 50)), kPrinter, 3051,
         L"Ink low %d:\r\n"},
        {"unrecognised ink", StatusReply(0, 5, {}, Inks('i', 50, 50, 50)), kPrinter, 3103,
         L"Unrecognised:\r\n[1] PX-S100 Black\r\n"},
        {"template missing", StatusReply(8, -1, {}, Inks(50, 50, 50, 50)), kPrinter, 3026, nullptr},
    };
    vig::CStatusInfo info(nullptr);
    for (const MessageCase& c : cases) {
        const std::unique_ptr<vig::CPrinterStatus> status(
            info.CreateStatusObject(0x4, c.reply.data(), static_cast<unsigned long>(c.reply.size()), 0, 0, 1));
        ASSERT_TRUE(status) << c.what;
        // Fatal, because comparing the message makes no sense once the status has led to another
        // text.
        ASSERT_EQ(status->GetDetailId(), c.detailId) << c.what;
        // Starts with old content to show that the call replaces the string, and empties it when
        // there is no template, rather than appending or leaving it alone.
        std::wstring message = L"old";
        const int length = status->GetStatusMessage(c.printer, message);
        if (!c.message) {
            EXPECT_EQ(length, 0) << c.what;
            EXPECT_TRUE(message.empty()) << c.what;
            continue;
        }
        EXPECT_EQ(message, c.message) << c.what;
        // The returned length counts wide characters without a terminating null.
        EXPECT_EQ(length, static_cast<int>(message.size())) << c.what;
    }
}

// No CurrentTestResources object is made here. The one in the test above puts the previous module
// back when it ends, so this test does not depend on which of the two runs first.
TEST(StatusMessage, NoTextWithoutTheResourceModule)
{
    vig::CStatusInfo info(nullptr);
    const std::unique_ptr<vig::CPrinterStatus> status(info.CreateStatusObject(0x4, nullptr, 0, 14, 0, 1));
    ASSERT_TRUE(status);
    std::wstring message;
    EXPECT_EQ(status->GetStatusMessage(kPrinter, message), 0);
    EXPECT_TRUE(message.empty());
}

} // namespace
