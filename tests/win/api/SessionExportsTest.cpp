// The monitoring session, called the way a printing-side program calls it: through the library's
// exports, against the simulated printers behind the communication library's stand-in.
#include "ExportsTest.h"
#include "PrinterAttributes.h"
#include "PrinterKeyValues.h"
#include "RecordBlockBuilder.h"
#include "ReferencePrinter.h"
#include "RegistryValues.h"
#include "SessionLibrary.h"
#include "SpooledJob.h"
#include "TestFiles.h"

#include "registry/PrinterKeyLookup.h"
#include "win/Handles.h"
#include "win/MessagePump.h"
#include "win/WinText.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

using vigtest::kDriver;
using vigtest::kModel;
using vigtest::kNetPort;
using vigtest::kNetPrinter;
using vigtest::kPort;
using vigtest::kPrinter;
using vigtest::PrinterKey;
using vigtest::ReadBinary;
using vigtest::ReadDword;
using vigtest::WriteDword;

// The idle reference printer's binary status reply.
const std::vector<unsigned char> kIdleReply{'@', 'B', 'D', 'C', ' ', 'S', 'T', '2', 0x0D, 0x0A, 0x12, 0x00, 0x01, 0x01,
                                            0x04, 0x0F, 0x0D, 0x03, 0x01, 0x00, 0x64, 0x03, 0x01, 0x64, 0x04, 0x02,
                                            0x64, 0x05, 0x03, 0x64};

// One poll's outputs; 0x55 marks a value the call did not write.
struct Poll {
    int result = 0;
    // 0x55 is 85, which no test here expects as a written value, so an output still holding it was
    // left alone by the call.
    DWORD popup = 0x55, sound = 0x55, printing = 0x55;
    int real = 0x55, simple = 0x55;
};

// Runs each test against one shared, static library object. The usual order is Start, then
// channel, then Status: a poll without a channel works too, but it gives a forced status instead
// of the printer's own.
class SessionExports : public vigtest::ExportsTest<vigtest::SessionLibrary> {
protected:
    void TearDown() override
    {
        // Needed even when a test stopped at an ASSERT before its own end call: a session left
        // open would be kept by the next test's Start instead of a new one being opened.
        s_library.end();
        // The notification choices written here are not the user's: later tests expect the
        // profile's defaults to fill them afresh.
        const std::wstring key = PrinterKey();
        // With no printer key the path would shrink to "\Notify", which is not a path below the
        // printer's key, so nothing is deleted then.
        if (!key.empty()) vigtest::DeleteTree(key + L"\\Notify");
        ExportsTest::TearDown();
    }

    // The defaults describe the local reference printer with no job block, so a test passes only
    // the arguments it is about. The result is the export's own: 0 for an opened session, 1 when
    // none is opened.
    static int Start(const wchar_t* printer = kPrinter, const wchar_t* port = kPort, const wchar_t* model = kModel,
                     LPVOID job = nullptr)
    {
        return s_library.start(nullptr, printer, kDriver, port, model, nullptr, nullptr, job);
    }

    static Poll Status(int enableErr = 0)
    {
        Poll p;
        p.result = s_library.status(enableErr, &p.popup, &p.sound, &p.printing, &p.real, &p.simple);
        return p;
    }
};

TEST_F(SessionExports, LocalPrinterFromStartToEnd)
{
    ASSERT_EQ(Start(), 0);
    // The session keeps the communication library loaded between calls.
    EXPECT_NE(::GetModuleHandleW(L"BDAPI.DLL"), nullptr);
    DWORD channel = 0x55;
    ASSERT_EQ(s_library.channel(&channel), 0);
    EXPECT_EQ(channel, 0x4u);
    EXPECT_EQ(s_library.checkModel(), 1);
    DWORD network = 0x55;
    // The timer export returns the polling interval and writes through its second argument whether
    // the printer is a network one: 10 and 0 here, 30 and 1 for the network printer in the next
    // test.
    EXPECT_EQ(s_library.timer(channel, &network), 10);
    EXPECT_EQ(network, 0u);

    const Poll p = Status();
    EXPECT_EQ(p.result, 1);
    EXPECT_EQ(p.real, 1);
    EXPECT_EQ(p.simple, 1);
    EXPECT_EQ(p.printing, 1u);
    const std::wstring key = PrinterKey();
    // A poll also leaves its findings in the printer key: the reply's bytes unchanged, the channel
    // number that the channel call returned, and 1 as the communication state.
    EXPECT_EQ(ReadBinary(key, L"Status"), kIdleReply);
    EXPECT_EQ(ReadDword(key, L"Channel"), 4u);
    EXPECT_EQ(ReadDword(key, L"ComStatus"), 1u);

    EXPECT_EQ(s_library.end(), 0);
    EXPECT_EQ(::GetModuleHandleW(L"BDAPI.DLL"), nullptr);
}

