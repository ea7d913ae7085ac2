#pragma once
// The library's trace log for one test: switched on for the object's lifetime, starting from an
// empty log, and read back as text.

#include <string>

namespace vigtest {

class TraceCapture {
public:
    TraceCapture();
    ~TraceCapture();
    TraceCapture(const TraceCapture&) = delete;
    TraceCapture& operator=(const TraceCapture&) = delete;
    std::wstring Text() const;
    // How often `text` occurs in the log.
    int Count(const std::wstring& text) const;

private:
    std::wstring m_path;
};

// For a library loaded after this call, which reads its trace switch when it loads: the user's switch
// on and the log empty. LibraryLogOff switches it off again and deletes the log.
void LibraryLogOnAtLoad();
void LibraryLogOff();

} // namespace vigtest
