// Cost of parsing and classifying one typical binary reply (ClassifyStatus: the parse, the status
// number and the rest of the status object's classification), side by side with the cheapest thing
// any reader of the same bytes does: copying them and summing them. Prints the ratio of the two and
// the heap allocations of one classification. Run by hand (see README.md); not part of the tests.

#include "status/portable/StatusParser.h"
#include "status/portable/StatusClassify.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <new>
#include <string>
#include <vector>

// Every allocation of this program is counted, so the classification can be shown allocation-free.
namespace {
std::atomic<unsigned long long> g_allocations{0};
}

void* operator new(std::size_t size)
{
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

constexpr char kClassify[] = "BM_ParseAndClassify";
constexpr char kCopy[] = "BM_CopyAndChecksum";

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

vig::StatusRequest RequestFor(const std::vector<std::uint8_t>& reply)
{
    vig::StatusRequest request;
    request.channel = 0x4;
    request.reply = reply.data();
    request.length = reply.size();
    request.value = 1;
    return request;
}

void BM_ParseAndClassify(benchmark::State& state)
{
    const std::vector<std::uint8_t> reply = TypicalReply();
    const vig::StatusRequest request = RequestFor(reply);
    vig::StatusClassification out;
    if (!vig::ClassifyStatus(request, out, nullptr)) state.SkipWithError("the reply does not classify");
    for (auto _ : state) {
        benchmark::DoNotOptimize(vig::ClassifyStatus(request, out, nullptr));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * reply.size()));
}

// The baseline: the reply copied into a buffer of its own and its bytes summed.
void BM_CopyAndChecksum(benchmark::State& state)
{
    const std::vector<std::uint8_t> reply = TypicalReply();
    std::array<std::uint8_t, 256> copy{};
    for (auto _ : state) {
        benchmark::DoNotOptimize(reply.data());
        std::memcpy(copy.data(), reply.data(), reply.size());
        benchmark::ClobberMemory();
        std::uint32_t sum = 0;
        for (std::size_t i = 0; i < reply.size(); ++i) sum += copy[i];
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * reply.size()));
}

// Both run as repetitions in random interleaving (on by default here), so a neighbour's load on a
// shared machine falls on both sides alike.
BENCHMARK(BM_ParseAndClassify)->Repetitions(9);
BENCHMARK(BM_CopyAndChecksum)->Repetitions(9);

// Passes every result to the console and keeps the median time per operation of each benchmark.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            const std::string name = run.run_name.function_name;
            if (run.run_type == Run::RT_Aggregate) {
                if (run.aggregate_name == "median") m_median[name] = run.GetAdjustedRealTime();
            } else {
                m_samples[name].push_back(run.GetAdjustedRealTime());
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // The median of the benchmark's repetitions (in the reporter's time unit); 0 when it did not run.
    double Median(const std::string& name) const
    {
        if (const auto it = m_median.find(name); it != m_median.end()) return it->second;
        const auto it = m_samples.find(name);
        if (it == m_samples.end() || it->second.empty()) return 0;
        std::vector<double> samples = it->second;
        std::nth_element(samples.begin(), samples.begin() + samples.size() / 2, samples.end());
        return samples[samples.size() / 2];
    }

private:
    std::map<std::string, double> m_median;
    std::map<std::string, std::vector<double>> m_samples;
};

unsigned long long AllocationsPerClassification()
{
    const std::vector<std::uint8_t> reply = TypicalReply();
    const vig::StatusRequest request = RequestFor(reply);
    vig::StatusClassification out;
    constexpr int kRounds = 1000;
    const unsigned long long before = g_allocations.load();
    for (int i = 0; i < kRounds; ++i) benchmark::DoNotOptimize(vig::ClassifyStatus(request, out, nullptr));
    return (g_allocations.load() - before + kRounds - 1) / kRounds;
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<char*> args(argv, argv + argc);
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    bool interleaveGiven = false;
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--benchmark_enable_random_interleaving", 38) == 0) interleaveGiven = true;
    if (!interleaveGiven) args.insert(args.begin() + 1, interleave.data());
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const double classify = reporter.Median(kClassify);
    const double copy = reporter.Median(kCopy);
    std::printf("\nreply: %zu bytes; heap allocations per classification: %llu\n", TypicalReply().size(),
                AllocationsPerClassification());
    if (classify > 0 && copy > 0)
        std::printf("parse + classify / copy + checksum: %.2f (medians %.1f ns and %.1f ns)\n", classify / copy,
                    classify, copy);
    return 0;
}
