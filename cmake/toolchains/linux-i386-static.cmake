# 32-bit x86 Linux, statically linked: the plug-in's code generation for 32-bit x86 checked by
# the native test suite. The tests run directly where the kernel runs 32-bit code and under this
# emulator elsewhere (tests/CMakeLists.txt decides). Plain i686, like the shipping DLL: the SSE2
# layer is chosen at run time here too.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(CMAKE_C_COMPILER gcc)
set(CMAKE_CXX_COMPILER g++)
set(CMAKE_C_FLAGS_INIT "-m32 -march=i686 -mtune=generic")
set(CMAKE_CXX_FLAGS_INIT "-m32 -march=i686 -mtune=generic")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-m32 -static")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-m32")
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-i386)
