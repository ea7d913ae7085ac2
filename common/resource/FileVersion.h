#pragma once
// The product version a file's version resource gives.

#include <string>

namespace vig {

// The "ProductVersion" string of the first language and code page that the file's
// "\VarFileInfo\Translation" lists; false when there is none or it does not fit 259 characters.
bool GetFileVersionString(const std::wstring& file, std::wstring& version);

} // namespace vig
