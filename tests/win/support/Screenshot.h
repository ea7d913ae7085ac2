#pragma once
// Screenshots of the test run's virtual display, saved as PNG in the test's output folder
// (VIG_TEST_OUTPUT_DIR), for a person to look at.

#include <string>

namespace vigtest {

// The output folder as a Windows path (drive Z: is the Linux root), created; empty when the test
// run names none.
std::wstring TestOutputDir();

// Photographs the whole display into `fileName` in the output folder, pumping this thread's
// messages meanwhile so that its windows keep painting. The Windows path of the picture, or empty
// (with `error` set) when none could be taken.
std::wstring SaveScreenshot(const std::wstring& fileName, std::string& error);

} // namespace vigtest
