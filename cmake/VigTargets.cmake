# Shared settings for the project's own targets (not applied to third-party code such as GoogleTest).

add_library(vig_options INTERFACE)
target_compile_options(vig_options INTERFACE -Wall -Wextra -Werror)

if(WIN32)
  target_compile_definitions(vig_options INTERFACE
    UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0601 WINVER=0x0601)
  # No runtime DLL beyond Windows' own.
  add_link_options(-static)
  if(CMAKE_SIZEOF_VOID_P EQUAL 4)
    set(VIG_ARCH_SUFFIX "32")
  else()
    set(VIG_ARCH_SUFFIX "")
  endif()
else()
  option(VIG_SANITIZE "Build the native code with AddressSanitizer and UBSan" ON)
  if(VIG_SANITIZE)
    target_compile_options(vig_options INTERFACE
      -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    target_link_options(vig_options INTERFACE -fsanitize=address,undefined)
  endif()
endif()

set(VIG_VERSION_RC_TEMPLATE ${CMAKE_CURRENT_LIST_DIR}/version.rc.in)

# Gives a Windows binary its version resource ("ProductVersion" and friends).
function(vig_add_version_resource target description)
  get_target_property(out_name ${target} OUTPUT_NAME)
  if(NOT out_name)
    set(out_name ${target})
  endif()
  get_target_property(kind ${target} TYPE)
  if(kind STREQUAL "SHARED_LIBRARY")
    set(VIG_RC_FILE_NAME "${out_name}.dll")
    set(VIG_RC_FILE_TYPE "VFT_DLL")
  else()
    set(VIG_RC_FILE_NAME "${out_name}.exe")
    set(VIG_RC_FILE_TYPE "VFT_APP")
  endif()
  set(VIG_RC_DESCRIPTION "${description}")
  set(VIG_RC_INTERNAL_NAME "${out_name}")
  string(REPLACE "." "," VIG_RC_VERSION_COMMAS "${PROJECT_VERSION}")
  set(rc ${CMAKE_CURRENT_BINARY_DIR}/${target}_version.rc)
  configure_file(${VIG_VERSION_RC_TEMPLATE} ${rc} @ONLY)
  target_sources(${target} PRIVATE ${rc})
endfunction()

# A deliverable (the library and the tray program, each architecture): relocatable, no-execute data,
# 64-bit address randomisation on x86-64; its debug information moves beside it into FILE.debug
# (the binary keeps a link to it, for a debugger) and its resource section becomes read-only
# (cmake/vig-finish-binary).
function(vig_finish_deliverable target)
  target_link_options(${target} PRIVATE -Wl,--dynamicbase -Wl,--nxcompat)
  if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    target_link_options(${target} PRIVATE -Wl,--high-entropy-va)
  endif()
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${PROJECT_SOURCE_DIR}/cmake/vig-finish-binary ${CMAKE_OBJCOPY} $<TARGET_FILE:${target}>
    VERBATIM)
endfunction()

# Precompiled headers for the Windows build, which spends much of its time reading <windows.h> and
# GoogleTest again for every file. Compile time only: every file still includes what it uses, and
# -DVIG_PRECOMPILED_HEADERS=OFF builds without them to check that it does.
#
# mingw's GCC 12 loses track of system headers in a precompiled <string>: it then reports mingw's
# own inline wmemcpy, which std::wstring uses, as reading or writing out of bounds (false alarms of
# -Warray-bounds and -Wstringop-overread). So the standard library stays out of the header of the
# library and programs; the test programs' header needs it for GoogleTest, and there mingw's C
# library functions are called rather than inlined (__CRT__NO_INLINE), which leaves nothing to
# misreport and keeps every warning.
#
# Only targets that are Windows-only by nature get one. Code that only transforms bytes must never
# see a <windows.h> it did not ask for, so a target takes part when it links (directly or through
# its libraries) the Windows half of common (vigcommon), GoogleTest (in this build only the Windows
# test programs do) or a Windows system library other than Winsock (the simulated printer's
# portable socket layer links that one). Every such target also has the project's options
# (vig_options), so all share two headers, each compiled once: one for test programs, with
# GoogleTest, and one for the rest.
option(VIG_PRECOMPILED_HEADERS "Precompile <windows.h> and GoogleTest for the Windows targets" ON)
set(VIG_PCH_WINDOWS_HEADERS <windows.h> <winspool.h>)
set(VIG_PCH_MARKERS vigcommon gtest gmock winspool advapi32 shell32 version)

