# Shared part of the MinGW-w64 toolchain files (Debian's posix thread model): the file that
# includes this sets VQ_MINGW_TRIPLE and CMAKE_SYSTEM_PROCESSOR first.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_C_COMPILER ${VQ_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${VQ_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${VQ_MINGW_TRIPLE}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${VQ_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# An aligned vector move to a stack slot faults when the stack is not aligned as the compiler
# assumed: GCC cannot realign the 64-bit Windows stack for 32-byte spills, and a 32-bit host
# promises only 4-byte alignment. The assembler turns every aligned vector move into its
# unaligned form (as fast on aligned data), so no move of ours depends on the caller's stack.
# The PE check disassembles both DLLs to hold them to it.
set(CMAKE_CXX_FLAGS_INIT "-Wa,-muse-unaligned-vector-move")
