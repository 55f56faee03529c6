// The plug-in's export surface: what a host may call, with the exact signatures it calls them with.
//
// Every entry point uses the cdecl convention and C linkage (plain, undecorated names). `buffer` is
// a reference to the caller's char pointer: on the wire it is the address of the caller's pointer
// variable. The library reads that pointer once and writes through it; it never stores into it.
#pragma once

#include <climits>

static_assert(sizeof(int) == 4 && INT_MAX == 2147483647, "the host's ABI passes 32-bit ints");

#if defined(_WIN32)
// The Windows export table comes from the module-definition file, not from dllexport.
#define VQ_EXPORT
#define VQ_CALL __cdecl
#else
#define VQ_EXPORT __attribute__((visibility("default")))
#define VQ_CALL
#endif

extern "C" {

// Identity.
VQ_EXPORT int VQ_CALL GetPluginVersion();
VQ_EXPORT int VQ_CALL GetPluginAuthor(char*& buffer, int bufferSize);
VQ_EXPORT int VQ_CALL GetPluginInfo(char*& buffer, int bufferSize);

// Record getters: one field of the record that holds `key` in the rename data `listText`.
VQ_EXPORT int VQ_CALL GetTitle(const char* listText, const char* key, int keyKind, char*& buffer,
                               int bufferSize);
VQ_EXPORT int VQ_CALL GetMaker(const char* listText, const char* key, int keyKind, char*& buffer,
                               int bufferSize);
VQ_EXPORT int VQ_CALL GetVersion(const char* listText, const char* key, int keyKind, char*& buffer,
                                 int bufferSize);
VQ_EXPORT int VQ_CALL GetCountry(const char* listText, const char* key, int keyKind, char*& buffer,
                                 int bufferSize);
VQ_EXPORT int VQ_CALL GetYear(const char* listText, const char* key, int keyKind);

}  // extern "C"
