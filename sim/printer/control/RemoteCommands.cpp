// Commands that change how the printer answers remote-mode commands: chip, rj, snmp; and cartridge,
// which makes a cartridge fail (or pass) both the printer's logo check and its chip's.

#include "CommandCall.h"
#include "Numbers.h"
#include "Words.h"

namespace vigsim::printer {
namespace {

constexpr const char* kChipUsage =
    "usage: chip SLOT version|year|month|ic1|ic2|ik1|ik2 N|none | chip SLOT logo TEXT|none | "
    "chip SLOT answer data|none|error | chip SLOT tag TEXT | chip SLOT end 0x0C|0xFF|none | chip SLOT reset";
constexpr std::uint32_t kMaxErrorStatus = 0x7F;  // a one-byte positive INTEGER
constexpr std::size_t kCheckedSlots = 6;          // the logo check and the RC code mark slots 1 to 6

// The word that clears an optional field or silences an answer, in any command here that accepts
// it.
bool IsNone(const std::string& word) { return SameWord(word, "none"); }

// The slots (0-based) a word names: a slot number 1..12, an ink's name or "all".
std::vector<std::size_t> SelectSlots(CommandCall& call, const std::string& word)
{
    // An empty result means the word named nothing, which CommandChip reports as an error. "all"
    // and ink names reach only slots that hold an ink, while a number may name an empty slot up to
    // kMaxInks.
    const std::vector<Ink>& inks = call.Printer().status.inks;
    std::vector<std::size_t> slots;
    if (SameWord(word, "all")) {
        for (std::size_t i = 0; i < inks.size(); ++i) slots.push_back(i);
    } else if (const std::optional<std::uint32_t> slot = ParseNumber(word, static_cast<std::uint32_t>(kMaxInks))) {
        // Users count from 1, the chips array from 0: "3" gives index 2. The number 0 parses but
        // selects nothing, and no ink name is tried for it.
        if (*slot >= 1) slots.push_back(*slot - 1);
    } else {
        // There is no early exit, so inks that share a name are all selected.
        for (std::size_t i = 0; i < inks.size(); ++i)
            if (SameWord(inks[i].name, word)) slots.push_back(i);
    }
    return slots;
}

// "once" or "times N" from word `at` on, or nothing; -1 lasts until changed.
bool ParseRepeat(CommandCall& call, std::size_t at, int& remaining)
{
    // Set first, so that both the missing word and "always" can return at once with the unlimited
    // value.
    remaining = -1;
    if (call.Count() == at) return true;
    if (call.Count() == at + 1 && SameWord(call.Word(at), "once")) {
        remaining = 1;
        return true;
    }
    if (call.Count() == at + 1 && SameWord(call.Word(at), "always")) return true;
    // The word count must match exactly, so trailing words are refused. For "rj answer busy times
    // 3", `at` is 3 and the count is 5, which leaves 3 in remaining.
    const auto times = call.Count() == at + 2 && SameWord(call.Word(at), "times")
                           ? ParseNumber(call.Word(at + 1), 1000000)
                           : std::nullopt;
    // Zero repeats are refused, as are a missing or unreadable number and one above 1000000.
    if (!times || *times == 0) return false;
    remaining = static_cast<int>(*times);
    return true;
}

template <typename T>
bool SetOptional(const std::string& word, std::uint32_t max, std::optional<T>& field)
{
    // "none" empties the field and counts as success. A number that does not parse or exceeds max
    // returns false and leaves the field as it was. The caller must pass a max that fits T,
    // because the cast below does not check.
    if (IsNone(word)) {
        field.reset();
        return true;
    }
    const std::optional<std::uint32_t> value = ParseNumber(word, max);
    if (value) field = static_cast<T>(*value);
    return value.has_value();
}

// Changes one field of a chip; false when the value does not fit.
bool ChangeChip(ChipData& chip, const std::string& field, const std::string& value)
{
    // The version is not optional, so "none" is refused here like any other word that is not a
    // number.
    if (SameWord(field, "version")) {
        const std::optional<std::uint32_t> version = ParseNumber(value, 0xFF);
        if (version) chip.version = static_cast<std::uint8_t>(*version);
        return version.has_value();
    }
    if (SameWord(field, "year")) return SetOptional(value, 0xFF, chip.year);
    if (SameWord(field, "month")) return SetOptional(value, 0xFF, chip.month);
    if (SameWord(field, "ic1")) return SetOptional(value, 0xFFFF, chip.chip1);
    if (SameWord(field, "ic2")) return SetOptional(value, 0xFFFF, chip.chip2);
    if (SameWord(field, "ik1")) return SetOptional(value, 0xFF, chip.ink1);
    if (SameWord(field, "ik2")) return SetOptional(value, 0xFF, chip.ink2);
    if (SameWord(field, "logo")) {
        // "none" is tested before the text rule, so it clears the logo and cannot be set as a logo
        // text.
        if (IsNone(value)) chip.logo.reset();
        else if (ValidLogo(value)) chip.logo = value;
        else return false;
        return true;
    }
    // Here "none" has no special meaning: it is checked and stored like any other tag text.
    if (SameWord(field, "tag")) {
        if (!ValidChipTag(value)) return false;
        chip.tag = value;
        return true;
    }
    if (SameWord(field, "end")) {
        if (IsNone(value)) {
            chip.end.reset();
            return true;
        }
        const std::optional<std::uint32_t> end = ParseNumber(value, 0xFF);
        // The comparison is on the parsed value, so "12" works as well as "0x0C", and "255" as
        // well as "0xFF".
        if (!end || (*end != 0x0C && *end != 0xFF)) return false;
        chip.end = static_cast<std::uint8_t>(*end);
        return true;
    }
    if (SameWord(field, "answer")) {
        // "none" means a chip that stays silent, which differs from one that answers with an
        // error.
        if (SameWord(value, "data")) chip.answer = ChipAnswer::Data;
        else if (IsNone(value)) chip.answer = ChipAnswer::Silent;
        else if (SameWord(value, "error")) chip.answer = ChipAnswer::Error;
        else return false;
        return true;
    }
    // An unknown field name ends here too; ChipRefusal then falls through to the general usage
    // text.
    return false;
}

// Why a chip change was refused: the rule of the field, or the usage.
std::string ChipRefusal(const std::string& field)
{
    if (SameWord(field, "logo"))
        return "a logo is printable ASCII without ';', at most " + std::to_string(kMaxLogo) + " characters";
    if (SameWord(field, "tag"))
        return "a tag is 1 to " + std::to_string(kMaxChipTag) + " printable characters without ';' or ':'";
    if (SameWord(field, "end")) return "a chip reply ends in 0x0C, 0xFF or nothing (none)";
    return kChipUsage;
}

} // namespace

// chip SLOT FIELD VALUE | chip SLOT reset
void CommandChip(CommandCall& call)
{
    // The count includes the command word itself, so three words are the shortest form: "chip 1
    // reset".
    if (call.Count() < 3) return call.Fail(kChipUsage);
    const std::vector<std::size_t> slots = SelectSlots(call, call.Word(1));
    if (slots.empty()) return call.Fail("no slot " + call.Word(1) + " (1 to " + std::to_string(kMaxInks) + ", an ink or all)");
    SimPrinter& printer = call.Printer();
    if (call.Count() == 3 && SameWord(call.Word(2), "reset")) {
        // Drops the stored chip, so the slot goes back to its defaults; ShowPrinter marks such a
        // slot "(defaults)".
        for (const std::size_t slot : slots) printer.chips[slot].reset();
        return;
    }
    if (call.Count() != 4) return call.Fail(kChipUsage);
    for (const std::size_t slot : slots) {
        // A slot beyond the inks takes its changes on a blank chip; it answers once it holds an ink.
        ChipData chip = printer.chips[slot] ? *printer.chips[slot]
                                            : (slot < printer.status.inks.size() ? DefaultChip(printer.status.inks[slot])
                                                                                 : ChipData{});
        // The change is made on a copy and stored only if accepted. Whether it is accepted depends
        // on the field and value alone, not on the slot, so with "all" a refusal comes at the
        // first slot, before anything has been stored.
        if (!ChangeChip(chip, call.Word(2), call.Word(3)))
            return call.Fail(ChipRefusal(call.Word(2)));
        // The whole chip is stored even if one field changed, so from now on the slot no longer
        // counts as having defaults.
        printer.chips[slot] = std::move(chip);
    }
}

// cartridge SLOT foreign [LOGO] | cartridge SLOT genuine
void CommandCartridge(CommandCall& call)
{
    const char* usage = "usage: cartridge SLOT foreign [LOGO] | cartridge SLOT genuine (SLOT: 1 to 6 or an ink)";
    if (call.Count() < 3) return call.Fail(usage);
    const std::vector<std::size_t> slots = SelectSlots(call, call.Word(1));
    const bool foreign = SameWord(call.Word(2), "foreign");
    if (!foreign && !SameWord(call.Word(2), "genuine")) return call.Fail(usage);
    if (call.Count() > (foreign ? 4u : 3u)) return call.Fail(usage);
    const std::string logo = foreign ? (call.Count() == 4 ? call.Word(3) : "OTHER") : "NORVA";
    if (!ValidLogo(logo)) return call.Fail("the logo is printable text without ';', at most 32 characters");
    if (slots.empty()) return call.Fail(usage);
    for (const std::size_t slot : slots)
        if (slot >= kCheckedSlots) return call.Fail(usage);

    SimPrinter& printer = call.Printer();
    StatusFields& status = printer.status;
    std::uint32_t failed = FieldNumber(status, kFieldLogoCheck).value_or(0);
    std::optional<std::uint32_t> asked = FieldNumber(status, kFieldRcCode);
    for (const std::size_t slot : slots) {
        const std::uint32_t bit = 1u << slot;
        if (foreign) {
            failed |= bit;
            asked = asked.value_or(0) | bit;
        } else {
            failed &= ~bit;
            if (asked) asked = *asked & ~bit;
        }
        ChipData chip = printer.chips[slot] ? *printer.chips[slot]
                                            : (slot < status.inks.size() ? DefaultChip(status.inks[slot]) : ChipData{});
        chip.logo = logo;
        printer.chips[slot] = std::move(chip);
    }
    // The verdict stays in the reply (all passed is a verdict too); an RC code of 0 would ask for
    // every cartridge, so one that names none is left out.
    status.rawFields[kFieldLogoCheck] = NumberField(failed);
    if (asked && *asked != 0) status.rawFields[kFieldRcCode] = NumberField(*asked);
    else status.rawFields.erase(kFieldRcCode);
}

// rj answer ok|na|busy|none [once|times N|always]
void CommandRj(CommandCall& call)
{
    const char* usage = "usage: rj answer ok|na|busy|none [once|times N|always]";
    if (call.Count() < 3 || !SameWord(call.Word(1), "answer")) return call.Fail(usage);
    // Built up locally and assigned at the end, so a usage error at any point leaves the printer's
    // current rule in force.
    JobAnswerRule rule;
    const std::string& answer = call.Word(2);
    if (SameWord(answer, "ok")) rule.answer = JobAnswer::Ok;
    else if (SameWord(answer, "na")) rule.answer = JobAnswer::NotAccepted;
    else if (SameWord(answer, "busy")) rule.answer = JobAnswer::Busy;
    else if (IsNone(answer)) rule.answer = JobAnswer::Silent;
    else return call.Fail(usage);
    if (!ParseRepeat(call, 3, rule.remaining)) return call.Fail(usage);
    // Ok is the normal answer and has nothing to count down, so "rj answer ok once" is accepted
    // but lasts until changed.
    if (rule.answer == JobAnswer::Ok) rule.remaining = -1;
    call.Printer().jobAnswer = rule;
}

// snmp community TEXT | snmp enterprise N | snmp error N [once|times K] | snmp error none
void CommandSnmp(CommandCall& call)
{
    const char* usage = "usage: snmp community TEXT | snmp enterprise N | snmp error N [once|times K] | snmp error none";
    if (call.Count() < 3) return call.Fail(usage);
    SimPrinter& printer = call.Printer();
    const std::string& what = call.Word(1);
    if (SameWord(what, "community")) {
        // Takes all words from the third on, so a community may be given as several words. The
        // length limit applies to the joined text.
        const std::string text = Join(call.words, 2);
        if (text.empty() || text.size() > kMaxCommunity)
            return call.Fail("a community has 1 to " + std::to_string(kMaxCommunity) + " characters");
        // The word count is part of the condition, so "snmp enterprise 1 2" matches no branch and
        // gets the general usage.
        printer.snmp.community = text;
    } else if (SameWord(what, "enterprise") && call.Count() == 3) {
        const std::optional<std::uint32_t> number = ParseNumber(call.Word(2), kMaxEnterprise);
        if (!number) return call.Fail("usage: snmp enterprise N (0 to " + std::to_string(kMaxEnterprise) + ")");
        printer.snmp.enterprise = *number;
    } else if (SameWord(what, "error") && call.Count() == 3 && IsNone(call.Word(2))) {
        // A default rule replaces the old one, dropping its status and repeat count together. With
        // further words after "none" this branch is passed over, and the next one refuses "none"
        // as a number.
        printer.snmpError = SnmpErrorRule{};
    } else if (SameWord(what, "error")) {
        SnmpErrorRule rule;
        const std::optional<std::uint32_t> status = ParseNumber(call.Word(2), kMaxErrorStatus);
        // Zero is refused because in SNMP it means no error; "snmp error none" is the way to
        // switch errors off. The repeat words start at index 3, as in CommandRj.
        if (!status || *status == 0 || !ParseRepeat(call, 3, rule.remaining))
            return call.Fail("usage: snmp error N [once|times K] (N from 1 to 127, e.g. 2 noSuchName) | snmp error none");
        rule.status = static_cast<std::uint8_t>(*status);
        printer.snmpError = rule;
    } else {
        call.Fail(usage);
    }
}

} // namespace vigsim::printer
