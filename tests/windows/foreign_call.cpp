#include "tests/windows/foreign_call.h"

#include <cstdint>

#if defined(__i386__)

// VqCallOnStack(fn, args, count, offset, record): copies `count` (at most 8) 32-bit arguments
// to a stack area whose first byte lies `offset` bytes past a 16-byte boundary, calls `fn` with
// the stack pointer there and fills `record`: the stack pointer's change across the call, ESI and
// EDI after it (they held known values before it) and the stack pointer at the call. The frame
// is restored from EBP, so even a callee that popped its arguments cannot break this function.
extern "C" int VqCallOnStack(const void* fn, const std::uint32_t* args, std::uint32_t count,
                             std::uint32_t offset, std::uint32_t* record);

asm(R"(
        .text
        .globl  _VqCallOnStack
_VqCallOnStack:
        pushl   %ebp
        movl    %esp, %ebp
        pushl   %ebx
        pushl   %esi
        pushl   %edi
        movl    12(%ebp), %esi
        movl    16(%ebp), %ecx
        leal    -64(%esp), %edx
        andl    $-16, %edx
        addl    20(%ebp), %edx
        movl    %edx, %esp
        xorl    %eax, %eax
1:      cmpl    %ecx, %eax
        jae     2f
        movl    (%esi,%eax,4), %edi
        movl    %edi, (%esp,%eax,4)
        incl    %eax
        jmp     1b
2:      movl    %esp, %ebx
        movl    $0x5eed5eed, %esi
        movl    $0x0dd0dd0d, %edi
        call    *8(%ebp)
        movl    24(%ebp), %ecx
        movl    %esp, %edx
        subl    %ebx, %edx
        movl    %edx, 0(%ecx)
        movl    %esi, 4(%ecx)
        movl    %edi, 8(%ecx)
        movl    %ebx, 12(%ecx)
        leal    -12(%ebp), %esp
        popl    %edi
        popl    %esi
        popl    %ebx
        popl    %ebp
        ret
)");

namespace vqwin {
namespace {

std::uint32_t Word(const void* p) {
  return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(p));
}

int Call(const void* fn, const std::uint32_t* args, std::uint32_t count, unsigned stackOffset,
         CallTrace& trace) {
  std::uint32_t record[4] = {};
  const int result = VqCallOnStack(fn, args, count, stackOffset % 16, record);
  trace.stackKept = record[0] == 0;
  trace.registersKept = record[1] == 0x5eed5eed && record[2] == 0x0dd0dd0d;
  trace.misalignedAsAsked = record[3] % 16 == stackOffset % 16;
  return result;
}

int __stdcall PopsItsArguments(int a, int b, int c) {
  return a + b + c;
}

}  // namespace

bool ChoosesStackOffset() {
  return true;
}

int CallTextGetter(vqcases::TextGetterFn fn, const char* listText, const char* key, int keyKind,
                   char*& buffer, int bufferSize, unsigned stackOffset, CallTrace& trace) {
  // `buffer` is a reference: on the stack it is the address of the caller's pointer.
  const std::uint32_t args[] = {Word(listText), Word(key), static_cast<std::uint32_t>(keyKind),
                                Word(&buffer), static_cast<std::uint32_t>(bufferSize)};
  return Call(reinterpret_cast<const void*>(fn), args, 5, stackOffset, trace);
}

int CallYear(vqcases::YearFn fn, const char* listText, const char* key, int keyKind,
             unsigned stackOffset, CallTrace& trace) {
  const std::uint32_t args[] = {Word(listText), Word(key), static_cast<std::uint32_t>(keyKind)};
  return Call(reinterpret_cast<const void*>(fn), args, 3, stackOffset, trace);
}

bool DetectsCalleeThatPopsArguments() {
  const std::uint32_t args[] = {1, 2, 3};
  CallTrace trace;
  const int sum = Call(reinterpret_cast<const void*>(&PopsItsArguments), args, 3, 4, trace);
  return sum == 6 && !trace.stackKept && trace.registersKept;
}

}  // namespace vqwin

#else  // x86_64: one calling convention, 16-byte alignment guaranteed by the ABI

namespace vqwin {

bool ChoosesStackOffset() {
  return false;
}

int CallTextGetter(vqcases::TextGetterFn fn, const char* listText, const char* key, int keyKind,
                   char*& buffer, int bufferSize, unsigned /*stackOffset*/, CallTrace& trace) {
  trace = {};
  return fn(listText, key, keyKind, buffer, bufferSize);
}

int CallYear(vqcases::YearFn fn, const char* listText, const char* key, int keyKind,
             unsigned /*stackOffset*/, CallTrace& trace) {
  trace = {};
  return fn(listText, key, keyKind);
}

bool DetectsCalleeThatPopsArguments() {
  return true;
}

}  // namespace vqwin

#endif