TEST_F(SessionExports, NetworkPrinterUsesTheNetworkInterval)
{
    ASSERT_EQ(Start(kNetPrinter, kNetPort), 0);
    DWORD channel = 0;
    ASSERT_EQ(s_library.channel(&channel), 0);
    // The channel number is 4 just as for the local printer, so it cannot tell the two apart; the
    // interval and the network flag below do.
    EXPECT_EQ(channel, 0x4u);
    DWORD network = 0x55;
    EXPECT_EQ(s_library.timer(channel, &network), 30);
    EXPECT_EQ(network, 1u);
    EXPECT_EQ(Status().real, 1);
}

TEST_F(SessionExports, PrinterStatesBecomeStatusNumbers)
{
    // `real` is the detailed status number and `simple` a coarser one that several states share:
    // "inkend" gives 2 and "nocartridge" 25, yet both give the simple number 10. Only the
    // "printing" row expects 2 for `printing`.
    struct Case {
        const char* preset;
        int real, simple;
        DWORD printing;
    } cases[] = {
        {"idle", 1, 1, 1},         {"printing", 11, 999, 2}, {"paperjam", 6, 5, 1}, {"inkend", 2, 10, 1},
        {"nocartridge", 25, 10, 1}, {"inklow", 20, 9, 1},     {"error0", 14, 12, 1}, {"state8", 19, 12, 1},
    };
    ASSERT_EQ(Start(), 0);
    ASSERT_EQ(s_library.channel(nullptr), 0);
    for (const Case& c : cases) {
        // The refill comes before the preset so that a row starts from a refilled printer and not
        // from what the row before left. One session serves the whole table.
        ASSERT_TRUE(s_printers.Control({"printer local", "refill", std::string("preset ") + c.preset}));
        const Poll p = Status();
        EXPECT_EQ(p.result, 1) << c.preset;
        EXPECT_EQ(p.real, c.real) << c.preset;
        EXPECT_EQ(p.simple, c.simple) << c.preset;
        EXPECT_EQ(p.printing, c.printing) << c.preset;
    }
}

TEST_F(SessionExports, PopUpAndSoundFollowTheUsersChoices)
{
    ASSERT_EQ(Start(), 0);
    ASSERT_EQ(s_library.channel(nullptr), 0);
    ASSERT_TRUE(s_printers.Control({"preset paperjam"}));
    const std::wstring key = PrinterKey();
    const std::wstring notify = key + L"\\Notify";
    // The pop-up follows the Notify value alone, while the sound needs both values: {1, 0} shows a
    // silent pop-up, {1, 1} gives both, and {0, 1} gives neither although sound is enabled. The
    // first two rows also show that an unchanged paper jam is announced again at the next poll.
    struct Case {
        DWORD notifyValue, soundEnable;
        DWORD popup, sound;
    } cases[] = {{1, 0, 1, 0}, {1, 1, 1, 1}, {0, 1, 0, 0}};
    for (const Case& c : cases) {
        // Both choices are written between polls of the same session, so the library has to read
        // them anew at each poll for the rows to pass.
        WriteDword(notify, L"012", c.notifyValue);
        WriteDword(key, L"SoundNotifyEnable", c.soundEnable);
        const Poll p = Status();
        EXPECT_EQ(p.real, 6);
        EXPECT_EQ(p.popup, c.popup) << c.notifyValue << "/" << c.soundEnable;
        EXPECT_EQ(p.sound, c.sound) << c.notifyValue << "/" << c.soundEnable;
    }
}

