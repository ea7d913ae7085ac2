// Reads command lines and parameter files of any content: the input's bytes are a parameter file
// (UTF-16LE), read as options. Every value must lie inside the text it came from.
#include "portable/OptionReader.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::u16string text = vig::ParameterFileText(data, size);
    std::size_t total = 0;
    for (const vig::ReadOption& option : vig::ReadOptions(text)) {
        total += option.name.size() + option.value.size();
        if (option.kind != vig::OptionKind::Text && !option.value.empty()) std::abort();
        if (option.value.size() > text.size()) std::abort();
    }
    if (total > text.size()) std::abort();
    return 0;
}
