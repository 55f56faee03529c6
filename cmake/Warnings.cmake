# Warning sets. The plug-in's own sources get the strict set; tests, tools and benchmarks the
# common one. CI turns both into errors (VQ_WARNINGS_AS_ERRORS).
set(VQ_COMMON_WARNINGS -Wall -Wextra -Wpedantic)
set(VQ_STRICT_WARNINGS ${VQ_COMMON_WARNINGS} -Wconversion -Wsign-conversion -Wshadow
    -Wcast-qual -Wold-style-cast -Wnull-dereference -Wundef)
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
