#pragma once
// Records the window messages a test cares about and checks their order, telling on a mismatch the
// expected and the recorded sequence side by side with the first difference marked.

#include <gtest/gtest.h>

#include <windows.h>

#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

namespace vigtest {

struct RecordedMessage {
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
};

// wParam and lParam are compared only when given: {WM_TIMER}, {WM_COMMAND, IDOK, {}}, {kStep, 1, 2}.
struct ExpectedMessage {
    ExpectedMessage(UINT m, std::optional<WPARAM> w = std::nullopt, std::optional<LPARAM> l = std::nullopt)
        : message(m), wParam(w), lParam(l)
    {
    }

    UINT message;
    std::optional<WPARAM> wParam;
    std::optional<LPARAM> lParam;
};

class MessageRecorder {
public:
    // Records only `watched` messages; every message when it is empty.
    explicit MessageRecorder(std::initializer_list<UINT> watched = {}) : m_watched(watched) {}

    void Record(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    // `message` is one of those named to watch (not merely recorded because none were named).
    bool Names(UINT message) const;
    void Clear() { m_messages.clear(); }
    const std::vector<RecordedMessage>& Messages() const { return m_messages; }

    // Success when the recorded messages are `expected`, no more and no fewer, in this order.
    testing::AssertionResult Matches(const std::vector<ExpectedMessage>& expected) const;

private:
    std::vector<UINT> m_watched;
    std::vector<RecordedMessage> m_messages;
};

// "WM_COMMAND", "WM_USER+40", or the number in hex.
std::string MessageName(UINT message);

} // namespace vigtest
