# What every Windows program and DLL of this project ships with: the C and C++ runtimes linked
# in (nothing to install beside it but Windows), symbols stripped from release builds, address
# space layout randomisation and no-execute data (DYNAMIC_BASE, NX_COMPAT, and HIGH_ENTROPY_VA
# on 64-bit), and a PE header that states the oldest Windows the file runs on. The import test
# (tests/windows/check_imports.sh) holds the imports to that minimum.
#
# Minimums, as Windows NT versions: the plug-in DLL runs wherever the host does, back to XP SP3
# (5.1; 64-bit XP is 5.2); vq-host.exe needs Vista (6.0), for the thread support of its runtime.
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  set(VQ_WINDOWS_MINIMUM_DLL 5.2)
else()
  set(VQ_WINDOWS_MINIMUM_DLL 5.1)
endif()
set(VQ_WINDOWS_MINIMUM_EXE 6.0)

# vq_windows_binary(TARGET MINIMUM): the settings above for TARGET, stating MINIMUM ("5.1").
function(vq_windows_binary target minimum)
  string(REPLACE "." ";" parts "${minimum}")
  list(GET parts 0 major)
  list(GET parts 1 minor)
  target_link_options(${target} PRIVATE
    -static -static-libgcc -static-libstdc++ $<$<CONFIG:Release>:-s>
    "LINKER:--major-os-version,${major},--minor-os-version,${minor}"
    "LINKER:--major-subsystem-version,${major},--minor-subsystem-version,${minor}"
    "LINKER:--dynamicbase,--nxcompat"
    # The linker's map ties the stripped file's code to its sources, for the tests that read it.
    "LINKER:-Map=$<TARGET_FILE:${target}>.map")
  if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    target_link_options(${target} PRIVATE "LINKER:--high-entropy-va")
  endif()
endfunction()
