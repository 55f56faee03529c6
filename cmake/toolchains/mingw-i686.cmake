# Cross-compiling for 32-bit Windows (the shipping target) with MinGW-w64.
set(VQ_MINGW_TRIPLE i686-w64-mingw32)
set(CMAKE_SYSTEM_PROCESSOR x86)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-common.cmake)
# Every Windows that runs the host has SSE2; with it the vector search applies to the 32-bit DLL.
string(APPEND CMAKE_CXX_FLAGS_INIT " -msse2")
