# Running this build's Windows programs under wine, for the tests of a MinGW build.
#
# wine64 runs 64-bit programs on every machine; a missing wine64 fails, never skips. 32-bit ones
# need Debian's wine32:i386 and one of two ways to run 32-bit x86 code:
# - native, where the kernel runs it;
# - emulated elsewhere: qemu-i386 in a private user namespace with a binfmt_misc of its own
#   (tests/windows/emulation/emulated_i386.sh says how, and probes it here).
# Where neither can be had, or wine32 is missing, the 32-bit tests report themselves skipped with
# the reason. The emulated way also runs the tests that name an emulated processor, on every
# machine that has it, native or not.
#
# vq_wine_test(NAME [PROCESSOR CPU] [EXPECT PATTERN...] RUN PROGRAM [ARGUMENT...]) adds a test
# that runs the Windows PROGRAM under wine: on the emulated processor CPU (a name of qemu's -cpu)
# when given; and passing only when its output matches every EXPECT pattern, when given, as well
# as exiting 0. Tests share one prefix, created on first use, and run one at a time.
set(VQ_WINE_PREFIX ${CMAKE_BINARY_DIR}/wineprefix)
set(VQ_WINE_SKIP_REASON "")
set(VQ_EMULATION_SKIP_REASON "")
set(VQ_WINE_ENVIRONMENT "")
set(VQ_WINE_TIMEOUT 600)
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  set(VQ_WINE /usr/lib/wine/wine64 CACHE FILEPATH "wine loader for this build's programs")
else()
  set(VQ_WINE /usr/lib/wine/wine CACHE FILEPATH "wine loader for this build's programs")
  include(${CMAKE_CURRENT_LIST_DIR}/Runs32BitX86.cmake)
  vq_probe_32bit_x86()
  set(VQ_EMULATION_DIR ${CMAKE_BINARY_DIR}/i386-emulation)
  execute_process(COMMAND bash ${PROJECT_SOURCE_DIR}/tests/windows/emulation/emulated_i386.sh
                          ${VQ_EMULATION_DIR} probe
                  RESULT_VARIABLE emulation_status OUTPUT_VARIABLE emulation_why
                  OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT emulation_status EQUAL 0)
    set(VQ_EMULATION_SKIP_REASON "${emulation_why}")
  endif()

  if(NOT EXISTS ${VQ_WINE})
    set(VQ_WINE_SKIP_REASON "32-bit wine is not installed (Debian's wine32:i386)")
    set(VQ_EMULATION_SKIP_REASON "${VQ_WINE_SKIP_REASON}")
  elseif(VQ_RUNS_32BIT_X86 STREQUAL "YES")
    message(STATUS "note: 32-bit Windows tests run natively: ${VQ_RUNS_32BIT_X86_WHY}")
  elseif(NOT VQ_EMULATION_SKIP_REASON)
    message(STATUS "note: 32-bit Windows tests run emulated (${VQ_RUNS_32BIT_X86_WHY}): "
                   "${emulation_why}")
    set(VQ_WINE_ENVIRONMENT "VQ_WINE_EMULATION=${VQ_EMULATION_DIR}")
    # A program starts in seconds under emulation, not in tenths of one.
    set(VQ_WINE_TIMEOUT 1800)
  else()
    set(VQ_WINE_SKIP_REASON "${VQ_RUNS_32BIT_X86_WHY}, and ${VQ_EMULATION_SKIP_REASON}")
  endif()
  if(VQ_WINE_SKIP_REASON)
    message(STATUS "note: 32-bit Windows tests skipped: ${VQ_WINE_SKIP_REASON}")
  endif()
  if(VQ_EMULATION_SKIP_REASON)
    message(STATUS "note: tests on emulated processors skipped: ${VQ_EMULATION_SKIP_REASON}")
  endif()
endif()