# The libraries a target links, through the libraries' own interface links (names only). With
# USAGE, only those whose compile settings reach the target: link-only ones are not followed.
function(vig_linked_closure target out)
  cmake_parse_arguments(PARSE_ARGV 2 arg "USAGE" "" "")
  set(seen "")
  set(queue ${target})
  while(queue)
    list(POP_FRONT queue current)
    if(current STREQUAL target)
      get_target_property(links ${current} LINK_LIBRARIES)
    else()
      get_target_property(links ${current} INTERFACE_LINK_LIBRARIES)
    endif()
    if(NOT links)
      continue()
    endif()
    foreach(link IN LISTS links)
      if(link MATCHES "^\\$<LINK_ONLY:(.*)>$")
        if(arg_USAGE)
          continue()
        endif()
        set(link ${CMAKE_MATCH_1})
      endif()
      # "::@..." is CMake's note of the directory a link was named in.
      if(link MATCHES "^::@" OR link IN_LIST seen)
        continue()
      endif()
      list(APPEND seen ${link})
      if(TARGET ${link})
        list(APPEND queue ${link})
      endif()
    endforeach()
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

# The project's targets defined in `dir` and below (not GoogleTest's, which lives elsewhere).
function(vig_project_targets dir out)
  get_directory_property(targets DIRECTORY ${dir} BUILDSYSTEM_TARGETS)
  get_directory_property(subdirs DIRECTORY ${dir} SUBDIRECTORIES)
  foreach(subdir IN LISTS subdirs)
    cmake_path(IS_PREFIX PROJECT_SOURCE_DIR "${subdir}" NORMALIZE inside)
    if(inside)
      vig_project_targets(${subdir} more)
      list(APPEND targets ${more})
    endif()
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# Called once at the end of the Windows build's configuration.
function(vig_precompile_windows_headers)
  if(NOT VIG_PRECOMPILED_HEADERS)
    return()
  endif()
  set(source ${CMAKE_BINARY_DIR}/vig_pch.cpp)
  file(CONFIGURE OUTPUT ${source} CONTENT "// Only the owner of the precompiled headers.\n")
  add_library(vig_pch_windows OBJECT ${source})
  target_link_libraries(vig_pch_windows PRIVATE vig_options)
  target_precompile_headers(vig_pch_windows PRIVATE ${VIG_PCH_WINDOWS_HEADERS})
  add_library(vig_pch_tests OBJECT ${source})
  target_link_libraries(vig_pch_tests PRIVATE vig_options gtest)
  target_compile_definitions(vig_pch_tests PRIVATE __CRT__NO_INLINE)
  target_precompile_headers(vig_pch_tests PRIVATE ${VIG_PCH_WINDOWS_HEADERS} <gtest/gtest.h>)

  vig_project_targets(${PROJECT_SOURCE_DIR} targets)
  foreach(target IN LISTS targets)
    get_target_property(kind ${target} TYPE)
    if(NOT kind MATCHES "^(EXECUTABLE|SHARED_LIBRARY|STATIC_LIBRARY|MODULE_LIBRARY)$")
      continue()
    endif()
    get_target_property(sources ${target} SOURCES)
    list(FILTER sources INCLUDE REGEX "\\.cpp$")
    if(NOT sources)
      continue()
    endif()
    vig_linked_closure(${target} linked)
    vig_linked_closure(${target} usage USAGE)
    if(NOT vig_options IN_LIST usage)
      continue()
    endif()
    set(owner "")
    foreach(marker IN LISTS VIG_PCH_MARKERS)
      if(marker IN_LIST linked)
        set(owner vig_pch_windows)
      endif()
    endforeach()
    if(gtest IN_LIST linked OR gmock IN_LIST linked)
      set(owner vig_pch_tests)
    endif()
    if(owner)
      target_precompile_headers(${target} REUSE_FROM ${owner})
    endif()
    if(owner STREQUAL "vig_pch_tests")
      target_compile_definitions(${target} PRIVATE __CRT__NO_INLINE)
    endif()
  endforeach()
endfunction()
