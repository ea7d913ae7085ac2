#pragma once
// Filling a text template that comes from outside the system (a string of the driver's resource
// module). Such a template is never handed to a printf-style formatter, where a stray conversion
// would read past the arguments or write through one. Here only these are conversions:
//
//   "%s"              the next argument, when it is a text
//   "%d", "%u"        the next argument, when it is a number; "%0Nd" / "%0Nu" (N one digit, 1-9)
//                     pad it with zeros to N characters
//   "%%"              one "%"
//
// Each conversion takes the next argument in order; one whose argument is missing or of the other
// kind writes nothing. Every other "%" is copied as it stands ("%n", "%x", "%5s", a "%" at the end).
// Byte-only, so it is tested natively.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace vig {

class TemplateArg {
public:
    TemplateArg(std::wstring_view text) noexcept : m_bText(true), m_Text(text) {}
    TemplateArg(const wchar_t* text) noexcept : m_bText(true), m_Text(text ? text : L"") {}
    TemplateArg(const std::wstring& text) noexcept : m_bText(true), m_Text(text) {}
    TemplateArg(int number) noexcept : m_nNumber(number) {}
    TemplateArg(unsigned number) noexcept : m_nNumber(number) {}
    TemplateArg(long long number) noexcept : m_nNumber(number) {}

    bool IsText() const noexcept { return m_bText; }
    std::wstring_view Text() const noexcept { return m_Text; }
    long long Number() const noexcept { return m_nNumber; }

private:
    bool m_bText = false;
    std::wstring_view m_Text;
    long long m_nNumber = 0;
};

// The filled template, cut to at most `maxChars` characters.
std::wstring FormatTemplate(std::wstring_view pattern, std::span<const TemplateArg> args, std::size_t maxChars);
inline std::wstring FormatTemplate(std::wstring_view pattern, std::initializer_list<TemplateArg> args,
                                   std::size_t maxChars)
{
    return FormatTemplate(pattern, std::span<const TemplateArg>(args.begin(), args.size()), maxChars);
}

} // namespace vig
