#pragma once
// The printer models a simulated printer can be: which inks it holds, in slot order, and how many
// maintenance tanks it has. A model is what the printer is, so reset keeps it.

#include "SimPrinter.h"

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace vigsim::printer {

struct PrinterModel {
    std::string_view name;
    std::vector<std::string_view> inks; // slot 1 first
    std::vector<std::uint8_t> tanks;    // their levels as a fresh printer reports them
    std::string_view what;
};

// "four" (the reference model, what every printer starts as) and "six".
std::span<const PrinterModel> PrinterModels();
const PrinterModel* FindModel(std::string_view name);

// The printer becomes the model: its inks (full, default chips) and tanks now and after reset.
void ApplyModel(SimPrinter& printer, const PrinterModel& model);

} // namespace vigsim::printer
