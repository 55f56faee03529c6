# Cross-compiling for 32-bit Windows (the shipping target) with MinGW-w64.
set(VQ_MINGW_TRIPLE i686-w64-mingw32)
set(CMAKE_SYSTEM_PROCESSOR x86)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-common.cmake)
# Plain i686, so that the DLL runs on every processor that runs Windows XP SP3, back to the
# Pentium II: no SSE or SSE2 outside the vector layers, which are chosen at run time.
string(APPEND CMAKE_C_FLAGS_INIT " -march=i686 -mtune=generic")
string(APPEND CMAKE_CXX_FLAGS_INIT " -march=i686 -mtune=generic")
