# Sanitizer builds, applied to every target (the plug-in's objects, the tests, the fuzzers):
#   asan  AddressSanitizer with UndefinedBehaviorSanitizer
#   tsan  ThreadSanitizer
#   fuzz  asan plus libFuzzer's coverage instrumentation (clang only)
# Every finding is fatal, so a report can never scroll past as a warning.
set(VQ_SANITIZE "" CACHE STRING "Sanitizers for every target: asan, tsan or fuzz")
set_property(CACHE VQ_SANITIZE PROPERTY STRINGS "" asan tsan fuzz)

if(VQ_SANITIZE STREQUAL "asan")
  set(VQ_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=all)
elseif(VQ_SANITIZE STREQUAL "tsan")
  set(VQ_SANITIZER_FLAGS -fsanitize=thread)
elseif(VQ_SANITIZE STREQUAL "fuzz")
  set(VQ_SANITIZER_FLAGS -fsanitize=address,undefined,fuzzer-no-link -fno-sanitize-recover=all)
elseif(NOT VQ_SANITIZE STREQUAL "")
  message(FATAL_ERROR "VQ_SANITIZE must be empty, asan, tsan or fuzz")
endif()

if(VQ_SANITIZER_FLAGS)
  add_compile_options(${VQ_SANITIZER_FLAGS} -fno-omit-frame-pointer -g)
  add_link_options(${VQ_SANITIZER_FLAGS})
endif()
