#pragma once
// A tiny timing harness for the side-by-side benchmarks: each side runs in batches of about the same
// length, the sides take turns batch by batch (so a neighbour's load on a shared machine falls on
// all of them alike), and each side's figure is the median of its batches' times per operation.

#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace vigbench {

struct Side {
    Side(const char* sideName, std::function<bool()> sideOperation)
        : name(sideName), operation(std::move(sideOperation))
    {
    }

    const char* name;
    std::function<bool()> operation; // false: the operation failed
    std::size_t perBatch = 1;
    std::vector<double> microseconds; // per operation, one entry per batch
};

double Median(std::vector<double> values);

// False (with the side's name in `failed`) when an operation failed.
bool Measure(std::vector<Side>& sides, int rounds, double batchMs, std::string& failed);

// Prints each side's median and each side's ratio to the last side (the baseline).
void Report(const std::vector<Side>& sides);

// The number after `name` on the command line (at least 1), else `fallback`.
int ArgumentOr(int argc, char** argv, const char* name, int fallback);

} // namespace vigbench
