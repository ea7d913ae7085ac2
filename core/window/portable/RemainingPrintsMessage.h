#pragma once
// Which text the ink tank view shows about the prints the remaining ink allows: a resource string
// and the number it inserts, from the two counts of the printer's "IR:" answer.

namespace vig {

struct RemainingPrintsMessage {
    unsigned stringId = 0; // 0: no text
    int number = -1;       // the count the text inserts; -1 for a text without one
};

// `inkLow`: at least one ink of the model is at 50% or below. A count of -1 is not known.
RemainingPrintsMessage ChooseRemainingPrintsMessage(bool inkLow, int first, int second) noexcept;

} // namespace vig
