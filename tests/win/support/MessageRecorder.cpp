/*
 * Keeps the messages a test watches in order of arrival and compares them with an expected list.
 * Record filters by the watched list; Matches finds the first row that differs and, on failure,
 * prints both sequences as a table built with Describe and MessageName.
 */
#include "MessageRecorder.h"

#include <algorithm>
#include <cstdio>

namespace vigtest {

namespace {

std::string Hex(unsigned long long value)
{
    // Sixteen digits, the prefix and the terminator take 19 characters, so any value fits.
    char text[24];
    std::snprintf(text, sizeof text, "0x%llX", value);
    return text;
}

std::string Describe(const RecordedMessage& m)
{
    // The cast through ULONG_PTR keeps a negative lParam at pointer width: in a 32-bit build -1
    // reads 0xFFFFFFFF and is not sign-extended to 64 bits.
    return MessageName(m.message) + " (" + Hex(m.wParam) + ", " + Hex(static_cast<ULONG_PTR>(m.lParam)) + ")";
}

std::string Describe(const ExpectedMessage& m)
{
    return MessageName(m.message) + " (" + (m.wParam ? Hex(*m.wParam) : "any") + ", " +
           (m.lParam ? Hex(static_cast<ULONG_PTR>(*m.lParam)) : "any") + ")";
}

// A parameter left out of the expectation matches whatever was recorded.
bool Same(const ExpectedMessage& e, const RecordedMessage& r)
{
    return e.message == r.message && (!e.wParam || *e.wParam == r.wParam) && (!e.lParam || *e.lParam == r.lParam);
}

} // namespace

void MessageRecorder::Record(UINT message, WPARAM wParam, LPARAM lParam)
{
    // An empty watched list lets everything through.
    if (!m_watched.empty() && std::find(m_watched.begin(), m_watched.end(), message) == m_watched.end()) return;
    m_messages.push_back({message, wParam, lParam});
}

bool MessageRecorder::Names(UINT message) const
{
    return std::find(m_watched.begin(), m_watched.end(), message) != m_watched.end();
}

// Compares row by row up to the longer list, so a missing or surplus message is a difference too:
// with two expected and three recorded, equal in the first two, the difference is at #2.
testing::AssertionResult MessageRecorder::Matches(const std::vector<ExpectedMessage>& expected) const
{
    const std::size_t rows = std::max(expected.size(), m_messages.size());
    // Here rows stands for "no difference found"; two empty lists therefore succeed.
    std::size_t first = rows;
    for (std::size_t i = 0; i < rows && first == rows; ++i)
        if (i >= expected.size() || i >= m_messages.size() || !Same(expected[i], m_messages[i])) first = i;
    if (first == rows) return testing::AssertionSuccess();

    testing::AssertionResult failure = testing::AssertionFailure();
    failure << "messages differ from #" << first << "\n";
    char line[160];
    std::snprintf(line, sizeof line, "  %-3s %-44s %s\n", "#", "expected", "recorded");
    failure << line;
    for (std::size_t i = 0; i < rows; ++i) {
        const std::string want = i < expected.size() ? Describe(expected[i]) : "-";
        const std::string got = i < m_messages.size() ? Describe(m_messages[i]) : "-";
        // A row too long for the buffer is cut by snprintf, and the marker at its end may go with
        // it.
        std::snprintf(line, sizeof line, "  %-3zu %-44s %s%s\n", i, want.c_str(), got.c_str(),
                      i == first ? "   <-- first difference" : "");
        failure << line;
    }
    return failure;
}

std::string MessageName(UINT message)
{
    static const struct {
        UINT message;
        const char* name;
    } kNames[] = {
        {WM_CREATE, "WM_CREATE"},         {WM_DESTROY, "WM_DESTROY"},       {WM_SIZE, "WM_SIZE"},
        {WM_SETTEXT, "WM_SETTEXT"},       {WM_PAINT, "WM_PAINT"},           {WM_CLOSE, "WM_CLOSE"},
        {WM_QUIT, "WM_QUIT"},             {WM_ERASEBKGND, "WM_ERASEBKGND"}, {WM_SHOWWINDOW, "WM_SHOWWINDOW"},
        {WM_SETFONT, "WM_SETFONT"},       {WM_NCCREATE, "WM_NCCREATE"},     {WM_NCDESTROY, "WM_NCDESTROY"},
        {WM_KEYDOWN, "WM_KEYDOWN"},       {WM_KEYUP, "WM_KEYUP"},           {WM_CHAR, "WM_CHAR"},
        {WM_INITDIALOG, "WM_INITDIALOG"}, {WM_COMMAND, "WM_COMMAND"},       {WM_SYSCOMMAND, "WM_SYSCOMMAND"},
        {WM_TIMER, "WM_TIMER"},           {WM_HSCROLL, "WM_HSCROLL"},       {WM_COPYDATA, "WM_COPYDATA"},
        {WM_DRAWITEM, "WM_DRAWITEM"},     {WM_PRINTCLIENT, "WM_PRINTCLIENT"},
    };
    for (const auto& known : kNames)
        if (known.message == message) return known.name;
    // Private messages are named by their offset, so 0x8005 is WM_APP+5 and 0x0428 is WM_USER+40.
    // Those above 0xBFFF, and system messages not in the table, fall through to hex.
    if (message >= WM_APP && message <= 0xBFFF) return "WM_APP+" + std::to_string(message - WM_APP);
    if (message >= WM_USER && message < WM_APP) return "WM_USER+" + std::to_string(message - WM_USER);
    return Hex(message);
}

} // namespace vigtest
