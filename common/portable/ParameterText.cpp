#include "portable/ParameterText.h"

#include "portable/Text.h"

namespace vig {

namespace {

std::u16string Decimal(std::size_t number) { return U16(std::to_string(number)); }

// Name and kind must both match, so a flag's name given to SetText finds nothing, and neither does
// "p" for "P".
std::optional<std::size_t> IndexOf(std::u16string_view name, bool flag)
{
    const auto& order = ParameterOptions::Order();
    for (std::size_t i = 0; i < order.size(); ++i)
        if (order[i].flag == flag && name == order[i].name) return i;
    return std::nullopt;
}

} // namespace

std::u16string FlagOption(std::u16string_view name)
{
    std::u16string text = u"/";
    text += name;
    return text;
}

std::u16string QuotedOption(std::u16string_view name, std::u16string_view value)
{
    // The value a"b under the name P becomes /P3 "a"b", where the count and not the quote marks
    // the end.
    if (value.find_first_of(u"\"\n") != std::u16string_view::npos) return LengthOption(name, value);
    std::u16string text = FlagOption(name);
    text += u" \"";
    text += value;
    text += u'"';
    return text;
}

std::u16string LengthOption(std::u16string_view name, std::u16string_view value)
{
    std::u16string text = FlagOption(name);
    // The digits must follow the name directly, before the blank, and count the value alone
    // without its quotes.
    text += Decimal(value.size());
    text += u" \"";
    text += value;
    text += u'"';
    return text;
}

const std::array<ParameterOptions::Option, 29>& ParameterOptions::Order()
{
    // The length 29 is repeated in m_values, so the two must change together. EF and FU are not in
    // this table, so SetText refuses them.
    static const std::array<Option, 29> order = {{
        {u"P", false},    {u"D", false},  {u"O", false},  {u"M", false},    {u"J", false},   {u"S", true},
        {u"R", true},     {u"E", true},   {u"U", true},   {u"C", true},     {u"NVM", false}, {u"I", true},
        {u"HWND", false}, {u"SPL", true}, {u"DP", true},  {u"A", true},     {u"T", false},   {u"L", false},
        {u"N", false},    {u"IC", false}, {u"CN", false}, {u"ASMRT", true}, {u"TC", false},  {u"PPOP", true},
        {u"X", false},    {u"PS", false}, {u"BSR", true}, {u"RP", false},   {u"TD", true},
    }};
    return order;
}

bool ParameterOptions::SetText(std::u16string_view name, std::u16string_view value)
{
    const std::optional<std::size_t> index = IndexOf(name, false);
    if (!index) return false;
    // An empty text carries nothing and is not written.
    if (value.empty())
        m_Values[*index].reset();
    else
        m_Values[*index] = std::u16string(value);
    return true;
}

bool ParameterOptions::SetFlag(std::u16string_view name)
{
    const std::optional<std::size_t> index = IndexOf(name, true);
    if (!index) return false;
    m_Values[*index] = std::u16string();
    return true;
}

std::u16string ParameterOptions::Compose() const
{
    std::u16string text;
    const auto& order = Order();
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (!m_Values[i]) continue;
        text += order[i].flag ? FlagOption(order[i].name) : QuotedOption(order[i].name, *m_Values[i]);
        text += u'\n';
    }
    return text;
}

std::u16string EntryIconRequestText(std::u16string_view printerName)
{
    return FlagOption(u"TD") + u"\n" + LengthOption(u"P", printerName);
}

std::u16string LauncherPanelRequestText(std::u16string_view printerName, std::u16string_view driverName,
                                        std::u16string_view modelId, std::u16string_view window)
{
    return LengthOption(u"P", printerName) + u"\n" + LengthOption(u"D", driverName) + u"\n" +
           LengthOption(u"M", modelId) + u"\n" + QuotedOption(u"HWND", window) + u"\n" + FlagOption(u"SPL");
}

} // namespace vig
