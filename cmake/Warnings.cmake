# Warning sets. The plug-in's own sources get the strict set; tests, tools and benchmarks the
# common one. CI turns both into errors (VQ_WARNINGS_AS_ERRORS).
set(VQ_COMMON_WARNINGS -Wall -Wextra -Wpedantic)
set(VQ_STRICT_WARNINGS ${VQ_COMMON_WARNINGS} -Wconversion -Wsign-conversion -Wshadow
    -Wcast-qual -Wold-style-cast -Wnull-dereference -Wundef)
# GCC 12 reports "literal" + std::string as an overlapping memcpy at -O3 (-Wrestrict, a false
# positive fixed in GCC 13); the tools and tests build such strings everywhere.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  list(APPEND VQ_COMMON_WARNINGS -Wno-restrict)
endif()
if(VQ_WARNINGS_AS_ERRORS)
  list(APPEND VQ_COMMON_WARNINGS -Werror)
  list(APPEND VQ_STRICT_WARNINGS -Werror)
endif()

function(vq_strict_warnings target)
  target_compile_options(${target} PRIVATE ${VQ_STRICT_WARNINGS})
endfunction()

function(vq_common_warnings target)
  target_compile_options(${target} PRIVATE ${VQ_COMMON_WARNINGS})
endfunction()