# wine takes a Windows' code pages from LC_CTYPE and its display language from LC_MESSAGES, each
# only for a locale the system has compiled: the two that vq-host's tests run under
# (tests/windows/run_under_wine.sh) are compiled here, into the build, from Debian's locale
# sources. Without them those tests report themselves skipped.
set(VQ_WINE_LOCALES ${CMAKE_BINARY_DIR}/wine-locales)
set(VQ_WINE_LOCALES_SKIP_REASON "")
foreach(locale ja_JP en_US)
  if(NOT EXISTS ${VQ_WINE_LOCALES}/${locale}.UTF-8/LC_CTYPE)
    file(MAKE_DIRECTORY ${VQ_WINE_LOCALES})
    execute_process(COMMAND localedef -i ${locale} -f UTF-8 ${VQ_WINE_LOCALES}/${locale}.UTF-8
                    RESULT_VARIABLE locale_status OUTPUT_QUIET ERROR_QUIET)
    if(NOT EXISTS ${VQ_WINE_LOCALES}/${locale}.UTF-8/LC_CTYPE)
      set(VQ_WINE_LOCALES_SKIP_REASON
          "the ${locale}.UTF-8 locale for wine cannot be compiled (localedef: status ${locale_status}; Debian's locales package has its sources)")
    endif()
  endif()
endforeach()
if(VQ_WINE_LOCALES_SKIP_REASON)
  message(STATUS "note: vq-host's Windows tests skipped: ${VQ_WINE_LOCALES_SKIP_REASON}")
endif()

include(${CMAKE_CURRENT_LIST_DIR}/SkippedTest.cmake)

# What every test under wine needs: the shared prefix's lock, time, and the way to run 32-bit code.
function(vq_wine_test_properties name)
  set_tests_properties(${name} PROPERTIES RESOURCE_LOCK wineprefix TIMEOUT ${VQ_WINE_TIMEOUT})
  if(VQ_WINE_ENVIRONMENT)
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${VQ_WINE_ENVIRONMENT}")
  endif()
endfunction()

function(vq_wine_test name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "PROCESSOR" "EXPECT;RUN")
  if(arg_PROCESSOR)
    if(VQ_EMULATION_SKIP_REASON)
      vq_skipped_test(${name} "${VQ_EMULATION_SKIP_REASON}")
      return()
    endif()
  elseif(VQ_WINE_SKIP_REASON)
    vq_skipped_test(${name} "${VQ_WINE_SKIP_REASON}")
    return()
  endif()
  set(checked "")
  if(arg_EXPECT)
    set(checked bash ${PROJECT_SOURCE_DIR}/tests/windows/expect_output.sh ${arg_EXPECT} --)
  endif()
  set(prefix ${VQ_WINE_PREFIX})
  if(arg_PROCESSOR)
    set(prefix ${VQ_WINE_PREFIX}-win32)
  endif()
  add_test(NAME ${name} COMMAND ${checked} bash ${PROJECT_SOURCE_DIR}/tests/windows/run_under_wine.sh
                                ${VQ_WINE} ${prefix} ${arg_RUN})
  vq_wine_test_properties(${name})
  if(arg_PROCESSOR)
    # A 32-bit prefix of its own: in the shared one the 64-bit helper processes run natively and
    # tell every program of the session the real processor's features (wine's own C runtime
    # then takes its SSE2 copy routines on a processor without SSE2). Here every process runs on
    # the emulated processor.
    set_tests_properties(${name} PROPERTIES TIMEOUT 1800 ENVIRONMENT
                         "VQ_WINE_EMULATION=${VQ_EMULATION_DIR};QEMU_CPU=${arg_PROCESSOR};WINEARCH=win32")
  endif()
endfunction()

include(${CMAKE_CURRENT_LIST_DIR}/ExpectedSearchPath.cmake)
if(VQ_WINE_ENVIRONMENT)
  vq_expected_search_path(VQ_HOST_SEARCH_PATH TRUE)
else()
  vq_expected_search_path(VQ_HOST_SEARCH_PATH FALSE)
endif()
