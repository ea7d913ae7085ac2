// The alert dialogs' rules without windows: what a parsed status says about the trays and the
// stacker, and where the double-sided dialog goes.

#include "alert/portable/MediaConditions.h"
#include "alert/portable/WaitDialogPlacement.h"
#include "status/portable/StatusParser.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

using vig::StackerState;

// A binary reply: ready, then the given fields.
std::vector<unsigned char> Reply(const std::vector<unsigned char>& fields)
{
    // The header that marks the binary form; a two-byte length, low byte first, and the field area
    // follow it.
    std::vector<unsigned char> reply = {'@', 'B', 'D', 'C', ' ', 'S', 'T', '2', '\r', '\n'};
    // Each field is a code, a length and its data, so this one is field 0x01 with the single byte
    // 0x04. It precedes the case's own fields, which lets an empty list still make a complete
    // reply.
    std::vector<unsigned char> area = {0x01, 0x01, 0x04};
    area.insert(area.end(), fields.begin(), fields.end());
    // The length counts the area alone, without the header or these two bytes. With the fields 18
    // 01 01 the area has six bytes, so 06 00 is written here.
    reply.push_back(static_cast<unsigned char>(area.size() & 0xFF));
    reply.push_back(static_cast<unsigned char>(area.size() >> 8));
    reply.insert(reply.end(), area.begin(), area.end());
    return reply;
}

// A refused reply is recorded as a failure but does not stop the test, so the zeroed buffer gives
// the later checks defined values to read.
vig::StatusBuff Parse(const std::vector<unsigned char>& reply)
{
    vig::StatusBuff buffer{};
    EXPECT_EQ(vig::StatusParser::ConvertStatusInfo(buffer, reply.data(), reply.size()), 1);
    return buffer;
}

TEST(MediaConditions, TraysAndStackerFromTheBinaryReply)
{
    struct Case {
        const char* name;
        std::vector<unsigned char> fields;
        bool cdDvdOut;
        bool feederOut;
        StackerState stacker;
    };
    // Field 0x18 is a set of bits: bit 0 is the CD/DVD tray, bit 1 the feeder tray. Field 0x06 is
    // a plain value: 1 is open, 2 is closed, and 3 or a missing field gives Unknown.
    const Case cases[] = {
        {"nothing reported", {}, false, false, StackerState::Unknown},
        {"CD/DVD tray out", {0x18, 0x01, 0x01}, true, false, StackerState::Unknown},
        {"feeder tray out", {0x18, 0x01, 0x02}, false, true, StackerState::Unknown},
        {"both trays out, other bits ignored", {0x18, 0x01, 0xFF}, true, true, StackerState::Unknown},
        {"trays in place", {0x18, 0x01, 0x00}, false, false, StackerState::Unknown},
        {"stacker open", {0x06, 0x01, 0x01}, false, false, StackerState::Open},
        {"stacker closed", {0x06, 0x01, 0x02}, false, false, StackerState::Closed},
        {"stacker value unknown", {0x06, 0x01, 0x03}, false, false, StackerState::Unknown},
        {"stacker closed, CD/DVD tray out", {0x06, 0x01, 0x02, 0x18, 0x01, 0x01}, true, false, StackerState::Closed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const vig::StatusBuff status = Parse(Reply(c.fields));
        EXPECT_EQ(vig::CdDvdTrayOutOfPlace(status), c.cdDvdOut);
        EXPECT_EQ(vig::FeederTrayOutOfPlace(status), c.feederOut);
        EXPECT_EQ(vig::StackerStateOf(status), c.stacker);
    }
}

TEST(MediaConditions, ATextReplyReportsNoTrayAndAnUnknownStacker)
{
    // The text form carries the same status 04 but no tray or stacker item, so both trays must
    // read as in place.
    const std::string text = "@BDC ST\r\nST:04;\x0C";
    const vig::StatusBuff status = Parse(std::vector<unsigned char>(text.begin(), text.end()));
    EXPECT_FALSE(vig::CdDvdTrayOutOfPlace(status));
    EXPECT_FALSE(vig::FeederTrayOutOfPlace(status));
    EXPECT_EQ(vig::StackerStateOf(status), StackerState::Unknown);
}

TEST(WaitDialogPlacement, StaysAtTheCornerOrMovesLeftAndUpIntoTheScreen)
{
    struct Case {
        const char* name;
        int ownerLeft, ownerTop, width, height, screenWidth, screenHeight;
        int x, y;
    };
    // The right and bottom edges are fitted first, then the result is held at 0. A left of 900
    // with width 300 ends at 1200, past 1024, so x becomes 1024 - 300 = 724. A width of 1200 would
    // give -176, which becomes 0 and keeps the dialog's top left corner visible. With INT_MAX for
    // both corner and size, adding the two as int would overflow.
    const Case cases[] = {
        {"inside: at the corner", 100, 80, 300, 200, 1024, 768, 100, 80},
        {"touching the right and bottom edges", 724, 568, 300, 200, 1024, 768, 724, 568},
        {"past the right edge", 900, 80, 300, 200, 1024, 768, 724, 80},
        {"past the bottom edge", 100, 700, 300, 200, 1024, 768, 100, 568},
        {"past both", 1000, 760, 300, 200, 1024, 768, 724, 568},
        {"larger than the screen", 50, 50, 1200, 900, 1024, 768, 0, 0},
        {"corner left of and above the screen", -40, -30, 300, 200, 1024, 768, 0, 0},
        {"extreme numbers do not overflow", INT_MAX, INT_MAX, INT_MAX, INT_MAX, 1024, 768, 0, 0},
        {"extreme negative corner", INT_MIN, INT_MIN, 300, 200, 1024, 768, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const vig::DialogOrigin origin =
            vig::PlaceAtOwnerCorner(c.ownerLeft, c.ownerTop, c.width, c.height, c.screenWidth, c.screenHeight);
        EXPECT_EQ(origin.x, c.x);
        EXPECT_EQ(origin.y, c.y);
    }
}

} // namespace
