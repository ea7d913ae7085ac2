/*
 * Hands out answers from rules that can expire, and words those rules for display. The two Take
 * functions change the rule they read, so they are to be called once per command; the Describe
 * functions leave it as it is.
 */
#include "RemoteSettings.h"

namespace vigsim::printer {
namespace {

std::string Times(int remaining)
{
    return remaining > 0 ? ", " + std::to_string(remaining) + " more time(s)" : std::string();
}

} // namespace

JobAnswer TakeJobAnswer(JobAnswerRule& rule)
{
    const JobAnswer answer = rule.answer;
    // With 2 remaining, the first call leaves 1 and the second still gets this answer but resets
    // the rule. A count of -1 is not touched.
    if (rule.remaining > 0 && --rule.remaining == 0) rule = JobAnswerRule{};
    return answer;
}

std::uint8_t TakeSnmpError(SnmpErrorRule& rule)
{
    const std::uint8_t status = rule.status;
    // A rule with status 0 is not counted down, as there is no error to use up.
    if (status != 0 && rule.remaining > 0 && --rule.remaining == 0) rule = SnmpErrorRule{};
    return status;
}

const char* JobAnswerText(JobAnswer answer)
{
    switch (answer) {
    case JobAnswer::Ok: return "rj:OK;";
    case JobAnswer::NotAccepted: return "rj:NA;";
    case JobAnswer::Busy: return "rj:BUSY;";
    case JobAnswer::Silent: return "";
    }
    return "";
}

std::string DescribeJobAnswer(const JobAnswerRule& rule)
{
    const std::string text = rule.answer == JobAnswer::Silent ? "no reply" : JobAnswerText(rule.answer);
    return text + Times(rule.remaining);
}

std::string DescribeSnmp(const SnmpSettings& settings, const SnmpErrorRule& error)
{
    std::string text = "community \"" + settings.community + "\", enterprise " + std::to_string(settings.enterprise);
    if (error.status == 0) return text + ", error status none";
    return text + ", error status " + std::to_string(error.status) + Times(error.remaining);
}

} // namespace vigsim::printer
