# Running this build's Windows programs under wine, for the tests of a MinGW build.
#
# wine64 runs 64-bit programs on every machine. 32-bit ones need Debian's wine32:i386 and a
# kernel that runs 32-bit x86 code; where the kernel cannot, their tests report themselves
# skipped with the reason. A missing wine fails, never skips.
#
# vq_wine_test(NAME COMMAND...) adds a test that runs COMMAND's Windows program under wine.
# Tests share one prefix, created on first use, and run one at a time.
set(VQ_WINE_PREFIX ${CMAKE_BINARY_DIR}/wineprefix)
set(VQ_WINE_SKIP_REASON "")
set(VQ_WINE_FAIL_REASON "")
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  set(VQ_WINE /usr/lib/wine/wine64 CACHE FILEPATH "wine loader for this build's programs")
else()
  set(VQ_WINE /usr/lib/wine/wine CACHE FILEPATH "wine loader for this build's programs")
  include(${CMAKE_CURRENT_LIST_DIR}/Runs32BitX86.cmake)
  vq_probe_32bit_x86()
  message(STATUS "note: 32-bit Windows tests: ${VQ_RUNS_32BIT_X86_WHY}")
  if(VQ_RUNS_32BIT_X86 STREQUAL "NO")
    set(VQ_WINE_SKIP_REASON "${VQ_RUNS_32BIT_X86_WHY}, so 32-bit wine cannot run here")
  elseif(VQ_RUNS_32BIT_X86 STREQUAL "UNKNOWN")
    set(VQ_WINE_FAIL_REASON "${VQ_RUNS_32BIT_X86_WHY}")
  endif()
endif()

function(vq_wine_test name)
  if(VQ_WINE_SKIP_REASON)
    add_test(NAME ${name} COMMAND bash -c "echo 'skipped: ${VQ_WINE_SKIP_REASON}'; exit 77")
    set_tests_properties(${name} PROPERTIES SKIP_RETURN_CODE 77)
  elseif(VQ_WINE_FAIL_REASON)
    add_test(NAME ${name} COMMAND bash -c "echo '${VQ_WINE_FAIL_REASON}'; exit 1")
  else()
    add_test(NAME ${name} COMMAND bash ${PROJECT_SOURCE_DIR}/tests/windows/run_under_wine.sh
                                  ${VQ_WINE} ${VQ_WINE_PREFIX} ${ARGN})
    set_tests_properties(${name} PROPERTIES RESOURCE_LOCK wineprefix TIMEOUT 600)
  endif()
endfunction()
