#pragma once
// The simulator's log: lines to standard output or a file, whole lines from any thread.

#include <chrono>
#include <cstdio>
#include <mutex>
#include <string>
#include <string_view>

namespace vigsim::printer {

class Logger {
public:
    Logger() = default;
    ~Logger();
    Logger(const Logger&) = delete;
    Logger& operator=(const Logger&) = delete;

    bool OpenFile(const std::string& path);  // instead of standard output
    void SetQuiet(bool quiet) { m_quiet = quiet; }

    // A timestamped event; requests are left out when quiet.
    void Event(std::string_view source, std::string_view text);
    void Request(std::string_view source, std::string_view text);
    // Output of a command, as it stands.
    void Plain(std::string_view text);

private:
    void Write(const std::string& line);

    std::mutex m_mutex;
    std::FILE* m_file = nullptr;
    bool m_quiet = false;
    std::chrono::steady_clock::time_point m_start = std::chrono::steady_clock::now();
};

} // namespace vigsim::printer
