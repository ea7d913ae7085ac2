/*
 * Builds each line in full and then writes it under one lock, which also covers the switch to a
 * file, so a line is never split between two outputs. Until a file is open, lines go to standard
 * output.
 */
#include "Logger.h"

namespace vigsim::printer {

Logger::~Logger()
{
    if (m_file != nullptr) std::fclose(m_file);
}

bool Logger::OpenFile(const std::string& path)
{
    std::FILE* file = std::fopen(path.c_str(), "a");
    if (file == nullptr) return false;
    std::lock_guard lock(m_mutex);
    if (m_file != nullptr) std::fclose(m_file);
    m_file = file;
    return true;
}

void Logger::Event(std::string_view source, std::string_view text)
{
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - m_start).count();
    // Adding 1000 and dropping the first digit keeps leading zeros: 12045 ms gives "12", ".",
    // "045", padded below to nine characters.
    std::string stamp = std::to_string(ms / 1000) + "." + std::to_string(1000 + ms % 1000).substr(1);
    if (stamp.size() < 9) stamp.insert(0, 9 - stamp.size(), ' ');
    Write("[" + stamp + "] " + std::string(source) + ": " + std::string(text));
}

void Logger::Request(std::string_view source, std::string_view text)
{
    if (!m_quiet) Event(source, text);
}

void Logger::Plain(std::string_view text) { Write(std::string(text)); }

void Logger::Write(const std::string& line)
{
    std::lock_guard lock(m_mutex);
    std::FILE* out = m_file != nullptr ? m_file : stdout;
    std::fputs(line.c_str(), out);
    std::fputc('\n', out);
    std::fflush(out);
}

} // namespace vigsim::printer
