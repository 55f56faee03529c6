# vq_hot_loops_test(NAME): the steady loops of the vector layers that this build compiles in
# registers (check_hot_loops.pl), each loop's length printed for a review to compare. Every build
# that ships or is measured runs it: the 32-bit and the 64-bit DLL, the 32-bit Linux suite, and
# the native build, whose code the benchmarks measure. The shapes are GCC's register allocation:
# another compiler has no such test, nor a sanitizer build, whose instrumented code neither ships
# nor is measured.
function(vq_hot_loops_test name)
  if(NOT VQ_HAVE_SSE2 OR NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU" OR VQ_SANITIZE)
    return()
  endif()
  add_test(NAME ${name}
           COMMAND perl ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/check_hot_loops.pl ${CMAKE_OBJDUMP}
                   "$<FILTER:$<TARGET_OBJECTS:vq_objects>,INCLUDE,key_search_(sse2|avx2|avx512)>"
           COMMAND_EXPAND_LISTS)
endfunction()
