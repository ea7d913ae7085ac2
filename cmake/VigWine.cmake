# Windows test programs: GoogleTest built with the cross compiler, run one at a time under Wine
# inside a throwaway prefix that belongs to the test run.

set(VIG_WINE_PREFIX "${CMAKE_BINARY_DIR}/wineprefix" CACHE PATH
    "Wine prefix the Windows tests run in; created afresh by the test fixture")
option(VIG_WINE_FIXTURE
    "Define the fixture that creates the Wine prefix (off when an outer test run provides it)" ON)
# The test run's virtual X display, on which the tests' windows appear: scripts/xvfb writes its name
# here, scripts/wine-prefix and scripts/wine-run read it. Beside the prefix, so that every build tree
# that shares the prefix shares the display too.
set(VIG_X_DISPLAY_FILE "${VIG_WINE_PREFIX}.display")

# Test programs run through wine-test, which retries a run that the i386 emulator itself crashed.
set(CMAKE_CROSSCOMPILING_EMULATOR ${PROJECT_SOURCE_DIR}/scripts/wine-test)

set(gtest_force_shared_crt OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

# The command lines the fixture runs after creating the prefix (the simulated driver's set-up),
# in the order added.
set_property(GLOBAL PROPERTY VIG_WINE_SETUP_COMMANDS "")

# vig_add_wine_setup(PROGRAM ARG...): one set-up command line for the fixture. Arguments that are
# absolute Linux paths reach the program as Windows paths on drive Z:.
function(vig_add_wine_setup program)
  set_property(GLOBAL APPEND PROPERTY VIG_WINE_SETUP_COMMANDS --run ${program} ${ARGN})
endfunction()

# vig_add_wine_test(TARGET [TIMEOUT SECONDS] [ENVIRONMENT VAR=VALUE...]): runs TARGET under Wine.
# The i386 tree names its tests TARGET.i386: one CTest run covers both trees, and CTest would
# merge the properties of two tests of the same name.
function(vig_add_wine_test target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "TIMEOUT" "ENVIRONMENT")
  if(NOT arg_TIMEOUT)
    set(arg_TIMEOUT 600) # room for one retry
  endif()
  vig_wine_test_name(name ${target})
  add_test(NAME ${name} COMMAND ${target})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "VIG_WINE_PREFIX=${VIG_WINE_PREFIX};VIG_X_DISPLAY_FILE=${VIG_X_DISPLAY_FILE};${arg_ENVIRONMENT}"
    FIXTURES_REQUIRED "WinePrefix;XDisplay"
    RESOURCE_LOCK wine
    TIMEOUT ${arg_TIMEOUT})
endfunction()

# vig_wine_test_name(VAR TARGET): the CTest name of TARGET's run in this tree.
function(vig_wine_test_name var target)
  if(CMAKE_SIZEOF_VOID_P EQUAL 4)
    set(${var} ${target}.i386 PARENT_SCOPE)
  else()
    set(${var} ${target} PARENT_SCOPE)
  endif()
endfunction()

# Called once at the end of the Windows build's configuration. The fixtures go to their own file,
# WineFixture.cmake, so that an outer test run over several build trees can include it once.
# The virtual display starts before the prefix and ends after it: Wine's desktop process, started
# with the prefix, binds every later program of the prefix to the display it found.
function(vig_define_wine_fixture)
  get_property(commands GLOBAL PROPERTY VIG_WINE_SETUP_COMMANDS)
  set(script "${PROJECT_SOURCE_DIR}/scripts/wine-prefix")
  set(xvfb "${PROJECT_SOURCE_DIR}/scripts/xvfb")
  set(args "")
  foreach(arg IN LISTS commands)
    string(APPEND args " [==[${arg}]==]")
  endforeach()
  set(fixture ${CMAKE_BINARY_DIR}/WineFixture.cmake)
  file(GENERATE OUTPUT ${fixture} CONTENT "\
add_test(x.display.start [==[${xvfb}]==] start [==[${VIG_X_DISPLAY_FILE}]==])
set_tests_properties(x.display.start PROPERTIES FIXTURES_SETUP XDisplay RESOURCE_LOCK wine TIMEOUT 60)
add_test(wine.prefix.create [==[${script}]==] create [==[${VIG_WINE_PREFIX}]==]${args})
set_tests_properties(wine.prefix.create PROPERTIES FIXTURES_SETUP WinePrefix RESOURCE_LOCK wine TIMEOUT 1800
  FIXTURES_REQUIRED XDisplay ENVIRONMENT [==[VIG_X_DISPLAY_FILE=${VIG_X_DISPLAY_FILE}]==])
# A run over several build trees ends the prefix and the display itself: CTest ran these clean-ups
# once the first tree's tests were done, while the other tree's still needed the display.
if(NOT VIG_CALLER_ENDS_FIXTURES)
  add_test(x.display.stop [==[${xvfb}]==] stop [==[${VIG_X_DISPLAY_FILE}]==])
  set_tests_properties(x.display.stop PROPERTIES FIXTURES_CLEANUP XDisplay RESOURCE_LOCK wine)
  add_test(wine.prefix.end [==[${script}]==] end [==[${VIG_WINE_PREFIX}]==])
  set_tests_properties(wine.prefix.end PROPERTIES FIXTURES_CLEANUP WinePrefix RESOURCE_LOCK wine
    FIXTURES_REQUIRED XDisplay)
endif()
")
  if(VIG_WINE_FIXTURE)
    set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY TEST_INCLUDE_FILES ${fixture})
  endif()
endfunction()