TEST_F(SessionExports, RepeatedPrintingStatusIsNotAnnouncedAgain)
{
    ASSERT_EQ(Start(), 0);
    ASSERT_EQ(s_library.channel(nullptr), 0);
    const std::wstring key = PrinterKey();
    // The default for "501" is 0, which would suppress the pop-up at the first poll already. With
    // both choices on, the zeros of the second poll can only come from the repetition.
    WriteDword(key + L"\\Notify", L"501", 1);
    WriteDword(key, L"SoundNotifyEnable", 1);
    ASSERT_TRUE(s_printers.Control({"preset warning20"}));
    const Poll first = Status();
    EXPECT_EQ(first.real, 32);
    EXPECT_EQ(first.simple, 13);
    EXPECT_EQ(first.popup, 1u);
    EXPECT_EQ(first.sound, 1u);
    const Poll second = Status();
    EXPECT_EQ(second.result, 1);
    EXPECT_EQ(second.real, 32);
    EXPECT_EQ(second.popup, 0u);
    EXPECT_EQ(second.sound, 0u);
}

// The key of a path copied into another one (made when missing); false when either cannot be opened.
bool CopyKey(const std::wstring& from, const std::wstring& to)
{
    vig::UniqueRegKey source, target;
    return ::RegOpenKeyExW(HKEY_CURRENT_USER, from.c_str(), 0, KEY_READ, source.Put()) == ERROR_SUCCESS &&
           ::RegCreateKeyExW(HKEY_CURRENT_USER, to.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, target.Put(),
                             nullptr) == ERROR_SUCCESS &&
           ::RegCopyTreeW(source.Get(), nullptr, target.Get()) == ERROR_SUCCESS;
}

TEST_F(SessionExports, APrinterKeyRemovedOrMadeAgainBetweenPollsIsFoundAgain)
{
    ASSERT_EQ(Start(), 0);
    ASSERT_EQ(s_library.channel(nullptr), 0);
    const std::wstring key = PrinterKey();
    ASSERT_FALSE(key.empty());
    ASSERT_EQ(Status().real, 1);
    // The key as it was is put back whatever the test finds.
    struct Saved {
        std::wstring key, copy;
        ~Saved()
        {
            vigtest::DeleteTree(key);
            CopyKey(copy, key);
            vigtest::DeleteTree(copy);
        }
    } saved{key, std::wstring(vigtest::kLocalList) + L"Saved"};
    vigtest::DeleteTree(saved.copy);
    ASSERT_TRUE(CopyKey(key, saved.copy));

    const std::wstring other = std::wstring(vigtest::kLocalList) + L"\\P0000000000000042";
    struct Step {
        const char* what;
        const std::wstring* where; // the printer's key for the poll; null: none
    } steps[] = {{"removed", nullptr}, {"registered under another index", &other}, {"made again in its place", &key}};
    for (const Step& step : steps) {
        vigtest::DeleteTree(key);
        vigtest::DeleteTree(other);
        if (step.where) vigtest::WriteString(*step.where, L"Name", kPrinter);
        const Poll p = Status();
        EXPECT_EQ(p.result, 1) << step.what;
        EXPECT_EQ(p.real, 1) << step.what;
        if (!step.where) {
            EXPECT_TRUE(PrinterKey().empty()) << step.what << ": a removed key is not brought back";
            continue;
        }
        EXPECT_EQ(ReadBinary(*step.where, L"Status"), kIdleReply) << step.what;
        EXPECT_EQ(ReadDword(*step.where, L"Channel"), 4u) << step.what;
        EXPECT_EQ(ReadDword(*step.where, L"ComStatus"), 1u) << step.what;
    }
    vigtest::DeleteTree(other);
}

