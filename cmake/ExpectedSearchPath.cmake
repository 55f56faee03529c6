# vq_expected_search_path(OUT EMULATED): the search path that the plug-in's dispatch must take
# where tests run on no named processor. Under the emulator (EMULATED true) that is qemu's default
# model, which offers AVX2 but not AVX-512; otherwise the best that this machine's processor
# offers, as the kernel reports it (not as the code under test reads CPUID).
function(vq_expected_search_path out emulated)
  if(emulated)
    set(${out} avx2 PARENT_SCOPE)
    return()
  endif()
  file(STRINGS /proc/cpuinfo flags REGEX "^flags" LIMIT_COUNT 1)
  set(flags " ${flags} ")
  if(flags MATCHES " avx512bw ")
    set(${out} avx512 PARENT_SCOPE)
  elseif(flags MATCHES " avx2 ")
    set(${out} avx2 PARENT_SCOPE)
  elseif(flags MATCHES " sse2 ")
    set(${out} sse2 PARENT_SCOPE)
  else()
    set(${out} scalar PARENT_SCOPE)
  endif()
endfunction()

# The emulated processors every 32-bit leg runs on, each with the path it must get: pentium2 has
# no SSE (the scalar path), core2duo has SSE2, Haswell AVX2.
set(VQ_EMULATED_PROCESSORS pentium2:scalar core2duo:sse2 Haswell:avx2)

# vq_emulated_processor(ENTRY CPU PATH NAME): splits an entry of VQ_EMULATED_PROCESSORS into the
# processor (qemu's -cpu name), the path it must get and a lower-case name for tests.
function(vq_emulated_processor entry cpu path name)
  string(REPLACE ":" ";" parts ${entry})
  list(GET parts 0 processor)
  list(GET parts 1 expected)
  string(TOLOWER ${processor} lower)
  set(${cpu} ${processor} PARENT_SCOPE)
  set(${path} ${expected} PARENT_SCOPE)
  set(${name} ${lower} PARENT_SCOPE)
endfunction()
