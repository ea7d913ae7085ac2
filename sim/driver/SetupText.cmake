# The set-up program's text-only parts (no <windows.h>): linked into vigsim-setup.exe, and built
# natively with the sanitizers for tests/ (the top-level native branch adds that folder).
add_library(vigsim_setup_text STATIC
  ${CMAKE_CURRENT_LIST_DIR}/setup/CommandLine.cpp
  ${CMAKE_CURRENT_LIST_DIR}/setup/IniText.cpp
  ${CMAKE_CURRENT_LIST_DIR}/setup/PackageDescription.cpp
  ${CMAKE_CURRENT_LIST_DIR}/setup/PeMachine.cpp
  ${CMAKE_CURRENT_LIST_DIR}/setup/RegistryValue.cpp
)
target_include_directories(vigsim_setup_text PUBLIC ${CMAKE_CURRENT_LIST_DIR}/setup)
target_link_libraries(vigsim_setup_text PUBLIC vig_options)
