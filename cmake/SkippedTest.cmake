# vq_skipped_test(NAME REASON) adds NAME as a test that reports itself skipped with REASON, for
# a test this machine cannot run. The reason is handed over as an argument, never pasted into the
# shell command, so any text (an apostrophe, say) is printed as it is.
function(vq_skipped_test name reason)
  add_test(NAME ${name} COMMAND bash -c "echo \"skipped: $1\"; exit 77" skip "${reason}")
  set_tests_properties(${name} PROPERTIES SKIP_RETURN_CODE 77)
endfunction()
