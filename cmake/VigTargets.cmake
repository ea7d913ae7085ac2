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
