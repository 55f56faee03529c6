# Whether this machine runs 32-bit x86 programs natively (runs_32bit_x86.sh says how it tells).
# Sets VQ_RUNS_32BIT_X86 to YES, NO or UNKNOWN, and VQ_RUNS_32BIT_X86_WHY to the probe's sentence.
# Not cached: every configure asks the machine it runs on.
function(vq_probe_32bit_x86)
  execute_process(COMMAND bash ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/runs_32bit_x86.sh
                  RESULT_VARIABLE status OUTPUT_VARIABLE why OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(status EQUAL 0)
    set(VQ_RUNS_32BIT_X86 YES PARENT_SCOPE)
  elseif(status EQUAL 1)
    set(VQ_RUNS_32BIT_X86 NO PARENT_SCOPE)
  else()
    set(VQ_RUNS_32BIT_X86 UNKNOWN PARENT_SCOPE)
  endif()
  set(VQ_RUNS_32BIT_X86_WHY "${why}" PARENT_SCOPE)
endfunction()
