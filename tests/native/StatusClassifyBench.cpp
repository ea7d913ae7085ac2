// Cost of classifying one typical binary reply: parsing, GetStatusNo and the rest of the status
// object's classification. Run by hand; not part of the tests.

#include "status/CStatusInfo.h"
#include "status/StatusClassify.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// A printing printer with a low-ink warning and four inks, one of them low.
std::vector<std::uint8_t> TypicalReply()
{
    const std::vector<std::uint8_t> area = {
        0x01, 0x01, 0x04,                                     // printing
        0x02, 0x01, 0x00,                                     // error code 0
        0x04, 0x01, 0x12,                                     // warning 0x12
        0x0F, 0x0D, 0x03, 0x01, 0x00, 0x40, 0x03, 0x01, 0x32, // inks
        0x04, 0x02, 0x05, 0x05, 0x03, 0x4B,                   //
        0x13, 0x01, 0x00,                                     // no cancel
    };
    const std::string header = "@BDC ST2\r\n";
    std::vector<std::uint8_t> reply(header.begin(), header.end());
    reply.push_back(static_cast<std::uint8_t>(area.size()));
    reply.push_back(0);
    reply.insert(reply.end(), area.begin(), area.end());
    return reply;
}

void BM_GetStatusNo(benchmark::State& state)
{
    const std::vector<std::uint8_t> reply = TypicalReply();
    vig::StatusBuff buffer;
    if (!vig::CStatusInfo::ConvertStatusInfo(buffer, reply.data(), reply.size())) state.SkipWithError("no parse");
    for (auto _ : state) benchmark::DoNotOptimize(vig::CStatusInfo::GetStatusNo(buffer));
}
BENCHMARK(BM_GetStatusNo);

void BM_ClassifyStatus(benchmark::State& state)
{
    const std::vector<std::uint8_t> reply = TypicalReply();
    vig::StatusRequest request;
    request.channel = 0x4;
    request.reply = reply.data();
    request.length = reply.size();
    request.value = 1;
    vig::StatusClassification out;
    for (auto _ : state) {
        benchmark::DoNotOptimize(vig::ClassifyStatus(request, out, nullptr));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ClassifyStatus);

} // namespace

BENCHMARK_MAIN();
