#pragma once
// How the printer answers remote-mode commands beyond its status: the job reset's answer on demand,
// and its SNMP agent's settings and error status on demand.

#include <cstdint>
#include <string>

namespace vigsim::printer {

enum class JobAnswer {
    Ok,           // "rj:OK;"
    NotAccepted,  // "rj:NA;"
    Busy,         // "rj:BUSY;"
    Silent,       // no reply
};

// A rule that lasts until cleared (remaining -1) or for that many more commands.
struct JobAnswerRule {
    JobAnswer answer = JobAnswer::Ok;
    int remaining = -1;

    bool operator==(const JobAnswerRule&) const = default;
};

inline constexpr const char* kDefaultCommunity = "public";
inline constexpr std::uint32_t kDefaultEnterprise = 4660;
inline constexpr std::size_t kMaxCommunity = 64;
inline constexpr std::uint32_t kMaxEnterprise = 0x0FFFFFFF;

struct SnmpSettings {
    std::string community = kDefaultCommunity;
    std::uint32_t enterprise = kDefaultEnterprise;

    bool operator==(const SnmpSettings&) const = default;
};

struct SnmpErrorRule {
    std::uint8_t status = 0;  // 0: answer normally
    int remaining = -1;

    bool operator==(const SnmpErrorRule&) const = default;
};

// The answer for the next command, counting the rule down (back to Ok after its last time).
JobAnswer TakeJobAnswer(JobAnswerRule& rule);
// The error status for the next request (0 for none), counting the rule down.
std::uint8_t TakeSnmpError(SnmpErrorRule& rule);

const char* JobAnswerText(JobAnswer answer);  // "rj:OK;" ..., "" for Silent
std::string DescribeJobAnswer(const JobAnswerRule& rule);
std::string DescribeSnmp(const SnmpSettings& settings, const SnmpErrorRule& error);

} // namespace vigsim::printer
