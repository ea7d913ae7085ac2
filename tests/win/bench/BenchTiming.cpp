/*
 * Times several operations in alternating batches and prints how their medians compare. Measure
 * sizes each side's batch from a short trial, then appends one time per round to that side's list,
 * which Report reduces with Median. Measure has to succeed first, since a side without samples has
 * the median 0. A failed operation travels up as a negative time and ends the measurement.
 */
#include "BenchTiming.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace vigbench {

namespace {

using Clock = std::chrono::steady_clock;

// Runs `count` operations; the time per operation in microseconds, or a negative value on failure.
double RunBatch(Side& side, std::size_t count)
{
    const Clock::time_point start = Clock::now();
    for (std::size_t i = 0; i < count; ++i)
        if (!side.operation()) return -1;
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count() / static_cast<double>(count);
}

} // namespace

double Median(std::vector<double> values)
{
    if (values.empty()) return 0;
    // Only the middle element needs its sorted place. For an even count it is the upper one: of 1,
    // 2, 3, 4 index 2 gives 3. The vector is a copy, so the caller's order stays.
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

bool Measure(std::vector<Side>& sides, int rounds, double batchMs, std::string& failed)
{
    for (Side& side : sides) {
        // Warm-up (connections made, code and caches warm), then the estimate for the batch size.
        const double estimate = RunBatch(side, 20) < 0 ? -1 : RunBatch(side, 20);
        if (estimate < 0) {
            failed = side.name;
            return false;
        }
        // With 100 ms and an estimate of 50 us the batch is 100 * 1000 / 50 = 2000 operations. The
        // floor of 0.01 prevents a division by zero, and an operation longer than the batch still
        // runs once.
        side.perBatch = std::max<std::size_t>(1, static_cast<std::size_t>(batchMs * 1000.0 / std::max(estimate, 0.01)));
    }
    for (int round = 0; round < rounds; ++round)
        for (Side& side : sides) {
            const double perOperation = RunBatch(side, side.perBatch);
            if (perOperation < 0) {
                failed = side.name;
                return false;
            }
            side.microseconds.push_back(perOperation);
        }
    return true;
}

void Report(const std::vector<Side>& sides)
{
    for (const Side& side : sides)
        std::printf("  %-40s %9.1f us (median; batches of %zu)\n", side.name, Median(side.microseconds), side.perBatch);
    if (sides.empty()) return;
    const Side& baseline = sides.back();
    const double base = Median(baseline.microseconds);
    if (base <= 0) return;
    for (std::size_t i = 0; i + 1 < sides.size(); ++i)
        std::printf("%s / %s: %.2f\n", sides[i].name, baseline.name, Median(sides[i].microseconds) / base);
}

int ArgumentOr(int argc, char** argv, const char* name, int fallback)
{
    // The loop stops before the last argument, so a name without a value after it gives the
    // fallback. Text that is no number reads as 0 and is raised to 1.
    for (int i = 1; i + 1 < argc; ++i)
        if (std::string(argv[i]) == name) return std::max(1, std::atoi(argv[i + 1]));
    return fallback;
}

} // namespace vigbench