TEST_F(SessionExports, AChangedModelProfileIsReadAgainAtTheNextPoll)
{
    const std::wstring profile = vigtest::DriverDirectory() + L"\\PXS100.INI";
    const vigtest::RestoredFile restored(profile);
    ASSERT_EQ(Start(), 0);
    ASSERT_EQ(s_library.channel(nullptr), 0);
    ASSERT_TRUE(s_printers.Control({"printer local", "refill", "preset inkend BK"}));
    // The empty black ink counts only while "INKCOLORNUM" leaves it in; each change alters the
    // profile's size.
    struct Step {
        const wchar_t* inkColorNum; // null: the profile as installed
        int real;
    } steps[] = {{nullptr, 2}, {L"0", 9}, {L"10", 2}, {L"0", 9}};
    for (const Step& step : steps) {
        if (step.inkColorNum) {
            ASSERT_TRUE(::WritePrivateProfileStringW(kModel, L"INKCOLORNUM", step.inkColorNum, profile.c_str()));
        }
        EXPECT_EQ(Status().real, step.real) << (step.inkColorNum ? vig::ToCodePage(step.inkColorNum) : "installed");
    }
}

TEST_F(SessionExports, WithoutAChannelTheForcedStatusHasOnlyTheDefaultRow)
{
    ASSERT_EQ(Start(), 0);
    const std::wstring key = PrinterKey();
    // `enableErr` makes no difference without a channel: both values give the simple number 11.
    // With an open channel and a failing printer, 1 gives 14 instead.
    for (int enableErr : {0, 1}) {
        const Poll p = Status(enableErr);
        EXPECT_EQ(p.result, 1);
        EXPECT_EQ(p.simple, 11) << enableErr;
        EXPECT_EQ(p.real, 0);
        EXPECT_EQ(p.printing, 0u);
    }
    // 3 is a value that no poll in these tests writes, so finding it again afterwards shows that
    // the poll left the state alone.
    WriteDword(key, L"ComStatus", 3);
    EXPECT_EQ(Status().simple, 11);
    // Without a channel the communication state is not written.
    EXPECT_EQ(ReadDword(key, L"ComStatus"), 3u);
}

TEST_F(SessionExports, CommunicationFailuresWithTimeOuts)
{
    ASSERT_EQ(Start(), 0);
    ASSERT_EQ(s_library.channel(nullptr), 0);
    const std::wstring key = PrinterKey();
    // With `enableErr` 0 a lost reply gives 11 and the state 0; with 1 it gives 14 and the state
    // 4. A busy or empty reply changes the result itself, to -1 or 0, and leaves `simple` at its
    // 0x55 mark. `comStatus` is signed and wider than a DWORD so that -1 can stand beside the real
    // values.
    struct Case {
        const char* fault;
        int enableErr;
        int result, simple;
        long long comStatus; // -1: not checked
    } cases[] = {
        {"fault noreply status", 0, 1, 11, 0},
        {"fault noreply status", 1, 1, 14, 4},
        {"fault garbage status", 0, 1, 11, 0},
        {"fault drop status", 1, 1, 14, 4},
        {"fault slow 3000 status", 0, 1, 11, 0},
        {"fault busy status", 0, -1, 0x55, -1},
        {"fault empty status", 0, 0, 0x55, -1},
        {"power off", 0, 1, 11, 0},
    };
    for (const Case& c : cases) {
        // The reset removes the fault of the row before. Writing 1 to "ComStatus" then makes sure
        // that a 0 or 4 read after the poll was written by this poll.
        ASSERT_TRUE(s_printers.Reset());
        ASSERT_TRUE(s_printers.Control({"printer local", c.fault})) << c.fault;
        WriteDword(key, L"ComStatus", 1);
        const Poll p = Status(c.enableErr);
        EXPECT_EQ(p.result, c.result) << c.fault;
        EXPECT_EQ(p.simple, c.simple) << c.fault;
        EXPECT_EQ(p.real, 0) << c.fault;
        if (c.comStatus >= 0) {
            EXPECT_EQ(ReadDword(key, L"ComStatus"), static_cast<DWORD>(c.comStatus)) << c.fault;
        }
        if (c.result != 1) {
            // The three outputs start at 0x55, so a sum of 0 shows that the call cleared them even
            // though it did not succeed.
            EXPECT_EQ(p.popup + p.sound + p.printing, 0u) << c.fault;
        }
    }
    // The printer answers again on the same channel.
    ASSERT_TRUE(s_printers.Reset());
    EXPECT_EQ(Status().real, 1);
}

