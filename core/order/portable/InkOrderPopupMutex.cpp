/*
 * Joins the last parts of two paths into a mutex name. Windows gives the backslash a special
 * meaning in such names, so none may be carried over from the paths.
 */
#include "order/portable/InkOrderPopupMutex.h"

namespace vig::order {

namespace {

std::u16string_view LastComponent(std::u16string_view path)
{
    const std::size_t slash = path.rfind(u'\\');
    return slash == std::u16string_view::npos ? path : path.substr(slash + 1);
}

} // namespace

std::u16string InkOrderPopupMutexName(std::u16string_view keyName, std::u16string_view programPath)
{
    std::u16string name = u"/P ";
    name += LastComponent(keyName);
    name += u"/M ";
    name += LastComponent(programPath);
    return name;
}

} // namespace vig::order
