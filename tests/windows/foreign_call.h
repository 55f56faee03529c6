// Calls into the plug-in the way a host built by another compiler may make them.
//
// A 32-bit Windows caller promises only 4-byte stack alignment, so on 32-bit x86 each call is
// made with the stack pointer a chosen number of bytes (0, 4, 8 or 12) past 16-byte alignment.
// On return the call checks what cdecl asks of the callee: the stack pointer is where it was
// (the caller removes the arguments; a callee that removes them breaks the host), and the
// callee-saved registers hold what they held. On x86_64 the calling convention fixes the
// alignment, and the calls are plain.
#pragma once

#include "tests/cases/lookup_cases.h"

namespace vqwin {

// What a call left behind, beyond its result.
struct CallTrace {
  bool stackKept = true;      // the stack pointer after the call equals the one at the call
  bool registersKept = true;  // EBX, ESI and EDI survived the call
  bool misalignedAsAsked = true;

  bool ok() const { return stackKept && registersKept && misalignedAsAsked; }
};

// True on 32-bit x86, where the stack offset of a call can be chosen.
bool ChoosesStackOffset();

int CallTextGetter(vqcases::TextGetterFn fn, const char* listText, const char* key, int keyKind,
                   char*& buffer, int bufferSize, unsigned stackOffset, CallTrace& trace);
int CallYear(vqcases::YearFn fn, const char* listText, const char* key, int keyKind,
             unsigned stackOffset, CallTrace& trace);

// Proves that the checks bite: a callee that removes its own arguments (stdcall) must be seen.
bool DetectsCalleeThatPopsArguments();

}  // namespace vqwin