TEST_F(SessionExports, PrinterSetOfflineInTheSpooler)
{
    // The offline setting belongs to the spooler and outlives the test, so a destructor takes it
    // back, also when an ASSERT returns early.
    struct OnlineAgain {
        ~OnlineAgain() { vigtest::SetWorkOffline(kPrinter, false); }
    } onlineAgain;
    ASSERT_TRUE(vigtest::SetWorkOffline(kPrinter, true));
    const std::wstring key = PrinterKey();
    // Without a channel.
    ASSERT_EQ(Start(), 0);
    // Offline is the case in which a poll without a channel does write the state: the 1 set here
    // becomes 5.
    WriteDword(key, L"ComStatus", 1);
    Poll p = Status();
    EXPECT_EQ(p.simple, 11);
    EXPECT_EQ(ReadDword(key, L"ComStatus"), 5u);
    // With an open channel whose printer does not answer: status 59 of the reply format's table.
    ASSERT_EQ(s_library.channel(nullptr), 0);
    ASSERT_TRUE(s_printers.Control({"printer local", "fault drop status"}));
    WriteDword(key, L"ComStatus", 1);
    p = Status(1);
    EXPECT_EQ(p.result, 1);
    // The same dropped reply from a printer that is not set offline gives 14 and the state 4, so
    // the spooler's offline setting takes precedence over the plain communication failure.
    EXPECT_EQ(p.simple, 12);
    EXPECT_EQ(ReadDword(key, L"ComStatus"), 5u);
}

TEST_F(SessionExports, ExceptionInsideTheLibraryIsACommunicationFailure)
{
    ASSERT_EQ(Start(), 0);
    ASSERT_EQ(s_library.channel(nullptr), 0);
    // The exception must end as an ordinary failed poll, with the same 14 and 4 as a dropped
    // reply. The session survives it: once the fault is lifted, the next poll succeeds without a
    // new start or channel call.
    FaultIn(L"BDGetStatus");
    const Poll p = Status(1);
    EXPECT_EQ(p.result, 1);
    EXPECT_EQ(p.simple, 14);
    EXPECT_EQ(ReadDword(PrinterKey(), L"ComStatus"), 4u);
    NoFault();
    EXPECT_EQ(Status().real, 1);
}

TEST_F(SessionExports, StartingTwiceKeepsTheFirstSession)
{
    ASSERT_EQ(Start(), 0);
    DWORD channel = 0;
    ASSERT_EQ(s_library.channel(&channel), 0);
    // The second start reports success but leaves the open channel in place, so the poll works
    // without another channel call. One end is enough to unload BDAPI.DLL, so the second start
    // must not hold a further reference to it.
    ASSERT_EQ(Start(), 0);
    EXPECT_EQ(Status().real, 1);
    EXPECT_EQ(s_library.end(), 0);
    EXPECT_EQ(::GetModuleHandleW(L"BDAPI.DLL"), nullptr);
}

TEST_F(SessionExports, WithoutAnIdentityNothingIsOpened)
{
    EXPECT_EQ(Start(kPrinter, kPort, L""), 1);
    DWORD channel = 0x55;
    EXPECT_EQ(s_library.channel(&channel), 1);
    EXPECT_EQ(channel, 0u);
    EXPECT_EQ(s_library.checkModel(), 0);
    DWORD network = 0x55;
    EXPECT_EQ(s_library.timer(4, &network), -1);
    const Poll p = Status();
    // A result of 1 alone does not prove that the outputs were filled: without a session the poll
    // returns 1 and leaves `simple` untouched.
    EXPECT_EQ(p.result, 1);
    EXPECT_EQ(p.simple, 0x55); // nothing written
    EXPECT_EQ(::GetModuleHandleW(L"BDAPI.DLL"), nullptr);
}

// A job attribute block whose entry of type 10 names the job and, when marked, with the byte 7 in
// its byte area: the job prints to a port file.
std::vector<unsigned char> PortFileBlock(DWORD jobId, bool marked)
{
    // The id is stored as decimal text in 16-bit characters, so job 7 becomes u"7". Widening the
    // characters one by one is enough because digits are plain ASCII.
    const std::string digits = std::to_string(jobId);
    return vigtest::RecordBlockBytes({{10, std::u16string(digits.begin(), digits.end())}},
                                     {static_cast<unsigned char>(marked ? 7 : 0)});
}

