/*
 * Holds the fixed table of models and stamps one onto a printer. The table is built on first use
 * and lives until the program ends, so pointers from FindModel stay valid.
 */
#include "PrinterModel.h"

#include "../control/Words.h"

namespace vigsim::printer {
namespace {

const std::vector<PrinterModel>& Models()
{
    static const std::vector<PrinterModel> models{
        {"four", {"BK", "CY", "MA", "YE"}, {}, "the reference model: four inks, no maintenance tank"},
        {"six", {"BK", "CY", "LC", "MA", "LM", "YE"}, {10, 10}, "six inks, two maintenance tanks"},
    };
    return models;
}

std::vector<Ink> InksOf(const PrinterModel& model)
{
    std::vector<Ink> inks;
    // The lookup result is used unchecked, so each ink name in the table must be one that KnownInk
    // knows.
    for (const std::string_view name : model.inks) inks.push_back(*KnownInk(name));
    return inks;
}

} // namespace

std::span<const PrinterModel> PrinterModels() { return Models(); }

const PrinterModel* FindModel(std::string_view name)
{
    for (const PrinterModel& model : Models())
        if (SameWord(model.name, name)) return &model;
    return nullptr;
}

void ApplyModel(SimPrinter& printer, const PrinterModel& model)
{
    printer.model = std::string(model.name);
    // Changing the initial status too is what makes the model survive ResetPrinter, which copies
    // it back.
    for (StatusFields* status : {&printer.initialStatus, &printer.status}) {
        status->inks = InksOf(model);
        status->tanks = model.tanks;
    }
    printer.chips = {};
}

} // namespace vigsim::printer