TEST_F(SessionExports, JobPrintingToAPortFileOpensNoSession)
{
    // The job id 7 has nothing to do with the mark byte 7. Job 8 below carries the byte 0 and gets
    // its session.
    std::vector<unsigned char> block = PortFileBlock(7, true);
    EXPECT_EQ(Start(kPrinter, kPort, kModel, block.data()), 1);
    EXPECT_EQ(s_library.channel(nullptr), 1);
    // Without the mark the job is an ordinary one.
    block = PortFileBlock(8, false);
    EXPECT_EQ(Start(kPrinter, kPort, kModel, block.data()), 0);
}

// A block that claims more than it has is no block: the session opens as without one. The 48 bytes
// end where the caller's memory ends (the next page cannot be read), so a copy of the claimed size
// would fault.
TEST_F(SessionExports, AJobBlockThatClaimsMoreThanItHasIsNoBlock)
{
    SYSTEM_INFO system{};
    ::GetSystemInfo(&system);
    const DWORD page = system.dwPageSize;
    auto* memory =
        static_cast<unsigned char*>(::VirtualAlloc(nullptr, 2 * page, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
    ASSERT_NE(memory, nullptr);
    DWORD old = 0;
    ASSERT_TRUE(::VirtualProtect(memory + page, page, PAGE_NOACCESS, &old));
    unsigned char* block = memory + page - 48;
    const std::vector<unsigned char> marked = PortFileBlock(7, true);
    struct Case {
        const char* what;
        DWORD claimed;
    };
    const Case cases[] = {
        {"a claim beyond any block's size", 0xFFFFFFF0u},
        {"a claim past the readable memory", 65536},
    };
    for (const Case& c : cases) {
        if (c.claimed == 65536 && vigtest::HardwareFaultsMisreported()) continue; // the emulator's faults
        std::memset(block, 0, 48);
        std::memcpy(block, marked.data(), std::min<std::size_t>(marked.size(), 48));
        std::memcpy(block, &c.claimed, sizeof c.claimed);
        EXPECT_EQ(Start(kPrinter, kPort, kModel, block), 0) << c.what;
        DWORD channel = 0;
        EXPECT_EQ(s_library.channel(&channel), 0) << c.what;
        EXPECT_EQ(s_library.end(), 0) << c.what;
    }
    ::VirtualFree(memory, 0, MEM_RELEASE);
}

TEST_F(SessionExports, AJobPrintingToAPortFileIsFollowedToItsEnd)
{
    vigtest::SpooledJob spooled(kPrinter, L"Port file.prn");
    ASSERT_NE(spooled.Id(), 0u);
    const std::string id = std::to_string(spooled.Id());
    // It waits for the paper to be turned over and for the feeder tray; nobody is asked.
    ASSERT_TRUE(s_printers.Control({"printer local", "job start id " + id + " pages 2 wait 0x2,feedtray"}));
    std::vector<unsigned char> block = PortFileBlock(spooled.Id(), true);
    // The 1 says that no session was opened, yet the library goes on following the job, which the
    // checks below observe through the printer.
    ASSERT_EQ(Start(kPrinter, kPort, kModel, block.data()), 1);

    std::string jobs;
    const auto jobsSay = [&](const std::string& text) {
        // Messages are pumped while the printer is asked again and again, for at most 15 seconds.
        // `jobs` is captured by reference, so a failed check prints the last list received.
        return vig::PumpMessagesUntil(
            [&] {
                s_printers.Control({"printer local", "show jobs"}, &jobs);
                return jobs.find(text) != std::string::npos;
            },
            15000);
    };
    EXPECT_TRUE(jobsSay("0x00008002 acknowledged")) << jobs;
    // The two pages are stepped through only after the waits have been acknowledged, so the end of
    // the job cannot hide a missing acknowledgement.
    ASSERT_TRUE(s_printers.Control({"printer local", "job " + id + " step 2"}));
    EXPECT_TRUE(jobsSay("end progress")) << jobs;
}
} // namespace
